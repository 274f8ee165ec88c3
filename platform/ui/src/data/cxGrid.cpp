/*
 * Shows a dataset as a table. Columns bind to fields by index or by name, and a view holds the
 * columns, the summaries and a data controller whose link turns dataset events into calls on the
 * grid. TcxGrid shows the active view through three helpers: CxGridModel exposes the visible
 * columns to a QTableView, CxDelegate paints each cell, and CxFooter draws the summary texts under
 * the matching header sections. Property changes go through LayoutChanged to ViewChanged, and
 * dataset changes go to DataChanged, Scrolled or RecordChanged. While the grid moves Qt's current
 * index or column widths itself it raises syncing_, so the Qt signals this causes are not fed back
 * into the dataset or the columns.
 */
#include "ui/data/cxGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QResizeEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "../Internal.h"
#include "LazyRows.h"
#include "ui/Forms.h"

using uiimpl::Q;



namespace {
// The focused row when nothing else chooses: white on dark blue, as the system's windows show it.
constexpr TColor kSelectionColor = 0x6A240A;
// Passes left, top, left+width and top+height, so a QRect at (10,20) sized 30x40 gives
// 10,20,40,60, where QRect::right() would give 39.
TRect TR(const QRect& r) { return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Model, cell painter and footer

namespace uiimpl {

// Its columns are the active view's visible columns, in order. The dataset it reads (ds_) and the
// row bookkeeping (SetDataSet, Rows, Reset, RowChanged) come from LazyRowModel, and TcxGrid drives
// them.
class CxGridModel : public LazyRowModel {
 public:
  explicit CxGridModel(TcxGrid* grid) : grid_(grid) {}
  // The grid is going: the table may still ask for its header while its widgets are taken down.
  void Detach() { grid_ = nullptr; }
  // Null after Detach or when the grid has no active view, and every method below then answers
  // with no columns or empty data.
  TcxGridDBTableView* View() const { return grid_ ? grid_->ActiveView() : nullptr; }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    if (parent.isValid() || !View()) return 0;
    return View()->VisibleColumnCount();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || !View()) return {};
    TcxGridColumn* c = View()->VisibleColumns(index.column());
    if (!c) return {};
    // The delegate paints a real check box over check box cells and never draws this placeholder
    // text.
    if (role == Qt::DisplayRole) return c->IsCheckBox() ? QString("[x]") : Q(c->DisplayText(index.row()));
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (!View()) return {};
    if (orientation == Qt::Horizontal) {
      TcxGridColumn* c = View()->VisibleColumns(section);
      if (!c) return {};
      if (role == Qt::DisplayRole) return Q(c->Caption());
      if (role == Qt::TextAlignmentRole) {
        TAlignment a = c->HeaderAlignmentHorz();
        // taRightJustify maps to right and taCenter to centre; any other value falls back to left.
        // The text is always centred vertically, and the flags are returned as an int.
        Qt::Alignment h = a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        return QVariant::fromValue(static_cast<int>(h | Qt::AlignVCenter));
      }
      return {};
    }
    // The indicator column marks only the dataset's current row, with a right-pointing triangle.
    if (role == Qt::DisplayRole) return section == CurrentRow(ds_) ? QString(QChar(0x25B6)) : QString();
    return {};
  }

 private:
  TcxGrid* grid_;
};

// Colour precedence in paint: the grid's colour and font colour, then the content style's colours
// where they are not clNone, then the selection colours on the dataset's current row. Qt's own
// selection is off, so only this comparison decides which row is highlighted.
class CxDelegate : public QStyledItemDelegate {
 public:
  CxDelegate(TcxGrid* grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    TcxGridDBTableView* v = grid_->ActiveView();
    TcxGridColumn* col = v ? v->VisibleColumns(index.column()) : nullptr;
    if (!col) return;
    int row = index.row();
    TDataSet* ds = v->DataController()->DataSet();
    bool selected = row == CurrentRow(ds);
    TcxCanvas canvas(painter);
    canvas.Font.Assign(*grid_->Font());
    TColor bg = grid_->Color(), fg = grid_->Font()->Color();
    if (TcxStyle* s = v->ContentStyle()) {
      if (s->Color() != clNone) bg = s->Color();
      if (s->TextColor() != clNone) fg = s->TextColor();
    }
    if (selected) {
      bg = v->SelectionColor();
      fg = v->SelectionTextColor();
    }
    canvas.Brush.Color = bg;
    canvas.Font.SetColor(fg);
    // The record and the cell info are built for OnCustomDrawCell; Values takes the column's index
    // in the full column list, not its visible index.
    TcxCustomGridRecord rec(v, row, selected);
    TcxGridTableDataCellViewInfo info;
    info.Bounds = TR(option.rect);
    info.GridRecord = &rec;
    info.Item = col;
    info.Text = col->DisplayText(row);
    info.Value = rec.Values(col->Index());
    bool done = false;
    if (v->OnCustomDrawCell) {
      // Saving and restoring the painter keeps the handler's pen, brush or clip changes out of the
      // default drawing below.
      painter->save();
      Dispatch(grid_, [&] { v->OnCustomDrawCell(v, &canvas, &info, done); });
      painter->restore();
    }
    // The canvas brush and font are set before the handler runs, so the handler sees the computed
    // colours; setting done skips all default painting for this cell.
    if (done) return;
    canvas.FillRect(info.Bounds);
    QRect r = option.rect;
    if (col->IsCheckBox()) {
      QStyleOptionButton box;
      // The box is at most 13 px on a side and 2 px smaller than the cell's shorter side: an 80x20
      // cell gives 13, an 80x10 cell gives 8.
      int side = std::min(13, std::min(r.width(), r.height()) - 2);
      box.rect = QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
      // The box shows as ticked only when the display text equals ValueChecked exactly.
      box.state = QStyle::State_Enabled | (info.Text == col->ValueChecked() ? QStyle::State_On : QStyle::State_Off);
      QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
      return;
    }
    TField* f = col->DataBinding()->Field();
    // Text is right-aligned with a 2 px margin when the bound field's Alignment() is 1, otherwise
    // left-aligned with a 2 px margin.
    bool right = f && f->Alignment() == 1;
    int w = canvas.TextWidth(info.Text);
    int x = right ? r.right() - 2 - w : r.left() + 2;
    // Centred vertically by text height: a 22 px row with 16 px text gives y = top + 3.
    int y = r.top() + (r.height() - canvas.TextHeight(info.Text)) / 2;
    canvas.TextRect(info.Bounds, x, y, info.Text);
  }

