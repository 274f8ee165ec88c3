/*
 * Provides the dataset layer's typed values over rows held as text: parameter lists, fields that
 * turn a row source's cell text into numbers, dates and strings, a TDataSet that moves over a
 * TRowSource and keeps local edits, and the data source and link objects that carry its events. A
 * field reads through its dataset at the current row, and the dataset looks first in the edit
 * buffer (only while editing), then in the changes posted for that row, then in the source. Post
 * merges the edit buffer into changes_ keyed by row number. DataEvent hands each event to every
 * attached TDataSource, which passes it on to its links.
 */
#include "db/DB.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "rtl/DateUtils.h"

namespace {

// FindParam, FindField and IsEqual all compare names through this one function, so they share one
// matching rule.
bool SameName(const String& a, const String& b) { return SameText(a, b); }

// from_chars reads the cell in place without copying. Only when it fails is a NUL-terminated copy
// of exactly len bytes made, because strtod needs one. Text that strtod cannot read either yields
// 0.
double ParseNumber(const char* s, int len) {
  double v = 0;
  auto r = std::from_chars(s, s + len, v);
  if (r.ec != std::errc()) {
    // NaN, Infinity and other spellings the fast path does not take
    return std::strtod(String(s, static_cast<size_t>(len)).c_str(), nullptr);
  }
  return v;
}

// Has no checks: the caller must make sure that all n characters are ASCII digits. For example,
// "07" with n = 2 gives 0*10+0 = 0, then 0*10+7 = 7.
int Digits(const char* s, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

// "yyyy-mm-dd[ hh:nn:ss[.ffffff]][+tz]" or "hh:nn:ss" as the server writes them.
TDateTime ParseTimestamp(const char* s, int len) {
  // d starts at 0, so a time-only value such as "12:30:00" comes out as a fraction of a day:
  // (12*3600 + 30*60) / 86400 = 0.520833.
  TDateTime d = 0;
  int i = 0;
  // The date part is recognised only by dashes at offsets 4 and 7, which means a four-digit year
  // is needed. Otherwise parsing moves straight on to the time test at offset 0.
  if (len >= 10 && s[4] == '-' && s[7] == '-') {
    d = EncodeDate(static_cast<Word>(Digits(s, 4)), static_cast<Word>(Digits(s + 5, 2)),
                   static_cast<Word>(Digits(s + 8, 2)));
    i = 10;
    // Skips the one space between date and time. Any other separator leaves i at 10, and the colon
    // test then looks at the wrong offsets.
    if (i < len && s[i] == ' ') ++i;
  }
  // The time needs eight characters from i, with colons at i+2 and i+5. Nothing after the seconds
  // and their fraction is read, so a trailing zone offset is ignored.
  if (i + 8 <= len && s[i + 2] == ':' && s[i + 5] == ':') {
    int h = Digits(s + i, 2), m = Digits(s + i + 3, 2), sec = Digits(s + i + 6, 2);
    double frac = 0;
    int j = i + 8;
    if (j < len && s[j] == '.') {
      double scale = 0.1;
      // Each further digit is worth a tenth of the one before. For ".25": 2*0.1 + 5*0.01 = 0.25
      // seconds. The loop stops at the first character that is not a digit.
      for (++j; j < len && s[j] >= '0' && s[j] <= '9'; ++j, scale /= 10) frac += (s[j] - '0') * scale;
    }
    double t = (h * 3600.0 + m * 60.0 + sec + frac) / 86400.0;
    // A negative day number has its time counted away from zero. For example, d = -1 with t = 0.25
    // (six hours) gives -1.25, not -0.75. When d is 0 (time only), the time is added.
    d = d >= 0 ? d + t : d - t;
  }
  return d;
}

}  // namespace

String FieldTypeName(TFieldType type) {
  // The enum value is used directly as an index, so each name must sit at the position of its
  // enumerator.
  static const char* names[] = {"ftUnknown", "ftString",   "ftSmallint", "ftInteger", "ftWord",   "ftBoolean",
                                "ftFloat",   "ftCurrency", "ftBCD",      "ftDate",    "ftTime",   "ftDateTime",
                                "ftBytes",   "ftVarBytes", "ftAutoInc",  "ftBlob",    "ftMemo",   "ftGraphic",
                                "ftFmtMemo", "ftLargeint", "ftFixedChar", "ftWideString"};
  size_t i = static_cast<size_t>(type);
  // Any value past the end of the table reports "ftUnknown" instead of reading out of bounds.
  return i < sizeof names / sizeof names[0] ? names[i] : "ftUnknown";
}

// This set decides which cells are parsed as numbers by ParseNumber and stored as doubles by
// SetFieldValue. ftBoolean is not part of it.
bool IsNumericFieldType(TFieldType t) {
  switch (t) {
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc:
      return true;
    default:
      return false;
  }
}

bool IsDateTimeFieldType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }

// For these types a field's AsString takes the source's bytes directly, and SetFieldValue stores
// an empty string as Null.
bool IsTextFieldType(TFieldType t) {
  return t == ftString || t == ftFixedChar || t == ftWideString || t == ftMemo || t == ftFmtMemo;
}

