// The numeric code field on a small window, typed into through the test driver. Expected texts
// are written with the Brazilian separators (',' decimal, '.' thousands) and translated to the
// separators of the locale the test runs under.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "NumEdit.h"
#include "Screenshots.h"
#include "ui/Registry.h"
#include "ui/TestDriver.h"

namespace {

// Maps each ',' to the locale's decimal separator and each '.' to its thousands separator, one
// character at a time, so a swap of the two cannot collide. Under a locale with '.' decimal and
// ',' thousands, "1.234,50" becomes "1,234.50".
String L(const String& brazilian) {
  String out = brazilian;
  for (char& c : out) {
    if (c == ',')
      c = FormatSettings().DecimalSeparator;
    else if (c == '.')
      c = FormatSettings().ThousandSeparator;
  }
  return out;
}

// NumEdit1's OnExit names the NumEdit1Exit handler registered below. NumEdit2 starts with Value
// 1234.5. Narrow is 40 pixels wide, left-justified, with no decimals or separator, for the
// fill-the-field test.
const char* kWindow = R"(object NumEditTest: TForm
  Left = 0
  Top = 0
  Width = 300
  Height = 110
  Caption = 'Campos'
  object NumEdit1: TNumEdit
    Left = 8
    Top = 8
    Width = 121
    Height = 21
    TabOrder = 0
    Decimals = 2
    OnExit = NumEdit1Exit
  end
  object NumEdit2: TNumEdit
    Left = 150
    Top = 8
    Width = 121
    Height = 21
    TabOrder = 1
    Decimals = 2
    Value = 1234.5
  end
  object Narrow: TNumEdit
    Left = 8
    Top = 40
    Width = 40
    Height = 21
    TabOrder = 2
    Alignment = taLeftJustify
    Decimals = 0
    ShowSeparator = False
  end
end
)";

// exits counts how often NumEdit1's OnExit fires, and outOfRange records each sender passed to the
// out-of-range handler.
class TNumEditTestForm : public TForm {
 public:
  explicit TNumEditTestForm(TComponent* owner) : TForm(owner) {}
  void NumEdit1Exit(TObject*) { ++exits; }
  void OutOfRange(TObject* sender) { outOfRange.push_back(sender); }
  int exits = 0;
  std::vector<TObject*> outOfRange;
};

// This runs during static initialization, before any test loads kWindow, so the handler names in
// the resource text resolve.
const bool kRegistered = TClassRegistration<TNumEditTestForm, TForm>()
                      .Handler("NumEdit1Exit", &TNumEditTestForm::NumEdit1Exit)
                      .Handler("OutOfRange", &TNumEditTestForm::OutOfRange)
                      .Register();

class NumEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    form = new TNumEditTestForm(nullptr);
    LoadResourceText(form, "NumEditTest.dfm", kWindow);
    form->Show();
    field = ui.Find<TNumEdit>(form, "NumEdit1");
    other = ui.Find<TNumEdit>(form, "NumEdit2");
    ui.Focus(field);
    // The beep count starts at zero once setup is done.
    ui.ResetBeepCount();
  }
  void TearDown() override {
    // The form has no owner, so it is freed here, and ProcessEvents runs what the free left
    // queued.
    form->Free();
    ui.ProcessEvents();
  }
  // The field focused with this text and the caret at pos (no selection).
  void Edit(const String& text, int pos) {
    // Focus is set only when missing, because taking focus selects the whole text. The caret is
    // then placed explicitly.
    if (!field->Focused()) ui.Focus(field);
    field->SetText(L(text));
    field->SetSelStart(pos);
  }

  TTestDriver ui;
  TNumEditTestForm* form = nullptr;
  TNumEdit* field = nullptr;
  TNumEdit* other = nullptr;
};

TEST_F(NumEdit, FromItsResource) {
  EXPECT_EQ(field->Decimals(), 2);
  EXPECT_EQ(field->Alignment(), taRightJustify);
  EXPECT_TRUE(field->ShowSeparator());
  EXPECT_EQ(other->Value(), 1234.5L);
  auto* narrow = ui.Find<TNumEdit>(form, "Narrow");
  EXPECT_EQ(narrow->Text(), "0");  // Decimals writes the fixed text of 0
  EXPECT_EQ(narrow->Alignment(), taLeftJustify);
  EXPECT_FALSE(narrow->ShowSeparator());

  // Resources set Value, never the text.
  auto* f = new TForm(nullptr);
  // A resource that sets Text instead of Value is rejected with EResourceError.
  EXPECT_THROW(LoadResourceText(f, "Bad.dfm",
                                "object Bad: TForm\n  object N: TNumEdit\n    Text = '12'\n  end\nend\n"),
               EResourceError);
  f->Free();
}

