/*
 * Panels, bevels, radio groups and images built on the window system's widgets. Panel, bevel and
 * image paint through a callback of their painted widget: each setter stores its value and
 * invalidates, so the next paint picks it up. The panel setters that change the border inset also
 * realign the children, because AlignRect derives the inset from the same fields. The radio group
 * keeps one native radio button per item and rebuilds them whenever the item list changes. Every
 * native click goes through Dispatch into SetItemIndex, which owns the checked state.
 */
#include "ui/ExtCtrls.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QWidget>

#include "Internal.h"
#include "ui/Forms.h"

using namespace uiimpl;

namespace {
// Draws width nested one-pixel rings, each one pixel inside the last. Raised puts the highlight on
// top and left and the shadow on bottom and right; lowered does the reverse. With width 2 on a 10
// by 10 rect, the second ring spans 1 to 8.
void Bevel3D(QPainter* p, QRect r, bool raised, int width) {
  QColor light = ColorToQColor(clBtnHighlight), dark = ColorToQColor(clBtnShadow);
  for (int i = 0; i < width; ++i) {
    p->setPen(raised ? light : dark);
    p->drawLine(r.left(), r.top(), r.right(), r.top());
    p->drawLine(r.left(), r.top(), r.left(), r.bottom());
    p->setPen(raised ? dark : light);
    p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p->drawLine(r.right(), r.top(), r.right(), r.bottom());
    r.adjust(1, 1, -1, -1);
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// TCustomPanel

TCustomPanel::TCustomPanel(TComponent* owner)
    : TCustomControl(owner, new PaintedWidget([this](QPainter* p) { PaintPanel(p); })) {
  Widget()->setFocusPolicy(Qt::NoFocus);
  // The event filter then turns a left release inside the panel into Click.
  click_on_release_ = true;
  SetTabStop(false);
  SetColor(clBtnFace);  // a panel keeps the button face on any parent unless told otherwise
  SetBounds(0, 0, 185, 41);
}
String TCustomPanel::ClassName() const { return "TCustomPanel"; }

void TCustomPanel::SetCaption(const String& caption) {
  TControl::SetCaption(caption);
  Invalidate();
}
// Bevels, border width and border style change AlignRect's inset, so the children are realigned
// before the repaint.
void TCustomPanel::SetBevelOuter(TBevelCut b) {
  bevel_outer_ = b;
  Realign();
  Invalidate();
}
void TCustomPanel::SetBevelInner(TBevelCut b) {
  bevel_inner_ = b;
  Realign();
  Invalidate();
}
void TCustomPanel::SetBevelWidth(int w) {
  bevel_width_ = w;
  Realign();
  Invalidate();
}
void TCustomPanel::SetBorderWidth(int w) {
  border_width_ = w;
  Realign();
  Invalidate();
}
void TCustomPanel::SetBorderStyle(TBorderStyle b) {
  border_style_ = b;
  Realign();
  Invalidate();
}
// Alignment only affects the caption, so no realign is needed.
void TCustomPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

// The inset adds the border width, the bevel width once for each bevel that is not bvNone, and one
// pixel for a single border. With border 2, a raised outer bevel of width 1, no inner bevel and
// bsSingle, the inset is 4, and a 185 by 41 client gives Rect(4, 4, 181, 37). The max keeps right
// and bottom from falling below the inset on a tiny panel.
TRect TCustomPanel::AlignRect() const {
  int inset = border_width_;
  if (bevel_outer_ != bvNone) inset += bevel_width_;
  if (bevel_inner_ != bvNone) inset += bevel_width_;
  if (border_style_ == bsSingle) inset += 1;
  return Rect(inset, inset, std::max(inset, ClientWidth() - inset), std::max(inset, ClientHeight() - inset));
}

// Paints from the outside in, shrinking r after each part: the single frame, the outer bevel, the
// border gap, then the inner bevel. The caption is drawn in what remains.
void TCustomPanel::PaintPanel(void* painter) {
  auto* p = static_cast<QPainter*>(painter);
  QRect r(0, 0, Width(), Height());
  p->fillRect(r, ColorToQColor(Color()));
  if (border_style_ == bsSingle) {
    p->setPen(ColorToQColor(clWindowFrame));
    p->drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  if (bevel_outer_ == bvRaised || bevel_outer_ == bvLowered) {
    Bevel3D(p, r.adjusted(0, 0, -1, -1), bevel_outer_ == bvRaised, bevel_width_);
    r.adjust(bevel_width_, bevel_width_, -bevel_width_, -bevel_width_);
  }
  r.adjust(border_width_, border_width_, -border_width_, -border_width_);
  if (bevel_inner_ == bvRaised || bevel_inner_ == bvLowered) {
    Bevel3D(p, r.adjusted(0, 0, -1, -1), bevel_inner_ == bvRaised, bevel_width_);
  }
  if (!Caption().empty()) {
    p->setFont(Font()->ToQFont());
    // A disabled panel draws its caption in the gray text colour.
    p->setPen(ColorToQColor(Enabled() ? Font()->Color() : clGrayText));
    int flags = Qt::AlignVCenter | (alignment_ == taLeftJustify ? Qt::AlignLeft : alignment_ == taRightJustify ? Qt::AlignRight : Qt::AlignHCenter);
    p->drawText(r, flags, StripMnemonic(Caption()));
  }
}

TPanel::TPanel(TComponent* owner) : TCustomPanel(owner) {}
String TPanel::ClassName() const {
  // A class registered under another name reports that name; otherwise the result is TPanel.
  String n = RegisteredClassName(this);
  return n.empty() ? "TPanel" : n;
}

// ---------------------------------------------------------------------------------------------
// TBevel

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  auto* w = new PaintedWidget([this](QPainter* p) { PaintBevel(p); });
  w->setFocusPolicy(Qt::NoFocus);
  // Mouse events pass through the bevel to whatever lies under it.
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  SetWidget(w);
  SetBounds(0, 0, 50, 50);
}
String TBevel::ClassName() const { return "TBevel"; }
void TBevel::SetShape(TBevelShape s) {
  shape_ = s;
  Invalidate();
}
void TBevel::SetStyle(TBevelStyle s) {
  style_ = s;
  Invalidate();
}

void TBevel::PaintBevel(void* painter) {
  auto* p = static_cast<QPainter*>(painter);
  QColor c1 = ColorToQColor(clBtnShadow), c2 = ColorToQColor(clBtnHighlight);
  // Lowered draws the shadow first (top and left) and the highlight second; raised swaps them.
  if (style_ == bsRaised) std::swap(c1, c2);
  int w = Width(), h = Height();
  auto line = [&](int x1, int y1, int x2, int y2, QColor c) {
    p->setPen(c);
    p->drawLine(x1, y1, x2, y2);
  };
  switch (shape_) {
    case bsBox:
      line(0, 0, w - 1, 0, c1);
      line(0, 0, 0, h - 1, c1);
      line(0, h - 1, w - 1, h - 1, c2);
      line(w - 1, 0, w - 1, h - 1, c2);
      break;
    // Two rectangles one pixel apart, each w - 1 pixels across, give the etched frame.
    case bsFrame:
      p->setPen(c1);
      p->drawRect(0, 0, w - 2, h - 2);
      p->setPen(c2);
      p->drawRect(1, 1, w - 2, h - 2);
      break;
    case bsTopLine:
      line(0, 0, w - 1, 0, c1);
      line(0, 1, w - 1, 1, c2);
      break;
    case bsBottomLine:
      line(0, h - 2, w - 1, h - 2, c1);
      line(0, h - 1, w - 1, h - 1, c2);
      break;
    case bsLeftLine:
      line(0, 0, 0, h - 1, c1);
      line(1, 0, 1, h - 1, c2);
      break;
    case bsRightLine:
      line(w - 2, 0, w - 2, h - 1, c1);
      line(w - 1, 0, w - 1, h - 1, c2);
      break;
    case bsSpacer:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// TCustomRadioGroup

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TCustomGroupBox(owner), group_(new QButtonGroup(Widget())) {
  // Qt's exclusivity is off both here and on each button; SetItemIndex sets the checked state of
  // every button itself.
  group_->setExclusive(false);
  // Any change to the items rebuilds the buttons. The destructor clears this callback, so the
  // items cannot call back into a group that is being destroyed.
  items_.OnChange = [this] { Rebuild(); };
  SetTabStop(true);
}

TCustomRadioGroup::~TCustomRadioGroup() { items_.OnChange = nullptr; }
String TCustomRadioGroup::ClassName() const { return "TCustomRadioGroup"; }

// Deletes every button and makes one per item, checked when its index equals item_index_. An index
// beyond the new item count becomes -1.
void TCustomRadioGroup::Rebuild() {
  for (QRadioButton* b : buttons_) delete b;
  buttons_.clear();
  for (int i = 0; i < items_.Count(); ++i) {
    auto* b = new QRadioButton(Q(items_[i]), Widget());
    b->setAutoExclusive(false);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setChecked(i == item_index_);
    b->setFont(Widget()->font());
    b->show();
    RegisterInnerWidget(b);
    // The button is the context object, so the connection ends with it; each lambda keeps its own
    // index.
    QObject::connect(b, &QRadioButton::clicked, b, [this, i] { NativeClicked(i); });
    buttons_.push_back(b);
  }
  if (item_index_ >= items_.Count()) item_index_ = -1;
  Arrange();
}

// Lays the buttons out column by column below the caption. Five items in two columns give three
// rows, and item 3 lands in column 1, row 0. With font height 16, top 16 and height 100: availH =
// 80, rowH = max(18, 26) = 26, and each button sits (26 - 18) / 2 = 4 pixels down in its row.
void TCustomRadioGroup::Arrange() {
  int n = static_cast<int>(buttons_.size());
  if (n == 0) return;
  int cols = std::max(1, columns_);
  int rows = (n + cols - 1) / cols;
  QFontMetrics m(Widget()->font());
  int top = m.height();
  // The items start inside the frame, below the caption wherever the style draws it.
  if (auto* box = qobject_cast<QGroupBox*>(Widget())) top = std::max(top, box->contentsRect().top());
  int availH = std::max(1, Height() - top - 4);
  // Leaves 8 pixels of margin on each side, matching the x offset below.
  int availW = std::max(1, Width() - 16);
  int colW = availW / cols;
  int rowH = std::max(m.height() + 2, availH / rows);
  for (int i = 0; i < n; ++i) {
    int c = i / rows, r = i % rows;
    buttons_[i]->setGeometry(8 + c * colW, top + r * rowH + (rowH - (m.height() + 2)) / 2, colW, m.height() + 2);
  }
}

// During loading the index is stored as given; Loaded clamps it once the items exist.
void TCustomRadioGroup::SetItemIndex(int index) {
  if (IsLoading()) {
    item_index_ = index;  // resources set the index before the items; Loaded checks it
    return;
  }
  // Out-of-range indexes clear the selection: 5 with three items becomes -1.
  if (index < -1 || index >= items_.Count()) index = -1;
  // With the same index, the checks are restored without firing Click. This re-checks a button
  // after the user clicks the one already selected, which unchecks it natively.
  if (index == item_index_) {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) buttons_[i]->setChecked(i == index);
    return;
  }
  item_index_ = index;
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) buttons_[i]->setChecked(i == index);
  // Click fires only when the index changed.
  if (!IsLoading()) TControl::Click();
}

void TCustomRadioGroup::SetColumns(int n) {
  // Columns stay between 1 and 16: 0 becomes 1 and 20 becomes 16.
  columns_ = std::clamp(n, 1, 16);
  Arrange();
}

bool TCustomRadioGroup::CanFocus() const { return TWinControl::CanFocus(); }

// Focus goes to the checked button or, with none checked, to the first one. The form records the
// group as its active control before the native focus lands. Throws without a parent form or when
// the group cannot take focus.
void TCustomRadioGroup::SetFocus() {
  TCustomForm* form = ParentForm();
  if (!form || !CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
  QWidget* target = nullptr;
  if (item_index_ >= 0 && item_index_ < static_cast<int>(buttons_.size())) target = buttons_[item_index_];
  else if (!buttons_.empty()) target = buttons_[0];
  form->SetActiveControl(this);
  if (target) target->setFocus(Qt::OtherFocusReason);
}

QWidget* TCustomRadioGroup::ButtonWidget(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index] : nullptr;
}

// Runs inside Dispatch, so an exception from OnClick is reported instead of crossing the native
// signal.
void TCustomRadioGroup::NativeClicked(int index) {
  Dispatch(this, [this, index] { SetItemIndex(index); });
}

// Claiming the arrows keeps HandleKeyPress from moving the focus with them, so the arrows reach
// the buttons.
bool TCustomRadioGroup::WantsKey(Word key, TShiftState) const {
  return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
}

// Checks an index stored during loading against the loaded items, then builds the buttons.
void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  if (item_index_ >= items_.Count()) item_index_ = -1;
  Rebuild();
}

// The buttons copied the font when they were made, so they take the new one here and are laid out
// again for its height.
void TCustomRadioGroup::FontChanged() {
  TCustomGroupBox::FontChanged();
  for (QRadioButton* b : buttons_) b->setFont(Widget()->font());
  Arrange();
}

void TCustomRadioGroup::Resize() {
  TCustomGroupBox::Resize();
  Arrange();
}

TRadioGroup::TRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {}
String TRadioGroup::ClassName() const { return "TRadioGroup"; }

// ---------------------------------------------------------------------------------------------
// TImage

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  auto* w = new PaintedWidget([this](QPainter* p) { PaintImage(p); });
  w->setFocusPolicy(Qt::NoFocus);
  SetWidget(w);
  // A left release inside the image becomes Click.
  click_on_release_ = true;
  picture_.OnChange = [this] { PictureChanged(); };
  SetBounds(0, 0, 105, 105);
}
TImage::~TImage() { picture_.OnChange = nullptr; }
String TImage::ClassName() const { return "TImage"; }

// With AutoSize the control takes the picture's size; an empty picture leaves the bounds alone.
void TImage::PictureChanged() {
  if (auto_size_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
  Invalidate();
}
void TImage::SetStretch(bool v) {
  stretch_ = v;
  Invalidate();
}
void TImage::SetCenter(bool v) {
  center_ = v;
  Invalidate();
}
void TImage::SetProportional(bool v) {
  proportional_ = v;
  Invalidate();
}
// Runs PictureChanged, so switching AutoSize on resizes at once.
void TImage::SetAutoSize(bool v) {
  auto_size_ = v;
  PictureChanged();
}

// Without Stretch the picture is drawn at its own size from the top-left and cut off by the
// control. With Stretch and Proportional, a 200 by 100 picture in a 100 by 100 image is scaled to
// 100 by 50, and Center then moves it to (0, 25).
void TImage::PaintImage(void* painter) {
  if (picture_.Empty()) return;
  auto* p = static_cast<QPainter*>(painter);
  const QPixmap& pm = picture_.Pixmap();
  QRect dest(0, 0, pm.width(), pm.height());
  if (stretch_) {
    if (proportional_) {
      QSize s = pm.size().scaled(Width(), Height(), Qt::KeepAspectRatio);
      dest = QRect(0, 0, s.width(), s.height());
    } else {
      dest = QRect(0, 0, Width(), Height());
    }
  }
  if (center_) dest.moveTo((Width() - dest.width()) / 2, (Height() - dest.height()) / 2);
  p->drawPixmap(dest, pm);
}
