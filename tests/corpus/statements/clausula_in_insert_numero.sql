-- source: U_QUORM.InsereClausulaIn with a number
-- param: CHAVE integer 1
-- param: DADOS string 12
INSERT INTO QUORM.CLAUSULA_IN ( CHAVE , 
NUMERO ) 
VALUES ( :CHAVE , :DADOS )
