/*
 * Provides the base controls over Qt widgets. TControl keeps position, size, alignment, font,
 * colour, hint, cursor and popup menu, and mirrors them onto its widget. TWinControl holds child
 * controls, gives them tab orders and lays them out by alignment and anchors. A global map from
 * each registered Qt widget to its control lets event handling find the control that owns a
 * widget; an entry leaves when either the widget or the control is destroyed. Shortcut helpers
 * convert between key codes with modifier flags and text such as "Ctrl+S".
 */
#include "ui/Controls.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <unordered_map>

#include "Internal.h"
#include "ui/Forms.h"
#include "ui/Menus.h"

using namespace uiimpl;

namespace uiimpl {

// Removes mnemonic ampersands: "&File" becomes "File", "Save && Quit" becomes "Save & Quit", and a
// lone trailing '&' is dropped.
QString StripMnemonic(const String& caption) {
  QString in = Q(caption), out;
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == '&') {
      if (i + 1 < in.size() && in[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += in[i];
  }
  return out;
}

// Counts the live guards, so nested teardown (a container destroying children that each make a
// guard) keeps Active true until the outermost guard ends.
static int g_teardown = 0;
TeardownGuard::TeardownGuard() { ++g_teardown; }
TeardownGuard::~TeardownGuard() { --g_teardown; }
bool TeardownGuard::Active() { return g_teardown > 0; }

}  // namespace uiimpl

// ---------------------------------------------------------------------------------------------
// Shortcuts

static const struct {
  Word vk;
  const char* name;
} kKeyNames[] = {
    {VK_BACK, "BkSp"}, {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},  {VK_END, "End"},      {VK_HOME, "Home"},  {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

TShortCut ShortCut(Word key, TShiftState shift) {
  // Only the low byte of the key is kept, and the modifiers are OR-ed in as flag bits above it.
  TShortCut s = key & 0xFF;
  if (shift & ssShift) s |= scShift;
  if (shift & ssCtrl) s |= scCtrl;
  if (shift & ssAlt) s |= scAlt;
  return s;
}

static String KeyName(Word vk) {
  for (const auto& k : kKeyNames)
    if (k.vk == vk) return k.name;
  if (vk >= VK_F1 && vk <= VK_F12) return "F" + IntToStr(vk - VK_F1 + 1);
  // Digits and capital letters name themselves: 'S' gives "S". Any other unlisted code has no
  // name.
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return String(1, static_cast<char>(vk));
  return "";
}

String ShortCutToText(TShortCut s) {
  // A key with no name gives "", even when modifiers are set.
  String name = KeyName(s & 0xFF);
  if (name.empty()) return "";
  String out;
  // Modifiers always come out in the order Shift, Ctrl, Alt; 'S' with the Ctrl and Shift flags
  // gives "Shift+Ctrl+S".
  if (s & scShift) out += "Shift+";
  if (s & scCtrl) out += "Ctrl+";
  if (s & scAlt) out += "Alt+";
  return out + name;
}

TShortCut TextToShortCut(const String& text) {
  String rest = text;
  TShortCut mods = 0;
  for (;;) {
    // Prefixes match case-insensitively, in any order, and may repeat. The size test needs
    // something after the prefix, so "Ctrl+" on its own is not stripped, matches no key, and gives
    // 0.
    if (rest.size() > 6 && SameText(rest.substr(0, 6), "Shift+")) {
      mods |= scShift;
      rest = rest.substr(6);
    } else if (rest.size() > 5 && SameText(rest.substr(0, 5), "Ctrl+")) {
      mods |= scCtrl;
      rest = rest.substr(5);
    } else if (rest.size() > 4 && SameText(rest.substr(0, 4), "Alt+")) {
      mods |= scAlt;
      rest = rest.substr(4);
    } else {
      break;
    }
  }
  // Tries every key code from 1 to 255 for a name equal to the rest, ignoring case. Example:
  // "ctrl+pgdn" gives scCtrl | VK_NEXT. Text that matches nothing returns 0.
  for (int vk = 1; vk < 256; ++vk) {
    String n = KeyName(static_cast<Word>(vk));
    if (!n.empty() && SameText(n, rest)) return static_cast<TShortCut>(mods | vk);
  }
  // Also accepts the longer names Escape and Return besides Esc and Enter.
  if (SameText(rest, "Escape")) return static_cast<TShortCut>(mods | VK_ESCAPE);
  if (SameText(rest, "Return")) return static_cast<TShortCut>(mods | VK_RETURN);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Widget map

static std::unordered_map<const QWidget*, TControl*>& WidgetMap() {
  static std::unordered_map<const QWidget*, TControl*> m;
  return m;
}

TControl* TControl::FromWidget(const QWidget* w) {
  auto& m = WidgetMap();
  auto it = m.find(w);
  return it == m.end() ? nullptr : it->second;
}

void TControl::RegisterInnerWidget(QWidget* w) {
  auto& m = WidgetMap();
  // Several widgets may map to one control. Registering a widget again only re-points its entry
  // and does not add a second filter or destroyed hook.
  bool known = m.count(w) > 0;
  m[w] = this;
  if (known) return;
  w->installEventFilter(EventHub::Instance());
  // Widgets that a control replaces (radio items, a combo's editor) leave the map as they go.
  QObject::connect(w, &QObject::destroyed, [w] { WidgetMap().erase(w); });
}

// ---------------------------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // Any change made through the font's own hook counts as an explicit font, so the control stops
  // following its parent's font.
  font_.OnChange = [this] {
    parent_font_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  // The guard marks teardown as under way while this control's links are removed.
  TeardownGuard guard;
  if (popup_) RemoveFreeNotification(popup_);
  if (parent_) {
    if (TCustomForm* f = ParentForm()) {
      // Focus passes to the parent and the form's active control is cleared, so the form keeps no
      // pointer to this control.
      if (f->focused_ == this) f->focused_ = parent_;
      if (f->active_control_ == this) f->active_control_ = nullptr;
    }
    parent_->RemoveControl(this);
  }
  auto& m = WidgetMap();
  // Removes every entry that points at this control, including inner widgets registered besides
  // the main one.
  for (auto it = m.begin(); it != m.end();) {
    if (it->second == this)
      it = m.erase(it);
    else
      ++it;
  }
  delete widget_;
  widget_ = nullptr;
}

String TControl::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TControl" : n;
}

void TControl::SetName(const String& name) {
  TComponent::SetName(name);
  if (widget_) widget_->setObjectName(uiimpl::Q(name));
}

void TControl::SetWidget(QWidget* w) {
  widget_ = w;
  // The object name follows the component name, applied here when the name was set before the
  // widget existed.
  if (!Name().empty()) w->setObjectName(uiimpl::Q(Name()));
  RegisterInnerWidget(w);
  w->setFont(font_.ToQFont());
  // Closing the widget does not delete it; the control deletes it in its destructor.
  w->setAttribute(Qt::WA_DeleteOnClose, false);
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  // Walks up to the topmost parent. The result is null when that parent is not a form, for example
  // when the control has not been placed yet.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(c));
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // Moving goes through RemoveControl and then InsertControl, and InsertControl is what sets
  // parent_.
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::ApplyGeometry() {
  // Geometry reaches the widget only once there is a parent, and negative sizes are shown as zero.
  if (widget_ && parent_) widget_->setGeometry(left_, top_, std::max(0, width_), std::max(0, height_));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  bool sized = width != width_ || height != height_;
  bool moved = left != left_ || top != top_;
  // Returns early when nothing changes, which also ends chains of Realign calls.
  if (!sized && !moved) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyGeometry();
  // An aligned control moved from outside makes its parent realign, but not while the parent's own
  // Realign is placing it.
  if (parent_ && align_ != alNone && !parent_->realigning_) parent_->Realign();
  // Resize, and with it OnResize, runs only on a size change, not on a plain move.
  if (sized) Resize();
}

// Adds the frame's share to the size. Example: width 100 with client width 96, then
// SetClientWidth(200), sets the width to 204.
void TControl::SetClientWidth(int v) { SetWidth(v + (Width() - ClientWidth())); }
void TControl::SetClientHeight(int v) { SetHeight(v + (Height() - ClientHeight())); }

void TControl::SetAlign(TAlign align) {
  if (align_ == align) return;
  align_ = align;
  // Top, bottom and client alignment also turn on the left and right anchors, and those bits stay
  // set if the alignment later goes back to alNone.
  if (align == alClient || align == alTop || align == alBottom) anchors_ |= akLeft | akRight;
  if (parent_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (widget_ && parent_) widget_->setVisible(visible);
  // A hidden aligned control gives up its space, because Realign's pick skips invisible controls.
  if (parent_ && align_ != alNone) parent_->Realign();
}

bool TControl::Showing() const {
  if (!widget_) return false;
  // Follows Qt's visibility, which is false whenever any ancestor widget is hidden.
  return widget_->isVisible();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (widget_) widget_->setEnabled(enabled);
}

void TControl::SetCaption(const String& caption) { caption_ = caption; }

void TControl::SetParentFont(bool v) {
  parent_font_ = v;
  if (v && parent_) {
    ParentFontChanged();
  }
}

void TControl::FontChanged() {
  if (widget_) {
    widget_->setFont(font_.ToQFont());
    QPalette p = widget_->palette();
    QColor c = ColorToQColor(font_.Color());
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    widget_->setPalette(p);
  }
}

void TControl::ParentFontChanged() {
  if (!parent_font_ || !parent_) return;
  auto saved = font_.OnChange;
  // The hook is silenced while copying so that the copy does not count as an explicit change,
  // which would clear parent_font_.
  font_.OnChange = nullptr;
  font_.Assign(*parent_->Font());
  font_.OnChange = saved;
  FontChanged();
}

void TControl::SetColor(TColor color) {
  color_ = color;
  // An explicit colour stops the control from following its parent's colour.
  parent_color_ = false;
  ColorChanged();
}

void TControl::SetParentColor(bool v) {
  parent_color_ = v;
  if (v && parent_) ParentColorChanged();
}

void TControl::ColorChanged() {
  if (!widget_) return;
  QPalette p = widget_->palette();
  p.setColor(QPalette::Window, ColorToQColor(color_));
  widget_->setPalette(p);
  // Only a colour of the control's own fills its background; with an inherited colour the parent's
  // painting shows through.
  widget_->setAutoFillBackground(!parent_color_);
}

void TControl::ParentColorChanged() {
  if (!parent_color_ || !parent_) return;
  // Copies the parent's colour directly rather than through SetColor, which would clear
  // parent_color_.
  color_ = parent_->Color();
  ColorChanged();
  parent_color_ = true;
}

void TControl::SetHint(const String& hint) {
  hint_ = hint;
  // The tooltip shows only while ShowHint is on; the text is kept so that SetShowHint can bring it
  // back.
  if (widget_) widget_->setToolTip(show_hint_ ? Q(hint) : QString());
}

void TControl::SetShowHint(bool v) {
  show_hint_ = v;
  SetHint(hint_);
}

void TControl::SetCursor(TCursor c) {
  cursor_ = c;
  if (!widget_) return;
  switch (c) {
    case crHourGlass: widget_->setCursor(Qt::WaitCursor); break;
    case crSQLWait:
    // crSQLWait and crAppStart share the busy cursor, and unlisted cursors fall back to the
    // widget's default.
    case crAppStart: widget_->setCursor(Qt::BusyCursor); break;
    case crHandPoint: widget_->setCursor(Qt::PointingHandCursor); break;
    case crIBeam: widget_->setCursor(Qt::IBeamCursor); break;
    case crCross: widget_->setCursor(Qt::CrossCursor); break;
    default: widget_->unsetCursor(); break;
  }
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (popup_ == menu) return;
  if (popup_) RemoveFreeNotification(popup_);
  popup_ = menu;
  // Free notification makes Notification clear popup_ when the menu is destroyed.
  if (popup_) FreeNotification(popup_);
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == popup_) popup_ = nullptr;
}

void TControl::Click() { OnClick(this); }
void TControl::DblClick() { OnDblClick(this); }
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) { OnMouseDown(this, button, shift, x, y); }
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }
void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }
void TControl::Resize() { OnResize(this); }

bool TControl::DoContextPopup(TPoint pos) {
  bool handled = false;
  OnContextPopup(this, pos, handled);
  if (handled) return true;
  // Walks from this control up through its parents. The nearest menu with AutoPopup opens at pos,
  // mapped to screen space from this control's widget. A menu without AutoPopup is skipped. A
  // control with its own native context menu and no popup menu stops the walk with false, so the
  // native menu shows.
  for (TControl* c = this; c; c = c->parent_) {
    TPopupMenu* m = c->PopupMenu();
    if (!m && c->HasNativeContextMenu()) return false;
    if (m && m->AutoPopup()) {
      m->SetPopupComponent(this);
      QPoint g = widget_ ? widget_->mapToGlobal(QPoint(pos.X, pos.Y)) : QPoint(pos.X, pos.Y);
      m->Popup(g.x(), g.y());
      return true;
    }
  }
  return false;
}

void TControl::Repaint() {
  if (widget_) widget_->repaint();
}
void TControl::Invalidate() {
  if (widget_) widget_->update();
}
void TControl::BringToFront() {
  if (widget_) widget_->raise();
}

// Clears the loading flag; subclasses finish their deferred layout after calling this.
void TControl::Loaded() { loading_ = false; }

// ---------------------------------------------------------------------------------------------
// TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  TeardownGuard guard;
  // A container destroys the controls it holds, whoever owns them.
  while (!controls_.empty()) {
    // Each deleted child's destructor calls RemoveControl, which shrinks controls_, so the loop
    // ends once every child is gone.
    TControl* c = controls_.back();
    delete c;  // removes itself from controls_
  }
}

