object F_PesquisaGlobal2: TF_PesquisaGlobal2
  Left = 0
  Top = 0
  Width = 480
  Height = 320
  Caption = 'Pesquisa'
end
