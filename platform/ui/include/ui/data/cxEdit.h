#pragma once
// The pack's editors: the date edit with masked input, the combo box and the radio group.
#include <memory>
#include <vector>

#include "rtl/DateUtils.h"
#include "rtl/Variant.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

// The empty value of a date edit.
constexpr TDateTime NullDate = -700000.0;

// A date typed as "dd/mm/yyyy" into fixed positions (digits only, the slashes stay).
class TcxDateEdit : public TCustomEdit {
 public:
  explicit TcxDateEdit(TComponent* owner);
  String ClassName() const override;

  // The date of a complete, valid text; NullDate when the text is empty or not a date.
  TDateTime Date() const;
  // NullDate empties the edit.
  void SetDate(TDateTime date);
  // Null when empty or not a date; a date otherwise.
  Variant EditValue() const;
  void SetEditValue(const Variant& v);
  // Empty text (no digit typed) is the empty value.
  bool IsEmpty() const;
  // Is the text a valid value: empty, or a whole day that exists. The answer is the result
  // alone: nothing is raised whatever raiseError asks, so the caller shows its own message.
  bool ValidateEdit(bool raiseError = false);
  // The calendar under the edit (its button opens it); a day chosen there becomes the date.
  void DropDown();
  bool DroppedDown() const;
  void CloseUp();
  void ChooseFromCalendar(TDateTime date);

 protected:
  String GetText() const override;
  void SetTextValue(const String& text) override;

 private:
  bool Parse(TDateTime& date) const;
  QWidget* calendar_ = nullptr;
};

enum TcxEditDropDownListStyle { lsEditList, lsEditFixedList, lsFixedList };

class TcxComboBox;
class TcxComboBoxProperties {
 public:
  explicit TcxComboBoxProperties(TcxComboBox* box) : box_(box) {}
  TStringList* Items();
  TcxEditDropDownListStyle DropDownListStyle() const { return style_; }
  void SetDropDownListStyle(TcxEditDropDownListStyle s);

 private:
  TcxComboBox* box_;
  TcxEditDropDownListStyle style_ = lsEditList;
};

// Items, the chosen item, and text typed when no item is chosen (ItemIndex -1).
class TcxComboBox : public TComboBox {
 public:
  explicit TcxComboBox(TComponent* owner);
  String ClassName() const override;
  TcxComboBoxProperties* Properties() { return &properties_; }
  Variant EditValue() const { return Variant(Text()); }

 private:
  TcxComboBoxProperties properties_;
};

class TcxRadioGroupItem {
 public:
  String Caption;
  Variant Value = Variant::Null();
};

class TcxRadioGroup;
class TcxRadioGroupProperties {
 public:
  explicit TcxRadioGroupProperties(TcxRadioGroup* group) : group_(group) {}
  int ItemCount() const { return static_cast<int>(items_.size()); }
  const TcxRadioGroupItem& Items(int index) const { return items_.at(static_cast<size_t>(index)); }
  void AddItem(const String& caption, const Variant& value);
  void ClearItems();
  int Columns() const;
  void SetColumns(int n);

 private:
  TcxRadioGroup* group_;
  std::vector<TcxRadioGroupItem> items_;
};

// The window layer's radio group with the pack's item values.
class TcxRadioGroup : public TRadioGroup {
 public:
  explicit TcxRadioGroup(TComponent* owner);
  String ClassName() const override;
  TcxRadioGroupProperties* Properties() { return &properties_; }
  // The chosen item's value (its caption when it has none); Null when none is chosen.
  Variant EditValue() const;

 private:
  TcxRadioGroupProperties properties_;
};