const char* EDatabaseError::ClassName() const noexcept { return "EDatabaseError"; }

EDBEngineError::EDBEngineError(String message, String sqlState, String detail, int position)
    : EDatabaseError(std::move(message)), sql_state_(std::move(sqlState)), detail_(std::move(detail)),
      position_(position) {}
const char* EDBEngineError::ClassName() const noexcept { return "EDBEngineError"; }

// ---------------------------------------------------------------------------------------------
// TParam

TParam::TParam(String name) : name_(std::move(name)) {}

void TParam::SetDataType(TFieldType t) {
  if (t == data_type_) return;
  data_type_ = t;
}

// An Empty variant counts as Null as well. Because of this, a parameter that was never given a
// value reads as 0, empty or false through the getters below.
bool TParam::IsNull() const { return value_.IsNull() || value_.IsEmpty(); }

// Marks the parameter as bound even though its value is Null: a cleared parameter is one that was
// deliberately given Null.
void TParam::Clear() {
  value_ = Variant::Null();
  bound_ = true;
}

// Every typed setter comes through here, so setting a value always replaces the data type with the
// setter's own type.
void TParam::Set(TFieldType t, Variant v) {
  data_type_ = t;
  value_ = std::move(v);
  bound_ = true;
}

void TParam::SetAsFloat(double v) { Set(ftFloat, Variant(v)); }
void TParam::SetAsCurrency(double v) { Set(ftCurrency, Variant(v)); }
void TParam::SetAsInteger(int32_t v) { Set(ftInteger, Variant(v)); }
void TParam::SetAsSmallInt(int16_t v) { Set(ftSmallint, Variant(v)); }
void TParam::SetAsLargeInt(int64_t v) { Set(ftLargeint, Variant(v)); }
void TParam::SetAsBoolean(bool v) { Set(ftBoolean, Variant(v)); }
void TParam::SetAsDateTime(TDateTime v) { Set(ftDateTime, Variant::FromDate(v)); }
void TParam::SetAsDate(TDateTime v) { Set(ftDate, Variant::FromDate(v)); }
// An empty string is stored as Null. IsNull is then true, and AsString gives back an empty string.
void TParam::SetAsString(const String& v) { Set(ftString, v.empty() ? Variant::Null() : Variant(v)); }
void TParam::SetAsMemo(const String& v) { Set(ftMemo, v.empty() ? Variant::Null() : Variant(v)); }

// Chooses the field type from the variant's base type, once the flag bits have been masked off.
// Any type not listed, strings included, goes through SetAsString, so an empty string also becomes
// Null there.
void TParam::SetAsVariant(const Variant& v) {
  switch (v.VarType() & varTypeMask) {
    case varEmpty:
    case varNull:
      // Keeps the current data type, so a typed parameter that is set to Null stays typed.
      Set(data_type_, Variant::Null());
      break;
    case varSmallint:
    case varShortInt:
    case varByte:
      Set(ftSmallint, v);
      break;
    case varInteger:
    case varWord:
    case varLongWord:
      Set(ftInteger, v);
      break;
    case varInt64:
      Set(ftLargeint, v);
      break;
    case varSingle:
    case varDouble:
      Set(ftFloat, v);
      break;
    case varCurrency:
      Set(ftCurrency, v);
      break;
    case varDate:
      Set(ftDateTime, v);
      break;
    case varBoolean:
      Set(ftBoolean, v);
      break;
    default:
      SetAsString(v.AsString());
  }
}

double TParam::AsFloat() const { return IsNull() ? 0.0 : value_.AsDouble(); }
int32_t TParam::AsInteger() const { return IsNull() ? 0 : value_.AsInteger(); }
TDateTime TParam::AsDateTime() const { return IsNull() ? 0.0 : value_.AsDateTime(); }
String TParam::AsString() const { return IsNull() ? String() : value_.AsString(); }
bool TParam::AsBoolean() const { return IsNull() ? false : value_.AsBoolean(); }

// ---------------------------------------------------------------------------------------------
// TParams

TParams::TParams() = default;
// Copy construction reuses assignment. Each TParam is cloned into a new unique_ptr, so the copy
// shares no parameters with the original.
TParams::TParams(const TParams& other) { *this = other; }
TParams& TParams::operator=(const TParams& other) {
  // The guard is needed because items_ is cleared before other.items_ is read. Assigning a list to
  // itself would otherwise empty it.
  if (this == &other) return *this;
  items_.clear();
  for (auto& p : other.items_) items_.push_back(std::make_unique<TParam>(*p));
  return *this;
}
TParams::~TParams() = default;

TParam* TParams::Items(int index) const {
  // A bad index throws EDatabaseError instead of reading out of bounds.
  if (index < 0 || index >= Count()) throw EDatabaseError("List index out of bounds (" + IntToStr(index) + ")");
  return items_[static_cast<size_t>(index)].get();
}

TParam* TParams::FindParam(const String& name) const {
  // CreateParam does not reject duplicate names, so when two parameters share a name the first one
  // wins.
  for (auto& p : items_)
    if (SameName(p->Name(), name)) return p.get();
  return nullptr;
}

TParam* TParams::ParamByName(const String& name) const {
  TParam* p = FindParam(name);
  if (!p) throw EDatabaseError("Parameter '" + name + "' not found");
  return p;
}

