// The consult window: the consult toolbar after the exit button, and a print dialog.
inherited F_Consult_Form5: TF_Consult_Form5
  Caption = 'F_Consult_Form5'
  BorderIcons = [biSystemMenu, biMinimize, biMaximize]
  inherited Panel_ToolBar: TPanel
    inherited ToolBar1: TToolBar
      inherited B_Sair: TSpeedButton
        Hint = 'Fechar a janela'
      end
      object ToolButton1: TToolButton
        Left = 66
        Top = 0
        Width = 8
        Style = tbsDivider
      end
      object B_Localiza: TSpeedButton
        Left = 74
        Top = 0
        Width = 65
        Height = 26
        Caption = '&Localizar'
        Hint = 'Localiza um registro'
        ShowHint = True
        Flat = True
        Layout = blGlyphTop
        Font.Color = clNavy
        Font.Style = [fsBold]
        ParentFont = False
        Glyph.Data = {
89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
0D000000594944415478DA6360A03F68F84F25437061AA1A46B2A1084D271EFE
C7C0241A8ADF30320C256C18A6A1F4339038EF92E8EDC1ED659AC432D5D321F1
39A5A2A2028CA996976106926828FED2864243B183A1672855CB75988100F447
9C9ABE77CF1A0000000049454E44AE426082
        }
        OnClick = B_LocalizaClick
      end
      object b_detalhe: TSpeedButton
        Left = 139
        Top = 0
        Width = 65
        Height = 26
        Caption = '&Detalhes'
        Hint = 'Exibir detalhes do item selecionado'
        ShowHint = True
        Flat = True
        Layout = blGlyphTop
        Font.Color = clNavy
        Font.Style = [fsBold]
        ParentFont = False
        Glyph.Data = {
89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
0D000000314944415478DA63601882A0E13F69980803414023EA045E0C022419
480C18580347BD3CEAE5512FD3DD85542EBE06190000256937C367EFC7470000
000049454E44AE426082
        }
      end
      object b_imprime: TSpeedButton
        Left = 204
        Top = 0
        Width = 65
        Height = 26
        Caption = '&Imprime'
        Hint = 'Imprimir os dados da consulta'
        ShowHint = True
        Flat = True
        Layout = blGlyphTop
        Font.Color = clNavy
        Font.Style = [fsBold]
        ParentFont = False
        Glyph.Data = {
89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
0D000000394944415478DA63601892A0A2A2E23F3198240309815103B18186FF
304CBC810D48188B81C4C62E666C8F1A48330329C3A33985A6C5D7A002002E7B
2DA571522DD30000000049454E44AE426082
        }
      end
      object b_grafico: TSpeedButton
        Left = 269
        Top = 0
        Width = 65
        Height = 26
        Caption = '&Gr'#225'fico'
        Hint = 'Exibir o gr'#225'fico da consulta'
        Visible = False
        Flat = True
        Layout = blGlyphTop
        Font.Color = clNavy
        Font.Style = [fsBold]
        ParentFont = False
        Glyph.Data = {
89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
0D000000334944415478DA63601842A0E1FFA881B4315023EAC47F181EA1063E
EB11F90FC30363A0488FC67F181E3570781A48091E2A0000CA43D641E4F5BD98
0000000049454E44AE426082
        }
      end
    end
  end
  object PrintDialog1: TPrintDialog
  end
end
