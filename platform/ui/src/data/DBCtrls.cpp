/*
 * Shows the rows of a list dataset as a non-editable combo box and keeps the chosen key, the combo
 * and the dataset's current record in step. A data link calls ListChanged when the source opens,
 * changes or reports a record change. ListChanged copies each row's key and display text into
 * keys_ and texts_, finds the held key and refills the combo. A user pick comes in through the
 * activated signal to SelectItem, while SetKeyValue and SetTextValue choose from code. Both paths
 * move the dataset to the chosen record.
 */
#include "ui/data/DBCtrls.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "../Internal.h"
#include "LazyRows.h"
#include "ui/Forms.h"

using uiimpl::Q;



TDBLookupComboBox::TDBLookupComboBox(TComponent* owner) : TWinControl(owner), combo_(new QComboBox()) {
  combo_->setFocusPolicy(Qt::StrongFocus);
  combo_->setEditable(false);
  SetWidget(combo_);
  SetColor(clWindow);
  link_ = std::make_unique<uiimpl::CallbackLink>();
  link_->onActive = [this] { ListChanged(); };
  link_->onDataSet = [this] { ListChanged(); };
  link_->onRecord = [this](TField*) { ListChanged(); };
  QObject::connect(combo_, QOverload<int>::of(&QComboBox::activated), combo_, [this](int i) {
    // Changes made from code are ignored here; only user picks go on to SelectItem.
    if (syncing_) return;
    Dispatch(this, [this, i] { SelectItem(i); });
  });
}

TDBLookupComboBox::~TDBLookupComboBox() {
  // The callbacks are cleared before the link is released, so no notification reaches a control
  // that is being destroyed.
  link_->onActive = link_->onDataSet = nullptr;
  link_->onRecord = nullptr;
  link_.reset();
}

String TDBLookupComboBox::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TDBLookupComboBox" : n;
}

TDataSource* TDBLookupComboBox::ListSource() const { return link_->DataSource(); }
void TDBLookupComboBox::SetListSource(TDataSource* ds) { link_->SetDataSource(ds); }

void TDBLookupComboBox::SetKeyField(const String& name) {
  key_field_ = name;
  ListChanged();
}

void TDBLookupComboBox::SetListField(const String& name) {
  list_field_ = name;
  ListChanged();
}

void TDBLookupComboBox::SetDropDownRows(int n) {
  drop_down_rows_ = n;
  // The popup always shows at least one row, even for zero or negative n, while drop_down_rows_
  // keeps the value as given.
  combo_->setMaxVisibleItems(std::max(1, n));
}

String TDBLookupComboBox::ItemText(int index) const {
  if (index < 0 || index >= ItemCount()) return {};
  return texts_[static_cast<size_t>(index)];
}

// The list holds every row of its dataset: lists of companies and lines are short, and the
// choice must find any key.
void TDBLookupComboBox::ListChanged() {
  // This is skipped while loading; Loaded runs it once all properties are set.
  if (IsLoading()) return;
  keys_.clear();
  texts_.clear();
  TDataSet* ds = link_->DataSet();
  if (ds && ds->Active() && !key_field_.empty()) {
    // Only the first of several ';'-separated list fields is shown: "Name;City" shows Name. An
    // empty list field shows the key itself.
    String shown = list_field_.substr(0, list_field_.find(';'));
    TField* key = ds->FindField(key_field_);
    TField* text = shown.empty() ? key : ds->FindField(shown);
    if (key && text) {
      // Row i of the list is record i+1 of the dataset, which SelectItem and SetKeyValue rely on
      // when they call SetRecNo.
      for (int row = 0; ds->BeginPeek(row); ++row) {
        keys_.push_back(key->AsVariant());
        texts_.push_back(text->DisplayText());
        ds->EndPeek();
      }
    }
  }
  item_index_ = FindKey(key_value_);
  ShowChoice();
}

int TDBLookupComboBox::FindKey(const Variant& value) const {
  // Null and empty keys match nothing, and null list keys are skipped. With duplicate keys the
  // first row wins: keys [5, 7, 5] with value 5 give 0.
  if (value.IsNull() || value.IsEmpty()) return -1;
  for (size_t i = 0; i < keys_.size(); ++i)
    if (!keys_[i].IsNull() && keys_[i] == value) return static_cast<int>(i);
  return -1;
}

void TDBLookupComboBox::ShowChoice() {
  syncing_ = true;
  combo_->clear();
  for (const String& t : texts_) combo_->addItem(Q(t));
  combo_->setCurrentIndex(item_index_);
  syncing_ = false;
}

void TDBLookupComboBox::SetKeyValue(const Variant& value) {
  key_value_ = value;
  item_index_ = FindKey(value);
  syncing_ = true;
  combo_->setCurrentIndex(item_index_);
  syncing_ = false;
  TDataSet* ds = link_->DataSet();
  // RecNo is 1-based, so item 2 moves the dataset to record 3. A key that is not listed gives
  // index -1, which clears the combo's selection and leaves the record alone.
  if (item_index_ >= 0 && ds && ds->Active() && ds->RecNo() != item_index_ + 1) ds->SetRecNo(item_index_ + 1);
}

void TDBLookupComboBox::SelectItem(int index) {
  if (index < 0 || index >= ItemCount()) return;
  key_value_ = keys_[static_cast<size_t>(index)];
  item_index_ = index;
  syncing_ = true;
  combo_->setCurrentIndex(index);
  syncing_ = false;
  TDataSet* ds = link_->DataSet();
  if (ds && ds->Active() && ds->RecNo() != index + 1) ds->SetRecNo(index + 1);
  // OnClick fires for every user pick, even when the same item is chosen again.
  OnClick(this);
}

bool TDBLookupComboBox::ListVisible() const { return combo_->view() && combo_->view()->isVisible(); }
void TDBLookupComboBox::DropDown() {
  OnDropDown(this);
  combo_->showPopup();
}
void TDBLookupComboBox::CloseUp() {
  combo_->hidePopup();
  OnCloseUp(this);
}

String TDBLookupComboBox::GetText() const { return ItemText(item_index_); }

// Text chooses the entry that shows it (as typing a whole entry would).
void TDBLookupComboBox::SetTextValue(const String& text) {
  // The first exact text match wins; text that matches no entry leaves the choice unchanged.
  for (int i = 0; i < ItemCount(); ++i)
    if (texts_[static_cast<size_t>(i)] == text) {
      SetKeyValue(keys_[static_cast<size_t>(i)]);
      return;
    }
}

bool TDBLookupComboBox::WantsKey(Word key, TShiftState) const { return key == VK_UP || key == VK_DOWN; }

void TDBLookupComboBox::Loaded() {
  TWinControl::Loaded();
  ListChanged();
}
