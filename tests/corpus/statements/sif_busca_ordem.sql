-- source: SIF report window, production-order lookup on leaving NumOrdem (BuscaCampo)
-- param: 1 string 241
SELECT DESCRICAO FROM QUORM_PCP.TABELA_PCP WHERE ID_TABELA_PCP = :1
