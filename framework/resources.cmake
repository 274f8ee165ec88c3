# Form resources of the framework's windows and data module, compiled into every binary that links
# the framework (quorm_add_resources adds them to its consumers).
quorm_add_resources(quorm_framework
  ${QUORM_SOURCE_ROOT}/resources/framework/U_Datamodule_Library.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/U_Erro.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/U_ProcessarContabilizacaoInconsistencia.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/C_Global_Form5.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/C_Form5.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/C_Consult_Form5.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/C_Print_Form5.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/C_PesquisaGlobal.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/C_PesquisaGlobal2.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/C_PesquisaGlobal5.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/C_PesquisaGlobal5Report.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/U_Preview.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/U_Export_Excel.dfm
  ${QUORM_SOURCE_ROOT}/resources/framework/U_RelatorioExportar.dfm
)
