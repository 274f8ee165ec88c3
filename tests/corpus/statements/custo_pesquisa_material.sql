-- source: cost-object report window, material search (b_pesquisaMaterial) with family 23 and group 1
-- param: ValorPesquisa string %FACA%
SELECT * FROM (
/*PRG#7823*/ select CODIGO_MATERIAL "Código", NOME "Material" from QUORM_MAT.MATERIAL where CODIGO_MATERIAL > 0 AND CODIGO_FAMILIA = 23 AND CODIGO_GRUPO = 1 ORDER BY NOME 
)
/* Clausula WHERE */
WHERE Upper("Material") LIKE :ValorPesquisa
/* Clausula ORDER BY */
