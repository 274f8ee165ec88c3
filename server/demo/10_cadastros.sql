-- Demo master data: a beef and pork plant in Rio Grande do Sul. Codes differ from internal ids on
-- purpose, so that a join on the wrong column finds nothing.
CREATE SCHEMA IF NOT EXISTS quorm_demo;

CREATE OR REPLACE FUNCTION quorm_demo.le32(n integer)
RETURNS bytea LANGUAGE sql IMMUTABLE
RETURN set_byte(set_byte(set_byte(set_byte('\x00000000'::bytea, 0, n & 255), 1, (n >> 8) & 255),
                         2, (n >> 16) & 255), 3, (n >> 24) & 255);

-- A small 24-bit Windows bitmap: a dark red field with a white band and thin diagonals.
CREATE OR REPLACE FUNCTION quorm_demo.bmp_logo(w integer, h integer)
RETURNS bytea LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  row_size integer := ((w * 3 + 3) / 4) * 4;
  img_size integer := row_size * h;
  px bytea := ''::bytea;
  line bytea;
BEGIN
  FOR y IN 0 .. h - 1 LOOP
    line := ''::bytea;
    FOR x IN 0 .. w - 1 LOOP
      IF y BETWEEN h / 2 - 2 AND h / 2 + 2 OR (x + y) % 23 = 0 THEN
        line := line || '\xffffff'::bytea;   -- white (pixels are blue, green, red)
      ELSE
        line := line || '\x20208f'::bytea;   -- dark red
      END IF;
    END LOOP;
    px := px || line || substring('\x000000'::bytea FROM 1 FOR row_size - w * 3);
  END LOOP;
  RETURN '\x424d'::bytea || quorm_demo.le32(54 + img_size) || '\x00000000'::bytea
      || quorm_demo.le32(54) || quorm_demo.le32(40) || quorm_demo.le32(w) || quorm_demo.le32(h)
      || '\x01001800'::bytea || quorm_demo.le32(0) || quorm_demo.le32(img_size)
      || quorm_demo.le32(2835) || quorm_demo.le32(2835) || quorm_demo.le32(0) || quorm_demo.le32(0)
      || px;
END $$;

-- Companies: 1 has the logo and a SIF number; 4 is one the demo user may not see.
INSERT INTO quorm_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, cidade, uf, sif, logotipo) VALUES
  (1, 'Frigorífico Vale do Taquari Ltda', 'Vale do Taquari', '12.345.678/0001-90', 'Lajeado', 'RS', '1234',
      quorm_demo.bmp_logo(120, 40)),
  (2, 'Frigorífico Vale do Taquari Ltda - Filial Encantado', 'Vale Encantado', '12.345.678/0002-71', 'Encantado', 'RS', NULL, NULL),
  (3, 'Carnes Serra Gaúcha S.A.', 'Serra Gaúcha', '98.765.432/0001-10', 'Caxias do Sul', 'RS', '4321', NULL),
  (4, 'Distribuidora Pampa Alimentos Ltda', 'Pampa', '45.678.901/0001-23', 'Santa Maria', 'RS', NULL, NULL);

INSERT INTO quorm.usuario_empresa (usuario, codigo_empresa) VALUES
  ('DEMO', 1), ('DEMO', 2), ('DEMO', 3),
  ('DEMO2', 1);

INSERT INTO quorm.config_quorm (id, plano_contas_unificado, nome_sistema) VALUES (1, 1, 'QUORM ERP');

-- demo may print from both report windows; demo2 holds no right.
INSERT INTO quorm.direito_acesso (usuario, nome_form, acao) VALUES
  ('DEMO', 'F_RConsumoObjetoCusto', 'print'),
  ('DEMO', 'F_RProducao_SIF_PCP062', 'print');