String TWinControl::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TWinControl" : n;
}

void TWinControl::InsertControl(TControl* c) {
  // Inserting the same child twice is ignored.
  if (std::find(controls_.begin(), controls_.end(), c) != controls_.end()) return;
  controls_.push_back(c);
  c->parent_ = this;
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    // A negative tab order means none was assigned yet. It becomes the number of windowed siblings
    // already present, so the first gets 0 and the next 1.
    if (w->tab_order_ < 0) {
      int n = 0;
      for (TControl* o : controls_)
        if (o != c && dynamic_cast<TWinControl*>(o)) ++n;
      w->tab_order_ = n;
    }
  }
  // The widget is reparented only when both sides have widgets. Geometry is applied after parent_
  // is set because ApplyGeometry needs it.
  if (c->widget_ && widget_) {
    c->widget_->setParent(widget_);
    c->ApplyGeometry();
    c->widget_->setVisible(c->visible_);
  }
  // A new child takes its parent's font and colour at once if it follows them.
  c->ParentFontChanged();
  c->ParentColorChanged();
  if (c->align_ != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  controls_.erase(it);
  c->parent_ = nullptr;
  // While the container is being destroyed, its children's widgets are not reparented and it does
  // not realign.
  if (c->widget_ && !Destroying()) c->widget_->setParent(nullptr);
  if (c->align_ != alNone && !Destroying()) Realign();
}

