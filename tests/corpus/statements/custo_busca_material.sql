-- source: cost-object report window, material lookup on leaving NumEdit1 (BuscaCampo)
-- param: 1 string 2001
SELECT NOME FROM QUORM_MAT.MATERIAL WHERE CODIGO_MATERIAL = :1
