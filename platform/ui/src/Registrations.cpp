// The classes of the window layer and their published properties, as form resources use them.
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Menus.h"
#include "ui/Registry.h"
#include "ui/ResourceValues.h"
#include "ui/StdCtrls.h"

// ---------------------------------------------------------------------------------------------

namespace {
using V = TResourceValue;
using C = TLoadContext;

// Takes the first byte of the string, widened through unsigned char so a byte such as 0xE9 gives
// 0x00E9 instead of a negative value. An empty string gives 0, and every later byte is dropped.
char16_t CharValue(const V& v) {
  const String& s = v.AsString();
  if (s.empty()) return 0;
  return static_cast<char16_t>(static_cast<unsigned char>(s[0]));
}

// Only windowed parents are applied. Any other parent component leaves the control without a
// parent.
void SetControlParent(TControl* c, TComponent* p) {
  if (auto* w = dynamic_cast<TWinControl*>(p)) c->SetParent(w);
}

// Registered first, since every class in this file names it or one of its descendants as base. Tag
// is converted from AsInteger to intptr_t.
void RegisterTComponent() {
  TClassRegistration<TComponent>("TComponent", "")
      .Property("Tag", [](TComponent* c, const V& v, C&) { c->SetTag(static_cast<intptr_t>(v.AsInteger())); })
      .Register();
}

// A named registration object is needed here because ResourceFontProperties adds the font's
// properties to it before the chain continues. Its callback gets the parsed font setting and
// applies it to the control's Font through ApplyResourceFont.
void RegisterTControl() {
  TClassRegistration<TControl> r("TControl", "TComponent");
  ResourceFontProperties(r, "Font", [](TControl* c, const TResourceFontSetting& s) { ApplyResourceFont(c->Font(), s); });
  // BeginLoad sets the control's loading flag, Loaded calls the control's own Loaded, and parent
  // links go through SetControlParent. Visible below is set through the qualified
  // TControl::SetVisible, which skips any override in derived classes.
  r.BeginLoad([](TControl* c) { c->SetLoading(true); })
      .Loaded([](TControl* c) { c->Loaded(); })
      .SetParent(SetControlParent)
      .Property("Left", [](TControl* c, const V& v, C&) { c->SetLeft(static_cast<int>(v.AsInteger())); })
      .Property("Top", [](TControl* c, const V& v, C&) { c->SetTop(static_cast<int>(v.AsInteger())); })
      .Property("Width", [](TControl* c, const V& v, C&) { c->SetWidth(static_cast<int>(v.AsInteger())); })
      .Property("Height", [](TControl* c, const V& v, C&) { c->SetHeight(static_cast<int>(v.AsInteger())); })
      .Property("ClientWidth", [](TControl* c, const V& v, C&) { c->SetClientWidth(static_cast<int>(v.AsInteger())); })
      .Property("ClientHeight", [](TControl* c, const V& v, C&) { c->SetClientHeight(static_cast<int>(v.AsInteger())); })
      .Property("Align", [](TControl* c, const V& v, C&) {
        // AsEnum's result is cast straight to TAlign, so these names must stay in the order of
        // TAlign's enumerators. The same holds for every AsEnum list in this file.
        c->SetAlign(static_cast<TAlign>(v.AsEnum({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"})));
      })
      .Property("Anchors", [](TControl* c, const V& v, C&) { c->SetAnchors(v.AsSet({"akLeft", "akTop", "akRight", "akBottom"})); })
      .Property("Visible", [](TControl* c, const V& v, C&) { c->TControl::SetVisible(v.AsBoolean()); })
      .Property("Enabled", [](TControl* c, const V& v, C&) { c->SetEnabled(v.AsBoolean()); })
      .Property("Caption", [](TControl* c, const V& v, C&) { c->SetCaption(v.AsString()); })
      .Property("Text", [](TControl* c, const V& v, C&) { c->SetText(v.AsString()); })
      .Property("Hint", [](TControl* c, const V& v, C&) { c->SetHint(v.AsString()); })
      .Property("ShowHint", [](TControl* c, const V& v, C&) { c->SetShowHint(v.AsBoolean()); })
      .Property("Color", [](TControl* c, const V& v, C&) { c->SetColor(ResourceColor(v)); })
      .Property("ParentColor", [](TControl* c, const V& v, C&) { c->SetParentColor(v.AsBoolean()); })
      .Property("ParentFont", [](TControl* c, const V& v, C&) { c->SetParentFont(v.AsBoolean()); })
      .Property("Cursor", [](TControl* c, const V& v, C&) { c->SetCursor(ResourceCursor(v)); })
      .Property("PopupMenu", [](TControl* c, const V& v, C& ctx) {
        // The control is set through the callback that the load context calls with the resolved
        // menu, not directly from the value.
        ctx.Reference<TPopupMenu>(v, [c](TPopupMenu* m) { c->SetPopupMenu(m); });
      })
      .Property("OnClick", [](TControl* c, const V& v, C& ctx) { c->OnClick = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnDblClick", [](TControl* c, const V& v, C& ctx) { c->OnDblClick = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnMouseDown", [](TControl* c, const V& v, C& ctx) { c->OnMouseDown = ctx.Handler<TMouseEvent>(v); })
      .Property("OnMouseUp", [](TControl* c, const V& v, C& ctx) { c->OnMouseUp = ctx.Handler<TMouseEvent>(v); })
      .Property("OnMouseMove", [](TControl* c, const V& v, C& ctx) { c->OnMouseMove = ctx.Handler<TMouseMoveEvent>(v); })
      .Property("OnContextPopup", [](TControl* c, const V& v, C& ctx) { c->OnContextPopup = ctx.Handler<TContextPopupEvent>(v); })
      .Property("OnResize", [](TControl* c, const V& v, C& ctx) { c->OnResize = ctx.Handler<TNotifyEvent>(v); })
      .Ignore({"Charset", "ParentShowHint", "ParentBiDiMode", "BiDiMode", "HelpContext",
               "Ctl3D", "ParentCtl3D", "DragCursor", "DragKind", "DragMode", "Constraints.MinWidth", "Constraints.MinHeight",
               "Constraints.MaxWidth", "Constraints.MaxHeight", "ParentBackground", "DoubleBuffered", "ImeMode", "ImeName",
               "AutoSize"})
      .Register();
}

// Adds tab order, tab stop, focus handlers and key handlers. Each handler property gets its value
// from ctx.Handler, typed to that event.
void RegisterTWinControl() {
  TClassRegistration<TWinControl>("TWinControl", "TControl")
      .Property("TabOrder", [](TWinControl* c, const V& v, C&) { c->SetTabOrder(static_cast<int>(v.AsInteger())); })
      .Property("TabStop", [](TWinControl* c, const V& v, C&) { c->SetTabStop(v.AsBoolean()); })
      .Property("OnEnter", [](TWinControl* c, const V& v, C& ctx) { c->OnEnter = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnExit", [](TWinControl* c, const V& v, C& ctx) { c->OnExit = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnKeyDown", [](TWinControl* c, const V& v, C& ctx) { c->OnKeyDown = ctx.Handler<TKeyEvent>(v); })
      .Property("OnKeyUp", [](TWinControl* c, const V& v, C& ctx) { c->OnKeyUp = ctx.Handler<TKeyEvent>(v); })
      .Property("OnKeyPress", [](TWinControl* c, const V& v, C& ctx) { c->OnKeyPress = ctx.Handler<TKeyPressEvent>(v); })
      .Register();
}

// Adds no properties of its own. It gives TCustomControl a registered name that derived classes
// can use as their base.
void RegisterTCustomControl() {
  TClassRegistration<TCustomControl>("TCustomControl", "TWinControl").Register();
}

// Same as TCustomControl, but under TControl, for controls that have no window of their own.
void RegisterTGraphicControl() {
  TClassRegistration<TGraphicControl>("TGraphicControl", "TControl").Register();
}

// Reads the form's appearance, key preview and lifecycle handlers. Menu and WindowMenu are in the
// ignore list, so no menu is set from these properties.
void RegisterTCustomForm() {
  TClassRegistration<TCustomForm>("TCustomForm", "TWinControl")
      .Property("BorderStyle", [](TCustomForm* f, const V& v, C&) {
        // The six border style names follow TFormBorderStyle's order.
        f->SetBorderStyle(static_cast<TFormBorderStyle>(v.AsEnum({"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"})));
      })
      .Property("BorderIcons", [](TCustomForm* f, const V& v, C&) { f->SetBorderIcons(v.AsSet({"biSystemMenu", "biMinimize", "biMaximize", "biHelp"})); })
      .Property("Position", [](TCustomForm* f, const V& v, C&) {
        // The eight position names follow TPosition's order.
        f->SetPosition(static_cast<TPosition>(v.AsEnum({"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                                                       "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"})));
      })
      .Property("WindowState", [](TCustomForm* f, const V& v, C&) {
        f->SetWindowState(static_cast<TWindowState>(v.AsEnum({"wsNormal", "wsMinimized", "wsMaximized"})));
      })
      .Property("FormStyle", [](TCustomForm* f, const V& v, C&) {
        // The four names follow TFormStyle's order, including the MDI ones.
        f->SetFormStyle(static_cast<TFormStyle>(v.AsEnum({"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"})));
      })
      .Property("KeyPreview", [](TCustomForm* f, const V& v, C&) { f->SetKeyPreview(v.AsBoolean()); })
      .Property("ActiveControl", [](TCustomForm* f, const V& v, C& ctx) {
        // ActiveControl names another control. The context resolves it and passes the pointer to
        // SetActiveControl.
        ctx.Reference<TWinControl>(v, [f](TWinControl* c) { f->SetActiveControl(c); });
      })
      .Property("OnCreate", [](TCustomForm* f, const V& v, C& ctx) { f->OnCreate = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnDestroy", [](TCustomForm* f, const V& v, C& ctx) { f->OnDestroy = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnShow", [](TCustomForm* f, const V& v, C& ctx) { f->OnShow = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnHide", [](TCustomForm* f, const V& v, C& ctx) { f->OnHide = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnActivate", [](TCustomForm* f, const V& v, C& ctx) { f->OnActivate = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnDeactivate", [](TCustomForm* f, const V& v, C& ctx) { f->OnDeactivate = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnPaint", [](TCustomForm* f, const V& v, C& ctx) { f->OnPaint = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnClose", [](TCustomForm* f, const V& v, C& ctx) { f->OnClose = ctx.Handler<TCloseEvent>(v); })
      .Property("OnCloseQuery", [](TCustomForm* f, const V& v, C& ctx) { f->OnCloseQuery = ctx.Handler<TCloseQueryEvent>(v); })
      .Ignore({"OldCreateOrder", "Scaled", "PixelsPerInch", "TextHeight", "Icon.Data", "AutoScroll", "HorzScrollBar.Visible",
               "VertScrollBar.Visible", "Menu", "WindowMenu", "HelpFile", "DefaultMonitor"})
      .Register();
}

// TForm adds nothing to TCustomForm.
void RegisterTForm() {
  TClassRegistration<TForm>("TForm", "TCustomForm").Register();
}

// A data module is registered under TComponent, not TControl, so it has no geometry setters. Its
// Left, Top, Width, Height and offset names are read but not applied.
void RegisterTDataModule() {
  TClassRegistration<TDataModule>("TDataModule", "TComponent")
      .Property("OnCreate", [](TDataModule* d, const V& v, C& ctx) { d->OnCreate = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnDestroy", [](TDataModule* d, const V& v, C& ctx) { d->OnDestroy = ctx.Handler<TNotifyEvent>(v); })
      .Ignore({"OldCreateOrder", "Left", "Top", "Width", "Height", "HorizontalOffset", "VerticalOffset", "PixelsPerInch"})
      .Register();
}

// Marked Creatable, which the base registrations above are not. FocusControl resolves through the
// context like PopupMenu.
void RegisterTLabel() {
  TClassRegistration<TLabel>("TLabel", "TGraphicControl")
      .Creatable()
      .Property("AutoSize", [](TLabel* l, const V& v, C&) { l->SetAutoSize(v.AsBoolean()); })
      .Property("Alignment", [](TLabel* l, const V& v, C&) { l->SetAlignment(ResourceAlignment(v)); })
      .Property("Layout", [](TLabel* l, const V& v, C&) { l->SetLayout(static_cast<TTextLayout>(v.AsEnum({"tlTop", "tlCenter", "tlBottom"}))); })
      .Property("WordWrap", [](TLabel* l, const V& v, C&) { l->SetWordWrap(v.AsBoolean()); })
      .Property("Transparent", [](TLabel* l, const V& v, C&) { l->SetTransparent(v.AsBoolean()); })
      .Property("FocusControl", [](TLabel* l, const V& v, C& ctx) {
        ctx.Reference<TWinControl>(v, [l](TWinControl* c) { l->SetFocusControl(c); });
      })
      .Ignore({"ShowAccelChar"})
      .Register();
}

// The CharCase names follow TEditCharCase. PasswordChar keeps only the first byte through
// CharValue, and an empty value gives 0.
void RegisterTCustomEdit() {
  TClassRegistration<TCustomEdit>("TCustomEdit", "TWinControl")
      .Property("MaxLength", [](TCustomEdit* e, const V& v, C&) { e->SetMaxLength(static_cast<int>(v.AsInteger())); })
      .Property("ReadOnly", [](TCustomEdit* e, const V& v, C&) { e->SetReadOnly(v.AsBoolean()); })
      .Property("AutoSelect", [](TCustomEdit* e, const V& v, C&) { e->SetAutoSelect(v.AsBoolean()); })
      .Property("CharCase", [](TCustomEdit* e, const V& v, C&) {
        e->SetCharCase(static_cast<TEditCharCase>(v.AsEnum({"ecNormal", "ecUpperCase", "ecLowerCase"})));
      })
      .Property("PasswordChar", [](TCustomEdit* e, const V& v, C&) { e->SetPasswordChar(CharValue(v)); })
      .Property("BorderStyle", [](TCustomEdit* e, const V& v, C&) { e->SetBorderStyle(static_cast<TBorderStyle>(v.AsEnum({"bsNone", "bsSingle"}))); })
      .Property("Ctl3D", [](TCustomEdit* e, const V& v, C&) { e->SetCtl3D(v.AsBoolean()); })
      .Property("HideSelection", [](TCustomEdit* e, const V& v, C&) { e->SetHideSelection(v.AsBoolean()); })
      .Property("OnChange", [](TCustomEdit* e, const V& v, C& ctx) { e->OnChange = ctx.Handler<TNotifyEvent>(v); })
      .Register();
}

// TEdit adds only creatability to TCustomEdit.
void RegisterTEdit() {
  TClassRegistration<TEdit>("TEdit", "TCustomEdit").Creatable().Register();
}

void RegisterTCustomMemo() {
  // Lines and Lines.Strings share this one setter, so either spelling passes the string list to
  // Assign.
  auto lines = [](TCustomMemo* m, const V& v, C&) { m->Lines()->Assign(v.AsStrings()); };
  TClassRegistration<TCustomMemo>("TCustomMemo", "TCustomEdit")
      .Property("Lines", lines)
      .Property("Lines.Strings", lines)
      .Property("WantReturns", [](TCustomMemo* m, const V& v, C&) { m->SetWantReturns(v.AsBoolean()); })
      .Property("WantTabs", [](TCustomMemo* m, const V& v, C&) { m->SetWantTabs(v.AsBoolean()); })
      .Property("WordWrap", [](TCustomMemo* m, const V& v, C&) { m->SetWordWrap(v.AsBoolean()); })
      .Property("ScrollBars", [](TCustomMemo* m, const V& v, C&) {
        // The four names follow TScrollStyle's order.
        m->SetScrollBars(static_cast<TScrollStyle>(v.AsEnum({"ssNone", "ssHorizontal", "ssVertical", "ssBoth"})));
      })
      .Property("Alignment", [](TCustomMemo* m, const V& v, C&) { m->SetAlignment(ResourceAlignment(v)); })
      .Register();
}

// TMemo adds only creatability to TCustomMemo.
void RegisterTMemo() {
  TClassRegistration<TMemo>("TMemo", "TCustomMemo").Creatable().Register();
}

// A base name with no properties, shared by check boxes, radio buttons and buttons.
void RegisterTButtonControl() {
  TClassRegistration<TButtonControl>("TButtonControl", "TWinControl").Register();
}

// The State names follow TCheckBoxState. WordWrap is read but not applied.
void RegisterTCheckBox() {
  TClassRegistration<TCheckBox>("TCheckBox", "TButtonControl")
      .Creatable()
      .Property("Checked", [](TCheckBox* b, const V& v, C&) { b->SetChecked(v.AsBoolean()); })
      .Property("State", [](TCheckBox* b, const V& v, C&) { b->SetState(static_cast<TCheckBoxState>(v.AsEnum({"cbUnchecked", "cbChecked", "cbGrayed"}))); })
      .Property("AllowGrayed", [](TCheckBox* b, const V& v, C&) { b->SetAllowGrayed(v.AsBoolean()); })
      .Property("Alignment", [](TCheckBox* b, const V& v, C&) { b->SetAlignment(ResourceAlignment(v)); })
      .Ignore({"WordWrap"})
      .Register();
}

// Alignment and WordWrap are read but not applied for radio buttons.
void RegisterTRadioButton() {
  TClassRegistration<TRadioButton>("TRadioButton", "TButtonControl")
      .Creatable()
      .Property("Checked", [](TRadioButton* b, const V& v, C&) { b->SetChecked(v.AsBoolean()); })
      .Ignore({"Alignment", "WordWrap"})
      .Register();
}

// Kind, Glyph.Data, NumGlyphs, Layout, Spacing and Margin belong to bitmap buttons. TBitBtn below
// is registered over TButton.
void RegisterTButton() {
  TClassRegistration<TButton>("TButton", "TButtonControl")
      .Creatable()
      .Property("ModalResult", [](TButton* b, const V& v, C&) { b->SetModalResult(ResourceModalResult(v)); })
      .Property("Default", [](TButton* b, const V& v, C&) { b->SetDefault(v.AsBoolean()); })
      .Property("Cancel", [](TButton* b, const V& v, C&) { b->SetCancel(v.AsBoolean()); })
      .Ignore({"Kind", "Glyph.Data", "NumGlyphs", "Layout", "Spacing", "Margin", "WordWrap"})
      .Register();
}

// Registers the name TBitBtn with TButton as both the C++ type and the base name, so a TBitBtn in
// a resource becomes a TButton.
void RegisterTBitBtn() {
  TClassRegistration<TButton>("TBitBtn", "TButton").Creatable().Register();
}

// A base name with no properties, for group boxes and radio groups.
void RegisterTCustomGroupBox() {
  TClassRegistration<TCustomGroupBox>("TCustomGroupBox", "TWinControl").Register();
}

void RegisterTGroupBox() {
  TClassRegistration<TGroupBox>("TGroupBox", "TCustomGroupBox").Creatable().Register();
}

void RegisterTCustomRadioGroup() {
  // Items and Items.Strings share one setter, as the memo lines do.
  auto rgItems = [](TCustomRadioGroup* r, const V& v, C&) { r->Items()->Assign(v.AsStrings()); };
  TClassRegistration<TCustomRadioGroup>("TCustomRadioGroup", "TCustomGroupBox")
      .Property("Items", rgItems)
      .Property("Items.Strings", rgItems)
      .Property("ItemIndex", [](TCustomRadioGroup* r, const V& v, C&) { r->SetItemIndex(static_cast<int>(v.AsInteger())); })
      .Property("Columns", [](TCustomRadioGroup* r, const V& v, C&) { r->SetColumns(static_cast<int>(v.AsInteger())); })
      .Register();
}

void RegisterTRadioGroup() {
  TClassRegistration<TRadioGroup>("TRadioGroup", "TCustomRadioGroup").Creatable().Register();
}

void RegisterTComboBox() {
  // Items and Items.Strings share one setter, as for the radio group.
  auto cbItems = [](TComboBox* c, const V& v, C&) { c->Items()->Assign(v.AsStrings()); };
  TClassRegistration<TComboBox>("TComboBox", "TWinControl")
      .Creatable()
      .Property("Items", cbItems)
      .Property("Items.Strings", cbItems)
      .Property("Style", [](TComboBox* c, const V& v, C&) {
        // The five style names follow TComboBoxStyle. ItemHeight, CharCase and MaxLength are read
        // but not applied.
        c->SetStyle(static_cast<TComboBoxStyle>(v.AsEnum({"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"})));
      })
      .Property("ItemIndex", [](TComboBox* c, const V& v, C&) { c->SetItemIndex(static_cast<int>(v.AsInteger())); })
      .Property("DropDownCount", [](TComboBox* c, const V& v, C&) { c->SetDropDownCount(static_cast<int>(v.AsInteger())); })
      .Property("Sorted", [](TComboBox* c, const V& v, C&) { c->SetSorted(v.AsBoolean()); })
      .Property("OnChange", [](TComboBox* c, const V& v, C& ctx) { c->OnChange = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnSelect", [](TComboBox* c, const V& v, C& ctx) { c->OnSelect = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnDropDown", [](TComboBox* c, const V& v, C& ctx) { c->OnDropDown = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnCloseUp", [](TComboBox* c, const V& v, C& ctx) { c->OnCloseUp = ctx.Handler<TNotifyEvent>(v); })
      .Ignore({"ItemHeight", "CharCase", "MaxLength"})
      .Register();
}

void RegisterTListBox() {
  // Same Items pattern as the combo box. ItemHeight, Columns, IntegralHeight, BorderStyle and
  // Style are read but not applied.
  auto lbItems = [](TListBox* l, const V& v, C&) { l->Items()->Assign(v.AsStrings()); };
  TClassRegistration<TListBox>("TListBox", "TWinControl")
      .Creatable()
      .Property("Items", lbItems)
      .Property("Items.Strings", lbItems)
      .Property("MultiSelect", [](TListBox* l, const V& v, C&) { l->SetMultiSelect(v.AsBoolean()); })
      .Property("ExtendedSelect", [](TListBox* l, const V& v, C&) { l->SetExtendedSelect(v.AsBoolean()); })
      .Property("Sorted", [](TListBox* l, const V& v, C&) { l->SetSorted(v.AsBoolean()); })
      .Ignore({"ItemHeight", "Columns", "IntegralHeight", "BorderStyle", "Style"})
      .Register();
}

// BevelOuter and BevelInner share one four-name list and the same TBevelCut type.
void RegisterTCustomPanel() {
  TClassRegistration<TCustomPanel>("TCustomPanel", "TCustomControl")
      .Property("BevelOuter", [](TCustomPanel* p, const V& v, C&) { p->SetBevelOuter(static_cast<TBevelCut>(v.AsEnum({"bvNone", "bvLowered", "bvRaised", "bvSpace"}))); })
      .Property("BevelInner", [](TCustomPanel* p, const V& v, C&) { p->SetBevelInner(static_cast<TBevelCut>(v.AsEnum({"bvNone", "bvLowered", "bvRaised", "bvSpace"}))); })
      .Property("BevelWidth", [](TCustomPanel* p, const V& v, C&) { p->SetBevelWidth(static_cast<int>(v.AsInteger())); })
      .Property("BorderWidth", [](TCustomPanel* p, const V& v, C&) { p->SetBorderWidth(static_cast<int>(v.AsInteger())); })
      .Property("BorderStyle", [](TCustomPanel* p, const V& v, C&) { p->SetBorderStyle(static_cast<TBorderStyle>(v.AsEnum({"bsNone", "bsSingle"}))); })
      .Property("Alignment", [](TCustomPanel* p, const V& v, C&) { p->SetAlignment(ResourceAlignment(v)); })
      .Ignore({"FullRepaint", "Locked", "UseDockManager", "DockSite"})
      .Register();
}

// TPanel adds only creatability to TCustomPanel.
void RegisterTPanel() {
  TClassRegistration<TPanel>("TPanel", "TCustomPanel").Creatable().Register();
}

void RegisterTBevel() {
  TClassRegistration<TBevel>("TBevel", "TGraphicControl")
      .Creatable()
      .Property("Shape", [](TBevel* b, const V& v, C&) {
        // The seven shape names follow TBevelShape. Style has its own two-name list, separate from
        // the shape list.
        b->SetShape(static_cast<TBevelShape>(v.AsEnum({"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"})));
      })
      .Property("Style", [](TBevel* b, const V& v, C&) { b->SetStyle(static_cast<TBevelStyle>(v.AsEnum({"bsLowered", "bsRaised"}))); })
      .Register();
}

// ResourcePicture decodes Picture.Data and hands the result to SetImage, which stores a null image
// as an empty picture and fires the picture's OnChange.
void RegisterTImage() {
  TClassRegistration<TImage>("TImage", "TGraphicControl")
      .Creatable()
      .Property("Picture.Data", [](TImage* i, const V& v, C&) { i->Picture()->SetImage(ResourcePicture(v)); })
      .Property("Stretch", [](TImage* i, const V& v, C&) { i->SetStretch(v.AsBoolean()); })
      .Property("Center", [](TImage* i, const V& v, C&) { i->SetCenter(v.AsBoolean()); })
      .Property("Proportional", [](TImage* i, const V& v, C&) { i->SetProportional(v.AsBoolean()); })
      .Property("Transparent", [](TImage* i, const V& v, C&) { i->SetTransparent(v.AsBoolean()); })
      .Property("AutoSize", [](TImage* i, const V& v, C&) { i->SetAutoSize(v.AsBoolean()); })
      .Register();
}

// Glyph.Data goes into the button's Glyph picture the same way Picture.Data does for TImage.
void RegisterTSpeedButton() {
  TClassRegistration<TSpeedButton>("TSpeedButton", "TGraphicControl")
      .Creatable()
      .Property("Flat", [](TSpeedButton* b, const V& v, C&) { b->SetFlat(v.AsBoolean()); })
      .Property("Glyph.Data", [](TSpeedButton* b, const V& v, C&) { b->Glyph()->SetImage(ResourcePicture(v)); })
      .Property("NumGlyphs", [](TSpeedButton* b, const V& v, C&) { b->SetNumGlyphs(static_cast<int>(v.AsInteger())); })
      .Property("Layout", [](TSpeedButton* b, const V& v, C&) {
        // The four layout names follow TButtonLayout's order.
        b->SetLayout(static_cast<TButtonLayout>(v.AsEnum({"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"})));
      })
      .Property("Spacing", [](TSpeedButton* b, const V& v, C&) { b->SetSpacing(static_cast<int>(v.AsInteger())); })
      .Property("Margin", [](TSpeedButton* b, const V& v, C&) { b->SetMargin(static_cast<int>(v.AsInteger())); })
      .Property("GroupIndex", [](TSpeedButton* b, const V& v, C&) { b->SetGroupIndex(static_cast<int>(v.AsInteger())); })
      .Property("Down", [](TSpeedButton* b, const V& v, C&) { b->SetDown(v.AsBoolean()); })
      .Property("AllowAllUp", [](TSpeedButton* b, const V& v, C&) { b->SetAllowAllUp(v.AsBoolean()); })
      .Ignore({"Transparent"})
      .Register();
}

// The image list names and the edge settings are read but not applied.
void RegisterTToolBar() {
  TClassRegistration<TToolBar>("TToolBar", "TWinControl")
      .Creatable()
      .Property("ButtonWidth", [](TToolBar* t, const V& v, C&) { t->SetButtonWidth(static_cast<int>(v.AsInteger())); })
      .Property("ButtonHeight", [](TToolBar* t, const V& v, C&) { t->SetButtonHeight(static_cast<int>(v.AsInteger())); })
      .Property("Indent", [](TToolBar* t, const V& v, C&) { t->SetIndent(static_cast<int>(v.AsInteger())); })
      .Property("Flat", [](TToolBar* t, const V& v, C&) { t->SetFlat(v.AsBoolean()); })
      .Property("ShowCaptions", [](TToolBar* t, const V& v, C&) { t->SetShowCaptions(v.AsBoolean()); })
      .Property("Wrapable", [](TToolBar* t, const V& v, C&) { t->SetWrapable(v.AsBoolean()); })
      .Ignore({"Images", "HotImages", "DisabledImages", "EdgeBorders", "EdgeInner", "EdgeOuter", "Transparent", "List"})
      .Register();
}

void RegisterTToolButton() {
  TClassRegistration<TToolButton>("TToolButton", "TGraphicControl")
      .Creatable()
      .Property("Style", [](TToolButton* t, const V& v, C&) {
        // The five style names follow TToolButtonStyle, separators included.
        t->SetStyle(static_cast<TToolButtonStyle>(v.AsEnum({"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider"})));
      })
      .Property("ImageIndex", [](TToolButton* t, const V& v, C&) { t->SetImageIndex(static_cast<int>(v.AsInteger())); })
      .Property("Down", [](TToolButton* t, const V& v, C&) { t->SetDown(v.AsBoolean()); })
      .Ignore({"Wrap", "Grouped", "AllowAllUp", "AutoSize", "Marked", "Indeterminate"})
      .Register();
}

// Min, Max, Position and Step are each applied as soon as they are read, in resource order.
void RegisterTProgressBar() {
  TClassRegistration<TProgressBar>("TProgressBar", "TWinControl")
      .Creatable()
      .Property("Min", [](TProgressBar* p, const V& v, C&) { p->SetMin(static_cast<int>(v.AsInteger())); })
      .Property("Max", [](TProgressBar* p, const V& v, C&) { p->SetMax(static_cast<int>(v.AsInteger())); })
      .Property("Position", [](TProgressBar* p, const V& v, C&) { p->SetPosition(static_cast<int>(v.AsInteger())); })
      .Property("Step", [](TProgressBar* p, const V& v, C&) { p->SetStep(static_cast<int>(v.AsInteger())); })
      .Ignore({"Smooth", "Orientation"})
      .Register();
}

// MinValue, MaxValue and Progress take AsInteger's result without the int cast used by the other
// integer setters. ForeColor and BackColor go through ResourceColor like Color.
void RegisterTGauge() {
  TClassRegistration<TGauge>("TGauge", "TGraphicControl")
      .Creatable()
      .Property("MinValue", [](TGauge* g, const V& v, C&) { g->SetMinValue(v.AsInteger()); })
      .Property("MaxValue", [](TGauge* g, const V& v, C&) { g->SetMaxValue(v.AsInteger()); })
      .Property("Progress", [](TGauge* g, const V& v, C&) { g->SetProgress(v.AsInteger()); })
      .Property("Kind", [](TGauge* g, const V& v, C&) {
        // The five kind names follow TGaugeKind's order.
        g->SetKind(static_cast<TGaugeKind>(v.AsEnum({"gkText", "gkHorizontalBar", "gkVerticalBar", "gkPie", "gkNeedle"})));
      })
      .Property("ForeColor", [](TGauge* g, const V& v, C&) { g->SetForeColor(ResourceColor(v)); })
      .Property("BackColor", [](TGauge* g, const V& v, C&) { g->SetBackColor(ResourceColor(v)); })
      .Property("ShowText", [](TGauge* g, const V& v, C&) { g->SetShowText(v.AsBoolean()); })
      .Ignore({"BorderStyle"})
      .Register();
}

// One function per class: a single function holding every table takes the compiler minutes.
void RegisterControls() {
  // Bases come before the classes that name them, from TComponent down to each leaf class.
  RegisterTComponent();
  RegisterTControl();
  RegisterTWinControl();
  RegisterTCustomControl();
  RegisterTGraphicControl();
  RegisterTCustomForm();
  RegisterTForm();
  RegisterTDataModule();
  RegisterTLabel();
  RegisterTCustomEdit();
  RegisterTEdit();
  RegisterTCustomMemo();
  RegisterTMemo();
  RegisterTButtonControl();
  RegisterTCheckBox();
  RegisterTRadioButton();
  RegisterTButton();
  RegisterTBitBtn();
  RegisterTCustomGroupBox();
  RegisterTGroupBox();
  RegisterTCustomRadioGroup();
  RegisterTRadioGroup();
  RegisterTComboBox();
  RegisterTListBox();
  RegisterTCustomPanel();
  RegisterTPanel();
  RegisterTBevel();
  RegisterTImage();
  RegisterTSpeedButton();
  RegisterTToolBar();
  RegisterTToolButton();
  RegisterTProgressBar();
  RegisterTGauge();
}

// The menu base is not creatable. Its image and hotkey names are read but not applied.
void RegisterTMenu() {
  TClassRegistration<TMenu>("TMenu", "TComponent").Ignore({"Images", "AutoHotkeys", "AutoLineReduction"}).Register();
}

// OnPopup is read here and fires from TPopupMenu::Popup before the menu is shown.
void RegisterTPopupMenu() {
  TClassRegistration<TPopupMenu>("TPopupMenu", "TMenu")
      .Creatable()
      .Property("AutoPopup", [](TPopupMenu* m, const V& v, C&) { m->SetAutoPopup(v.AsBoolean()); })
      .Property("OnPopup", [](TPopupMenu* m, const V& v, C& ctx) { m->OnPopup = ctx.Handler<TNotifyEvent>(v); })
      .Ignore({"Alignment", "TrackButton", "MenuAnimation", "AutoPopup"})
      .Register();
}

void RegisterTMainMenu() {
  TClassRegistration<TMainMenu>("TMainMenu", "TMenu").Creatable().Register();
}

// Parent links are set by this registration's own SetParent, not by SetControlParent, because a
// menu item is not a control.
void RegisterTMenuItem() {
  TClassRegistration<TMenuItem>("TMenuItem", "TComponent")
      .Creatable()
      .SetParent([](TMenuItem* item, TComponent* parent) {
        // Under a menu, the item joins the root item's children. Under another item, it becomes a
        // submenu entry. Any other parent leaves it unattached.
        if (auto* m = dynamic_cast<TMenu*>(parent))
          m->Items()->Add(item);
        else if (auto* p = dynamic_cast<TMenuItem*>(parent))
          p->Add(item);
      })
      .Property("Caption", [](TMenuItem* i, const V& v, C&) { i->SetCaption(v.AsString()); })
      .Property("ShortCut", [](TMenuItem* i, const V& v, C&) {
        // An integer value is used as the shortcut code as it stands. Any other kind is parsed as
        // text.
        if (v.kind == V::Kind::Integer) {
          i->SetShortCut(static_cast<TShortCut>(v.integer));
        } else {
          TShortCut s = TextToShortCut(v.AsString());
          // A zero result from TextToShortCut counts as an unknown name and raises EResourceValue
          // carrying the value's text.
          if (!s) throw EResourceValue("unknown shortcut " + v.text);
          i->SetShortCut(s);
        }
      })
      .Property("Enabled", [](TMenuItem* i, const V& v, C&) { i->SetEnabled(v.AsBoolean()); })
      .Property("Visible", [](TMenuItem* i, const V& v, C&) { i->SetVisible(v.AsBoolean()); })
      .Property("Checked", [](TMenuItem* i, const V& v, C&) { i->SetChecked(v.AsBoolean()); })
      .Property("Default", [](TMenuItem* i, const V& v, C&) { i->SetDefault(v.AsBoolean()); })
      .Property("Hint", [](TMenuItem* i, const V& v, C&) { i->SetHint(v.AsString()); })
      .Property("ImageIndex", [](TMenuItem* i, const V& v, C&) { i->SetImageIndex(static_cast<int>(v.AsInteger())); })
      .Property("OnClick", [](TMenuItem* i, const V& v, C& ctx) { i->OnClick = ctx.Handler<TNotifyEvent>(v); })
      .Ignore({"RadioItem", "GroupIndex", "AutoCheck", "Bitmap.Data"})
      .Register();
}

// Title is the only property common to every dialog here.
void RegisterTCommonDialog() {
  TClassRegistration<TCommonDialog>("TCommonDialog", "TComponent")
      .Property("Title", [](TCommonDialog* d, const V& v, C&) { d->SetTitle(v.AsString()); })
      .Ignore({"Ctl3D", "HelpContext"})
      .Register();
}

void RegisterTOpenDialog() {
  TClassRegistration<TOpenDialog>("TOpenDialog", "TCommonDialog")
      .Creatable()
      .Property("FileName", [](TOpenDialog* d, const V& v, C&) { d->SetFileName(v.AsString()); })
      .Property("Filter", [](TOpenDialog* d, const V& v, C&) { d->SetFilter(v.AsString()); })
      .Property("FilterIndex", [](TOpenDialog* d, const V& v, C&) { d->SetFilterIndex(static_cast<int>(v.AsInteger())); })
      .Property("DefaultExt", [](TOpenDialog* d, const V& v, C&) { d->SetDefaultExt(v.AsString()); })
      .Property("InitialDir", [](TOpenDialog* d, const V& v, C&) { d->SetInitialDir(v.AsString()); })
      .Property("Options", [](TOpenDialog* d, const V& v, C&) {
        // The seven option names go to AsSet, which builds the option set from the names present
        // in the resource.
        d->SetOptions(v.AsSet({"ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir", "ofPathMustExist", "ofFileMustExist", "ofEnableSizing"}));
      })
      .Register();
}

// TSaveDialog adds nothing of its own to TOpenDialog.
void RegisterTSaveDialog() {
  TClassRegistration<TSaveDialog>("TSaveDialog", "TOpenDialog").Creatable().Register();
}

// Only Copies and PrintToFile are applied. The page range names are read but not applied.
void RegisterTPrintDialog() {
  TClassRegistration<TPrintDialog>("TPrintDialog", "TCommonDialog")
      .Creatable()
      .Property("Copies", [](TPrintDialog* d, const V& v, C&) { d->SetCopies(static_cast<int>(v.AsInteger())); })
      .Property("PrintToFile", [](TPrintDialog* d, const V& v, C&) { d->SetPrintToFile(v.AsBoolean()); })
      .Ignore({"Options", "MinPage", "MaxPage", "FromPage", "ToPage", "PrintRange", "Collate"})
      .Register();
}

// One function per class: a single function holding every table takes the compiler minutes.
void RegisterMenusAndDialogs() {
  // Menu classes come before TMenuItem, and TCommonDialog comes before the dialogs based on it.
  RegisterTMenu();
  RegisterTPopupMenu();
  RegisterTMainMenu();
  RegisterTMenuItem();
  RegisterTCommonDialog();
  RegisterTOpenDialog();
  RegisterTSaveDialog();
  RegisterTPrintDialog();
}
}  // namespace

void RegisterDbClasses();
void RegisterDataControls();

// Runs the groups in this order, so the window, menu and dialog classes are registered before
// RegisterDbClasses and RegisterDataControls run.
void RegisterUiClasses() {
  RegisterControls();
  RegisterMenusAndDialogs();
  RegisterDbClasses();
  RegisterDataControls();
}
