-- source: cost-object report window, family search (b_pesquisaFamilia), word search "Iniciado" on the description
-- param: ValorPesquisa string EMB%
SELECT * FROM (
select codigo_familia "Código", nome "Descrição" from quorm_mat.familia UNION ALL select 0 "Código", '<Todos>' "Descrição" from dual ORDER BY 1
)
/* Clausula WHERE */
WHERE Upper("Descrição") LIKE :ValorPesquisa
/* Clausula ORDER BY */
