-- source: SIF report window, production-line list Q_Linha
-- param: codigo_empresa float 1
select /*PRG #6366*/ * from(
select l.id_linha_producao,
l.descricao descricao
from quorm_pcp.linha_producao l,
quorm_fis.empresa e,
quorm_pcp.usuario_linha_producao u
where l.codigo_empresa = e.codigo_empresa
AND QUORM.PERMISSAO_EMPRESA( e.codigo_empresa) = 1
AND l.Id_Linha_Producao = u.Id_Linha_Producao
AND u.usuario = TRIM(USER)
AND l.codigo_empresa = :codigo_empresa
UNION ALL
SELECT 0 id_linha_producao,
'<Todas>' descricao
FROM dual
)order by 1
