// The cost-object report window, empty for now: its caption and size only.
object F_RConsumoObjetoCusto: TF_RConsumoObjetoCusto
  Left = 0
  Top = 0
  BorderStyle = bsSingle
  Caption = 'Consumo por Objeto de Custo'
  ClientWidth = 520
  ClientHeight = 320
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  Position = poScreenCenter
end
