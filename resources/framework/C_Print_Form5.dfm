// The report-filter base: the white tool strip with "Visualiza", "Imprime" and "Sair" (the export
// and e-mail buttons hidden), a print dialog and the translation table of the buttons. The body is
// the descendant's.
object F_Print_Form5: TF_Print_Form5
  Left = 0
  Top = 0
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu]
  Caption = 'Relatorio'
  ClientWidth = 481
  ClientHeight = 199
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  KeyPreview = True
  Position = poScreenCenter
  OnCreate = FormCreate
  OnKeyPress = FormKeyPress
  OnShow = FormShow
  object Panel_ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 481
    Height = 37
    Align = alTop
    BevelOuter = bvNone
    Color = clWhite
    TabOrder = 0
    object Panel_TopToolBar: TPanel
      Left = 0
      Top = 0
      Width = 481
      Height = 5
      Align = alTop
      BevelOuter = bvNone
      Color = clWhite
      TabOrder = 0
    end
    object ToolBar1: TToolBar
      Left = 0
      Top = 5
      Width = 481
      Height = 30
      Align = alTop
      ButtonHeight = 26
      ButtonWidth = 70
      Color = clWhite
      Flat = True
      ParentColor = False
      ShowCaptions = True
      TabOrder = 1
      object B_Visualiza: TSpeedButton
        Left = 0
        Top = 0
        Width = 65
        Height = 26
        Caption = '&Visualiza'
        Hint = 'Exibir o relat'#243'rio em v'#237'deo'
        ShowHint = True
        Flat = True
        Layout = blGlyphTop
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
        Left = 65
        Top = 0
        Width = 65
        Height = 26
        Caption = '&Imprime'
        Hint = 'Imprimir o relat'#243'rio'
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
        OnClick = B_ImprimeClick
      end
      object B_Exportar: TSpeedButton
        Left = 130
        Top = 0
        Width = 65
        Height = 26
        Caption = 'E&xportar'
        Hint = 'Exportar'
        ShowHint = True
        Visible = False
        Flat = True
        Layout = blGlyphTop
        Font.Color = clNavy
        Font.Style = [fsBold]
        ParentFont = False
        Glyph.Data = {
89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
0D0000003C4944415478DA636018D940A447E33F319824030981116E2041C3C9
3110AFA1E47819AFA1C41A4874721A3017D22C0CA91ECB0393B0A95A388C0C00
00EC78E9340498AA520000000049454E44AE426082
        }
      end
      object B_Envia: TSpeedButton
        Left = 195
        Top = 0
        Width = 65
        Height = 26
        Caption = '&Envia'
        Hint = 'Enviar E-mail'
        ShowHint = True
        Visible = False
        Flat = True
        Layout = blGlyphTop
        Font.Color = clNavy
        Font.Style = [fsBold]
        ParentFont = False
        Glyph.Data = {
89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
0D0000003B4944415478DA63601805831934FCA70CE331905840D0407485840C
42E5E33110DD767C62441B88DD5BF8D4106920F161396A200D12F628182C0000
D27FD956770544FA0000000049454E44AE426082
        }
      end
      object B_Sair: TSpeedButton
        Left = 260
        Top = 0
        Width = 65
        Height = 26
        Caption = '&Sair'
        Hint = 'Fechar a janela'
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
      object ToolButton1: TToolButton
        Left = 325
        Top = 0
        Width = 8
        Style = tbsDivider
      end
    end
    object Bevel_Panel: TBevel
      Left = 0
      Top = 35
      Width = 481
      Height = 2
      Align = alBottom
      Shape = bsBottomLine
    end
  end
  object PrintDialog1: TPrintDialog
  end
  // Rows keyed by component name; the key TF_Print_Form5 is the window itself and applies only to
  // a window of exactly that class, so a descendant keeps its own caption. The font and
  // character-set sections repeat the resource's values in the Portuguese column only.
  object siLang_F_Print_Form5: TsiLang
    Version = '6.1.0.1'
    NumOfLanguages = 3
    LangNames.Strings = (
      'Portuguese'
      'Spanish'
      'English')
    Language = 'Portuguese'
    LangDelim = 1
    LangDispatcher = DataModule_Library.siLangDispatcher_Main
    Captions.Strings = (
      'TF_Print_Form5'#1'Relatorio'#1'Reporte'#1'Report'#1
      'B_Visualiza'#1'&Visualiza'#1'&Ver'#1'&View'#1
      'B_Imprime'#1'&Imprime'#1'&Imprime'#1'&Print'#1
      'B_Envia'#1'&Envia'#1'&Envia'#1'&Send'#1
      'B_Sair'#1'&Sair'#1'&Salir'#1'E&xit'#1)
    Hints.Strings = (
      'B_Visualiza'#1'Exibir o relat'#243'rio em v'#237'deo'#1'Vea el informe en video'#1'View the report on video'#1
      'B_Imprime'#1'Imprimir o relat'#243'rio'#1'Imprimir el informe'#1'Print the report'#1
      'B_Envia'#1'Enviar E-mail'#1'Enviar correo'#1'Send E-mail'#1
      'B_Sair'#1'Fechar a janela'#1'Cierre la ventana'#1'Close the window'#1)
    Fonts.Strings = (
      'TF_Print_Form5'#1'MS Sans Serif'#1
      'B_Visualiza'#1'MS Sans Serif'#1
      'B_Imprime'#1'MS Sans Serif'#1
      'B_Envia'#1'MS Sans Serif'#1
      'B_Sair'#1'MS Sans Serif'#1)
    Charsets.Strings = (
      'TF_Print_Form5'#1'ANSI_CHARSET'#1
      'B_Visualiza'#1'DEFAULT_CHARSET'#1
      'B_Imprime'#1'DEFAULT_CHARSET'#1
      'B_Envia'#1'DEFAULT_CHARSET'#1
      'B_Sair'#1'DEFAULT_CHARSET'#1)
    Dialogs.Strings = (
      'mtWarning'#1'Warning'#1'Advertencia'#1'Warning'#1
      'mtError'#1'Error'#1'Error'#1'Error'#1
      'mtInformation'#1'Information'#1'Informaci'#243'n'#1'Information'#1
      'mtConfirmation'#1'Confirm'#1'Confirmar'#1'Confirm'#1
      'mbYes'#1'&Yes'#1'&S'#237#1'&Yes'#1
      'mbNo'#1'&No'#1'&No'#1'&No'#1
      'mbOK'#1'OK'#1'OK'#1'OK'#1
      'mbCancel'#1'Cancel'#1'Cancelar'#1'Cancel'#1
      'mbAbort'#1'&Abort'#1'&Abortar'#1'&Abort'#1
      'mbRetry'#1'&Retry'#1'&Reintente'#1'&Retry'#1
      'mbIgnore'#1'&Ignore'#1'&Pasar por alto'#1'&Ignore'#1
      'mbAll'#1'&All'#1'&Todo'#1'&All'#1
      'mbNoToAll'#1'N&o to All'#1'N&o a todo'#1'N&o to All'#1
      'mbYesToAll'#1'Yes to &All'#1'S'#237' &a todo'#1'Yes to &All'#1
      'mbHelp'#1'&Help'#1'&Ayudar'#1'&Help'#1)
  end
end
