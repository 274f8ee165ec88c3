/*
 * Standard controls (label, line edit, memo, check box, radio button, group box, combo box, list
 * box), each backed by a Qt widget installed with SetWidget. The setters store the component's own
 * field and then mirror it onto the widget. Qt signals come back in through Native* methods, which
 * raise component events inside Dispatch. Controls that keep a string list (memo, combo, list)
 * rebuild the widget from that list and use a syncing_ flag so the widget's own change signals
 * don't feed back. While IsLoading is true, change and click events are suppressed, and values
 * that depend on other properties are redone in Loaded.
 */
#include "ui/StdCtrls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTextBlock>

#include "Internal.h"
#include "ui/Clipbrd.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

using namespace uiimpl;

// ---------------------------------------------------------------------------------------------
// TLabel

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner), label_(new QLabel()) {
  // Plain text keeps Qt from treating a caption as rich text.
  label_->setTextFormat(Qt::PlainText);
  label_->setFocusPolicy(Qt::NoFocus);
  SetWidget(label_);
  click_on_release_ = true;
  UpdateAlignment();
}
String TLabel::ClassName() const { return "TLabel"; }

void TLabel::SetCaption(const String& caption) {
  TControl::SetCaption(caption);
  // TControl keeps the caption as given, while the widget shows the StripMnemonic form, which is
  // also what AdjustBounds measures.
  label_->setText(StripMnemonic(caption));
  AdjustBounds();
}

void TLabel::SetAutoSize(bool v) {
  auto_size_ = v;
  AdjustBounds();
}
void TLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  UpdateAlignment();
  AdjustBounds();
}
void TLabel::SetLayout(TTextLayout l) {
  layout_ = l;
  UpdateAlignment();
}
void TLabel::SetWordWrap(bool v) {
  word_wrap_ = v;
  label_->setWordWrap(v);
  AdjustBounds();
}
void TLabel::SetTransparent(bool v) {
  transparent_ = v;
  ColorChanged();
}

void TLabel::UpdateAlignment() {
  // The horizontal part comes from alignment_ and defaults to left. The vertical part comes from
  // layout_, and anything other than top or centre means bottom.
  Qt::Alignment a = alignment_ == taRightJustify ? Qt::AlignRight : alignment_ == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
  a |= layout_ == tlTop ? Qt::AlignTop : layout_ == tlCenter ? Qt::AlignVCenter : Qt::AlignBottom;
  label_->setAlignment(a);
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  AdjustBounds();
}

void TLabel::ColorChanged() {
  TControl::ColorChanged();
  // The background is filled only when the label is neither transparent nor using its parent's
  // colour, so otherwise the parent shows through.
  label_->setAutoFillBackground(!transparent_ && !ParentColor());
}

void TLabel::AdjustBounds() {
  // Sizing is skipped while loading, because other properties may still change. Loaded runs it
  // once at the end.
  if (!auto_size_ || IsLoading()) return;
  QFontMetrics m(label_->font());
  QString t = label_->text();
  int w, h;
  if (word_wrap_) {
    // When wrapping, the width stays fixed and only the height is measured, by laying the text out
    // in the current width (at least 1) inside a 10000-pixel-tall box.
    QRect r = m.boundingRect(QRect(0, 0, std::max(1, Width()), 10000), Qt::TextWordWrap, t);
    w = Width();
    h = r.height();
  } else {
    // Without wrapping, the width is the text's advance (0 for empty text) and the height is one
    // line.
    w = t.isEmpty() ? 0 : m.horizontalAdvance(t);
    h = m.height();
  }
  int l = Left();
  // Right-justified, unwrapped labels keep their right edge. For example, Left 10, Width 50 and
  // new width 30 give Left 40.
  if (alignment_ == taRightJustify && !word_wrap_) l = Left() + Width() - w;
  SetBounds(l, Top(), w, h);
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

// ---------------------------------------------------------------------------------------------
// TCustomEdit

namespace {
// A line edit that sends left presses and painting through its TCustomEdit. The TCustomEdit
// destructor clears owner_, after which every event takes plain QLineEdit behaviour.
class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(TCustomEdit* owner) : owner_(owner) {}
  TCustomEdit* owner_;
  // NativePress lets the owner run Qt's default press handling later, from inside Dispatch.
  void NativePress(QMouseEvent* e) { QLineEdit::mousePressEvent(e); }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !owner_) {
      QLineEdit::mousePressEvent(e);
      return;
    }
    TCustomEdit* o = owner_;
    // TakeFocusByClick reads and clears focus_by_click_, and had is its negation.
    bool had = !o->TakeFocusByClick();
    QPoint p = e->position().toPoint();
    // The event pointer is parked only while Dispatch runs, so WMLButtonDown can forward it. It is
    // cleared straight after, because the event doesn't outlive this call.
    o->NativeMousePress(e);
    Dispatch(o, [o, had, p] { o->WMLButtonDown(had, p.x(), p.y()); });
    o->NativeMousePress(nullptr);
  }
  void paintEvent(QPaintEvent* e) override {
    if (!owner_) {
      QLineEdit::paintEvent(e);
      return;
    }
    QPainter painter(this);
    TCanvas canvas(&painter);
    bool own = false;
    TCustomEdit* o = owner_;
    // Paint can draw the control itself and return true to suppress native drawing.
    Dispatch(o, [&] { own = o->Paint(canvas); });
    // The painter is ended before the fallback runs, because QLineEdit::paintEvent opens its own
    // painter on the same widget.
    painter.end();
    if (!own) QLineEdit::paintEvent(e);
  }
};
}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TCustomEdit(owner, false) {}

