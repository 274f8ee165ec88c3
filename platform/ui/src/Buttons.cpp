/*
 * Implements the speed button and the push button on top of Qt's tool button and push button. A
 * native click goes through NativeClicked, which passes Click to Dispatch; Click then applies the
 * group's down state or the modal result and raises OnClick. For a speed button, the glyph strip,
 * the caption and the layout together decide the icon, the icon size and the Qt tool-button style.
 * So SetCaption, GlyphChanged, FontChanged and Loaded all finish by running SetLayout again. Speed
 * buttons with a nonzero group index are checkable, and pressing one down releases each sibling
 * under the same parent that shares the index.
 */
#include "ui/Buttons.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QToolButton>

#include "Internal.h"
#include "ui/Forms.h"

using namespace uiimpl;

// The button starts at 23x22, and every change to the glyph rebuilds the icon through the glyph's
// OnChange hook.
TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), button_(new QToolButton()) {
  button_->setFocusPolicy(Qt::NoFocus);  // the focused field keeps the focus
  button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  SetWidget(button_);
  glyph_.OnChange = [this] { GlyphChanged(); };
  QObject::connect(button_, &QToolButton::clicked, button_, [this] { NativeClicked(); });
  SetBounds(0, 0, 23, 22);
}

// Clears the glyph's hook so that no later change to the glyph calls back into this button.
TSpeedButton::~TSpeedButton() { glyph_.OnChange = nullptr; }
String TSpeedButton::ClassName() const { return "TSpeedButton"; }

void TSpeedButton::SetCaption(const String& caption) {
  TControl::SetCaption(caption);
  QString t = Q(caption);
  button_->setText(t);
  SetLayout(layout_);
}

void TSpeedButton::SetFlat(bool v) {
  flat_ = v;
  button_->setAutoRaise(v);
}

void TSpeedButton::SetNumGlyphs(int n) {
  // Kept at 1 or more because GlyphChanged and SetLayout divide the strip width by it; for
  // example, 0 becomes 1.
  num_glyphs_ = std::max(1, n);
  GlyphChanged();
}

void TSpeedButton::GlyphChanged() {
  if (glyph_.Empty()) {
    button_->setIcon(QIcon());
    SetLayout(layout_);
    return;
  }
  // A glyph strip holds up to four images side by side (up, disabled, down, stay down).
  const QPixmap& pm = glyph_.Pixmap();
  // Example: a 64x16 strip with NumGlyphs 4 gives w = 16, so pixels 0..15 are the up image and
  // 16..31 the disabled image; the other images in the strip are not used here.
  int w = pm.width() / num_glyphs_;
  QPixmap up = pm.copy(0, 0, w, pm.height());
  QIcon icon(up);
  if (num_glyphs_ > 1) icon.addPixmap(pm.copy(w, 0, w, pm.height()), QIcon::Disabled);
  button_->setIcon(icon);
  SetLayout(layout_);
}

void TSpeedButton::SetLayout(TButtonLayout l) {
  layout_ = l;
  bool hasText = !Caption().empty(), hasIcon = !glyph_.Empty();
  if (hasIcon) {
    // A glyph above the caption shrinks to leave the caption its line.
    QSize s(glyph_.Width() / num_glyphs_, glyph_.Height());
    if (hasText && (l == blGlyphTop || l == blGlyphBottom)) {
      // Example: Height 40 with a 15-pixel font line leaves room 21, so a 32x32 glyph shrinks to
      // 21x21, while a 16x16 glyph keeps its size.
      int room = Height() - QFontMetrics(button_->font()).height() - 4;
      if (room < s.height() && room > 0) s = s.scaled(room, room, Qt::KeepAspectRatio);
    }
    button_->setIconSize(s);
  }
  if (hasText && hasIcon)
    button_->setToolButtonStyle(l == blGlyphTop || l == blGlyphBottom ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
  else if (hasIcon)
    button_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  else
    button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TSpeedButton::SetGroupIndex(int g) {
  group_index_ = g;
  button_->setCheckable(g != 0);
}

void TSpeedButton::SetDown(bool v) {
  // A button outside any group (index 0) can never stay down.
  if (group_index_ == 0) v = false;
  down_ = v;
  button_->setChecked(v);
  // Only pressing a button down releases its siblings; each sibling's SetDown(false) skips this
  // loop, so there is no recursion.
  if (v && Parent()) {
    for (int i = 0; i < Parent()->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i)); b && b != this && b->group_index_ == group_index_)
        b->SetDown(false);
  }
}

void TSpeedButton::SetEnabled(bool enabled) { TControl::SetEnabled(enabled); }

void TSpeedButton::FontChanged() {
  TControl::FontChanged();
  SetLayout(layout_);
}

void TSpeedButton::Loaded() {
  TGraphicControl::Loaded();
  SetLayout(layout_);
}

void TSpeedButton::Click() {
  // With AllowAllUp a grouped button toggles; without it a click always leaves the button down, so
  // the group keeps one button down.
  if (group_index_ != 0) SetDown(allow_all_up_ ? !down_ : true);
  TControl::Click();
}

void TSpeedButton::NativeClicked() {
  // Qt's own click has already toggled the checkable button, so the stored state is put back and
  // only Click and SetDown decide it.
  button_->setChecked(down_);
  Dispatch(this, [this] { Click(); });
}

// ---------------------------------------------------------------------------------------------

TButton::TButton(TComponent* owner) : TButtonControl(owner), button_(new QPushButton()) {
  button_->setFocusPolicy(Qt::StrongFocus);
  // Turns off Qt's auto-default, so a focused button in a dialog does not become the one that
  // Enter presses.
  button_->setAutoDefault(false);
  SetWidget(button_);
  QObject::connect(button_, &QPushButton::clicked, button_, [this] { NativeClicked(); });
  SetBounds(0, 0, 75, 25);
}
String TButton::ClassName() const { return "TButton"; }

void TButton::SetCaption(const String& caption) {
  TControl::SetCaption(caption);
  button_->setText(Q(caption));
}

void TButton::Click() {
  if (modal_result_ != 0) {
    // A nonzero ModalResult reaches the parent form before OnClick runs.
    if (TCustomForm* f = ParentForm()) f->SetModalResult(modal_result_);
  }
  TControl::Click();
}

bool TButton::DefaultKeyChar(char16_t key, bool changed) {
  // Space with changed set clicks the button and reports true; any other key returns changed as it
  // was passed in.
  if (key == ' ' && changed) {
    Click();
    return true;
  }
  return changed;
}

void TButton::NativeClicked() {
  Dispatch(this, [this] { Click(); });
}
