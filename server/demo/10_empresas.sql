-- Demo companies, the companies each demo user may see, access rights, configuration.
INSERT INTO quorm_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, cidade, uf, sif, logotipo) VALUES
  (1, 'Frigorífico Vale do Taquari Ltda', 'Vale do Taquari', '12.345.678/0001-90', 'Lajeado', 'RS', '1234', NULL),
  (2, 'Frigorífico Vale do Taquari Ltda - Filial Encantado', 'Vale Encantado', '12.345.678/0002-71', 'Encantado', 'RS', NULL, NULL),
  (3, 'Carnes Serra Gaúcha S.A.', 'Serra Gaúcha', '98.765.432/0001-10', 'Caxias do Sul', 'RS', '4321', NULL),
  (4, 'Distribuidora Pampa Alimentos Ltda', 'Pampa', '45.678.901/0001-23', 'Santa Maria', 'RS', NULL, NULL);

INSERT INTO quorm.usuario_empresa (usuario, codigo_empresa) VALUES
  ('DEMO', 1), ('DEMO', 2), ('DEMO', 3),
  ('DEMO2', 1);

INSERT INTO quorm.config_quorm (id, plano_contas_unificado, nome_sistema) VALUES (1, 1, 'QUORM ERP');

INSERT INTO quorm.direito_acesso (usuario, nome_form, acao) VALUES
  ('DEMO', 'F_RConsumoObjetoCusto', 'print'),
  ('DEMO', 'F_Print_Form', 'print');