 private:
  TcxGrid* grid_;
};

// The table of the grid: a change of its width shares the width among the columns again.
class CxTable : public QTableView {
 public:
  CxTable(TcxGrid* grid, QWidget* parent) : QTableView(parent), grid_(grid) {}

 protected:
  // The base call comes first so the viewport already has its new width, which ApplyColumnWidths
  // reads.
  void resizeEvent(QResizeEvent* e) override {
    QTableView::resizeEvent(e);
    grid_->ApplyColumnWidths();
  }

 private:
  TcxGrid* grid_;
};

// Drawn under the table; it holds no texts of its own and asks the grid for each column's footer
// text on every paint.
class CxFooter : public QWidget {
 public:
  CxFooter(TcxGrid* grid, QTableView* table) : grid_(grid), table_(table) {}
  // Only the height matters here (font height plus 8); the vertical layout stretches the width.
  QSize sizeHint() const override { return QSize(100, fontMetrics().height() + 8); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    bool office = grid_->LookAndFeelKind() == lfOffice11;
    // With the office look it uses fixed light-blue colours, otherwise the palette; the line
    // across the top separates it from the table.
    p.fillRect(rect(), office ? QColor(0xDD, 0xE9, 0xF8) : palette().color(QPalette::Button));
    p.setPen(office ? QColor(0x9E, 0xB6, 0xCE) : palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    p.setFont(grid_->Font()->ToQFont());
    p.setPen(Qt::black);
    QHeaderView* h = table_->horizontalHeader();
    // Gives the viewport's left edge in this widget's coordinates, so section positions, which are
    // in viewport coordinates and already follow horizontal scrolling, line up with the columns
    // even when the indicator column is shown.
    int offset = table_->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
    for (int i = 0; i < h->count(); ++i) {
      QString text = Q(grid_->FooterText(i));
      if (text.isEmpty()) continue;
      // The cell is inset 2 px on the left, 4 px on the right and 3 px top and bottom; columns
      // with no summary text were skipped above.
      QRect cell(offset + h->sectionViewportPosition(i) + 2, 3, h->sectionSize(i) - 6, height() - 6);
      p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
    }
  }

 private:
  TcxGrid* grid_;
  QTableView* table_;
};

}  // namespace uiimpl

// ---------------------------------------------------------------------------------------------
// Styles

TcxStyle::TcxStyle(TComponent* owner) : TComponent(owner) {}
TcxStyleRepository::TcxStyleRepository(TComponent* owner) : TComponent(owner) {}

// ---------------------------------------------------------------------------------------------
// Columns

void TcxGridDataBinding::SetFieldName(const String& name) {
  field_name_ = name;
  // Resets the index so Field() looks the field up by this name.
  field_index_ = -1;
  column_->Changed();
}

void TcxGridDataBinding::SetFieldIndex(int index) {
  // The name is refreshed from the field only when it resolves now, meaning the dataset is active
  // and the index is in range.
  field_index_ = index;
  if (TField* f = Field()) field_name_ = f->FieldName();
  column_->Changed();
}

// Returns null with no view, no dataset or an inactive dataset. A non-negative index takes
// precedence over the name, and an out-of-range index gives null rather than falling back to the
// name.
TField* TcxGridDataBinding::Field() const {
  TcxGridDBTableView* v = column_->GridView();
  TDataSet* ds = v ? v->DataController()->DataSet() : nullptr;
  if (!ds || !ds->Active()) return nullptr;
  if (field_index_ >= 0) return field_index_ < ds->FieldCount() ? ds->Fields()[field_index_] : nullptr;
  if (field_name_.empty()) return nullptr;
  return ds->FindField(field_name_);
}

TcxGridColumn::TcxGridColumn(TComponent* owner) : TComponent(owner), binding_(this) {}

TcxGridColumn::~TcxGridColumn() {
  // Taking itself out of the view's list leaves the view no pointer to the destroyed column.
  if (view_) view_->RemoveColumn(this);
}

String TcxGridColumn::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TcxGridColumn" : n;
}

