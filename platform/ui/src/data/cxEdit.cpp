/*
 * Implements the pack's date edit, combo box and radio group on top of the plain edit, combo and
 * radio group controls. The date edit keeps its value only as masked dd/mm/yyyy text in line_ and
 * parses it on every read. It opens a calendar popup, created on first use, from a trailing arrow
 * button. The combo and radio group expose a Properties object that writes through to the base
 * control, and the radio group also keeps a caption/value list beside the base items.
 */
#include "ui/data/cxEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include "../Internal.h"
#include "LazyRows.h"
#include "rtl/DateUtils.h"
#include "ui/Forms.h"
#include "ui/Registry.h"

using uiimpl::Q;
using uiimpl::S;



// ---------------------------------------------------------------------------------------------
// Date edit

// The small black triangle of the pack's drop-down buttons.
static QIcon DropDownArrow() {
  QPixmap p(12, 12);
  p.fill(Qt::transparent);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  const QPointF triangle[3] = {QPointF(2.5, 4.5), QPointF(9.5, 4.5), QPointF(6, 8.5)};
  painter.drawPolygon(triangle, 3);
  return QIcon(p);
}

TcxDateEdit::TcxDateEdit(TComponent* owner) : TCustomEdit(owner) {
  // '0' takes an optional digit, so a partly typed or empty date is text the edit can hold.
  line_->setInputMask("00/00/0000;_");
  SetColor(clWindow);
  QAction* button = line_->addAction(DropDownArrow(), QLineEdit::TrailingPosition);
  // The button click reaches DropDown through Dispatch rather than calling it directly from the Qt
  // signal.
  QObject::connect(button, &QAction::triggered, line_, [this] { Dispatch(this, [this] { DropDown(); }); });
}

void TcxDateEdit::DropDown() {
  // The calendar is created on the first drop-down as a popup owned by line_, then reused.
  if (!calendar_) {
    auto* cal = new QCalendarWidget(line_);
    cal->setWindowFlags(Qt::Popup);
    cal->setGridVisible(true);
    QObject::connect(cal, &QCalendarWidget::clicked, cal, [this](QDate d) {
      Dispatch(this, [this, d] {
        TDateTime date;
        if (TryEncodeDate(static_cast<Word>(d.year()), static_cast<Word>(d.month()), static_cast<Word>(d.day()), date))
          ChooseFromCalendar(date);
      });
    });
    calendar_ = cal;
  }
  auto* cal = static_cast<QCalendarWidget*>(calendar_);
  TDateTime shown = Date();
  // Empty or unparsable text opens the calendar on today's date.
  if (shown == NullDate) shown = ::Date();
  Word y, m, d;
  DecodeDate(shown, y, m, d);
  cal->setSelectedDate(QDate(y, m, d));
  cal->move(line_->mapToGlobal(QPoint(0, line_->height())));
  cal->show();
}

bool TcxDateEdit::DroppedDown() const { return calendar_ && calendar_->isVisible(); }

void TcxDateEdit::CloseUp() {
  if (calendar_) calendar_->hide();
}

void TcxDateEdit::ChooseFromCalendar(TDateTime date) {
  CloseUp();
  SetDate(date);
}

String TcxDateEdit::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TcxDateEdit" : n;
}

bool TcxDateEdit::IsEmpty() const {
  // Slashes and '_' placeholders alone count as empty; any typed digit makes the edit non-empty.
  for (QChar c : line_->displayText())
    if (c.isDigit()) return false;
  return true;
}

bool TcxDateEdit::Parse(TDateTime& date) const {
  QString t = line_->displayText();  // "dd/mm/yyyy" with '_' for each position not typed
  // For example, "12/3_/2024" fails at the '_' in the month.
  if (t.size() != 10) return false;
  auto number = [&](int from, int len, int& out) {
    out = 0;
    for (int i = from; i < from + len; ++i) {
      if (!t[i].isDigit()) return false;
      out = out * 10 + t[i].digitValue();
    }
    return true;
  };
  int d, m, y;
  // Day comes from positions 0–1, month from 3–4 and year from 6–9. "31/02/2024" reads as numbers
  // but is rejected by TryEncodeDate.
  if (!number(0, 2, d) || !number(3, 2, m) || !number(6, 4, y)) return false;
  return TryEncodeDate(static_cast<Word>(y), static_cast<Word>(m), static_cast<Word>(d), date);
}

TDateTime TcxDateEdit::Date() const {
  TDateTime d;
  return Parse(d) ? d : NullDate;
}

void TcxDateEdit::SetDate(TDateTime date) {
  if (date == NullDate) {
    line_->clear();
    return;
  }
  SetTextValue(FormatDateTime("dd/mm/yyyy", date));
}

Variant TcxDateEdit::EditValue() const {
  TDateTime d;
  return Parse(d) ? Variant::FromDate(d) : Variant::Null();
}

void TcxDateEdit::SetEditValue(const Variant& v) { SetDate(v.IsNull() || v.IsEmpty() ? NullDate : v.AsDateTime()); }

bool TcxDateEdit::ValidateEdit(bool) {
  TDateTime d;
  // An empty edit or a complete valid date passes; a partly typed or impossible date fails.
  return IsEmpty() || Parse(d);
}

String TcxDateEdit::GetText() const {
  if (IsEmpty()) return {};
  // Untyped positions appear as spaces in Text.
  return S(line_->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')));
}

void TcxDateEdit::SetTextValue(const String& text) {
  if (text.empty()) {
    line_->clear();
    return;
  }
  TCustomEdit::SetTextValue(text);
}

// ---------------------------------------------------------------------------------------------
// Combo box

TStringList* TcxComboBoxProperties::Items() { return box_->Items(); }

void TcxComboBoxProperties::SetDropDownListStyle(TcxEditDropDownListStyle s) {
  style_ = s;
  box_->SetStyle(s == lsEditList ? csDropDown : csDropDownList);
}

TcxComboBox::TcxComboBox(TComponent* owner) : TComboBox(owner), properties_(this) {}

String TcxComboBox::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TcxComboBox" : n;
}

// ---------------------------------------------------------------------------------------------
// Radio group

void TcxRadioGroupProperties::AddItem(const String& caption, const Variant& value) {
  // Each item goes into both items_ and the base Items at the same index.
  items_.push_back({caption, value});
  group_->Items()->Add(caption);
}

void TcxRadioGroupProperties::ClearItems() {
  items_.clear();
  group_->Items()->Clear();
}

int TcxRadioGroupProperties::Columns() const { return group_->Columns(); }
void TcxRadioGroupProperties::SetColumns(int n) { group_->SetColumns(n); }

TcxRadioGroup::TcxRadioGroup(TComponent* owner) : TRadioGroup(owner), properties_(this) {}

String TcxRadioGroup::ClassName() const {
  String n = RegisteredClassName(this);
  return n.empty() ? "TcxRadioGroup" : n;
}

Variant TcxRadioGroup::EditValue() const {
  int i = ItemIndex();
  if (i < 0) return Variant::Null();
  if (i < properties_.ItemCount()) {
    const TcxRadioGroupItem& item = properties_.Items(i);
    // An item without a value yields its caption.
    return item.Value.IsNull() || item.Value.IsEmpty() ? Variant(item.Caption) : item.Value;
  }
  // An index beyond items_ falls back to the base group's item text.
  return Variant((*const_cast<TcxRadioGroup*>(this)->Items())[i]);
}
