-- source: error window (TF_Erro.Translate), accounting road: collect the inconsistencies
BEGIN  QUORM_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;