// view_ is not set here; AddColumn and RemoveColumn set and clear it, and passing null only
// removes the column.
void TcxGridColumn::SetGridView(TcxGridDBTableView* view) {
  if (view == view_) return;
  if (view_) view_->RemoveColumn(this);
  if (view) view->AddColumn(this);
}

// Counts hidden columns too, and gives -1 when the column is not in a view.
int TcxGridColumn::Index() const {
  if (!view_) return -1;
  for (int i = 0; i < view_->ColumnCount(); ++i)
    if (view_->Columns(i) == this) return i;
  return -1;
}

// An explicitly set caption wins, even an empty one; otherwise the field's DisplayLabel, or the
// bound name while the field does not resolve.
String TcxGridColumn::Caption() const {
  if (caption_set_) return caption_;
  if (TField* f = binding_.Field()) return f->DisplayLabel();
  return binding_.FieldName();
}

void TcxGridColumn::SetCaption(const String& caption) {
  caption_ = caption;
  caption_set_ = true;
  Changed();
}

void TcxGridColumn::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed();
}

void TcxGridColumn::SetWidth(int w) {
  // Any width is stored as given; ApplyColumnWidths treats zero or negative widths as 1.
  width_ = w;
  Changed();
}

void TcxGridColumn::SetHeaderAlignmentHorz(TAlignment a) {
  header_alignment_ = a;
  Changed();
}

void TcxGridColumn::SetCheckBox(bool v) {
  check_box_ = v;
  Changed();
}

// The current row is read straight from the field; any other row is read between BeginPeek and
// EndPeek, and if BeginPeek fails the text is empty.
String TcxGridColumn::DisplayText(int row) const {
  TField* f = binding_.Field();
  if (!f || !view_) return {};
  TDataSet* ds = view_->DataController()->DataSet();
  String text;
  if (row == uiimpl::CurrentRow(ds)) return f->DisplayText();
  if (ds->BeginPeek(row)) {
    text = f->DisplayText();
    ds->EndPeek();
  }
  return text;
}

void TcxGridColumn::Changed() {
  // Each column setter ends here and reaches the grid through the view's LayoutChanged; it does
  // nothing while the column belongs to no view.
  if (view_) view_->LayoutChanged();
}

TcxGridDBColumn::TcxGridDBColumn(TComponent* owner) : TcxGridColumn(owner) {}
String TcxGridDBColumn::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TcxGridDBColumn" : n;
}

// ---------------------------------------------------------------------------------------------
// Records and summaries

String TcxCustomGridRecord::DisplayTexts(int columnIndex) const {
  // The index is checked against all columns, not only the visible ones, and index_ is the
  // record's row.
  if (!view_ || columnIndex < 0 || columnIndex >= view_->ColumnCount()) return {};
  return view_->Columns(columnIndex)->DisplayText(index_);
}

Variant TcxCustomGridRecord::Values(int columnIndex) const {
  if (!view_ || columnIndex < 0 || columnIndex >= view_->ColumnCount()) return Variant::Null();
  TField* f = view_->Columns(columnIndex)->DataBinding()->Field();
  TDataSet* ds = view_->DataController()->DataSet();
  if (!f || !ds) return Variant::Null();
  // Reads the same way as TcxGridColumn::DisplayText, giving Null where that gives empty text.
  if (index_ == uiimpl::CurrentRow(ds)) return f->AsVariant();
  Variant v = Variant::Null();
  if (ds->BeginPeek(index_)) {
    v = f->AsVariant();
    ds->EndPeek();
  }
  return v;
}

TcxGridColumn* TcxGridDBTableSummaryItem::ShownUnder() const {
  // An explicit column wins; otherwise the column whose bound field name matches field_name_
  // ignoring case, or null.
  if (column_) return column_;
  return field_name_.empty() ? nullptr : view_->GetColumnByFieldName(field_name_);
}

// The field comes from field_name_ first and from the column only when the name is empty, which is
// the reverse of ShownUnder's order.
Variant TcxGridDBTableSummaryItem::Value() const {
  TDataSet* ds = view_->DataController()->DataSet();
  if (!ds || !ds->Active() || kind_ == skNone) return Variant::Null();
  TField* f = nullptr;
  if (!field_name_.empty())
    f = ds->FindField(field_name_);
  else if (column_)
    f = column_->DataBinding()->Field();
  if (!f) return Variant::Null();
  int count = 0;
  double sum = 0, lo = 0, hi = 0;
  // Walks rows from 0 until BeginPeek fails and skips null values. For example, 3, null, 5 give
  // count 2, sum 8, min 3, max 5 and average 4. For a count, each value is 0, so only count
  // matters.
  for (int row = 0; ds->BeginPeek(row); ++row) {
    if (!f->IsNull()) {
      double v = kind_ == skCount ? 0 : f->AsFloat();
      if (count == 0) lo = hi = v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += v;
      ++count;
    }
    ds->EndPeek();
  }
  switch (kind_) {
    case skCount: return Variant(count);
    // With no non-null values, count is 0 and every other kind gives Null.
    case skSum: return count ? Variant(sum) : Variant::Null();
    case skMin: return count ? Variant(lo) : Variant::Null();
    case skMax: return count ? Variant(hi) : Variant::Null();
    case skAverage: return count ? Variant(sum / count) : Variant::Null();
    default: return Variant::Null();
  }
}

