-- source: SIF report window, yield-family search (b_familiaRend), multi-selection dialog after a search with only "Ativos" ticked
-- param: ValorPesquisa string %
SELECT T.*  FROM (
select /*PRG #6366*/ CODIGO_FAMILIA "Código", DESCRICAO "Nome", ATIVO from QUORM_PCP.FAMILIA
) T 
/* Clausula WHERE */
WHERE Upper("Nome") LIKE :ValorPesquisa
/* Clausula ORDER BY */
 AND ATIVO = 1 
