-- source: U_QUORM.NomeEmpresa
-- param: empresa float 1
select RAZAO_SOCIAL NOME from QUORM_FIS.EMPRESA WHERE Codigo_Empresa=:empresa
