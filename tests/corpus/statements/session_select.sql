-- source: session hand-off (LeParametrosSessao), reading the host's connection parameters
select * from quorm.quorm_session where name like '*BDE*%' order by n_value
