-- source: U_QUORM.LeConfiguracao, called by the cost-object window with Plano_contas_unificado
SELECT Plano_contas_unificado FROM QUORM.CONFIG_QUORM
