// The page header and footer that a window's report layouts share: logo, title, company, period,
// user, print date and page numbers, with the paper settings every layout uses. Each layout takes
// it with "include CabecalhoRodapeTeste ... end" and its own suffix or names (resources/README.md).
part CabecalhoRodapeTeste: TppReport
  PrinterSetup.PaperName = 'A4'
  PrinterSetup.mmPaperHeight = 297000
  PrinterSetup.mmPaperWidth = 210000
  PrinterSetup.mmMarginTop = 6350
  PrinterSetup.mmMarginBottom = 6350
  PrinterSetup.mmMarginLeft = 6350
  PrinterSetup.mmMarginRight = 6350
  PrinterSetup.Orientation = poPortrait
  object ppCabecalho: TppHeaderBand
    mmHeight = 30000
    object ppLogo: TppImage
      Stretch = True
      mmLeft = 0
      mmTop = 0
      mmWidth = 42900
      mmHeight = 14800
    end
    object ppTitulo: TppLabel
      Caption = 'Relat'#243'rio'
      Font.Name = 'Arial'
      Font.Size = 16
      Font.Style = [fsBold]
      Alignment = taRightJustify
      mmLeft = 97300
      mmTop = 2000
      mmWidth = 100000
      mmHeight = 6600
    end
    object ppLinhaCabecalho: TppLine
      Weight = 0.75
      mmLeft = 0
      mmTop = 15500
      mmWidth = 197300
      mmHeight = 1000
    end
    object ppRotuloEmpresa: TppLabel
      Caption = 'Empresa:'
      Font.Name = 'Arial'
      Font.Size = 8
      Font.Style = [fsBold]
      Alignment = taRightJustify
      mmLeft = 0
      mmTop = 18000
      mmWidth = 28000
      mmHeight = 3400
    end
    object ppEmpresa: TppDBText
      DataField = 'RAZAO_SOCIAL'
      DataPipeline = ppBDEEmp
      Font.Name = 'Arial'
      Font.Size = 8
      mmLeft = 30000
      mmTop = 18000
      mmWidth = 120000
      mmHeight = 3400
    end
    object ppRotuloPeriodo: TppLabel
      Caption = 'Per'#237'odo:'
      Font.Name = 'Arial'
      Font.Size = 8
      Font.Style = [fsBold]
      Alignment = taRightJustify
      mmLeft = 0
      mmTop = 22000
      mmWidth = 28000
      mmHeight = 3400
    end
    object ppPeriodo: TppLabel
      Caption = '-'
      Font.Name = 'Arial'
      Font.Size = 8
      mmLeft = 30000
      mmTop = 22000
      mmWidth = 120000
      mmHeight = 3400
    end
  end
  object ppRodape: TppFooterBand
    mmHeight = 5000
    object ppLinhaRodape: TppLine
      Weight = 0.75
      mmLeft = 0
      mmTop = 0
      mmWidth = 197300
      mmHeight = 1000
    end
    object ppUsuario: TppLabel
      Caption = 'Usu'#225'rio:'
      Font.Name = 'Arial'
      Font.Size = 8
      mmLeft = 60000
      mmTop = 1200
      mmWidth = 50000
      mmHeight = 3400
    end
    object ppEmissao: TppSystemVariable
      VarType = vtPrintDateTime
      DisplayFormat = 'dd/mm/yyyy hh:nn'
      Font.Name = 'Arial'
      Font.Size = 8
      mmLeft = 115000
      mmTop = 1200
      mmWidth = 30000
      mmHeight = 3400
    end
    object ppPagina: TppSystemVariable
      VarType = vtPageNo
      Font.Name = 'Arial'
      Font.Size = 8
      Alignment = taRightJustify
      mmLeft = 177300
      mmTop = 1200
      mmWidth = 20000
      mmHeight = 3400
    end
  end
end
