/*
 * Gives the numeric field its behaviour. Resource loading reaches the setters through the class
 * registration below. Typed keys pass through KeyPress, which may rewrite the text or swallow the
 * key, and then through DefaultKeyChar, which refuses a character that would overflow the visible
 * width. DoEnter and DoExit normalise the text and enforce the range. Paint draws the formatted
 * value only while the field is unfocused. KeyPress keeps its filtered key in a file-wide variable
 * that is valid only during one call.
 */
#include "NumEdit.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/Registry.h"
#include "ui/ResourceValues.h"

namespace {

// The key being filtered while KeyPress runs; one for every field, valid during one call only.
char16_t PendingKey = 0;

QString QText(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
String SText(const QString& s) { return s.toStdString(); }

const bool kRegistered =
    TClassRegistration<TNumEdit>("TNumEdit", "TCustomEdit")
        .Creatable()
        .Property("Alignment",
                  [](TNumEdit* e, const TResourceValue& v, TLoadContext&) {
                    e->SetAlignment(ResourceAlignment(v));
                  })
        .Property("Decimals",
                  [](TNumEdit* e, const TResourceValue& v, TLoadContext&) {
                    Int64 d = v.AsInteger();
                    // Decimals is stored as a Byte, so a resource value outside 0..255 is rejected
                    // here instead of being truncated.
                    if (d < 0 || d > 255) throw EResourceValue("Decimals takes 0 to 255, not " + IntToStr(d));
                    e->SetDecimals(static_cast<Byte>(d));
                  })
        .Property("MaxValue", [](TNumEdit* e, const TResourceValue& v, TLoadContext&) { e->SetMaxValue(v.AsFloat()); })
        .Property("MinValue", [](TNumEdit* e, const TResourceValue& v, TLoadContext&) { e->SetMinValue(v.AsFloat()); })
        .Property("ShowSeparator",
                  [](TNumEdit* e, const TResourceValue& v, TLoadContext&) { e->SetShowSeparator(v.AsBoolean()); })
        .Property("Value", [](TNumEdit* e, const TResourceValue& v, TLoadContext&) { e->SetValue(v.AsFloat()); })
        // The text is not published: the number is the text, and resources give the number.
        .Property("Text",
                  [](TNumEdit*, const TResourceValue&, TLoadContext&) {
                    // Any Text entry in a resource fails the load, so a stored text can never
                    // disagree with Value.
                    throw EResourceValue("TNumEdit publishes no Text; set Value");
                  })
        .Property("OnOutOfRange",
                  [](TNumEdit* e, const TResourceValue& v, TLoadContext& ctx) {
                    e->OnOutOfRange = ctx.Handler<TNotifyEvent>(v);
                  })
        .Register();

}  // namespace

// CreateParams runs before any window exists, so the alignment is in place from the start.
TNumEdit::TNumEdit(TComponent* AOwner) : TCustomEdit(AOwner), FCanvas(std::make_unique<TCanvas>()) {
  CreateParams();
}

TNumEdit::~TNumEdit() { FCanvas.reset(); }

String TNumEdit::ClassName() const { return "TNumEdit"; }

void TNumEdit::CreateParams() {
  // Automatic scrolling is off: DefaultKeyChar refuses what would not fit (FitsVisibleWidth).
  SetEditAlignment(FAlignment);
}

void TNumEdit::RecreateWnd() {
  // The style is applied again before the base class rebuilds the native edit, which is how a new
  // alignment takes effect.
  CreateParams();
  TCustomEdit::RecreateWnd();
}

// ---------------------------------------------------------------------------------------------
// Properties

String TNumEdit::FixedText(Extended Value) const { return FloatToStrF(Value, TFloatFormat::ffFixed, 20, FDecimals); }

String TNumEdit::NumberText(Extended Value) const { return FloatToStrF(Value, TFloatFormat::ffNumber, 20, FDecimals); }

Extended TNumEdit::Value() const {
  const String text = Text();
  // A field that still shows its own name (as a freshly dropped control does) holds nothing.
  if (!Name().empty() && text == Name()) return 0;
  // Every character except digits and the first separator is dropped, group separators included.
  // Example with ',' as the separator: "-1.234,56" collects "01234,56", which gives 1234.56, and
  // the leading '-' then makes it -1234.56.
  const char separator = FormatSettings().DecimalSeparator;
  String digits = "0";
  bool hasSeparator = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c == separator && !hasSeparator) {
      digits += c;
      hasSeparator = true;
    }
  }
  Extended v = StrToFloat(digits);
  // A bare "-" leaves digits at "0", so it reads as 0 and never as a negated zero.
  if (digits != "0" && !text.empty() && text[0] == '-') v = -v;
  return v;
}

