/*
 * Adapts a data source's dataset to the report pipeline. A run opens the dataset when allowed,
 * remembers the current row as a bookmark and suspends bound controls; the end of the run goes
 * back to that row and resumes them. Row movement and field reads pass straight to the dataset,
 * and while it is not active they do nothing or give null or empty text. The source is watched
 * through free notification, so its removal clears the link.
 */
#include "report/DBPipeline.h"

TppDBPipeline::TppDBPipeline(TComponent* owner) : TppDataPipeline(owner) {}
TppDBPipeline::~TppDBPipeline() = default;

void TppDBPipeline::SetDataSource(TDataSource* ds) {
  if (source_ == ds) return;
  if (source_) RemoveFreeNotification(source_);
  source_ = ds;
  link_.SetDataSource(ds);
  if (source_) FreeNotification(source_);
}

void TppDBPipeline::Notification(TComponent* component, TOperation operation) {
  TppDataPipeline::Notification(component, operation);
  if (operation == TOperation::opRemove && component == source_) {
    source_ = nullptr;
    link_.SetDataSource(nullptr);
  }
}

TDataSet* TppDBPipeline::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

// StartRun and EndRun go in pairs, but EndRun acts only when disabled_ was set here. A dataset
// that could not be opened or activated is therefore left alone at the end of the run.
void TppDBPipeline::StartRun() {
  TDataSet* ds = DataSet();
  if (!ds) return;
  if (!ds->Active() && OpenDataSource()) ds->Open();
  if (!ds->Active()) return;
  bookmark_ = ds->GetBookmark();
  // Grids on the same data source need not follow the report through every row.
  ds->DisableControls();
  disabled_ = true;
}

void TppDBPipeline::EndRun() {
  TDataSet* ds = DataSet();
  if (!ds || !disabled_) return;
  disabled_ = false;
  if (ds->Active() && bookmark_ > 0 && ds->BookmarkValid(bookmark_)) ds->GotoBookmark(bookmark_);
  ds->EnableControls();
}

bool TppDBPipeline::Active() const {
  TDataSet* ds = DataSet();
  return ds && ds->Active();
}

void TppDBPipeline::First() {
  if (Active()) DataSet()->First();
}

void TppDBPipeline::Next() {
  if (Active()) DataSet()->Next();
}

bool TppDBPipeline::Eof() const { return !Active() || DataSet()->Eof(); }

bool TppDBPipeline::HasField(const String& name) const { return Active() && DataSet()->FindField(name); }

Variant TppDBPipeline::FieldValue(const String& name) const {
  if (!Active() || DataSet()->IsEmpty()) return Variant::Null();
  TField* f = DataSet()->FindField(name);
  return f ? f->AsVariant() : Variant::Null();
}

String TppDBPipeline::FieldText(const String& name) const {
  if (!Active() || DataSet()->IsEmpty()) return "";
  TField* f = DataSet()->FindField(name);
  if (!f || f->IsNull()) return "";
  // Memo and blob fields give their whole content as a string instead of their display text.
  if (f->DataType() == ftMemo || f->DataType() == ftBlob) return f->AsString();
  return f->DisplayText();
}
