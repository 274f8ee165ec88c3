object F_PesquisaGlobal5Report: TF_PesquisaGlobal5Report
  Left = 0
  Top = 0
  Width = 480
  Height = 320
  Caption = 'Pesquisa'
end
