/*
 * Serves a TDataSet from the public columns and rows vectors. On open, OpenSource gives the base
 * class a row source that reads those vectors live through a pointer back to this dataset. Fill
 * columns and rows before Open. An empty optional is a Null cell.
 */
#pragma once
// A dataset over rows held in memory, in the canonical text the database layer reads (numbers
// with '.', dates "yyyy-mm-dd hh:nn:ss"); nullopt is Null.
#include <optional>
#include <vector>

#include "db/DB.h"

class TMemoryDataSet : public TDataSet {
 public:
  using Row = std::vector<std::optional<String>>;
  explicit TMemoryDataSet(TComponent* owner) : TDataSet(owner) {}
  std::vector<TRowSource::Column> columns;
  std::vector<Row> rows;

 protected:
  // Every row counts as already fetched: AtEnd is true and FetchAll does nothing. Cell uses at(),
  // so a row or column out of range throws std::out_of_range. RawText points into the stored
  // String, and gives "" with length 0 for a Null cell.
  std::unique_ptr<TRowSource> OpenSource() override {
    class Source : public TRowSource {
     public:
      explicit Source(TMemoryDataSet* d) : d_(d) {}
      const std::vector<Column>& Columns() const override { return d_->columns; }
      bool Fetch(int row) override { return row >= 0 && row < static_cast<int>(d_->rows.size()); }
      void FetchAll() override {}
      int FetchedCount() const override { return static_cast<int>(d_->rows.size()); }
      bool AtEnd() const override { return true; }
      bool IsNull(int row, int col) const override { return !Cell(row, col).has_value(); }
      String Text(int row, int col) const override { return Cell(row, col).value_or(String()); }
      const char* RawText(int row, int col, int* length) const override {
        const auto& c = Cell(row, col);
        *length = c ? static_cast<int>(c->size()) : 0;
        return c ? c->data() : "";
      }
      void Release() override {}

     private:
      const std::optional<String>& Cell(int row, int col) const {
        return d_->rows.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
      }
      TMemoryDataSet* d_;
    };
    return std::make_unique<Source>(this);
  }
};
