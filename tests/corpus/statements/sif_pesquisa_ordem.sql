-- source: SIF report window, production-order search (b_Ordem), comparison with a number given as text
-- param: ValorPesquisa string 3
SELECT * FROM (
select /*PRG #6366*/ ID_TABELA_PCP "Número", DESCRICAO "Descrição" from QUORM_PCP.TABELA_PCP
)
/* Clausula WHERE */
WHERE "Número" >= :ValorPesquisa
/* Clausula ORDER BY */
