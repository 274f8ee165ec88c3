# Form resources of prodsifrep's own windows. quorm_prodsifrep_resources(<target>) compiles them into
# a target (the plug-in, and tests that compile its units).
function(quorm_prodsifrep_resources target)
  quorm_add_resources(${target}
    ${QUORM_SOURCE_ROOT}/resources/sif_production/U_RProducao_SIF_PCP062.dfm
  )
endfunction()
quorm_prodsifrep_resources(prodsifrep)
