// The SIF production report window, on the report-filter base: both report buttons reach its
// B_VisualizaClick, which tells printing from previewing by the button it gets.
inherited F_RProducao_SIF_PCP062: TF_RProducao_SIF_PCP062
  ClientWidth = 640
  ClientHeight = 480
  Caption = 'PCP062 - Relat'#243'rio de Produ'#231#227'o (SIF)'
  inherited Panel_ToolBar: TPanel
    Width = 640
    inherited Panel_TopToolBar: TPanel
      Width = 640
    end
    inherited ToolBar1: TToolBar
      Width = 640
      inherited B_Imprime: TSpeedButton
        OnClick = B_VisualizaClick
      end
    end
    inherited Bevel_Panel: TBevel
      Width = 640
    end
  end
  object Q_Relatorio: TQuery
    DatabaseName = 'Data_Base'
    SQL.Strings = (
      'SELECT /*PRG #6366*/ le.Data_Producao, le.Peso, le.Quantidade'
      '  FROM quorm_pcp.lote_entrada le'
      ' WHERE le.data_producao BETWEEN :DATA_INICIAL AND :DATA_FINAL')
    BeforeOpen = Q_RelatorioBeforeOpen
    Active = True
  end
end