String TcxGridDBTableSummaryItem::Text() const {
  Variant v = Value();
  if (v.IsNull()) return {};
  // A count also passes through double here, and a Null value gives an empty text.
  if (format_.empty()) return FloatToStr(v.AsDouble());
  return FormatFloat(format_, v.AsDouble());
}

TcxGridDBTableSummaryItem* TcxDataSummary::AddFooterItem(TcxGridDBTableView* view) {
  // The summary owns its items; the returned pointer stays valid as long as the summary does.
  items_.push_back(std::make_unique<TcxGridDBTableSummaryItem>(view));
  return items_.back().get();
}

// ---------------------------------------------------------------------------------------------
// Views

String TcxCustomGridView::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TcxCustomGridView" : n;
}
String TcxCustomGridTableView::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TcxCustomGridTableView" : n;
}
String TcxGridTableView::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TcxGridTableView" : n;
}

TcxGridDBDataController::TcxGridDBDataController(TcxGridDBTableView* view)
    : link_(std::make_unique<uiimpl::CallbackLink>()) {
  // Activation and dataset changes both trigger a full reset through DataChanged. Scrolling goes
  // to Scrolled, field edits go to RecordChanged, and layout changes go to the view's relayout.
  // Each callback checks that the view still has a grid.
  link_->onActive = [view] {
    if (view->Grid()) view->Grid()->DataChanged();
  };
  link_->onDataSet = link_->onActive;
  link_->onScroll = [view] {
    if (view->Grid()) view->Grid()->Scrolled();
  };
  link_->onRecord = [view](TField*) {
    if (view->Grid()) view->Grid()->RecordChanged();
  };
  link_->onLayout = [view] { view->LayoutChanged(); };
}

TcxGridDBDataController::~TcxGridDBDataController() {
  // Every callback is cleared first, so nothing the link fires while being destroyed calls into
  // the view that holds this controller.
  link_->onActive = link_->onDataSet = link_->onScroll = link_->onLayout = nullptr;
  link_->onRecord = nullptr;
}

TDataSource* TcxGridDBDataController::DataSource() const { return link_->DataSource(); }
void TcxGridDBDataController::SetDataSource(TDataSource* ds) { link_->SetDataSource(ds); }
TDataSet* TcxGridDBDataController::DataSet() const { return link_->DataSet(); }

int TcxGridDBDataController::RecordCount() const {
  TDataSet* ds = DataSet();
  // Gives 0 unless the dataset is active and not empty; otherwise it gives the count of rows
  // fetched so far.
  return ds && ds->Active() && !ds->IsEmpty() ? ds->FetchedRowCount() : 0;
}

int TcxGridDBDataController::FocusedRecordIndex() const { return uiimpl::CurrentRow(DataSet()); }

void TcxGridDBDataController::SetFocusedRecordIndex(int index) {
  TDataSet* ds = DataSet();
  // Record indexes start at 0 and RecNo starts at 1, so index 4 becomes SetRecNo(5); negative
  // indexes are ignored.
  if (ds && ds->Active() && index >= 0) ds->SetRecNo(index + 1);
}

TcxGridDBTableView::TcxGridDBTableView(TComponent* owner) : TcxGridTableView(owner), data_controller_(this) {}

TcxGridDBTableView::~TcxGridDBTableView() {
  // Unlinks the dataset first. Columns are only unhooked, not destroyed, because they belong to
  // their owner components.
  data_controller_.SetDataSource(nullptr);
  for (TcxGridColumn* c : columns_) c->view_ = nullptr;
  columns_.clear();
  if (grid_) grid_->SetActiveView(nullptr);
}

String TcxGridDBTableView::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TcxGridDBTableView" : n;
}

// The grid's SetActiveView sets grid_, so this method never assigns it itself.
void TcxGridDBTableView::SetGrid(TcxGrid* grid) {
  if (grid == grid_) return;
  if (grid_) grid_->SetActiveView(nullptr);
  if (grid) grid->SetActiveView(this);
}

void TcxGridDBTableView::SetGroupByBox(bool v) {
  options_view_.GroupByBox = v;
  LayoutChanged();
}
void TcxGridDBTableView::SetFooter(bool v) {
  options_view_.Footer = v;
  LayoutChanged();
}
void TcxGridDBTableView::SetColumnAutoWidth(bool v) {
  options_view_.ColumnAutoWidth = v;
  LayoutChanged();
}
void TcxGridDBTableView::SetIndicator(bool v) {
  options_view_.Indicator = v;
  LayoutChanged();
}
void TcxGridDBTableView::SetHeader(bool v) {
  options_view_.Header = v;
  LayoutChanged();
}

// The free notification on the old style is dropped unless that style is already being destroyed,
// and one is registered on the new style, so Notification can clear the pointer when the style is
// freed.
static void Watch(TComponent* self, TcxStyle*& slot, TcxStyle* s) {
  if (slot && slot != s && !slot->Destroying()) self->RemoveFreeNotification(slot);
  slot = s;
  if (s) self->FreeNotification(s);
}

void TcxGridDBTableView::SetContentStyle(TcxStyle* s) {
  Watch(this, content_style_, s);
  LayoutChanged();
}
void TcxGridDBTableView::SetSelectionStyle(TcxStyle* s) {
  Watch(this, selection_style_, s);
  LayoutChanged();
}

