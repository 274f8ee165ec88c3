// Two layouts of one window sharing the page header and footer of a part: the first names the
// part's components with a suffix, the second renames some of them and changes its title.
object LayoutsComParte: TLayoutsComParte
  object ppBDEEmp: TppBDEPipeline
    UserName = 'BDEEmp'
  end
  object ppReport_A: TppReport
    DeviceType = 'Screen'
    include CabecalhoRodapeTeste
      Suffix = '1'
    end
    inherited ppTitulo1: TppLabel
      Caption = 'Consumo por Objeto de Custo'
    end
    object ppDetalheA: TppDetailBand
      mmHeight = 4000
      object ppValorA: TppDBText
        DataField = 'VALOR'
        mmLeft = 0
        mmTop = 0
        mmWidth = 30000
        mmHeight = 3400
      end
    end
  end
  object ppReport_B: TppReport
    PrinterSetup.Orientation = poLandscape
    include CabecalhoRodapeTeste
      Suffix = '2'
      Names = (
        'ppLogo=ppImage7'
        'ppUsuario=ppLabel88')
    end
    inherited ppTitulo2: TppLabel
      Caption = 'Consumo por Objeto de Custo - Anal'#237'tico'
    end
    object ppDetalheB: TppDetailBand
      mmHeight = 4000
    end
  end
end