bool TWinControl::ContainsControl(const TControl* c) const {
  // Returns true for the control itself as well as for any descendant.
  for (; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) {
    tab_order_ = order;
    return;
  }
  // Keep the orders of the siblings a permutation, as the component library does.
  std::vector<TWinControl*> sib;
  for (TControl* c : Parent()->controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w != this) sib.push_back(w);
  std::stable_sort(sib.begin(), sib.end(), [](TWinControl* a, TWinControl* b) { return a->tab_order_ < b->tab_order_; });
  if (order < 0) order = 0;
  // Out-of-range orders are clamped to 0..sibling count. Example: siblings A, B, C with orders 0,
  // 1, 2 and SetTabOrder(1) on a fourth control give A, this, B, C, renumbered 0..3.
  if (order > static_cast<int>(sib.size())) order = static_cast<int>(sib.size());
  sib.insert(sib.begin() + order, this);
  for (size_t i = 0; i < sib.size(); ++i) sib[i]->tab_order_ = static_cast<int>(i);
}

bool TWinControl::CanFocus() const {
  // Every ancestor must be visible and enabled, and the topmost must be a form.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return ParentForm() != nullptr;
}

void TWinControl::SetFocus() {
  TCustomForm* form = ParentForm();
  // Throws when there is no form or when the control cannot take the focus.
  if (!form || !CanFocus()) throw Exception("Cannot focus a disabled or invisible window");
  form->SetActiveControl(this);
  // A window still being shown (its OnShow) is activated once it is on screen, and then gives
  // the focus to its active control.
  if (!form->Active() && form->Visible() && form->Widget()->isVisible()) form->SetFocus();
}