-- Federal inspection (SIF) groups: ids 11.., codes 1..
INSERT INTO quorm_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES
  (11, 1, 'BOVINOS - CORTES RESFRIADOS'),
  (12, 2, 'BOVINOS - CORTES CONGELADOS'),
  (13, 3, 'BOVINOS - MIÚDOS'),
  (14, 4, 'SUÍNOS - CORTES RESFRIADOS'),
  (15, 5, 'SUÍNOS - EMBUTIDOS');

-- Product lines of sales: sequencial 1.., codes '10', '20', ...
INSERT INTO quorm_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
  (1, '10', 'BOVINOS'),
  (2, '20', 'SUÍNOS'),
  (3, '30', 'MIÚDOS'),
  (4, '40', 'EMBUTIDOS');

-- Material families and groups (group codes repeat across families).
INSERT INTO quorm_mat.familia (codigo_familia, nome) VALUES
  (10, 'CARNES BOVINAS'), (11, 'CARNES SUÍNAS'), (12, 'MIÚDOS E SUBPRODUTOS'),
  (20, 'EMBALAGENS'), (21, 'MATERIAL DE LIMPEZA'), (22, 'EQUIPAMENTOS DE PROTEÇÃO'),
  (23, 'MANUTENÇÃO'), (30, 'SERVIÇOS');
INSERT INTO quorm_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES
  (10, 1, 'DIANTEIRO BOVINO'), (10, 2, 'TRASEIRO BOVINO'), (10, 3, 'PONTA DE AGULHA'),
  (11, 1, 'PERNIL E PALETA'), (11, 2, 'LOMBO E COSTELA'),
  (12, 1, 'VÍSCERAS VERMELHAS'), (12, 2, 'VÍSCERAS BRANCAS'),
  (20, 1, 'CAIXAS DE PAPELÃO'), (20, 2, 'FILMES E SACOS'), (20, 3, 'ETIQUETAS'),
  (21, 1, 'DETERGENTES'), (21, 2, 'SANITIZANTES'),
  (22, 1, 'LUVAS E AVENTAIS'), (22, 2, 'BOTAS E TOUCAS'),
  (23, 1, 'PEÇAS MECÂNICAS'), (23, 2, 'MATERIAL ELÉTRICO'),
  (30, 1, 'SERVIÇOS DE MANUTENÇÃO'), (30, 2, 'SERVIÇOS DE LIMPEZA');

-- Yield families and groups of production planning; family 4 is inactive.
INSERT INTO quorm_pcp.familia (id_familia, codigo_familia, descricao, ativo) VALUES
  (101, 1, 'RENDIMENTO DIANTEIRO', 1),
  (102, 2, 'RENDIMENTO TRASEIRO', 1),
  (103, 3, 'RENDIMENTO MIÚDOS', 1),
  (104, 4, 'RENDIMENTO SUÍNOS', 1),
  (105, 5, 'RENDIMENTO CARCAÇA INTEIRA (DESATIVADA)', 0);
INSERT INTO quorm_pcp.grupo (id_grupo, descricao, id_familia) VALUES
  (201, 'CORTES DO DIANTEIRO', 101), (202, 'CORTES DO TRASEIRO', 102), (203, 'CORTES NOBRES', 102),
  (204, 'MIÚDOS', 103), (205, 'CORTES SUÍNOS', 104), (206, 'EMBUTIDOS', NULL);

-- Warehouses: 3 is inactive, 6 belongs to the company the demo user may not see.
INSERT INTO quorm_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, ativo) VALUES
  (1, 'ALMOXARIFADO CENTRAL', 1, 1),
  (2, 'ALMOXARIFADO DA MANUTENÇÃO', 1, 1),
  (3, 'ALMOXARIFADO DE EMBALAGENS (ANTIGO)', 1, 0),
  (4, 'ALMOXARIFADO FILIAL ENCANTADO', 2, 1),
  (5, 'ALMOXARIFADO SERRA GAÚCHA', 3, 1),
  (6, 'ALMOXARIFADO PAMPA', 4, 1);

