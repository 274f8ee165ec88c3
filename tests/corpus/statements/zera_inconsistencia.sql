-- source: error window (TF_Erro.Translate), accounting road: clean-up
BEGIN  QUORM_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE QUORM_FIS.INCONSISTENCIA_CONTABILIZACAO;END;
