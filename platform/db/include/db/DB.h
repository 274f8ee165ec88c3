#pragma once
// Datasets, fields, parameters and data sources: what queries and data-aware controls share.
#include <map>
#include <memory>
#include <vector>

#include "rtl/Classes.h"
#include "rtl/Variant.h"

class TDataSet;
class TDataSource;
class TField;

enum TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftBCD,
  ftDate,
  ftTime,
  ftDateTime,
  ftBytes,
  ftVarBytes,
  ftAutoInc,
  ftBlob,
  ftMemo,
  ftGraphic,
  ftFmtMemo,
  ftLargeint,
  ftFixedChar,
  ftWideString,
};

// Name of a field type as the engine spells it ("ftFloat").
QRTL_API String FieldTypeName(TFieldType type);
QRTL_API bool IsNumericFieldType(TFieldType type);   // floats, currency, BCD and the integers
QRTL_API bool IsDateTimeFieldType(TFieldType type);  // dates, times and date-times
QRTL_API bool IsTextFieldType(TFieldType type);      // strings and memos

// Errors of the database layer. Server errors carry the server's message text unchanged.
class QRTL_API EDatabaseError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override;
};

class QRTL_API EDBEngineError : public EDatabaseError {
 public:
  EDBEngineError(String message, String sqlState = {}, String detail = {}, int position = 0);
  const char* ClassName() const noexcept override;
  // Five-character SQLSTATE of the server's error; empty for errors of the client side.
  const String& SQLState() const { return sql_state_; }
  const String& Detail() const { return detail_; }
  // 1-based character position in the statement the server points at; 0 when none.
  int Position() const { return position_; }

 private:
  String sql_state_;
  String detail_;
  int position_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Parameters

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class QRTL_API TParam {
 public:
  explicit TParam(String name = {});
  TParam(const TParam&) = default;
  TParam& operator=(const TParam&) = default;

  const String& Name() const { return name_; }
  void SetName(const String& name) { name_ = name; }
  TFieldType DataType() const { return data_type_; }
  void SetDataType(TFieldType t);
  TParamType ParamType() const { return param_type_; }
  void SetParamType(TParamType t) { param_type_ = t; }
  // True once a value (Null included) has been assigned.
  bool Bound() const { return bound_; }
  void SetBound(bool b) { bound_ = b; }

  bool IsNull() const;
  void Clear();  // Null, keeps the data type

  // Typed binding. An empty string binds Null (the empty string is Null on this server).
  void SetAsFloat(double v);
  void SetAsCurrency(double v);
  void SetAsInteger(int32_t v);
  void SetAsSmallInt(int16_t v);
  void SetAsLargeInt(int64_t v);
  void SetAsBoolean(bool v);
  void SetAsDateTime(TDateTime v);
  void SetAsDate(TDateTime v);
  void SetAsString(const String& v);
  void SetAsMemo(const String& v);
  // Takes the type from the variant's kind (Null and Empty bind Null and keep the data type).
  void SetAsVariant(const Variant& v);
  void SetValue(const Variant& v) { SetAsVariant(v); }

  double AsFloat() const;
  int32_t AsInteger() const;
  TDateTime AsDateTime() const;
  String AsString() const;
  bool AsBoolean() const;
  const Variant& Value() const { return value_; }
  const Variant& AsVariant() const { return value_; }

  // Copies name, type and value.
  void Assign(const TParam& other) { *this = other; }

 private:
  void Set(TFieldType t, Variant v);
  String name_;
  TFieldType data_type_ = ftUnknown;
  TParamType param_type_ = ptInput;
  Variant value_ = Variant::Null();
  bool bound_ = false;
};

class QRTL_API TParams {
 public:
  TParams();
  TParams(const TParams& other);
  TParams& operator=(const TParams& other);
  ~TParams();

  int Count() const { return static_cast<int>(items_.size()); }
  TParam* operator[](int index) const { return Items(index); }
  TParam* Items(int index) const;
  // Case-insensitive; ParamByName raises "Parameter 'X' not found".
  TParam* FindParam(const String& name) const;
  TParam* ParamByName(const String& name) const;
  TParam* CreateParam(TFieldType type, const String& name, TParamType paramType = ptInput);
  void Clear();
  // Values of the parameters of the same name in other, for those present in both.
  void AssignValues(const TParams& other);
  bool IsEqual(const TParams& other) const;

 private:
  std::vector<std::unique_ptr<TParam>> items_;
};

// ---------------------------------------------------------------------------------------------
// Fields

class QRTL_API TField : public TComponent {
 public:
  TField(TDataSet* dataSet, String fieldName, TFieldType type, int size, int index);
  ~TField() override;
  String ClassName() const override;  // TStringField, TFloatField, TDateTimeField, ...

  TDataSet* DataSet() const { return dataset_; }
  const String& FieldName() const { return field_name_; }
  TFieldType DataType() const { return data_type_; }
  int Size() const { return size_; }
  int Index() const { return index_; }
  int FieldNo() const { return index_ + 1; }

