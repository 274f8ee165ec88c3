#pragma once
// The pipeline over a data source of the database layer: the rows of its dataset, fields by name.
#include "db/DB.h"
#include "report/Pipeline.h"

class TppDBPipeline : public TppDataPipeline {
 public:
  explicit TppDBPipeline(TComponent* owner);
  ~TppDBPipeline() override;
  String ClassName() const override { return "TppDBPipeline"; }

  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* ds);
  TDataSet* DataSet() const;

  // Opens the dataset when it is closed and OpenDataSource is on; the run leaves it open (its
  // owner closes it) and puts the cursor back on the row it found.
  void StartRun() override;
  void EndRun() override;
  bool Active() const override;
  void First() override;
  void Next() override;
  bool Eof() const override;
  bool HasField(const String& name) const override;
  Variant FieldValue(const String& name) const override;
  // The field's display text; long texts in full.
  String FieldText(const String& name) const override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // Tells the dataset behind the data source that a report reads every one of its rows.
  class ReaderLink : public TDataLink {
   public:
    bool ReadsAllRows() const override { return true; }
  };
  TDataSource* source_ = nullptr;
  ReaderLink link_;
  TBookmark bookmark_ = 0;
  bool disabled_ = false;
};
