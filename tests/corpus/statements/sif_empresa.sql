-- source: SIF report window, company list Q_Empresa
select e.codigo_empresa,
to_char(e.codigo_empresa,'09')||' - '||e.razao_social razao_social
from   quorm_fis.empresa e
where  quorm.permissao_empresa(e.codigo_empresa) = 1
order by 1
