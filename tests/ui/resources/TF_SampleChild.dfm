// A descendant lists only what it changes.
inherited F_SampleChild: TF_SampleChild
  Caption = 'Janela Derivada'
  inherited B_Abrir: TSpeedButton
    Caption = '&Fechar'
    OnClick = B_SairClick
  end
  object lbExtra: TLabel
    Left = 12
    Top = 355
    Caption = 'Derivada'
  end
end