TParam* TParams::CreateParam(TFieldType type, const String& name, TParamType paramType) {
  items_.push_back(std::make_unique<TParam>(name));
  items_.back()->SetDataType(type);
  items_.back()->SetParamType(paramType);
  return items_.back().get();
}

void TParams::Clear() { items_.clear(); }

// Copies by name. Parameters of this list with no match keep their values, and parameters in other
// with no match are ignored. The whole TParam is copied, and then this list's spelling of the name
// is put back.
void TParams::AssignValues(const TParams& other) {
  for (auto& p : items_)
    if (TParam* o = other.FindParam(p->Name())) {
      String keep = p->Name();
      *p = *o;
      p->SetName(keep);
    }
}

// Compares position by position, so the same parameters in a different order are not equal.
bool TParams::IsEqual(const TParams& other) const {
  if (Count() != other.Count()) return false;
  for (int i = 0; i < Count(); ++i) {
    const TParam* a = Items(i);
    const TParam* b = other.Items(i);
    if (!SameName(a->Name(), b->Name()) || a->DataType() != b->DataType() || a->Value() != b->Value()) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// TField

TField::TField(TDataSet* dataSet, String fieldName, TFieldType type, int size, int index)
    : TComponent(nullptr), dataset_(dataSet), field_name_(std::move(fieldName)), data_type_(type), size_(size),
      index_(index) {}
TField::~TField() = default;

String TField::ClassName() const {
  switch (data_type_) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
      return "TStringField";
    case ftSmallint:
      return "TSmallintField";
    case ftInteger:
      return "TIntegerField";
    case ftLargeint:
      return "TLargeintField";
    case ftBoolean:
      return "TBooleanField";
    case ftFloat:
      return "TFloatField";
    case ftCurrency:
      return "TCurrencyField";
    case ftBCD:
      return "TBCDField";
    case ftDate:
      return "TDateField";
    case ftTime:
      return "TTimeField";
    case ftDateTime:
      return "TDateTimeField";
    case ftMemo:
    case ftFmtMemo:
      return "TMemoField";
    case ftGraphic:
      return "TGraphicField";
    case ftBlob:
      return "TBlobField";
    default:
      return "TField";
  }
}

bool TField::IsNull() const { return dataset_->FieldIsNull(index_); }

Variant TField::AsVariant() const { return dataset_->FieldValue(index_); }

// For text types, RawValue gives the source's bytes without building a Variant. It returns false
// when the value is Null, edited locally, or there is no current row, and the typed conversions
// below then apply.
String TField::AsString() const {
  const char* raw;
  int len;
  if (IsTextFieldType(data_type_) && dataset_->RawValue(index_, raw, len))
    return String(raw, static_cast<size_t>(len));
  if (IsNull()) return {};
  switch (data_type_) {
    case ftFloat:
    case ftCurrency:
    case ftBCD:
      return FloatToStr(AsFloat());
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc:
      // Integers are formatted from AsLargeInt, which rounds the parsed double.
      return IntToStr(AsLargeInt());
    case ftDate:
      return DateToStr(AsDateTime());
    case ftTime:
      return TimeToStr(AsDateTime());
    case ftDateTime:
      return DateTimeToStr(AsDateTime());
    case ftBoolean:
      return AsBoolean() ? "True" : "False";
    default:
      return dataset_->FieldText(index_);
  }
}

// Numeric types parse the raw cell. Date types return the day number from AsDateTime. Any other
// type goes through the Variant: a double is returned as it is, and a string is parsed. Text that
// cannot be read, such as "abc", raises EConvertError.
double TField::AsFloat() const {
  const char* raw;
  int len;
  if (IsNumericFieldType(data_type_) && dataset_->RawValue(index_, raw, len)) return ParseNumber(raw, len);
  if (IsNull()) return 0.0;
  switch (data_type_) {
    case ftDate:
    case ftTime:
    case ftDateTime:
      return AsDateTime();
    default:
      break;
  }
  Variant v = dataset_->FieldValue(index_);
  if (v.VarType() == varDouble) return v.AsDouble();
  Extended e;
  String s = v.AsString();
  if (TryStrToFloat(s, e)) return static_cast<double>(e);
  throw EConvertError("'" + s + "' is not a valid floating point value");
}

int32_t TField::AsInteger() const { return static_cast<int32_t>(AsLargeInt()); }

int64_t TField::AsLargeInt() const {
  if (IsNull()) return 0;
  // For example, 2.5 gives 2, 3.5 gives 4, and -0.5 gives 0.
  return static_cast<int64_t>(std::nearbyint(AsFloat()));  // the engine's Round: halves to even
}

bool TField::AsBoolean() const {
  if (IsNull()) return false;
  // For an ftBoolean column, FieldValue turns the text into true only when it starts with 't', 'T'
  // or '1'.
  Variant v = dataset_->FieldValue(index_);
  return v.AsBoolean();
}

TDateTime TField::AsDateTime() const {
  const char* raw;
  int len;
  // Date, time and timestamp cells go straight to ParseTimestamp. Edited values and other types go
  // through the Variant.
  if (IsDateTimeFieldType(data_type_) && dataset_->RawValue(index_, raw, len))
    return ParseTimestamp(raw, len);
  if (IsNull()) return 0.0;
  Variant v = dataset_->FieldValue(index_);
  return v.AsDateTime();
}

String TField::AsBytes() const { return IsNull() ? String() : dataset_->FieldText(index_); }

// An empty string clears the field to Null. Numeric and date fields parse the text, and bad text
// raises from StrToFloat or StrToDateTime. All paths reach SetFieldValue, which throws unless the
// dataset is editing or inserting.
void TField::SetAsString(const String& v) {
  if (v.empty()) {
    Clear();
    return;
  }
  if (IsNumericFieldType(data_type_))
    SetAsFloat(static_cast<double>(StrToFloat(v)));
  else if (IsDateTimeFieldType(data_type_))
    SetAsDateTime(StrToDateTime(v));
  else
    dataset_->SetFieldValue(index_, Variant(v));
}
void TField::SetAsFloat(double v) { dataset_->SetFieldValue(index_, Variant(v)); }
void TField::SetAsInteger(int32_t v) { dataset_->SetFieldValue(index_, Variant(v)); }
void TField::SetAsBoolean(bool v) { dataset_->SetFieldValue(index_, Variant(v)); }
void TField::SetAsDateTime(TDateTime v) { dataset_->SetFieldValue(index_, Variant::FromDate(v)); }
void TField::SetAsVariant(const Variant& v) {
  if (v.IsNull() || v.IsEmpty()) {
    Clear();
    return;
  }
  // A string variant given to a field that is not ftString or ftMemo is parsed by SetAsString
  // according to the field's type, instead of being stored as text.
  if ((v.VarType() == varString || v.VarType() == varUString || v.VarType() == varOleStr) && data_type_ != ftString &&
      data_type_ != ftMemo) {
    SetAsString(v.AsString());
    return;
  }
  dataset_->SetFieldValue(index_, v);
}
void TField::Clear() { dataset_->SetFieldValue(index_, Variant::Null()); }

// Memo, blob and graphic fields show a placeholder instead of their content. The upper-case form
// marks a field that is not Null.
String TField::DisplayText() const {
  switch (data_type_) {
    case ftMemo:
    case ftFmtMemo:
      return IsNull() ? "(memo)" : "(MEMO)";
    case ftBlob:
      return IsNull() ? "(blob)" : "(BLOB)";
    case ftGraphic:
      return IsNull() ? "(graphic)" : "(GRAPHIC)";
    default:
      break;
  }
  if (IsNull()) return {};
  // A display format applies only to numeric and date types. Any other type falls back to
  // AsString.
  if (!display_format_.empty() && IsNumericFieldType(data_type_)) return FormatFloat(display_format_, AsFloat());
  if (!display_format_.empty() && IsDateTimeFieldType(data_type_))
    return FormatDateTime(display_format_, AsDateTime());
  return AsString();
}

String TField::Text() const {
  if (IsNull()) return {};
  switch (data_type_) {
    case ftFloat:
    case ftCurrency:
    case ftBCD:
      // The edit format is used only for the floating-point, currency and BCD types.
      if (!edit_format_.empty()) return FormatFloat(edit_format_, AsFloat());
      return AsString();
    default:
      return AsString();
  }
}

const String& TField::DisplayLabel() const { return display_label_.empty() ? field_name_ : display_label_; }

int TField::DisplayWidth() const {
  // A negative stored width means none was set. Strings then use their size, or 20 when the size
  // is 0.
  if (display_width_ >= 0) return display_width_;
  switch (data_type_) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
      return size_ > 0 ? size_ : 20;
    case ftDateTime:
      return 18;
    case ftBoolean:
      return 5;
    default:
      return 10;
  }
}

