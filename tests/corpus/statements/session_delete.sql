-- source: session hand-off (LeParametrosSessao), removing the rows it read
delete quorm.quorm_session where name like '*BDE*%'
