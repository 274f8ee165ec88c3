object F_RProducao_SIF_PCP062: TF_RProducao_SIF_PCP062
  Left = 0
  Top = 0
  Width = 640
  Height = 480
  Caption = 'PCP062 - Relatório de Produção (SIF)'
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