bool TWinControl::Focused() const {
  QWidget* f = QApplication::focusWidget();
  // True when Qt's focus widget is this control's widget or an inner widget registered to it.
  return f && FromWidget(f) == this;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  std::vector<TWinControl*> kids;
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) kids.push_back(w);
  std::stable_sort(kids.begin(), kids.end(), [](TWinControl* a, TWinControl* b) { return a->tab_order_ < b->tab_order_; });
  // Depth first: each child is followed by its own children, and siblings go in tab order.
  for (TWinControl* w : kids) {
    list.push_back(w);
    w->GetTabOrderList(list);
  }
}

TRect TWinControl::AlignRect() const { return ClientRect(); }

void TWinControl::Realign() {
  // realigning_ stops re-entry, because SetBounds on aligned children calls back into Realign.
  if (realigning_) return;
  realigning_ = true;
  TRect r = AlignRect();
  int cw = ClientWidth(), ch = ClientHeight();
  // Anchored controls follow the parent's size change (not while the resource is loading).
  if (last_w_ >= 0 && !IsLoading() && (cw != last_w_ || ch != last_h_)) {
    // Example: the client width goes from 300 to 350, so dw is 50. A control anchored left and
    // right grows by 50, and one anchored only right moves 50.
    int dw = cw - last_w_, dh = ch - last_h_;
    for (TControl* c : controls_) {
      if (c->align_ != alNone) continue;
      int l = c->left_, t = c->top_, w = c->width_, h = c->height_;
      if (c->anchors_ & akRight) {
        if (c->anchors_ & akLeft) w += dw;
        else l += dw;
      }
      if (c->anchors_ & akBottom) {
        if (c->anchors_ & akTop) h += dh;
        else t += dh;
      }
      c->SetBounds(l, t, w, h);
    }
  }
  // Sizes are not recorded during loading, so the size that Loaded records is the base for later
  // anchor moves.
  if (!IsLoading()) {
    last_w_ = cw;
    last_h_ = ch;
  }
  auto pick = [&](TAlign a) {
    std::vector<TControl*> v;
    for (TControl* c : controls_)
      if (c->align_ == a && c->visible_) v.push_back(c);
    return v;
  };
  // The passes run top, bottom, left, right and then client, and each pass cuts its strip from r.
  // Tops are sorted by their current top so that their order stays the same.
  auto tops = pick(alTop);
  std::stable_sort(tops.begin(), tops.end(), [](TControl* a, TControl* b) { return a->top_ < b->top_; });
  for (TControl* c : tops) {
    c->SetBounds(r.Left, r.Top, r.Width(), c->height_);
    r.Top += c->height_;
  }
  auto bottoms = pick(alBottom);
  // Bottom controls are sorted by descending top, so the lowest one stays nearest the bottom edge.
  std::stable_sort(bottoms.begin(), bottoms.end(), [](TControl* a, TControl* b) { return a->top_ > b->top_; });
  for (TControl* c : bottoms) {
    c->SetBounds(r.Left, r.Bottom - c->height_, r.Width(), c->height_);
    r.Bottom -= c->height_;
  }
  auto lefts = pick(alLeft);
  std::stable_sort(lefts.begin(), lefts.end(), [](TControl* a, TControl* b) { return a->left_ < b->left_; });
  for (TControl* c : lefts) {
    // Left and right controls take the height left over after the top and bottom strips, never
    // less than 0.
    c->SetBounds(r.Left, r.Top, c->width_, std::max(0, r.Height()));
    r.Left += c->width_;
  }
  auto rights = pick(alRight);
  std::stable_sort(rights.begin(), rights.end(), [](TControl* a, TControl* b) { return a->left_ > b->left_; });
  for (TControl* c : rights) {
    c->SetBounds(r.Right - c->width_, r.Top, c->width_, std::max(0, r.Height()));
    r.Right -= c->width_;
  }
  // Each client-aligned control gets the whole remaining rectangle, so several of them overlap.
  for (TControl* c : pick(alClient)) c->SetBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
  realigning_ = false;
}

