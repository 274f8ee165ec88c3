// The form-resource format and the loader: values, nesting, inheritance, and errors that name
// the resource, the line and the component.
#include <gtest/gtest.h>

#include "SampleForms.h"
#include "db/DBTables.h"
#include "ui/Registry.h"
#include "ui/TestDriver.h"

namespace {

// Quoted parts join across + and #codes: 'It''s ' gives "It's ", and #233 becomes é in UTF-8. $
// marks hex, [..] a set, (..) a string list, {..} hex bytes that may span lines, and <..>
// collection items. The comment line and the child object are not properties, so 8 remain.
TEST(ResourceFormat, ParsesEveryKindOfValue) {
  TResourceObject o = ParseResource("values.res",
                                    "object X: TForm\n"
                                    "  Caption = 'It''s ' + 'caf'#233\n"
                                    "  Tag = -12\n"
                                    "  Color = $00FF0080\n"
                                    "  Ratio = 1.5e2\n"
                                    "  Font.Style = [fsBold, fsItalic]\n"
                                    "  Lines = ( 'a'\n 'b' )\n"
                                    "  Data = { 0A ff\n 10 }\n"
                                    "  Columns = < item\n Width = 3 end item end >\n"
                                    "  // a comment\n"
                                    "  object Y: TEdit end\n"
                                    "end\n");
  ASSERT_EQ(o.properties.size(), 8u);
  EXPECT_EQ(o.properties[0].value.AsString(), "It's caf\xC3\xA9");
  EXPECT_EQ(o.properties[1].value.AsInteger(), -12);
  EXPECT_EQ(o.properties[2].value.AsInteger(), 0x00FF0080);
  EXPECT_DOUBLE_EQ(static_cast<double>(o.properties[3].value.AsFloat()), 150.0);
  // AsSet builds a mask by position in the given names: fsBold is bit 0 and fsItalic is bit 1, so
  // 1 + 2 = 3.
  EXPECT_EQ(o.properties[4].value.AsSet({"fsBold", "fsItalic", "fsUnderline"}), 3u);
  // String lists join with CRLF after every line, including the last one.
  EXPECT_EQ(o.properties[5].value.AsStrings().Text(), "a\r\nb\r\n");
  EXPECT_EQ(o.properties[6].value.binary, (std::vector<uint8_t>{0x0A, 0xFF, 0x10}));
  ASSERT_EQ(o.properties[7].value.items.size(), 2u);
  // Each item holds its own properties: the first item has Width = 3, the second has none.
  EXPECT_EQ(o.properties[7].value.items[0].properties[0].name, "Width");
  ASSERT_EQ(o.children.size(), 1u);
  EXPECT_EQ(o.children[0].className, "TEdit");
  EXPECT_EQ(o.children[0].line, 14);
}

// A plain window class with one handler, for loading texts directly.
class TF_Plain : public TForm {
 public:
  explicit TF_Plain(TComponent* owner) : TForm(owner) {}
  void Click(TObject*) {}
  void Key(TObject*, char16_t&) {}
};
// PlainKey takes a char16_t&, so it fits only key-press events; one error case binds it to OnClick
// to get a parameter mismatch.
const bool kPlain = TClassRegistration<TF_Plain, TForm>()
                        .Handler("PlainClick", &TF_Plain::Click)
                        .Handler("PlainKey", &TF_Plain::Key)
                        .Register();

struct ErrorCase {
  const char* text;
  const char* expected;  // a part of the message
};

class ResourceErrors : public ::testing::TestWithParam<ErrorCase> {};

// Each text must raise an EResourceError whose message contains expected. A load that returns
// normally is recorded as a failure.
TEST_P(ResourceErrors, NameResourceLineAndComponent) {
  TF_Plain* f = new TF_Plain(nullptr);
  try {
    LoadResourceText(f, "bad.res", GetParam().text);
    ADD_FAILURE() << "no error for " << GetParam().text;
  } catch (const EResourceError& e) {
    EXPECT_NE(String(e.what()).find(GetParam().expected), String::npos) << e.what();
  }
  delete f;
}

INSTANTIATE_TEST_SUITE_P(
    Loader, ResourceErrors,
    ::testing::Values(
        ErrorCase{"object F: TF_Plain\n  object E: TNoSuchEdit\n  end\nend\n", "bad.res, line 2, component E: unknown class TNoSuchEdit"},
        ErrorCase{"object F: TF_Plain\n  object E: TEdit\n    Captio = 'x'\n  end\nend\n",
                  "bad.res, line 3, component E, property Captio: unknown property Captio of TEdit"},
        ErrorCase{"object F: TF_Plain\n  object E: TEdit\n    TabOrder = 'x'\n  end\nend\n",
                  "line 3, component E, property TabOrder: expected an integer"},
        ErrorCase{"object F: TF_Plain\n  object C: TCheckBox\n    State = cbMaybe\n  end\nend\n", "component C, property State: unknown value cbMaybe"},
        ErrorCase{"object F: TF_Plain\n  object E: TEdit\n    OnClick = NoSuchClick\n  end\nend\n",
                  "bad.res, line 3, component E, property OnClick: handler NoSuchClick is not published by TF_Plain"},
        ErrorCase{"object F: TF_Plain\n  object E: TEdit\n    OnClick = PlainKey\n  end\nend\n",
                  "handler PlainKey of TF_Plain does not take the parameters of this event"},
        ErrorCase{"object F: TF_Plain\n  object E: TEdit\n    PopupMenu = Nowhere\n  end\nend\n",
                  "line 3, component E, property PopupMenu: no component named Nowhere"},
        ErrorCase{"object F: TF_Plain\n  inherited E: TEdit\n  end\nend\n", "line 2, component E: no inherited component named E"},
        ErrorCase{"object F: TF_Plain\n  object E: TEdit\n  end\n  object E: TEdit\n  end\nend\n",
                  "line 4, component E: a component named E exists already"},
        ErrorCase{"object F: TF_Plain\n  Caption = 'open\nend\n", "bad.res, line 2: unterminated text"},
        ErrorCase{"object F: TF_Plain\n  object E: TEdit\n", "object E has no end"},
        // Numbers and character codes the reader cannot hold.
        ErrorCase{"object F: TF_Plain\n  Tag = $10000000000000000\nend\n", "bad.res, line 2: number out of range: $10000000000000000"},
        ErrorCase{"object F: TF_Plain\n  Tag = -$8000000000000000\nend\n", "bad.res, line 2: number out of range: -$8000000000000000"},
        ErrorCase{"object F: TF_Plain\n  Tag = 99999999999999999999\nend\n", "bad.res, line 2: number out of range: 99999999999999999999"},
        ErrorCase{"object F: TF_Plain\n\n  Tag = 1e99999\nend\n", "bad.res, line 3: number out of range: 1e99999"},
        ErrorCase{"object F: TF_Plain\n  Caption = #123456789012345678901\nend\n", "bad.res, line 2: #123456789012345678901 is not a character"},
        ErrorCase{"object F: TF_Plain\n  Caption = 'a'#4294967361\nend\n", "bad.res, line 2: #4294967361 is not a character"},
        ErrorCase{"object F: TF_Plain\n  Caption = #55296\nend\n", "bad.res, line 2: #55296 is not a character"},
        ErrorCase{"object F: TF_Plain\n  Caption = #1114112\nend\n", "bad.res, line 2: #1114112 is not a character"}));

// A window whose query exists before its resource loads (as an inherited component would).
class TF_WithQuery : public TForm {
 public:
  // Q1 is created and named in the constructor, so an "inherited Q1" line in a resource finds it.
  explicit TF_WithQuery(TComponent* owner) : TForm(owner), Q1(new TQuery(this)) { Q1->SetName("Q1"); }
  TQuery* Q1;
};
const bool kWithQuery = TClassRegistration<TF_WithQuery, TForm>().Register();

// The first load sets Active = True on Q1 but then fails at the unknown class. The pending
// activation must be dropped along with the failed load, so the later load on the same window
// cannot open the query.
TEST(ResourceLoading, AFailedLoadLeavesNoPendingActiveBehind) {
  TF_WithQuery* f = new TF_WithQuery(nullptr);
  EXPECT_THROW(LoadResourceText(f, "fails.res",
                                "object F: TF_WithQuery\n"
                                "  inherited Q1: TQuery\n"
                                "    Active = True\n"
                                "  end\n"
                                "  object E: TNoSuchEdit\n"
                                "  end\n"
                                "end\n"),
               EResourceError);
  // The same query in a load that says nothing of Active stays closed (it has no database to
  // open on, so opening it would throw).
  EXPECT_NO_THROW(LoadResourceText(f, "plain.res", "object F: TF_WithQuery\n  inherited Q1: TQuery\n  end\nend\n"));
  EXPECT_FALSE(f->Q1->Active());
  delete f;
}

// $FFFFFFFFFFFFFFFF fills all 64 bits and reads as the signed -1. #1114111 (0x10FFFF) and #57344
// (0xE000) encode as four and three UTF-8 bytes.
TEST(ResourceValues, TheWidestNumbersAndCharactersStillRead) {
  TF_Plain* f = new TF_Plain(nullptr);
  LoadResourceText(f, "wide.res", "object F: TF_Plain\n  Tag = $FFFFFFFFFFFFFFFF\n  Caption = #65#1114111#57344\nend\n");
  EXPECT_EQ(f->Tag(), -1);
  EXPECT_EQ(f->Caption(), "A\xF4\x8F\xBF\xBF\xEE\x80\x80");
  LoadResourceText(f, "wide.res", "object F: TF_Plain\n  Tag = -$7FFFFFFFFFFFFFFF\nend\n");
  EXPECT_EQ(f->Tag(), -INT64_MAX);
  // Leading zeros do not count against the width.
  LoadResourceText(f, "wide.res", "object F: TF_Plain\n  Tag = $000000000000000000000001F\nend\n");
  // $1F is 16 + 15, which is 31.
  EXPECT_EQ(f->Tag(), 31);
  delete f;
}

TEST(ResourceLoading, NestsControlsMenusAndReferencesForward) {
  // TF_Plain has no resource of its own (NewForm refuses it): the test gives it one.
  TF_Plain* f = new TF_Plain(nullptr);
  // P names M as its PopupMenu before M appears in the text, so references are resolved after the
  // whole text is read. Controls nest by Parent, menu items nest inside items, and every component
  // is owned by the form.
  LoadResourceText(f, "nest.res",
                   "object F_Plain: TF_Plain\n"
                   "  object P: TPanel\n"
                   "    PopupMenu = M\n"
                   "    object E: TEdit\n"
                   "      OnClick = PlainClick\n"
                   "    end\n"
                   "  end\n"
                   "  object M: TPopupMenu\n"
                   "    object I1: TMenuItem\n"
                   "      Caption = 'Um'\n"
                   "      ShortCut = 'Ctrl+P'\n"
                   "      object I2: TMenuItem\n"
                   "      end\n"
                   "    end\n"
                   "  end\n"
                   "end\n");
  auto* p = dynamic_cast<TPanel*>(f->FindComponent("P"));
  auto* e = dynamic_cast<TEdit*>(f->FindComponent("E"));
  auto* m = dynamic_cast<TPopupMenu*>(f->FindComponent("M"));
  ASSERT_TRUE(p && e && m);
  EXPECT_EQ(f->Name(), "F_Plain");
  EXPECT_EQ(e->Parent(), p);
  EXPECT_EQ(e->Owner(), f);
  EXPECT_EQ(p->PopupMenu(), m);
  EXPECT_TRUE(static_cast<bool>(e->OnClick));
  ASSERT_EQ(m->Items()->Count(), 1);
  // The text 'Ctrl+P' reads into the same value that ShortCut('P', ssCtrl) builds.
  EXPECT_EQ(m->Items()->Items(0)->ShortCut(), ShortCut('P', ssCtrl));
  EXPECT_EQ(m->Items()->Items(0)->Items(0)->Name(), "I2");
  f->Free();
}

// The child's resource is applied over TF_Sample's. Base values stay unless the child overrides
// them, and the child's components are added. g_log is cleared first so that entries from earlier
// tests do not count; creation must log FormCreate exactly once.
TEST(ResourceLoading, ChainLoadsBaseFirstAndBindsFields) {
  g_log.clear();
  TF_SampleChild* f = NewForm<TF_SampleChild>(nullptr);
  EXPECT_EQ(f->ClassName(), "TF_SampleChild");
  EXPECT_EQ(f->Name(), "F_SampleChild");
  EXPECT_EQ(f->Caption(), "Janela Derivada");       // the descendant's value
  EXPECT_EQ(f->B_Abrir->Caption(), "&Fechar");     // an inherited component changed
  EXPECT_EQ(f->B_Sair->Caption(), "&Sair");        // untouched base values stay
  EXPECT_NE(f->FindComponent("lbExtra"), nullptr);  // an added component
  EXPECT_EQ(f->Edit2->Text(), "segundo");
  EXPECT_EQ(f->Memo1->Lines()->Count(), 2);
  EXPECT_EQ(g_log, std::vector<String>{"FormCreate"});
  f->Free();
  // FormDestroy logs the window's name, which comes from the child's resource.
  EXPECT_EQ(g_log.back(), "FormDestroy F_SampleChild");
}

TEST(ResourceLoading, ResourceTextsAreUtf8) {
  TF_Sample* f = NewForm<TF_Sample>(nullptr);
  auto* l = dynamic_cast<TLabel*>(f->FindComponent("Label1"));
  ASSERT_NE(l, nullptr);
  // The literal is split so that "d" is not read as part of the \xB3 hex escape.
  EXPECT_EQ(l->Caption(), "C\xC3\xB3" "digo:");
  EXPECT_EQ(f->B_Sair->Font()->Style(), static_cast<TFontStyles>(fsBold));
  EXPECT_EQ(f->B_Sair->Font()->Color(), clNavy);
  EXPECT_FALSE(f->B_Sair->Glyph()->Empty());
  f->Free();
}

}  // namespace

