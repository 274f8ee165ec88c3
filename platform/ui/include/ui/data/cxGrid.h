#pragma once
// The pack's grid: a grid control showing one table view over a data source, with columns bound
// to fields, a check-box column edited in the dataset's local copy, a per-cell drawing hook, a
// footer of summaries, and the pack's style objects.
#include <memory>
#include <vector>

#include "db/DB.h"
#include "ui/Controls.h"

class QImage;
class QTableView;
class QLabel;
class QWidget;
class TcxGrid;
class TcxGridDBTableView;
class TcxCustomGridTableView;
namespace uiimpl {
class CxGridModel;
class CxFooter;
class CallbackLink;
}

// ---------------------------------------------------------------------------------------------
// Styles

class TcxStyle : public TComponent {
 public:
  explicit TcxStyle(TComponent* owner);
  String ClassName() const override { return "TcxStyle"; }
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  TColor TextColor() const { return text_color_; }
  void SetTextColor(TColor c) { text_color_ = c; }
  TFont* Font() { return &font_; }
  bool HasFont() const { return has_font_; }
  void SetHasFont(bool v) { has_font_ = v; }

 private:
  TColor color_ = clNone;
  TColor text_color_ = clNone;
  TFont font_;
  bool has_font_ = false;
};

// Holds styles that views of any window may name.
class TcxStyleRepository : public TComponent {
 public:
  explicit TcxStyleRepository(TComponent* owner);
  String ClassName() const override { return "TcxStyleRepository"; }
};

// ---------------------------------------------------------------------------------------------
// Columns

enum TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };

class TcxGridColumn;

class TcxGridDataBinding {
 public:
  explicit TcxGridDataBinding(TcxGridColumn* column) : column_(column) {}
  const String& FieldName() const { return field_name_; }
  // Binds by name (and forgets a binding by position).
  void SetFieldName(const String& name);
  // Binds to the dataset's field at that position (0-based; -1 forgets it).
  int FieldIndex() const { return field_index_; }
  void SetFieldIndex(int index);
  // The bound field of the open dataset, or null.
  TField* Field() const;

 private:
  TcxGridColumn* column_;
  String field_name_;
  int field_index_ = -1;
};

class TcxGridColumn : public TComponent {
 public:
  explicit TcxGridColumn(TComponent* owner);
  ~TcxGridColumn() override;
  String ClassName() const override;

  TcxGridDBTableView* GridView() const { return view_; }
  void SetGridView(TcxGridDBTableView* view);
  int Index() const;  // among the view's columns
  // The bound field's name until a caption is set (an empty caption counts as set).
  String Caption() const;
  void SetCaption(const String& caption);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  int Width() const { return width_; }
  void SetWidth(int w);
  TAlignment HeaderAlignmentHorz() const { return header_alignment_; }
  void SetHeaderAlignmentHorz(TAlignment a);
  bool Editing() const { return editing_; }
  void SetEditing(bool v) { editing_ = v; }
  TcxGridDataBinding* DataBinding() { return &binding_; }
  const TcxGridDataBinding* DataBinding() const { return &binding_; }

  // A check-box column shows ValueChecked as ticked and anything else as not ticked, and the
  // user's click writes the other value into the dataset's local copy.
  bool IsCheckBox() const { return check_box_; }
  void SetCheckBox(bool v);
  const String& ValueChecked() const { return value_checked_; }
  void SetValueChecked(const String& v) { value_checked_ = v; }
  const String& ValueUnchecked() const { return value_unchecked_; }
  void SetValueUnchecked(const String& v) { value_unchecked_ = v; }

  // Display text of this column in a row (0-based), as the cell shows it.
  String DisplayText(int row) const;

  void Changed();

 private:
  friend class TcxGridDBTableView;
  friend class TcxGrid;
  TcxGridDBTableView* view_ = nullptr;
  String caption_;
  bool caption_set_ = false;
  bool visible_ = true;
  int width_ = 64;
  TAlignment header_alignment_ = taLeftJustify;
  bool editing_ = true;
  TcxGridDataBinding binding_;
  bool check_box_ = false;
  String value_checked_ = "True";
  String value_unchecked_ = "False";
};

class TcxGridDBColumn : public TcxGridColumn {
 public:
  explicit TcxGridDBColumn(TComponent* owner);
  String ClassName() const override;
};

// ---------------------------------------------------------------------------------------------
// Drawing a cell

class TcxCanvas : public TCanvas {
 public:
  explicit TcxCanvas(QPainter* painter) : TCanvas(painter) {}
  String ClassName() const override { return "TcxCanvas"; }
};

