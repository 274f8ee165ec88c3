-- source: SIF report window, yield-family lookup on leaving NumFamiliaREND (BuscaCampo)
-- param: 1 string 1
SELECT DESCRICAO FROM QUORM_PCP.FAMILIA WHERE CODIGO_FAMILIA = :1
