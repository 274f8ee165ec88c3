object F_PesquisaGlobal: TF_PesquisaGlobal
  Left = 0
  Top = 0
  Width = 480
  Height = 320
  Caption = 'Pesquisa'
end
