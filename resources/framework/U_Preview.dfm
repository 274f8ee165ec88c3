object F_Preview: TF_Preview
  Left = 0
  Top = 0
  Width = 800
  Height = 600
  Caption = 'Visualização'
  Position = poScreenCenter
  WindowState = wsMaximized
  PopupMenu = PopupMenu1
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  OnShow = FormShow
  object Panel_ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 800
    Height = 52
    Align = alTop
    BevelOuter = bvNone
    Color = clWhite
    TabOrder = 0
    object B_Sair: TSpeedButton
      Left = 4
      Top = 5
      Width = 65
      Height = 42
      Caption = '&Sair'
      Hint = 'Fechar a janela'
      ShowHint = True
      Flat = True
      Glyph.Data = {
        89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
        0D000000474944415478DA63601852A0C181E13F3E4C9681CF4E4CC38A47B081
        271818FE8330555D48B4A1A478992843B11908D3880F0FAC8154F732CD238526
        C96698653DAA165F8312000035B883A8E4B7C3400000000049454E44AE426082
      }
      Layout = blGlyphTop
      Font.Color = clNavy
      Font.Style = [fsBold]
      OnClick = B_SairClick
    end
    object B_Imprime: TSpeedButton
      Left = 70
      Top = 5
      Width = 65
      Height = 42
      Caption = '&Imprime'
      Hint = 'Imprimir o relatório'
      ShowHint = True
      Flat = True
      Glyph.Data = {
        89504E470D0A1A0A0000000D49484452000000140000001408060000008D891D
        0D000000394944415478DA63601892C0C6C6E63F3198240309815103C98F08A2
        2368C00D6438C100C683D74092BD4C4C2C0F7103875ED6A36AF135A800005DD5
        0667B7AE11C30000000049454E44AE426082
      }
      Layout = blGlyphTop
      Font.Color = clNavy
      Font.Style = [fsBold]
      OnClick = B_ImprimeClick
    end
    object GroupBox_Paginacao: TGroupBox
      Left = 144
      Top = 2
      Width = 214
      Height = 46
      Caption = 'Paginação'
      TabOrder = 0
      object SpeedButton3: TSpeedButton
        Left = 6
        Top = 16
        Width = 24
        Height = 24
        Hint = 'Primeira página'
        ShowHint = True
        Flat = True
        Glyph.Data = {
          89504E470D0A1A0A0000000D49484452000000100000001008060000001FF3FF
          610000003A4944415478DA63601882A0E13F01497C0A08C9E355009323CB0064
          CD241B80AE992403B069A6AF01147B812A81489568243A21519C940700000023
          8E5CC3EFAFE5750000000049454E44AE426082
        }
        OnClick = SpeedButton3Click
      end
      object SpeedButton4: TSpeedButton
        Left = 31
        Top = 16
        Width = 24
        Height = 24
        Hint = 'Página anterior'
        ShowHint = True
        Flat = True
        Glyph.Data = {
          89504E470D0A1A0A0000000D49484452000000100000001008060000001FF3FF
          61000000364944415478DA63601862A0E13F859AC93600A6992C039035936C00
          BA66920CC0A699BE0650EC05AA042255A2912A09892A499946000098063ED7F4
          E88C1B0000000049454E44AE426082
        }
        OnClick = SpeedButton4Click
      end
      object NumEdit1: TNumEdit
        Left = 58
        Top = 18
        Width = 96
        Height = 21
        Hint = 'Ir para a página ...'
        ShowHint = True
        TabOrder = 0
        Alignment = taCenter
        Decimals = 0
        ShowSeparator = True
        Value = 1
        OnEnter = NumEdit1Enter
        OnExit = NumEdit1Exit
        OnKeyDown = NumEdit1KeyDown
      end
      object SpeedButton5: TSpeedButton
        Left = 157
        Top = 16
        Width = 24
        Height = 24
        Hint = 'Próxima página'
        ShowHint = True
        Flat = True
        Glyph.Data = {
          89504E470D0A1A0A0000000D49484452000000100000001008060000001FF3FF
          61000000314944415478DA63601884A0E13F150CA0C8109801641B826C005986
          A01B40B221D80C20C9109A183070813870096928010031DA3ED73609C8620000
          000049454E44AE426082
        }
        OnClick = SpeedButton5Click
      end
      object SpeedButton6: TSpeedButton
        Left = 182
        Top = 16
        Width = 24
        Height = 24
        Hint = 'Última página'
        ShowHint = True
        Flat = True
        Glyph.Data = {
          89504E470D0A1A0A0000000D49484452000000100000001008060000001FF3FF
          61000000354944415478DA63601864A0E13F150CC067082179B8025C8A483200
          9B42920D40574C9601C81A06C680810B448AA291A28434D40000F6655CC3B9AD
          BBB30000000049454E44AE426082
        }
        OnClick = SpeedButton6Click
      end
    end
    object GroupBox_Zoom: TGroupBox
      Left = 364
      Top = 2
      Width = 150
      Height = 46
      Caption = 'Zoom'
      TabOrder = 1
      object AdrockComboBox1: TComboBox
        Left = 8
        Top = 17
        Width = 134
        Height = 21
        Hint = 'Zoom'
        ShowHint = True
        Style = csDropDownList
        DropDownCount = 9
        TabOrder = 0
        Items.Strings = (
          'Largura da Página'
          'Página Inteira'
          'Tamanho Normal'
          '10%'
          '25%'
          '50%'
          '75%'
          '100%'
          '150%')
        OnChange = AdrockComboBox1Change
      end
    end
  end
  object Panel_Status: TPanel
    Left = 0
    Top = 578
    Width = 800
    Height = 22
    Align = alBottom
    BevelOuter = bvLowered
    TabOrder = 2
    object L_Status: TLabel
      Left = 8
      Top = 4
      Width = 12
      Height = 13
      Caption = '...'
      Font.Style = [fsBold]
    end
  end
  object ppViewer1: TppViewer
    Left = 0
    Top = 52
    Width = 800
    Height = 526
    Align = alClient
    TabOrder = 1
    ZoomSetting = zsPageWidth
    ZoomPercentage = 100
    OnPageChange = ppViewer1PageChange
    OnStatusChange = ppViewer1StatusChange
  end
  object PopupMenu1: TPopupMenu
    object Imprime1: TMenuItem
      Caption = 'Imprime'
      ShortCut = 16464
      OnClick = Imprime1Click
    end
    object Irparapgina1: TMenuItem
      Caption = 'Ir para página ...'
      ShortCut = 16455
      OnClick = Irparapgina1Click
    end
    object Zoom1: TMenuItem
      Caption = 'Zoom'
      ShortCut = 16474
      OnClick = Zoom1Click
    end
    object Sair1: TMenuItem
      Caption = 'Sair'
      ShortCut = 27
      OnClick = Sair1Click
    end
  end
end