namespace {

// The query reads its SQL.Strings lines, its DatabaseName and a typed parameter from ParamData.
// DS_Relatorio's DataSet names the query declared above it. The text never sets Active, so the
// query stays closed.
TEST(ResourceLoading, DatabaseComponentsWithSqlLinesAndTypedParameters) {
  TDataModule* dm = NewForm<TDataModule>(nullptr);
  LoadResourceText(dm, "dm.res",
                   "object DM: TDataModule\n"
                   "  object Q_Relatorio: TQuery\n"
                   "    DatabaseName = 'Data_Base'\n"
                   "    SQL.Strings = (\n"
                   "      'SELECT * FROM T'\n"
                   "      'WHERE A = :EMPRESA')\n"
                   "    ParamData = <\n"
                   "      item\n"
                   "        DataType = ftFloat\n"
                   "        Name = 'EMPRESA'\n"
                   "        ParamType = ptInput\n"
                   "      end>\n"
                   "  end\n"
                   "  object DS_Relatorio: TDataSource\n"
                   "    DataSet = Q_Relatorio\n"
                   "  end\n"
                   "end\n");
  auto* q = dynamic_cast<TQuery*>(dm->FindComponent("Q_Relatorio"));
  auto* ds = dynamic_cast<TDataSource*>(dm->FindComponent("DS_Relatorio"));
  ASSERT_TRUE(q && ds);
  EXPECT_EQ(q->SQL().Count(), 2);
  EXPECT_EQ(q->SQL()[1], "WHERE A = :EMPRESA");
  EXPECT_EQ(q->DatabaseName(), "Data_Base");
  ASSERT_EQ(q->ParamCount(), 1);
  EXPECT_EQ(q->ParamByName("EMPRESA")->DataType(), ftFloat);
  EXPECT_EQ(ds->DataSet(), q);
  EXPECT_FALSE(q->Active());
  dm->Free();
}

}  // namespace

