-- source: SIF report window, SIF group search (b_GrupoSif) through the word-search dialog
-- param: wordsearch string %BOVINOS%
select Descricao "Descrição", CODIGO_INSPECAO "Código"
from QUORM_PEC.INSPECAO_FEDERAL
where descricao like :wordsearch
