/*
 * Keeps a Qt table model's row count in step with how far a TDataSet has read. The count grows by
 * kBatch rows whenever the view asks for more, and SyncRows picks up rows the dataset read on its
 * own. Rows never shrink except through Reset. WithRow lets callers read one row's fields by
 * peeking the dataset at that row.
 */
#include "LazyRows.h"

#include "ui/Controls.h"

namespace uiimpl {

bool IsGridNavigationKey(Word key) {
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
      return true;
    default:
      return false;
  }
}

void LazyRowModel::Reset() {
  beginResetModel();
  // The model restarts from the rows already fetched, not the table's full size. A null, closed or
  // empty dataset gives 0 rows.
  rows_ = ds_ && ds_->Active() && !ds_->IsEmpty() ? ds_->FetchedRowCount() : 0;
  endResetModel();
}

void LazyRowModel::ColumnsChanged() {
  beginResetModel();
  // The row count is kept unless the dataset is gone, closed or empty.
  if (!ds_ || !ds_->Active() || ds_->IsEmpty()) rows_ = 0;
  endResetModel();
}

void LazyRowModel::SyncRows() {
  if (!ds_ || !ds_->Active() || ds_->IsEmpty()) {
    if (rows_ != 0) Reset();
    return;
  }
  int n = ds_->FetchedRowCount();
  // Rows only grow here; a shrink reaches the view only through Reset when the dataset closes or
  // empties.
  if (n > rows_) {
    beginInsertRows(QModelIndex(), rows_, n - 1);
    rows_ = n;
    endInsertRows();
  }
}

void LazyRowModel::RowChanged(int row) {
  // Out-of-range rows and a model without columns send no signal. Otherwise every cell of the row
  // is reported changed.
  if (row < 0 || row >= rows_ || columnCount() == 0) return;
  emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

bool LazyRowModel::canFetchMore(const QModelIndex& parent) const {
  if (parent.isValid() || !ds_ || !ds_->Active() || ds_->IsEmpty()) return false;
  // More is available while the dataset holds fetched rows the model has not shown, or still has
  // rows it has not read.
  return rows_ < ds_->FetchedRowCount() || !ds_->AllRowsFetched();
}

void LazyRowModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid() || !ds_ || !ds_->Active()) return;
  // Reading past the end stops at the last row; what was read is what the view gets.
  if (ds_->BeginPeek(rows_ + kBatch - 1)) ds_->EndPeek();
  SyncRows();
}

bool LazyRowModel::WithRow(int row, const std::function<void()>& f) const {
  if (!ds_ || !ds_->Active() || row < 0) return false;
  if (!ds_->BeginPeek(row)) return false;
  // The destructor pairs EndPeek with a successful BeginPeek even when f throws.
  struct End {
    TDataSet* ds;
    ~End() { ds->EndPeek(); }
  } end{ds_};
  f();
  return true;
}

}  // namespace uiimpl
