-- source: cost-object report window, group lookup on leaving NumEdit4 (BuscaCampo)
-- param: 1 string 1
SELECT nome FROM quorm_mat.grupo WHERE codigo_grupo = :1
AND (codigo_familia = 20)
