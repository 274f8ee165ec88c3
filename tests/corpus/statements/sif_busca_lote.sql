-- source: SIF report window, lot lookup on leaving NumLote (BuscaCampo)
-- param: 1 string 101
SELECT DESCRICAO FROM QUORM_PCP.PARAMETRO_LOTE WHERE NUMERO_LOTE = :1
AND ( codigo_empresa = 1)
