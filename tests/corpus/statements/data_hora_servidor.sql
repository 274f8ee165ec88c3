-- source: U_QUORM.DataHoraServidor
SELECT SYSDATE "Data" FROM DUAL
