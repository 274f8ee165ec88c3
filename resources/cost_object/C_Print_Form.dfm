// costobjrep's report-filter base: the white tool strip with "Visualiza", "Imprime" and "Sair"
// (glyphs beside the captions), the window's popup menu whose shortcuts the descendant binds
// (Ctrl+L, Ctrl+P, Esc) and a print dialog. The body is the descendant's.
object F_Print_Form: TF_Print_Form
  Left = 0
  Top = 0
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  Caption = 'Relatorio'
  ClientWidth = 467
  ClientHeight = 199
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  KeyPreview = True
  PopupMenu = PopupMenu1
  Position = poScreenCenter
  OnCreate = FormCreate
  OnKeyPress = FormKeyPress
  OnShow = FormShow
  object Panel_ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 467
    Height = 37
    Align = alTop
    BevelOuter = bvNone
    Color = clWhite
    TabOrder = 0
    object Panel_TopToolBar: TPanel
      Left = 0
      Top = 0
      Width = 467
      Height = 5
      Align = alTop
      BevelOuter = bvNone
      Color = clWhite
      TabOrder = 0
    end
    object ToolBar1: TToolBar
      Left = 0
      Top = 5
      Width = 467
      Height = 30
      Align = alTop
      ButtonHeight = 26
      ButtonWidth = 80
      Color = clWhite
      Flat = True
      ParentColor = False
      ShowCaptions = True
      TabOrder = 1
      object B_Visualiza: TSpeedButton
        Left = 0
        Top = 0
        Width = 80
        Height = 26
        Caption = '&Visualiza'
        Hint = 'Exibe o relat'#243'rio no v'#237'deo'
        ShowHint = True
        Flat = True
        Layout = blGlyphLeft
        Font.Color = clNavy
        Font.Style = [fsBold]
        ParentFont = False
        Glyph.Data = {
          89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
          0D000000374944415478DA63601842A0E13F65188B81D34EFC270B8F1A386AE0
          C83290CA590F3BA8A8A8F88F8C292E3206A781E886E0C20C43120000D95C5915
          90277BFE0000000049454E44AE426082
        }
        OnClick = B_VisualizaClick
      end
      object B_Imprime: TSpeedButton
        Left = 80
        Top = 0
        Width = 80
        Height = 26
        Caption = '&Imprime'
        Hint = 'Imprime o relat'#243'rio'
        ShowHint = True
        Flat = True
        Layout = blGlyphLeft
        Font.Color = clNavy
        Font.Style = [fsBold]
        ParentFont = False
        Glyph.Data = {
          89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
          0D000000394944415478DA63601892A0A2A2E23F3198240309815103B18186FF
          304CBC810D48188B81C4C62E666C8F1A48330329C3A33985A6C5D7A002002E7B
          2DA571522DD30000000049454E44AE426082
        }
        OnClick = B_ImprimeClick
      end
      object ToolButton7: TToolButton
        Left = 160
        Top = 0
        Width = 8
        Style = tbsDivider
      end
      object B_Sair: TSpeedButton
        Left = 168
        Top = 0
        Width = 80
        Height = 26
        Caption = '&Sair'
        Hint = 'Fecha a tela'
        ShowHint = True
        Flat = True
        Layout = blGlyphLeft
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
    object Bevel_Panel: TBevel
      Left = 0
      Top = 35
      Width = 467
      Height = 2
      Align = alBottom
      Shape = bsBottomLine
    end
  end
  // The window's own menu, so its shortcuts act wherever the focus is; the descendant's resource
  // binds the items.
  object PopupMenu1: TPopupMenu
    object Visualiza1: TMenuItem
      Caption = '&Visualiza'
      ShortCut = 16460
    end
    object Imprime1: TMenuItem
      Caption = '&Imprime'
      ShortCut = 16464
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Sair1: TMenuItem
      Caption = '&Sair'
      ShortCut = 27
    end
  end
  object PrintDialog1: TPrintDialog
    Options = [poPageNums]
  end
end
