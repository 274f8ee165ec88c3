-- source: U_QUORM.LimpaClausulaIn
-- param: Chave integer 1
DELETE QUORM.CLAUSULA_IN WHERE CHAVE = :Chave
