-- source: SIF report run, the company's SIF number for the report header (BuscaCampo)
-- param: 1 string 1
SELECT SIF FROM QUORM_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1
