object F_PesquisaGlobal5: TF_PesquisaGlobal5
  Left = 0
  Top = 0
  Width = 480
  Height = 320
  Caption = 'Pesquisa'
end
