-- source: SIF report run, synthetic query Q_Sintetico with every filter section on and a production line chosen
-- param: DATA_INICIAL datetime 2026-11-02
-- param: DATA_FINAL datetime 2026-11-30
-- param: ID_LINHA_PRODUCAO float 1
-- param: CODIGO_INSP float 0
-- param: CODIGO_EMPRESA float 1
-- param: P_NUMERO_LOTE float 101
-- param: CODIGO_PRODUTO float 10002
-- param: ID_TABELA_PCP float 241
-- param: CODIGO_GRUPO float 1
-- param: CODIGO_FAMILIA float 10
-- param: CODIGO_LINHA string 10
-- param: CODIGO_FAMILIA_REND float 1
SELECT /*PRG #6366*/
       TMP.SEQUENCIAL_PRODUTO,
       TMP.PRODUTO,
       TMP.PESO_PRODUCAO,
       TMP.QUANTIDADE_PECA_PRODUCAO,
       TMP.QUANTIDADE_ETQ_PRODUCAO,
       TMP.PESO_SOBRA,
       TMP.QUANTIDADE_PECA_SOBRA,
       TMP.QUANTIDADE_ETQ_SOBRA,
       TMP.LINHA_PRODUCAO,
       TMP.DESCRICAO_ESPECIE,
       (TO_CHAR(:DATA_INICIAL, 'DD/MM/YYYY')||' à '||TO_CHAR(:DATA_FINAL, 'DD/MM/YYYY')) PERIODO_PRODUCAO,
       DECODE(:ID_LINHA_PRODUCAO,0,'<Todas>',(SELECT LP.ID_LINHA_PRODUCAO || ' - ' || LP.DESCRICAO FROM QUORM_PCP.LINHA_PRODUCAO LP WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO)) P_LINHA_PRODUCAO,
       :P_NUMERO_LOTE,
       :CODIGO_PRODUTO,
       :ID_TABELA_PCP,
       :CODIGO_GRUPO,
       :CODIGO_FAMILIA,
       :CODIGO_FAMILIA_REND,
       :CODIGO_EMPRESA,
       :CODIGO_LINHA,
       :ID_LOCAL_PRODUCAO,
       :IMPRIME_QUEBRA_LINHA  P_IMPRIME_QUEBRA_LINHA,
       TMP.SIF
  FROM (SELECT
          TMP.SEQUENCIAL_PRODUTO,
          (TO_CHAR(TMP.CODIGO_PRODUTO, '00000000')|| ' - ' || TMP.DESCRICAO_PRODUTO) PRODUTO,
          TMP.LINHA_PRODUCAO,
          TMP.DESCRICAO_ESPECIE,
          SUM(decode(TMP.producao,1,TMP.PESO,0)) PESO_PRODUCAO,
          SUM(decode(TMP.producao,1,TMP.QUANTIDADE,0)) QUANTIDADE_PECA_PRODUCAO,
          SUM(decode(TMP.producao,1,1,0)) QUANTIDADE_ETQ_PRODUCAO,
          SUM(decode(TMP.sobra_producao,1,TMP.PESO,0)) PESO_SOBRA,
          SUM(decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0)) QUANTIDADE_PECA_SOBRA,
          SUM(decode(TMP.sobra_producao,1,1,0)) QUANTIDADE_ETQ_SOBRA,
          max(TMP.sif) SIF
          FROM (
--Ordem de produção
SELECT le.Data_Producao,
       le.data_etiqueta,
       l.Descricao DESCRICAO_LOTE,
       l.Numero_Lote,
       le.Sequencial_Produto,
       pr.Codigo_Produto,
       pr.Descricao Descricao_Produto,
       le.Peso,
       le.Quantidade,
       decode(l.sobra_producao,0,1,0) producao,
       l.sobra_producao,
       decode(:imprime_quebra_linha,1,lp.id_linha_producao || ' - '|| lp.descricao,NULL) linha_producao,
       decode(l.origem, 'M', pr.especie_volume||':', 'Caixas:') descricao_especie,
       PR.ID_INSPECAO_FEDERAL,
       PR.SIF
  FROM quorm_ven.linha li,
       quorm_mat.material m,
       quorm_ven.produto pr,
       quorm_pcp.parametro_lote l,
       quorm_pcp.grupo g,
       quorm_pcp.familia f,
       quorm_pcp.item_tabela_pcp it,
       quorm_ven.ordem_venda ov,
       quorm_pcp.linha_producao lp,
       quorm_pcp.tabela_pcp op,
       quorm_pcp.lote_entrada le,
       quorm_pcp.usuario_linha_producao u,
       quorm_fis.empresa e,
       QUORM_PEC.INSPECAO_FEDERAL INSP
 WHERE pr.Sequencial_Linha   = li.Sequencial_Linha
   AND pr.codigo_material    = m.codigo_material
   AND le.sequencial_produto = pr.sequencial_produto
   AND le.id_parametro_lote  = l.id_parametro_lote
   AND le.id_item_tabela_pcp = it.id_item_tabela_pcp
   AND it.id_ordem_venda     = ov.id_ordem_venda(+)
   AND pr.id_grupo           = g.id_grupo(+)
   AND f.id_familia(+)       = op.id_familia
   AND lp.id_linha_producao  = op.id_linha_producao
   AND lp.Id_Linha_Producao  = u.Id_Linha_Producao
   AND lp.codigo_empresa     = e.codigo_empresa
   AND op.id_tabela_pcp      = le.id_tabela_pcp+0
   AND QUORM.PERMISSAO_EMPRESA(e.codigo_empresa) = 1
   AND u.usuario             = TRIM(USER)
   AND le.producao           = 1
   AND le.item_pedido_lote_armazenagem IS NULL
   AND ( (le.data_cancelamento IS NULL)
        OR (trunc(le.data_cancelamento) > le.data_producao)
        OR ((le.cancelado = 1)AND(EXISTS (SELECT 1
                                           FROM quorm_pec.pesagem_desossa p
                                          WHERE p.id_lote_entrada = le.id_lote_entrada))))
   AND le.data_producao                           BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL)+0.99999)
   AND le.Id_Linha_Producao                       = DECODE(:ID_LINHA_PRODUCAO,0,le.Id_Linha_Producao,:ID_LINHA_PRODUCAO)
   AND PR.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL(+)
