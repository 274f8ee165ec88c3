-- source: SIF report window, product search (b_produto) with no family, group or line
SELECT * FROM (
select /*PRG #6366*/ p.codigo_produto "Código", p.descricao "Descrição" from quorm_ven.produto p, quorm_mat.material m
WHERE p.codigo_material  = m.codigo_material
AND m.codigo_familia   = DECODE(0, 0, m.codigo_familia,0) 
AND m.codigo_grupo     = DECODE(0, 0, m.codigo_grupo, 0) 
AND p.sequencial_linha = DECODE(0, 0, p.sequencial_linha, 0) 
)
/* Clausula WHERE */
/* Clausula ORDER BY */