TColor TcxGridDBTableView::SelectionColor() const {
  // Falls back to the default colour when no selection style is set or its colour is clNone;
  // SelectionTextColor below falls back to white the same way.
  return selection_style_ && selection_style_->Color() != clNone ? selection_style_->Color() : kSelectionColor;
}

TColor TcxGridDBTableView::SelectionTextColor() const {
  return selection_style_ && selection_style_->TextColor() != clNone ? selection_style_->TextColor() : clWhite;
}

void TcxGridDBTableView::Notification(TComponent* component, TOperation operation) {
  TcxGridTableView::Notification(component, operation);
  // Only removals matter here: a freed style must not stay referenced.
  if (operation != TOperation::opRemove) return;
  if (component == content_style_) content_style_ = nullptr;
  if (component == selection_style_) selection_style_ = nullptr;
}

TcxGridColumn* TcxGridDBTableView::Columns(int index) const {
  // Out-of-range indexes throw; VisibleColumns answers null instead.
  if (index < 0 || index >= ColumnCount()) throw Exception("List index out of bounds (" + IntToStr(index) + ")");
  return columns_[static_cast<size_t>(index)];
}

TcxGridColumn* TcxGridDBTableView::CreateColumn() {
  // The column is owned by the view's owner, or by the view when it has none, and SetGridView
  // appends it to this view.
  auto* c = new TcxGridDBColumn(Owner() ? Owner() : this);
  c->SetGridView(this);
  return c;
}

TcxGridColumn* TcxGridDBTableView::GetColumnByFieldName(const String& name) const {
  for (TcxGridColumn* c : columns_)
    if (SameText(c->DataBinding()->FieldName(), name)) return c;
  return nullptr;
}

int TcxGridDBTableView::VisibleColumnCount() const {
  return static_cast<int>(std::count_if(columns_.begin(), columns_.end(), [](TcxGridColumn* c) { return c->Visible(); }));
}

// Maps a visible index to its column by skipping hidden ones; any index past the last visible
// column gives null.
TcxGridColumn* TcxGridDBTableView::VisibleColumns(int index) const {
  int v = 0;
  for (TcxGridColumn* c : columns_) {
    if (!c->Visible()) continue;
    if (v++ == index) return c;
  }
  return nullptr;
}

// The width is the largest of: caption + 16, each row's text + 10 (check box columns skip row
// texts and use at least 24), and each footer summary text shown under the column + 10. For
// example, a 40 px caption and a 70 px longest cell give 80. Every row is peeked, so the cost
// grows with RecordCount.
void TcxGridDBTableView::ApplyBestFit() {
  if (!grid_) return;
  QFontMetrics fm(grid_->Font()->ToQFont());
  int rows = data_controller_.RecordCount();
  for (TcxGridColumn* c : columns_) {
    int w = fm.horizontalAdvance(Q(c->Caption())) + 16;
    if (c->IsCheckBox()) w = std::max(w, 24);
    else
      for (int r = 0; r < rows; ++r) w = std::max(w, fm.horizontalAdvance(Q(c->DisplayText(r))) + 10);
    for (int i = 0; i < data_controller_.Summary()->FooterSummaryCount(); ++i) {
      TcxGridDBTableSummaryItem* s = data_controller_.Summary()->FooterSummaryItems(i);
      if (s->ShownUnder() == c) w = std::max(w, fm.horizontalAdvance(Q(s->Text())) + 10);
    }
    // width_ is written directly to avoid a relayout per column; one LayoutChanged follows the
    // loop.
    c->width_ = w;
  }
  LayoutChanged();
}

void TcxGridDBTableView::AddColumn(TcxGridColumn* c) {
  columns_.push_back(c);
  c->view_ = this;
  LayoutChanged();
}

void TcxGridDBTableView::RemoveColumn(TcxGridColumn* c) {
  // Summary items tied to the removed column lose it and fall back to their field name; the
  // relayout is skipped while the view itself is being destroyed.
  columns_.erase(std::remove(columns_.begin(), columns_.end(), c), columns_.end());
  c->view_ = nullptr;
  TcxDataSummary* s = data_controller_.Summary();
  for (int i = 0; i < s->FooterSummaryCount(); ++i)
    if (s->FooterSummaryItems(i)->Column() == c) s->FooterSummaryItems(i)->SetColumn(nullptr);
  if (!Destroying()) LayoutChanged();
}

void TcxGridDBTableView::LayoutChanged() {
  // The only route from view changes to the grid; it does nothing when no grid shows the view.
  if (grid_) grid_->ViewChanged();
}

TcxGridLevel::TcxGridLevel(TComponent* owner) : TComponent(owner) {}

void TcxGridLevel::SetGridView(TcxGridDBTableView* view) {
  view_ = view;
  // Attaches the view only if the level already knows its grid; TcxGrid::Loaded looks up such
  // levels again.
  if (view && grid_) view->SetGrid(grid_);
}

// ---------------------------------------------------------------------------------------------
// The grid control

