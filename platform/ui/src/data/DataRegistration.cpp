// The data-aware controls and the pack's grid and editors as form resources name them.
#include "ui/Registry.h"
#include "ui/ResourceValues.h"
#include "ui/data/DBCtrls.h"
#include "ui/data/DBGrids.h"
#include "ui/data/cxEdit.h"
#include "ui/data/cxGrid.h"
#include "LazyRows.h"

namespace {
using V = TResourceValue;
using C = TLoadContext;

// Texts that resources may also write as numbers ("ValueChecked = 1").
String TextValue(const V& v) {
  // Integers become their decimal text, so ValueChecked = 1 and ValueChecked = '1' both give the
  // string "1". Identifiers keep their text as written, and every other kind goes through
  // AsString.
  if (v.kind == V::Kind::Integer) return IntToStr(v.integer);
  if (v.kind == V::Kind::Ident) return v.text;
  return v.AsString();
}

// Routes the font sub-properties under prefix (for example TitleFont.* on the grid) to the TFont
// that the accessor returns for the control being loaded, through the shared resource-font reader.
template <class T>
void FontProperties(TClassRegistration<T>& r, const String& prefix, TFont* (*font)(T*)) {
  ResourceFontProperties(r, prefix, [font](T* c, const TResourceFontSetting& s) { ApplyResourceFont(font(c), s); });
}

void RegisterDBGrid() {
  // Columns arrive as a collection: each resource item adds one TColumn. Its property names are
  // matched case-insensitively by upper-casing them first. Clearing first means a resource
  // replaces the grid's columns rather than appending to them.
  auto columns = [](TCustomDBGrid* g, const V& v, C&) {
    g->Columns()->Clear();
    for (const TResourceItem& item : v.items) {
      TColumn* col = g->Columns()->Add();
      for (const TResourceProperty& p : item.properties) {
        const String key = UpperCase(p.name);
        // Expanded, Color and the Font./Title.Font. settings are read past with no effect. Any
        // name not listed throws EResourceValue naming the property, so an unknown column setting
        // fails the load instead of being dropped.
        if (key == "FIELDNAME") col->SetFieldName(p.value.AsString());
        else if (key == "TITLE.CAPTION") col->Title()->SetCaption(p.value.AsString());
        else if (key == "TITLE.ALIGNMENT") col->Title()->SetAlignment(ResourceAlignment(p.value));
        else if (key == "WIDTH") col->SetWidth(static_cast<int>(p.value.AsInteger()));
        else if (key == "VISIBLE") col->SetVisible(p.value.AsBoolean());
        else if (key == "READONLY") col->SetReadOnly(p.value.AsBoolean());
        else if (key == "ALIGNMENT") col->SetAlignment(ResourceAlignment(p.value));
        else if (key == "EXPANDED" || key.rfind("TITLE.FONT.", 0) == 0 || key == "COLOR" || key.rfind("FONT.", 0) == 0) continue;
        else throw EResourceValue("unknown column property " + p.name);
      }
    }
  };
  // The grid's properties are attached to TCustomDBGrid, which names TWinControl as its base.
  // TDBGrid below names TCustomDBGrid as its base and is the only one of the two marked Creatable.
  TClassRegistration<TCustomDBGrid> r("TCustomDBGrid", "TWinControl");
  r.Property("DataSource", [](TCustomDBGrid* g, const V& v, C& ctx) {
     // The data source is set inside the callback that ctx.Reference calls with the TDataSource
     // the value names, not read from the value directly.
     ctx.Reference<TDataSource>(v, [g](TDataSource* ds) { g->SetDataSource(ds); });
   })
      .Property("Options", [](TCustomDBGrid* g, const V& v, C&) { g->SetOptions(v.AsSet(QUORM_DBGRID_OPTION_NAMES)); })
      .Property("ReadOnly", [](TCustomDBGrid* g, const V& v, C&) { g->SetReadOnly(v.AsBoolean()); })
      .Property("Columns", columns)
      .Property("OnTitleClick", [](TCustomDBGrid* g, const V& v, C& ctx) { g->OnTitleClick = ctx.Handler<TDBGridClickEvent>(v); })
      .Property("OnCellClick", [](TCustomDBGrid* g, const V& v, C& ctx) { g->OnCellClick = ctx.Handler<TDBGridClickEvent>(v); })
      .Property("OnColEnter", [](TCustomDBGrid* g, const V& v, C& ctx) { g->OnColEnter = ctx.Handler<TNotifyEvent>(v); })
      .Ignore({"FixedColor", "DefaultDrawing", "BorderStyle", "Ctl3D", "ParentCtl3D"});
  // TitleFont.* settings change the object returned by the grid's TitleFont(), not the grid's own
  // font.
  FontProperties<TCustomDBGrid>(r, "TitleFont", [](TCustomDBGrid* g) { return g->TitleFont(); });
  r.Register();
  TClassRegistration<TDBGrid>("TDBGrid", "TCustomDBGrid").Creatable().Register();
}

void RegisterLookup() {
  // ListSource is a component reference resolved through the load context, while KeyField and
  // ListField are plain field-name strings. The listed 3D, IME and width settings are accepted and
  // ignored.
  TClassRegistration<TDBLookupComboBox>("TDBLookupComboBox", "TWinControl")
      .Creatable()
      .Property("ListSource", [](TDBLookupComboBox* l, const V& v, C& ctx) {
        ctx.Reference<TDataSource>(v, [l](TDataSource* ds) { l->SetListSource(ds); });
      })
      .Property("KeyField", [](TDBLookupComboBox* l, const V& v, C&) { l->SetKeyField(v.AsString()); })
      .Property("ListField", [](TDBLookupComboBox* l, const V& v, C&) { l->SetListField(v.AsString()); })
      .Property("DropDownRows", [](TDBLookupComboBox* l, const V& v, C&) { l->SetDropDownRows(static_cast<int>(v.AsInteger())); })
      .Property("OnCloseUp", [](TDBLookupComboBox* l, const V& v, C& ctx) { l->OnCloseUp = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnDropDown", [](TDBLookupComboBox* l, const V& v, C& ctx) { l->OnDropDown = ctx.Handler<TNotifyEvent>(v); })
      .Ignore({"Ctl3D", "ParentCtl3D", "ImeName", "DropDownWidth", "ListFieldIndex"})
      .Register();
}

// A view is attached only when its parent is a TcxGrid. Under any other parent the view stays
// unattached and no error is raised.
void SetViewParent(TcxGridDBTableView* view, TComponent* parent) {
  if (auto* g = dynamic_cast<TcxGrid*>(parent)) view->SetGrid(g);
}

void RegisterCxGrid() {
  TClassRegistration<TcxStyleRepository>("TcxStyleRepository", "TComponent")
      .Creatable()
      .Ignore({"Left", "Top", "PixelsPerInch"})
      .Register();
  // The parent hook does nothing, so placing a style under its repository in a resource never sets
  // a parent on the style.
  TClassRegistration<TcxStyle> style("TcxStyle", "TComponent");
  style.Creatable()
      .SetParent([](TcxStyle*, TComponent*) {})
      .Property("Color", [](TcxStyle* s, const V& v, C&) { s->SetColor(ResourceColor(v)); })
      .Property("TextColor", [](TcxStyle* s, const V& v, C&) { s->SetTextColor(ResourceColor(v)); })
      .Ignore({"AssignedValues"});
  // Any Font.* line marks the style as having its own font before handing back the font to change.
  // A style with no font lines therefore leaves HasFont unset.
  FontProperties<TcxStyle>(style, "Font", [](TcxStyle* s) {
    s->SetHasFont(true);
    return s->Font();
  });
  style.Register();

  // These view bases get no properties and are not creatable. Each is registered before the class
  // that names it as base, completing the chain from TcxGridDBTableView up to TComponent.
  TClassRegistration<TcxCustomGridView>("TcxCustomGridView", "TComponent").Register();
  TClassRegistration<TcxCustomGridTableView>("TcxCustomGridTableView", "TcxCustomGridView").Register();
  TClassRegistration<TcxGridTableView>("TcxGridTableView", "TcxCustomGridTableView").Register();

  // Footer summaries are rebuilt from scratch. Each resource item adds one footer item tied to
  // this view, and its properties are matched case-insensitively.
  auto summary = [](TcxGridDBTableView* view, const V& v, C& ctx) {
    view->DataController()->Summary()->Clear();
    for (const TResourceItem& item : v.items) {
      TcxGridDBTableSummaryItem* s = view->DataController()->Summary()->AddFooterItem(view);
      for (const TResourceProperty& p : item.properties) {
        const String key = UpperCase(p.name);
        // KIND accepts only the six listed sk names, and the result is cast to TcxSummaryKind.
        // COLUMN is resolved as a reference, and Position and DisplayText are skipped. Anything
        // else throws EResourceValue.
        if (key == "KIND")
          s->SetKind(static_cast<TcxSummaryKind>(p.value.AsEnum({"skNone", "skSum", "skMin", "skMax", "skCount", "skAverage"})));
        else if (key == "FIELDNAME") s->SetFieldName(p.value.AsString());
        else if (key == "FORMAT") s->SetFormat(p.value.AsString());
        else if (key == "COLUMN") ctx.Reference<TcxGridColumn>(p.value, [s](TcxGridColumn* c) { s->SetColumn(c); });
        else if (key == "POSITION" || key == "DISPLAYTEXT") continue;
        else throw EResourceValue("unknown summary property " + p.name);
      }
    }
  };
  // Builds one property handler per view setter. Styles.Content and Styles.Selection share the
  // same style lookup and differ only in the member function that receives the resolved TcxStyle.
  auto styleRef = [](void (TcxGridDBTableView::*set)(TcxStyle*)) {
    return [set](TcxGridDBTableView* view, const V& v, C& ctx) {
      ctx.Reference<TcxStyle>(v, [view, set](TcxStyle* s) { (view->*set)(s); });
    };
  };
  // Nested settings such as DataController.DataSource or OptionsView.Footer are registered as flat
  // dotted names. Each is mapped onto a setter of the view or of its DataController.
  TClassRegistration<TcxGridDBTableView>("TcxGridDBTableView", "TcxGridTableView")
      .Creatable()
      .SetParent(SetViewParent)
      .Property("DataController.DataSource", [](TcxGridDBTableView* view, const V& v, C& ctx) {
        ctx.Reference<TDataSource>(v, [view](TDataSource* ds) { view->DataController()->SetDataSource(ds); });
      })
      .Property("DataController.KeyFieldNames", [](TcxGridDBTableView* view, const V& v, C&) {
        view->DataController()->SetKeyFieldNames(v.AsString());
      })
      .Property("DataController.Summary.FooterSummaryItems", summary)
      .Property("OptionsView.GroupByBox", [](TcxGridDBTableView* view, const V& v, C&) { view->SetGroupByBox(v.AsBoolean()); })
      .Property("OptionsView.Footer", [](TcxGridDBTableView* view, const V& v, C&) { view->SetFooter(v.AsBoolean()); })
      .Property("OptionsView.ColumnAutoWidth", [](TcxGridDBTableView* view, const V& v, C&) { view->SetColumnAutoWidth(v.AsBoolean()); })
      .Property("OptionsView.Indicator", [](TcxGridDBTableView* view, const V& v, C&) { view->SetIndicator(v.AsBoolean()); })
      .Property("OptionsView.Header", [](TcxGridDBTableView* view, const V& v, C&) { view->SetHeader(v.AsBoolean()); })
      .Property("OptionsData.Editing", [](TcxGridDBTableView* view, const V& v, C&) { view->SetEditing(v.AsBoolean()); })
      .Property("Styles.Content", styleRef(&TcxGridDBTableView::SetContentStyle))
      .Property("Styles.Selection", styleRef(&TcxGridDBTableView::SetSelectionStyle))
      .Property("OnDblClick", [](TcxGridDBTableView* view, const V& v, C& ctx) { view->OnDblClick = ctx.Handler<TNotifyEvent>(v); })
      .Property("OnCustomDrawCell", [](TcxGridDBTableView* view, const V& v, C& ctx) {
        view->OnCustomDrawCell = ctx.Handler<TcxGridTableDataCellCustomDrawEvent>(v);
      })
      .Property("OnFocusedRecordChanged", [](TcxGridDBTableView* view, const V& v, C& ctx) {
        view->OnFocusedRecordChanged = ctx.Handler<TNotifyEvent>(v);
      })
      .Ignore({"NavigatorButtons.ConfirmDelete", "DataController.Summary.DefaultGroupSummaryItems",
               "DataController.Summary.SummaryGroups", "OptionsData.Deleting", "OptionsData.DeletingConfirmation",
               "OptionsData.Inserting", "OptionsData.CancelOnExit", "OptionsData.Appending", "OptionsView.GridLines",
               "OptionsSelection.CellSelect", "OptionsSelection.HideSelection", "OptionsSelection.InvertSelect",
               "OptionsBehavior.IncSearch", "OptionsBehavior.FocusCellOnTab", "OptionsCustomize.ColumnFiltering",
               "OptionsCustomize.ColumnGrouping", "OptionsCustomize.ColumnMoving", "OptionsCustomize.ColumnSorting",
               "OptionsView.NoDataToDisplayInfoText", "OptionsView.HeaderAutoHeight", "Styles.Inactive", "Styles.Header",
               "Styles.Footer", "Styles.Background"})
      .Register();

  // A column attaches only to a TcxGridDBTableView parent. Properties.ReadOnly further down is
  // stored inverted, as SetEditing(!readOnly), so it and Options.Editing write the same flag and
  // the later line wins.
  TClassRegistration<TcxGridColumn>("TcxGridColumn", "TComponent")
      .SetParent([](TcxGridColumn* c, TComponent* parent) {
        if (auto* view = dynamic_cast<TcxGridDBTableView*>(parent)) c->SetGridView(view);
      })
      .Property("Caption", [](TcxGridColumn* c, const V& v, C&) { c->SetCaption(v.AsString()); })
      .Property("Visible", [](TcxGridColumn* c, const V& v, C&) { c->SetVisible(v.AsBoolean()); })
      .Property("Width", [](TcxGridColumn* c, const V& v, C&) { c->SetWidth(static_cast<int>(v.AsInteger())); })
      .Property("HeaderAlignmentHorz", [](TcxGridColumn* c, const V& v, C&) { c->SetHeaderAlignmentHorz(ResourceAlignment(v)); })
      .Property("Options.Editing", [](TcxGridColumn* c, const V& v, C&) { c->SetEditing(v.AsBoolean()); })
      .Property("DataBinding.FieldName", [](TcxGridColumn* c, const V& v, C&) { c->DataBinding()->SetFieldName(v.AsString()); })
      .Property("PropertiesClassName", [](TcxGridColumn* c, const V& v, C&) {
        // Any class name other than TcxCheckBoxProperties (compared ignoring case) turns the
        // check-box display off.
        c->SetCheckBox(SameText(v.AsString(), "TcxCheckBoxProperties"));
      })
      .Property("Properties.ValueChecked", [](TcxGridColumn* c, const V& v, C&) { c->SetValueChecked(TextValue(v)); })
      .Property("Properties.ValueUnchecked", [](TcxGridColumn* c, const V& v, C&) { c->SetValueUnchecked(TextValue(v)); })
      .Property("Properties.ReadOnly", [](TcxGridColumn* c, const V& v, C&) { c->SetEditing(!v.AsBoolean()); })
      .Ignore({"MinWidth", "Options.Filtering", "Options.Focusing", "Options.Sorting", "Options.Grouping",
               "Options.Moving", "Options.HorzSizing", "SortIndex", "SortOrder", "Properties.DisplayChecked",
               "Properties.DisplayUnchecked", "Properties.NullStyle", "Properties.ImmediatePost",
               "Properties.Alignment", "HeaderAlignmentVert", "Styles.Content", "Styles.Header"})
      .Register();
  // Only the DB column is creatable; it takes every property registered for TcxGridColumn above.
  TClassRegistration<TcxGridDBColumn>("TcxGridDBColumn", "TcxGridColumn").Creatable().Register();

  TClassRegistration<TcxGridLevel>("TcxGridLevel", "TComponent")
      .Creatable()
      .SetParent([](TcxGridLevel* l, TComponent* parent) {
        // A level attaches to its grid only when the parent is a TcxGrid.
        if (auto* g = dynamic_cast<TcxGrid*>(parent)) l->SetGrid(g);
      })
      .Property("GridView", [](TcxGridLevel* l, const V& v, C& ctx) {
        // GridView names a TcxGridDBTableView elsewhere in the resource; the level is linked to it
        // once the reference is resolved.
        ctx.Reference<TcxGridDBTableView>(v, [l](TcxGridDBTableView* view) { l->SetGridView(view); });
      })
      .Ignore({"Options.DetailTabsPosition", "Caption"})
      .Register();

  TClassRegistration<TcxGrid>("TcxGrid", "TWinControl")
      .Creatable()
      .Property("LookAndFeel.Kind", [](TcxGrid* g, const V& v, C&) {
        // Only the four listed look-and-feel names are accepted, and the result is cast to
        // TcxLookAndFeelKind.
        g->SetLookAndFeelKind(static_cast<TcxLookAndFeelKind>(v.AsEnum({"lfFlat", "lfStandard", "lfUltraFlat", "lfOffice11"})));
      })
      .Ignore({"LookAndFeel.NativeStyle", "LookAndFeel.SkinName", "RootLevelOptions.DetailTabsPosition", "BorderStyle"})
      .Register();
}

void RegisterEditors() {
  // The date edit registers no properties of its own. The listed settings are accepted and
  // ignored, and everything else is handled through TCustomEdit.
  TClassRegistration<TcxDateEdit>("TcxDateEdit", "TCustomEdit")
      .Creatable()
      .Ignore({"EditValue", "Properties.SaveTime", "Properties.ShowTime", "Properties.DateButtons", "Properties.Kind",
               "Properties.InputKind", "Style.LookAndFeel.Kind", "Style.LookAndFeel.NativeStyle", "Style.BorderStyle",
               "StyleDisabled.LookAndFeel.Kind", "StyleFocused.LookAndFeel.Kind", "StyleHot.LookAndFeel.Kind"})
      .Register();

  // One handler serves both Properties.Items and Properties.Items.Strings, replacing the whole
  // item list with Assign.
  auto items = [](TcxComboBox* b, const V& v, C&) { b->Properties()->Items()->Assign(v.AsStrings()); };
  TClassRegistration<TcxComboBox>("TcxComboBox", "TComboBox")
      .Creatable()
      .Property("Properties.Items", items)
      .Property("Properties.Items.Strings", items)
      .Property("Properties.DropDownListStyle", [](TcxComboBox* b, const V& v, C&) {
        // Only lsEditList keeps the box editable (csDropDown). lsEditFixedList and lsFixedList
        // both become csDropDownList.
        b->Properties()->SetDropDownListStyle(
            static_cast<TcxEditDropDownListStyle>(v.AsEnum({"lsEditList", "lsEditFixedList", "lsFixedList"})));
      })
      .Property("Properties.OnChange", [](TcxComboBox* b, const V& v, C& ctx) { b->OnChange = ctx.Handler<TNotifyEvent>(v); })
      .Ignore({"Style.LookAndFeel.Kind", "Style.LookAndFeel.NativeStyle", "StyleDisabled.LookAndFeel.Kind",
               "StyleFocused.LookAndFeel.Kind", "StyleHot.LookAndFeel.Kind", "EditValue"})
      .Register();

  TClassRegistration<TcxRadioGroup>("TcxRadioGroup", "TRadioGroup")
      .Creatable()
      .Property("Properties.Items", [](TcxRadioGroup* g, const V& v, C&) {
        // Each resource item becomes one radio button. When an item omits a setting, Caption stays
        // empty and Value stays Null, and any other property name throws.
        g->Properties()->ClearItems();
        for (const TResourceItem& item : v.items) {
          String caption;
          Variant value = Variant::Null();
          for (const TResourceProperty& p : item.properties) {
            // Value goes through TextValue, so Value = 2 is stored as the string "2", matching how
            // a quoted value would load.
            if (SameText(p.name, "Caption")) caption = p.value.AsString();
            else if (SameText(p.name, "Value")) value = Variant(TextValue(p.value));
            else throw EResourceValue("unknown radio item property " + p.name);
          }
          // Items are added in resource order, so item i of the properties matches button i of the
          // group.
          g->Properties()->AddItem(caption, value);
        }
      })
      .Property("Properties.Columns", [](TcxRadioGroup* g, const V& v, C&) { g->Properties()->SetColumns(static_cast<int>(v.AsInteger())); })
      .Property("Properties.OnChange", [](TcxRadioGroup* g, const V& v, C& ctx) { g->OnClick = ctx.Handler<TNotifyEvent>(v); })
      .Ignore({"Style.LookAndFeel.Kind", "Style.LookAndFeel.NativeStyle", "EditValue", "Properties.ImmediatePost"})
      .Register();
}

}  // namespace

// Called by RegisterUiClasses: every binary of the window layer knows these classes.
void RegisterDataControls() {
  // Each helper registers a class before any class that names it as base, for example
  // TCustomDBGrid before TDBGrid and TcxGridColumn before TcxGridDBColumn.
  RegisterDBGrid();
  RegisterLookup();
  RegisterCxGrid();
  RegisterEditors();
}
