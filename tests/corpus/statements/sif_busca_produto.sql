-- source: SIF report window, product lookup on leaving NumProduto (BuscaCampo)
-- param: 1 string 10011
SELECT DESCRICAO FROM QUORM_VEN.PRODUTO WHERE CODIGO_PRODUTO = :1