TcxGrid::TcxGrid(TComponent* owner) : TWinControl(owner), box_(new QWidget()) {
  // The stack is group box, table and footer, with only the table stretching.
  auto* layout = new QVBoxLayout(box_);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  group_box_ = new QLabel(box_);
  group_box_->setText(QStringLiteral("Arraste o cabeçalho de uma coluna aqui para agrupar por ela"));
  group_box_->setMargin(6);
  group_box_->setAutoFillBackground(true);
  table_ = new uiimpl::CxTable(this, box_);
  footer_ = new uiimpl::CxFooter(this, table_);
  layout->addWidget(group_box_);
  layout->addWidget(table_, 1);
  layout->addWidget(footer_);
  model_ = new uiimpl::CxGridModel(this);
  // Parented to the table so Qt deletes it along with the table.
  model_->setParent(table_);
  table_->setModel(model_);
  table_->setItemDelegate(new uiimpl::CxDelegate(this, table_));
  table_->setFocusPolicy(Qt::StrongFocus);
  // No selection and no editing: the delegate highlights the dataset's current row itself, and
  // Qt's current index only tracks the focused cell.
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setTabKeyNavigation(false);
  table_->setWordWrap(false);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setFixedWidth(14);
  table_->horizontalHeader()->setHighlightSections(false);
  // A pressed title does not move the focused row (the table would focus a cell of that column).
  QObject::disconnect(table_->horizontalHeader(), &QHeaderView::sectionPressed, table_, nullptr);
  box_->setFocusPolicy(Qt::StrongFocus);
  // Focusing the grid's outer widget hands focus to the table.
  box_->setFocusProxy(table_);
  SetWidget(box_);
  RegisterInnerWidget(table_);
  RegisterInnerWidget(table_->viewport());
  SetColor(clWindow);
  // Row height is the font height plus 6 px; FontChanged repeats this.
  table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(Font()->ToQFont()).height() + 6);
  QObject::connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, table_,
                   [this](const QModelIndex& cur, const QModelIndex&) {
                     // A current-cell change made by Qt moves the dataset's record; while syncing_
                     // is raised it is the grid's own doing and is ignored.
                     if (syncing_ || !cur.isValid() || !view_) return;
                     Dispatch(this, [&] { view_->DataController()->SetFocusedRecordIndex(cur.row()); });
                   });
  // A column the user widens keeps its width (when the columns do not share the grid's width).
  QObject::connect(table_->horizontalHeader(), &QHeaderView::sectionResized, table_, [this](int section, int, int size) {
    if (!syncing_ && view_ && !view_->OptionsView().ColumnAutoWidth)
      if (TcxGridColumn* c = view_->VisibleColumns(section)) c->width_ = size;
    // With ColumnAutoWidth on, widths are recomputed shares and are not stored; the footer
    // repaints in every case so its texts follow the sections.
    footer_->update();
  });
  // Horizontal scrolling shifts section positions, so the footer repaints.
  QObject::connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, table_, [this](int) { footer_->update(); });
  // First build with no view: the group box, footer and indicator hidden, the header shown.
  ViewChanged();
}

TcxGrid::~TcxGrid() {
  // Detaching the model lets the table still query its header while the widgets are taken down;
  // the view is unlinked but not destroyed.
  model_->Detach();
  if (view_) view_->grid_ = nullptr;
  view_ = nullptr;
}

String TcxGrid::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TcxGrid" : n;
}

// Grid and view form a one-to-one pair: the old view loses this grid, and the new view is taken
// away from any other grid. A full rebuild and data reset follow.
void TcxGrid::SetActiveView(TcxGridDBTableView* view) {
  if (view == view_) return;
  if (view_) view_->grid_ = nullptr;
  view_ = view;
  if (view) {
    if (view->grid_ && view->grid_ != this) view->grid_->view_ = nullptr;
    view->grid_ = this;
  }
  ViewChanged();
  DataChanged();
}

void TcxGrid::SetLookAndFeelKind(TcxLookAndFeelKind k) {
  look_ = k;
  ApplyLook();
}

// The light blue headers and footer of the office suite's look.
void TcxGrid::ApplyLook() {
  // The style sheet and group box palette are set or cleared together, so switching back restores
  // the defaults.
  if (look_ == lfOffice11) {
    table_->setStyleSheet(
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F9FCFF, stop:1 #C4D8F0);"
        " color: black; border: 0px; border-right: 1px solid #9EB6CE; border-bottom: 1px solid #9EB6CE; padding: 2px 4px; }"
        "QTableView { gridline-color: #D8E4F3; border: 1px solid #6593CF; }");
    QPalette p = group_box_->palette();
    p.setColor(QPalette::Window, QColor(0x8D, 0xB2, 0xE3));
    p.setColor(QPalette::WindowText, Qt::white);
    group_box_->setPalette(p);
  } else {
    table_->setStyleSheet(QString());
    group_box_->setPalette(QPalette());
  }
  footer_->update();
}

void TcxGrid::ViewChanged() {
  // syncing_ stays raised while the model and columns are rebuilt, so signals fired meanwhile do
  // not move the record or overwrite widths. SyncCurrent runs after it is lowered and raises it
  // again itself.
  syncing_ = true;
  model_->SetDataSet(view_ ? view_->DataController()->DataSet() : nullptr);
  model_->ColumnsChanged();
  ApplyColumns();
  syncing_ = false;
  SyncCurrent();
}

