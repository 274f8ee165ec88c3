-- source: cost-object report window, company list q_Empresa
select t.codigo_empresa,
t.razao_social
from (select 0 codigo_empresa,
' <Todas>' razao_social
from dual
union all
select codigo_empresa,
'('||to_char(codigo_empresa,'00')||') '||razao_social razao_social
from quorm_fis.empresa
where quorm.permissao_empresa(empresa.codigo_empresa) = 1
) t
order by codigo_empresa
