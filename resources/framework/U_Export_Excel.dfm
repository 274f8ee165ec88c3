object F_Export_Excel: TF_Export_Excel
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Exporta'#231#227'o de dados'
  ClientHeight = 330
  ClientWidth = 520
  Position = poScreenCenter
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnShow = FormShow
  object Panel_ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 520
    Height = 37
    Align = alTop
    BevelOuter = bvNone
    Color = clWhite
    TabOrder = 0
    object B_OK: TSpeedButton
      Left = 4
      Top = 5
      Width = 65
      Height = 26
      Caption = '&Ok'
      Hint = 'OK'
      ShowHint = True
      Enabled = False
      Flat = True
      Font.Color = clNavy
      Font.Style = [fsBold]
      OnClick = B_OKClick
    end
    object B_Sair: TSpeedButton
      Left = 70
      Top = 5
      Width = 65
      Height = 26
      Caption = '&Sair'
      Hint = 'Sai do programa'
      ShowHint = True
      Flat = True
      Font.Color = clNavy
      Font.Style = [fsBold]
      OnClick = B_SairClick
    end
  end
  object Bevel_Panel: TBevel
    Left = 0
    Top = 37
    Width = 520
    Height = 2
    Align = alTop
    Shape = bsBottomLine
  end
  object lblNomDst: TLabel
    Left = 8
    Top = 50
    Width = 90
    Height = 13
    Caption = 'Nome da planilha:'
  end
  object edNomDst: TEdit
    Left = 104
    Top = 46
    Width = 200
    Height = 21
    TabOrder = 1
  end
  object ckNovoDst: TCheckBox
    Left = 320
    Top = 48
    Width = 120
    Height = 17
    Caption = 'Nova pasta'
    Checked = True
    TabOrder = 2
  end
  object Label1: TLabel
    Left = 8
    Top = 76
    Width = 110
    Height = 13
    Caption = '  Colunas Dispon'#237'veis'
  end
  object Label2: TLabel
    Left = 288
    Top = 76
    Width = 110
    Height = 13
    Caption = 'Colunas Selecionadas  '
  end
  object lbOrigem: TListBox
    Left = 8
    Top = 92
    Width = 224
    Height = 210
    MultiSelect = True
    Font.Name = 'Courier New'
    Font.Size = 9
    TabOrder = 3
    OnDblClick = SpeedButton1Click
  end
  object SpeedButton1: TSpeedButton
    Left = 244
    Top = 120
    Width = 32
    Height = 25
    Caption = '>'
    Hint = 'Marca um Estado'
    ShowHint = True
    Flat = True
    OnClick = SpeedButton1Click
  end
  object SpeedButton2: TSpeedButton
    Left = 244
    Top = 152
    Width = 32
    Height = 25
    Caption = '>>'
    Hint = 'Marca todos os Estados'
    ShowHint = True
    Flat = True
    OnClick = SpeedButton2Click
  end
  object SpeedButton3: TSpeedButton
    Left = 244
    Top = 200
    Width = 32
    Height = 25
    Caption = '<'
    Hint = 'Desmarca um Estado'
    ShowHint = True
    Enabled = False
    Flat = True
    OnClick = SpeedButton3Click
  end
  object SpeedButton4: TSpeedButton
    Left = 244
    Top = 232
    Width = 32
    Height = 25
    Caption = '<<'
    Hint = 'Desmarca todos os Estados'
    ShowHint = True
    Enabled = False
    Flat = True
    OnClick = SpeedButton4Click
  end
  object lbDestino: TListBox
    Left = 288
    Top = 92
    Width = 224
    Height = 210
    MultiSelect = True
    Font.Name = 'Courier New'
    Font.Size = 9
    TabOrder = 4
    OnDblClick = SpeedButton3Click
  end
  object Gauge1: TGauge
    Left = 0
    Top = 310
    Width = 520
    Height = 20
    Align = alBottom
    ForeColor = clNavy
    Progress = 0
  end
end
