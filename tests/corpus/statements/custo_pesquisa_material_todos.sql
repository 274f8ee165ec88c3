-- source: cost-object report window, material search (b_pesquisaMaterial) with no family or group, sorted by a title click
SELECT * FROM (
/*PRG#7823*/ select CODIGO_MATERIAL "Código", NOME "Material" from QUORM_MAT.MATERIAL where CODIGO_MATERIAL > 0 ORDER BY NOME 
)
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "Código"