/*NRO_LOTE(I)*/
AND l.Numero_Lote              = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote,          :P_NUMERO_LOTE)
/*NRO_LOTE(F)*/
/*PRODUTO(I)*/
AND pr.Codigo_Produto          = DECODE(:CODIGO_PRODUTO,0,pr.Codigo_Produto,       :CODIGO_PRODUTO)
/*PRODUTO(F)*/
/*TABELA(I)*/
AND NVL(le.Id_Tabela_Pcp,0)    = DECODE(:ID_TABELA_PCP, 0,NVL(le.Id_Tabela_Pcp,0), :ID_TABELA_PCP)
/*TABELA(F)*/
/*GRUPO(I)*/
AND m.Codigo_Grupo             = DECODE(:CODIGO_GRUPO,  0,m.Codigo_Grupo,          :CODIGO_GRUPO)
/*GRUPO(F)*/
/*FAMILIA(I)*/
AND m.Codigo_Familia           = DECODE(:CODIGO_FAMILIA,0,m.Codigo_Familia,        :CODIGO_FAMILIA)
/*FAMILIA(F)*/
/*EMPRESA(I)*/
AND lp.Codigo_Empresa          = :CODIGO_EMPRESA
/*EMPRESA(F)*/
/*LINHA(I)*/
AND li.Codigo_Linha            = DECODE(NVL(:CODIGO_LINHA,'0'),'0',li.Codigo_Linha,             NVL(:CODIGO_LINHA,'0'))
/*LINHA(F)*/
/*FAMILIA_REND(I)*/
AND f.codigo_familia        = decode(:CODIGO_FAMILIA_REND,   0, f.codigo_familia,            :CODIGO_FAMILIA_REND)
/*FAMILIA_REND(F)*/
/*CODIGO_INSPECAO(I)*/
AND INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)
/*CODIGO_INSPECAO(F)*/
UNION ALL
--Prg Pesagem Produto
SELECT trunc(p.Data_Movimento) Data_Producao,
       p.Data_Movimento data_etiqueta,
       l.Descricao DESCRICAO_LOTE,
       l.Numero_Lote,
       p.Sequencial_Produto,
       pr.Codigo_Produto,
       pr.Descricao Descricao_Produto,
       p.Peso,
       p.Quantidade_Pecas Quantidade,
       nvl(decode(l.sobra_producao,0,1,0),1) producao,
       nvl(l.sobra_producao,0) sobra_producao,
       decode(:imprime_quebra_linha,1,lp.id_linha_producao || ' - '|| lp.descricao,NULL) linha_producao,
       decode(l.origem, 'M', pr.especie_volume||':', 'Caixas:') descricao_especie,
       PR.ID_INSPECAO_FEDERAL,
       PR.SIF
  FROM quorm_ven.linha li,
       quorm_mat.material m,
       quorm_ven.produto pr,
       quorm_pcp.grupo g,
       quorm_pcp.familia f,
       quorm_pcp.linha_producao lp,
       quorm_pcp.parametro_lote l,
       quorm_pcp.pesagem_produto p,
       quorm_pcp.usuario_linha_producao u,
       quorm_fis.empresa e,
       QUORM_PEC.INSPECAO_FEDERAL INSP
 WHERE pr.Sequencial_Linha        = li.Sequencial_Linha
   AND pr.codigo_material         = m.codigo_material
   AND p.sequencial_produto       = pr.sequencial_produto
   AND p.id_parametro_lote        = l.id_parametro_lote
   AND p.id_linha_producao        = lp.id_linha_producao(+)
   AND pr.id_grupo                = g.id_grupo (+)
   AND g.id_familia               = f.id_familia (+)
   AND lp.Id_Linha_Producao       = u.Id_Linha_Producao
   AND lp.codigo_empresa          = e.codigo_empresa
   AND QUORM.PERMISSAO_EMPRESA(e.codigo_empresa) = 1
   AND u.usuario = TRIM(USER)
   AND p.data_movimento           BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL)+0.99999)
   AND ((p.data_estorno IS NULL) OR (trunc(p.data_estorno) > p.data_movimento))
   AND nvl(p.id_linha_producao,0) = decode(:id_linha_producao, 0, nvl(p.id_linha_producao,0), :id_linha_producao)
   AND PR.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL(+)
