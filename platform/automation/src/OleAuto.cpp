/*
 * Keeps a process-wide registry of class factories and weakly held running objects, both keyed by
 * upper-cased identifier and guarded by one mutex. It also implements the OleVariant call path and
 * the argument helpers. The built-in classes enter the factory table lazily, on the first call
 * that touches it, so later registrations replace them. The oleargs helpers turn an absent
 * argument into EOleSysError and a value of the wrong kind into EOleException.
 */
#include "automation/OleAuto.h"

#include <map>
#include <mutex>

#include "Builtin.h"

const char* EOleSysError::ClassName() const noexcept { return "EOleSysError"; }
const char* EOleException::ClassName() const noexcept { return "EOleException"; }

namespace {

struct Registry {
  std::mutex mutex;
  // Upper-casing the key makes lookup case-insensitive: "excel.application" and
  // "Excel.Application" both find the entry stored under "EXCEL.APPLICATION".
  std::map<String, TAutoClassFactory> classes;                 // keys in upper case
  std::map<String, std::weak_ptr<TAutoObject>> running;        // keys in upper case
  bool builtins = false;
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

void EnsureBuiltins(Registry& r) {
  if (r.builtins) return;
  r.builtins = true;
  // Every function that changes or reads classes runs this first, so the built-ins are already
  // present when RegisterOleClass assigns over one of them, and its factory wins.
  for (auto& [id, f] : automation_impl::BuiltinClasses()) r.classes.emplace(UpperCase(id), f);
}

}  // namespace

OleVariant::OleVariant(TAutoObjectPtr object) : object_(std::move(object)) {}

OleVariant OleVariant::Missing() {
  OleVariant v;
  v.missing_ = true;
  return v;
}

void OleVariant::Clear() {
  object_.reset();
  value_ = Variant();
  missing_ = false;
}

// args is taken by value because TAutoObject::Invoke takes a mutable reference; the object may
// change the vector without touching the caller's arguments.
OleVariant OleVariant::Invoke(TInvokeKind kind, const String& name, std::vector<OleVariant> args) const {
  if (!object_)
    throw EOleSysError("A variável não contém um objeto de automação; o membro \"" + name +
                       "\" não pode ser chamado.");
  TAutoObjectPtr keep = object_;  // the call may drop the last other reference
  return keep->Invoke(kind, name, args);
}

TAutoObject::~TAutoObject() = default;

void TAutoObject::UnknownMember(const String& name) const {
  throw EOleSysError("Nome desconhecido: o objeto " + ClassName() + " não tem o membro \"" + name + "\".");
}

void RegisterOleClass(const String& progId, TAutoClassFactory factory) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  EnsureBuiltins(r);
  r.classes[UpperCase(progId)] = std::move(factory);
}

void UnregisterOleClass(const String& progId) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  EnsureBuiltins(r);
  r.classes.erase(UpperCase(progId));
}

OleVariant CreateOleObject(const String& progId) {
  // The factory is copied out under the lock and called after the lock is released, so a factory
  // may itself call the registry functions without deadlocking on the non-recursive mutex.
  TAutoClassFactory factory;
  {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    EnsureBuiltins(r);
    auto it = r.classes.find(UpperCase(progId));
    if (it != r.classes.end()) factory = it->second;
  }
  if (!factory)
    throw EOleSysError("Sequência de caracteres de classe inválida: não há objeto de automação \"" + progId +
                       "\" neste computador.");
  TAutoObjectPtr object;
  // EOleSysError passes through unchanged, any other Exception becomes an EOleSysError with the
  // same message, and exceptions outside the Exception hierarchy propagate as they are.
  try {
    object = factory();
  } catch (const EOleSysError&) {
    throw;
  } catch (const Exception& e) {
    throw EOleSysError(e.Message());
  }
  if (!object) throw EOleSysError("O objeto de automação \"" + progId + "\" não pôde ser criado.");
  return OleVariant(object);
}

OleVariant GetActiveOleObject(const String& progId) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.running.find(UpperCase(progId));
  if (it != r.running.end()) {
    // An entry whose object has gone is removed on the way to the error.
    if (TAutoObjectPtr p = it->second.lock()) return OleVariant(p);
    r.running.erase(it);
  }
  throw EOleSysError("Operação não disponível: não há objeto \"" + progId + "\" em execução.");
}

void RegisterActiveObject(const String& progId, const TAutoObjectPtr& object) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Only a weak reference is stored, so registering does not keep the object alive; a later
  // registration under the same identifier replaces the earlier one.
  r.running[UpperCase(progId)] = object;
}

void RevokeActiveObject(const String& progId, const TAutoObject* object) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.running.find(UpperCase(progId));
  if (it == r.running.end()) return;
  TAutoObjectPtr p = it->second.lock();
  // Erases only when the entry has expired or is this very object, so revoking a replaced object
  // leaves the newer registration in place. Inside an object's destructor its weak entry already
  // fails to lock and is erased.
  if (!p || p.get() == object) r.running.erase(it);
}

namespace oleargs {

// An index past the end counts as not given, so callers may pass fewer arguments than a member
// accepts.
bool Given(const std::vector<OleVariant>& args, size_t i) { return i < args.size() && !args[i].IsMissing(); }

namespace {
const Variant& ValueOf(const std::vector<OleVariant>& args, size_t i, const String& member) {
  if (!Given(args, i))
    throw EOleSysError("Parâmetro não opcional: falta o argumento " + IntToStr(static_cast<Int64>(i) + 1) +
                       " de \"" + member + "\".");
  if (args[i].IsObject())
    throw EOleException("Tipos incompatíveis: o argumento " + IntToStr(static_cast<Int64>(i) + 1) + " de \"" +
                        member + "\" é um objeto.");
  return args[i].Value();
}
template <class F>
auto Convert(const std::vector<OleVariant>& args, size_t i, const String& member, F f) {
  const Variant& v = ValueOf(args, i, member);
  // Only EVariantError becomes an EOleException quoting the value's text; other exceptions from
  // the conversion propagate unchanged.
  try {
    return f(v);
  } catch (const EVariantError&) {
    throw EOleException("Tipos incompatíveis: o argumento " + IntToStr(static_cast<Int64>(i) + 1) + " de \"" +
                        member + "\" não serve (" + VarToStr(v) + ").");
  }
}
}  // namespace

int32_t Int(const std::vector<OleVariant>& args, size_t i, const String& member) {
  return Convert(args, i, member, [](const Variant& v) { return v.AsInteger(); });
}
double Number(const std::vector<OleVariant>& args, size_t i, const String& member) {
  return Convert(args, i, member, [](const Variant& v) { return v.AsDouble(); });
}
String Text(const std::vector<OleVariant>& args, size_t i, const String& member) {
  return Convert(args, i, member, [](const Variant& v) { return v.AsString(); });
}
bool Boolean(const std::vector<OleVariant>& args, size_t i, const String& member) {
  return Convert(args, i, member, [](const Variant& v) { return v.AsBoolean(); });
}
void Count(const std::vector<OleVariant>& args, size_t min, size_t max, const String& member) {
  if (args.size() < min || args.size() > max)
    throw EOleSysError("Número de parâmetros inválido em \"" + member + "\".");
}

}  // namespace oleargs
