-- source: error window (TF_Erro.Translate), text shown for a server failure
-- param: 1 string ORA-00001: unique constraint (QUORM.PK_X) violated
select quorm.pkg_erro.mensagem_erro(:1) mensagem from dual