// With multiLine true, no line edit is made and the subclass installs its own widget. Every line_
// method below tests line_ before use.
TCustomEdit::TCustomEdit(TComponent* owner, bool multiLine) : TWinControl(owner) {
  SetColor(clWindow);
  SetParentColor(false);
  click_on_release_ = true;
  if (!multiLine) {
    auto* e = new EditWidget(this);
    line_ = e;
    e->setFocusPolicy(Qt::StrongFocus);
    e->setContextMenuPolicy(Qt::DefaultContextMenu);
    SetWidget(e);
    // textChanged fires for programmatic setText as well as typing, so both set modified_.
    QObject::connect(e, &QLineEdit::textChanged, e, [this] { NativeTextChanged(); });
    // This pushes the clWindow colour set above into the new widget's palette. ColorChanged does
    // nothing before a widget exists.
    ColorChanged();
  }
}

TCustomEdit::~TCustomEdit() {
  // Detaching means a widget that lives on no longer calls into this destroyed object.
  if (auto* e = dynamic_cast<EditWidget*>(line_)) e->owner_ = nullptr;
}

String TCustomEdit::ClassName() const {
  // A registered class name takes precedence, and the fixed name is used only when none is
  // registered.
  String n = RegisteredClassName(this);
  return n.empty() ? "TCustomEdit" : n;
}

String TCustomEdit::GetText() const { return line_ ? S(line_->text()) : String(); }

void TCustomEdit::SetTextValue(const String& text) {
  if (!line_) return;
  QString t = Q(text);
  // Identical text returns early, so it raises no textChanged, modified_ or OnChange. New text
  // puts the caret at the start.
  if (line_->text() == t) return;
  line_->setText(t);
  line_->setCursorPosition(0);
}

void TCustomEdit::NativeTextChanged() {
  modified_ = true;
  // modified_ is set even during loading, but OnChange is held back.
  if (IsLoading()) return;
  Change();
}

void TCustomEdit::Change() { OnChange(this); }

// The length is counted in UTF-16 units of the QString form.
int TCustomEdit::GetTextLen() const { return static_cast<int>(Q(GetText()).size()); }

int TCustomEdit::SelStart() const {
  if (!line_) return 0;
  // With a selection this is its start; otherwise it is the caret position.
  return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}
