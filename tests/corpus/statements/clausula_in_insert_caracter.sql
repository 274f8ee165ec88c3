-- source: U_QUORM.InsereClausulaIn with a text
-- param: CHAVE integer 1
-- param: DADOS string ABC
INSERT INTO QUORM.CLAUSULA_IN ( CHAVE , 
CARACTER ) 
VALUES ( :CHAVE , :DADOS )
