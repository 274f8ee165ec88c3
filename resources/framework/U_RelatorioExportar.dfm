object F_RelatorioExportar: TF_RelatorioExportar
  Left = 0
  Top = 0
  BorderStyle = bsSingle
  Caption = 'Exportar'
  ClientHeight = 120
  ClientWidth = 420
  Position = poScreenCenter
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  OnShow = FormShow
  object Panel_ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 420
    Height = 37
    Align = alTop
    BevelOuter = bvNone
    Color = clWhite
    TabOrder = 0
    object B_Sair: TSpeedButton
      Left = 4
      Top = 5
      Width = 65
      Height = 26
      Caption = '&Sair'
      Hint = 'Fechar a janela'
      ShowHint = True
      Flat = True
      Font.Color = clNavy
      Font.Style = [fsBold]
      OnClick = B_SairClick
    end
    object B_Localiza: TSpeedButton
      Left = 78
      Top = 5
      Width = 65
      Height = 26
      Caption = '&Salvar'
      Hint = 'Salvar'
      ShowHint = True
      Flat = True
      Font.Color = clNavy
      Font.Style = [fsBold]
      OnClick = B_LocalizaClick
    end
    object b_detalhe: TSpeedButton
      Left = 144
      Top = 5
      Width = 65
      Height = 26
      Caption = '&Detalhes'
      Hint = 'Exibir detalhes do item selecionado'
      Visible = False
      Flat = True
      Font.Color = clNavy
      Font.Style = [fsBold]
    end
    object b_imprime: TSpeedButton
      Left = 210
      Top = 5
      Width = 65
      Height = 26
      Caption = '&Imprime'
      Hint = 'Imprimir os dados da consulta'
      Visible = False
      Flat = True
      Font.Color = clNavy
      Font.Style = [fsBold]
    end
    object b_grafico: TSpeedButton
      Left = 276
      Top = 5
      Width = 65
      Height = 26
      Caption = '&Gr'#225'fico'
      Hint = 'Exibir o gr'#225'fico da consulta'
      Visible = False
      Flat = True
      Font.Color = clNavy
      Font.Style = [fsBold]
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
