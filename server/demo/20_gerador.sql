-- Movements of the demo: production orders with their labels, product weighings, stock invoices,
-- requisitions, returns and direct-application invoices, for October and November 2026.
-- quorm_demo.generate(scale) replaces them by scale times as many labels, weighings and stock
-- movements (the same shape: the same orders, days, lots, products and cost objects).
CREATE SCHEMA IF NOT EXISTS quorm_demo;

CREATE OR REPLACE FUNCTION quorm_demo.generate(p_scale integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  s integer := greatest(p_scale, 1);
BEGIN
  TRUNCATE quorm_pec.pesagem_desossa, quorm_pcp.lote_entrada, quorm_pcp.pesagem_produto,
           quorm_pcp.item_tabela_pcp, quorm_pcp.tabela_pcp;

  -- Working days of the two months, numbered.
  CREATE TEMP TABLE dia ON COMMIT DROP AS
  SELECT row_number() OVER (ORDER BY d)::integer AS n, d::timestamp AS d
    FROM generate_series(timestamp '2026-10-01', timestamp '2026-11-30', interval '1 day') d
   WHERE extract(isodow FROM d) < 6;

  -- Products each production line makes.
  CREATE TEMP TABLE linha_produtos ON COMMIT DROP AS
  SELECT * FROM (VALUES
    (1, ARRAY[501, 502, 503, 504, 511, 512, 513, 514, 515, 516, 521, 522], ARRAY[101, 102]),
    (2, ARRAY[701, 702, 703, 711, 712], ARRAY[103]),
    (3, ARRAY[601, 602, 611, 612, 613], ARRAY[104]),
    (4, ARRAY[501, 511, 512, 513, 521], ARRAY[102]),
    (5, ARRAY[502, 515, 516], ARRAY[101])) AS t(id_linha, produtos, familias);

  -- One production order per line and working day.
  INSERT INTO quorm_pcp.tabela_pcp (id_tabela_pcp, descricao, id_linha_producao, id_familia, data_abertura)
  SELECT dia.n * 10 + lp.id_linha_producao,
         'OP ' || (dia.n * 10 + lp.id_linha_producao) || ' - ' || lp.descricao || ' ' || to_char(dia.d, 'DD/MM/YYYY'),
         lp.id_linha_producao,
         t.familias[1 + dia.n % array_length(t.familias, 1)],
         dia.d
    FROM dia
    JOIN quorm_pcp.linha_producao lp ON true
    JOIN linha_produtos t ON t.id_linha = lp.id_linha_producao;

  -- Two or three products per order; some items serve a sales order.
  INSERT INTO quorm_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_ordem_venda, quantidade_prevista)
  SELECT op.id_tabela_pcp * 10 + k, op.id_tabela_pcp,
         t.produtos[1 + (div(op.id_tabela_pcp, 10) * 3 + k) % array_length(t.produtos, 1)],
         CASE WHEN k = 1 AND op.id_tabela_pcp % 3 = 0 THEN 9001 + op.id_tabela_pcp % 4 END,
         500 + 50 * k
    FROM quorm_pcp.tabela_pcp op
    JOIN linha_produtos t ON t.id_linha = op.id_linha_producao
    JOIN generate_series(1, 3) k ON k <= 2 + op.id_tabela_pcp % 2;

  -- Labels: ten per item and scale, spread over the shift. Every kind of cancellation occurs:
  --   kind 0 cancelled on its day but used by a deboning weighing (counts), 1 cancelled on its day
  --   (dropped), 2 cancelled a day later (counts), 3 cancellation dated before production
  --   (dropped), 4 cancellation date without the cancelled flag (dropped), 5 not a production
  --   label, 6 made for a storage order; the others were never cancelled.
  INSERT INTO quorm_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, id_item_tabela_pcp, id_linha_producao,
         id_parametro_lote, sequencial_produto, data_producao, data_etiqueta, peso, quantidade, producao,
         item_pedido_lote_armazenagem, cancelado, data_cancelamento)
  SELECT it.id_item_tabela_pcp * 10000 + k, op.id_tabela_pcp, it.id_item_tabela_pcp, op.id_linha_producao,
         lp.codigo_empresa * 100 + CASE WHEN (k + it.id_item_tabela_pcp) % 20 < 16 THEN 1 + it.sequencial_produto % 2
                                        WHEN (k + it.id_item_tabela_pcp) % 20 < 18 THEN 3
                                        WHEN (k + it.id_item_tabela_pcp) % 20 = 18 THEN 4 ELSE 5 END,
         it.sequencial_produto,
         op.data_abertura,
         op.data_abertura + interval '6 hours' + (k - 1) * (interval '10 hours' / (10 * s)),
         round(8 + ((it.id_item_tabela_pcp * 7 + k * 13) % 170) / 10.0, 3),
         2 + (k + it.id_item_tabela_pcp) % 11,
         CASE WHEN (it.id_item_tabela_pcp * 31 + k) % 40 = 5 THEN 0 ELSE 1 END,
         CASE WHEN (it.id_item_tabela_pcp * 31 + k) % 40 = 6 THEN it.id_item_tabela_pcp END,
         CASE WHEN (it.id_item_tabela_pcp * 31 + k) % 40 IN (0, 1, 2, 3) THEN 1 ELSE 0 END,
         CASE (it.id_item_tabela_pcp * 31 + k) % 40
           WHEN 0 THEN op.data_abertura + interval '17 hours'
           WHEN 1 THEN op.data_abertura + interval '17 hours 30 minutes'
           WHEN 2 THEN op.data_abertura + interval '1 day 9 hours'
           WHEN 3 THEN op.data_abertura - interval '1 day' + interval '22 hours'
           WHEN 4 THEN op.data_abertura + interval '18 hours'
         END
    FROM quorm_pcp.item_tabela_pcp it
    JOIN quorm_pcp.tabela_pcp op ON op.id_tabela_pcp = it.id_tabela_pcp
    JOIN quorm_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao
    CROSS JOIN generate_series(1, 10 * s) k;

  -- Deboning weighings of the labels of kind 0 and of some ordinary labels.
  INSERT INTO quorm_pec.pesagem_desossa (id_pesagem_desossa, id_lote_entrada, data_pesagem, peso)
  SELECT le.id_lote_entrada, le.id_lote_entrada, le.data_etiqueta + interval '2 hours', round(le.peso * 0.93, 3)
    FROM quorm_pcp.lote_entrada le
   WHERE (le.id_item_tabela_pcp * 31 + le.id_lote_entrada % 10000) % 40 IN (0, 9);

  -- Product weighings: six per line, day and scale. Some are reversed on their own day (dropped),
  -- some a day later (they count); some have no line; lots include the one without a flag.
  INSERT INTO quorm_pcp.pesagem_produto (id_pesagem_produto, sequencial_produto, id_parametro_lote,
         id_linha_producao, data_movimento, peso, quantidade_pecas, data_estorno)
  SELECT (dia.n * 10 + lp.id_linha_producao) * 100000 + k,
         t.produtos[1 + (dia.n + k) % array_length(t.produtos, 1)],
         lp.codigo_empresa * 100 + CASE WHEN (k + dia.n + lp.id_linha_producao) % 12 < 8 THEN 1 + k % 2
                                        WHEN (k + dia.n + lp.id_linha_producao) % 12 < 10 THEN 3
                                        WHEN (k + dia.n + lp.id_linha_producao) % 12 = 10 THEN 6 ELSE 5 END,
         CASE WHEN (k + dia.n * 5 + lp.id_linha_producao) % 25 = 24 THEN NULL ELSE lp.id_linha_producao END,
         dia.d + interval '7 hours' + (k - 1) * (interval '9 hours' / (6 * s)) + interval '17 seconds',
         round(5 + ((dia.n * 11 + k * 7) % 230) / 10.0, 3),
         1 + (dia.n + k) % 6,
         CASE (k + dia.n) % 15 WHEN 3 THEN dia.d + interval '19 hours'
                     WHEN 7 THEN dia.d + interval '1 day 8 hours' END
    FROM dia
    JOIN quorm_pcp.linha_producao lp ON true
    JOIN linha_produtos t ON t.id_linha = lp.id_linha_producao
    CROSS JOIN generate_series(1, 6 * s) k;

  PERFORM quorm_demo.gera_consumo(s, timestamp '2026-10-01', timestamp '2026-11-30');