void TWinControl::Resize() {
  // Children are realigned before OnResize runs, so the handler sees them already placed.
  Realign();
  TControl::Resize();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  // Children that follow the parent's font take the new one.
  for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::ParentFontChanged() {
  if (!ParentFont() || !Parent()) return;
  TControl::ParentFontChanged();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* c : controls_) c->ParentColorChanged();
}

void TWinControl::ParentColorChanged() {
  if (!ParentColor() || !Parent()) return;
  TControl::ParentColorChanged();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // Anchored children follow size changes from here on.
  last_w_ = ClientWidth();
  last_h_ = ClientHeight();
}

void TWinControl::KeyDown(Word& key, TShiftState shift) { OnKeyDown(this, key, shift); }
void TWinControl::KeyUp(Word& key, TShiftState shift) { OnKeyUp(this, key, shift); }
void TWinControl::KeyPress(char16_t& key) { OnKeyPress(this, key); }
// By default a key keeps the changed value it came with, and no special key is claimed.
bool TWinControl::DefaultKeyChar(char16_t, bool changed) { return changed; }
bool TWinControl::WantsKey(Word, TShiftState) const { return false; }
void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

// ---------------------------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}
String TGraphicControl::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TGraphicControl" : n;
}

// A custom control's face is a plain QWidget unless one is passed in.
TCustomControl::TCustomControl(TComponent* owner) : TCustomControl(owner, new QWidget()) {}
TCustomControl::TCustomControl(TComponent* owner, QWidget* face) : TWinControl(owner) { SetWidget(face); }
String TCustomControl::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TCustomControl" : n;
}