// The row a cell belongs to, while it is drawn.
class TcxCustomGridRecord : public TObject {
 public:
  TcxCustomGridRecord(TcxGridDBTableView* view, int index, bool selected)
      : view_(view), index_(index), selected_(selected) {}
  String ClassName() const override { return "TcxCustomGridRecord"; }
  int RecordIndex() const { return index_; }
  int Index() const { return index_; }
  bool Selected() const { return selected_; }
  bool Focused() const { return selected_; }
  // The text and value of the view's column of that index in this row.
  String DisplayTexts(int columnIndex) const;
  Variant Values(int columnIndex) const;

 private:
  TcxGridDBTableView* view_;
  int index_;
  bool selected_;
};

class TcxGridTableDataCellViewInfo : public TObject {
 public:
  String ClassName() const override { return "TcxGridTableDataCellViewInfo"; }
  TRect Bounds;
  TcxCustomGridRecord* GridRecord = nullptr;
  TcxGridColumn* Item = nullptr;
  String Text;
  Variant Value = Variant::Null();
  bool Selected() const { return GridRecord && GridRecord->Selected(); }
};

using TcxGridTableDataCellCustomDrawEvent =
    TMethodEvent<TcxCustomGridTableView*, TcxCanvas*, TcxGridTableDataCellViewInfo*, bool&>;

// ---------------------------------------------------------------------------------------------
// Summaries

class TcxGridDBTableSummaryItem {
 public:
  explicit TcxGridDBTableSummaryItem(TcxGridDBTableView* view) : view_(view) {}
  TcxSummaryKind Kind() const { return kind_; }
  void SetKind(TcxSummaryKind k) { kind_ = k; }
  // The value is read from FieldName's field (the column's field when empty); it shows under
  // Column (the first column bound to that field when none is set).
  const String& FieldName() const { return field_name_; }
  void SetFieldName(const String& n) { field_name_ = n; }
  TcxGridColumn* Column() const { return column_; }
  void SetColumn(TcxGridColumn* c) { column_ = c; }
  // A number format ("Total:,0"); empty shows the plain number.
  const String& Format() const { return format_; }
  void SetFormat(const String& f) { format_ = f; }
  // Computes over every row of the dataset (reading the rows not read yet).
  Variant Value() const;
  String Text() const;
  TcxGridColumn* ShownUnder() const;

 private:
  TcxGridDBTableView* view_;
  TcxSummaryKind kind_ = skSum;
  String field_name_;
  TcxGridColumn* column_ = nullptr;
  String format_;
};

class TcxDataSummary {
 public:
  int FooterSummaryCount() const { return static_cast<int>(items_.size()); }
  TcxGridDBTableSummaryItem* FooterSummaryItems(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
  TcxGridDBTableSummaryItem* AddFooterItem(TcxGridDBTableView* view);
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TcxGridDBTableSummaryItem>> items_;
};

// ---------------------------------------------------------------------------------------------
// Views

class TcxGridDBDataController {
 public:
  explicit TcxGridDBDataController(TcxGridDBTableView* view);
  ~TcxGridDBDataController();
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* ds);
  TDataSet* DataSet() const;
  const String& KeyFieldNames() const { return key_field_names_; }
  void SetKeyFieldNames(const String& n) { key_field_names_ = n; }
  TcxDataSummary* Summary() { return &summary_; }
  // Rows loaded into the view so far.
  int RecordCount() const;
  // The focused row (the dataset's current row), -1 when none.
  int FocusedRecordIndex() const;
  void SetFocusedRecordIndex(int index);
  uiimpl::CallbackLink* Link() const { return link_.get(); }

 private:
  std::unique_ptr<uiimpl::CallbackLink> link_;
  String key_field_names_;
  TcxDataSummary summary_;
};

struct TcxGridTableOptionsView {
  bool GroupByBox = true;
  bool Footer = false;
  bool ColumnAutoWidth = false;
  bool Indicator = false;
  bool Header = true;
  bool GridLines = true;
};

class TcxCustomGridView : public TComponent {
 public:
  explicit TcxCustomGridView(TComponent* owner) : TComponent(owner) {}
  String ClassName() const override;
};

class TcxCustomGridTableView : public TcxCustomGridView {
 public:
  explicit TcxCustomGridTableView(TComponent* owner) : TcxCustomGridView(owner) {}
  String ClassName() const override;
};

class TcxGridTableView : public TcxCustomGridTableView {
 public:
  explicit TcxGridTableView(TComponent* owner) : TcxCustomGridTableView(owner) {}
  String ClassName() const override;
};

class TcxGridDBTableView : public TcxGridTableView {
 public:
  explicit TcxGridDBTableView(TComponent* owner);
  ~TcxGridDBTableView() override;
  String ClassName() const override;

