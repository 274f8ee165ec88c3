// The single window: the exit button first in the tool strip, Esc through the window's menu,
// Enter as the next control (key preview), the active window's name kept in U_QUORM.
inherited F_Single_Form5: TF_Single_Form5
  BorderStyle = bsSizeable
  BorderIcons = [biSystemMenu, biMinimize]
  Font.Color = clBlack
  KeyPreview = True
  PopupMenu = PopupMenu3
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnKeyPress = FormKeyPress
  OnShow = FormShow
  inherited Panel_ToolBar: TPanel
    inherited ToolBar1: TToolBar
      object B_Sair: TSpeedButton
        Left = 1
        Top = 0
        Width = 65
        Height = 26
        Caption = '&Sair'
        Hint = 'Fechar a tela'
        ShowHint = True
        Flat = True
        Layout = blGlyphTop
        Font.Color = clNavy
        Font.Style = [fsBold]
        ParentFont = False
        Glyph.Data = {
89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
0D000000424944415478DA63601862A0E13F614CA281CF4E4CC389470DA4BE81
27E4E4FE53DD40028692EE6502861236106600363C385C48D330A47A2C0F939C
42E5E26B100200E671A6BB5618768E0000000049454E44AE426082
        }
        OnClick = B_SairClick
      end
    end
  end
  object PopupMenu3: TPopupMenu
    object Sair1: TMenuItem
      Caption = '&Sair'
      ShortCut = 27
      OnClick = Sair1Click
    end
  end
end
