-- source: SIF report window, product-line lookup on leaving NumLinha, second step (BuscaCampo)
-- param: 1 string 1
SELECT DESCRICAO FROM QUORM_VEN.LINHA WHERE SEQUENCIAL_LINHA = :1
