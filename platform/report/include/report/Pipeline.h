#pragma once
// Data pipelines: the rows a report walks through, read by field name from the current row.
#include <map>
#include <vector>

#include "rtl/Classes.h"
#include "rtl/Variant.h"


class TppDataPipeline : public TComponent {
 public:
  explicit TppDataPipeline(TComponent* owner);
  ~TppDataPipeline() override;
  String ClassName() const override;

  // A report starts and ends its run over the rows. A pipeline whose source is closed opens it
  // only when OpenDataSource is on.
  virtual void StartRun() {}
  virtual void EndRun() {}
  virtual bool Active() const = 0;

  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool Eof() const = 0;

  virtual bool HasField(const String& name) const = 0;
  // Null when the pipeline is closed, past its end, or has no such field.
  virtual Variant FieldValue(const String& name) const = 0;
  // The value's default text (no display format of the report applied).
  virtual String FieldText(const String& name) const;

  bool OpenDataSource() const { return open_data_source_; }
  void SetOpenDataSource(bool on) { open_data_source_ = on; }

  // Default text of a value as a field would show it: dates with the short date format (and the
  // time when there is one), numbers in general format.
  static String DefaultText(const Variant& v);

 private:
  bool open_data_source_ = true;
};

// Rows held in memory: field names and one Variant per field and row.
class TppMemoryPipeline : public TppDataPipeline {
 public:
  explicit TppMemoryPipeline(TComponent* owner);
  String ClassName() const override;

  void SetFieldNames(const std::vector<String>& names);
  void AddRow(std::vector<Variant> values);
  void ClearRows() { rows_.clear(); row_ = 0; }
  int RowCount() const { return static_cast<int>(rows_.size()); }

  bool Active() const override { return active_; }
  void SetActive(bool on) { active_ = on; }
  void First() override { row_ = 0; }
  void Next() override {
    if (row_ < rows_.size()) ++row_;
  }
  bool Eof() const override { return !active_ || row_ >= rows_.size(); }
  bool HasField(const String& name) const override;
  Variant FieldValue(const String& name) const override;

 private:
  int IndexOf(const String& name) const;
  std::vector<String> names_;
  std::vector<std::vector<Variant>> rows_;
  size_t row_ = 0;
  bool active_ = true;
};
