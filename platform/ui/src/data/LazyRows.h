#pragma once
// What the data grids share: a table model whose rows are a dataset's rows, read from the dataset
// only as far as the view has needed them, and a data link that forwards to plain callbacks.
#include <QAbstractTableModel>
#include <functional>

#include "db/DB.h"

namespace uiimpl {

// The keys a grid keeps for moving its current cell instead of passing them on.
bool IsGridNavigationKey(Word key);

class LazyRowModel : public QAbstractTableModel {
 public:
  // Rows read per step when the view scrolls past the rows it has.
  static constexpr int kBatch = 64;

  void SetDataSet(TDataSet* ds) { ds_ = ds; }
  TDataSet* DataSet() const { return ds_; }
  // The dataset opened, closed or changed as a whole: start again from its first rows.
  void Reset();
  // The columns changed (the rows did not).
  void ColumnsChanged();
  // Rows the dataset has read meanwhile (it moved past the loaded ones) become rows of the view.
  void SyncRows();
  void RowChanged(int row);
  int Rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // Runs f while row (0-based) is the row the dataset's fields read; false when it cannot be read.
  bool WithRow(int row, const std::function<void()>& f) const;

 protected:
  TDataSet* ds_ = nullptr;
  int rows_ = 0;
};

// A data link whose hooks call the owner's functions.
class CallbackLink : public TDataLink {
 public:
  std::function<void()> onActive, onDataSet, onScroll, onLayout;
  std::function<void(TField*)> onRecord;
  void ActiveChanged() override {
    // Edit and Post change the dataset's state as well; while the same dataset stays open its
    // rows are what they were, and the row itself reports its change.
    TDataSet* ds = DataSet();
    const bool open = Active();
    if (open && seen_open_ && ds == seen_) return;
    seen_ = ds;
    seen_open_ = open;
    if (onActive) onActive();
  }
  void DataSetChanged() override {
    if (onDataSet) onDataSet();
  }
  void DataSetScrolled(int) override {
    if (onScroll) onScroll();
  }
  void RecordChanged(TField* f) override {
    if (onRecord) onRecord(f);
  }
  void LayoutChanged() override {
    if (onLayout) onLayout();
  }

 private:
  TDataSet* seen_ = nullptr;
  bool seen_open_ = false;
};

// The current row of an open dataset, 0-based (-1 when none).
inline int CurrentRow(const TDataSet* ds) { return ds && ds->Active() ? ds->RecNo() - 1 : -1; }

}  // namespace uiimpl
