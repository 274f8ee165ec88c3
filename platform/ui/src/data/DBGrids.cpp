/*
 * Shows a dataset in a read-only Qt table with columns, titles and a row indicator, and keeps the
 * table's current cell and the dataset's current record in step both ways. DBGridModel answers the
 * view from the grid's columns and CellText and counts only visible columns, so a view column
 * index differs from a position in Columns whenever a column is hidden; VisibleToColumn and
 * ColumnToVisible translate between the two. A data link drives the Link* handlers and
 * LayoutChanged, and column and title setters call LayoutChanged too. Keys, clicks and the view's
 * own current-cell changes move the dataset, and SyncCurrent moves the view back. syncing_ is
 * raised while SyncCurrent does this, so its moves are not fed back.
 */
#include "ui/data/DBGrids.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "../Internal.h"
#include "LazyRows.h"
#include "ui/Forms.h"

using uiimpl::Q;



namespace uiimpl {

// ds_ and rows_ belong to LazyRowModel; this class adds the column count, cell text, alignment and
// both headers on top of it.
class DBGridModel : public LazyRowModel {
 public:
  explicit DBGridModel(TCustomDBGrid* grid) : grid_(grid) {}
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    if (parent.isValid()) return 0;
    int n = 0;
    // Hidden columns are not counted, so the view's columns are the visible ones in Columns order.
    for (int i = 0; i < grid_->Columns()->Count(); ++i)
      if (grid_->Columns()->Items(i)->Visible()) ++n;
    return n;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    // index.column() is a visible index; CellText maps it to a column and reads the field.
    if (role == Qt::DisplayRole) return Q(grid_->CellText(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole) {
      int c = grid_->VisibleToColumn(index.column());
      if (c < 0) return {};
      return AlignmentFlags(grid_->Columns()->Items(c)->Alignment());
    }
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal) {
      int c = grid_->VisibleToColumn(section);
      if (c < 0) return {};
      TColumn* col = grid_->Columns()->Items(c);
      if (role == Qt::DisplayRole) return Q(col->Title()->Caption());
      if (role == Qt::TextAlignmentRole) return AlignmentFlags(col->Title()->Alignment());
      return {};
    }
    // The row indicator marks the dataset's current row.
    if (role == Qt::DisplayRole) return section == CurrentRow(ds_) ? QString(QChar(0x25B6)) : QString();
    return {};
  }
  static QVariant AlignmentFlags(TAlignment a) {
    // taRightJustify gives right and taCenter gives centred; anything else is left, and text is
    // always centred vertically.
    Qt::Alignment h = a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    return QVariant::fromValue(static_cast<int>(h | Qt::AlignVCenter));
  }
  // Only rows already known to the model (below rows_) are announced; negative rows, such as the
  // -1 that SyncCurrent passes, are skipped.
  void IndicatorChanged(int oldRow, int newRow) {
    if (oldRow >= 0 && oldRow < rows_) emit headerDataChanged(Qt::Vertical, oldRow, oldRow);
    if (newRow >= 0 && newRow < rows_) emit headerDataChanged(Qt::Vertical, newRow, newRow);
  }

 private:
  TCustomDBGrid* grid_;
};

}  // namespace uiimpl

// ---------------------------------------------------------------------------------------------
// Columns

String TColumnTitle::Caption() const {
  // The caption falls back from a set caption to the field's label, then to the field name when
  // the dataset is closed or lacks the field. Once set, even an empty caption is kept.
  if (assigned_) return caption_;
  if (TField* f = column_->Field()) return f->DisplayLabel();
  return column_->FieldName();
}

void TColumnTitle::SetCaption(const String& caption) {
  caption_ = caption;
  assigned_ = true;
  column_->Grid()->LayoutChanged();
}

void TColumnTitle::SetAlignment(TAlignment a) {
  alignment_ = a;
  column_->Grid()->LayoutChanged();
}

TColumn::TColumn(TCustomDBGrid* grid) : grid_(grid), title_(this) {}
TColumn::~TColumn() = default;

