-- source: U_QUORM.UsuarioBanco
select user "USER" from dual