  bool IsNull() const;
  String AsString() const;
  double AsFloat() const;
  int32_t AsInteger() const;
  int64_t AsLargeInt() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  Variant AsVariant() const;  // Null for a Null value; float, date, string, boolean otherwise
  Variant Value() const { return AsVariant(); }
  // Raw bytes of a blob (the same as AsString for blobs).
  String AsBytes() const;

  // Changes go to the dataset's local copy of the current row; the dataset must be in edit state.
  void SetAsString(const String& v);
  void SetAsFloat(double v);
  void SetAsInteger(int32_t v);
  void SetAsBoolean(bool v);
  void SetAsDateTime(TDateTime v);
  void SetAsVariant(const Variant& v);
  void SetValue(const Variant& v) { SetAsVariant(v); }
  void Clear();  // Null

  // Text for display: DisplayFormat applied to numbers and dates; "(MEMO)" / "(BLOB)" for
  // long texts and blobs with a value, as the engine shows them in grids.
  String DisplayText() const;
  String Text() const;  // the editable text (no display format)

  const String& DisplayLabel() const;  // the field name unless set
  void SetDisplayLabel(const String& s) { display_label_ = s; }
  int DisplayWidth() const;
  void SetDisplayWidth(int w) { display_width_ = w; }
  const String& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(const String& f);
  const String& EditFormat() const { return edit_format_; }
  void SetEditFormat(const String& f) { edit_format_ = f; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { read_only_ = v; }
  bool Required() const { return required_; }
  void SetRequired(bool v) { required_ = v; }
  int Alignment() const;  // 0 left, 1 right (numbers), 2 centre
  void SetAlignment(int a) { alignment_ = a; }

 private:
  friend class TDataSet;
  TDataSet* dataset_;
  String field_name_;
  TFieldType data_type_;
  int size_;
  int index_;
  String display_label_;
  int display_width_ = -1;
  String display_format_;
  String edit_format_;
  bool visible_ = true;
  bool read_only_ = false;
  bool required_ = false;
  int alignment_ = -1;
};

class QRTL_API TFields {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TField* operator[](int index) const;  // raises "List index out of bounds (i)"
  TField* Fields(int index) const { return (*this)[index]; }
  TField* FindField(const String& name) const;  // case-insensitive
  TField* FieldByName(const String& name) const;

 private:
  friend class TDataSet;
  TDataSet* dataset_ = nullptr;
  std::vector<TField*> items_;  // owned by the dataset
};

// ---------------------------------------------------------------------------------------------
// Datasets

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter };

enum TDataEvent {
  deFieldChange,
  deRecordChange,
  deDataSetChange,
  deDataSetScroll,
  deLayoutChange,
  deUpdateRecord,
  deUpdateState,
  deCheckBrowseMode,
};

using TDataSetNotifyEvent = TMethodEvent<TDataSet*>;
using TBookmark = int;  // the 1-based row number; 0 for none

// What a dataset reads its rows from: the database driver gives one, tests may give others.
class QRTL_API TRowSource {
 public:
  virtual ~TRowSource();
  struct Column {
    String name;
    TFieldType type = ftUnknown;
    int size = 0;
  };
  virtual const std::vector<Column>& Columns() const = 0;
  // Makes row `row` (0-based) available if the result has it; false past the end.
  virtual bool Fetch(int row) = 0;
  // Reads every remaining row.
  virtual void FetchAll() = 0;
  virtual int FetchedCount() const = 0;
  virtual bool AtEnd() const = 0;
  virtual bool IsNull(int row, int col) const = 0;
  // The value as text in the server's canonical form (numbers with '.', dates "yyyy-mm-dd hh:nn:ss",
  // blobs as raw bytes).
  virtual String Text(int row, int col) const = 0;
  virtual const char* RawText(int row, int col, int* length) const = 0;
  // Releases what the source holds on the server; rows already fetched stay readable.
  virtual void Release() = 0;
};

class QRTL_API TDataSet : public TComponent {
 public:
  explicit TDataSet(TComponent* owner);
  ~TDataSet() override;
  String ClassName() const override;

  bool Active() const { return state_ != dsInactive; }
  void SetActive(bool active);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }
  TDataSetState State() const { return state_; }

  // Navigation over the local copy; rows are read from the source as they are reached.
  void First();
  void Next();
  void Prior();
  void Last();
  int MoveBy(int distance);
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const;
  int RecordCount();  // reads every row
  int RecNo() const;  // 1-based, 0 when empty
  void SetRecNo(int recNo);
  TBookmark GetBookmark() const { return RecNo(); }
  void GotoBookmark(TBookmark b) { SetRecNo(b); }
  void FreeBookmark(TBookmark) {}
  bool BookmarkValid(TBookmark b);

  TFields& Fields() { return fields_; }
  const TFields& Fields() const { return fields_; }
  int FieldCount() const { return fields_.Count(); }
  TField* FindField(const String& name) const { return fields_.FindField(name); }
  TField* FieldByName(const String& name) const;
  void GetFieldNames(TStringList& list) const;