void TNumEdit::SetValue(Extended Value) {
  SetText(FixedText(Value));
  if (Focused()) SelectAll();
  Invalidate();
}

void TNumEdit::SetDecimals(Byte Value) {
  // The value is read before FDecimals changes, so it is reformatted with the new places. Example:
  // "3,456" with Decimals set to 2 becomes "3,46".
  Extended v = this->Value();
  FDecimals = Value;
  SetText(FixedText(v));
  if (Focused()) SelectAll();
  Invalidate();
}

void TNumEdit::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  // Alignment is a style of the native edit, so it only applies once the window is rebuilt.
  RecreateWnd();
  if (Focused()) SelectAll();
}

void TNumEdit::SetShowSeparator(bool Value) {
  if (FShowSeparator == Value) return;
  FShowSeparator = Value;
  Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Keys

bool TNumEdit::WholeTextSelected() const { return SelLength() == GetTextLen(); }

void TNumEdit::KeyPress(char16_t& Key) {
  TCustomEdit::KeyPress(Key);
  PendingKey = Key;
  const char16_t separator = static_cast<unsigned char>(FormatSettings().DecimalSeparator);

  if (PendingKey != 0) {
    // Both ',' and '.' are mapped to the process's decimal separator, so either key types it.
    if (PendingKey == u',' || PendingKey == u'.') PendingKey = separator;
    // 8 is Backspace, and 3, 22 and 24 are the control codes of Ctrl+C, Ctrl+V and Ctrl+X.
    bool admitted = (PendingKey >= u'0' && PendingKey <= u'9') || PendingKey == u'-' || PendingKey == separator ||
                    PendingKey == 8 || PendingKey == 3 || PendingKey == 22 || PendingKey == 24;
    // Nothing goes in front of the minus sign.
    if (admitted && Value() < 0 && SelStart() == 0 && SelLength() == 0 && PendingKey != u'-') admitted = false;
    // With 0 decimals the separator is always refused.
    if (admitted && PendingKey == separator && FDecimals == 0) admitted = false;
    if (!admitted) {
      Beep();
      PendingKey = 0;
    }
  }

  // Unless the whole text is selected, '-' toggles the sign in place instead of being typed.
  // Example: "12,50" with the caret at 2 becomes "-12,50" with the caret at 3. At value 0 nothing
  // changes and the key is swallowed.
  if (PendingKey == u'-' && !WholeTextSelected()) {
    int caret = SelStart();
    QString text = QText(Text());
    const qsizetype oldLength = text.size();
    Extended v = Value();
    if (v > 0)
      text.prepend(u'-');
    else if (v < 0)
      text.remove(0, 1);
    if (text.size() != oldLength) {
      SetText(SText(text));
      SetSelStart(std::max(0, caret + static_cast<int>(text.size() - oldLength)));
    }
    PendingKey = 0;
  }

  // If a separator already exists, the key only moves the caret just after it. Otherwise, digits
  // beyond FDecimals after the caret are cut off. Example: "12345" with the caret at 2 and 2
  // decimals becomes "1234", and the typed separator then gives "12,34".
  if (PendingKey != 0 && PendingKey == separator && !WholeTextSelected()) {
    int caret = SelStart();
    QString text = QText(Text());
    qsizetype at = text.indexOf(QChar(separator));
    if (at >= 0) {
      SetSelStart(static_cast<int>(at) + 1);
      PendingKey = 0;
    } else if (text.size() - caret > FDecimals) {
      SetText(SText(text.left(caret + FDecimals)));
      SetSelStart(caret);
    }
  }

  // Clipboard keys insert no typed character, so a full decimal part does not make room for them.
  if (PendingKey != 0 && PendingKey != 8 && PendingKey != 3 && PendingKey != 22 && PendingKey != 24) {
    QString text = QText(Text());
    qsizetype at = text.indexOf(QChar(separator));
    int caret = SelStart();
    // When the decimal part is already full and the caret sits inside it with no selection, the
    // last digit is dropped to make room, which acts like overwrite. At the end of the text the
    // key is refused with a beep.
    if (at >= 0 && caret > at && text.size() - at - 1 >= FDecimals && SelLength() == 0) {
      if (caret < text.size()) {
        text.chop(1);
        SetText(SText(text));
        SetSelStart(caret);
      } else {
        Beep();
        PendingKey = 0;
      }
    }
  }

  // A key of 0 tells the caller that the keystroke was consumed.
  Key = PendingKey;
}

namespace {
// The sunken frame of a single-line edit, as the native edit describes it to the style.
QStyleOptionFrame EditFrame(const QWidget* w, bool readOnly) {
  QStyleOptionFrame frame;
  frame.initFrom(w);
  frame.rect = w->rect();
  frame.lineWidth = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, w);
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken;
  if (readOnly) frame.state |= QStyle::State_ReadOnly;
  return frame;
}
}  // namespace

