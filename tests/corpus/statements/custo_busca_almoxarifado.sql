-- source: cost-object report window, warehouse lookup on leaving NumEdit2 with no company chosen (BuscaCampo)
-- param: 1 string 1
SELECT Nome FROM QUORM_MAT.Almoxarifado WHERE Codigo_Almoxarifado = :1
AND (QUORM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 )
