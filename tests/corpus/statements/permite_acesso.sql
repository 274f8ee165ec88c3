-- source: U_QUORM.PermiteAcesso, the right of the current user to an action on a window
-- param: acao string print
-- param: nomeForm string F_RConsumoObjetoCusto
select QUORM.PERMITE_ACESSO(:acao, :nomeForm) PERMITE from dual
