// The list of the inconsistencies that a failed online accounting left on the server, with its
// printed version (the report prints through the print dialog, to a printer or a PDF file).
inherited F_ProcessarContabilizacaoInconsistencia: TF_ProcessarContabilizacaoInconsistencia
  Caption = 'Inconsist'#234'ncias Cont'#225'beis'
  BorderIcons = [biSystemMenu, biMinimize, biMaximize]
  ClientWidth = 885
  ClientHeight = 560
  Position = poScreenCenter
  inherited Panel_ToolBar: TPanel
    Width = 885
    inherited Panel_TopToolBar: TPanel
      Width = 885
    end
    inherited ToolBar1: TToolBar
      Width = 885
      object ToolButton2: TToolButton
        Left = 66
        Top = 0
        Width = 8
        Style = tbsDivider
      end
      object B_Imprime: TSpeedButton
        Left = 74
        Top = 0
        Width = 65
        Height = 26
        Caption = '&Imprime'
        Hint = 'Imprimir o relat'#243'rio'
        ShowHint = True
        Flat = True
        Layout = blGlyphTop
        Font.Color = clNavy
        Font.Style = [fsBold]
        ParentFont = False
        Glyph.Data = {
89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
0D000000394944415478DA63601892A0A2A2E23F3198240309815103B18186FF
304CBC810D48188B81C4C62E666C8F1A48330329C3A33985A6C5D7A002002E7B
2DA571522DD30000000049454E44AE426082
        }
        OnClick = B_ImprimeClick
      end
    end
    inherited Bevel_Panel: TBevel
      Width = 885
    end
  end
  object cxGrid1: TcxGrid
    Left = 0
    Top = 37
    Width = 885
    Height = 523
    Align = alClient
    TabOrder = 1
    LookAndFeel.Kind = lfOffice11
    object cxGrid1DBTableView1: TcxGridDBTableView
      DataController.DataSource = DS_Inconsistencia
      DataController.Summary.FooterSummaryItems = <
        item
          Format = 'Total:,0'
          Kind = skCount
          FieldName = 'CODIGO_EMPRESA'
          Column = cxGrid1DBTableView1CODIGO_EMPRESA
        end>
      OptionsData.Editing = False
      OptionsView.GroupByBox = False
      OptionsView.Footer = True
      object cxGrid1DBTableView1CODIGO_EMPRESA: TcxGridDBColumn
        Caption = 'Empresa'
        DataBinding.FieldName = 'CODIGO_EMPRESA'
        HeaderAlignmentHorz = taCenter
        Width = 76
      end
      object cxGrid1DBTableView1DATA: TcxGridDBColumn
        Caption = 'Data'
        DataBinding.FieldName = 'DATA'
        HeaderAlignmentHorz = taCenter
        Width = 74
      end
      object cxGrid1DBTableView1CHAVE: TcxGridDBColumn
        Caption = 'Chave'
        DataBinding.FieldName = 'CHAVE'
        HeaderAlignmentHorz = taCenter
        Width = 69
      end
      object cxGrid1DBTableView1ESPECIE: TcxGridDBColumn
        Caption = 'Esp'#233'cie'
        DataBinding.FieldName = 'ESPECIE'
        HeaderAlignmentHorz = taCenter
        Width = 126
      end
      object cxGrid1DBTableView1DOCUMENTO: TcxGridDBColumn
        Caption = 'Documento'
        DataBinding.FieldName = 'DOCUMENTO'
        HeaderAlignmentHorz = taCenter
        Width = 146
      end
      object cxGrid1DBTableView1DESCRICAO: TcxGridDBColumn
        Caption = 'Descri'#231#227'o'
        DataBinding.FieldName = 'DESCRICAO'
        HeaderAlignmentHorz = taCenter
        Width = 388
      end
    end
    object cxGrid1Level1: TcxGridLevel
      GridView = cxGrid1DBTableView1
    end
  end
  object Q_Inconsistencia: TQuery
    DatabaseName = 'Data_Base'
    SQL.Strings = (
      'select i.*,'
      '       substr(i.descricao_erro, 1, 250) descricao'
      '  from quorm_fis.inconsistencia_contabilizacao i'
      'order by i.data,'
      '         i.especie'
      ' ')
    Active = True
  end
  object DS_Inconsistencia: TDataSource
    DataSet = Q_Inconsistencia
  end
  object Q_Relatorio: TppBDEPipeline
    DataSource = DS_Inconsistencia
    UserName = 'Q_Relatorio'
  end
  object Relatorio: TppReport
    DataPipeline = Q_Relatorio
    PrinterSetup.PaperName = 'A4'
    PrinterSetup.Orientation = poPortrait
    PrinterSetup.mmPaperWidth = 210079
    PrinterSetup.mmPaperHeight = 296863
    PrinterSetup.mmMarginTop = 6350
    PrinterSetup.mmMarginLeft = 6350
    PrinterSetup.mmMarginRight = 6350
    PrinterSetup.mmMarginBottom = 19050
    AllowPrintToFile = True
    AllowPrintToArchive = True
    DefaultFileDeviceType = 'PDF'
    DeviceType = 'Screen'
    BeforePrint = RelatorioBeforePrint
    object ppHeaderBand1: TppHeaderBand
      mmHeight = 38100
      object ppLabel1: TppLabel
        Caption = 'Rela'#231#227'o Inconsist'#234'ncias Contabiliza'#231#227'o'
        Font.Name = 'Arial'
        Font.Size = 14
        Font.Style = [fsBold]
        Font.Color = clBlack
        Alignment = taRightJustify
        mmLeft = 96800
        mmTop = 2000
        mmWidth = 100000
        mmHeight = 5800
      end
      object ppLine1: TppLine
        Weight = 0.75
        mmLeft = 0
        mmTop = 9500
        mmWidth = 197300
        mmHeight = 1000
      end
      object ppLabel2: TppLabel
        Caption = 'Empresa:'
        Font.Name = 'Arial'
        Font.Size = 9
        Font.Style = [fsItalic]
        mmLeft = 0
        mmTop = 12000
        mmWidth = 15000
        mmHeight = 4000
      end
      object pplbEmpresa: TppLabel
        Caption = '-'
        Font.Name = 'Arial'
        Font.Size = 9
        mmLeft = 15600
        mmTop = 12000
        mmWidth = 113200
        mmHeight = 4000
      end
      object ppLabel3: TppLabel
        Caption = 'Per'#237'odo:'
        Font.Name = 'Arial'
        Font.Size = 9
        Font.Style = [fsItalic]
        mmLeft = 0
        mmTop = 17500
        mmWidth = 15000
        mmHeight = 4000
      end
      object pplbPeriodo: TppLabel
        Caption = '-'
        Font.Name = 'Arial'
        Font.Size = 9
        mmLeft = 15600
        mmTop = 17500
        mmWidth = 67700
        mmHeight = 4000
      end
      object ppLine2: TppLine
        Weight = 0.75
        mmLeft = 0
        mmTop = 23500
        mmWidth = 197300
        mmHeight = 1000
      end
      object ppLabel4: TppLabel
        Caption = 'Empresa'
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 800
        mmTop = 28500
        mmWidth = 12000
        mmHeight = 3500
      end
      object ppLabel5: TppLabel
        Caption = 'Data'
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 13200
        mmTop = 28500
        mmWidth = 16000
        mmHeight = 3500
      end
      object ppLabel6: TppLabel
        Caption = 'Chave'
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 40200
        mmTop = 28500
        mmWidth = 9000
        mmHeight = 3500
      end
      object ppLabel7: TppLabel
        Caption = 'Esp'#233'cie'
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 49500
        mmTop = 28500
        mmWidth = 30000
        mmHeight = 3500
      end
      object ppLabel8: TppLabel
        Caption = 'Documento'
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 86500
        mmTop = 28500
        mmWidth = 20000
        mmHeight = 3500
      end
      object ppLabel9: TppLabel
        Caption = 'Descri'#231#227'o'
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 108000
        mmTop = 28500
        mmWidth = 40000
        mmHeight = 3500
      end
      object ppLine3: TppLine
        Weight = 0.75
        mmLeft = 0
        mmTop = 33500
        mmWidth = 197300
        mmHeight = 1000
      end
    end
    object ppDetailBand1: TppDetailBand
      mmHeight = 3700
      PrintHeight = phDynamic
      object ppDBText1: TppDBText
        DataField = 'CODIGO_EMPRESA'
        DataPipeline = Q_Relatorio
        Alignment = taRightJustify
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 500
        mmTop = 0
        mmWidth = 11100
        mmHeight = 3500
      end
      object ppDBText2: TppDBText
        DataField = 'DATA'
        DataPipeline = Q_Relatorio
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 13200
        mmTop = 0
        mmWidth = 16900
        mmHeight = 3500
      end
      object ppDBText3: TppDBText
        DataField = 'CHAVE'
        DataPipeline = Q_Relatorio
        Alignment = taRightJustify
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 31000
        mmTop = 0
        mmWidth = 17500
        mmHeight = 3500
      end
      object ppDBText4: TppDBText
        DataField = 'ESPECIE'
        DataPipeline = Q_Relatorio
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 49200
        mmTop = 0
        mmWidth = 36000
        mmHeight = 3500
      end
      object ppDBText5: TppDBText
        DataField = 'DOCUMENTO'
        DataPipeline = Q_Relatorio
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 86500
        mmTop = 0
        mmWidth = 20600
        mmHeight = 3500
      end
      object ppDBMemo1: TppDBMemo
        DataField = 'DESCRICAO_ERRO'
        DataPipeline = Q_Relatorio
        Stretch = True
        Font.Name = 'Arial'
        Font.Size = 8
        mmLeft = 108000
        mmTop = 0
        mmWidth = 85500
        mmHeight = 3500
      end
    end
    object ppFooterBand1: TppFooterBand
      mmHeight = 5000
      object ppLine4: TppLine
        Weight = 0.75
        mmLeft = 0
        mmTop = 0
        mmWidth = 197300
        mmHeight = 1000
      end
      object ppLabel10: TppLabel
        Caption = 'Quorm - Sistemas Corporativos - RB'
        Font.Name = 'Arial'
        Font.Size = 9
        mmLeft = 0
        mmTop = 1000
        mmWidth = 70000
        mmHeight = 4000
      end
      object ppLabel11: TppLabel
        Caption = 'Emiss'#227'o:'
        Font.Name = 'Arial'
        Font.Size = 9
        mmLeft = 110000
        mmTop = 1000
        mmWidth = 15000
        mmHeight = 4000
      end
      object ppSystemVariable1: TppSystemVariable
        VarType = vtDate
        Font.Name = 'Arial'
        Font.Size = 9
        mmLeft = 125000
        mmTop = 1000
        mmWidth = 20000
        mmHeight = 4000
      end
      object ppLabel12: TppLabel
        Caption = 'Pag.:'
        Font.Name = 'Arial'
        Font.Size = 9
        mmLeft = 170000
        mmTop = 1000
        mmWidth = 9000
        mmHeight = 4000
      end
      object ppSystemVariable2: TppSystemVariable
        VarType = vtPageNo
        Alignment = taRightJustify
        Font.Name = 'Arial'
        Font.Size = 9
        mmLeft = 180000
        mmTop = 1000
        mmWidth = 17300
        mmHeight = 4000
      end
    end
  end
end
