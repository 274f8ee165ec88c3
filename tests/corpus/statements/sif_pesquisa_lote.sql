-- source: SIF report window, lot search (b_Lote), wrapped by the search dialog, word search on the description
-- param: ValorPesquisa string %SOBRAS%
SELECT * FROM (
select /*PRG #6366*/ numero_lote "Lote", descricao "Descrição" from quorm_pcp.parametro_lote
)
/* Clausula WHERE */
WHERE Upper("Descrição") LIKE :ValorPesquisa
/* Clausula ORDER BY */
