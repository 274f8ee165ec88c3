-- source: U_QUORM.InsereClausulaIn with a date
-- param: CHAVE integer 1
-- param: DADOS string 25/11/2026
INSERT INTO QUORM.CLAUSULA_IN ( CHAVE , 
DATA )
VALUES ( :CHAVE , :DADOS )