TRect TNumEdit::ClientArea() const {
  QWidget* w = Widget();
  if (!w) return Rect(0, 0, Width(), Height());
  if (BorderStyle() == bsNone || !Ctl3D()) return Rect(0, 0, w->width(), w->height());
  QStyleOptionFrame frame = EditFrame(w, ReadOnly());
  QRect r = w->style()->subElementRect(QStyle::SE_LineEditContents, &frame, w);
  return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

bool TNumEdit::FitsVisibleWidth(const String& text) const {
  if (!line_) return true;
  QMargins m = line_->textMargins();
  // The native edit keeps two pixels free at either side and one for the caret.
  int room = ClientArea().Width() - m.left() - m.right() - 4 - 1;
  return QFontMetrics(line_->font()).horizontalAdvance(QText(text)) <= room;
}

bool TNumEdit::DefaultKeyChar(char16_t Key, bool Changed) {
  // The text is built as it would look after the key. Returning true consumes a key that would not
  // fit, and control keys below 32 are never checked.
  if (Key >= 32 && !ReadOnly()) {
    QString text = QText(Text());
    int start = SelStart();
    text.replace(start, SelLength(), QChar(Key));
    if (!FitsVisibleWidth(SText(text))) return true;
  }
  return TCustomEdit::DefaultKeyChar(Key, Changed);
}

// ---------------------------------------------------------------------------------------------
// Focus and mouse

void TNumEdit::DoEnter() {
  // Typed text is normalised to fixed-point form with FDecimals places. Example: "1" with 2
  // decimals becomes "1,00".
  SetText(FixedText(Value()));
  TCustomEdit::DoEnter();
  SelectAll();
}

bool TNumEdit::RangeOk() const {
  // Bounds of 0 and 0 mean no range check. If only one bound is 0, that bound still applies.
  if (FMinValue == 0 && FMaxValue == 0) return true;
  Extended v = Value();
  return FMinValue <= v && v <= FMaxValue;
}

void TNumEdit::DoExit() {
  if (RangeOk()) {
    Invalidate();
    TCustomEdit::DoExit();
    return;
  }
  // When the value is out of range, the base DoExit is skipped and focus is taken back, so the
  // user cannot leave with the bad value.
  if (OnOutOfRange)
    OnOutOfRange(this);
  else
    Beep();
  SelectAll();
  SetFocus();
}

void TNumEdit::WMLButtonDown(bool HadFocus, int X, int Y) {
  TCustomEdit::WMLButtonDown(HadFocus, X, Y);
  // Only a click that brings focus selects everything, so later clicks still place the caret.
  if (!HadFocus) SelectAll();
}

// ---------------------------------------------------------------------------------------------
// Painting

bool TNumEdit::Paint(TCanvas& Canvas) {
  // While focused, nothing is drawn here unless a copy is being painted.
  if (Focused() && !PaintingCopy()) return false;
  QPainter* painter = Canvas.Painter();
  if (!painter) return false;
  const String shown = FShowSeparator ? NumberText(Value()) : FixedText(Value());

  FCanvas->Attach(painter);
  FCanvas->Font.Assign(*Font());
  if (!Enabled()) FCanvas->Font.SetColor(clGrayText);

  QWidget* w = Widget();
  const bool bordered = BorderStyle() != bsNone;
  if (bordered && Ctl3D() && w) {
    // The frame the native edit draws around its client area.
    QStyleOptionFrame frame = EditFrame(w, ReadOnly());
    w->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, painter, w);
  }

  const TRect area = ClientArea();
  painter->save();
  painter->translate(area.Left, area.Top);
  TRect R = Rect(0, 0, area.Width(), area.Height());
  if (bordered && !Ctl3D()) {
    FCanvas->Brush.Color = clWindowFrame;
    FCanvas->FrameRect(R);
    R = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  }
  FCanvas->Brush.Color = Color();

  // The text inset is 0 without a border, 1 inside a 3D frame, and 2 inside the flat frame, which
  // already took a pixel from R.
  const int I = !bordered ? 0 : Ctl3D() ? 1 : 2;
  const int X = I + LeftMargin();
  const int Y = I;
  const int width = FCanvas->TextWidth(shown);
  int left = X;
  if (FAlignment == taRightJustify)
    left = R.Right - width - X - 1;
  else if (FAlignment == taCenter)
    left = (R.Left + R.Right - width) / 2;
  FCanvas->TextRect(R, left, Y, shown);

  painter->restore();
  FCanvas->Attach(nullptr);
  return true;
}