void TcxGrid::ApplyColumns() {
  const bool hasView = view_ != nullptr;
  // Without a view only the horizontal header shows.
  group_box_->setVisible(hasView && view_->OptionsView().GroupByBox);
  footer_->setVisible(hasView && view_->OptionsView().Footer);
  table_->horizontalHeader()->setVisible(!hasView || view_->OptionsView().Header);
  table_->verticalHeader()->setVisible(hasView && view_->OptionsView().Indicator);
  if (hasView) ApplyColumnWidths();
  footer_->update();
}

// Columns keep their widths, or, sharing the grid's width, get shares in proportion to them.
void TcxGrid::ApplyColumnWidths() {
  if (!view_) return;
  QHeaderView* h = table_->horizontalHeader();
  // Takes the smaller count in case the header has not caught up with the model's columns.
  int n = std::min(view_->VisibleColumnCount(), h->count());
  bool share = view_->OptionsView().ColumnAutoWidth;
  int total = 0;
  for (int i = 0; i < n; ++i) total += std::max(1, view_->VisibleColumns(i)->Width());
  int avail = table_->viewport()->width();
  int used = 0;
  // The flag is saved rather than cleared, since this runs both inside ViewChanged (already
  // syncing) and from resize events (not syncing).
  bool wasSyncing = syncing_;
  syncing_ = true;
  for (int i = 0; i < n; ++i) {
    int w = std::max(1, view_->VisibleColumns(i)->Width());
    h->setSectionResizeMode(i, QHeaderView::Interactive);
    // Widths 100, 50, 50 (total 200) in a 301 px viewport give 150, 75, and 76 for the last
    // column, which takes whatever integer division left over.
    if (share && total > 0 && avail > 0) w = i == n - 1 ? std::max(1, avail - used) : w * avail / total;
    used += w;
    table_->setColumnWidth(i, w);
  }
  syncing_ = wasSyncing;
  footer_->update();
}

void TcxGrid::DataChanged() {
  // Same as ViewChanged but resets the model's rows and scrolls to the top, for a new or reopened
  // dataset.
  syncing_ = true;
  model_->SetDataSet(view_ ? view_->DataController()->DataSet() : nullptr);
  model_->Reset();
  ApplyColumns();
  syncing_ = false;
  table_->scrollToTop();
  SyncCurrent();
}

void TcxGrid::Scrolled() {
  SyncCurrent();
  // Called when the dataset's record moves: the table follows first, then the view's
  // OnFocusedRecordChanged handler runs.
  if (view_) view_->OnFocusedRecordChanged(view_);
}

void TcxGrid::RecordChanged() {
  // Only the current row changed values, so just that row and the footer are refreshed.
  model_->RowChanged(view_ ? view_->DataController()->FocusedRecordIndex() : -1);
  table_->viewport()->update();
  footer_->update();
}

void TcxGrid::SyncCurrent() {
  TDataSet* ds = view_ ? view_->DataController()->DataSet() : nullptr;
  int row = uiimpl::CurrentRow(ds);
  // A current row past the loaded rows makes the model sync its rows before the index is set.
  if (row >= model_->Rows()) model_->SyncRows();
  syncing_ = true;
  // Keeps the current column, clamped to the last column. A row that is still out of range, or a
  // model with no columns, clears the current index.
  int col = std::max(0, table_->currentIndex().column());
  if (row >= 0 && row < model_->Rows() && model_->columnCount() > 0) {
    QModelIndex idx = model_->index(row, std::min(col, model_->columnCount() - 1));
    // NoUpdate moves focus without selecting, in keeping with NoSelection.
    table_->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    table_->scrollTo(idx);
  } else {
    table_->selectionModel()->clearCurrentIndex();
  }
  syncing_ = false;
  table_->viewport()->update();
  table_->verticalHeader()->viewport()->update();
}

int TcxGrid::LoadedRowCount() const { return model_->Rows(); }

QImage TcxGrid::Grab() {
  // Pending events run first so layout and painting are up to date in the image.
  QApplication::processEvents();
  return box_->grab().toImage();
}

TRect TcxGrid::CellRect(int row, int visibleColumn) const {
  // The rectangle is in the outer widget's coordinates, the same ones MouseDown receives.
  QRect r = table_->visualRect(model_->index(row, visibleColumn));
  QPoint p = table_->viewport()->mapTo(box_, r.topLeft());
  return TR(QRect(p, r.size()));
}

String TcxGrid::FooterText(int visibleColumn) const {
  // Joins the texts of every summary shown under the column with spaces; empty when the footer is
  // off or the column does not exist.
  if (!view_ || !view_->OptionsView().Footer) return {};
  TcxGridColumn* c = view_->VisibleColumns(visibleColumn);
  if (!c) return {};
  String text;
  TcxDataSummary* s = view_->DataController()->Summary();
  for (int i = 0; i < s->FooterSummaryCount(); ++i) {
    if (s->FooterSummaryItems(i)->ShownUnder() != c) continue;
    if (!text.empty()) text += " ";
    text += s->FooterSummaryItems(i)->Text();
  }
  return text;
}

// isHidden reports the widget's own flag, so this holds even while the grid itself is not on
// screen.
bool TcxGrid::GroupByBoxShowing() const { return !group_box_->isHidden(); }
bool TcxGrid::FooterShowing() const { return !footer_->isHidden(); }

