-- source: SIF report window, SIF group lookup on leaving NumSIF (BuscaCampo)
-- param: 1 string 1
SELECT descricao FROM QUORM_PEC.INSPECAO_FEDERAL WHERE codigo_inspecao = :1
