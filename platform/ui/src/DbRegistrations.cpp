// The database layer's components as form resources use them: databases, queries, data sources.
// Active and Connected take effect once the window is loaded, after every other property: the load
// holds them back (TLoadPending) until then.
#include "db/DB.h"
#include "db/DBTables.h"
#include "ui/Registry.h"

namespace {
using V = TResourceValue;
using C = TLoadContext;

// The cast turns the position of the matched name into a TFieldType, so this list has to keep the
// same order as the TFieldType enumerators.
TFieldType FieldTypeValue(const V& v) {
  return static_cast<TFieldType>(v.AsEnum({"ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
                                           "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
                                           "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftLargeint",
                                           "ftFixedChar", "ftWideString"}));
}

// Registers one property that resolves the resource value to a handler and stores it through the
// given member pointer, so the twelve data set events below share a single setter shape.
void DataSetEvent(TClassRegistration<TDataSet>& r, const char* name, TDataSetNotifyEvent TDataSet::*member) {
  r.Property(name, [member](TDataSet* d, const V& v, C& ctx) { d->*member = ctx.Handler<TDataSetNotifyEvent>(v); });
}
}  // namespace

void RegisterDbClasses() {
  // Kept in a named variable, unlike the other registrations, because DataSetEvent needs the
  // registration before Register is called.
  TClassRegistration<TDataSet> ds("TDataSet", "TComponent");
  // Active is only recorded here, so Open runs in Loaded after every other property of the
  // component has been applied.
  ds.Property("Active", [](TDataSet* d, const V& v, C& ctx) { ctx.Pending().Set(d, "Active", v.AsBoolean()); })
      .Property("CachedUpdates", [](TDataSet* d, const V& v, C&) { d->SetCachedUpdates(v.AsBoolean()); })
      .Loaded([](TDataSet* d, TLoadPending& pending) {
        // A stored false, or no Active in the resource, leaves the data set closed.
        if (pending.Take(d, "Active")) d->Open();
      })
      .Ignore({"AutoCalcFields", "Filtered", "Filter", "FilterOptions", "Constraints", "ObjectView"});
  DataSetEvent(ds, "BeforeOpen", &TDataSet::BeforeOpen);
  DataSetEvent(ds, "AfterOpen", &TDataSet::AfterOpen);
  DataSetEvent(ds, "BeforeClose", &TDataSet::BeforeClose);
  DataSetEvent(ds, "AfterClose", &TDataSet::AfterClose);
  DataSetEvent(ds, "BeforeScroll", &TDataSet::BeforeScroll);
  DataSetEvent(ds, "AfterScroll", &TDataSet::AfterScroll);
  DataSetEvent(ds, "BeforeEdit", &TDataSet::BeforeEdit);
  DataSetEvent(ds, "AfterEdit", &TDataSet::AfterEdit);
  DataSetEvent(ds, "BeforePost", &TDataSet::BeforePost);
  DataSetEvent(ds, "AfterPost", &TDataSet::AfterPost);
  DataSetEvent(ds, "BeforeCancel", &TDataSet::BeforeCancel);
  DataSetEvent(ds, "AfterCancel", &TDataSet::AfterCancel);
  // Every DataSetEvent call has to come before this line, since the events are added to this same
  // registration.
  ds.Register();

  // One setter serves both "SQL" and "SQL.Strings", so either spelling in a resource fills the
  // same statement text.
  auto sql = [](TQuery* q, const V& v, C&) { q->SetSQL(v.AsStrings()); };
  TClassRegistration<TQuery>("TQuery", "TDataSet")
      .Creatable()
      .Property("SQL", sql)
      .Property("SQL.Strings", sql)
      .Property("DatabaseName", [](TQuery* q, const V& v, C&) { q->SetDatabaseName(v.AsString()); })
      .Property("SessionName", [](TQuery* q, const V& v, C&) { q->SetSessionName(v.AsString()); })
      .Property("ParamCheck", [](TQuery* q, const V& v, C&) { q->SetParamCheck(v.AsBoolean()); })
      .Property("RequestLive", [](TQuery* q, const V& v, C&) { q->SetRequestLive(v.AsBoolean()); })
      .Property("UniDirectional", [](TQuery* q, const V& v, C&) { q->SetUniDirectional(v.AsBoolean()); })
      .Property("UpdateObject", [](TQuery* q, const V& v, C& ctx) {
        // The setter runs from the callback, not directly, so it receives the component the
        // context resolves for this value.
        ctx.Reference<TComponent>(v, [q](TComponent* o) { q->SetUpdateObject(o); });
      })
      .Property("ParamData", [](TQuery* q, const V& v, C&) {
        // Each item of the collection describes one parameter, given by its own Name, DataType and
        // ParamType properties.
        if (v.kind != V::Kind::Collection) throw EResourceValue("expected a collection of parameters");
        for (const TResourceItem& item : v.items) {
          String name;
          // An item without DataType gets ftUnknown, and one without ParamType gets ptInput.
          TFieldType type = ftUnknown;
          TParamType ptype = ptInput;
          // Names compare case-insensitively; Size and Value are accepted and dropped, and any
          // other name stops the load with EResourceValue.
          for (const TResourceProperty& p : item.properties) {
            if (SameText(p.name, "Name")) name = p.value.AsString();
            else if (SameText(p.name, "DataType")) type = FieldTypeValue(p.value);
            else if (SameText(p.name, "ParamType"))
              ptype = static_cast<TParamType>(p.value.AsEnum({"ptUnknown", "ptInput", "ptOutput", "ptInputOutput", "ptResult"}));
            else if (!SameText(p.name, "Size") && !SameText(p.name, "Value"))
              throw EResourceValue("unknown parameter property " + p.name);
          }
          if (name.empty()) throw EResourceValue("a parameter without a name");
          // An existing parameter of that name is reused, so two items both named "Id" leave one
          // parameter with the second item's types.
          TParam* param = q->Params().FindParam(name);
          if (!param) param = q->Params().CreateParam(type, name, ptype);
          // Set again because a parameter that was found, not created, would otherwise keep its
          // earlier types.
          param->SetDataType(type);
          param->SetParamType(ptype);
        }
      })
      .Register();

  // Shared by "Params" and "Params.Strings", so both spellings set the same connection parameter
  // list.
  auto params = [](TDatabase* d, const V& v, C&) { d->SetParams(v.AsStrings()); };
  TClassRegistration<TDatabase>("TDatabase", "TComponent")
      .Creatable()
      .Property("DatabaseName", [](TDatabase* d, const V& v, C&) { d->SetDatabaseName(v.AsString()); })
      .Property("DriverName", [](TDatabase* d, const V& v, C&) { d->SetDriverName(v.AsString()); })
      .Property("AliasName", [](TDatabase* d, const V& v, C&) { d->SetAliasName(v.AsString()); })
      .Property("SessionName", [](TDatabase* d, const V& v, C&) { d->SetSessionName(v.AsString()); })
      .Property("Params", params)
      .Property("Params.Strings", params)
      .Property("LoginPrompt", [](TDatabase* d, const V& v, C&) { d->SetLoginPrompt(v.AsBoolean()); })
      .Property("KeepConnection", [](TDatabase* d, const V& v, C&) { d->SetKeepConnection(v.AsBoolean()); })
      .Property("Connected", [](TDatabase* d, const V& v, C& ctx) { ctx.Pending().Set(d, "Connected", v.AsBoolean()); })
      .Property("BeforeConnect", [](TDatabase* d, const V& v, C& ctx) { d->BeforeConnect = ctx.Handler<TNotifyEvent>(v); })
      .Property("AfterConnect", [](TDatabase* d, const V& v, C& ctx) { d->AfterConnect = ctx.Handler<TNotifyEvent>(v); })
      .Property("BeforeDisconnect", [](TDatabase* d, const V& v, C& ctx) { d->BeforeDisconnect = ctx.Handler<TNotifyEvent>(v); })
      .Property("AfterDisconnect", [](TDatabase* d, const V& v, C& ctx) { d->AfterDisconnect = ctx.Handler<TNotifyEvent>(v); })
      .Loaded([](TDatabase* d, TLoadPending& pending) {
        // Connected is held back like Active, so connecting sees DatabaseName, DriverName,
        // AliasName and Params already set; only a stored true connects.
        if (pending.Take(d, "Connected")) d->SetConnected(true);
      })
      .Ignore({"TransIsolation", "HandleShared", "ReadOnly", "Exclusive"})
      .Register();

  // The data source's DataSet, like UpdateObject, is assigned through the reference callback.
  TClassRegistration<TDataSource>("TDataSource", "TComponent")
      .Creatable()
      .Property("DataSet", [](TDataSource* s, const V& v, C& ctx) {
        ctx.Reference<TDataSet>(v, [s](TDataSet* d) { s->SetDataSet(d); });
      })
      .Property("Enabled", [](TDataSource* s, const V& v, C&) { s->SetEnabled(v.AsBoolean()); })
      .Property("AutoEdit", [](TDataSource* s, const V& v, C&) { s->SetAutoEdit(v.AsBoolean()); })
      .Property("OnDataChange", [](TDataSource* s, const V& v, C& ctx) { s->OnDataChange = ctx.Handler<TDataChangeEvent>(v); })
      .Property("OnStateChange", [](TDataSource* s, const V& v, C& ctx) { s->OnStateChange = ctx.Handler<TNotifyEvent>(v); })
      .Register();
}