TEST_F(NumEdit, EmptyTextReadsZeroAndFocusPadsIt) {
  // For both 0 and 2 decimals, an empty text reads as 0. Focusing writes the fixed text ("0" or
  // "0,00") and selects all of it.
  for (int decimals : {0, 2}) {
    auto* e = new TNumEdit(form);
    e->SetParent(form);
    e->SetBounds(8, 70, 100, 21);
    e->SetDecimals(static_cast<Byte>(decimals));
    e->SetText("");
    EXPECT_EQ(e->Value(), 0);
    ui.Focus(e);
    EXPECT_EQ(e->Text(), decimals ? L("0,00") : "0");
    EXPECT_EQ(e->SelLength(), e->GetTextLen());
    ui.Focus(field);
    delete e;
  }
}

// Worked cases: digits and the first decimal separator count, and thousands separators are dropped
// ("-1.234,5" gives -1234.5). A minus counts only at the very start, so "5-" gives 5, "1-2" gives
// 12 and " -3" gives 3. Separators after the first are dropped, so "1,2,3" gives 1.23.
TEST_F(NumEdit, ParsesOnlyDigitsAndTheFirstSeparator) {
  const struct {
    const char* text;
    Extended value;
  } cases[] = {
      {"", 0},          {"5-", 5},       {"-0", 0},         {"-", 0},          {"-12", -12},
      {"1-2", 12},      {"-1.234,5", -1234.5L}, {"1,2,3", 1.23L}, {"x7y", 7},   {",5", 0.5L},
      {"--3", -3},      {" -3", 3},
  };
  for (const auto& c : cases) {
    field->SetText(L(c.text));
    EXPECT_EQ(field->Value(), c.value) << c.text;
  }
  field->SetText("NumEdit1");  // its own name, as a fresh control shows it
  EXPECT_EQ(field->Value(), 0);
}

// 2.5 gives "3" and -2.5 gives "-3"; 0.125 at 2 decimals gives "0,13". The fixed text has no
// thousands separator. An 18-digit value is written in full, while 1e18 comes out as "1E18".
TEST_F(NumEdit, FixedTextRoundsHalfAwayFromZero) {
  const struct {
    Extended value;
    Byte decimals;
    const char* text;
  } cases[] = {
      {1234.5L, 2, "1234,50"}, {2.5L, 0, "3"},   {-2.5L, 0, "-3"}, {0.125L, 2, "0,13"}, {-0.125L, 2, "-0,13"},
      {1.5L, 0, "2"},          {0, 2, "0,00"},   {123456789012345678.0L, 0, "123456789012345678"},
      {1e18L, 0, "1E18"},
  };
  for (const auto& c : cases) {
    field->SetDecimals(c.decimals);
    field->SetValue(c.value);
    EXPECT_EQ(field->Text(), L(c.text)) << c.text;
  }
  // Changing Decimals reformats the value it holds.
  field->SetDecimals(2);
  field->SetValue(1.5L);
  field->SetDecimals(0);
  EXPECT_EQ(field->Text(), "2");
}

TEST_F(NumEdit, BrazilianTextsOfAValue) {
  // NumberText groups thousands ("1.234,50"), but focusing shows the ungrouped fixed text,
  // selected as a whole.
  other->SetValue(1234.5L);
  EXPECT_EQ(other->NumberText(other->Value()), L("1.234,50"));
  ui.Focus(other);
  EXPECT_EQ(other->Text(), L("1234,50"));
  EXPECT_EQ(other->SelLength(), other->GetTextLen());
  // Written while focused, the new text is selected as a whole (typing replaces it).
  other->SetSelStart(2);
  other->SetValue(7);
  EXPECT_EQ(other->Text(), L("7,00"));
  EXPECT_EQ(other->SelLength(), other->GetTextLen());
  other->SetSelStart(2);
  other->SetDecimals(0);
  EXPECT_EQ(other->Text(), "7");
  EXPECT_EQ(other->SelLength(), 1);
}

TEST_F(NumEdit, BothSeparatorKeysTypeTheDecimalSeparator) {
  // Both '.' and ',' insert the locale's decimal separator, without a beep.
  for (const char* key : {".", ","}) {
    Edit("12", 2);
    ui.TypeText(key);
    EXPECT_EQ(field->Text(), String("12") + FormatSettings().DecimalSeparator) << key;
  }
  EXPECT_EQ(ui.BeepCount(), 0);
}

