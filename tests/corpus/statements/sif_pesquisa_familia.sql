-- source: SIF report window, family search (b_Familia), as the search dialog opens it
SELECT * FROM (
select /*PRG #6366*/ codigo_familia "Código", nome "Nome" from QUORM_MAT.FAMILIA order by nome
)
/* Clausula WHERE */
/* Clausula ORDER BY */