void TCustomEdit::SetSelStart(int pos) {
  if (!line_) return;
  // Moving the start drops any selection.
  line_->deselect();
  line_->setCursorPosition(pos);
}
int TCustomEdit::SelLength() const { return line_ && line_->hasSelectedText() ? line_->selectionLength() : 0; }
// The new selection is anchored at SelStart. For example, start 3 and length 4 selects 3 to 6. A
// length of zero or less collapses the selection to a caret at the start.
void TCustomEdit::SetSelLength(int len) {
  if (!line_) return;
  int start = SelStart();
  if (len <= 0) {
    line_->deselect();
    line_->setCursorPosition(start);
  } else {
    line_->setSelection(start, len);
  }
}
String TCustomEdit::SelText() const { return line_ ? S(line_->selectedText()) : String(); }
void TCustomEdit::SetSelText(const String& text) {
  // QLineEdit::insert replaces any selected text.
  if (line_) line_->insert(Q(text));
}
void TCustomEdit::SelectAll() {
  if (line_) line_->selectAll();
}
void TCustomEdit::ClearSelection() {
  if (line_ && line_->hasSelectedText()) line_->del();
}
void TCustomEdit::CopyToClipboard() {
  String s = SelText();
  // An empty selection leaves the clipboard unchanged.
  if (!s.empty()) Clipboard()->SetAsText(s);
}
void TCustomEdit::CutToClipboard() {
  // Cut and paste are refused on read-only edits, while copy still works.
  if (read_only_) return;
  CopyToClipboard();
  ClearSelection();
}
void TCustomEdit::PasteFromClipboard() {
  if (read_only_) return;
  SetSelText(Clipboard()->AsText());
}

void TCustomEdit::SetMaxLength(int n) {
  max_length_ = n;
  // A limit of zero or less means no limit, which maps to 32767, QLineEdit's own default.
  if (line_) line_->setMaxLength(n > 0 ? n : 32767);
}
void TCustomEdit::SetReadOnly(bool v) {
  read_only_ = v;
  if (line_) line_->setReadOnly(v);
}
void TCustomEdit::SetPasswordChar(char16_t c) {
  password_char_ = c;
  // Any nonzero character switches on Qt's password echo. The character itself is not passed to
  // the widget.
  if (line_) line_->setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
}
void TCustomEdit::SetBorderStyle(TBorderStyle b) {
  border_style_ = b;
  if (line_) line_->setFrame(b != bsNone);
}
void TCustomEdit::SetCtl3D(bool v) { ctl3d_ = v; }

int TCustomEdit::LeftMargin() const {
  if (!line_) return 0;
  // The reported margin is the widget's text margin plus a fixed 2 pixels.
  return line_->textMargins().left() + 2;
}

void TCustomEdit::SetEditAlignment(TAlignment a) {
  if (!line_) return;
  line_->setAlignment((a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TCustomEdit::RecreateWnd() {
  // No native window is rebuilt here; the widget is only repainted.
  if (Widget()) Widget()->update();
}

void TCustomEdit::FontChanged() {
  TWinControl::FontChanged();
}

void TCustomEdit::ColorChanged() {
  if (!Widget()) return;
  QPalette p = Widget()->palette();
  // The control's colour goes to the palette's Base role, which is the background of the text
  // area.
  p.setColor(QPalette::Base, ColorToQColor(Color()));
  Widget()->setPalette(p);
}

bool TCustomEdit::TakeFocusByClick() {
  bool v = focus_by_click_;
  focus_by_click_ = false;
  return v;
}

void TCustomEdit::NativeMousePress(void* event) { pending_press_ = event; }

// This replays the parked press through QLineEdit's own handler, so the caret placement happens
// inside the component's dispatch. The coordinates are not used.
void TCustomEdit::WMLButtonDown(bool, int x, int y) {
  if (pending_press_) {
    if (auto* e = dynamic_cast<EditWidget*>(line_)) e->NativePress(static_cast<QMouseEvent*>(pending_press_));
    pending_press_ = nullptr;
  }
  (void)x;
  (void)y;
}

bool TCustomEdit::Paint(TCanvas&) { return false; }

void TCustomEdit::Beep() { MessageBeep(); }

void TCustomEdit::DoEnter() {
  // Auto-select applies only when focus did not come from a click, so a click can place the caret
  // without everything being selected.
  if (auto_select_ && !focus_by_click_) SelectAll();
  TWinControl::DoEnter();
}

bool TCustomEdit::WantsKey(Word key, TShiftState) const {
  return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// The native edit's handling of a character.
bool TCustomEdit::DefaultKeyChar(char16_t key, bool) {
  // Ctrl+letter arrives as its control code: 1 A, 3 C, 22 V, 24 X, 26 Z. Undo and backspace do
  // nothing on a read-only edit but still count as handled.
  switch (key) {
    case 1:  // Ctrl+A
      SelectAll();
      return true;
    case 3:
      CopyToClipboard();
      return true;
    case 22:
      PasteFromClipboard();
      return true;
    case 24:
      CutToClipboard();
      return true;
    case 26:
      if (!read_only_ && line_) line_->undo();
      return true;
    case 8:
      if (!read_only_ && line_) line_->backspace();
      return true;
    case 13:
    case 27:
    case 9:
    case 10:
      // Return, Escape, Tab and line feed return false, so the caller handles them.
      return false;
    default:
      break;
  }
  // Any other control character, and any printable character on a read-only edit, is swallowed as
  // handled.
  if (key < 32) return true;
  if (read_only_) return true;
  QString ch(QChar(static_cast<char16_t>(key)));
  // The case setting is applied to each typed character before it is inserted.
  if (char_case_ == ecUpperCase) ch = ch.toUpper();
  if (char_case_ == ecLowerCase) ch = ch.toLower();
  if (line_) line_->insert(ch);
  return true;
}

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) {}
String TEdit::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TEdit" : n;
}

// ---------------------------------------------------------------------------------------------
// TCustomMemo

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner, true), memo_(new QPlainTextEdit()) {
  // Tab moves focus within Qt. Inserting a tab is done by DefaultKeyChar when want_tabs_ is set.
  memo_->setFocusPolicy(Qt::StrongFocus);
  memo_->setTabChangesFocus(true);
  SetWidget(memo_);
  // The viewport receives the mouse events, so it is registered next to the frame widget.
  RegisterInnerWidget(memo_->viewport());
  ColorChanged();
  SetWordWrap(true);
  SetScrollBars(ssNone);
  // Edits made through Lines() are pushed into the widget by LinesChanged.
  lines_.OnChange = [this] { LinesChanged(); };
  QObject::connect(memo_, &QPlainTextEdit::textChanged, memo_, [this] { NativeMemoChanged(); });
}

// The callback is cleared so later changes to lines_ during teardown don't reach a half-destroyed
// memo.
TCustomMemo::~TCustomMemo() { lines_.OnChange = nullptr; }

String TCustomMemo::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TCustomMemo" : n;
}

