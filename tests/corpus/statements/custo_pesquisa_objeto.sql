-- source: cost-object report window, cost-object search (b_ObjetoCusto), word search "Finalizado"
-- param: ValorPesquisa string %ABATE
SELECT * FROM (
/*PRG# 7823*/ select codigo_objeto_custo "Código", descricao "Descrição" from quorm_ger.objeto_custo
)
/* Clausula WHERE */
WHERE Upper("Descrição") LIKE :ValorPesquisa
/* Clausula ORDER BY */
