object F_PesquisaGlobal2: TF_PesquisaGlobal2
  Left = 0
  Top = 0
  ClientWidth = 705
  ClientHeight = 440
  BorderStyle = bsSizeable
  Caption = 'Pesquisa '
  Position = poScreenCenter
  PopupMenu = PopupMenu1
  ActiveControl = Word_Search
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  OnShow = FormShow
  object Panel_ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 705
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
    Width = 705
    Height = 58
    Align = alTop
    BevelOuter = bvLowered
    PopupMenu = PopupMenu2
    TabOrder = 1
    object ComboBox1: TComboBox
      Left = 8
      Top = 6
      Width = 180
      Height = 21
      Style = csDropDownList
      TabOrder = 0
    end
    object ComboBox2: TComboBox
      Left = 194
      Top = 6
      Width = 96
      Height = 21
      Style = csDropDownList
      TabOrder = 1
      Items.Strings = (
        'Contendo'
        'Iniciado'
        'Finalizado'
        '='
        '<'
        '<='
        '>'
        '>='
        '<>')
    end
    object Word_Search: TEdit
      Left = 296
      Top = 6
      Width = 300
      Height = 21
      TabOrder = 2
      OnKeyDown = Word_SearchKeyDown
    end
    object B_Pesquisa: TSpeedButton
      Left = 604
      Top = 4
      Width = 92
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
    object RadioMaiuscula: TRadioButton
      Left = 8
      Top = 34
      Width = 100
      Height = 17
      Caption = '&Mai'#250'sculas'
      Checked = True
      TabOrder = 3
    end
    object RadioMinuscula: TRadioButton
      Left = 112
      Top = 34
      Width = 100
      Height = 17
      Caption = 'Mi&n'#250'sculas'
      TabOrder = 4
    end
    object RadioIdentico: TRadioButton
      Left = 216
      Top = 34
      Width = 100
      Height = 17
      Caption = '&Id'#234'ntico'
      TabOrder = 5
    end
  end
  object DBGrid1: TDBGrid
    Left = 0
    Top = 95
    Width = 705
    Height = 345
    Align = alClient
    DataSource = DataSource1
    Options = [dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit]
    ReadOnly = True
    PopupMenu = PopupMenu1
    TabOrder = 2
    OnDblClick = DBGrid1DblClick
    OnKeyDown = DBGrid1KeyDown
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
    object Localizar1: TMenuItem
      Caption = '&Localizar'
      ShortCut = 13
      OnClick = Localizar1Click
    end
  end
end