  // Edits change the local copy only; nothing is ever sent to the database.
  void Edit();
  void Post();
  void Cancel();
  void CheckBrowseMode();
  bool Modified() const { return modified_; }
  bool CachedUpdates() const { return cached_updates_; }
  void SetCachedUpdates(bool v) { cached_updates_ = v; }
  TComponent* UpdateObject() const { return update_object_; }
  void SetUpdateObject(TComponent* o) { update_object_ = o; }
  void ApplyUpdates() {}
  void CommitUpdates() {}
  void CancelUpdates();

  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disable_count_ > 0; }

  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeScroll, AfterScroll,
      BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel;

  // Data sources that watch this dataset (managed by TDataSource).
  void AddDataSource(TDataSource* ds);
  void RemoveDataSource(TDataSource* ds);
  void DataEvent(TDataEvent event, intptr_t info = 0);

  // Value access for fields (row = the current row's local copy).
  bool FieldIsNull(int col) const;
  Variant FieldValue(int col) const;
  String FieldText(int col) const;  // canonical text
  // The value as the source holds it, when it is neither Null nor changed locally.
  bool RawValue(int col, const char*& raw, int& len) const;
  void SetFieldValue(int col, const Variant& v);

  // Reading rows other than the current one, as grids and lookup lists paint and search them:
  // BeginPeek makes row (0-based over the local copy, read from the source when needed) the row
  // that fields read, with no event and no scroll, and EndPeek returns to the current row. False
  // (and nothing changes) past the end, on a closed dataset, and for another row while the
  // current one is being edited.
  bool BeginPeek(int row);
  void EndPeek();
  int FetchedRowCount() const;  // rows read from the source so far
  bool AllRowsFetched() const;
  // Some reader linked through a data source will read every row, first to last, as a report
  // does (see TDataLink::ReadsAllRows).
  bool AllRowsWanted() const;

 protected:
  // Opens the source (the query runs); returns the source whose rows this dataset shows.
  virtual std::unique_ptr<TRowSource> OpenSource() = 0;
  virtual void SourceClosed() {}
  void CheckActive() const;

 private:
  void DoOpen();
  void DoClose();
  void CreateFields();
  bool EnsureRow(int row);
  void Scrolled(int oldRow);

  TDataSetState state_ = dsInactive;
  std::unique_ptr<TRowSource> source_;
  TFields fields_;
  int cur_ = -1;  // 0-based current row, -1 when empty
  bool eof_ = true, bof_ = true;
  bool modified_ = false;
  bool cached_updates_ = false;
  TComponent* update_object_ = nullptr;
  int disable_count_ = 0;
  bool pending_change_ = false;
  std::vector<std::unique_ptr<TField>> owned_fields_;
  // Local changes: row -> column -> value.
  std::map<int, std::map<int, Variant>> changes_;
  std::map<int, Variant> edit_buffer_;
  int peek_saved_ = -2;  // the current row while another is peeked; -2 when none is
  std::vector<TDataSource*> data_sources_;
};

// ---------------------------------------------------------------------------------------------
// Data sources

// A link that data-aware controls (grids, lookup lists) hold on a data source.
class QRTL_API TDataLink {
 public:
  TDataLink();
  virtual ~TDataLink();
  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* ds);
  TDataSet* DataSet() const;
  bool Active() const;

  // Hooks for the control.
  virtual void ActiveChanged() {}
  virtual void DataSetChanged() {}
  virtual void DataSetScrolled(int /*distance*/) {}
  virtual void RecordChanged(TField* /*field*/) {}
  virtual void LayoutChanged() {}
  virtual void EditingChanged() {}
  // A reader that goes through every row of the dataset once it opens, as a report does; the
  // query may then be run for its whole result instead of row by row on demand.
  virtual bool ReadsAllRows() const { return false; }

 private:
  friend class TDataSource;
  TDataSource* source_ = nullptr;
};

using TDataChangeEvent = TMethodEvent<TObject*, TField*>;

class QRTL_API TDataSource : public TComponent {
 public:
  explicit TDataSource(TComponent* owner);
  ~TDataSource() override;
  String ClassName() const override;

  TDataSet* DataSet() const { return dataset_; }
  void SetDataSet(TDataSet* ds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  TDataSetState State() const;
  bool AutoEdit() const { return auto_edit_; }
  void SetAutoEdit(bool v) { auto_edit_ = v; }

  // OnDataChange(Sender, Field): a scroll, an open, a close, or a change of the record
  // (Field is the changed field, nullptr for the whole record).
  TDataChangeEvent OnDataChange;
  TNotifyEvent OnStateChange;

  void AddLink(TDataLink* link);
  void RemoveLink(TDataLink* link);
  int LinkCount() const { return static_cast<int>(links_.size()); }
  bool ReadsAllRows() const;  // one of its links does

  void NotifyDataEvent(TDataEvent event, intptr_t info);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TDataSet* dataset_ = nullptr;
  bool enabled_ = true;
  bool auto_edit_ = true;
  std::vector<TDataLink*> links_;
};
