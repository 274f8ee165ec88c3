-- source: SIF report window, family lookup on leaving NumFamilia (BuscaCampo)
-- param: 1 string 10
SELECT Nome FROM QUORM_MAT.FAMILIA WHERE codigo_familia = :1
