/*
 * Implements the tool bar, the tool button, the progress bar and the gauge. The tool bar places
 * its visible, unaligned children itself, and ArrangeButtons runs again after each change to
 * button size, indent or wrapping, on Loaded and Resize, and when a tool button joins the bar. The
 * progress bar keeps its range and position in fields and pushes them to a Qt progress bar. The
 * gauge paints itself from its minimum, maximum and progress through a painted widget.
 */
#include "ui/ComCtrls.h"

#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <algorithm>

#include "Internal.h"
#include "ui/Forms.h"

using namespace uiimpl;

// ---------------------------------------------------------------------------------------------
// TToolBar

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
  auto* w = new QWidget();
  w->setFocusPolicy(Qt::NoFocus);
  SetWidget(w);
  SetTabStop(false);
  SetColor(clBtnFace);
  SetAlign(alTop);
  SetBounds(0, 0, 150, 29);
}
String TToolBar::ClassName() const { return "TToolBar"; }

void TToolBar::SetButtonWidth(int w) {
  button_width_ = w;
  ArrangeButtons();
}
void TToolBar::SetButtonHeight(int h) {
  button_height_ = h;
  ArrangeButtons();
}
void TToolBar::SetIndent(int i) {
  indent_ = i;
  ArrangeButtons();
}
void TToolBar::SetWrapable(bool v) {
  wrapable_ = v;
  ArrangeButtons();
}

void TToolBar::Loaded() {
  TWinControl::Loaded();
  ArrangeButtons();
}

void TToolBar::Resize() {
  TWinControl::Resize();
  ArrangeButtons();
}

// Tool bars place their controls in a row in the order of their left positions; tool buttons
// take the bar's button size, dividers their own width.
void TToolBar::ArrangeButtons() {
  // arranging_ stops nested calls while children are being moved. During loading nothing is placed
  // until Loaded calls this again.
  if (arranging_ || IsLoading()) return;
  arranging_ = true;
  std::vector<TControl*> v;
  for (int i = 0; i < ControlCount(); ++i)
    if (Controls(i)->Visible() && Controls(i)->Align() == alNone) v.push_back(Controls(i));
  // Top / 1000 puts controls into bands 1000 pixels tall, so tops 0 and 50 share a band and sort
  // by Left, while a top of 1200 comes after both. The stable sort keeps child order on ties.
  std::stable_sort(v.begin(), v.end(), [](TControl* a, TControl* b) {
    return a->Top() / 1000 < b->Top() / 1000 || (a->Top() / 1000 == b->Top() / 1000 && a->Left() < b->Left());
  });
  // The row height stays equal to ButtonHeight, so a wrapped row always moves down by that amount,
  // even when a control is taller.
  int x = indent_, y = 0, rowH = button_height_;
  for (TControl* c : v) {
    int w = c->Width(), h = c->Height();
    // A normal tool button takes ButtonWidth x ButtonHeight. A separator or divider keeps its own
    // width but takes the bar's height. Any other control keeps its own size.
    if (auto* tb = dynamic_cast<TToolButton*>(c)) {
      if (tb->Style() == tbsSeparator || tb->Style() == tbsDivider) {
        h = button_height_;
      } else {
        w = button_width_;
        h = button_height_;
      }
    }
    // A control wraps only when its row already holds something (x > indent), so a control wider
    // than the bar still takes the first slot of a row.
    if (wrapable_ && x > indent_ && x + w > ClientWidth()) {
      x = indent_;
      y += rowH;
    }
    c->SetBounds(x, y, w, h);
    x += w;
  }
  arranging_ = false;
}

// ---------------------------------------------------------------------------------------------
// TToolButton

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner), button_(new QToolButton()) {
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setAutoRaise(true);
  button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  SetWidget(button_);
  QObject::connect(button_, &QToolButton::clicked, button_, [this] { NativeClicked(); });
  SetBounds(0, 0, 23, 22);
}
TToolButton::~TToolButton() = default;
String TToolButton::ClassName() const { return "TToolButton"; }

void TToolButton::SetCaption(const String& caption) {
  TControl::SetCaption(caption);
  // Separators and dividers store the caption but show no text.
  if (style_ == tbsButton || style_ == tbsCheck || style_ == tbsDropDown) button_->setText(Q(caption));
}

void TToolButton::SetStyle(TToolButtonStyle s) {
  style_ = s;
  ApplyStyle();
}

void TToolButton::ApplyStyle() {
  bool divider = style_ == tbsSeparator || style_ == tbsDivider;
  // Dividers are disabled so that they cannot be clicked.
  button_->setEnabled(!divider && Enabled());
  button_->setText(divider ? QString() : Q(Caption()));
  button_->setCheckable(style_ == tbsCheck);
  if (divider) {
    button_->setStyleSheet(style_ == tbsDivider ? "QToolButton { border: none; border-left: 1px solid palette(mid); margin-left: 3px; margin-right: 3px; }"
                                                : "QToolButton { border: none; }");
    // Only the default width of 23 is replaced, so a width set earlier is kept. Example: a new
    // button switched to tbsSeparator becomes 8 wide.
    if (Width() == 23) SetWidth(8);
  } else {
    button_->setStyleSheet(QString());
  }
}

void TToolButton::SetDown(bool v) {
  down_ = v;
  button_->setChecked(v);
}