-- Materials: the products' own materials (families 10 to 12), consumables of type 'M', services
-- of type 'S' and one packaging item of type 'P' (neither material nor service).
INSERT INTO quorm_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_unidade_medida, tipo_material, codigo_almoxarifado) VALUES
  (1001, 'ACÉM BOVINO', 10, 1, 'KG', 'M', 1),
  (1002, 'PALETA BOVINA', 10, 1, 'KG', 'M', 1),
  (1003, 'PEITO BOVINO', 10, 1, 'KG', 'M', 1),
  (1004, 'MÚSCULO DIANTEIRO', 10, 1, 'KG', 'M', 1),
  (1011, 'PICANHA BOVINA', 10, 2, 'KG', 'M', 1),
  (1012, 'ALCATRA BOVINA', 10, 2, 'KG', 'M', 1),
  (1013, 'CONTRAFILÉ BOVINO', 10, 2, 'KG', 'M', 1),
  (1014, 'FILÉ MIGNON BOVINO', 10, 2, 'KG', 'M', 1),
  (1015, 'COXÃO MOLE BOVINO', 10, 2, 'KG', 'M', 1),
  (1016, 'COXÃO DURO BOVINO', 10, 2, 'KG', 'M', 1),
  (1021, 'COSTELA BOVINA', 10, 3, 'KG', 'M', 1),
  (1022, 'FRALDINHA BOVINA', 10, 3, 'KG', 'M', 1),
  (1101, 'PERNIL SUÍNO', 11, 1, 'KG', 'M', 1),
  (1102, 'PALETA SUÍNA', 11, 1, 'KG', 'M', 1),
  (1111, 'LOMBO SUÍNO', 11, 2, 'KG', 'M', 1),
  (1112, 'COSTELA SUÍNA', 11, 2, 'KG', 'M', 1),
  (1113, 'LINGUIÇA TOSCANA', 11, 2, 'KG', 'M', 1),
  (1201, 'FÍGADO BOVINO', 12, 1, 'KG', 'M', 1),
  (1202, 'CORAÇÃO BOVINO', 12, 1, 'KG', 'M', 1),
  (1203, 'LÍNGUA BOVINA', 12, 1, 'KG', 'M', 1),
  (1211, 'BUCHO BOVINO', 12, 2, 'KG', 'M', 1),
  (1212, 'TRIPA BOVINA', 12, 2, 'KG', 'M', 1),
  (2001, 'CAIXA DE PAPELÃO 20 KG', 20, 1, 'UN', 'M', 3),
  (2002, 'CAIXA DE PAPELÃO 10 KG', 20, 1, 'UN', 'M', 1),
  (2011, 'FILME DE POLIETILENO', 20, 2, 'KG', 'M', 1),
  (2012, 'SACO A VÁCUO 30X40', 20, 2, 'UN', 'M', 1),
  (2013, 'PALETE DE MADEIRA RETORNÁVEL', 20, 2, 'UN', 'P', 1),
  (2021, 'ETIQUETA TÉRMICA 100X150', 20, 3, 'RL', 'M', 1),
  (2101, 'DETERGENTE ALCALINO CLORADO', 21, 1, 'L', 'M', 1),
  (2102, 'DESENGORDURANTE INDUSTRIAL', 21, 1, 'L', 'M', 1),
  (2111, 'SANITIZANTE ÁCIDO PERACÉTICO', 21, 2, 'L', 'M', 1),
  (2201, 'LUVA DE MALHA DE AÇO', 22, 1, 'PR', 'M', 1),
  (2202, 'AVENTAL DE PVC BRANCO', 22, 1, 'UN', 'M', 1),
  (2211, 'BOTA DE BORRACHA BRANCA', 22, 2, 'PR', 'M', 1),
  (2212, 'TOUCA DESCARTÁVEL', 22, 2, 'CX', 'M', 1),
  (2301, 'ROLAMENTO 6205', 23, 1, 'UN', 'M', 2),
  (2302, 'CORREIA TRANSPORTADORA', 23, 1, 'M', 'M', 2),
  (2303, 'FACA DE DESOSSA 6 POL', 23, 1, 'UN', 'M', 2),
  (2311, 'CABO ELÉTRICO 4MM', 23, 2, 'M', 'M', 2),
  (2312, 'LÂMPADA LED 40W', 23, 2, 'UN', 'M', 2),
  (3001, 'MANUTENÇÃO DE CÂMARA FRIA', 30, 1, 'SV', 'S', 2),
  (3002, 'MANUTENÇÃO DE COMPRESSORES', 30, 1, 'SV', 'S', 2),
  (3011, 'LIMPEZA TERCEIRIZADA', 30, 2, 'SV', 'S', 1),
  (3012, 'CONTROLE DE PRAGAS', 30, 2, 'SV', 'S', 1);