// Each case sets decimals, text and caret, types keys, then checks the text, caret and beeps. For
// example, minus at caret 1 in "12" adds a sign at the front and moves the caret to 2, while a
// second minus removes it. With full decimals, a digit overwrites the next decimal ("12,34" at 4
// gives "12,35"), and at the end it beeps. A separator at caret 1 in "1234" cuts the tail to
// "1,23".
TEST_F(NumEdit, KeyFilter) {
  const struct {
    const char* name;
    Byte decimals;
    const char* text;
    int caret;
    const char* keys;
    const char* after;
    int caretAfter;
    int beeps;
  } cases[] = {
      {"minus on zero", 2, "0", 1, "-", "0", 1, 0},
      {"minus on 12", 0, "12", 1, "-", "-12", 2, 0},
      {"minus twice", 0, "12", 1, "--", "12", 1, 0},
      {"digit before the minus", 0, "-12", 0, "3", "-12", 0, 1},
      {"minus at the start of a negative", 0, "-12", 0, "-", "12", 0, 0},
      {"letter", 2, "12", 2, "a", "12", 2, 1},
      {"separator without decimals", 0, "12", 2, ",", "12", 2, 1},
      {"digit inside full decimals", 2, "12,34", 4, "5", "12,35", 5, 0},
      {"digit after full decimals", 2, "12,34", 5, "5", "12,34", 5, 1},
      {"separator cuts the tail", 2, "1234", 1, ",", "1,23", 2, 0},
      {"separator jumps past the comma", 2, "12,34", 0, ",", "12,34", 3, 0},
      {"digit with room for decimals", 2, "12,3", 4, "4", "12,34", 5, 0},
  };
  for (const auto& c : cases) {
    field->SetDecimals(c.decimals);
    Edit(c.text, c.caret);
    ui.ResetBeepCount();
    ui.TypeText(c.keys);
    EXPECT_EQ(field->Text(), L(c.after)) << c.name;
    EXPECT_EQ(field->SelStart(), c.caretAfter) << c.name;
    EXPECT_EQ(ui.BeepCount(), c.beeps) << c.name;
  }
}

TEST_F(NumEdit, KeysReplaceAWholeSelection) {
  // Minus or a separator typed over a full selection replaces all of it, without a beep.
  Edit("12", 0);
  field->SelectAll();
  ui.TypeText("-");
  EXPECT_EQ(field->Text(), "-");
  field->SelectAll();
  ui.TypeText(",");
  EXPECT_EQ(field->Text(), L(","));
  EXPECT_EQ(ui.BeepCount(), 0);
}

TEST_F(NumEdit, BackspaceInsideFullDecimalsDeletesOneCharacter) {
  // Backspace is not blocked by the full-decimals rule that stops digits at the end.
  Edit("12,34", 4);
  ui.PressKey(VK_BACK);
  EXPECT_EQ(field->Text(), L("12,4"));
  EXPECT_EQ(ui.BeepCount(), 0);
}

TEST_F(NumEdit, ClipboardKeysLeaveFullDecimalsAlone) {
  // Ctrl+C changes nothing at either caret, and is not beeped at as a rejected key.
  Edit("12,34", 4);
  ui.PressKey('C', ssCtrl);
  EXPECT_EQ(field->Text(), L("12,34"));
  Edit("12,34", 5);
  ui.PressKey('C', ssCtrl);
  EXPECT_EQ(field->Text(), L("12,34"));
  EXPECT_EQ(ui.BeepCount(), 0);
}

TEST_F(NumEdit, TypingStopsWhenTheTextFillsTheField) {
  auto* narrow = ui.Find<TNumEdit>(form, "Narrow");
  ui.Focus(narrow);
  // How many digits fit depends on the font, so the test checks only the bounds and that the text
  // is a prefix of what was typed.
  ui.TypeText("12345678901234567890");
  String text = narrow->Text();
  EXPECT_GT(text.size(), 1u);
  EXPECT_LT(text.size(), 20u);
  EXPECT_EQ(String("12345678901234567890").substr(0, text.size()), text);
}

TEST_F(NumEdit, ClickSelectsAllOnlyWhenItTakesTheFocus) {
  // The click that takes focus selects everything, and a second click on the focused field clears
  // the selection.
  ui.Focus(other);
  ui.ClickAt(field, 5, 10);
  EXPECT_TRUE(field->Focused());
  EXPECT_EQ(field->SelLength(), field->GetTextLen());
  ui.ClickAt(field, 5, 10);
  EXPECT_EQ(field->SelLength(), 0);
}

