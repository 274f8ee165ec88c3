-- source: SIF report window, product search (b_produto) with family 10, group 1 and line 1
-- param: ValorPesquisa string %BOVIN%
SELECT * FROM (
select /*PRG #6366*/ p.codigo_produto "Código", p.descricao "Descrição" from quorm_ven.produto p, quorm_mat.material m
WHERE p.codigo_material  = m.codigo_material
AND m.codigo_familia   = DECODE(10, 0, m.codigo_familia,10) 
AND m.codigo_grupo     = DECODE(1, 0, m.codigo_grupo, 1) 
AND p.sequencial_linha = DECODE(1, 0, p.sequencial_linha, 1) 
)
/* Clausula WHERE */
WHERE Upper("Descrição") LIKE :ValorPesquisa
/* Clausula ORDER BY */
