object F_Erro: TF_Erro
  Left = 0
  Top = 0
  Width = 480
  Height = 320
  Caption = 'Erro'
end
