-- source: SIF report window, product-line search (b_Linha), sorted by a title click
SELECT * FROM (
select /*PRG #6366*/ codigo_linha "Código", descricao "Descrição" from quorm_ven.linha order by descricao
)
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "Código"
