// The export dialog: the format and the path; "Salvar" (the consult window's search button)
// writes the file, the other consult buttons are hidden.
inherited F_RelatorioExportar: TF_RelatorioExportar
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  Caption = 'Exportar'
  ClientHeight = 120
  ClientWidth = 420
  Position = poScreenCenter
  inherited Panel_ToolBar: TPanel
    Width = 420
    inherited Panel_TopToolBar: TPanel
      Width = 420
    end
    inherited ToolBar1: TToolBar
      Width = 420
      inherited B_Localiza: TSpeedButton
        Caption = '&Salvar'
        Hint = 'Salvar'
      end
      inherited b_detalhe: TSpeedButton
        Visible = False
      end
      inherited b_imprime: TSpeedButton
        Visible = False
      end
      inherited b_grafico: TSpeedButton
        Visible = False
      end
    end
  end
  object Label1: TLabel
    Left = 8
    Top = 50
    Width = 40
    Height = 13
    Caption = 'Formato'
  end
  object cxComboFormaExportar: TcxComboBox
    Left = 64
    Top = 46
    Width = 120
    Height = 21
    Properties.Items.Strings = (
      'Excel'
      'PDF')
    TabOrder = 1
  end
  object Label11: TLabel
    Left = 8
    Top = 82
    Width = 40
    Height = 13
    Caption = 'Caminho'
  end
  object caminho: TEdit
    Left = 64
    Top = 78
    Width = 318
    Height = 21
    TabOrder = 2
  end
  object b_arquivo: TSpeedButton
    Left = 388
    Top = 77
    Width = 23
    Height = 23
    Hint = 'Escolher o arquivo'
    ShowHint = True
    Flat = True
    OnClick = b_arquivoClick
  end
  object SaveDialog1: TSaveDialog
    DefaultExt = 'xlsx'
  end
end
