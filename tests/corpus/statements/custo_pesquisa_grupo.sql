-- source: cost-object report window, group search (b_pesquisaGrupo) for family 20
SELECT * FROM (
select codigo_grupo "Código", nome "Descrição" from quorm_mat.grupo where codigo_familia = 20 UNION ALL select 0 "Código", '<Todos>' "Descrição" from dual ORDER BY 1
)
/* Clausula WHERE */
/* Clausula ORDER BY */