int TColumn::Index() const {
  // This is a linear search by identity; it returns -1 for a column no longer in items_, such as
  // one moved to retired_.
  const auto& items = grid_->Columns()->items_;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].get() == this) return static_cast<int>(i);
  return -1;
}

void TColumn::SetFieldName(const String& name) {
  field_name_ = name;
  grid_->LayoutChanged();
}

TField* TColumn::Field() const {
  TDataSet* ds = grid_->DataSet();
  // The result is null while the dataset is closed, so width, alignment and caption fall back to
  // defaults until it opens.
  if (!ds || !ds->Active() || field_name_.empty()) return nullptr;
  return ds->FindField(field_name_);
}

void TColumn::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  grid_->LayoutChanged();
}

int TColumn::Width() const {
  // A width of 0 or more is explicit. A negative width asks for one computed from the font: chars
  // times the width of '0' plus 8, but at least the title width plus 12. With '0' 7 px wide and
  // DisplayWidth 60 clamped to 40, that gives 288; a 100 px title needs 112, so the result is 288.
  if (width_ >= 0) return width_;
  QFontMetrics fm(grid_->Font()->ToQFont());
  int chars = 10;
  if (TField* f = Field()) chars = std::clamp(f->DisplayWidth(), 1, 40);
  int w = chars * fm.horizontalAdvance(QLatin1Char('0')) + 8;
  int title = fm.horizontalAdvance(Q(title_.Caption())) + 12;
  return std::max(w, title);
}

void TColumn::SetWidth(int w) {
  width_ = w;
  grid_->LayoutChanged();
}

TAlignment TColumn::Alignment() const {
  // A negative alignment_ means none is set. The field's Alignment 1 then gives right and 2 gives
  // centre; any other value, or a closed dataset, gives left.
  if (alignment_ >= 0) return static_cast<TAlignment>(alignment_);
  if (TField* f = Field()) return f->Alignment() == 1 ? taRightJustify : f->Alignment() == 2 ? taCenter : taLeftJustify;
  return taLeftJustify;
}

void TColumn::SetAlignment(TAlignment a) {
  alignment_ = a;
  grid_->LayoutChanged();
}

TColumn* TDBGridColumns::Items(int index) const {
  // An out-of-range index throws rather than returning null.
  if (index < 0 || index >= Count()) throw Exception("List index out of bounds (" + IntToStr(index) + ")");
  return items_[static_cast<size_t>(index)].get();
}

TColumn* TDBGridColumns::Add() {
  // Adding a column marks the set customized, so BuildDefaultColumns no longer replaces it when
  // the dataset changes.
  state_ = csCustomized;
  items_.push_back(std::make_unique<TColumn>(grid_));
  grid_->LayoutChanged();
  return items_.back().get();
}

void TDBGridColumns::Clear() {
  // Clear keeps state_, so a customized grid stays without columns until some are added or the
  // state is set back to csDefault.
  items_.clear();
  grid_->LayoutChanged();
}

void TDBGridColumns::SetState(TDBGridColumnsState s) {
  state_ = s;
  // Returning to csDefault rebuilds from the dataset at once; BuildDefaultColumns does not call
  // LayoutChanged itself.
  if (s == csDefault) grid_->BuildDefaultColumns();
}

// ---------------------------------------------------------------------------------------------
// The grid