void TCustomMemo::LinesChanged() {
  // syncing_ makes the textChanged raised by setPlainText return early in NativeMemoChanged, so
  // lines_ isn't rebuilt from its own output. OnChange is then raised here, once.
  if (syncing_) return;
  syncing_ = true;
  QStringList l;
  for (int i = 0; i < lines_.Count(); ++i) l << Q(lines_[i]);
  memo_->setPlainText(l.join('\n'));
  syncing_ = false;
  if (!IsLoading()) Change();
}

void TCustomMemo::NativeMemoChanged() {
  // Modified is set even for programmatic text set through LinesChanged.
  SetModified(true);
  if (syncing_) return;
  syncing_ = true;
  QString t = memo_->toPlainText();
  lines_.Clear();
  // Empty text gives zero lines. Otherwise each '\n' starts a line, so "a\nb\n" gives "a", "b" and
  // "".
  if (!t.isEmpty()) {
    QStringList parts = t.split('\n');
    for (const QString& p : parts) lines_.Add(S(p));
  }
  syncing_ = false;
  if (!IsLoading()) Change();
}

// The memo's text is read from lines_, not from the widget.
String TCustomMemo::GetText() const { return lines_.Text(); }
void TCustomMemo::SetTextValue(const String& text) { lines_.SetText(text); }