END $$;

-- The materials side alone over a period: stock invoices from a month before it, requisitions,
-- product requisitions, returns and direct-application invoices on its working days, scale times
-- the demo's requisitions and returns. generate() calls it for the demo's two months; the
-- benchmarks call it for a year.
CREATE OR REPLACE FUNCTION quorm_demo.gera_consumo(p_scale integer, p_inicio timestamp, p_fim timestamp)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  s integer := greatest(p_scale, 1);
BEGIN
  IF s * 3 >= 10000 OR p_fim < p_inicio OR p_fim - p_inicio > interval '400 days' THEN
    RAISE EXCEPTION 'gera_consumo: scale below 3334 and a period of at most 400 days';
  END IF;
  TRUNCATE quorm_mat.objeto_custo_item_entrada, quorm_mat.item_entrada, quorm_mat.nota_entrada,
           quorm_mat.item_devolucao, quorm_mat.devolucao, quorm_mat.item_requisicao, quorm_mat.requisicao,
           quorm_ven.requisicao_produto_item, quorm_ven.requisicao_produto, quorm_ven.conta_corrente_produto,
           quorm_mat.conta_corrente_estoque;

  CREATE TEMP TABLE dia_consumo ON COMMIT DROP AS
  SELECT row_number() OVER (ORDER BY d)::integer AS n, d::timestamp AS d
    FROM generate_series(p_inicio, p_fim, interval '1 day') d
   WHERE extract(isodow FROM d) < 6;

  -- Materials side. Base prices are fixed per material; invoices raise them a little each week.
  CREATE TEMP TABLE preco ON COMMIT DROP AS
  SELECT m.codigo_material, round((1.5 + (m.codigo_material % 97) / 4.0)::numeric, 4) AS base,
         row_number() OVER (ORDER BY m.codigo_material)::integer AS pos
    FROM quorm_mat.material m
   WHERE m.codigo_familia >= 20 AND m.tipo_material <> 'S';
  CREATE TEMP TABLE empresa_almox ON COMMIT DROP AS
  SELECT * FROM (VALUES (0, 1, NULL::integer), (1, 1, NULL), (2, 1, NULL), (3, 2, 4), (4, 3, 5)) AS t(i, empresa, almox);

  -- Stock invoices: one per working day from September on, four items each.
  INSERT INTO quorm_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa,
         sequencial_categoria_entrada, codigo_indice, fornecedor, data_entrada, usuario)
  SELECT 100000 + g.n, 45000 + g.n, ea.empresa, 1, NULL,
         (ARRAY['Embalagens Pampa Ltda', 'Química Sul Higiene S.A.', 'Ferragens Taquari Ltda',
                'Segurança Total EPI Ltda'])[1 + g.n % 4],
         g.d, (ARRAY['JSILVA', 'MSOUZA', 'APEREIRA'])[1 + g.n % 3]
    FROM (SELECT row_number() OVER (ORDER BY d)::integer AS n, d::timestamp AS d
            FROM generate_series(p_inicio - interval '1 month', p_fim, interval '1 day') d
           WHERE extract(isodow FROM d) < 6) g
    JOIN empresa_almox ea ON ea.i = g.n % 5;

  INSERT INTO quorm_mat.conta_corrente_estoque (sequencial_material, codigo_material, codigo_almoxarifado,
         tipo_movimento, data_movimento, data_digitacao, quantidade, valor_unitario, documento, usuario)
  SELECT n.sequencial_nota_entrada * 10 + k, p.codigo_material,
         coalesce(ea.almox, m.codigo_almoxarifado), 'E', n.data_entrada,
         n.data_entrada + interval '10 hours' + k * interval '3 minutes',
         20 + (n.sequencial_nota_entrada + k) % 7 * 10,
         round(p.base * (1 + 0.004 * (n.sequencial_nota_entrada - 100000)), 4),
         'NF ' || n.nota_entrada, n.usuario
    FROM quorm_mat.nota_entrada n
    JOIN empresa_almox ea ON ea.empresa = n.codigo_empresa AND (ea.i = 0 OR ea.i >= 3)
    CROSS JOIN generate_series(1, 4) k
    JOIN preco p ON p.pos = 1 + (n.sequencial_nota_entrada * 4 + k) % (SELECT count(*) FROM preco)
    JOIN quorm_mat.material m ON m.codigo_material = p.codigo_material
   WHERE n.sequencial_categoria_entrada = 1;

  INSERT INTO quorm_mat.item_entrada (sequencial_nota_entrada, item, codigo_material, codigo_almoxarifado,
         quantidade, valor_unitario, aplicacao_direta, sequencial_material)
  SELECT div(c.sequencial_material, 10), c.sequencial_material % 10, c.codigo_material, c.codigo_almoxarifado,
         c.quantidade, c.valor_unitario, 0, c.sequencial_material
    FROM quorm_mat.conta_corrente_estoque c
   WHERE c.tipo_movimento = 'E';

  -- Cost objects that consume (the leaves of the tree's first three levels), numbered. The fourth
  -- level (codes from 1000) has a movement of its own below.
  CREATE TEMP TABLE folha ON COMMIT DROP AS
  SELECT row_number() OVER (ORDER BY o.codigo_objeto_custo)::integer - 1 AS i, o.codigo_objeto_custo
    FROM quorm_ger.objeto_custo o
   WHERE o.codigo_objeto_custo < 1000
     AND NOT EXISTS (SELECT 1 FROM quorm_ger.objeto_custo f
                      WHERE f.codigo_objeto_custo_pai = o.codigo_objeto_custo AND f.codigo_objeto_custo < 1000);

  -- Material requisitions: three per working day and scale, three items each. Transfers (type 2)
  -- stay out of the report; one item in eight has no ledger row and is priced by its own value.
  INSERT INTO quorm_mat.requisicao (ano_requisicao, numero_requisicao, codigo_tipo_movimentacao,
         data_requisicao, documento, solicitante, usuario_criacao)
  SELECT 2026, dia.n * 10000 + r, CASE WHEN r % 7 = 5 THEN 2 WHEN r % 5 = 4 THEN 3 ELSE 1 END,
         dia.d + interval '7 hours',
         CASE WHEN r % 3 <> 0 THEN 'RQ-' || to_char(dia.d, 'MMDD') || '-' || r END,
         CASE WHEN r % 4 <> 1 THEN (ARRAY['CSANTOS', 'LOLIVEIRA', 'RFERREIRA'])[1 + r % 3] END,
         (ARRAY['JSILVA', 'MSOUZA'])[1 + dia.n % 2]
    FROM dia_consumo dia CROSS JOIN generate_series(1, 3 * s) r;

  CREATE TEMP TABLE mov_req ON COMMIT DROP AS
  SELECT 5000000000 + r.numero_requisicao * 10 + k AS seq, r.numero_requisicao, k AS item, p.codigo_material,
         CASE WHEN r.numero_requisicao % 9 = 4 THEN 5 WHEN r.numero_requisicao % 11 = 6 THEN 6
              ELSE m.codigo_almoxarifado END AS almox,
         r.data_requisicao, r.data_requisicao + interval '1 hour' + k * interval '5 minutes' AS digitacao,
         1 + (r.numero_requisicao + k) % 9 AS quantidade, round(p.base * 1.1, 4) AS preco,
         'REQ ' || r.ano_requisicao || '/' || r.numero_requisicao AS documento, r.usuario_criacao
    FROM quorm_mat.requisicao r
    CROSS JOIN generate_series(1, 3) k
    JOIN preco p ON p.pos = 1 + (r.numero_requisicao * 3 + k) % (SELECT count(*) FROM preco)
    JOIN quorm_mat.material m ON m.codigo_material = p.codigo_material;

  INSERT INTO quorm_mat.conta_corrente_estoque (sequencial_material, codigo_material, codigo_almoxarifado,
         tipo_movimento, data_movimento, data_digitacao, quantidade, valor_unitario, documento, usuario)
  SELECT seq, codigo_material, almox, 'S', data_requisicao, digitacao, quantidade, preco, documento, usuario_criacao
    FROM mov_req
   WHERE seq % 8 <> 3;

  INSERT INTO quorm_mat.item_requisicao (ano_requisicao, numero_requisicao, item, codigo_material,
         codigo_almoxarifado, codigo_objeto_custo, codigo_empenho, quantidade_retirada, valor_unitario,
         data_atendimento, sequencial_material)
  SELECT 2026, v.numero_requisicao, v.item, v.codigo_material, v.almox, f.codigo_objeto_custo,
         CASE WHEN v.seq % 13 = 0 THEN 1 + v.seq % 5 END,
         v.quantidade, round(v.preco * 0.97, 4), v.digitacao,
         CASE WHEN v.seq % 8 <> 3 THEN v.seq END
    FROM mov_req v
    JOIN folha f ON f.i = v.seq % (SELECT count(*) FROM folha);

  -- One requisition served at 23:59:55 on the last day of the period: outside the last day's bound.
  UPDATE quorm_mat.item_requisicao SET data_atendimento = date_trunc('day', p_fim) + interval '23 hours 59 minutes 55 seconds'
   WHERE (ano_requisicao, numero_requisicao, item) =
         (SELECT ano_requisicao, numero_requisicao, item FROM quorm_mat.item_requisicao
           WHERE data_atendimento >= date_trunc('day', p_fim) ORDER BY numero_requisicao, item LIMIT 1);

  -- Product requisitions: one per working day and scale, two items; typed in kg (any case),
  -- boxes or units by the day and the item; on one day in five the second item has no product
  -- stock account. Type 3 (consumption) stays out: the product branch takes requisitions only.
  INSERT INTO quorm_ven.requisicao_produto (id_requisicao_produto, codigo_tipo_movimentacao,
         codigo_almoxarifado, documento, data_movimento)
  SELECT dia.n * 10000 + r, CASE WHEN (dia.n + r) % 9 = 0 THEN 3 ELSE 4 END,
         CASE WHEN (dia.n + r) % 7 = 2 THEN 5 ELSE 1 END,
         CASE WHEN r % 2 = 1 THEN 'RP-' || (dia.n * 10000 + r) END,
         dia.d + interval '13 hours' + r * interval '1 minute'
    FROM dia_consumo dia CROSS JOIN generate_series(1, s) r;

  INSERT INTO quorm_mat.conta_corrente_estoque (sequencial_material, codigo_material, codigo_almoxarifado,
         tipo_movimento, data_movimento, data_digitacao, quantidade, valor_unitario, documento, usuario)
  SELECT 7000000000 + rp.id_requisicao_produto * 10 + k, pr.codigo_material, rp.codigo_almoxarifado, 'S',
         rp.data_movimento, rp.data_movimento + interval '20 minutes', 10 + k,
         round(14 + (pr.codigo_material % 13) * 1.75, 4), 'REQP ' || rp.id_requisicao_produto, 'EXPEDICAO'
    FROM quorm_ven.requisicao_produto rp
    CROSS JOIN generate_series(1, 2) k
    JOIN quorm_ven.produto pr ON pr.sequencial_produto =
         (ARRAY[501, 511, 512, 601, 611, 701, 613, 522])[1 + (rp.id_requisicao_produto + k) % 8];

  INSERT INTO quorm_ven.conta_corrente_produto (sequencial_conta_corrente, sequencial_produto,
         conta_corrente_estoque, data_movimento, quantidade, peso)
  SELECT c.sequencial_material - 7000000000, pr.sequencial_produto,
         CASE WHEN c.sequencial_material % 6 <> 1 THEN c.sequencial_material END,
         c.data_movimento, c.quantidade, round(c.quantidade * 12.5, 3)
    FROM quorm_mat.conta_corrente_estoque c
    JOIN quorm_ven.produto pr ON pr.codigo_material = c.codigo_material
     AND pr.sequencial_produto = (ARRAY[501, 511, 512, 601, 611, 701, 613, 522])
                                 [1 + (div(c.sequencial_material - 7000000000, 10) + c.sequencial_material % 10) % 8]
   WHERE c.sequencial_material >= 7000000000;

  INSERT INTO quorm_ven.requisicao_produto_item (id_requisicao_produto_item, id_requisicao_produto,
         sequencial_produto, sequencial_conta_corrente, codigo_objeto_custo, codigo_unidade_digitada,
         quantidade, peso, valor_unitario, usuario)
  SELECT cp.sequencial_conta_corrente, div(cp.sequencial_conta_corrente, 10), cp.sequencial_produto,
         CASE WHEN cp.sequencial_conta_corrente % 10 = 2 AND div(cp.sequencial_conta_corrente, 100000) % 5 = 0
              THEN NULL ELSE cp.sequencial_conta_corrente END,
         (ARRAY[130, 220, 123, 112])[1 + cp.sequencial_conta_corrente % 4],
         (ARRAY['KG', 'kg', 'CX', 'UN', 'Kg'])[1 + (div(cp.sequencial_conta_corrente, 100000)
                                                   + cp.sequencial_conta_corrente) % 5],
         cp.quantidade, cp.peso, 15.9, (ARRAY['CSANTOS', 'RFERREIRA'])[1 + cp.sequencial_conta_corrente % 2]
    FROM quorm_ven.conta_corrente_produto cp;

  -- Returns: two per week and scale, two items each; one in five without a ledger row (priced
  -- at average cost).
  INSERT INTO quorm_mat.devolucao (ano_devolucao, numero_devolucao, data, codigo_almoxarifado, usuario)
  SELECT 2026, dia.n * 10000 + r, dia.d + interval '15 hours', CASE WHEN r % 5 = 3 THEN 5 ELSE 1 END, 'LOLIVEIRA'
    FROM dia_consumo dia CROSS JOIN generate_series(1, s) r
   WHERE extract(isodow FROM dia.d) IN (2, 4);

  CREATE TEMP TABLE mov_dev ON COMMIT DROP AS
  SELECT 8000000000 + d.numero_devolucao * 10 + k AS seq, d.numero_devolucao, k AS item, p.codigo_material,
         d.codigo_almoxarifado, d.data, 1 + k AS quantidade, round(p.base * 1.05, 4) AS preco,
         'DEV ' || d.ano_devolucao || '/' || d.numero_devolucao AS documento, d.usuario,
         (ARRAY['LOLIVEIRA', 'CSANTOS'])[k] AS usuario_devolucao
    FROM quorm_mat.devolucao d
    CROSS JOIN generate_series(1, 2) k
    JOIN preco p ON p.pos = 1 + (d.numero_devolucao + k * 5) % (SELECT count(*) FROM preco);

  INSERT INTO quorm_mat.conta_corrente_estoque (sequencial_material, codigo_material, codigo_almoxarifado,
         tipo_movimento, data_movimento, data_digitacao, quantidade, valor_unitario, documento, usuario,
         usuario_devolucao)
  SELECT seq, codigo_material, codigo_almoxarifado, 'D', data, data + interval '30 minutes', quantidade, preco,
         documento, usuario, usuario_devolucao
    FROM mov_dev
   WHERE (div(numero_devolucao, 10000) + item) % 5 <> 2;

  INSERT INTO quorm_mat.item_devolucao (ano_devolucao, numero_devolucao, item, codigo_material,
         codigo_objeto_custo, codigo_empenho, quantidade_devolvida, sequencial_material)
  SELECT 2026, v.numero_devolucao, v.item, v.codigo_material, f.codigo_objeto_custo,
         CASE WHEN v.seq % 7 = 0 THEN 4 END, v.quantidade,
         CASE WHEN (div(v.numero_devolucao, 10000) + v.item) % 5 <> 2 THEN v.seq END
    FROM mov_dev v
    JOIN folha f ON f.i = div(v.seq, 10) % (SELECT count(*) FROM folha);

  -- A requisition and a return that cancel out: 5 knives for boning, same cost object, same
  -- ledger entry time and price.
  INSERT INTO quorm_mat.requisicao VALUES (2026, 999001, 1, timestamp '2026-11-16 08:00:00', 'RQ-ESTORNO', NULL, 'JSILVA');
  INSERT INTO quorm_mat.conta_corrente_estoque (sequencial_material, codigo_material, codigo_almoxarifado,
         tipo_movimento, data_movimento, data_digitacao, quantidade, valor_unitario, documento, usuario, usuario_devolucao)
  VALUES (9000000001, 2303, 2, 'S', timestamp '2026-11-16 08:00:00', timestamp '2026-11-16 09:00:00', 5, 38.5, 'REQ 2026/999001', 'JSILVA', NULL),
         (9000000002, 2303, 2, 'D', timestamp '2026-11-17 08:00:00', timestamp '2026-11-16 09:00:00', 5, 38.5, 'DEV 2026/999001', 'JSILVA', 'JSILVA');
  INSERT INTO quorm_mat.item_requisicao VALUES (2026, 999001, 1, 2303, 2, 121, NULL, 5, 38.5, timestamp '2026-11-16 09:00:00', 9000000001);
  INSERT INTO quorm_mat.devolucao VALUES (2026, 999001, timestamp '2026-11-17 08:00:00', 2, 'JSILVA');
  INSERT INTO quorm_mat.item_devolucao VALUES (2026, 999001, 1, 2303, 121, NULL, 5, 9000000002);

  -- The fourth level consumes too: 3 steel-mesh gloves for 1211 (below 100 > 120 > 121), no ledger row.
  INSERT INTO quorm_mat.requisicao VALUES (2026, 999002, 1, timestamp '2026-11-18 08:00:00', 'RQ-SERRAS', 'CSANTOS', 'JSILVA');
  INSERT INTO quorm_mat.item_requisicao (ano_requisicao, numero_requisicao, item, codigo_material,
         codigo_almoxarifado, codigo_objeto_custo, codigo_empenho, quantidade_retirada, valor_unitario,
         data_atendimento, sequencial_material)
  SELECT 2026, 999002, 1, m.codigo_material, m.codigo_almoxarifado, 1211, NULL, 3, 21.75,
         timestamp '2026-11-18 09:30:00', NULL
    FROM quorm_mat.material m WHERE m.codigo_material = 2201;

  -- Direct-application invoices: three per week (not scaled), services (type 'S') in the
  -- material's own warehouse and materials (types 'M' and 'P') in the warehouse of the invoice's
  -- company; priced by an index (one has no quote, one has no index) or by the last purchase.
  INSERT INTO quorm_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa,
         sequencial_categoria_entrada, codigo_indice, fornecedor, data_entrada, usuario)
  SELECT 200000 + dia.n * 10 + j, 78000 + dia.n * 10 + j, CASE WHEN j = 3 AND dia.n % 2 = 0 THEN 3 ELSE 1 END,
         CASE WHEN j = 1 THEN 3 ELSE 2 END,
         CASE WHEN dia.n % 11 = 5 THEN 4 WHEN dia.n % 13 = 7 THEN NULL ELSE 1 + (dia.n + j) % 3 END,
         (ARRAY['Frio Técnico Refrigeração Ltda', 'Limpa Bem Serviços Ltda', 'Eletro Vale Materiais Ltda'])[j],
         date_trunc('day', dia.d), (ARRAY['APEREIRA', 'JSILVA', 'MSOUZA'])[j]
    FROM dia_consumo dia CROSS JOIN generate_series(1, 3) j
   WHERE extract(isodow FROM dia.d) IN (1, 3, 5);

  INSERT INTO quorm_mat.item_entrada (sequencial_nota_entrada, item, codigo_material, codigo_almoxarifado,
         quantidade, valor_unitario, aplicacao_direta, sequencial_material)
  SELECT n.sequencial_nota_entrada, k, m.codigo_material,
         CASE WHEN m.tipo_material = 'S' OR n.codigo_empresa = 1 THEN m.codigo_almoxarifado ELSE 5 END,
         CASE WHEN m.tipo_material = 'S' THEN 1 ELSE 2 + n.sequencial_nota_entrada % 9 END,
         CASE WHEN m.tipo_material = 'S' THEN 850 + (n.sequencial_nota_entrada % 7) * 125
              ELSE round(4 + (m.codigo_material % 31) * 1.9, 4) END,
         1, NULL
    FROM quorm_mat.nota_entrada n
    CROSS JOIN generate_series(1, 2) k
    JOIN quorm_mat.material m ON m.codigo_material = CASE
           WHEN n.sequencial_categoria_entrada = 3 THEN (ARRAY[3001, 3002, 3011, 3012])[1 + (n.sequencial_nota_entrada + k) % 4]
           ELSE (ARRAY[2101, 2111, 2201, 2301, 2312, 2013, 2002])[1 + (n.sequencial_nota_entrada * 2 + k) % 7] END
   WHERE n.sequencial_nota_entrada >= 200000;

  -- Each item goes to one cost object; one in four is shared with a second one.
  INSERT INTO quorm_mat.objeto_custo_item_entrada (sequencial_nota_entrada, codigo_material,
         codigo_almoxarifado, codigo_objeto_custo, codigo_empenho)
  SELECT i.sequencial_nota_entrada, i.codigo_material, i.codigo_almoxarifado, f.codigo_objeto_custo,
         CASE WHEN m.tipo_material = 'S' AND f.codigo_objeto_custo = 213 THEN 2
              WHEN m.tipo_material = 'S' AND f.codigo_objeto_custo = 220 THEN 1 END
    FROM quorm_mat.item_entrada i
    JOIN quorm_mat.material m ON m.codigo_material = i.codigo_material
    JOIN folha f ON f.i = (i.sequencial_nota_entrada + i.item) % (SELECT count(*) FROM folha)
                 OR (i.sequencial_nota_entrada % 4 = 0
                     AND f.i = (i.sequencial_nota_entrada + i.item + 3) % (SELECT count(*) FROM folha))
   WHERE i.aplicacao_direta = 1;
END $$;