TCustomDBGrid::TCustomDBGrid(TComponent* owner)
    : TWinControl(owner), view_(new QTableView()), columns_(this) {
  model_ = new uiimpl::DBGridModel(this);
  // Parented to the view, so Qt deletes the model with the view.
  model_->setParent(view_);
  view_->setModel(model_);
  view_->setFocusPolicy(Qt::StrongFocus);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setTabKeyNavigation(false);
  view_->setWordWrap(false);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  view_->horizontalHeader()->setHighlightSections(false);
  view_->horizontalHeader()->setSectionsClickable(true);
  // A pressed title does not move the current row (the table would select that column).
  QObject::disconnect(view_->horizontalHeader(), &QHeaderView::sectionPressed, view_, nullptr);
  SetWidget(view_);
  RegisterInnerWidget(view_->viewport());
  SetColor(clWindow);
  // Row height is the font's line height plus 4 px; FontChanged repeats this.
  view_->verticalHeader()->setDefaultSectionSize(QFontMetrics(Font()->ToQFont()).height() + 4);
  // Title font changes reach only the horizontal header.
  title_font_.OnChange = [this] { view_->horizontalHeader()->setFont(title_font_.ToQFont()); };
  link_ = std::make_unique<uiimpl::CallbackLink>();
  link_->onActive = [this] { LinkActiveChanged(); };
  link_->onDataSet = [this] { LinkDataSetChanged(); };
  link_->onScroll = [this] { LinkScrolled(); };
  link_->onRecord = [this](TField*) { LinkRecordChanged(); };
  link_->onLayout = [this] { LayoutChanged(); };
  QObject::connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, view_,
                   [this](const QModelIndex& cur, const QModelIndex&) {
                     if (cur.isValid()) NativeCurrentChanged(cur.row(), cur.column());
                   });
  QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, view_, [this](int section) {
    int c = VisibleToColumn(section);
    if (c < 0) return;
    Dispatch(this, [this, c] { TitleClick(columns_.Items(c)); });
  });
  QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionResized, view_, [this](int section, int, int size) {
    // Resizes caused by ApplyWidths arrive under syncing_ and are ignored. A user drag writes
    // width_ directly rather than through SetWidth, so no LayoutChanged follows each step of the
    // drag.
    if (syncing_) return;
    int c = VisibleToColumn(section);
    if (c >= 0) columns_.items_[static_cast<size_t>(c)]->width_ = size;
  });
  ApplyOptions();
}

TCustomDBGrid::~TCustomDBGrid() {
  title_font_.OnChange = nullptr;
  // The callbacks are cleared before the link is released, so none runs into a grid that is being
  // destroyed.
  link_->onActive = link_->onDataSet = link_->onScroll = link_->onLayout = nullptr;
  link_->onRecord = nullptr;
  link_.reset();
}

String TCustomDBGrid::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TCustomDBGrid" : n;
}

TDataSource* TCustomDBGrid::DataSource() const { return link_->DataSource(); }

void TCustomDBGrid::SetDataSource(TDataSource* ds) {
  // Setting the same source again is a no-op and does not rebuild the view.
  if (ds == link_->DataSource()) return;
  link_->SetDataSource(ds);
}

TDataSet* TCustomDBGrid::DataSet() const { return link_->DataSet(); }

void TCustomDBGrid::SetOptions(TDBGridOptions o) {
  options_ = o;
  ApplyOptions();
}

