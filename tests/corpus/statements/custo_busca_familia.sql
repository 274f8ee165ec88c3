-- source: cost-object report window, family lookup on leaving NumEdit3 (BuscaCampo)
-- param: 1 string 10
SELECT nome FROM quorm_mat.familia WHERE codigo_familia = :1