  TcxGrid* Grid() const { return grid_; }
  void SetGrid(TcxGrid* grid);
  TcxGridDBDataController* DataController() { return &data_controller_; }
  const TcxGridDBDataController* DataController() const { return &data_controller_; }
  // Options change through the setters, so the grid follows.
  const TcxGridTableOptionsView& OptionsView() const { return options_view_; }
  void SetGroupByBox(bool v);
  void SetFooter(bool v);
  void SetColumnAutoWidth(bool v);
  void SetIndicator(bool v);
  void SetHeader(bool v);
  bool Editing() const { return editing_; }  // OptionsData.Editing
  void SetEditing(bool v) { editing_ = v; }

  // Styles: null keeps the grid's own colours.
  TcxStyle* ContentStyle() const { return content_style_; }
  void SetContentStyle(TcxStyle* s);
  TcxStyle* SelectionStyle() const { return selection_style_; }
  void SetSelectionStyle(TcxStyle* s);
  // Colours of the focused row when no style or handler chooses others.
  TColor SelectionColor() const;
  TColor SelectionTextColor() const;

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TcxGridColumn* Columns(int index) const;  // raises "List index out of bounds (i)"
  TcxGridColumn* CreateColumn();            // a new column owned by the view's owner
  TcxGridColumn* GetColumnByFieldName(const String& name) const;
  int VisibleColumnCount() const;
  TcxGridColumn* VisibleColumns(int index) const;
  // Fits each column to the texts of its title, its loaded rows and its footer.
  void ApplyBestFit();

  TNotifyEvent OnDblClick;
  TcxGridTableDataCellCustomDrawEvent OnCustomDrawCell;
  TNotifyEvent OnFocusedRecordChanged;

  // Internal.
  void AddColumn(TcxGridColumn* c);
  void RemoveColumn(TcxGridColumn* c);
  void LayoutChanged();

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TcxGrid;
  TcxGrid* grid_ = nullptr;
  TcxGridDBDataController data_controller_;
  TcxGridTableOptionsView options_view_;
  bool editing_ = true;
  TcxStyle* content_style_ = nullptr;
  TcxStyle* selection_style_ = nullptr;
  std::vector<TcxGridColumn*> columns_;
};

class TcxGridLevel : public TComponent {
 public:
  explicit TcxGridLevel(TComponent* owner);
  String ClassName() const override { return "TcxGridLevel"; }
  TcxGridDBTableView* GridView() const { return view_; }
  void SetGridView(TcxGridDBTableView* view);
  TcxGrid* Grid() const { return grid_; }
  void SetGrid(TcxGrid* g) { grid_ = g; }

 private:
  TcxGridDBTableView* view_ = nullptr;
  TcxGrid* grid_ = nullptr;
};

enum TcxLookAndFeelKind { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };

class TcxGrid : public TWinControl {
 public:
  explicit TcxGrid(TComponent* owner);
  ~TcxGrid() override;
  String ClassName() const override;

  // The view the grid shows (its level's, or the first view placed in it).
  TcxGridDBTableView* ActiveView() const { return view_; }
  void SetActiveView(TcxGridDBTableView* view);
  TcxLookAndFeelKind LookAndFeelKind() const { return look_; }
  void SetLookAndFeelKind(TcxLookAndFeelKind k);

  // Rows loaded so far.
  int LoadedRowCount() const;
  // Renders the grid as it is now (what the screen would show).
  QImage Grab();
  // The rectangle of a cell (row 0-based, column among the visible ones) in Grab()'s image.
  TRect CellRect(int row, int visibleColumn) const;
  // The footer's text under a visible column ("" when none).
  String FooterText(int visibleColumn) const;
  bool GroupByBoxShowing() const;
  bool FooterShowing() const;

  bool WantsKey(Word key, TShiftState shift) const override;
  void KeyDown(Word& key, TShiftState shift) override;
  bool DefaultKeyChar(char16_t key, bool changed) override;
  void DblClick() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void Loaded() override;

  // Internal.
  void ViewChanged();
  void DataChanged();
  void Scrolled();
  void RecordChanged();
  void ToggleCheck(int row, TcxGridColumn* column);
  void ApplyColumnWidths();
  QTableView* TableView() const { return table_; }

 protected:
  void FontChanged() override;

 private:
  void SyncCurrent();
  void ApplyLook();
  void ApplyColumns();
  TcxGridDBTableView* view_ = nullptr;
  QWidget* box_;
  QLabel* group_box_;
  QTableView* table_;
  uiimpl::CxFooter* footer_;
  uiimpl::CxGridModel* model_;
  TcxLookAndFeelKind look_ = lfStandard;
  bool syncing_ = false;
};
