object F_SampleDialog: TF_SampleDialog
  BorderStyle = bsDialog
  Caption = 'Di'#225'logo'
  ClientHeight = 90
  ClientWidth = 260
  Position = poOwnerFormCenter
  object EditValor: TEdit
    Left = 10
    Top = 10
    Width = 240
    Height = 21
    TabOrder = 0
  end
  object B_Ok: TButton
    Left = 10
    Top = 50
    Caption = 'OK'
    ModalResult = mrOk
    TabOrder = 1
  end
  object B_Outro: TButton
    Left = 95
    Top = 50
    Caption = 'Outro'
    TabOrder = 2
    OnClick = B_OutroClick
  end
  object B_Pergunta: TButton
    Left = 180
    Top = 50
    Caption = 'Pergunta'
    TabOrder = 3
    OnClick = B_PerguntaClick
  end
end
