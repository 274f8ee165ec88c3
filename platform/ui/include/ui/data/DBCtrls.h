#pragma once
// The lookup list: the rows of a list source shown by one field and keyed by another. Without a
// data field of its own, the list's choice is its dataset's current row: choosing an entry moves
// the dataset to that row, and setting the key value moves it to the row with that key.
#include <memory>
#include <vector>

#include "db/DB.h"
#include "ui/Controls.h"

class QComboBox;
namespace uiimpl {
class CallbackLink;
}

class TDBLookupComboBox : public TWinControl {
 public:
  explicit TDBLookupComboBox(TComponent* owner);
  ~TDBLookupComboBox() override;
  String ClassName() const override;

  TDataSource* ListSource() const;
  void SetListSource(TDataSource* ds);
  const String& KeyField() const { return key_field_; }
  void SetKeyField(const String& name);
  // The shown field; several names separated by ';' show the first.
  const String& ListField() const { return list_field_; }
  void SetListField(const String& name);
  // The chosen entry's key; Null when none is chosen.
  const Variant& KeyValue() const { return key_value_; }
  // Chooses the entry with that key and moves the list's dataset to its row; a key that no row
  // has (or Null) leaves no entry chosen and the dataset where it is.
  void SetKeyValue(const Variant& value);
  int DropDownRows() const { return drop_down_rows_; }
  void SetDropDownRows(int n);

  // The entries (the list dataset's rows, in order) and the chosen one (-1 for none).
  int ItemCount() const { return static_cast<int>(keys_.size()); }
  String ItemText(int index) const;
  int ItemIndex() const { return item_index_; }
  // The user's choice of an entry: key, dataset row, then OnClick.
  void SelectItem(int index);
  bool ListVisible() const;
  void DropDown();
  void CloseUp();

  TNotifyEvent OnCloseUp;
  TNotifyEvent OnDropDown;

  bool WantsKey(Word key, TShiftState shift) const override;
  void Loaded() override;

 protected:
  String GetText() const override;
  void SetTextValue(const String& text) override;

 private:
  void ListChanged();
  void ShowChoice();
  int FindKey(const Variant& value) const;
  QComboBox* combo_;
  std::unique_ptr<uiimpl::CallbackLink> link_;
  String key_field_, list_field_;
  Variant key_value_ = Variant::Null();
  std::vector<Variant> keys_;
  std::vector<String> texts_;
  int item_index_ = -1;
  int drop_down_rows_ = 7;
  bool syncing_ = false;
};