namespace {

// In a 300 x 200 client area, Top1 takes 30 and Bottom1 takes 20, so Bottom1's top is 180. Left1
// spans the 150 between them, and Client1 gets the rest: left 40, top 30, 260 x 150.
TEST(Layout, AlignedAndAnchoredControlsFollowTheWindowSize) {
  TForm* f = NewForm<TForm>(nullptr);
  LoadResourceText(f, "layout.res",
                   "object F: TForm\n"
                   "  BorderStyle = bsSizeable\n"
                   "  ClientWidth = 300\n"
                   "  ClientHeight = 200\n"
                   "  object Top1: TPanel\n    Align = alTop\n    Height = 30\n  end\n"
                   "  object Bottom1: TPanel\n    Align = alBottom\n    Height = 20\n  end\n"
                   "  object Left1: TPanel\n    Align = alLeft\n    Width = 40\n  end\n"
                   "  object Client1: TPanel\n    Align = alClient\n"
                   "    object E: TEdit\n      Left = 10\n      Top = 10\n      Width = 200\n      Anchors = [akLeft, akTop, akRight]\n    end\n"
                   "    object B: TButton\n      Left = 170\n      Top = 110\n      Anchors = [akRight, akBottom]\n    end\n"
                   "  end\n"
                   "end\n");
  auto* client = dynamic_cast<TPanel*>(f->FindComponent("Client1"));
  auto* left = dynamic_cast<TPanel*>(f->FindComponent("Left1"));
  auto* bottom = dynamic_cast<TPanel*>(f->FindComponent("Bottom1"));
  ASSERT_TRUE(client && left && bottom);
  EXPECT_EQ(client->BoundsRect().Left, 40);
  EXPECT_EQ(client->BoundsRect().Top, 30);
  EXPECT_EQ(client->Width(), 260);
  EXPECT_EQ(client->Height(), 150);
  EXPECT_EQ(bottom->Top(), 180);
  EXPECT_EQ(left->Height(), 150);

  // Growing the window by 100 x 50 makes Client1 360 wide and moves Bottom1 to 230. E, anchored
  // left and right, widens from 200 to 300. B, anchored right and bottom, moves from (170, 110) to
  // (270, 160).
  f->SetClientWidth(400);
  f->SetClientHeight(250);
  auto* e = dynamic_cast<TEdit*>(f->FindComponent("E"));
  auto* b = dynamic_cast<TButton*>(f->FindComponent("B"));
  EXPECT_EQ(client->Width(), 360);
  EXPECT_EQ(e->Width(), 300);
  EXPECT_EQ(b->Left(), 270);
  EXPECT_EQ(b->Top(), 160);
  EXPECT_EQ(bottom->Top(), 230);
  f->Free();
}

}  // namespace
