object F_PesquisaGlobal5Report: TF_PesquisaGlobal5Report
  Left = 0
  Top = 0
  ClientWidth = 560
  ClientHeight = 440
  BorderStyle = bsSizeable
  Caption = 'Pesquisa '
  Position = poScreenCenter
  PopupMenu = PopupMenu1
  ActiveControl = Word_Search
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  OnCreate = FormCreate
  OnShow = FormShow
  OnCloseQuery = FormCloseQuery
  object Panel_ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 560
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
    object B_Localiza: TSpeedButton
      Left = 136
      Top = 5
      Width = 65
      Height = 26
      Caption = '&Localizar'
      Hint = 'Localiza um registro'
      ShowHint = True
      Enabled = False
      Flat = True
      Font.Color = clNavy
      Font.Style = [fsBold]
      OnClick = B_LocalizaClick
    end
  end
  object Panel1: TPanel
    Left = 0
    Top = 37
    Width = 560
    Height = 58
    Align = alTop
    BevelOuter = bvLowered
    TabOrder = 1
    object ComboBox1: TComboBox
      Left = 8
      Top = 6
      Width = 150
      Height = 21
      Style = csDropDownList
      TabOrder = 0
    end
    object ComboBox2: TComboBox
      Left = 164
      Top = 6
      Width = 90
      Height = 21
      Style = csDropDownList
      TabOrder = 1
      Items.Strings = (
        'Iniciado'
        'Finalizado'
        'Contendo'
        '='
        '<'
        '<='
        '>'
        '>='
        '<>')
    end
    object Word_Search: TEdit
      Left = 260
      Top = 6
      Width = 292
      Height = 21
      PopupMenu = PopupMenu2
      TabOrder = 2
      OnChange = Word_SearchChange
      OnKeyDown = Word_SearchKeyDown
    end
    object RadioMaiuscula: TRadioButton
      Left = 8
      Top = 34
      Width = 96
      Height = 17
      Caption = '&Mai'#250'sculas'
      Checked = True
      TabOrder = 3
    end
    object RadioMinuscula: TRadioButton
      Left = 108
      Top = 34
      Width = 96
      Height = 17
      Caption = 'Mi&n'#250'sculas'
      TabOrder = 4
    end
    object RadioIdentico: TRadioButton
      Left = 208
      Top = 34
      Width = 90
      Height = 17
      Caption = '&Id'#234'ntico'
      TabOrder = 5
    end
    object pnlAtivo: TPanel
      Left = 340
      Top = 30
      Width = 212
      Height = 24
      BevelOuter = bvNone
      TabOrder = 6
      object chkAtivos: TCheckBox
        Left = 4
        Top = 4
        Width = 90
        Height = 17
        Caption = 'Ativos'
        Checked = True
        TabOrder = 0
        OnClick = chkAtivosClick
      end
      object chkInativos: TCheckBox
        Left = 100
        Top = 4
        Width = 100
        Height = 17
        Caption = 'Inativos'
        TabOrder = 1
        OnClick = chkInativosClick
      end
    end
  end
  object pnlMultiplasSelecao: TPanel
    Left = 0
    Top = 408
    Width = 560
    Height = 32
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 3
    object b_SelecionarTodos: TSpeedButton
      Left = 4
      Top = 3
      Width = 26
      Height = 26
      Hint = 'Selecionar Todos'
      ShowHint = True
      Flat = True
      Glyph.Data = {
        89504E470D0A1A0A0000000D49484452000000100000001008060000001FF3FF
        61000000494944415478DA6360A012F84F04C66F003E40B6010C0D0CE41B00D2
        4CB201700D489A4936008E490C58ACFE262560B12A202560B13A71F0052CD989
        0B5D3345A993240328CD60440100EF6E69AF5C46CC180000000049454E44AE42
        6082
      }
      OnClick = b_SelecionarTodosClick
    end
    object b_DesmarcarTodos: TSpeedButton
      Left = 32
      Top = 3
      Width = 26
      Height = 26
      Hint = 'Desmarcar Todos'
      ShowHint = True
      Flat = True
      Glyph.Data = {
        89504E470D0A1A0A0000000D49484452000000100000001008060000001FF3FF
        610000002C4944415478DA6360A012F84F04C66F003E30520D203560B11A408A
        AB2837001B1E8D5A2A18406906230A0000E0D29B7366FA38980000000049454E
        44AE426082
      }
      OnClick = b_DesmarcarTodosClick
    end
    object b_InverterSelecao: TSpeedButton
      Left = 60
      Top = 3
      Width = 26
      Height = 26
      Hint = 'Inverter Sele'#231#227'o'
      ShowHint = True
      Flat = True
      Glyph.Data = {
        89504E470D0A1A0A0000000D49484452000000100000001008060000001FF3FF
        61000000404944415478DA6360A012F84F04C66F003E40B6010C0D0CE41B00D2
        4CB201700D489A4936008E490C58ACFE262560B12A20C9006C9826513BD20CA0
        348311050022E78291DAECCA8B0000000049454E44AE426082
      }
      OnClick = b_InverterSelecaoClick
    end
  end
  object cxGrid1: TcxGrid
    Left = 0
    Top = 95
    Width = 560
    Height = 313
    Align = alClient
    TabOrder = 2
    object cxGrid1DBTableView1: TcxGridDBTableView
      DataController.DataSource = DataSource1
      OptionsView.GroupByBox = False
      OptionsView.ColumnAutoWidth = True
      OnDblClick = cxGrid1DBTableView1DblClick
      OnCustomDrawCell = cxGrid1DBTableView1CustomDrawCell
      object grdColunSelecionado: TcxGridDBColumn
        PropertiesClassName = 'TcxCheckBoxProperties'
        Properties.ValueChecked = '1'
        Properties.ValueUnchecked = '0'
        Caption = ''
        Width = 41
      end
      object cxGrid1DBTableView1Column2: TcxGridDBColumn
        Options.Editing = False
      end
      object cxGrid1DBTableView1Column3: TcxGridDBColumn
        Options.Editing = False
      end
      object cxGrid1DBTableView1Column4: TcxGridDBColumn
        Options.Editing = False
      end
      object cxGrid1DBTableView1Column5: TcxGridDBColumn
        Options.Editing = False
      end
      object cxGrid1DBTableView1Column6: TcxGridDBColumn
        Options.Editing = False
      end
      object cxGrid1DBTableView1Column7: TcxGridDBColumn
        Options.Editing = False
      end
      object cxGrid1DBTableView1Column8: TcxGridDBColumn
        Options.Editing = False
      end
      object cxGrid1DBTableView1Column9: TcxGridDBColumn
        Options.Editing = False
      end
      object cxGrid1DBTableView1Column10: TcxGridDBColumn
        Options.Editing = False
      end
      object grdAtivo: TcxGridDBColumn
        Visible = False
        Options.Editing = False
      end
    end
    object cxGrid1Level1: TcxGridLevel
      GridView = cxGrid1DBTableView1
    end
  end
  object DataSource1: TDataSource
    DataSet = Query
  end
  object Query: TQuery
    CachedUpdates = True
    DatabaseName = 'Data_Base'
  end
  object PopupMenu1: TPopupMenu
    object Pesquisar1: TMenuItem
      Caption = '&Localizar'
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
      Caption = 'Localizar'
      ShortCut = 13
      OnClick = Localizar1Click
    end
  end
end
