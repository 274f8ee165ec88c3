-- source: SIF report window, group lookup on leaving NumGrupo (BuscaCampo)
-- param: 1 string 1
SELECT Nome FROM QUORM_MAT.GRUPO WHERE codigo_grupo = :1
AND (codigo_familia = 10)