-- Products: sequencial 501.., codes 1001.. (the same numbers as their materials only by chance of
-- the demo: the joins go through codigo_material). Some products have no SIF group.
INSERT INTO quorm_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha, id_grupo, id_inspecao_federal, sif, especie_volume, codigo_unidade_medida) VALUES
  (501, 10001, 'ACÉM BOVINO RESFRIADO', 1001, 1, 201, 11, '1234', 'Caixas', 'KG'),
  (502, 10002, 'PALETA BOVINA RESFRIADA', 1002, 1, 201, 11, '1234', 'Caixas', 'KG'),
  (503, 10003, 'PEITO BOVINO CONGELADO', 1003, 1, 201, 12, '1234', 'Caixas', 'KG'),
  (504, 10004, 'MÚSCULO DIANTEIRO CONGELADO', 1004, 1, 201, 12, '1234', 'Caixas', 'KG'),
  (511, 10011, 'PICANHA BOVINA RESFRIADA', 1011, 1, 203, 11, '1234', 'Bandejas', 'KG'),
  (512, 10012, 'ALCATRA BOVINA RESFRIADA', 1012, 1, 202, 11, '1234', 'Caixas', 'KG'),
  (513, 10013, 'CONTRAFILÉ BOVINO RESFRIADO', 1013, 1, 203, 11, '1234', 'Caixas', 'KG'),
  (514, 10014, 'FILÉ MIGNON BOVINO CONGELADO', 1014, 1, 203, 12, '1234', 'Peças', 'KG'),
  (515, 10015, 'COXÃO MOLE BOVINO RESFRIADO', 1015, 1, 202, 11, '1234', 'Caixas', 'KG'),
  (516, 10016, 'COXÃO DURO BOVINO CONGELADO', 1016, 1, 202, 12, '1234', 'Caixas', 'KG'),
  (521, 10021, 'COSTELA BOVINA CONGELADA', 1021, 1, 202, 12, '1234', 'Caixas', 'KG'),
  (522, 10022, 'FRALDINHA BOVINA (SEM SIF)', 1022, 1, 202, NULL, NULL, 'Caixas', 'KG'),
  (601, 10101, 'PERNIL SUÍNO RESFRIADO', 1101, 2, 205, 14, '1234', 'Caixas', 'KG'),
  (602, 10102, 'PALETA SUÍNA RESFRIADA', 1102, 2, 205, 14, '1234', 'Caixas', 'KG'),
  (611, 10111, 'LOMBO SUÍNO RESFRIADO', 1111, 2, 205, 14, '1234', 'Bandejas', 'KG'),
  (612, 10112, 'COSTELA SUÍNA RESFRIADA', 1112, 2, 205, 14, '1234', 'Caixas', 'KG'),
  (613, 10113, 'LINGUIÇA TOSCANA', 1113, 4, 206, 15, '1234', 'Pacotes', 'KG'),
  (701, 10201, 'FÍGADO BOVINO CONGELADO', 1201, 3, 204, 13, '1234', 'Caixas', 'KG'),
  (702, 10202, 'CORAÇÃO BOVINO CONGELADO', 1202, 3, 204, 13, '1234', 'Caixas', 'KG'),
  (703, 10203, 'LÍNGUA BOVINA CONGELADA', 1203, 3, 204, 13, '1234', 'Caixas', 'KG'),
  (711, 10211, 'BUCHO BOVINO COZIDO', 1211, 3, 204, 13, '1234', 'Caixas', 'KG'),
  (712, 10212, 'TRIPA BOVINA SALGADA (SEM SIF)', 1212, 3, 204, NULL, NULL, 'Baldes', 'KG');

