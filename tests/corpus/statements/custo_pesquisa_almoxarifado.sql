-- source: cost-object report window, warehouse search (SpeedButton1) with company 1, multi-selection dialog, only active ones
-- param: ValorPesquisa string %
SELECT T.*  FROM (
select CODIGO_ALMOXARIFADO "Código", NOME "Descrição", ATIVO from QUORM_MAT.ALMOXARIFADO where QUORM.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1  AND CODIGO_EMPRESA = 1 ORDER BY NOME
) T 
/* Clausula WHERE */
WHERE Upper("Descrição") LIKE :ValorPesquisa
/* Clausula ORDER BY */
 AND ATIVO = 1 