int TCustomMemo::SelStart() const { return memo_->textCursor().selectionStart(); }
void TCustomMemo::SetSelStart(int pos) {
  QTextCursor c = memo_->textCursor();
  c.setPosition(pos);
  memo_->setTextCursor(c);
}
int TCustomMemo::SelLength() const {
  QTextCursor c = memo_->textCursor();
  return c.selectionEnd() - c.selectionStart();
}
void TCustomMemo::SetSelLength(int len) {
  QTextCursor c = memo_->textCursor();
  int s = c.selectionStart();
  c.setPosition(s);
  // The new selection is anchored at the old selection's start and extends forward by max(0, len).
  c.setPosition(s + std::max(0, len), QTextCursor::KeepAnchor);
  memo_->setTextCursor(c);
}
// QTextCursor separates blocks in selectedText with U+2029, which is turned back into '\n'.
String TCustomMemo::SelText() const { return S(memo_->textCursor().selectedText().replace(QChar(0x2029), '\n')); }
void TCustomMemo::SetSelText(const String& text) { memo_->insertPlainText(Q(text)); }
void TCustomMemo::SelectAll() { memo_->selectAll(); }
void TCustomMemo::ClearSelection() { memo_->textCursor().removeSelectedText(); }
void TCustomMemo::SetReadOnly(bool v) {
  TCustomEdit::SetReadOnly(v);
  memo_->setReadOnly(v);
}
// The value is stored only. line_ is null in a memo, so the base sets no widget limit.
void TCustomMemo::SetMaxLength(int n) { TCustomEdit::SetMaxLength(n); }
void TCustomMemo::SetBorderStyle(TBorderStyle b) {
  TCustomEdit::SetBorderStyle(b);
  memo_->setFrameShape(b == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}
int TCustomMemo::LeftMargin() const { return static_cast<int>(memo_->document()->documentMargin()); }
void TCustomMemo::RecreateWnd() { memo_->update(); }

void TCustomMemo::SetWordWrap(bool v) {
  word_wrap_ = v;
  memo_->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TCustomMemo::SetScrollBars(TScrollStyle s) {
  scroll_bars_ = s;
  // Each scroll bar is either always on or always off, never shown as needed.
  memo_->setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  memo_->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TCustomMemo::FontChanged() { TWinControl::FontChanged(); }

void TCustomMemo::ColorChanged() {
  if (!memo_) return;
  QPalette p = memo_->palette();
  p.setColor(QPalette::Base, ColorToQColor(Color()));
  memo_->setPalette(p);
}

void TCustomMemo::DoEnter() { TWinControl::DoEnter(); }

// Memos take no part in the edit's press forwarding.
void TCustomMemo::WMLButtonDown(bool, int, int) {}

bool TCustomMemo::WantsKey(Word key, TShiftState shift) const {
  // Tab is claimed only when want_tabs_ is set and Ctrl is not held. Return is claimed only when
  // want_returns_ is set.
  if (key == VK_TAB) return want_tabs_ && !(shift & ssCtrl);
  if (key == VK_RETURN) return want_returns_;
  return TCustomEdit::WantsKey(key, shift);
}

bool TCustomMemo::DefaultKeyChar(char16_t key, bool changed) {
  switch (key) {
    case 1: SelectAll(); return true;
    case 3: CopyToClipboard(); return true;
    case 22: PasteFromClipboard(); return true;
    case 24: CutToClipboard(); return true;
    // A Return that is not wanted is swallowed. With changed false, Return, Tab, Backspace and
    // printable characters return false without editing. With changed true, the memo inserts or
    // deletes itself, unless it is read-only.
    case 13:
      if (!want_returns_) return true;
      if (!changed) return false;
      if (!ReadOnly()) memo_->insertPlainText("\n");
      return true;
    case 9:
      if (!want_tabs_) return true;
      if (!changed) return false;
      if (!ReadOnly()) memo_->insertPlainText("\t");
      return true;
    case 8:
      if (!changed) return false;
      if (!ReadOnly()) memo_->textCursor().deletePreviousChar();
      return true;
    default: break;
  }
  // Other control codes, including Ctrl+Z, are swallowed here, unlike in TCustomEdit.
  if (key < 32) return true;
  if (!changed) return false;
  if (!ReadOnly()) memo_->insertPlainText(QString(QChar(key)));
  return true;
}

TMemo::TMemo(TComponent* owner) : TCustomMemo(owner) {}
String TMemo::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TMemo" : n;
}

// ---------------------------------------------------------------------------------------------
// Buttons with a state

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {}
String TButtonControl::ClassName() const { return "TButtonControl"; }
// Button controls claim no keys.
bool TButtonControl::WantsKey(Word, TShiftState) const { return false; }

namespace {
// A check box answers a click anywhere on its bounds, not only on its box and caption.
class WholeCheckBox : public QCheckBox {
 protected:
  // Any point inside the widget's rectangle counts as a hit.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
}  // namespace

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
  auto* b = new WholeCheckBox();
  b->setFocusPolicy(Qt::StrongFocus);
  SetWidget(b);
  QObject::connect(b, &QCheckBox::clicked, b, [this] { NativeClicked(); });
}
String TCheckBox::ClassName() const { return "TCheckBox"; }

void TCheckBox::SetCaption(const String& caption) {
  TControl::SetCaption(caption);
  static_cast<QCheckBox*>(Widget())->setText(Q(caption));
}

void TCheckBox::Apply() {
  applying_ = true;
  auto* b = static_cast<QCheckBox*>(Widget());
  // Tristate is allowed when the grayed state may be reached or is already set, so an assigned
  // cbGrayed can still be shown.
  b->setTristate(allow_grayed_ || state_ == cbGrayed);
  b->setCheckState(state_ == cbChecked ? Qt::Checked : state_ == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  applying_ = false;
}

void TCheckBox::SetAllowGrayed(bool v) {
  allow_grayed_ = v;
  Apply();
}

void TCheckBox::SetState(TCheckBoxState s) {
  // An unchanged state returns before Apply, so no click is raised.
  if (state_ == s) return;
  state_ = s;
  Apply();
  if (!IsLoading()) TControl::Click();
}

void TCheckBox::Toggle() {
  // With allow_grayed_ the cycle is unchecked, grayed, checked, unchecked. Without it, the box
  // flips between unchecked and checked.
  switch (state_) {
    case cbUnchecked: SetState(allow_grayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

// Click only toggles, and SetState raises TControl::Click, so the click event fires once.
void TCheckBox::Click() { Toggle(); }

void TCheckBox::NativeClicked() {
  // Qt has already moved its own state; ours follows, with the component library's cycle.
  Dispatch(this, [this] {
    // Apply first puts the widget back to state_, undoing Qt's own step. Toggle then moves to the
    // next state in this library's cycle and raises the click.
    Apply();
    Toggle();
  });
}

bool TCheckBox::DefaultKeyChar(char16_t key, bool changed) {
  // Space toggles only when changed is true. Any other key returns changed unchanged.
  if (key == ' ' && changed) {
    Toggle();
    return true;
  }
  return changed;
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
  auto* b = new QRadioButton();
  // Qt's grouping is turned off; SetChecked unchecks sibling radio buttons that share the same
  // Parent.
  b->setAutoExclusive(false);
  b->setFocusPolicy(Qt::StrongFocus);
  SetWidget(b);
  QObject::connect(b, &QRadioButton::clicked, b, [this] { NativeClicked(); });
}
String TRadioButton::ClassName() const { return "TRadioButton"; }

void TRadioButton::SetCaption(const String& caption) {
  TControl::SetCaption(caption);
  static_cast<QRadioButton*>(Widget())->setText(Q(caption));
}

void TRadioButton::SetChecked(bool v) {
  // The widget is set before the equality check, so it is resynced even when checked_ already
  // matches.
  static_cast<QRadioButton*>(Widget())->setChecked(v);
  if (checked_ == v) return;
  checked_ = v;
  if (v && Parent()) {
    // Unchecking siblings recurses with false. Each one returns early unless it was checked, so
    // only one level of work is done.
    for (int i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* r = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); r && r != this) r->SetChecked(false);
  }
  if (v && !IsLoading()) TControl::Click();
}

void TRadioButton::Click() { SetChecked(true); }

void TRadioButton::NativeClicked() {
  Dispatch(this, [this] {
    // Qt's toggle is undone first. If the button was already checked, SetChecked then returns
    // early and no click is raised.
    static_cast<QRadioButton*>(Widget())->setChecked(checked_);
    SetChecked(true);
  });
}

bool TRadioButton::DefaultKeyChar(char16_t key, bool changed) {
  if (key == ' ' && changed) {
    SetChecked(true);
    return true;
  }
  return changed;
}

// ---------------------------------------------------------------------------------------------
// Group boxes

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TWinControl(owner) {
  auto* g = new QGroupBox();
  g->setFocusPolicy(Qt::NoFocus);
  SetWidget(g);
  // Group boxes are never tab stops.
  SetTabStop(false);
}
String TCustomGroupBox::ClassName() const { return "TCustomGroupBox"; }
void TCustomGroupBox::SetCaption(const String& caption) {
  TControl::SetCaption(caption);
  static_cast<QGroupBox*>(Widget())->setTitle(Q(caption));
}
TRect TCustomGroupBox::AlignRect() const {
  QFontMetrics m(Widget()->font());
  // Children are laid out below the title, one font height down, with 2-pixel insets. The far
  // edges are clamped so the area never inverts. For example, font height 13 and client 100x50
  // give (2, 13, 98, 48).
  return Rect(2, m.height(), std::max(2, ClientWidth() - 2), std::max(m.height(), ClientHeight() - 2));
}

TGroupBox::TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
String TGroupBox::ClassName() const { return "TGroupBox"; }

// ---------------------------------------------------------------------------------------------
// TComboBox

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), combo_(new QComboBox()) {
  combo_->setFocusPolicy(Qt::StrongFocus);
  // The combo starts editable with NoInsert, so typed text never becomes an item. SetStyle
  // switches editability.
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  SetWidget(combo_);
  items_.OnChange = [this] { ItemsChanged(); };
  // activated fires only for a choice made by the user.
  QObject::connect(combo_, QOverload<int>::of(&QComboBox::activated), combo_, [this](int i) { NativeActivated(i); });
  ConnectEditor();
}

TComboBox::~TComboBox() { items_.OnChange = nullptr; }
String TComboBox::ClassName() const { return "TComboBox"; }

void TComboBox::ItemsChanged() {
  syncing_ = true;
  QString text = combo_->currentText();
  int idx = combo_->currentIndex();
  combo_->clear();
  for (int i = 0; i < items_.Count(); ++i) combo_->addItem(Q(items_[i]));
  // In a drop-down list the old index is kept if it is still in range. For example, index 5 with
  // only 3 items left becomes -1. An editable combo keeps the typed text with no current index.
  if (style_ == csDropDownList) {
    combo_->setCurrentIndex(idx < items_.Count() ? idx : -1);
  } else {
    combo_->setCurrentIndex(-1);
    combo_->setEditText(text);
  }
  syncing_ = false;
}

int TComboBox::ItemIndex() const {
  int i = combo_->currentIndex();
  // In editable styles an index counts only while the edit text still equals that item. Once the
  // user changes the text, the result is -1.
  if (style_ != csDropDownList && i >= 0 && combo_->currentText() != combo_->itemText(i)) return -1;
  return i;
}

void TComboBox::SetItemIndex(int index) {
  if (IsLoading()) pending_index_ = index;  // resources set the index before the items
  syncing_ = true;
  // An out-of-range index clears the current item. A negative index also empties the edit text in
  // editable styles.
  combo_->setCurrentIndex(index >= 0 && index < items_.Count() ? index : -1);
  if (index < 0 && style_ != csDropDownList) combo_->setEditText("");
  syncing_ = false;
}

void TComboBox::SetStyle(TComboBoxStyle s) {
  style_ = s;
  syncing_ = true;
  combo_->setEditable(s != csDropDownList);
  // setEditable(true) creates a new line edit that has to be registered and connected. In a
  // drop-down list there is none, and ConnectEditor returns.
  ConnectEditor();
  syncing_ = false;
}

void TComboBox::SetDropDownCount(int n) {
  drop_down_count_ = n;
  combo_->setMaxVisibleItems(std::max(1, n));
}

bool TComboBox::DroppedDown() const { return combo_->view() && combo_->view()->isVisible(); }
void TComboBox::SetDroppedDown(bool v) {
  if (v)
    combo_->showPopup();
  else
    combo_->hidePopup();
}

String TComboBox::GetText() const { return S(combo_->currentText()); }

void TComboBox::SetTextValue(const String& text) {
  syncing_ = true;
  // IndexOf gives -1 for text not in the list. A drop-down list then shows nothing, while an
  // editable combo still shows the text.
  int i = items_.IndexOf(text);
  if (style_ == csDropDownList) {
    combo_->setCurrentIndex(i);
  } else {
    combo_->setCurrentIndex(i);
    combo_->setEditText(Q(text));
  }
  if (IsLoading()) pending_text_ = text;
  syncing_ = false;
}

void TComboBox::Loaded() {
  TWinControl::Loaded();
  // The index is applied before the text, so a loaded text wins. Both pending values are then
  // reset.
  if (pending_index_ >= 0) SetItemIndex(pending_index_);
  if (!pending_text_.empty()) SetTextValue(pending_text_);
  pending_text_.clear();
  pending_index_ = -1;
}

void TComboBox::ConnectEditor() {
  QLineEdit* e = combo_->lineEdit();
  if (!e) return;
  RegisterInnerWidget(e);
  // textEdited fires only for typing, not for setEditText, so programmatic changes raise no
  // OnChange here.
  QObject::connect(e, &QLineEdit::textEdited, combo_, [this](const QString&) {
    if (syncing_ || IsLoading()) return;
    Dispatch(this, [this] { OnChange(this); });
  });
}

// A choice from the list: OnClick, then OnSelect or, unbound, OnChange.
void TComboBox::NativeActivated(int) {
  // The activated index is not used; the handlers read the combo's current state.
  Dispatch(this, [this] {
    OnClick(this);
    if (OnSelect)
      OnSelect(this);
    else
      OnChange(this);
  });
}

bool TComboBox::WantsKey(Word key, TShiftState) const {
  return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
}

// ---------------------------------------------------------------------------------------------
// TListBox

TListBox::TListBox(TComponent* owner) : TWinControl(owner), list_(new QListWidget()) {
  list_->setFocusPolicy(Qt::StrongFocus);
  // The colour is set before SetWidget, and ColorChanged then pushes it to the new widget.
  SetColor(clWindow);
  SetWidget(list_);
  RegisterInnerWidget(list_->viewport());
  ColorChanged();
  items_.OnChange = [this] { ItemsChanged(); };
  // The selection mode is applied once at construction from the current flags.
  ApplySelectionMode();
  QObject::connect(list_, &QListWidget::itemClicked, list_, [this](QListWidgetItem*) { NativeClicked(); });
}

TListBox::~TListBox() { items_.OnChange = nullptr; }
String TListBox::ClassName() const { return "TListBox"; }

void TListBox::ItemsChanged() {
  syncing_ = true;
  int idx = list_->currentRow();
  list_->clear();
  for (int i = 0; i < items_.Count(); ++i) list_->addItem(Q(items_[i]));
  // The previous row is restored only in single-select mode and only while it is still in range.
  if (idx >= 0 && idx < items_.Count() && !multi_select_) list_->setCurrentRow(idx);
  syncing_ = false;
}

void TListBox::ApplySelectionMode() {
  // Multi-select with extended selection uses Shift/Ctrl ranges, while plain multi-select toggles
  // an item on each click.
  list_->setSelectionMode(!multi_select_ ? QAbstractItemView::SingleSelection
                          : extended_select_ ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::MultiSelection);
}

int TListBox::ItemIndex() const { return list_->currentRow(); }
void TListBox::SetItemIndex(int index) {
  if (index < 0 || index >= items_.Count()) {
    list_->setCurrentRow(-1);
    list_->clearSelection();
    return;
  }
  if (multi_select_)
    list_->setCurrentRow(index, QItemSelectionModel::NoUpdate);
  else
    list_->setCurrentRow(index);
}
void TListBox::SetMultiSelect(bool v) {
  multi_select_ = v;
  ApplySelectionMode();
}
void TListBox::SetExtendedSelect(bool v) {
  extended_select_ = v;
  ApplySelectionMode();
}
bool TListBox::Selected(int index) const {
  // Index checks use items_, which ItemsChanged mirrors row for row into the widget.
  if (index < 0 || index >= items_.Count()) throw Exception("List index out of bounds (" + IntToStr(index) + ")");
  return list_->item(index)->isSelected();
}
void TListBox::SetSelected(int index, bool v) {
  if (index < 0 || index >= items_.Count()) throw Exception("List index out of bounds (" + IntToStr(index) + ")");
  list_->item(index)->setSelected(v);
}
// Outside multi-select, the count is -1 rather than 0 or 1.
int TListBox::SelCount() const { return multi_select_ ? static_cast<int>(list_->selectedItems().size()) : -1; }
void TListBox::ClearSelection() { list_->clearSelection(); }
void TListBox::SelectAll() {
  if (multi_select_) list_->selectAll();
}
int TListBox::TopIndex() const {
  // The top index is taken as the item under the point (2, 2) of the viewport. An empty or
  // scrolled-blank list gives 0.
  QListWidgetItem* it = list_->itemAt(2, 2);
  return it ? list_->row(it) : 0;
}
bool TListBox::WantsKey(Word key, TShiftState) const {
  return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
}
void TListBox::NativeClicked() {
  // A click on an item raises OnClick through Dispatch. Clicks on empty space don't emit
  // itemClicked.
  Dispatch(this, [this] { OnClick(this); });
}
// This has no effect.
void TListBox::NativeDoubleClicked() {}
