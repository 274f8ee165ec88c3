// The SIF production report window on the report-filter base: both report buttons reach its
// B_VisualizaClick, which tells printing from previewing by the button it gets.
inherited F_RProducao_SIF_PCP062: TF_RProducao_SIF_PCP062
  Caption = 'PCP062 - Relatório de Produção (SIF)'
  ClientWidth = 490
  ClientHeight = 408
  OnShow = FormShow
  inherited Panel_ToolBar: TPanel
    Width = 490
    inherited Panel_TopToolBar: TPanel
      Width = 490
    end
    inherited ToolBar1: TToolBar
      Width = 490
      inherited B_Imprime: TSpeedButton
        OnClick = B_VisualizaClick
      end
    end
    inherited Bevel_Panel: TBevel
      Width = 490
    end
  end
  object Label1: TLabel
    Left = 12
    Top = 56
    Caption = 'Empresa'
  end
  object dbLookEmpresa: TDBLookupComboBox
    Left = 132
    Top = 52
    Width = 340
    Height = 21
    KeyField = 'CODIGO_EMPRESA'
    ListField = 'RAZAO_SOCIAL'
    ListSource = DS_Empresa
    TabOrder = 0
    OnClick = dbLookEmpresaClick
    OnExit = dbLookEmpresaExit
  end
  object Label2: TLabel
    Left = 12
    Top = 84
    Caption = 'Linha de Produção'
  end
  object DBLookLinha: TDBLookupComboBox
    Left = 132
    Top = 80
    Width = 340
    Height = 21
    KeyField = 'ID_LINHA_PRODUCAO'
    ListField = 'DESCRICAO'
    ListSource = DS_Linha
    TabOrder = 1
  end
  object Label3: TLabel
    Left = 12
    Top = 112
    Caption = 'Data de Produção'
  end
  object cxDataInicial: TcxDateEdit
    Left = 132
    Top = 108
    Width = 100
    Height = 21
    TabOrder = 2
  end
  object Label4: TLabel
    Left = 240
    Top = 112
    Caption = 'à'
  end
  object cxDataFinal: TcxDateEdit
    Left = 256
    Top = 108
    Width = 100
    Height = 21
    TabOrder = 3
  end
  object Label5: TLabel
    Left = 12
    Top = 144
    Caption = 'Lote: '
  end
  object NumLote: TNumEdit
    Left = 132
    Top = 140
    Width = 80
    Height = 21
    TabOrder = 4
    Alignment = taRightJustify
    Decimals = 0
    ShowSeparator = False
    OnExit = NumLoteExit
    OnKeyDown = NumLoteKeyDown
  end
  object b_Lote: TSpeedButton
    Left = 216
    Top = 140
    Width = 23
    Height = 22
    Hint = 'Pesquisar (F3)'
    ShowHint = True
    Caption = '...'
    OnClick = b_LoteClick
  end
  object lbLote: TLabel
    Left = 246
    Top = 144
    Caption = '< Todos >'
  end
  object Label6: TLabel
    Left = 12
    Top = 170
    Caption = 'Família: '
  end
  object NumFamilia: TNumEdit
    Left = 132
    Top = 166
    Width = 80
    Height = 21
    TabOrder = 5
    Alignment = taRightJustify
    Decimals = 0
    ShowSeparator = False
    OnExit = NumFamiliaExit
    OnKeyDown = NumFamiliaKeyDown
  end
  object b_Familia: TSpeedButton
    Left = 216
    Top = 166
    Width = 23
    Height = 22
    Hint = 'Pesquisar (F3)'
    ShowHint = True
    Caption = '...'
    OnClick = b_FamiliaClick
  end
  object lbFamilia: TLabel
    Left = 246
    Top = 170
    Caption = '< Todas >'
  end
  object Label7: TLabel
    Left = 12
    Top = 196
    Caption = 'Família Rendimento: '
  end
  object NumFamiliaREND: TNumEdit
    Left = 132
    Top = 192
    Width = 80
    Height = 21
    TabOrder = 6
    Alignment = taRightJustify
    Decimals = 0
    ShowSeparator = False
    OnExit = NumFamiliaRENDExit
    OnKeyDown = NumFamiliaRENDKeyDown
  end
  object b_familiaRend: TSpeedButton
    Left = 216
    Top = 192
    Width = 23
    Height = 22
    Hint = 'Pesquisar (F3)'
    ShowHint = True
    Caption = '...'
    OnClick = b_familiaRendClick
  end
  object lbFamiliaRend: TLabel
    Left = 246
    Top = 196
    Caption = '< Todas >'
  end
  object Label8: TLabel
    Left = 12
    Top = 222
    Caption = 'Grupo: '
  end
  object NumGrupo: TNumEdit
    Left = 132
    Top = 218
    Width = 80
    Height = 21
    TabOrder = 7
    Alignment = taRightJustify
    Decimals = 0
    ShowSeparator = False
    OnExit = NumGrupoExit
    OnKeyDown = NumGrupoKeyDown
  end
  object b_Grupo: TSpeedButton
    Left = 216
    Top = 218
    Width = 23
    Height = 22
    Hint = 'Pesquisar (F3)'
    ShowHint = True
    Caption = '...'
    OnClick = b_GrupoClick
  end
  object lbGrupo: TLabel
    Left = 246
    Top = 222
    Caption = '< Todos >'
  end
  object Label9: TLabel
    Left = 12
    Top = 248
    Caption = 'Linha: '
  end
  object NumLinha: TNumEdit
    Left = 132
    Top = 244
    Width = 80
    Height = 21
    TabOrder = 8
    Alignment = taRightJustify
    Decimals = 0
    ShowSeparator = False
    OnExit = NumLinhaExit
    OnKeyDown = NumLinhaKeyDown
  end
  object b_Linha: TSpeedButton
    Left = 216
    Top = 244
    Width = 23
    Height = 22
    Hint = 'Pesquisar (F3)'
    ShowHint = True
    Caption = '...'
    OnClick = b_LinhaClick
  end
  object lbLinha: TLabel
    Left = 246
    Top = 248
    Caption = '< Todas >'
  end
  object Label10: TLabel
    Left = 12
    Top = 274
    Caption = 'Produto'
  end
  object NumProduto: TNumEdit
    Left = 132
    Top = 270
    Width = 80
    Height = 21
    TabOrder = 9
    Alignment = taRightJustify
    Decimals = 0
    ShowSeparator = False
    OnExit = NumProdutoExit
    OnKeyDown = NumProdutoKeyDown
  end
  object b_produto: TSpeedButton
    Left = 216
    Top = 270
    Width = 23
    Height = 22
    Hint = 'Pesquisar (F3)'
    ShowHint = True
    Caption = '...'
    OnClick = b_produtoClick
  end
  object LbProduto: TLabel
    Left = 246
    Top = 274
    Caption = '<Todos>'
  end
  object Label11: TLabel
    Left = 12
    Top = 300
    Caption = 'Ordem Produção: '
  end
  object NumOrdem: TNumEdit
    Left = 132
    Top = 296
    Width = 80
    Height = 21
    TabOrder = 10
    Alignment = taRightJustify
    Decimals = 0
    ShowSeparator = False
    OnExit = NumOrdemExit
    OnKeyDown = NumOrdemKeyDown
  end
  object b_Ordem: TSpeedButton
    Left = 216
    Top = 296
    Width = 23
    Height = 22
    Hint = 'Pesquisar (F3)'
    ShowHint = True
    Caption = '...'
    OnClick = b_OrdemClick
  end
  object lbOrdem: TLabel
    Left = 246
    Top = 300
    Caption = '< Todas >'
  end
  object Label12: TLabel
    Left = 12
    Top = 326
    Caption = 'Grupo SIF'
  end
  object NumSIF: TNumEdit
    Left = 132
    Top = 322
    Width = 80
    Height = 21
    TabOrder = 11
    Alignment = taRightJustify
    Decimals = 0
    ShowSeparator = False
    OnExit = NumSIFExit
    OnKeyDown = NumSIFKeyDown
  end
  object b_GrupoSif: TSpeedButton
    Left = 216
    Top = 322
    Width = 23
    Height = 22
    Hint = 'Pesquisar (F3)'
    ShowHint = True
    Caption = '...'
    OnClick = b_GrupoSifClick
  end
  object lbGrupoSIF: TLabel
    Left = 246
    Top = 326
    Caption = '< Todos >'
  end
  object ckvisualizaSobras: TCheckBox
    Left = 132
    Top = 366
    Width = 130
    Height = 17
    Caption = 'Visualizar Sobras'
    TabOrder = 12
  end
  object rdgTipo: TcxRadioGroup
    Left = 282
    Top = 354
    Width = 190
    Height = 42
    Caption = 'Tipo'
    Properties.Columns = 2
    Properties.Items = <
      item
        Caption = 'Analítico'
        Value = 'A'
      end
      item
        Caption = 'Sintético'
        Value = 'S'
      end>
    ItemIndex = 0
    TabOrder = 13
  end
  object Q_Empresa: TQuery
    DatabaseName = 'Data_Base'
    SQL.Strings = (
      'select e.codigo_empresa,'
      'to_char(e.codigo_empresa,''09'')||'' - ''||e.razao_social razao_social'
      'from   quorm_fis.empresa e'
      'where  quorm.permissao_empresa(e.codigo_empresa) = 1'
      'order by 1')
  end
  object DS_Empresa: TDataSource
    DataSet = Q_Empresa
  end
  object Q_Linha: TQuery
    DatabaseName = 'Data_Base'
    SQL.Strings = (
      'select /*PRG #6366*/ * from('
      'select l.id_linha_producao,'
      'l.descricao descricao'
      'from quorm_pcp.linha_producao l,'
      'quorm_fis.empresa e,'
      'quorm_pcp.usuario_linha_producao u'
      'where l.codigo_empresa = e.codigo_empresa'
      'AND QUORM.PERMISSAO_EMPRESA( e.codigo_empresa) = 1'
      'AND l.Id_Linha_Producao = u.Id_Linha_Producao'
      'AND u.usuario = TRIM(USER)'
      'AND l.codigo_empresa = :codigo_empresa'
      'UNION ALL'
      'SELECT 0 id_linha_producao,'
      '''<Todas>'' descricao'
      'FROM dual'
      ')order by 1')
  end
  object DS_Linha: TDataSource
    DataSet = Q_Linha
  end
  object Q_Relatorio: TQuery
    DatabaseName = 'Data_Base'
    SQL.Strings = (
      'SELECT /*PRG #6366*/'
      '       TMP.DATA_PRODUCAO,'
      '       TMP.LOTE,'
      '       TMP.NUMERO_LOTE,'
      '       TMP.SEQUENCIAL_PRODUTO,'
      '       TMP.PRODUTO,'
      '       TMP.PESO_PRODUCAO,'
      '       TMP.QUANTIDADE_PECA_PRODUCAO,'
      '       TMP.QUANTIDADE_ETQ_PRODUCAO,'
      '       TMP.PESO_SOBRA,'
      '       TMP.QUANTIDADE_PECA_SOBRA,'
      '       TMP.QUANTIDADE_ETQ_SOBRA,'
      '       TMP.LINHA_PRODUCAO,'
      '       TMP.DESCRICAO_ESPECIE,'
      '       (TO_CHAR(:DATA_INICIAL, ''DD/MM/YYYY'')||'' à ''||TO_CHAR(:DATA_FINAL, ''DD/MM/YYYY'')) PERIODO_PRODUCAO,'
      '       DECODE(:ID_LINHA_PRODUCAO,0,''<Todas>'',(SELECT LP.ID_LINHA_PRODUCAO || '' - '' || LP.DESCRICAO FROM QUORM_PCP.LINHA_PRODUCAO LP WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO)) P_LINHA_PRODUCAO,'
      '       to_char(TMP.data_inicial_producao, ''DD/MM/YYYY HH24:MI:SS'') data_inicial_producao,'
      '       to_char(TMP.data_final_producao , ''DD/MM/YYYY HH24:MI:SS'') data_final_producao,'
      '       :P_NUMERO_LOTE,'
      '       :CODIGO_PRODUTO,'
      '       :ID_TABELA_PCP,'
      '       :CODIGO_GRUPO,'
      '       :CODIGO_FAMILIA,'
      '       :CODIGO_FAMILIA_REND,'
      '       :CODIGO_EMPRESA,'
      '       :CODIGO_LINHA,'
      '       :ID_LOCAL_PRODUCAO,'
      '       :IMPRIME_QUEBRA_LINHA  P_IMPRIME_QUEBRA_LINHA,'
      '       TMP.CODIGO_INSPECAO,'
      '       TMP.DESC_SIF,'
      '       TMP.SIF'
      '  FROM (SELECT'
      '          TMP.DATA_PRODUCAO,'
      '          (TMP.NUMERO_LOTE || '' - '' || TMP.DESCRICAO_LOTE) LOTE,'
      '          TMP.NUMERO_LOTE,'
      '          TMP.SEQUENCIAL_PRODUTO,'
      '          (TO_CHAR(TMP.CODIGO_PRODUTO, ''00000000'')|| '' - '' || TMP.DESCRICAO_PRODUTO) PRODUTO,'
      '          TMP.LINHA_PRODUCAO,'
      '          TMP.DESCRICAO_ESPECIE,'
      '          SUM(decode(TMP.producao,1,TMP.PESO,0)) PESO_PRODUCAO,'
      '          SUM(decode(TMP.producao,1,TMP.QUANTIDADE,0)) QUANTIDADE_PECA_PRODUCAO,'
      '          SUM(decode(TMP.producao,1,1,0)) QUANTIDADE_ETQ_PRODUCAO,'
      '          SUM(decode(TMP.sobra_producao,1,TMP.PESO,0)) PESO_SOBRA,'
      '          SUM(decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0)) QUANTIDADE_PECA_SOBRA,'
      '          SUM(decode(TMP.sobra_producao,1,1,0)) QUANTIDADE_ETQ_SOBRA,'
      '          min(min(TMP.data_etiqueta)) over(partition by TMP.DATA_PRODUCAO order by TMP.DATA_PRODUCAO) data_inicial_producao,'
      '          max(max(TMP.data_etiqueta)) over(partition by TMP.DATA_PRODUCAO order by TMP.DATA_PRODUCAO) data_final_producao,'
      '          INSP.CODIGO_INSPECAO,'
      '          max(INSP.DESCRICAO) DESC_SIF,'
      '          max(TMP.sif) SIF'
      '          FROM ('
      '--Ordem de produção'
      'SELECT le.Data_Producao,'
      '       le.data_etiqueta,'
      '       l.Descricao DESCRICAO_LOTE,'
      '       l.Numero_Lote,'
      '       le.Sequencial_Produto,'
      '       pr.Codigo_Produto,'
      '       pr.Descricao Descricao_Produto,'
      '       le.Peso,'
      '       le.Quantidade,'
      '       decode(l.sobra_producao,0,1,0) producao,'
      '       l.sobra_producao,'
      '       decode(:imprime_quebra_linha,1,lp.id_linha_producao || '' - ''|| lp.descricao,NULL) linha_producao,'
      '       decode(l.origem, ''M'', pr.especie_volume||'':'', ''Caixas:'') descricao_especie,'
      '       PR.ID_INSPECAO_FEDERAL,'
      '       PR.SIF'
      '  FROM quorm_ven.linha li,'
      '       quorm_mat.material m,'
      '       quorm_ven.produto pr,'
      '       quorm_pcp.parametro_lote l,'
      '       quorm_pcp.grupo g,'
      '       quorm_pcp.familia f,'
      '       quorm_pcp.item_tabela_pcp it,'
      '       quorm_ven.ordem_venda ov,'
      '       quorm_pcp.linha_producao lp,'
      '       quorm_pcp.tabela_pcp op,'
      '       quorm_pcp.lote_entrada le,'
      '       quorm_pcp.usuario_linha_producao u,'
      '       quorm_fis.empresa e'
      ' WHERE pr.Sequencial_Linha   = li.Sequencial_Linha'
      '   AND pr.codigo_material    = m.codigo_material'
      '   AND le.sequencial_produto = pr.sequencial_produto'
      '   AND le.id_parametro_lote  = l.id_parametro_lote'
      '   AND le.id_item_tabela_pcp = it.id_item_tabela_pcp'
      '   AND it.id_ordem_venda     = ov.id_ordem_venda(+)'
      '   AND pr.id_grupo           = g.id_grupo(+)'
      '   AND f.id_familia(+)       = op.id_familia'
      '   AND lp.id_linha_producao  = op.id_linha_producao'
      '   AND lp.Id_Linha_Producao  = u.Id_Linha_Producao'
      '   AND lp.codigo_empresa     = e.codigo_empresa'
      '   AND op.id_tabela_pcp      = le.id_tabela_pcp+0'
      '   AND QUORM.PERMISSAO_EMPRESA(e.codigo_empresa) = 1'
      '   AND u.usuario             = TRIM(USER)'
      '   AND le.producao           = 1'
      '   AND le.item_pedido_lote_armazenagem IS NULL'
      '   AND ( (le.data_cancelamento IS NULL)'
      '        OR (trunc(le.data_cancelamento) > le.data_producao)'
      '        OR ((le.cancelado = 1)AND(EXISTS (SELECT 1'
      '                                           FROM quorm_pec.pesagem_desossa p'
      '                                          WHERE p.id_lote_entrada = le.id_lote_entrada))))'
      '   AND le.data_producao                           BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL)+0.99999)'
      '   AND le.Id_Linha_Producao                       = DECODE(:ID_LINHA_PRODUCAO,0,le.Id_Linha_Producao,:ID_LINHA_PRODUCAO)'
      '/*NRO_LOTE(I)*/'
      'AND l.Numero_Lote              = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote,          :P_NUMERO_LOTE)'
      '/*NRO_LOTE(F)*/'
      '/*PRODUTO(I)*/'
      'AND pr.Codigo_Produto          = DECODE(:CODIGO_PRODUTO,0,pr.Codigo_Produto,       :CODIGO_PRODUTO)'
      '/*PRODUTO(F)*/'
      '/*TABELA(I)*/'
      'AND NVL(le.Id_Tabela_Pcp,0)    = DECODE(:ID_TABELA_PCP, 0,NVL(le.Id_Tabela_Pcp,0), :ID_TABELA_PCP)'
      '/*TABELA(F)*/'
      '/*GRUPO(I)*/'
      'AND m.Codigo_Grupo             = DECODE(:CODIGO_GRUPO,  0,m.Codigo_Grupo,          :CODIGO_GRUPO)'
      '/*GRUPO(F)*/'
      '/*FAMILIA(I)*/'
      'AND m.Codigo_Familia           = DECODE(:CODIGO_FAMILIA,0,m.Codigo_Familia,        :CODIGO_FAMILIA)'
      '/*FAMILIA(F)*/'
      '/*EMPRESA(I)*/'
      'AND lp.Codigo_Empresa          = :CODIGO_EMPRESA'
      '/*EMPRESA(F)*/'
      '/*LINHA(I)*/'
      'AND li.Codigo_Linha            = DECODE(NVL(:CODIGO_LINHA,''0''),''0'',li.Codigo_Linha,             NVL(:CODIGO_LINHA,''0''))'
      '/*LINHA(F)*/'
      '/*FAMILIA_REND(I)*/'
      'AND f.codigo_familia        = decode(:CODIGO_FAMILIA_REND,   0, f.codigo_familia,            :CODIGO_FAMILIA_REND)'
      '/*FAMILIA_REND(F)*/'
      'UNION ALL'
      '--Prg Pesagem Produto'
      'SELECT trunc(p.Data_Movimento) Data_Producao,'
      '       p.Data_Movimento data_etiqueta,'
      '       l.Descricao DESCRICAO_LOTE,'
      '       l.Numero_Lote,'
      '       p.Sequencial_Produto,'
      '       pr.Codigo_Produto,'
      '       pr.Descricao Descricao_Produto,'
      '       p.Peso,'
      '       p.Quantidade_Pecas Quantidade,'
      '       nvl(decode(l.sobra_producao,0,1,0),1) producao,'
      '       nvl(l.sobra_producao,0) sobra_producao,'
      '       decode(:imprime_quebra_linha,1,lp.id_linha_producao || '' - ''|| lp.descricao,NULL) linha_producao,'
      '       decode(l.origem, ''M'', pr.especie_volume||'':'', ''Caixas:'') descricao_especie,'
      '       PR.ID_INSPECAO_FEDERAL,'
      '       PR.SIF'
      '  FROM quorm_ven.linha li,'
      '       quorm_mat.material m,'
      '       quorm_ven.produto pr,'
      '       quorm_pcp.grupo g,'
      '       quorm_pcp.familia f,'
      '       quorm_pcp.linha_producao lp,'
      '       quorm_pcp.parametro_lote l,'
      '       quorm_pcp.pesagem_produto p,'
      '       quorm_pcp.usuario_linha_producao u,'
      '       quorm_fis.empresa e'
      ' WHERE pr.Sequencial_Linha        = li.Sequencial_Linha'
      '   AND pr.codigo_material         = m.codigo_material'
      '   AND p.sequencial_produto       = pr.sequencial_produto'
      '   AND p.id_parametro_lote        = l.id_parametro_lote'
      '   AND p.id_linha_producao        = lp.id_linha_producao(+)'
      '   AND pr.id_grupo                = g.id_grupo (+)'
      '   AND g.id_familia               = f.id_familia (+)'
      '   AND lp.Id_Linha_Producao       = u.Id_Linha_Producao'
      '   AND lp.codigo_empresa          = e.codigo_empresa'
      '   AND QUORM.PERMISSAO_EMPRESA(e.codigo_empresa) = 1'
      '   AND u.usuario = TRIM(USER)'
      '   AND p.data_movimento           BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL)+0.99999)'
      '   AND ((p.data_estorno IS NULL) OR (trunc(p.data_estorno) > p.data_movimento))'
      '   AND nvl(p.id_linha_producao,0) = decode(:id_linha_producao, 0, nvl(p.id_linha_producao,0), :id_linha_producao)'
      '/*NRO_LOTE(I)*/'
      'AND l.Numero_Lote              = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote,          :P_NUMERO_LOTE)'
      '/*NRO_LOTE(F)*/'
      '/*PRODUTO(I)*/'
      'AND pr.Codigo_Produto          = DECODE(:CODIGO_PRODUTO,0,pr.Codigo_Produto,       :CODIGO_PRODUTO)'
      '/*PRODUTO(F)*/'
      '/*GRUPO(I)*/'
      'AND m.Codigo_Grupo             = DECODE(:CODIGO_GRUPO,  0,m.Codigo_Grupo,          :CODIGO_GRUPO)'
      '/*GRUPO(F)*/'
      '/*FAMILIA(I)*/'
      'AND m.Codigo_Familia           = DECODE(:CODIGO_FAMILIA,0,m.Codigo_Familia,        :CODIGO_FAMILIA)'
      '/*FAMILIA(F)*/'
      '/*EMPRESA(I)*/'
      'AND lp.Codigo_Empresa          = :CODIGO_EMPRESA'
      '/*EMPRESA(F)*/'
      '/*LINHA(I)*/'
      'AND li.Codigo_Linha            = DECODE(NVL(:CODIGO_LINHA,''0''),''0'',li.Codigo_Linha,             NVL(:CODIGO_LINHA,''0''))'
      '/*LINHA(F)*/'
      '/*FAMILIA_REND(I)*/'
      'AND f.codigo_familia        = decode(:CODIGO_FAMILIA_REND,   0, f.codigo_familia,            :CODIGO_FAMILIA_REND)'
      '/*FAMILIA_REND(F)*/'
      '               ) TMP,'
      '               QUORM_PEC.INSPECAO_FEDERAL       INSP'
      '         WHERE  TMP.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL(+)'
      '/*CODIGO_INSPECAO(I)*/'
      'AND INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)'
      '/*CODIGO_INSPECAO(F)*/'
      '         GROUP BY TMP.DATA_PRODUCAO,INSP.CODIGO_INSPECAO,TMP.CODIGO_PRODUTO, TMP.DESCRICAO_PRODUTO, TMP.NUMERO_LOTE, TMP.DESCRICAO_LOTE, TMP.SEQUENCIAL_PRODUTO, TMP.LINHA_PRODUCAO, TMP.DESCRICAO_ESPECIE'
      '       ) TMP'
      'ORDER BY TMP.LINHA_PRODUCAO ,TMP.DATA_PRODUCAO, TMP.CODIGO_INSPECAO, TMP.PRODUTO')
    BeforeOpen = Q_RelatorioBeforeOpen
    Active = True
  end
  object DS_Relatorio: TDataSource
    DataSet = Q_Relatorio
  end
  object Q_Sintetico: TQuery
    DatabaseName = 'Data_Base'
    SQL.Strings = (
      'SELECT /*PRG #6366*/'
      '       TMP.SEQUENCIAL_PRODUTO,'
      '       TMP.PRODUTO,'
      '       TMP.PESO_PRODUCAO,'
      '       TMP.QUANTIDADE_PECA_PRODUCAO,'
      '       TMP.QUANTIDADE_ETQ_PRODUCAO,'
      '       TMP.PESO_SOBRA,'
      '       TMP.QUANTIDADE_PECA_SOBRA,'
      '       TMP.QUANTIDADE_ETQ_SOBRA,'
      '       TMP.LINHA_PRODUCAO,'
      '       TMP.DESCRICAO_ESPECIE,'
      '       (TO_CHAR(:DATA_INICIAL, ''DD/MM/YYYY'')||'' à ''||TO_CHAR(:DATA_FINAL, ''DD/MM/YYYY'')) PERIODO_PRODUCAO,'
      '       DECODE(:ID_LINHA_PRODUCAO,0,''<Todas>'',(SELECT LP.ID_LINHA_PRODUCAO || '' - '' || LP.DESCRICAO FROM QUORM_PCP.LINHA_PRODUCAO LP WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO)) P_LINHA_PRODUCAO,'
      '       :P_NUMERO_LOTE,'
      '       :CODIGO_PRODUTO,'
      '       :ID_TABELA_PCP,'
      '       :CODIGO_GRUPO,'
      '       :CODIGO_FAMILIA,'
      '       :CODIGO_FAMILIA_REND,'
      '       :CODIGO_EMPRESA,'
      '       :CODIGO_LINHA,'
      '       :ID_LOCAL_PRODUCAO,'
      '       :IMPRIME_QUEBRA_LINHA  P_IMPRIME_QUEBRA_LINHA,'
      '       TMP.SIF'
      '  FROM (SELECT'
      '          TMP.SEQUENCIAL_PRODUTO,'
      '          (TO_CHAR(TMP.CODIGO_PRODUTO, ''00000000'')|| '' - '' || TMP.DESCRICAO_PRODUTO) PRODUTO,'
      '          TMP.LINHA_PRODUCAO,'
      '          TMP.DESCRICAO_ESPECIE,'
      '          SUM(decode(TMP.producao,1,TMP.PESO,0)) PESO_PRODUCAO,'
      '          SUM(decode(TMP.producao,1,TMP.QUANTIDADE,0)) QUANTIDADE_PECA_PRODUCAO,'
      '          SUM(decode(TMP.producao,1,1,0)) QUANTIDADE_ETQ_PRODUCAO,'
      '          SUM(decode(TMP.sobra_producao,1,TMP.PESO,0)) PESO_SOBRA,'
      '          SUM(decode(TMP.sobra_producao,1,TMP.QUANTIDADE,0)) QUANTIDADE_PECA_SOBRA,'
      '          SUM(decode(TMP.sobra_producao,1,1,0)) QUANTIDADE_ETQ_SOBRA,'
      '          max(TMP.sif) SIF'
      '          FROM ('
      '--Ordem de produção'
      'SELECT le.Data_Producao,'
      '       le.data_etiqueta,'
      '       l.Descricao DESCRICAO_LOTE,'
      '       l.Numero_Lote,'
      '       le.Sequencial_Produto,'
      '       pr.Codigo_Produto,'
      '       pr.Descricao Descricao_Produto,'
      '       le.Peso,'
      '       le.Quantidade,'
      '       decode(l.sobra_producao,0,1,0) producao,'
      '       l.sobra_producao,'
      '       decode(:imprime_quebra_linha,1,lp.id_linha_producao || '' - ''|| lp.descricao,NULL) linha_producao,'
      '       decode(l.origem, ''M'', pr.especie_volume||'':'', ''Caixas:'') descricao_especie,'
      '       PR.ID_INSPECAO_FEDERAL,'
      '       PR.SIF'
      '  FROM quorm_ven.linha li,'
      '       quorm_mat.material m,'
      '       quorm_ven.produto pr,'
      '       quorm_pcp.parametro_lote l,'
      '       quorm_pcp.grupo g,'
      '       quorm_pcp.familia f,'
      '       quorm_pcp.item_tabela_pcp it,'
      '       quorm_ven.ordem_venda ov,'
      '       quorm_pcp.linha_producao lp,'
      '       quorm_pcp.tabela_pcp op,'
      '       quorm_pcp.lote_entrada le,'
      '       quorm_pcp.usuario_linha_producao u,'
      '       quorm_fis.empresa e,'
      '       QUORM_PEC.INSPECAO_FEDERAL INSP'
      ' WHERE pr.Sequencial_Linha   = li.Sequencial_Linha'
      '   AND pr.codigo_material    = m.codigo_material'
      '   AND le.sequencial_produto = pr.sequencial_produto'
      '   AND le.id_parametro_lote  = l.id_parametro_lote'
      '   AND le.id_item_tabela_pcp = it.id_item_tabela_pcp'
      '   AND it.id_ordem_venda     = ov.id_ordem_venda(+)'
      '   AND pr.id_grupo           = g.id_grupo(+)'
      '   AND f.id_familia(+)       = op.id_familia'
      '   AND lp.id_linha_producao  = op.id_linha_producao'
      '   AND lp.Id_Linha_Producao  = u.Id_Linha_Producao'
      '   AND lp.codigo_empresa     = e.codigo_empresa'
      '   AND op.id_tabela_pcp      = le.id_tabela_pcp+0'
      '   AND QUORM.PERMISSAO_EMPRESA(e.codigo_empresa) = 1'
      '   AND u.usuario             = TRIM(USER)'
      '   AND le.producao           = 1'
      '   AND le.item_pedido_lote_armazenagem IS NULL'
      '   AND ( (le.data_cancelamento IS NULL)'
      '        OR (trunc(le.data_cancelamento) > le.data_producao)'
      '        OR ((le.cancelado = 1)AND(EXISTS (SELECT 1'
      '                                           FROM quorm_pec.pesagem_desossa p'
      '                                          WHERE p.id_lote_entrada = le.id_lote_entrada))))'
      '   AND le.data_producao                           BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL)+0.99999)'
      '   AND le.Id_Linha_Producao                       = DECODE(:ID_LINHA_PRODUCAO,0,le.Id_Linha_Producao,:ID_LINHA_PRODUCAO)'
      '   AND PR.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL(+)'
      '/*NRO_LOTE(I)*/'
      'AND l.Numero_Lote              = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote,          :P_NUMERO_LOTE)'
      '/*NRO_LOTE(F)*/'
      '/*PRODUTO(I)*/'
      'AND pr.Codigo_Produto          = DECODE(:CODIGO_PRODUTO,0,pr.Codigo_Produto,       :CODIGO_PRODUTO)'
      '/*PRODUTO(F)*/'
      '/*TABELA(I)*/'
      'AND NVL(le.Id_Tabela_Pcp,0)    = DECODE(:ID_TABELA_PCP, 0,NVL(le.Id_Tabela_Pcp,0), :ID_TABELA_PCP)'
      '/*TABELA(F)*/'
      '/*GRUPO(I)*/'
      'AND m.Codigo_Grupo             = DECODE(:CODIGO_GRUPO,  0,m.Codigo_Grupo,          :CODIGO_GRUPO)'
      '/*GRUPO(F)*/'
      '/*FAMILIA(I)*/'
      'AND m.Codigo_Familia           = DECODE(:CODIGO_FAMILIA,0,m.Codigo_Familia,        :CODIGO_FAMILIA)'
      '/*FAMILIA(F)*/'
      '/*EMPRESA(I)*/'
      'AND lp.Codigo_Empresa          = :CODIGO_EMPRESA'
      '/*EMPRESA(F)*/'
      '/*LINHA(I)*/'
      'AND li.Codigo_Linha            = DECODE(NVL(:CODIGO_LINHA,''0''),''0'',li.Codigo_Linha,             NVL(:CODIGO_LINHA,''0''))'
      '/*LINHA(F)*/'
      '/*FAMILIA_REND(I)*/'
      'AND f.codigo_familia        = decode(:CODIGO_FAMILIA_REND,   0, f.codigo_familia,            :CODIGO_FAMILIA_REND)'
      '/*FAMILIA_REND(F)*/'
      '/*CODIGO_INSPECAO(I)*/'
      'AND INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)'
      '/*CODIGO_INSPECAO(F)*/'
      'UNION ALL'
      '--Prg Pesagem Produto'
      'SELECT trunc(p.Data_Movimento) Data_Producao,'
      '       p.Data_Movimento data_etiqueta,'
      '       l.Descricao DESCRICAO_LOTE,'
      '       l.Numero_Lote,'
      '       p.Sequencial_Produto,'
      '       pr.Codigo_Produto,'
      '       pr.Descricao Descricao_Produto,'
      '       p.Peso,'
      '       p.Quantidade_Pecas Quantidade,'
      '       nvl(decode(l.sobra_producao,0,1,0),1) producao,'
      '       nvl(l.sobra_producao,0) sobra_producao,'
      '       decode(:imprime_quebra_linha,1,lp.id_linha_producao || '' - ''|| lp.descricao,NULL) linha_producao,'
      '       decode(l.origem, ''M'', pr.especie_volume||'':'', ''Caixas:'') descricao_especie,'
      '       PR.ID_INSPECAO_FEDERAL,'
      '       PR.SIF'
      '  FROM quorm_ven.linha li,'
      '       quorm_mat.material m,'
      '       quorm_ven.produto pr,'
      '       quorm_pcp.grupo g,'
      '       quorm_pcp.familia f,'
      '       quorm_pcp.linha_producao lp,'
      '       quorm_pcp.parametro_lote l,'
      '       quorm_pcp.pesagem_produto p,'
      '       quorm_pcp.usuario_linha_producao u,'
      '       quorm_fis.empresa e,'
      '       QUORM_PEC.INSPECAO_FEDERAL INSP'
      ' WHERE pr.Sequencial_Linha        = li.Sequencial_Linha'
      '   AND pr.codigo_material         = m.codigo_material'
      '   AND p.sequencial_produto       = pr.sequencial_produto'
      '   AND p.id_parametro_lote        = l.id_parametro_lote'
      '   AND p.id_linha_producao        = lp.id_linha_producao(+)'
      '   AND pr.id_grupo                = g.id_grupo (+)'
      '   AND g.id_familia               = f.id_familia (+)'
      '   AND lp.Id_Linha_Producao       = u.Id_Linha_Producao'
      '   AND lp.codigo_empresa          = e.codigo_empresa'
      '   AND QUORM.PERMISSAO_EMPRESA(e.codigo_empresa) = 1'
      '   AND u.usuario = TRIM(USER)'
      '   AND p.data_movimento           BETWEEN trunc(:DATA_INICIAL) AND (trunc(:DATA_FINAL)+0.99999)'
      '   AND ((p.data_estorno IS NULL) OR (trunc(p.data_estorno) > p.data_movimento))'
      '   AND nvl(p.id_linha_producao,0) = decode(:id_linha_producao, 0, nvl(p.id_linha_producao,0), :id_linha_producao)'
      '   AND PR.ID_INSPECAO_FEDERAL = INSP.ID_INSPECAO_FEDERAL(+)'
      '/*NRO_LOTE(I)*/'
      'AND l.Numero_Lote              = DECODE(:P_NUMERO_LOTE, 0, l.Numero_Lote,          :P_NUMERO_LOTE)'
      '/*NRO_LOTE(F)*/'
      '/*PRODUTO(I)*/'
      'AND pr.Codigo_Produto          = DECODE(:CODIGO_PRODUTO,0,pr.Codigo_Produto,       :CODIGO_PRODUTO)'
      '/*PRODUTO(F)*/'
      '/*GRUPO(I)*/'
      'AND m.Codigo_Grupo             = DECODE(:CODIGO_GRUPO,  0,m.Codigo_Grupo,          :CODIGO_GRUPO)'
      '/*GRUPO(F)*/'
      '/*FAMILIA(I)*/'
      'AND m.Codigo_Familia           = DECODE(:CODIGO_FAMILIA,0,m.Codigo_Familia,        :CODIGO_FAMILIA)'
      '/*FAMILIA(F)*/'
      '/*EMPRESA(I)*/'
      'AND lp.Codigo_Empresa          = :CODIGO_EMPRESA'
      '/*EMPRESA(F)*/'
      '/*LINHA(I)*/'
      'AND li.Codigo_Linha            = DECODE(NVL(:CODIGO_LINHA,''0''),''0'',li.Codigo_Linha,             NVL(:CODIGO_LINHA,''0''))'
      '/*LINHA(F)*/'
      '/*FAMILIA_REND(I)*/'
      'AND f.codigo_familia        = decode(:CODIGO_FAMILIA_REND,   0, f.codigo_familia,            :CODIGO_FAMILIA_REND)'
      '/*FAMILIA_REND(F)*/'
      '/*CODIGO_INSPECAO(I)*/'
      'AND INSP.CODIGO_INSPECAO = decode(:CODIGO_INSP,0,INSP.CODIGO_INSPECAO,:CODIGO_INSP)'
      '/*CODIGO_INSPECAO(F)*/'
      '               ) TMP'
      '         GROUP BY TMP.CODIGO_PRODUTO, TMP.DESCRICAO_PRODUTO, TMP.SEQUENCIAL_PRODUTO, TMP.LINHA_PRODUCAO, TMP.DESCRICAO_ESPECIE'
      '       ) TMP'
      'ORDER BY TMP.LINHA_PRODUCAO ,  TMP.PRODUTO')
    BeforeOpen = Q_SinteticoBeforeOpen
  end
  object dsSintetico: TDataSource
    DataSet = Q_Sintetico
  end
  object ppBDEPipeline1: TppBDEPipeline
    DataSource = DS_Relatorio
    OpenDataSource = False
    UserName = 'BDEPipeline1'
  end
  object ppBDEPipelineSintetico: TppBDEPipeline
    DataSource = dsSintetico
    OpenDataSource = False
    UserName = 'BDEPipelineSintetico'
  end
  object ppReport: TppReport
    DataPipeline = ppBDEPipeline1
    PassSetting = psTwoPass
    CachePages = True
    PrinterSetup.BinName = 'Default'
    PrinterSetup.DocumentName = 'Report'
    PrinterSetup.PaperName = 'A4'
    PrinterSetup.PrinterName = 'Default'
    PrinterSetup.Orientation = poPortrait
    PrinterSetup.mmMarginBottom = 6350
    PrinterSetup.mmMarginLeft = 6350
    PrinterSetup.mmMarginRight = 6350
    PrinterSetup.mmMarginTop = 6350
    PrinterSetup.mmPaperHeight = 297000
    PrinterSetup.mmPaperWidth = 210000
    AllowPrintToArchive = True
    AllowPrintToFile = True
    DefaultFileDeviceType = 'PDF'
    TextFileName = '($MyDocuments)\Report.pdf'
    DeviceType = 'Screen'
    BeforePrint = ppReportBeforePrint
    object ppHeaderBand1: TppHeaderBand
      mmHeight = 52700
      object ppLogo: TppImage
        MaintainAspectRatio = False
        Stretch = True
        mmLeft = 0
        mmTop = 0
        mmWidth = 36800
        mmHeight = 11900
      end
      object ppLabel1: TppLabel
        Caption = 'Relatório de Produção (SIF)'
        Font.Name = 'Arial'
        Font.Size = 14
        Font.Style = [fsBold]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 87300
        mmTop = 500
        mmWidth = 110000
        mmHeight = 5800
      end
      object ppSIF1: TppLabel
        Caption = 'SIF:'
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 137300
        mmTop = 8000
        mmWidth = 60000
        mmHeight = 3000
      end
      object ppLine1: TppLine
        Position = lpBottom
        Weight = 0.75
        mmLeft = 0
        mmTop = 13500
        mmWidth = 197300
        mmHeight = 1000
      end
      object ppLabel2: TppLabel
        Caption = 'Empresa:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 15600
        mmWidth = 26200
        mmHeight = 3400
      end
      object rlblEmpresa: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 15800
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel3: TppLabel
        Caption = 'Linha Produção:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 18900
        mmWidth = 26200
        mmHeight = 3400
      end
      object rblLinhaProducao: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 19100
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel4: TppLabel
        Caption = 'Data:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 22200
        mmWidth = 26200
        mmHeight = 3400
      end
      object rlblPeriodo: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 22400
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel5: TppLabel
        Caption = 'Lote:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 25500
        mmWidth = 26200
        mmHeight = 3400
      end
      object rlblLote: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 25700
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel6: TppLabel
        Caption = 'Família:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 28800
        mmWidth = 26200
        mmHeight = 3400
      end
      object rlbFamilia: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 29000
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel7: TppLabel
        Caption = 'Fam Rendimento'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 32100
        mmWidth = 26200
        mmHeight = 3400
      end
      object rlbFamiliaRend: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 32300
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel8: TppLabel
        Caption = 'Grupo:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 35400
        mmWidth = 26200
        mmHeight = 3400
      end
      object rlblGrupo: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 35600
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel9: TppLabel
        Caption = 'Linha:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 38700
        mmWidth = 26200
        mmHeight = 3400
      end
      object rlblLinnha: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 38900
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel10: TppLabel
        Caption = 'Produto:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 42000
        mmWidth = 26200
        mmHeight = 3400
      end
      object rlbProduto: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 42200
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel11: TppLabel
        Caption = 'Ordem Produção:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 45300
        mmWidth = 26200
        mmHeight = 3400
      end
      object rlbOP: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 45500
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel12: TppLabel
        Caption = 'Grupo SIF:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 48600
        mmWidth = 26200
        mmHeight = 3400
      end
      object rlbGrupoSIF: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 48800
        mmWidth = 120000
        mmHeight = 3200
      end
      object ckVisualisarSobrasProducao: TmyCheckBox
        Checked = False
        mmLeft = 141000
        mmTop = 49000
        mmWidth = 3200
        mmHeight = 3200
      end
      object ppLabel13: TppLabel
        Caption = 'Visualizar Sobras'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 145200
        mmTop = 48900
        mmWidth = 26000
        mmHeight = 3400
      end
      object ppLabel14: TppLabel
        Caption = 'PCP062'
        Font.Name = 'Arial'
        Font.Size = 11
        Font.Style = [fsBold]
        Font.Color = clBlack
        Alignment = taCenter
        Transparent = True
        mmLeft = 173000
        mmTop = 48100
        mmWidth = 24300
        mmHeight = 4600
      end
    end
    object ppDetailBand1: TppDetailBand
      PrintHeight = phDynamic
      mmHeight = 4800
      object ppShape1: TppShape
        Brush.Color = 15461355
        Pen.Style = psClear
        mmLeft = 87000
        mmTop = 0
        mmWidth = 31000
        mmHeight = 4800
      end
      object ppShape2: TppShape
        Brush.Color = 15461355
        Pen.Style = psClear
        mmLeft = 121500
        mmTop = 0
        mmWidth = 32700
        mmHeight = 4800
      end
      object ppShape3: TppShape
        Brush.Color = 15461355
        Pen.Style = psClear
        mmLeft = 157500
        mmTop = 0
        mmWidth = 38800
        mmHeight = 4800
      end
      object ppDBMemoProduto: TppDBMemo
        DataField = 'PRODUTO'
        DataPipeline = ppBDEPipeline1
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        Stretch = True
        mmLeft = 2100
        mmTop = 600
        mmWidth = 65600
        mmHeight = 3600
      end
      object ppDBTextSif: TppDBText
        DataField = 'SIF'
        DataPipeline = ppBDEPipeline1
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 69300
        mmTop = 600
        mmWidth = 17000
        mmHeight = 3600
      end
      object ppDBTextEtq: TppDBText
        DataField = 'QUANTIDADE_ETQ_PRODUCAO'
        DataPipeline = ppBDEPipeline1
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 88600
        mmTop = 600
        mmWidth = 13000
        mmHeight = 3600
      end
      object ppDBText3: TppDBText
        DataField = 'QUANTIDADE_ETQ_SOBRA'
        DataPipeline = ppBDEPipeline1
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 103900
        mmTop = 600
        mmWidth = 13000
        mmHeight = 3600
      end
      object ppDBTextPeca: TppDBText
        DataField = 'QUANTIDADE_PECA_PRODUCAO'
        DataPipeline = ppBDEPipeline1
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 123100
        mmTop = 600
        mmWidth = 14000
        mmHeight = 3600
      end
      object ppDBText4: TppDBText
        DataField = 'QUANTIDADE_PECA_SOBRA'
        DataPipeline = ppBDEPipeline1
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 139200
        mmTop = 600
        mmWidth = 14000
        mmHeight = 3600
      end
      object ppDBTextPeso: TppDBText
        DataField = 'PESO_PRODUCAO'
        DataPipeline = ppBDEPipeline1
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0.000;-#,0.000'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 159000
        mmTop = 600
        mmWidth = 17500
        mmHeight = 3600
      end
      object ppDBText5: TppDBText
        DataField = 'PESO_SOBRA'
        DataPipeline = ppBDEPipeline1
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0.000;-#,0.000'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 177800
        mmTop = 600
        mmWidth = 17500
        mmHeight = 3600
      end
    end
    object ppFooterBand1: TppFooterBand
      mmHeight = 4200
      object ppLine2: TppLine
        Position = lpTop
        Weight = 0.75
        mmLeft = 0
        mmTop = 0
        mmWidth = 197300
        mmHeight = 800
      end
      object ppLabel15: TppLabel
        Caption = 'Zerbinal Software'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 0
        mmTop = 600
        mmWidth = 40000
        mmHeight = 3400
      end
      object ppNomeUsuario1: TppLabel
        Caption = 'Usuário:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 60100
        mmTop = 600
        mmWidth = 60000
        mmHeight = 3400
      end
      object ppLabel16: TppLabel
        Caption = 'Emissão'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 124000
        mmTop = 600
        mmWidth = 12000
        mmHeight = 3400
      end
      object ppSystemVariable1: TppSystemVariable
        VarType = vtPrintDateTime
        DisplayFormat = 'dd/mm/yyyy h:nn:ss'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 136500
        mmTop = 600
        mmWidth = 30000
        mmHeight = 3400
      end
      object ppLabel17: TppLabel
        Caption = 'Pagina'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 172000
        mmTop = 600
        mmWidth = 10000
        mmHeight = 3400
      end
      object ppSystemVariable2: TppSystemVariable
        VarType = vtPageNo
        Alignment = taRightJustify
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 182500
        mmTop = 600
        mmWidth = 14800
        mmHeight = 3400
      end
    end
    object ppGroup1: TppGroup
      BreakName = 'DATA_PRODUCAO'
      DataPipeline = ppBDEPipeline1
      NewPage = True
      OutlineSettings.CreateNode = True
      UserName = 'Group1'
      object ppGroupHeaderBand1: TppGroupHeaderBand
        mmHeight = 4500
        object ppLabel18: TppLabel
          Caption = 'Data de Produção:'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 0
          mmTop = 500
          mmWidth = 27000
          mmHeight = 3400
        end
        object ppDBTextDataProducao: TppDBText
          DataField = 'DATA_PRODUCAO'
          DataPipeline = ppBDEPipeline1
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          DisplayFormat = 'dd/mm/yyyy'
          Transparent = True
          mmLeft = 27500
          mmTop = 500
          mmWidth = 20000
          mmHeight = 3400
        end
        object ppLabel19: TppLabel
          Caption = 'Início:'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 60000
          mmTop = 500
          mmWidth = 10000
          mmHeight = 3400
        end
        object ppDBTextInicio: TppDBText
          DataField = 'DATA_INICIAL_PRODUCAO'
          DataPipeline = ppBDEPipeline1
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = []
          Font.Color = clBlack
          Transparent = True
          mmLeft = 70500
          mmTop = 500
          mmWidth = 32000
          mmHeight = 3400
        end
        object ppLabel20: TppLabel
          Caption = 'Término:'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 110000
          mmTop = 500
          mmWidth = 13000
          mmHeight = 3400
        end
        object ppDBTextTermino: TppDBText
          DataField = 'DATA_FINAL_PRODUCAO'
          DataPipeline = ppBDEPipeline1
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = []
          Font.Color = clBlack
          Transparent = True
          mmLeft = 123500
          mmTop = 500
          mmWidth = 32000
          mmHeight = 3400
        end
        object ppLine3: TppLine
          Position = lpTop
          Weight = 0.75
          mmLeft = 0
          mmTop = 3900
          mmWidth = 197300
          mmHeight = 600
        end
      end
      object ppGroupFooterBand1: TppGroupFooterBand
        mmHeight = 6400
        object ppLine4: TppLine
          Position = lpTop
          Weight = 0.75
          mmLeft = 0
          mmTop = 400
          mmWidth = 197300
          mmHeight = 800
        end
        object ppDBCalc7: TppDBCalc
          DataField = 'QUANTIDADE_ETQ_PRODUCAO'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup1
          DisplayFormat = '#,0;-#,0'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 84600
          mmTop = 1600
          mmWidth = 17000
          mmHeight = 3400
        end
        object ppDBCalc8: TppDBCalc
          DataField = 'QUANTIDADE_ETQ_SOBRA'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup1
          DisplayFormat = '#,0;-#,0'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 99900
          mmTop = 1600
          mmWidth = 17000
          mmHeight = 3400
        end
        object ppDBCalc9: TppDBCalc
          DataField = 'QUANTIDADE_PECA_PRODUCAO'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup1
          DisplayFormat = '#,0;-#,0'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 119100
          mmTop = 1600
          mmWidth = 18000
          mmHeight = 3400
        end
        object ppDBCalc10: TppDBCalc
          DataField = 'QUANTIDADE_PECA_SOBRA'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup1
          DisplayFormat = '#,0;-#,0'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 135200
          mmTop = 1600
          mmWidth = 18000
          mmHeight = 3400
        end
        object ppDBCalc11: TppDBCalc
          DataField = 'PESO_PRODUCAO'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup1
          DisplayFormat = '#,0.000;-#,0.000'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 155000
          mmTop = 1600
          mmWidth = 21500
          mmHeight = 3400
        end
        object ppDBCalc12: TppDBCalc
          DataField = 'PESO_SOBRA'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup1
          DisplayFormat = '#,0.000;-#,0.000'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 173800
          mmTop = 1600
          mmWidth = 21500
          mmHeight = 3400
        end
      end
    end
    object ppGroup2: TppGroup
      BreakName = 'CODIGO_INSPECAO'
      DataPipeline = ppBDEPipeline1
      NewPage = True
      OutlineSettings.CreateNode = True
      UserName = 'Group2'
      object ppGroupHeaderBand2: TppGroupHeaderBand
        mmHeight = 11400
        object ppShape4: TppShape
          Brush.Color = 14211288
          Pen.Style = psClear
          mmLeft = 0
          mmTop = 300
          mmWidth = 197300
          mmHeight = 4600
        end
        object ppDBTextCodigoInspecao: TppDBText
          DataField = 'CODIGO_INSPECAO'
          DataPipeline = ppBDEPipeline1
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 2100
          mmTop = 900
          mmWidth = 14000
          mmHeight = 3400
        end
        object ppDBTextDescSif: TppDBText
          DataField = 'DESC_SIF'
          DataPipeline = ppBDEPipeline1
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 17000
          mmTop = 900
          mmWidth = 120000
          mmHeight = 3400
        end
        object ppShape5: TppShape
          Brush.Color = 15461355
          Pen.Style = psClear
          mmLeft = 87000
          mmTop = 6000
          mmWidth = 31000
          mmHeight = 4000
        end
        object ppShape6: TppShape
          Brush.Color = 15461355
          Pen.Style = psClear
          mmLeft = 121500
          mmTop = 6000
          mmWidth = 32700
          mmHeight = 4000
        end
        object ppShape7: TppShape
          Brush.Color = 15461355
          Pen.Style = psClear
          mmLeft = 157500
          mmTop = 6000
          mmWidth = 38800
          mmHeight = 4000
        end
        object ppLabel21: TppLabel
          Caption = 'Produto'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 2100
          mmTop = 6300
          mmWidth = 40000
          mmHeight = 3400
        end
        object ppLabel22: TppLabel
          Caption = 'SIF'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 72000
          mmTop = 6300
          mmWidth = 12000
          mmHeight = 3400
        end
        object ppLabel23: TppLabel
          Caption = 'Caixas'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 92100
          mmTop = 6300
          mmWidth = 11000
          mmHeight = 3400
        end
        object ppLabel117: TppLabel
          Caption = 'Sobras'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Alignment = taRightJustify
          Transparent = True
          mmLeft = 104900
          mmTop = 6300
          mmWidth = 12000
          mmHeight = 3400
        end
        object ppLabel24: TppLabel
          Caption = 'Peças'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 128300
          mmTop = 6300
          mmWidth = 10000
          mmHeight = 3400
        end
        object ppLabel119: TppLabel
          Caption = 'Sobras'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Alignment = taRightJustify
          Transparent = True
          mmLeft = 141200
          mmTop = 6300
          mmWidth = 12000
          mmHeight = 3400
        end
        object ppLabel25: TppLabel
          Caption = 'Peso'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 169100
          mmTop = 6300
          mmWidth = 9000
          mmHeight = 3400
        end
        object ppLabel121: TppLabel
          Caption = 'Sobras'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Alignment = taRightJustify
          Transparent = True
          mmLeft = 183300
          mmTop = 6300
          mmWidth = 12000
          mmHeight = 3400
        end
        object ppLine5: TppLine
          Position = lpTop
          Weight = 0.75
          mmLeft = 0
          mmTop = 10000
          mmWidth = 197300
          mmHeight = 1000
        end
      end
      object ppGroupFooterBand2: TppGroupFooterBand
        mmHeight = 6600
        object ppShape8: TppShape
          Brush.Color = 14211288
          Pen.Style = psClear
          mmLeft = 0
          mmTop = 600
          mmWidth = 197300
          mmHeight = 5200
        end
        object ppLabel26: TppLabel
          Caption = 'Total:'
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 2100
          mmTop = 1500
          mmWidth = 15000
          mmHeight = 3400
        end
        object ppDBCalc1: TppDBCalc
          DataField = 'QUANTIDADE_ETQ_PRODUCAO'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup2
          DisplayFormat = '#,0;-#,0'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 84600
          mmTop = 1500
          mmWidth = 17000
          mmHeight = 3400
        end
        object ppDBCalc2: TppDBCalc
          DataField = 'QUANTIDADE_ETQ_SOBRA'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup2
          DisplayFormat = '#,0;-#,0'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 99900
          mmTop = 1500
          mmWidth = 17000
          mmHeight = 3400
        end
        object ppDBCalc56: TppDBCalc
          DataField = 'QUANTIDADE_PECA_PRODUCAO'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup2
          DisplayFormat = '#,0;-#,0'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 119100
          mmTop = 1500
          mmWidth = 18000
          mmHeight = 3400
        end
        object ppDBCalc4: TppDBCalc
          DataField = 'QUANTIDADE_PECA_SOBRA'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup2
          DisplayFormat = '#,0;-#,0'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 135200
          mmTop = 1500
          mmWidth = 18000
          mmHeight = 3400
        end
        object ppDBCalc57: TppDBCalc
          DataField = 'PESO_PRODUCAO'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup2
          DisplayFormat = '#,0.000;-#,0.000'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 155000
          mmTop = 1500
          mmWidth = 21500
          mmHeight = 3400
        end
        object ppDBCalc6: TppDBCalc
          DataField = 'PESO_SOBRA'
          DataPipeline = ppBDEPipeline1
          DBCalcType = dcSum
          ResetGroup = ppGroup2
          DisplayFormat = '#,0.000;-#,0.000'
          Alignment = taRightJustify
          Font.Name = 'Arial'
          Font.Size = 8
          Font.Style = [fsBold]
          Font.Color = clBlack
          Transparent = True
          mmLeft = 173800
          mmTop = 1500
          mmWidth = 21500
          mmHeight = 3400
        end
      end
    end
  end
  object ppReportSintetico: TppReport
    DataPipeline = ppBDEPipelineSintetico
    PassSetting = psTwoPass
    CachePages = True
    PrinterSetup.BinName = 'Default'
    PrinterSetup.DocumentName = 'Report'
    PrinterSetup.PaperName = 'A4'
    PrinterSetup.PrinterName = 'Default'
    PrinterSetup.Orientation = poPortrait
    PrinterSetup.mmMarginBottom = 6350
    PrinterSetup.mmMarginLeft = 6350
    PrinterSetup.mmMarginRight = 6350
    PrinterSetup.mmMarginTop = 6350
    PrinterSetup.mmPaperHeight = 297000
    PrinterSetup.mmPaperWidth = 210000
    AllowPrintToArchive = True
    AllowPrintToFile = True
    DefaultFileDeviceType = 'PDF'
    TextFileName = '($MyDocuments)\Report.pdf'
    DeviceType = 'Screen'
    BeforePrint = ppReportSinteticoBeforePrint
    object ppHeaderBand2: TppHeaderBand
      mmHeight = 63200
      object ppImage1: TppImage
        MaintainAspectRatio = False
        Stretch = True
        mmLeft = 0
        mmTop = 0
        mmWidth = 36800
        mmHeight = 11900
      end
      object ppLabel35: TppLabel
        Caption = 'Relatório de Produção (SIF)'
        Font.Name = 'Arial'
        Font.Size = 14
        Font.Style = [fsBold]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 87300
        mmTop = 500
        mmWidth = 110000
        mmHeight = 5800
      end
      object ppSifSintetico: TppLabel
        Caption = 'SIF:'
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 137300
        mmTop = 8000
        mmWidth = 60000
        mmHeight = 3000
      end
      object ppLine8: TppLine
        Position = lpBottom
        Weight = 0.75
        mmLeft = 0
        mmTop = 13500
        mmWidth = 197300
        mmHeight = 1000
      end
      object ppLabel36: TppLabel
        Caption = 'Empresa:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 15600
        mmWidth = 26200
        mmHeight = 3400
      end
      object ppTxtEmpresa: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 15800
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel37: TppLabel
        Caption = 'Linha Produção:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 18900
        mmWidth = 26200
        mmHeight = 3400
      end
      object ppTxtLinha: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 19100
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel38: TppLabel
        Caption = 'Data:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 22200
        mmWidth = 26200
        mmHeight = 3400
      end
      object ppTxtData: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 22400
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel39: TppLabel
        Caption = 'Lote:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 25500
        mmWidth = 26200
        mmHeight = 3400
      end
      object ppTxtLote: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 25700
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel40: TppLabel
        Caption = 'Família:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 28800
        mmWidth = 26200
        mmHeight = 3400
      end
      object ppTxtFamilia: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 29000
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel41: TppLabel
        Caption = 'Fam Rendimento'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 32100
        mmWidth = 26200
        mmHeight = 3400
      end
      object ppTxtFamiliaRendimento: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 32300
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel42: TppLabel
        Caption = 'Grupo:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 35400
        mmWidth = 26200
        mmHeight = 3400
      end
      object ppTxtGrupo: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 35600
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel43: TppLabel
        Caption = 'Linha:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 38700
        mmWidth = 26200
        mmHeight = 3400
      end
      object ppTxtLinhaProduto: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 38900
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel44: TppLabel
        Caption = 'Produto:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 42000
        mmWidth = 26200
        mmHeight = 3400
      end
      object ppTxtProduto: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 42200
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel45: TppLabel
        Caption = 'Ordem Produção:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 45300
        mmWidth = 26200
        mmHeight = 3400
      end
      object ppTxtOP: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 45500
        mmWidth = 120000
        mmHeight = 3200
      end
      object ppLabel46: TppLabel
        Caption = 'Grupo SIF:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 0
        mmTop = 48600
        mmWidth = 26200
        mmHeight = 3400
      end
      object ppTxtSif: TppLabel
        Caption = ''
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 27300
        mmTop = 48800
        mmWidth = 120000
        mmHeight = 3200
      end
      object myCheckBox1: TmyCheckBox
        Checked = False
        mmLeft = 141000
        mmTop = 50500
        mmWidth = 3200
        mmHeight = 3200
      end
      object ppLabel47: TppLabel
        Caption = 'Visualizar Sobras'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsItalic]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 145200
        mmTop = 50400
        mmWidth = 26000
        mmHeight = 3400
      end
      object ppLabel48: TppLabel
        Caption = 'PCP062'
        Font.Name = 'Arial'
        Font.Size = 11
        Font.Style = [fsBold]
        Font.Color = clBlack
        Alignment = taCenter
        Transparent = True
        mmLeft = 173000
        mmTop = 49600
        mmWidth = 24300
        mmHeight = 4600
      end
      object ppLine6: TppLine
        Position = lpTop
        Weight = 0.75
        mmLeft = 0
        mmTop = 54000
        mmWidth = 197300
        mmHeight = 800
      end
      object ppShape9: TppShape
        Brush.Color = 15461355
        Pen.Style = psClear
        mmLeft = 88000
        mmTop = 55000
        mmWidth = 31000
        mmHeight = 4000
      end
      object ppShape10: TppShape
        Brush.Color = 15461355
        Pen.Style = psClear
        mmLeft = 122500
        mmTop = 55000
        mmWidth = 32700
        mmHeight = 4000
      end
      object ppShape11: TppShape
        Brush.Color = 15461355
        Pen.Style = psClear
        mmLeft = 158500
        mmTop = 55000
        mmWidth = 38800
        mmHeight = 4000
      end
      object ppLabel30: TppLabel
        Caption = 'Produto'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 3100
        mmTop = 55300
        mmWidth = 40000
        mmHeight = 3400
      end
      object ppLabel31: TppLabel
        Caption = 'SIF'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 73000
        mmTop = 55300
        mmWidth = 12000
        mmHeight = 3400
      end
      object ppLabel32: TppLabel
        Caption = 'Caixas'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 93100
        mmTop = 55300
        mmWidth = 11000
        mmHeight = 3400
      end
      object ppLabel27: TppLabel
        Caption = 'Sobras'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 105900
        mmTop = 55300
        mmWidth = 12000
        mmHeight = 3400
      end
      object ppLabel33: TppLabel
        Caption = 'Peças'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 129300
        mmTop = 55300
        mmWidth = 10000
        mmHeight = 3400
      end
      object ppLabel28: TppLabel
        Caption = 'Sobras'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 142200
        mmTop = 55300
        mmWidth = 12000
        mmHeight = 3400
      end
      object ppLabel34: TppLabel
        Caption = 'Peso'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 170100
        mmTop = 55300
        mmWidth = 9000
        mmHeight = 3400
      end
      object ppLabel29: TppLabel
        Caption = 'Sobras'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 184300
        mmTop = 55300
        mmWidth = 12000
        mmHeight = 3400
      end
      object ppLine7: TppLine
        Position = lpTop
        Weight = 0.75
        mmLeft = 0
        mmTop = 59000
        mmWidth = 197300
        mmHeight = 1000
      end
    end
    object ppDetailBand2: TppDetailBand
      PrintHeight = phDynamic
      mmHeight = 5300
      object ppShape12: TppShape
        Brush.Color = 15461355
        Pen.Style = psClear
        mmLeft = 88000
        mmTop = 0
        mmWidth = 31000
        mmHeight = 5300
      end
      object ppShape13: TppShape
        Brush.Color = 15461355
        Pen.Style = psClear
        mmLeft = 122500
        mmTop = 0
        mmWidth = 32700
        mmHeight = 5300
      end
      object ppShape14: TppShape
        Brush.Color = 15461355
        Pen.Style = psClear
        mmLeft = 158500
        mmTop = 0
        mmWidth = 38800
        mmHeight = 5300
      end
      object ppDBMemoProdutoSintetico: TppDBMemo
        DataField = 'PRODUTO'
        DataPipeline = ppBDEPipelineSintetico
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        Stretch = True
        mmLeft = 1600
        mmTop = 800
        mmWidth = 65600
        mmHeight = 3600
      end
      object ppDBTextSifSintetico: TppDBText
        DataField = 'SIF'
        DataPipeline = ppBDEPipelineSintetico
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 68800
        mmTop = 800
        mmWidth = 17000
        mmHeight = 3600
      end
      object ppDBTextSintetico1: TppDBText
        DataField = 'QUANTIDADE_ETQ_PRODUCAO'
        DataPipeline = ppBDEPipelineSintetico
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 89600
        mmTop = 800
        mmWidth = 13000
        mmHeight = 3600
      end
      object ppDBTextSintetico2: TppDBText
        DataField = 'QUANTIDADE_ETQ_SOBRA'
        DataPipeline = ppBDEPipelineSintetico
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 104900
        mmTop = 800
        mmWidth = 13000
        mmHeight = 3600
      end
      object ppDBTextSintetico3: TppDBText
        DataField = 'QUANTIDADE_PECA_PRODUCAO'
        DataPipeline = ppBDEPipelineSintetico
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 124100
        mmTop = 800
        mmWidth = 14000
        mmHeight = 3600
      end
      object ppDBTextSintetico4: TppDBText
        DataField = 'QUANTIDADE_PECA_SOBRA'
        DataPipeline = ppBDEPipelineSintetico
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 140200
        mmTop = 800
        mmWidth = 14000
        mmHeight = 3600
      end
      object ppDBTextSintetico5: TppDBText
        DataField = 'PESO_PRODUCAO'
        DataPipeline = ppBDEPipelineSintetico
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0.000;-#,0.000'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 160000
        mmTop = 800
        mmWidth = 17500
        mmHeight = 3600
      end
      object ppDBTextSintetico6: TppDBText
        DataField = 'PESO_SOBRA'
        DataPipeline = ppBDEPipelineSintetico
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        DisplayFormat = '#,0.000;-#,0.000'
        Alignment = taRightJustify
        Transparent = True
        mmLeft = 178800
        mmTop = 800
        mmWidth = 17500
        mmHeight = 3600
      end
    end
    object ppFooterBand2: TppFooterBand
      mmHeight = 4200
      object ppLine9: TppLine
        Position = lpTop
        Weight = 0.75
        mmLeft = 0
        mmTop = 0
        mmWidth = 197300
        mmHeight = 800
      end
      object ppLabel49: TppLabel
        Caption = 'Zerbinal Software'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 0
        mmTop = 600
        mmWidth = 40000
        mmHeight = 3400
      end
      object ppLabel54: TppLabel
        Caption = 'Usuário:'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 60100
        mmTop = 600
        mmWidth = 60000
        mmHeight = 3400
      end
      object ppLabel50: TppLabel
        Caption = 'Emissão'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 124000
        mmTop = 600
        mmWidth = 12000
        mmHeight = 3400
      end
      object ppSystemVariable3: TppSystemVariable
        VarType = vtPrintDateTime
        DisplayFormat = 'dd/mm/yyyy h:nn:ss'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 136500
        mmTop = 600
        mmWidth = 30000
        mmHeight = 3400
      end
      object ppLabel51: TppLabel
        Caption = 'Pagina'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 172000
        mmTop = 600
        mmWidth = 10000
        mmHeight = 3400
      end
      object ppSystemVariable4: TppSystemVariable
        VarType = vtPageNo
        Alignment = taRightJustify
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
        Font.Color = clBlack
        Transparent = True
        mmLeft = 182500
        mmTop = 600
        mmWidth = 14800
        mmHeight = 3400
      end
    end
    object ppSummaryBand1: TppSummaryBand
      mmHeight = 7700
      object ppLine10: TppLine
        Position = lpTop
        Weight = 0.75
        mmLeft = 0
        mmTop = 500
        mmWidth = 197300
        mmHeight = 800
      end
      object ppDBCalc13: TppDBCalc
        DataField = 'QUANTIDADE_ETQ_PRODUCAO'
        DataPipeline = ppBDEPipelineSintetico
        DBCalcType = dcSum
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 85600
        mmTop = 2000
        mmWidth = 17000
        mmHeight = 3400
      end
      object ppDBCalc14: TppDBCalc
        DataField = 'QUANTIDADE_ETQ_SOBRA'
        DataPipeline = ppBDEPipelineSintetico
        DBCalcType = dcSum
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 100900
        mmTop = 2000
        mmWidth = 17000
        mmHeight = 3400
      end
      object ppDBCalc15: TppDBCalc
        DataField = 'QUANTIDADE_PECA_PRODUCAO'
        DataPipeline = ppBDEPipelineSintetico
        DBCalcType = dcSum
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 120100
        mmTop = 2000
        mmWidth = 18000
        mmHeight = 3400
      end
      object ppDBCalc16: TppDBCalc
        DataField = 'QUANTIDADE_PECA_SOBRA'
        DataPipeline = ppBDEPipelineSintetico
        DBCalcType = dcSum
        DisplayFormat = '#,0;-#,0'
        Alignment = taRightJustify
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 136200
        mmTop = 2000
        mmWidth = 18000
        mmHeight = 3400
      end
      object ppDBCalc17: TppDBCalc
        DataField = 'PESO_PRODUCAO'
        DataPipeline = ppBDEPipelineSintetico
        DBCalcType = dcSum
        DisplayFormat = '#,0.000;-#,0.000'
        Alignment = taRightJustify
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 156000
        mmTop = 2000
        mmWidth = 21500
        mmHeight = 3400
      end
      object ppDBCalc18: TppDBCalc
        DataField = 'PESO_SOBRA'
        DataPipeline = ppBDEPipelineSintetico
        DBCalcType = dcSum
        DisplayFormat = '#,0.000;-#,0.000'
        Alignment = taRightJustify
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
        Font.Color = clBlack
        Transparent = True
        mmLeft = 174800
        mmTop = 2000
        mmWidth = 21500
        mmHeight = 3400
      end
    end
  end
end
