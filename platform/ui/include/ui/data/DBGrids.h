#pragma once
// The database grid: rows of a data source's dataset under column titles, read as they scroll
// into view. Columns are the resource's own or, when it lists none, one per field of the open
// dataset (made again at every opening).
#include <memory>
#include <vector>

#include "db/DB.h"
#include "ui/Controls.h"

class TCustomDBGrid;
class QTableView;
namespace uiimpl {
class DBGridModel;
class CallbackLink;
}

enum TDBGridOption : unsigned {
  dgEditing = 1u << 0,
  dgAlwaysShowEditor = 1u << 1,
  dgTitles = 1u << 2,
  dgIndicator = 1u << 3,
  dgColumnResize = 1u << 4,
  dgColLines = 1u << 5,
  dgRowLines = 1u << 6,
  dgTabs = 1u << 7,
  dgRowSelect = 1u << 8,
  dgAlwaysShowSelection = 1u << 9,
  dgConfirmDelete = 1u << 10,
  dgCancelOnExit = 1u << 11,
  dgMultiSelect = 1u << 12,
};
using TDBGridOptions = unsigned;
// In resource order, for the loader.
#define QUORM_DBGRID_OPTION_NAMES                                                                    \
  {"dgEditing", "dgAlwaysShowEditor", "dgTitles", "dgIndicator", "dgColumnResize", "dgColLines",   \
   "dgRowLines", "dgTabs", "dgRowSelect", "dgAlwaysShowSelection", "dgConfirmDelete", "dgCancelOnExit", \
   "dgMultiSelect"}

class TColumnTitle {
 public:
  explicit TColumnTitle(class TColumn* column) : column_(column) {}
  // The field's display label until a caption is set.
  String Caption() const;
  void SetCaption(const String& caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

 private:
  TColumn* column_;
  String caption_;
  bool assigned_ = false;
  TAlignment alignment_ = taLeftJustify;
};

class TColumn : public TObject {
 public:
  explicit TColumn(TCustomDBGrid* grid);
  ~TColumn() override;
  String ClassName() const override { return "TColumn"; }

  TCustomDBGrid* Grid() const { return grid_; }
  int Index() const;  // position among the grid's columns
  const String& FieldName() const { return field_name_; }
  void SetFieldName(const String& name);
  // The field of the open dataset the column shows (null when closed or not found).
  TField* Field() const;
  TColumnTitle* Title() { return &title_; }
  const TColumnTitle* Title() const { return &title_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  // Pixels; until set, from the field's display width.
  int Width() const;
  void SetWidth(int w);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { read_only_ = v; }
  TAlignment Alignment() const;
  void SetAlignment(TAlignment a);

 private:
  friend class TColumnTitle;
  friend class TCustomDBGrid;
  TCustomDBGrid* grid_;
  String field_name_;
  TColumnTitle title_;
  bool visible_ = true;
  int width_ = -1;
  bool read_only_ = false;
  int alignment_ = -1;
};

enum TDBGridColumnsState { csDefault, csCustomized };

class TDBGridColumns {
 public:
  explicit TDBGridColumns(TCustomDBGrid* grid) : grid_(grid) {}
  int Count() const { return static_cast<int>(items_.size()); }
  TColumn* operator[](int index) const { return Items(index); }
  TColumn* Items(int index) const;  // raises "List index out of bounds (i)"
  TColumn* Add();
  void Clear();
  // csDefault: one column per field, made again whenever the dataset opens.
  TDBGridColumnsState State() const { return state_; }
  void SetState(TDBGridColumnsState s);

 private:
  friend class TCustomDBGrid;
  friend class TColumn;
  TCustomDBGrid* grid_;
  std::vector<std::unique_ptr<TColumn>> items_;
  // Default columns of the previous opening: a title-click handler that reopens the dataset
  // still holds its column.
  std::vector<std::unique_ptr<TColumn>> retired_;
  TDBGridColumnsState state_ = csDefault;
};

using TDBGridClickEvent = TMethodEvent<TColumn*>;

class TCustomDBGrid : public TWinControl {
 public:
  explicit TCustomDBGrid(TComponent* owner);
  ~TCustomDBGrid() override;
  String ClassName() const override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* ds);
  TDataSet* DataSet() const;  // the data source's dataset, or null
  TDBGridColumns* Columns() { return &columns_; }
  TDBGridOptions Options() const { return options_; }
  void SetOptions(TDBGridOptions o);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { read_only_ = v; }
  // The selected column: 0-based among the visible columns.
  int SelectedIndex() const { return selected_index_; }
  void SetSelectedIndex(int index);
  TField* SelectedField() const;
  // Fields the grid shows, in column order (visible columns with a field).
  int FieldCount() const;
  TField* Fields(int index) const;
  TFont* TitleFont() { return &title_font_; }

  TDBGridClickEvent OnTitleClick;
  TDBGridClickEvent OnCellClick;
  TNotifyEvent OnColEnter;

  // A title clicked as the user clicks it (the column of that index among all columns).
  void TitleClick(TColumn* column);
  // Rows the grid holds so far (read from the dataset as they come into view).
  int LoadedRowCount() const;
  // The text a cell shows (row 0-based among the dataset's rows; column among visible ones).
  String CellText(int row, int visibleColumn) const;
  // Index among all columns of the visible column vIndex (-1 when none).
  int VisibleToColumn(int vIndex) const;
  int ColumnToVisible(int index) const;

  // Where a title and a cell stand in the control (client coordinates), for clicks.
  TRect TitleRect(int visibleColumn) const;
  TRect CellRect(int row, int visibleColumn) const;

  void KeyDown(Word& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool WantsKey(Word key, TShiftState shift) const override;
  bool DefaultKeyChar(char16_t key, bool changed) override;
  void Loaded() override;

  // Internal: the layout changed (columns, options, fields).
  void LayoutChanged();
  void NativeCurrentChanged(int row, int column);
  QTableView* View() const { return view_; }

 protected:
  void FontChanged() override;
  void ColorChanged() override;

 private:
  friend class TColumn;
  friend class TDBGridColumns;
  void LinkActiveChanged();
  void LinkDataSetChanged();
  void LinkScrolled();
  void LinkRecordChanged();
  void BuildDefaultColumns();
  void SyncCurrent();
  void ApplyOptions();
  void ApplyWidths();

  QTableView* view_;
  uiimpl::DBGridModel* model_;
  std::unique_ptr<uiimpl::CallbackLink> link_;
  TDBGridColumns columns_;
  TDBGridOptions options_ = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                            dgConfirmDelete | dgCancelOnExit;
  bool read_only_ = false;
  int selected_index_ = 0;
  bool syncing_ = false;
  int title_pressed_ = -1;
  TFont title_font_;
};

class TDBGrid : public TCustomDBGrid {
 public:
  explicit TDBGrid(TComponent* owner);
  String ClassName() const override;
};
