-- source: accounting-inconsistency list window, query Q_Inconsistencia
select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from quorm_fis.inconsistencia_contabilizacao i
order by i.data,
         i.especie
 
