// The sample window: one of every control of the window layer.
object F_Sample: TF_Sample
  Left = 0
  Top = 0
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biMinimize]
  Caption = 'Janela de Exemplo'
  ClientHeight = 380
  ClientWidth = 560
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  Font.Color = clBlack
  KeyPreview = True
  Position = poScreenCenter
  PopupMenu = PopupForm
  OnCreate = FormCreate
  OnShow = FormShow
  OnKeyDown = FormKeyDown
  OnKeyPress = FormKeyPress
  OnClose = FormClose
  OnDestroy = FormDestroy
  object Panel_ToolBar: TPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 37
    Align = alTop
    BevelOuter = bvNone
    Color = clWhite
    object Panel_TopToolBar: TPanel
      Left = 0
      Top = 0
      Width = 560
      Height = 5
      Align = alTop
      BevelOuter = bvNone
      Color = clWhite
    end
    object ToolBar1: TToolBar
      Left = 0
      Top = 5
      Width = 560
      Height = 30
      ButtonHeight = 26
      ButtonWidth = 70
      Color = clWhite
      object Panel_Separator_1: TPanel
        Left = 0
        Top = 0
        Width = 1
        Height = 26
        BevelOuter = bvNone
        Color = clWhite
      end
      object B_Sair: TSpeedButton
        Left = 1
        Top = 0
        Width = 65
        Height = 26
        Hint = 'Fechar a tela'
        Caption = '&Sair'
        Flat = True
        Font.Color = clNavy
        Font.Height = -11
        Font.Name = 'MS Sans Serif'
        Font.Style = [fsBold]
        Glyph.Data = {
          89504e470d0a1a0a0000000d49484452000000100000001008060000001ff3ff610000002a4944415478da63601844a0e13f6918ab01a458464b034ec8c9fdc786470da0a70103990e284aca0304008e208a415cc6f43c0000000049454e44ae426082
        }
        Layout = blGlyphTop
        ParentFont = False
        ShowHint = True
        OnClick = B_SairClick
      end
      object ToolButton1: TToolButton
        Left = 66
        Top = 0
        Width = 8
        Style = tbsDivider
      end
      object B_Abrir: TSpeedButton
        Left = 74
        Top = 0
        Width = 65
        Height = 26
        Caption = '&Abrir'
        Flat = True
        Font.Color = clNavy
        Font.Style = [fsBold]
        ParentFont = False
        OnClick = B_AbrirClick
      end
      object B_Erro: TToolButton
        Left = 139
        Top = 0
        Caption = 'Erro'
        OnClick = B_ErroClick
      end
      object B_Aborta: TToolButton
        Left = 209
        Top = 0
        Caption = 'Aborta'
        OnClick = B_AbortaClick
      end
    end
  end
  object Bevel_Panel: TBevel
    Left = 0
    Top = 37
    Width = 560
    Height = 2
    Align = alTop
    Shape = bsBottomLine
  end
  object Label1: TLabel
    Left = 12
    Top = 52
    Caption = 'C'#243'digo:'
  end
  object lbDescricao: TLabel
    Left = 210
    Top = 52
    Caption = '<Todos>'
    Font.Style = [fsBold]
  end
  object Edit1: TEdit
    Left = 80
    Top = 48
    Width = 120
    Height = 21
    PopupMenu = PopupEdit
    TabOrder = 0
    OnEnter = Edit1Enter
    OnExit = Edit1Exit
    OnKeyDown = Edit1KeyDown
    OnKeyPress = Edit1KeyPress
  end
  object Edit2: TEdit
    Left = 80
    Top = 74
    Width = 120
    Height = 21
    TabOrder = 1
    Text = 'segundo'
    OnEnter = Edit2Enter
    OnExit = Edit2Exit
  end
  object Memo1: TMemo
    Left = 290
    Top = 48
    Width = 150
    Height = 60
    Lines = (
      'linha 1'
      'linha 2')
    TabOrder = 2
  end
  object CheckBox1: TCheckBox
    Left = 12
    Top = 104
    Width = 140
    Height = 17
    AllowGrayed = True
    Caption = 'Visualizar Sobras'
    State = cbGrayed
    TabOrder = 3
    OnClick = CheckBox1Click
  end
  object GroupBox1: TGroupBox
    Left = 12
    Top = 128
    Width = 200
    Height = 70
    Caption = 'Tipo'
    TabOrder = 4
    object RadioButton1: TRadioButton
      Left = 10
      Top = 20
      Width = 150
      Height = 17
      Caption = 'Anal'#237'tico'
      Checked = True
      TabOrder = 0
    end
    object RadioButton2: TRadioButton
      Left = 10
      Top = 42
      Width = 150
      Height = 17
      Caption = 'Sint'#233'tico'
      TabOrder = 1
    end
  end
  object RadioGroup1: TRadioGroup
    Left = 220
    Top = 116
    Width = 150
    Height = 82
    Caption = 'Ordem'
    ItemIndex = 0
    Items = (
      'C'#243'digo'
      'Descri'#231#227'o'
      'Data')
    TabOrder = 5
    OnClick = RadioGroup1Click
  end
  object ComboBox1: TComboBox
    Left = 12
    Top = 210
    Width = 200
    Height = 21
    Style = csDropDownList
    ItemIndex = 0
    Items = (
      'Empresa 1'
      'Empresa 2')
    TabOrder = 6
    OnChange = ComboBox1Change
  end
  object ListBox1: TListBox
    Left = 220
    Top = 210
    Width = 150
    Height = 80
    MultiSelect = True
    Items = (
      'Alfa'
      'Beta'
      'Gama')
    TabOrder = 7
    OnClick = ListBox1Click
  end
  object Image1: TImage
    Left = 460
    Top = 48
    Width = 24
    Height = 24
    Picture.Data = {
      89504e470d0a1a0a0000000d4948445200000018000000180806000000e0773df8000000464944415478da63f84f63c030fc2d90ab384110936d01318613b2848152830959447f0b28311c9b250cd4361cdd92510b462d18b580de397978147674a90fe856a30d894a1f00a8ec08fbe9f6543e0000000049454e44ae426082
    }
  end
  object Panel2: TPanel
    Left = 390
    Top = 116
    Width = 150
    Height = 100
    Caption = 'Painel'
    TabOrder = 8
    object Edit3: TEdit
      Left = 10
      Top = 70
      Width = 130
      Height = 21
      TabOrder = 0
    end
  end
  object Gauge1: TGauge
    Left = 12
    Top = 300
    Width = 358
    Height = 20
    ForeColor = clNavy
    Progress = 40
  end
  object ProgressBar1: TProgressBar
    Left = 12
    Top = 330
    Width = 358
    Height = 16
    Position = 60
  end
  object PopupEdit: TPopupMenu
    object Limpar1: TMenuItem
      Caption = '&Limpar'
      ShortCut = 16460
      OnClick = Limpar1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Desfazer1: TMenuItem
      Caption = 'Desfazer'
      ShortCut = 27
      OnClick = Desfazer1Click
    end
  end
  object PopupForm: TPopupMenu
    object Sair1: TMenuItem
      Caption = '&Sair'
      ShortCut = 27
      OnClick = Sair1Click
    end
    object Pesquisar1: TMenuItem
      Caption = 'Pesquisar'
      ShortCut = 'F3'
      OnClick = Pesquisar1Click
    end
  end
  object SaveDialog1: TSaveDialog
    DefaultExt = 'xlsx'
    Filter = 'Excel|*.xlsx|PDF|*.pdf'
    Options = [ofOverwritePrompt, ofHideReadOnly]
  end
end