bool TcxGrid::WantsKey(Word key, TShiftState) const { return uiimpl::IsGridNavigationKey(key); }

void TcxGrid::KeyDown(Word& key, TShiftState shift) {
  // The base handler runs first and may consume the key by zeroing it. Vertical keys move the
  // dataset, and the link's scroll callback then moves the table.
  TWinControl::KeyDown(key, shift);
  if (key == 0 || !view_) return;
  TDataSet* ds = view_->DataController()->DataSet();
  if (!ds || !ds->Active()) return;
  // A page is the number of whole rows that fit minus one: a 200 px viewport with 20 px rows gives
  // 9, and never less than 1.
  int page = std::max(1, table_->viewport()->height() / std::max(1, table_->verticalHeader()->defaultSectionSize()) - 1);
  int col = std::max(0, table_->currentIndex().column());
  switch (key) {
    case VK_UP: ds->Prior(); break;
    case VK_DOWN: ds->Next(); break;
    case VK_PRIOR: ds->MoveBy(-page); break;
    case VK_NEXT: ds->MoveBy(page); break;
    case VK_HOME: ds->First(); break;
    case VK_END: ds->Last(); break;
    case VK_LEFT:
    case VK_RIGHT: {
      int n = model_->columnCount();
      // Left and right only move the current column, clamped to the first and last: at column 0,
      // left stays at 0.
      int to = std::clamp(col + (key == VK_LEFT ? -1 : 1), 0, std::max(0, n - 1));
      int row = uiimpl::CurrentRow(ds);
      if (row >= 0 && n > 0) {
        syncing_ = true;
        table_->selectionModel()->setCurrentIndex(model_->index(row, to), QItemSelectionModel::NoUpdate);
        syncing_ = false;
      }
      break;
    }
    // Unhandled keys keep their value for other handlers; handled ones are set to 0 below.
    default: return;
  }
  key = 0;
}

// Space ticks the focused check box; other characters do nothing in the grid.
bool TcxGrid::DefaultKeyChar(char16_t key, bool) {
  if (key == u' ' && view_) {
    // The column comes from the table's current cell and the row from the dataset's current
    // record.
    TcxGridColumn* c = view_->VisibleColumns(std::max(0, table_->currentIndex().column()));
    int row = view_->DataController()->FocusedRecordIndex();
    if (c && c->IsCheckBox() && row >= 0) ToggleCheck(row, c);
  }
  return true;
}

void TcxGrid::ToggleCheck(int row, TcxGridColumn* column) {
  // Needs both the view and the column to allow editing, an active dataset and a resolved field.
  if (!view_ || !view_->Editing() || !column->Editing()) return;
  TDataSet* ds = view_->DataController()->DataSet();
  TField* f = column->DataBinding()->Field();
  if (!ds || !ds->Active() || !f) return;
  // Moves to the row first; if the dataset could not land there, nothing is changed.
  if (uiimpl::CurrentRow(ds) != row) ds->SetRecNo(row + 1);
  if (uiimpl::CurrentRow(ds) != row) return;
  // Any value other than ValueChecked counts as unchecked, so it becomes ValueChecked.
  bool checked = f->AsString() == column->ValueChecked();
  ds->Edit();
  f->SetAsString(checked ? column->ValueUnchecked() : column->ValueChecked());
  ds->Post();
}

void TcxGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWinControl::MouseDown(button, shift, x, y);
  // Double clicks are left to DblClick, and only left presses on a cell act.
  if (button != TMouseButton::mbLeft || !view_ || (shift & ssDouble)) return;
  // x and y are in the outer widget's coordinates and are mapped into the table's viewport.
  QPoint p = table_->viewport()->mapFrom(box_, QPoint(x, y));
  QModelIndex idx = table_->indexAt(p);
  if (!idx.isValid()) return;
  TcxGridColumn* c = view_->VisibleColumns(idx.column());
  if (c && c->IsCheckBox()) {
    // A click on a check box toggles it (ToggleCheck moves to that row) and does not set the
    // current cell here.
    ToggleCheck(idx.row(), c);
    return;
  }
  // Moves the record, then sets the clicked cell as current under syncing_ so currentChanged does
  // not move the record again.
  view_->DataController()->SetFocusedRecordIndex(idx.row());
  syncing_ = true;
  table_->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
  syncing_ = false;
}

void TcxGrid::DblClick() {
  TWinControl::DblClick();
  // The view's OnDblClick handler runs after the base handling.
  if (view_) view_->OnDblClick(view_);
}

void TcxGrid::FontChanged() {
  TWinControl::FontChanged();
  // The row height is recomputed from the new font, the same way as in the constructor.
  table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(Font()->ToQFont()).height() + 6);
  footer_->update();
}

void TcxGrid::Loaded() {
  TWinControl::Loaded();
  if (!view_) {
    // When streaming left no view, the first level among the owner's components that points at
    // this grid and has a view supplies it.
    for (int i = 0; Owner() && i < Owner()->ComponentCount(); ++i) {
      auto* level = dynamic_cast<TcxGridLevel*>(Owner()->Components(i));
      if (level && level->Grid() == this && level->GridView()) {
        SetActiveView(level->GridView());
        break;
      }
    }
  }
  // Then the look, layout and data are all rebuilt, whether or not a view was found.
  ApplyLook();
  ViewChanged();
  DataChanged();
}
