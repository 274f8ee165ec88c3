-- source: SIF report window, product-line lookup on leaving NumLinha, first step (BuscaCampo)
-- param: 1 string 10
SELECT SEQUENCIAL_LINHA FROM QUORM_VEN.LINHA WHERE CODIGO_LINHA = :1
