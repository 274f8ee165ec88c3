-- source: SIF report window, SIF group search after a title click on the code column (word-search dialog)
-- param: wordsearch string %
select Descricao "Descrição", CODIGO_INSPECAO "Código"
from QUORM_PEC.INSPECAO_FEDERAL
 where descricao like :wordsearch order by "Código" ASC /* ORDER ASC */
