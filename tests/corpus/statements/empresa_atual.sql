-- source: U_QUORM.EmpresaAtual
select QUORM.PKG_QUORM.Get_Empresa EMPRESA from dual
