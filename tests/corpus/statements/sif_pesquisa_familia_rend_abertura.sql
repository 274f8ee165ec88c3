-- source: SIF report window, yield-family search (b_familiaRend), multi-selection dialog as it opens
SELECT T.*  FROM (
select /*PRG #6366*/ CODIGO_FAMILIA "Código", DESCRICAO "Nome", ATIVO from QUORM_PCP.FAMILIA
) T 
/* Clausula WHERE */
/* Clausula ORDER BY */
