object F_PesquisaGlobal: TF_PesquisaGlobal
  Left = 0
  Top = 0
  ClientWidth = 426
  ClientHeight = 336
  BorderStyle = bsSizeable
  Caption = 'Pesquisa '
  Position = poScreenCenter
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  OnShow = FormShow
  object Panel_ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 426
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
      Caption = '&OK'
      Flat = True
      Font.Color = clNavy
      Font.Style = [fsBold]
      OnClick = B_OKClick
    end
    object B_Cancela: TSpeedButton
      Left = 70
      Top = 5
      Width = 65
      Height = 26
      Caption = '&Cancela'
      Flat = True
      Font.Color = clNavy
      Font.Style = [fsBold]
      OnClick = B_CancelaClick
    end
  end
  object Panel1: TPanel
    Left = 0
    Top = 37
    Width = 426
    Height = 60
    Align = alTop
    BevelOuter = bvLowered
    PopupMenu = PopupMenu2
    TabOrder = 1
    object Label1: TLabel
      Left = 8
      Top = 8
      Caption = 'Modo de Pesquisa:'
    end
    object RadioButton1: TRadioButton
      Left = 104
      Top = 6
      Width = 80
      Height = 17
      Caption = 'Conte'#250'do'
      Checked = True
      TabOrder = 0
    end
    object RadioButton2: TRadioButton
      Left = 188
      Top = 6
      Width = 90
      Height = 17
      Caption = 'Iniciado por'
      TabOrder = 1
    end
    object RadioButton3: TRadioButton
      Left = 282
      Top = 6
      Width = 100
      Height = 17
      Caption = 'Finalizado por'
      TabOrder = 2
    end
    object Word_Search: TEdit
      Left = 8
      Top = 31
      Width = 310
      Height = 21
      TabOrder = 3
      Text = '%'
    end
    object B_Pesquisa: TSpeedButton
      Left = 324
      Top = 29
      Width = 94
      Height = 25
      Caption = '&Pesquisar'
      Flat = True
      Glyph.Data = {
        89504E470D0A1A0A0000000D49484452000000100000001008060000001FF3FF
        610000003F4944415478DA6360A03E68F88F8929D24CB42108C527EEFC876322
        0DC1AE990443706BC63464501B404118501C0B44A50318263B259262084E300C
        0D61000079BCEF2052F329FB0000000049454E44AE426082
      }
      Font.Color = clNavy
      Font.Style = [fsBold]
      OnClick = B_PesquisaClick
    end
  end
  object DBGrid1: TDBGrid
    Left = 0
    Top = 97
    Width = 426
    Height = 239
    Align = alClient
    DataSource = DataSource1
    Options = [dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit]
    ReadOnly = True
    PopupMenu = PopupMenu1
    TabOrder = 2
    OnDblClick = DBGrid1DblClick
    OnTitleClick = DBGrid1TitleClick
  end
  object DataSource1: TDataSource
    DataSet = Query
  end
  object Query: TQuery
    DatabaseName = 'Data_Base'
  end
  object PopupMenu1: TPopupMenu
    object Pesquisar1: TMenuItem
      Caption = '&Pesquisar'
      ShortCut = 114
      OnClick = Pesquisar1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object OK1: TMenuItem
      Caption = 'OK'
      ShortCut = 13
      OnClick = OK1Click
    end
    object Cancela1: TMenuItem
      Caption = 'Cancela'
      ShortCut = 27
      OnClick = Cancela1Click
    end
  end
  object PopupMenu2: TPopupMenu
    object Pesquisar2: TMenuItem
      Caption = '&Localizar'
      ShortCut = 13
      OnClick = Pesquisar2Click
    end
  end
end