-- Production lines: company 1 has three, company 3 one, company 4 one. The demo user works on
-- lines 1, 2, 4 and 5 (5 is of a company he may not see); line 3 is not his.
INSERT INTO quorm_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa) VALUES
  (1, 'DESOSSA BOVINOS', 1),
  (2, 'MIÚDOS', 1),
  (3, 'DESOSSA SUÍNOS', 1),
  (4, 'DESOSSA SERRA', 3),
  (5, 'CORTES PAMPA', 4);
INSERT INTO quorm_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES
  (1, 'DEMO'), (2, 'DEMO'), (4, 'DEMO'), (5, 'DEMO'),
  (1, 'DEMO2'), (3, 'DEMO2');

-- Lots of each company: 101/102 production, 201/202 leftovers, 301 reprocessing (its leftover
-- flag is neither 0 nor 1), 401 without a flag. Id = company * 100 + position.
INSERT INTO quorm_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao, codigo_empresa, sobra_producao, origem)
SELECT e.codigo_empresa * 100 + l.pos, l.numero, l.descricao, e.codigo_empresa, l.sobra, l.origem
  FROM quorm_fis.empresa e
 CROSS JOIN (VALUES (1, 101, 'PRODUÇÃO MERCADO INTERNO', 0, 'C'),
                    (2, 102, 'PRODUÇÃO EXPORTAÇÃO', 0, 'M'),
                    (3, 201, 'SOBRAS DE PRODUÇÃO', 1, 'C'),
                    (4, 202, 'APARAS E RETALHOS', 1, 'M'),
                    (5, 301, 'REPROCESSO', 2, 'C'),
                    (6, 401, 'PESAGEM AVULSA', NULL, 'C')) AS l(pos, numero, descricao, sobra, origem);

INSERT INTO quorm_ven.ordem_venda (id_ordem_venda, numero_pedido, nome_cliente, data_emissao) VALUES
  (9001, 45010, 'Supermercados Bom Preço Ltda', '2026-09-28'),
  (9002, 45022, 'Casa de Carnes Gaúcha', '2026-10-05'),
  (9003, 45037, 'Exportadora Sul Atlântico S.A.', '2026-10-19'),
  (9004, 45051, 'Restaurante Fogo de Chão do Vale', '2026-11-03');

-- Cost objects: a tree of three levels under the plant and under administration, and one chain
-- that goes a level further (100 > 120 > 121 > 1211).
INSERT INTO quorm_ger.objeto_custo (codigo_objeto_custo, descricao, codigo_objeto_custo_pai, classificacao) VALUES
  (100, 'PLANTA LAJEADO', NULL, 'SINTÉTICO'),
  (200, 'ADMINISTRAÇÃO', NULL, 'SINTÉTICO'),
  (110, 'ABATE', 100, 'SINTÉTICO'),
  (120, 'DESOSSA', 100, 'SINTÉTICO'),
  (130, 'EXPEDIÇÃO', 100, 'ANALÍTICO'),
  (210, 'MANUTENÇÃO', 200, 'SINTÉTICO'),
  (220, 'ESCRITÓRIO', 200, 'ANALÍTICO'),
  (111, 'ATORDOAMENTO E SANGRIA', 110, 'ANALÍTICO'),
  (112, 'EVISCERAÇÃO', 110, 'ANALÍTICO'),
  (121, 'DESOSSA DIANTEIRO', 120, 'ANALÍTICO'),
  (122, 'DESOSSA TRASEIRO', 120, 'ANALÍTICO'),
  (123, 'EMBALAGEM PRIMÁRIA', 120, 'ANALÍTICO'),
  (211, 'MANUTENÇÃO ELÉTRICA', 210, 'ANALÍTICO'),
  (212, 'MANUTENÇÃO MECÂNICA', 210, 'ANALÍTICO'),
  (213, 'REFRIGERAÇÃO', 210, 'ANALÍTICO'),
  (1211, 'SERRAS DO DIANTEIRO', 121, 'ANALÍTICO');

