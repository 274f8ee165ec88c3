/*
 * Turns field values into display text and keeps rows in memory: SetFieldNames fixes the columns
 * and drops all rows, AddRow appends rows sized to those columns, and FieldValue reads a named
 * column of the current row.
 */
#include "report/Pipeline.h"

#include <cmath>

TppDataPipeline::TppDataPipeline(TComponent* owner) : TComponent(owner) {}
TppDataPipeline::~TppDataPipeline() = default;
String TppDataPipeline::ClassName() const { return "TppDataPipeline"; }

String TppDataPipeline::FieldText(const String& name) const { return DefaultText(FieldValue(name)); }

String TppDataPipeline::DefaultText(const Variant& v) {
  switch (v.VarType()) {
    case varEmpty:
    case varNull:
      return "";
    case varDate: {
      TDateTime d = v.AsDateTime();
      // A value without a fractional part shows only the date; any fraction sends it through
      // DateTimeToStr.
      return d == std::floor(d) ? DateToStr(d) : DateTimeToStr(d);
    }
    case varSingle:
    case varDouble:
    case varCurrency:
      return FloatToStr(v.AsDouble());
    default:
      return v.AsString();
  }
}

TppMemoryPipeline::TppMemoryPipeline(TComponent* owner) : TppDataPipeline(owner) {}
String TppMemoryPipeline::ClassName() const { return "TppMemoryPipeline"; }

void TppMemoryPipeline::SetFieldNames(const std::vector<String>& names) {
  names_ = names;
  rows_.clear();
  row_ = 0;
}

void TppMemoryPipeline::AddRow(std::vector<Variant> values) {
  // Rows are padded with Null or cut to the column count, e.g. 3 names and 2 values gives a Null
  // third column.
  values.resize(names_.size(), Variant::Null());
  rows_.push_back(std::move(values));
}

int TppMemoryPipeline::IndexOf(const String& name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (SameText(names_[i], name)) return static_cast<int>(i);
  return -1;
}

bool TppMemoryPipeline::HasField(const String& name) const { return IndexOf(name) >= 0; }

Variant TppMemoryPipeline::FieldValue(const String& name) const {
  int i = IndexOf(name);
  // An unknown name and Eof() both give Null.
  if (i < 0 || Eof()) return Variant::Null();
  return rows_[row_][i];
}
