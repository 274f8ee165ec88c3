// The data-aware sample window: every data-aware control over the demo data. The queries and
// data sources are the window's own (made by its constructor).
object F_DataSample: TF_DataSample
  Caption = 'Controles de Dados'
  ClientWidth = 760
  ClientHeight = 560
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  KeyPreview = True
  object Label1: TLabel
    Left = 8
    Top = 10
    Caption = 'Empresa'
  end
  object dbLookEmpresa: TDBLookupComboBox
    Left = 110
    Top = 6
    Width = 300
    Height = 21
    ListSource = DS_Empresa
    KeyField = 'CODIGO_EMPRESA'
    ListField = 'RAZAO_SOCIAL'
    TabOrder = 0
    OnClick = dbLookEmpresaClick
  end
  object Label2: TLabel
    Left = 8
    Top = 38
    Caption = 'Data de Produção'
  end
  object cxDataInicial: TcxDateEdit
    Left = 110
    Top = 34
    Width = 90
    Height = 21
    TabOrder = 1
  end
  object cxComboFormaExportar: TcxComboBox
    Left = 220
    Top = 34
    Width = 100
    Height = 21
    Properties.Items.Strings = (
      'Excel'
      'PDF')
    TabOrder = 2
  end
  object rdgTipo: TcxRadioGroup
    Left = 440
    Top = 2
    Width = 300
    Height = 56
    Caption = 'Tipo'
    Properties.Columns = 2
    Properties.Items = <
      item
        Caption = 'Analítico'
        Value = 'A'
      end
      item
        Caption = 'Sintético'
        Value = 'S'
      end>
    ItemIndex = 0
    TabOrder = 3
    OnClick = rdgTipoClick
  end
  object DBGrid1: TDBGrid
    Left = 8
    Top = 66
    Width = 744
    Height = 200
    DataSource = DataSource1
    Options = [dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs]
    ReadOnly = True
    TabOrder = 4
    OnDblClick = DBGrid1DblClick
    OnTitleClick = DBGrid1TitleClick
  end
  object cxGrid1: TcxGrid
    Left = 8
    Top = 274
    Width = 744
    Height = 278
    TabOrder = 5
    LookAndFeel.Kind = lfOffice11
    object cxGrid1DBTableView1: TcxGridDBTableView
      DataController.DataSource = DS_Familia
      DataController.Summary.FooterSummaryItems = <
        item
          Format = 'Total:,0'
          Kind = skCount
          FieldName = 'CODIGO_FAMILIA'
          Column = cxGrid1DBTableView1Column2
        end>
      OptionsView.GroupByBox = False
      OptionsView.Footer = True
      OptionsView.ColumnAutoWidth = True
      OnDblClick = cxGrid1DBTableView1DblClick
      OnCustomDrawCell = cxGrid1DBTableView1CustomDrawCell
      object grdColunSelecionado: TcxGridDBColumn
        DataBinding.FieldName = 'SEL'
        PropertiesClassName = 'TcxCheckBoxProperties'
        Properties.ValueChecked = '1'
        Properties.ValueUnchecked = '0'
        Caption = ''
        Width = 41
      end
      object cxGrid1DBTableView1Column2: TcxGridDBColumn
        DataBinding.FieldName = 'CODIGO_FAMILIA'
        Options.Editing = False
      end
      object cxGrid1DBTableView1Column3: TcxGridDBColumn
        DataBinding.FieldName = 'DESCRICAO'
        Options.Editing = False
      end
      object grdAtivo: TcxGridDBColumn
        DataBinding.FieldName = 'ATIVO'
        PropertiesClassName = 'TcxCheckBoxProperties'
        Properties.ValueChecked = 1
        Properties.ValueUnchecked = 0
      end
    end
    object cxGrid1Level1: TcxGridLevel
      GridView = cxGrid1DBTableView1
    end
  end
end