void TField::SetDisplayFormat(const String& f) {
  display_format_ = f;
  // Both setters raise deLayoutChange so that attached links can redraw.
  if (dataset_) dataset_->DataEvent(deLayoutChange);
}

void TField::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  if (dataset_) dataset_->DataEvent(deLayoutChange);
}

int TField::Alignment() const {
  // A negative stored alignment means none was set, and the default then follows the data type.
  if (alignment_ >= 0) return alignment_;
  return IsNumericFieldType(data_type_) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// TFields

TField* TFields::operator[](int index) const {
  if (index < 0 || index >= Count()) throw EDatabaseError("List index out of bounds (" + IntToStr(index) + ")");
  return items_[static_cast<size_t>(index)];
}

TField* TFields::FindField(const String& name) const {
  // The first field whose name matches wins.
  for (auto* f : items_)
    if (SameName(f->FieldName(), name)) return f;
  return nullptr;
}

TField* TFields::FieldByName(const String& name) const {
  TField* f = FindField(name);
  if (!f) {
    // The dataset's name, when it has one, is put at the front of the error message.
    String owner = dataset_ ? dataset_->Name() : String();
    throw EDatabaseError((owner.empty() ? String() : owner + ": ") + "Field '" + name + "' not found");
  }
  return f;
}

// ---------------------------------------------------------------------------------------------
// TDataSet

TRowSource::~TRowSource() = default;

// Ties the field list back to its dataset. FieldByName needs this link to name the dataset in its
// error.
TDataSet::TDataSet(TComponent* owner) : TComponent(owner) { fields_.dataset_ = this; }

TDataSet::~TDataSet() {
  // derived classes close first; here only what is left is dropped without events
  source_.reset();
  // Iterates over a copy because SetDataSet(nullptr) calls RemoveDataSource, which erases from
  // data_sources_.
  for (auto* ds : std::vector<TDataSource*>(data_sources_)) ds->SetDataSet(nullptr);
}

String TDataSet::ClassName() const { return "TDataSet"; }

void TDataSet::CheckActive() const {
  if (!Active()) throw EDatabaseError((Name().empty() ? String() : Name() + ": ") + "Cannot perform this operation on a closed dataset");
}

void TDataSet::SetActive(bool active) {
  if (active == Active()) return;
  if (active)
    DoOpen();
  else
    DoClose();
}

void TDataSet::DoOpen() {
  BeforeOpen(this);
  // The source is opened before any state changes. Fields, state and row position are set only
  // after it succeeds.
  std::unique_ptr<TRowSource> src = OpenSource();  // errors leave the dataset closed
  source_ = std::move(src);
  changes_.clear();
  edit_buffer_.clear();
  // The fields are built from the source's columns. This has to happen before the first row is
  // fetched, and before the events let links read fields.
  CreateFields();
  state_ = dsBrowse;
  // cur_ = -1 means there is no current row: the result is empty, and eof_ is set.
  cur_ = EnsureRow(0) ? 0 : -1;
  bof_ = true;
  eof_ = cur_ < 0;
  DataEvent(deUpdateState);
  DataEvent(deDataSetChange);
  AfterOpen(this);
}

void TDataSet::DoClose() {
  BeforeClose(this);
  if (state_ == dsEdit || state_ == dsInsert) edit_buffer_.clear();
  // Release is called before the source is dropped, and then SourceClosed runs for derived
  // classes.
  if (source_) source_->Release();
  source_.reset();
  SourceClosed();
  state_ = dsInactive;
  cur_ = -1;
  bof_ = eof_ = true;
  changes_.clear();
  // Links hear of the inactive state while the TField objects still exist. The fields are
  // destroyed only after that.
  DataEvent(deUpdateState);
  fields_.items_.clear();
  owned_fields_.clear();
  AfterClose(this);
}

void TDataSet::CreateFields() {
  fields_.items_.clear();
  owned_fields_.clear();
  const auto& cols = source_->Columns();
  for (size_t i = 0; i < cols.size(); ++i) {
    // owned_fields_ owns each field and fields_ holds plain pointers to the same objects. A
    // field's index is its column position in the source.
    owned_fields_.push_back(std::make_unique<TField>(this, cols[i].name, cols[i].type, cols[i].size, static_cast<int>(i)));
    fields_.items_.push_back(owned_fields_.back().get());
  }
}

bool TDataSet::EnsureRow(int row) {
  if (!source_ || row < 0) return false;
  // The source may have to read further from the server to reach the row. It returns false past
  // the end.
  return source_->Fetch(row);
}

void TDataSet::Scrolled(int oldRow) {
  // Scroll events fire only when the row actually changed. The event's info is the signed distance
  // moved.
  if (cur_ != oldRow) {
    DataEvent(deDataSetScroll, cur_ - oldRow);
    AfterScroll(this);
  }
}

void TDataSet::First() {
  CheckActive();
  CheckBrowseMode();
  BeforeScroll(this);
  int old = cur_;
  cur_ = EnsureRow(0) ? 0 : -1;
  bof_ = true;
  eof_ = cur_ < 0;
  Scrolled(old);
}

void TDataSet::Next() {
  CheckActive();
  CheckBrowseMode();
  BeforeScroll(this);
  int old = cur_;
  // At the last row, or on an empty result, cur_ stays where it is and only eof_ is set, so no
  // scroll event fires.
  if (cur_ >= 0 && EnsureRow(cur_ + 1)) {
    ++cur_;
    bof_ = false;
    eof_ = false;
  } else {
    eof_ = true;
  }
  Scrolled(old);
}

void TDataSet::Prior() {
  CheckActive();
  CheckBrowseMode();
  BeforeScroll(this);
  int old = cur_;
  // No fetch is needed going back, because every earlier row has already been read.
  if (cur_ > 0) {
    --cur_;
    eof_ = false;
    bof_ = false;
  } else {
    bof_ = true;
  }
  Scrolled(old);
}

void TDataSet::Last() {
  CheckActive();
  CheckBrowseMode();
  BeforeScroll(this);
  int old = cur_;
  // Reads every remaining row. When there are none, n is 0, cur_ becomes -1 and both bof_ and eof_
  // are set.
  source_->FetchAll();
  int n = source_->FetchedCount();
  cur_ = n - 1;
  eof_ = true;
  bof_ = n == 0;
  Scrolled(old);
}

int TDataSet::MoveBy(int distance) {
  CheckActive();
  CheckBrowseMode();
  // With no current row nothing moves, and 0 is returned without firing BeforeScroll.
  if (cur_ < 0) {
    eof_ = bof_ = true;
    return 0;
  }
  BeforeScroll(this);
  int old = cur_;
  int target = cur_ + distance;
  if (distance > 0) {
    while (cur_ < target && EnsureRow(cur_ + 1)) ++cur_;
    bof_ = false;
    eof_ = cur_ < target;
  } else if (distance < 0) {
    // Moving back is clamped at the first row without any fetching. For example, cur_ = 2 and
    // distance -5 gives cur_ = 0, bof_ set, and -2 returned.
    if (target < 0) {
      cur_ = 0;
      bof_ = true;
    } else {
      cur_ = target;
      bof_ = false;
    }
    eof_ = false;
  }
  Scrolled(old);
  return cur_ - old;
}

bool TDataSet::IsEmpty() const {
  if (!Active()) return true;
  return cur_ < 0;
}

int TDataSet::RecordCount() {
  CheckActive();
  // Counting reads the whole result from the source.
  source_->FetchAll();
  return source_->FetchedCount();
}

int TDataSet::RecNo() const { return Active() && cur_ >= 0 ? cur_ + 1 : 0; }

void TDataSet::SetRecNo(int recNo) {
  CheckActive();
  CheckBrowseMode();
  // Values below 1 are treated as 1.
  if (recNo < 1) recNo = 1;
  BeforeScroll(this);
  int old = cur_;
  int row = recNo - 1;
  while (row > 0 && !EnsureRow(row)) --row;
  if (EnsureRow(row)) {
    cur_ = row;
    bof_ = false;
    eof_ = false;
  }
  Scrolled(old);
}

// A bookmark is a 1-based row number. Checking one can fetch rows up to it.
bool TDataSet::BookmarkValid(TBookmark b) { return Active() && b >= 1 && EnsureRow(b - 1); }

TField* TDataSet::FieldByName(const String& name) const { return fields_.FieldByName(name); }

void TDataSet::GetFieldNames(TStringList& list) const {
  list.Clear();
  for (int i = 0; i < fields_.Count(); ++i) list.Add(fields_[i]->FieldName());
}

void TDataSet::Edit() {
  CheckActive();
  if (state_ == dsEdit || state_ == dsInsert) return;
  // Editing needs a current row. The edit buffer starts empty, so reads fall through to stored
  // values until a field is set.
  if (cur_ < 0) throw EDatabaseError((Name().empty() ? String() : Name() + ": ") + "Cannot perform this operation on an empty dataset");
  BeforeEdit(this);
  edit_buffer_.clear();
  modified_ = false;
  state_ = dsEdit;
  DataEvent(deUpdateState);
  AfterEdit(this);
}

void TDataSet::Post() {
  CheckActive();
  if (state_ != dsEdit && state_ != dsInsert) return;
  BeforePost(this);
  // Merges column by column into the row's posted changes. An earlier posted value for the same
  // column is replaced, and other columns keep their values.
  auto& row = changes_[cur_];
  for (auto& [col, v] : edit_buffer_) row[col] = v;
  edit_buffer_.clear();
  state_ = dsBrowse;
  modified_ = false;
  DataEvent(deUpdateState);
  DataEvent(deRecordChange);
  AfterPost(this);
}

void TDataSet::Cancel() {
  if (state_ != dsEdit && state_ != dsInsert) return;
  BeforeCancel(this);
  // Only the unposted buffer is dropped. Changes from earlier posts stay in changes_.
  edit_buffer_.clear();
  state_ = dsBrowse;
  modified_ = false;
  DataEvent(deUpdateState);
  DataEvent(deRecordChange);
  AfterCancel(this);
}

void TDataSet::CheckBrowseMode() {
  // Every navigation method calls this first. A modified edit is posted, and an unmodified one is
  // cancelled.
  if (state_ == dsEdit || state_ == dsInsert) {
    DataEvent(deCheckBrowseMode);
    if (modified_)
      Post();
    else
      Cancel();
  }
}

void TDataSet::CancelUpdates() {
  // Drops every posted change, so values are read from the source again.
  changes_.clear();
  DataEvent(deDataSetChange);
}

void TDataSet::DisableControls() { ++disable_count_; }

void TDataSet::EnableControls() {
  // Calls nest. When the count returns to zero, a single deDataSetChange is sent, and only if some
  // event was held back while disabled.
  if (disable_count_ > 0 && --disable_count_ == 0 && pending_change_) {
    pending_change_ = false;
    DataEvent(deDataSetChange);
  }
}

void TDataSet::AddDataSource(TDataSource* ds) {
  if (std::find(data_sources_.begin(), data_sources_.end(), ds) == data_sources_.end()) data_sources_.push_back(ds);
}

void TDataSet::RemoveDataSource(TDataSource* ds) {
  data_sources_.erase(std::remove(data_sources_.begin(), data_sources_.end(), ds), data_sources_.end());
}

void TDataSet::DataEvent(TDataEvent event, intptr_t info) {
  // While controls are disabled, every event except deUpdateState is dropped, and only the fact
  // that something changed is kept. Scroll distances and field indexes are lost.
  if (disable_count_ > 0 && event != deUpdateState) {
    pending_change_ = true;
    return;
  }
  // Iterates over a copy because a handler may attach or detach data sources.
  for (auto* ds : std::vector<TDataSource*>(data_sources_)) ds->NotifyDataEvent(event, info);
}

// The lookup order is the same as in FieldValue: the edit buffer (only while editing), then posted
// changes for cur_, then the source. An Empty variant counts as Null.
bool TDataSet::FieldIsNull(int col) const {
  if (cur_ < 0 || !source_) return true;
  if (state_ == dsEdit || state_ == dsInsert) {
    auto e = edit_buffer_.find(col);
    if (e != edit_buffer_.end()) return e->second.IsNull() || e->second.IsEmpty();
  }
  if (!changes_.empty()) {
    auto r = changes_.find(cur_);
    if (r != changes_.end()) {
      auto c = r->second.find(col);
      if (c != r->second.end()) return c->second.IsNull() || c->second.IsEmpty();
    }
  }
  return source_->IsNull(cur_, col);
}

Variant TDataSet::FieldValue(int col) const {
  if (cur_ < 0 || !source_) return Variant::Null();
  if (state_ == dsEdit || state_ == dsInsert) {
    auto e = edit_buffer_.find(col);
    if (e != edit_buffer_.end()) return e->second;
  }
  if (!changes_.empty()) {
    auto r = changes_.find(cur_);
    if (r != changes_.end()) {
      auto c = r->second.find(col);
      if (c != r->second.end()) return c->second;
    }
  }
  if (source_->IsNull(cur_, col)) return Variant::Null();
  TFieldType t = source_->Columns()[static_cast<size_t>(col)].type;
  int len = 0;
  const char* raw = source_->RawText(cur_, col, &len);
  // Cells in the source are text and are converted here by the column's type. For example, a
  // boolean cell "f" gives false.
  if (IsNumericFieldType(t)) return Variant(ParseNumber(raw, len));
  if (IsDateTimeFieldType(t)) return Variant::FromDate(ParseTimestamp(raw, len));
  switch (t) {
    case ftBoolean:
      return Variant(len > 0 && (raw[0] == 't' || raw[0] == 'T' || raw[0] == '1'));
    case ftBlob:
    case ftGraphic:
      // Blob columns are read through Text instead of the raw pointer.
      return Variant(source_->Text(cur_, col));
    default:
      return Variant(String(raw, static_cast<size_t>(len)));
  }
}

// Returns false whenever the value comes from the edit buffer or posted changes, or is Null.
// Callers then take the Variant path, and never see stale source bytes for an edited cell.
bool TDataSet::RawValue(int col, const char*& raw, int& len) const {
  if (cur_ < 0 || !source_) return false;
  if ((state_ == dsEdit || state_ == dsInsert) && edit_buffer_.count(col)) return false;
  if (!changes_.empty()) {
    auto r = changes_.find(cur_);
    if (r != changes_.end() && r->second.count(col)) return false;
  }
  if (source_->IsNull(cur_, col)) return false;
  raw = source_->RawText(cur_, col, &len);
  return true;
}

String TDataSet::FieldText(int col) const {
  if (cur_ < 0 || !source_) return {};
  bool local = false;
  if (state_ == dsEdit || state_ == dsInsert) local = edit_buffer_.count(col) > 0;
  if (!local && !changes_.empty()) {
    auto r = changes_.find(cur_);
    local = r != changes_.end() && r->second.count(col) > 0;
  }
  // A locally edited cell is turned into text through its Variant. Other cells use the source's
  // own text.
  if (local) return FieldValue(col).AsString();
  if (source_->IsNull(cur_, col)) return {};
  return source_->Text(cur_, col);
}

void TDataSet::SetFieldValue(int col, const Variant& v) {
  CheckActive();
  if (state_ != dsEdit && state_ != dsInsert)
    throw EDatabaseError((Name().empty() ? String() : Name() + ": ") + "Dataset not in edit or insert mode");
  TFieldType t = source_->Columns()[static_cast<size_t>(col)].type;
  Variant stored = v;
  // Normalises by column type. Numbers are stored as doubles, dates as date variants, and an empty
  // text value as Null. For example, setting "" on an ftString column makes FieldIsNull true.
  if (!v.IsNull() && !v.IsEmpty()) {
    if (IsNumericFieldType(t))
      stored = Variant(v.AsDouble());
    else if (IsDateTimeFieldType(t))
      stored = Variant::FromDate(v.AsDateTime());
    else if (IsTextFieldType(t))
      stored = v.AsString().empty() ? Variant::Null() : Variant(v.AsString());
  }
  edit_buffer_[col] = stored;
  modified_ = true;
  // The info is the column index, which NotifyDataEvent maps back to a TField.
  DataEvent(deFieldChange, col);
}

bool TDataSet::BeginPeek(int row) {
  // peek_saved_ is -2 when no peek is active, since -1 is a valid cur_ meaning no row. Peeks
  // therefore do not nest.
  if (!Active() || peek_saved_ != -2) return false;
  // While editing, only the current row may be peeked, because the edit buffer belongs to cur_.
  if ((state_ == dsEdit || state_ == dsInsert) && row != cur_) return false;
  if (!EnsureRow(row)) return false;
  peek_saved_ = cur_;
  cur_ = row;
  return true;
}

void TDataSet::EndPeek() {
  if (peek_saved_ == -2) return;
  // Puts cur_ back without any scroll events. Each BeginPeek that succeeded needs one EndPeek.
  cur_ = peek_saved_;
  peek_saved_ = -2;
}

int TDataSet::FetchedRowCount() const { return source_ ? source_->FetchedCount() : 0; }

// With no source open, all rows count as fetched.
bool TDataSet::AllRowsFetched() const { return !source_ || source_->AtEnd(); }

// ---------------------------------------------------------------------------------------------
// TDataLink, TDataSource

TDataLink::TDataLink() = default;
TDataLink::~TDataLink() {
  if (source_) source_->RemoveLink(this);
}
void TDataLink::SetDataSource(TDataSource* ds) {
  if (ds == source_) return;
  // RemoveLink clears the link's source_ and AddLink sets it. Passing nullptr therefore leaves the
  // link detached.
  if (source_) source_->RemoveLink(this);
  if (ds) ds->AddLink(this);
  ActiveChanged();
}
bool TDataSource::ReadsAllRows() const {
  return std::any_of(links_.begin(), links_.end(), [](const TDataLink* l) { return l->ReadsAllRows(); });
}

// True when any data source attached to this dataset has a link that reads all rows.
bool TDataSet::AllRowsWanted() const {
  return std::any_of(data_sources_.begin(), data_sources_.end(), [](const TDataSource* d) { return d->ReadsAllRows(); });
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }
bool TDataLink::Active() const {
  TDataSet* ds = DataSet();
  // A link is active only when its data source is enabled and the dataset is open.
  return ds && source_->Enabled() && ds->Active();
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
  // Links are detached by nulling source_ directly and notified one at a time. links_ is cleared
  // afterwards, so a link does not edit the list while it is being walked.
  for (auto* l : std::vector<TDataLink*>(links_)) {
    l->source_ = nullptr;
    l->ActiveChanged();
  }
  links_.clear();
  if (dataset_) {
    dataset_->RemoveDataSource(this);
    dataset_ = nullptr;
  }
}

String TDataSource::ClassName() const { return "TDataSource"; }

void TDataSource::SetDataSet(TDataSet* ds) {
  if (ds == dataset_) return;
  if (dataset_) {
    dataset_->RemoveDataSource(this);
    // When the old dataset is being destroyed, its free-notification list is left alone.
    if (!dataset_->Destroying()) RemoveFreeNotification(dataset_);
  }
  dataset_ = ds;
  if (ds) {
    ds->AddDataSource(this);
    // Registers for opRemove, so Notification clears dataset_ when that dataset is freed.
    FreeNotification(ds);
  }
  for (auto* l : std::vector<TDataLink*>(links_)) l->ActiveChanged();
  // A dataset that is already open produces an immediate OnDataChange.
  if (ds && ds->Active()) OnDataChange(this, nullptr);
}

void TDataSource::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  for (auto* l : std::vector<TDataLink*>(links_)) l->ActiveChanged();
}