void TToolButton::SetParent(TWinControl* parent) {
  TControl::SetParent(parent);
  // Joining a tool bar rearranges it at once so that the new button takes its slot.
  if (auto* bar = dynamic_cast<TToolBar*>(parent)) bar->ArrangeButtons();
}

void TToolButton::Click() {
  // Only check-style buttons toggle. NativeClicked has already put back Qt's check state, so this
  // toggle from the stored down_ is the one that shows.
  if (style_ == tbsCheck) SetDown(!down_);
  TControl::Click();
}

void TToolButton::NativeClicked() {
  if (style_ == tbsCheck) button_->setChecked(down_);
  Dispatch(this, [this] { Click(); });
}

// ---------------------------------------------------------------------------------------------
// TProgressBar

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner), bar_(new QProgressBar()) {
  bar_->setTextVisible(false);
  bar_->setFocusPolicy(Qt::NoFocus);
  SetWidget(bar_);
  SetTabStop(false);
  Apply();
  SetBounds(0, 0, 150, 16);
}
String TProgressBar::ClassName() const { return "TProgressBar"; }
void TProgressBar::Apply() {
  bar_->setRange(min_, max_);
  // The shown value stays inside the range even after SetMin or SetMax narrows it; the stored
  // position_ is not changed by those setters.
  bar_->setValue(std::clamp(position_, min_, max_));
}
void TProgressBar::SetMin(int v) {
  min_ = v;
  Apply();
}
void TProgressBar::SetMax(int v) {
  max_ = v;
  Apply();
}
void TProgressBar::SetPosition(int v) {
  // Example: with min 0 and max 100, SetPosition(150) stores 100.
  position_ = std::clamp(v, min_, max_);
  Apply();
}
void TProgressBar::StepIt() {
  int p = position_ + step_;
  // Stepping past the maximum wraps round from the minimum by the overshoot. Example: position 95,
  // step 10, max 100 gives 105, which becomes 0 + 5 = 5. SetPosition still clamps any result that
  // is out of range.
  if (p > max_) p = min_ + (p - max_);
  SetPosition(p);
}

// ---------------------------------------------------------------------------------------------
// TGauge

TGauge::TGauge(TComponent* owner) : TGraphicControl(owner) {
  auto* w = new PaintedWidget([this](QPainter* p) { PaintGauge(p); });
  w->setFocusPolicy(Qt::NoFocus);
  SetWidget(w);
  SetBounds(0, 0, 100, 100);
}
String TGauge::ClassName() const { return "TGauge"; }

void TGauge::SetMinValue(Int64 v) {
  min_ = v;
  if (progress_ < min_) progress_ = min_;
  Invalidate();
}
void TGauge::SetMaxValue(Int64 v) {
  max_ = v;
  if (progress_ > max_) progress_ = max_;
  Invalidate();
}
void TGauge::SetProgress(Int64 v) {
  // The upper bound std::max(min_, max_) keeps the clamp's bounds ordered when the maximum lies
  // below the minimum.
  progress_ = std::clamp(v, min_, std::max(min_, max_));
  Invalidate();
}
int TGauge::PercentDone() const {
  // An empty or inverted range reports 0%, which also avoids dividing by zero. Example: min 0, max
  // 200, progress 50 gives 25.
  if (max_ <= min_) return 0;
  return static_cast<int>((progress_ - min_) * 100 / (max_ - min_));
}
void TGauge::SetKind(TGaugeKind k) {
  kind_ = k;
  Invalidate();
}
void TGauge::SetForeColor(TColor c) {
  fore_ = c;
  Invalidate();
}
void TGauge::SetBackColor(TColor c) {
  back_ = c;
  Invalidate();
}
void TGauge::SetShowText(bool v) {
  show_text_ = v;
  Invalidate();
}

void TGauge::PaintGauge(void* painter) {
  auto* p = static_cast<QPainter*>(painter);
  QRect r(0, 0, Width(), Height());
  p->fillRect(r, ColorToQColor(back_));
  int pct = PercentDone();
  if (kind_ == gkHorizontalBar) {
    // Example: a width of 200 at 30% fills 60 pixels from the left. The vertical bar below fills
    // from the bottom up instead.
    p->fillRect(QRect(0, 0, Width() * pct / 100, Height()), ColorToQColor(fore_));
  } else if (kind_ == gkVerticalBar) {
    int h = Height() * pct / 100;
    p->fillRect(QRect(0, Height() - h, Width(), h), ColorToQColor(fore_));
  } else if (kind_ == gkPie) {
    p->setBrush(ColorToQColor(fore_));
    // Qt measures angles in sixteenths of a degree. The pie starts at 90*16 (twelve o'clock), and
    // a negative span sweeps clockwise; 25% gives -1440, a quarter turn.
    p->drawPie(r.adjusted(1, 1, -2, -2), 90 * 16, -pct * 360 * 16 / 100);
  }
  p->setPen(Qt::black);
  p->setBrush(Qt::NoBrush);
  p->drawRect(r.adjusted(0, 0, -1, -1));
  if (show_text_) {
    p->setFont(Font()->ToQFont());
    p->setPen(ColorToQColor(Font()->Color()));
    // With XOR composition, text drawn in white inverts what lies under it, so it stays readable
    // over both the filled part and the empty part.
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->setPen(Qt::white);
    p->drawText(r, Qt::AlignCenter, QString::number(pct) + "%");
  }
}