INSERT INTO quorm_ger.empenho (codigo_empenho, descricao, codigo_objeto_custo, valor) VALUES
  (1, 'CONTRATO DE LIMPEZA 2026', 220, 60000),
  (2, 'REFORMA DA CÂMARA FRIA 3', 213, 85000),
  (3, 'EMBALAGENS DO 2º SEMESTRE', 123, 120000),
  (4, 'EPI DA DESOSSA', 120, 30000),
  (5, 'MANUTENÇÃO PREVENTIVA DA NÓRIA', 212, 45000);

INSERT INTO quorm_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, classificacao) VALUES
  (1, 'REQUISIÇÃO DE MATERIAL', 'R'),
  (2, 'TRANSFERÊNCIA ENTRE ALMOXARIFADOS', 'T'),
  (3, 'CONSUMO INTERNO', 'C'),
  (4, 'REQUISIÇÃO DE PRODUTO', 'R');

INSERT INTO quorm_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao) VALUES
  (1, 'COMPRA PARA ESTOQUE'), (2, 'COMPRA PARA APLICAÇÃO DIRETA'), (3, 'SERVIÇOS TOMADOS');

INSERT INTO quorm_fin.indice (codigo_indice, descricao) VALUES
  (1, 'DÓLAR COMERCIAL'), (2, 'IGP-M'), (3, 'CUSTO PADRÃO INTERNO'), (4, 'ÍNDICE SEM COTAÇÃO');
-- Daily quotes from September 2026 to the end of 2027 (index 4 has none).
INSERT INTO quorm_fin.cotacao_indice (codigo_indice, data, valor)
SELECT i.codigo_indice, d::timestamp,
       round(CASE i.codigo_indice WHEN 1 THEN 5.20 + 0.002 * n + 0.03 * sin(n / 5.0)
                                  WHEN 2 THEN 1.0000 + 0.0003 * n
                                  ELSE 12.50 + 0.01 * (n / 30) END::numeric, 4)
  FROM quorm_fin.indice i
 CROSS JOIN LATERAL generate_series(timestamp '2026-09-01', timestamp '2027-12-31', interval '1 day')
       WITH ORDINALITY AS g(d, n)
 WHERE i.codigo_indice <> 4;

-- Accounting batches that fail (quorm_fis.pkg_contabilizacao_online__contabiliza(lote)).
INSERT INTO quorm_fis.pendencia_contabil (lote, item, codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES
  (1, 1, 1, '2026-11-03 00:00:00', 4501, 'NOTA FISCAL ENTRADA', 'NF 45.210', 'Conta contábil não informada para a categoria de entrada "COMPRA PARA ESTOQUE" (1).'),
  (1, 2, 1, '2026-11-03 00:00:00', 4502, 'NOTA FISCAL ENTRADA', 'NF 45.211', 'Centro de custo inativo no plano de contas: 1.3.02.004.'),
  (1, 3, 1, '2026-11-04 00:00:00', 910, 'REQUISIÇÃO', 'REQ 2026/910', 'Período contábil 11/2026 fechado para a empresa 1. ' || repeat('Verifique o calendário contábil e reabra o período antes de contabilizar novamente. ', 5)),
  (2, 1, 3, '2026-11-10 00:00:00', 77, 'DEVOLUÇÃO', 'DEV 2026/77', 'Histórico padrão 115 não cadastrado.');