// A disabled data source reports dsInactive whatever the dataset's state.
TDataSetState TDataSource::State() const { return dataset_ && enabled_ ? dataset_->State() : dsInactive; }

void TDataSource::AddLink(TDataLink* link) {
  // No duplicate links are added, but source_ is set either way.
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
  link->source_ = this;
}

void TDataSource::RemoveLink(TDataLink* link) {
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
  if (link->source_ == this) link->source_ = nullptr;
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == TOperation::opRemove && component == dataset_) {
    dataset_->RemoveDataSource(this);
    dataset_ = nullptr;
    for (auto* l : std::vector<TDataLink*>(links_)) l->ActiveChanged();
  }
}

void TDataSource::NotifyDataEvent(TDataEvent event, intptr_t info) {
  // A disabled data source drops events outright. Unlike TDataSet, it does not save them for
  // later.
  if (!enabled_) return;
  auto links = links_;
  TField* field = nullptr;
  // Only a deFieldChange whose info is a valid column index gets a field. In every other case
  // links and handlers receive nullptr.
  if (event == deFieldChange && dataset_ && info >= 0 && info < dataset_->FieldCount())
    field = dataset_->Fields()[static_cast<int>(info)];
  switch (event) {
    case deUpdateState:
      for (auto* l : links) {
        l->ActiveChanged();
        l->EditingChanged();
      }
      OnStateChange(this);
      break;
    case deDataSetChange:
      for (auto* l : links) l->DataSetChanged();
      OnDataChange(this, nullptr);
      break;
    case deDataSetScroll:
      for (auto* l : links) l->DataSetScrolled(static_cast<int>(info));
      OnDataChange(this, nullptr);
      break;
    case deRecordChange:
      for (auto* l : links) l->RecordChanged(nullptr);
      OnDataChange(this, nullptr);
      break;
    case deFieldChange:
      for (auto* l : links) l->RecordChanged(field);
      OnDataChange(this, field);
      break;
    case deLayoutChange:
      // A layout change reaches the links but does not fire OnDataChange.
      for (auto* l : links) l->LayoutChanged();
      break;
    // deCheckBrowseMode and any other event not listed reach no link here.
    default:
      break;
  }
}