// With a value out of [1, 10], Tab beeps, keeps focus, selects all and skips OnExit. With
// OnOutOfRange bound, the handler is called instead and the beep count stays at 1. The value "10"
// passes: focus moves to other and OnExit fires once.
TEST_F(NumEdit, RangeCheckOnExit) {
  field->SetMinValue(1);
  field->SetMaxValue(10);
  Edit("0", 1);
  ui.PressKey(VK_TAB);
  EXPECT_EQ(ui.BeepCount(), 1);
  EXPECT_TRUE(field->Focused());
  EXPECT_EQ(field->SelLength(), field->GetTextLen());
  EXPECT_EQ(form->exits, 0);

  // Bound, the handler is told instead of the beep.
  field->OnOutOfRange = TNotifyEvent(form, &TNumEditTestForm::OutOfRange);
  Edit("11", 2);
  ui.PressKey(VK_TAB);
  EXPECT_EQ(ui.BeepCount(), 1);
  EXPECT_EQ(form->outOfRange, std::vector<TObject*>{field});
  EXPECT_TRUE(field->Focused());
  EXPECT_EQ(form->exits, 0);

  Edit("10", 2);
  ui.PressKey(VK_TAB);
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(form->exits, 1);
}

TEST_F(NumEdit, ALoneMinValueFailsEveryValue) {
  // Even 5, equal to the only bound set, is rejected on exit.
  field->SetMinValue(5);
  Edit("5", 1);
  ui.PressKey(VK_TAB);
  EXPECT_TRUE(field->Focused());
  EXPECT_EQ(ui.BeepCount(), 1);
  EXPECT_EQ(form->exits, 0);
}

// --- painting ------------------------------------------------------------------------------

// The columns and the darkest grey level of what is drawn darker than the background inside the
// field's frame.
struct Ink {
  // left = -1 means no ink was found, and darkest starts at 255 so any ink lowers it.
  int left = -1, right = -1, darkest = 255;
};

// Scans the grabbed widget inside a 3-pixel margin. Ink is a pixel more than 40 grey levels darker
// than the field's colour, so on white (255) it is anything below 215.
Ink InkOf(TNumEdit* e) {
  QImage img = e->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  Ink ink;
  QRgb background = ColorToQColor(e->Color()).rgb();
  for (int y = 3; y < img.height() - 3; ++y)
    for (int x = 3; x < img.width() - 3; ++x) {
      QRgb p = img.pixel(x, y);
      if (qGray(p) >= qGray(background) - 40) continue;
      if (ink.left < 0 || x < ink.left) ink.left = x;
      if (x > ink.right) ink.right = x;
      ink.darkest = std::min(ink.darkest, qGray(p));
    }
  return ink;
}

// NumEdit1 holds the focus, so other is painted unfocused in each alignment. The ink must lie
// right of or left of the middle, or be centred within 3 pixels, and keep the same width in every
// case.
TEST_F(NumEdit, PaintingWithoutTheFocusFollowsTheAlignment) {
  other->SetValue(1234.5L);
  ui.Focus(field);
  const String before = other->Text();

  other->SetAlignment(taRightJustify);
  Ink right = InkOf(other);
  other->SetAlignment(taLeftJustify);
  Ink left = InkOf(other);
  other->SetAlignment(taCenter);
  Ink centre = InkOf(other);
  const int w = other->Width();

  ASSERT_GE(right.left, 0);
  EXPECT_GT(right.left, w / 2);
  EXPECT_LT(left.right, w / 2);
  EXPECT_NEAR((centre.left + centre.right) / 2.0, w / 2.0, 3);
  EXPECT_NEAR(right.right - right.left, left.right - left.left, 1);
  EXPECT_EQ(other->Text(), before);  // painting never touches the text

  // The separators widen what is shown, not the text.
  other->SetShowSeparator(false);
  Ink plain = InkOf(other);
  // Without the separators the ink is narrower, while the text stays the same.
  EXPECT_LT(plain.right - plain.left, centre.right - centre.left);
  EXPECT_EQ(other->Text(), before);
}

// Enabled digits are near black (below 60), and disabled ones are no darker than the grey-text
// colour less 10.
TEST_F(NumEdit, DisabledPaintsGrey) {
  other->SetValue(88);
  Ink enabled = InkOf(other);
  other->SetEnabled(false);
  Ink disabled = InkOf(other);
  ASSERT_GE(disabled.left, 0);
  EXPECT_LT(enabled.darkest, 60);
  EXPECT_GE(disabled.darkest, qGray(ColorToQColor(clGrayText).rgb()) - 10);
}

TEST_F(NumEdit, Screenshot) {
  other->SetValue(1234.5L);
  field->SetValue(1234.5L);
  ui.Focus(field);
  // The caret is placed at the end of the focused field's text before the screenshot is saved.
  field->SetSelStart(field->GetTextLen());
  String file = quorm_test::ScreenshotFile("numedit", true);
  EXPECT_TRUE(TTestDriver::SaveScreenshot(form, file));
}

}  // namespace