/*NRO_LOTE(I)*/
AND l.Numero_Lote              = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote,          :P_NUMERO_LOTE)
/*NRO_LOTE(F)*/
/*PRODUTO(I)*/
AND pr.Codigo_Produto          = DECODE(:CODIGO_PRODUTO,0,pr.Codigo_Produto,       :CODIGO_PRODUTO)
/*PRODUTO(F)*/
/*GRUPO(I)*/
AND m.Codigo_Grupo             = DECODE(:CODIGO_GRUPO,  0,m.Codigo_Grupo,          :CODIGO_GRUPO)
/*GRUPO(F)*/
/*FAMILIA(I)*/
AND m.Codigo_Familia           = DECODE(:CODIGO_FAMILIA,0,m.Codigo_Familia,        :CODIGO_FAMILIA)
/*FAMILIA(F)*/
/*EMPRESA(I)*/
AND lp.Codigo_Empresa          = :CODIGO_EMPRESA
/*EMPRESA(F)*/
/*LINHA(I)*/
AND li.Codigo_Linha            = DECODE(NVL(:CODIGO_LINHA,'0'),'0',li.Codigo_Linha,             NVL(:CODIGO_LINHA,'0'))
/*LINHA(F)*/
/*FAMILIA_REND(I)*/
AND f.codigo_familia        = decode(:CODIGO_FAMILIA_REND,   0, f.codigo_familia,            :CODIGO_FAMILIA_REND)
/*FAMILIA_REND(F)*/
/*CODIGO_INSPECAO(I)*/
AND INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)
/*CODIGO_INSPECAO(F)*/
               ) TMP
         GROUP BY TMP.CODIGO_PRODUTO, TMP.DESCRICAO_PRODUTO, TMP.SEQUENCIAL_PRODUTO, TMP.LINHA_PRODUCAO, TMP.DESCRICAO_ESPECIE
       ) TMP
ORDER BY TMP.LINHA_PRODUCAO ,  TMP.PRODUTO
