-- source: SIF report window, group search (b_Grupo) for family 10, word search on the name
-- param: ValorPesquisa string %BOV%
SELECT * FROM (
select /*PRG #6366*/ distinct codigo_grupo "Código", Nome "Nome" from QUORM_MAT.Grupo where codigo_familia = decode(10, 0, codigo_familia,10) order by nome
)
/* Clausula WHERE */
WHERE Upper("Nome") LIKE :ValorPesquisa
/* Clausula ORDER BY */
