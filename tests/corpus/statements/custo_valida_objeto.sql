-- source: cost-object report run, check of one typed cost object (Q_ValidaObjetoCusto)
-- param: codigo_objeto_custo string 110
SELECT /*PRG# 7823*/ o.codigo_objeto_custo, o.descricao
FROM quorm_ger.objeto_custo o
WHERE o.codigo_objeto_custo = :codigo_objeto_custo