void TCustomDBGrid::ApplyOptions() {
  view_->horizontalHeader()->setVisible(options_ & dgTitles);
  view_->verticalHeader()->setVisible(options_ & dgIndicator);
  // The indicator column is always 14 px wide; it is hidden unless dgIndicator is set.
  view_->verticalHeader()->setFixedWidth(14);
  // Qt has one switch for both kinds of line, so the grid lines show if either option is set.
  view_->setShowGrid(options_ & (dgColLines | dgRowLines));
  view_->setSelectionBehavior(options_ & dgRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
  view_->horizontalHeader()->setSectionResizeMode(options_ & dgColumnResize ? QHeaderView::Interactive
                                                                             : QHeaderView::Fixed);
}

void TCustomDBGrid::SetSelectedIndex(int index) {
  int n = model_->columnCount();
  // With no visible columns the index resets to 0 and nothing else happens.
  if (n == 0) {
    selected_index_ = 0;
    return;
  }
  // The index is clamped: at column 0, VK_LEFT asks for -1, stays at 0, and OnColEnter does not
  // fire.
  index = std::clamp(index, 0, n - 1);
  bool changed = index != selected_index_;
  selected_index_ = index;
  SyncCurrent();
  if (changed) OnColEnter(this);
}

int TCustomDBGrid::FieldCount() const {
  int n = 0;
  for (int i = 0; i < columns_.Count(); ++i)
    if (columns_.Items(i)->Visible()) ++n;
  return n;
}

TField* TCustomDBGrid::Fields(int index) const {
  // Fields takes a visible index and returns null when it is out of range or the dataset is
  // closed.
  int c = VisibleToColumn(index);
  return c < 0 ? nullptr : columns_.Items(c)->Field();
}

TField* TCustomDBGrid::SelectedField() const { return Fields(selected_index_); }

// With visibility [yes, no, yes], visible index 1 is column 2. ColumnToVisible(2) gives 1, and the
// hidden column 1 gives -1.
int TCustomDBGrid::VisibleToColumn(int vIndex) const {
  if (vIndex < 0) return -1;
  int v = 0;
  for (int i = 0; i < columns_.Count(); ++i) {
    if (!columns_.Items(i)->Visible()) continue;
    if (v == vIndex) return i;
    ++v;
  }
  return -1;
}

int TCustomDBGrid::ColumnToVisible(int index) const {
  if (index < 0 || index >= columns_.Count() || !columns_.Items(index)->Visible()) return -1;
  int v = 0;
  for (int i = 0; i < index; ++i)
    if (columns_.Items(i)->Visible()) ++v;
  return v;
}

void TCustomDBGrid::TitleClick(TColumn* column) { OnTitleClick(column); }

int TCustomDBGrid::LoadedRowCount() const { return model_->Rows(); }

String TCustomDBGrid::CellText(int row, int visibleColumn) const {
  int c = VisibleToColumn(visibleColumn);
  if (c < 0) return {};
  TField* f = columns_.Items(c)->Field();
  if (!f) return {};
  String text;
  // text stays empty unless WithRow runs the callback.
  model_->WithRow(row, [&] { text = f->DisplayText(); });
  return text;
}

void TCustomDBGrid::BuildDefaultColumns() {
  // A customized column set is never replaced here.
  if (columns_.state_ != csDefault) return;
  // Old columns are moved into retired_ instead of being destroyed, so TColumn pointers taken
  // earlier stay valid until the next rebuild overwrites retired_.
  if (!columns_.items_.empty()) columns_.retired_ = std::move(columns_.items_);
  columns_.items_.clear();
  TDataSet* ds = DataSet();
  if (ds && ds->Active()) {
    for (int i = 0; i < ds->FieldCount(); ++i) {
      TField* f = ds->Fields()[i];
      // Fields hidden in the dataset get no column.
      if (!f->Visible()) continue;
      auto col = std::make_unique<TColumn>(this);
      col->field_name_ = f->FieldName();
      columns_.items_.push_back(std::move(col));
    }
  }
}

void TCustomDBGrid::LayoutChanged() {
  // This is skipped while loading; Loaded calls LinkActiveChanged, which resets the whole view.
  if (IsLoading()) return;
  // syncing_ covers ColumnsChanged and ApplyWidths, so the header resizes they cause are not
  // stored as user widths.
  syncing_ = true;
  model_->ColumnsChanged();
  ApplyWidths();
  syncing_ = false;
  SyncCurrent();
}

void TCustomDBGrid::ApplyWidths() {
  int v = 0;
  for (int i = 0; i < columns_.Count(); ++i) {
    TColumn* c = columns_.Items(i);
    if (!c->Visible()) continue;
    // v is the view's column index and i the column's position in Columns.
    view_->setColumnWidth(v++, c->Width());
  }
}

void TCustomDBGrid::LinkActiveChanged() {
  // The model gets the dataset before the default columns are rebuilt; LinkDataSetChanged then
  // resets the model and widths.
  model_->SetDataSet(DataSet());
  BuildDefaultColumns();
  LinkDataSetChanged();
}

void TCustomDBGrid::LinkDataSetChanged() {
  TDataSet* ds = DataSet();
  model_->SetDataSet(ds);
  // Only an empty default set is rebuilt here, whereas an active change always goes through
  // BuildDefaultColumns.
  if (columns_.state_ == csDefault && ds && ds->Active() && columns_.Count() == 0) BuildDefaultColumns();
  syncing_ = true;
  model_->Reset();
  ApplyWidths();
  syncing_ = false;
  int n = model_->columnCount();
  // The selected column is clamped to the new count: 5 with 3 columns becomes 2, and no columns
  // gives 0.
  if (selected_index_ >= n) selected_index_ = std::max(0, n - 1);
  view_->scrollToTop();
  SyncCurrent();
}

void TCustomDBGrid::LinkScrolled() { SyncCurrent(); }

// A record edit refreshes only the current row, not the whole model.
void TCustomDBGrid::LinkRecordChanged() { model_->RowChanged(uiimpl::CurrentRow(DataSet())); }

void TCustomDBGrid::SyncCurrent() {
  TDataSet* ds = DataSet();
  int row = uiimpl::CurrentRow(ds);
  // A current row beyond the loaded rows makes the model SyncRows before that row is selected.
  if (row >= model_->Rows()) model_->SyncRows();
  // Only the new row is announced; the header repaint at the end redraws the old row's marker.
  static_cast<uiimpl::DBGridModel*>(model_)->IndicatorChanged(-1, row);
  syncing_ = true;
  // syncing_ keeps the resulting currentChanged from reaching NativeCurrentChanged and moving the
  // dataset again.
  if (row >= 0 && row < model_->Rows() && model_->columnCount() > 0) {
    // The column is clamped to the visible count. With no current record or no columns, the
    // current cell is cleared instead.
    QModelIndex idx = model_->index(row, std::min(selected_index_, model_->columnCount() - 1));
    view_->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(idx);
  } else {
    view_->selectionModel()->clearCurrentIndex();
  }
  syncing_ = false;
  view_->verticalHeader()->viewport()->update();
}

void TCustomDBGrid::NativeCurrentChanged(int row, int column) {
  // Changes made by SyncCurrent are ignored; only the user's moves in the view get through.
  if (syncing_) return;
  Dispatch(this, [&] {
    TDataSet* ds = DataSet();
    if (column != selected_index_) {
      selected_index_ = column;
      OnColEnter(this);
    }
    // RecNo is 1-based, so view row 0 is record 1.
    if (ds && ds->Active() && row != uiimpl::CurrentRow(ds)) ds->SetRecNo(row + 1);
  });
}

void TCustomDBGrid::KeyDown(Word& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  // A key of 0 here means the base handler already consumed it.
  if (key == 0) return;
  TDataSet* ds = DataSet();
  // A page is the number of whole rows in the viewport minus one, and at least 1: a 200 px
  // viewport with 20 px rows gives 9.
  int page = std::max(1, view_->viewport()->height() / std::max(1, view_->verticalHeader()->defaultSectionSize()) - 1);
  bool ctrl = shift & ssCtrl;
  switch (key) {
    case VK_UP:
      if (ds && ds->Active()) ds->Prior();
      break;
    case VK_DOWN:
      if (ds && ds->Active()) ds->Next();
      break;
    case VK_PRIOR:
      if (ds && ds->Active()) ds->MoveBy(-page);
      break;
    case VK_NEXT:
      if (ds && ds->Active()) ds->MoveBy(page);
      break;
    case VK_LEFT:
      SetSelectedIndex(selected_index_ - 1);
      break;
    case VK_RIGHT:
      SetSelectedIndex(selected_index_ + 1);
      break;
    case VK_HOME:
      // Ctrl+Home and Ctrl+End move to the first and last record; plain Home and End move to the
      // first and last column.
      if (ctrl && ds && ds->Active())
        ds->First();
      else
        SetSelectedIndex(0);
      break;
    case VK_END:
      if (ctrl && ds && ds->Active())
        ds->Last();
      else
        SetSelectedIndex(model_->columnCount() - 1);
      break;
    default:
      // Other keys are returned unchanged, for the view to handle.
      return;
  }
  key = 0;  // the native view must not move a second time
}

TRect TCustomDBGrid::TitleRect(int visibleColumn) const {
  QHeaderView* h = view_->horizontalHeader();
  // The rectangle is given in the grid's coordinates; visibleColumn is a header section.
  QPoint p = h->mapTo(view_, QPoint(h->sectionViewportPosition(visibleColumn), 0));
  return Rect(p.x(), p.y(), p.x() + h->sectionSize(visibleColumn), p.y() + h->height());
}

TRect TCustomDBGrid::CellRect(int row, int visibleColumn) const {
  // An index outside the model gives an empty QRect, so the result has zero size.
  QRect r = view_->visualRect(model_->index(row, visibleColumn));
  QPoint p = view_->viewport()->mapTo(view_, r.topLeft());
  return Rect(p.x(), p.y(), p.x() + r.width(), p.y() + r.height());
}

// Clicks that reach the grid itself rather than its title bar or rows (the window layer's own
// clicks) land where they would have landed: on a title, or on a cell.
void TCustomDBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  // The press is reset on every button down, so an old title press cannot fire on a later release.
  title_pressed_ = -1;
  if (button != TMouseButton::mbLeft) return;
  QHeaderView* h = view_->horizontalHeader();
  QPoint hp = h->mapFrom(view_, QPoint(x, y));
  // A press on a title is only recorded; MouseUp fires the title click if the release is over the
  // same title.
  if (h->isVisible() && h->rect().contains(hp)) {
    title_pressed_ = h->logicalIndexAt(hp.x());
    return;
  }
  QPoint vp = view_->viewport()->mapFrom(view_, QPoint(x, y));
  QModelIndex idx = view_->indexAt(vp);
  if (!idx.isValid()) return;
  TDataSet* ds = DataSet();
  if (idx.column() != selected_index_) {
    selected_index_ = idx.column();
    OnColEnter(this);
  }
  // The record is moved and then SyncCurrent runs, because the view has not selected the cell
  // itself.
  if (ds && ds->Active() && idx.row() != uiimpl::CurrentRow(ds)) ds->SetRecNo(idx.row() + 1);
  SyncCurrent();
  // OnCellClick gets the clicked cell's column, or column 0 if the mapping fails; with no columns
  // it is not called.
  if (TColumn* c = columns_.Count() ? columns_.Items(std::max(0, VisibleToColumn(idx.column()))) : nullptr) OnCellClick(c);
}

void TCustomDBGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseUp(button, shift, x, y);
  int pressed = title_pressed_;
  title_pressed_ = -1;
  if (button != TMouseButton::mbLeft || pressed < 0) return;
  QHeaderView* h = view_->horizontalHeader();
  QPoint hp = h->mapFrom(view_, QPoint(x, y));
  // The release must be over the same title as the press, so dragging off the title cancels the
  // click.
  if (!h->rect().contains(hp) || h->logicalIndexAt(hp.x()) != pressed) return;
  int c = VisibleToColumn(pressed);
  if (c >= 0) TitleClick(columns_.Items(c));
}

// Characters do nothing in a read-only grid (the native view would search by them).
bool TCustomDBGrid::DefaultKeyChar(char16_t, bool) { return true; }

bool TCustomDBGrid::WantsKey(Word key, TShiftState) const {
  // Tab is claimed only with dgTabs set.
  if (key == VK_TAB) return options_ & dgTabs;
  return uiimpl::IsGridNavigationKey(key);
}

void TCustomDBGrid::Loaded() {
  TWinControl::Loaded();
  // Rebuilds the model, default columns and widths after loading, since LayoutChanged was skipped
  // during it.
  LinkActiveChanged();
}

void TCustomDBGrid::FontChanged() {
  TWinControl::FontChanged();
  // Computed column widths depend on the font, so they are applied again along with the new row
  // height.
  view_->verticalHeader()->setDefaultSectionSize(QFontMetrics(Font()->ToQFont()).height() + 4);
  ApplyWidths();
}

void TCustomDBGrid::ColorChanged() {
  TWinControl::ColorChanged();
  QPalette p = view_->palette();
  // Only the cell background (Base) follows the control's colour.
  p.setColor(QPalette::Base, ColorToQColor(Color()));
  view_->setPalette(p);
}

TDBGrid::TDBGrid(TComponent* owner) : TCustomDBGrid(owner) {}

String TDBGrid::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TDBGrid" : n;
}
