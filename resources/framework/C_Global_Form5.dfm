// The visual shell of the single and consult windows: the white tool strip. Descendants put their
// tool buttons (flat speed buttons, 65 x 26, bold navy text, glyph above) into ToolBar1.
object F_Global_Form5: TF_Global_Form5
  Left = 0
  Top = 0
  BorderStyle = bsSingle
  Caption = '<Inserir um T'#237'tulo>'
  ClientWidth = 520
  ClientHeight = 320
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  Position = poScreenCenter
  object Panel_ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 520
    Height = 37
    Align = alTop
    BevelOuter = bvNone
    Color = clWhite
    TabOrder = 0
    object Panel_TopToolBar: TPanel
      Left = 0
      Top = 0
      Width = 520
      Height = 5
      Align = alTop
      BevelOuter = bvNone
      Color = clWhite
      TabOrder = 0
    end
    object ToolBar1: TToolBar
      Left = 0
      Top = 5
      Width = 520
      Height = 30
      Align = alTop
      ButtonHeight = 26
      ButtonWidth = 70
      Color = clWhite
      Flat = True
      ParentColor = False
      ShowCaptions = True
      TabOrder = 1
      object Panel_Separator_1: TPanel
        Left = 0
        Top = 0
        Width = 1
        Height = 26
        BevelOuter = bvNone
        Color = clWhite
        TabOrder = 0
      end
    end
    object Bevel_Panel: TBevel
      Left = 0
      Top = 35
      Width = 520
      Height = 2
      Align = alBottom
      Shape = bsBottomLine
    end
  end
end
