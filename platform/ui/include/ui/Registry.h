#pragma once
// The class registry and the form-resource loader.
//
// Every layer registers the classes that may appear in a form resource, with a factory and a
// property table; window classes register their published fields and handlers. The loader itself
// knows no class: it creates components and sets properties only through this registry. The
// registry is per binary (each plug-in carries its own copy of this static library).
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "rtl/Classes.h"

class TResourceItem;

// A value parsed from a resource: what stands to the right of "Name =".
class TResourceValue {
 public:
  enum class Kind { Ident, String, Integer, Float, Set, List, Binary, Collection };
  Kind kind = Kind::Ident;
  String text;                        // Ident, String
  Int64 integer = 0;                  // Integer
  Extended number = 0;                // Float
  std::vector<String> set;            // Set: the identifiers between [ ]
  std::vector<TResourceValue> list;   // List: the values between ( )
  std::vector<uint8_t> binary;        // Binary: the bytes between { }
  std::vector<TResourceItem> items;   // Collection: the items between < >
  int line = 0;

  // Typed reads; a value of the wrong kind throws EResourceValue with a readable reason.
  const String& AsIdent() const;
  const String& AsString() const;
  Int64 AsInteger() const;
  Extended AsFloat() const;  // integers too
  bool AsBoolean() const;    // True / False
  // An identifier out of names, in order: its index. Unknown names throw.
  int AsEnum(std::initializer_list<const char*> names) const;
  // A set of identifiers out of names: bit i set for names[i].
  unsigned AsSet(std::initializer_list<const char*> names) const;
  // A list of texts (string lists such as SQL lines or combo items).
  TStringList AsStrings() const;
  String Describe() const;
};

class TResourceProperty {
 public:
  String name;
  TResourceValue value;
  int line = 0;
};

// One item of a collection (a grid column, a report band's item list ...).
class TResourceItem {
 public:
  std::vector<TResourceProperty> properties;
  int line = 0;
};

// One "object" or "inherited" block of a resource; also the root of a shared part ("part Name:
// Class") and the place where a resource takes one in ("include Name ... end": name is the part's,
// properties are the include's settings).
class TResourceObject {
 public:
  bool inherited = false;
  bool part = false;
  bool include = false;
  String name;
  String className;
  std::vector<TResourceProperty> properties;
  std::vector<TResourceObject> children;
  int line = 0;
};

// A resource error: the message names the resource, the line and the component.
class EResourceError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EResourceError"; }
};

// A bad value inside a property setter; the loader turns it into an EResourceError with position.
class EResourceValue : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EResourceValue"; }
};

class TLoadContext;

// Values a load holds back until everything of the resource chain is loaded (a dataset's Active, a
// database's Connected). They belong to that one load: a load that fails leaves none behind.
class TLoadPending {
 public:
  void Set(TComponent* component, const String& name, bool value) { values_[{component, UpperCase(name)}] = value; }
  // The value set for the component (false when none), which is then forgotten.
  bool Take(TComponent* component, const String& name) {
    auto it = values_.find({component, UpperCase(name)});
    if (it == values_.end()) return false;
    bool v = it->second;
    values_.erase(it);
    return v;
  }

 private:
  std::map<std::pair<TComponent*, String>, bool> values_;
};

using TPropertySetter = std::function<void(TComponent* instance, const TResourceValue& value, TLoadContext& ctx)>;

// A published handler: given the window instance, the event value (a TMethodEvent<...> in std::any).
struct THandlerInfo {
  std::type_index signature = typeid(void);
  std::function<std::any(TObject* root)> make;
};

// A published field: given the root instance and a component, stores it (false: wrong type).
struct TFieldInfo {
  String name;
  std::function<bool(TObject* root, TComponent* component)> bind;
};

struct TClassInfo {
  String name;
  String base;  // "" for a root class
  std::type_index type = typeid(void);
  // Windows and data modules name their base by its C++ type; its registered name is looked up.
  std::type_index baseType = typeid(void);
  // A window or data module: its class has exactly one resource of its own, and a table of every
  // such class lets a test create each one (construct: a new instance, not yet loaded).
  bool resourceRoot = false;
  std::function<TComponent*(TComponent* owner)> construct;
  std::function<bool(const TObject* instance)> isA;
  // Creates an instance owned by owner (null for classes that resources cannot create, such as windows).
  std::function<TComponent*(TComponent* owner)> create;
  // Places a nested component inside its container (controls in their parent, menu items in their
  // menu, report objects in their band). Looked up on the child's class chain.
  std::function<void(TComponent* child, TComponent* parent)> setParent;
  // Runs when a load first touches the instance (created or inherited), before its properties.
  std::function<void(TComponent* instance)> beginLoad;
  // Runs once everything of the resource chain is loaded and every reference resolved, with the
  // values the load held back.
  std::function<void(TComponent* instance, TLoadPending& pending)> loaded;
  std::map<String, TPropertySetter> properties;  // keys in upper case ("FONT.NAME")
  std::map<String, THandlerInfo> handlers;       // keys in upper case
  std::vector<TFieldInfo> fields;
};

class TCustomForm;
class TForm;
class TDataModule;

// Windows and data modules carry the marker TResourceRoot (TCustomForm and TDataModule declare it).
template <class T>
concept ResourceRootClass = requires { typename T::TResourceRoot; };
template <class T>
inline constexpr bool kPlatformRootClass =
    std::is_same_v<T, TCustomForm> || std::is_same_v<T, TForm> || std::is_same_v<T, TDataModule>;

// The C++ name of a type without its namespaces ("TF_Erro").
String CppClassName(const std::type_info& type);

// Builder of a class's registration: properties for components, fields and handlers for windows.
//
// A window or data module declares itself with its C++ base; its name is its C++ class name and
// its base's registered name is that of the C++ base:
//   TClassRegistration<TF_Erro, TF_Single_Form5>().Field(...).Handler(...).Register();
// Components of the platform layers give their resource name and base name instead (some are
// known to resources under more than one name):
//   TClassRegistration<TButton>("TButton", "TButtonControl").Creatable().Property(...).Register();
template <class T, class Base = void>
class TClassRegistration {
 public:
  TClassRegistration()
    requires(!std::is_void_v<Base>)
  {
    static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>,
                  "the second argument must be the C++ base class of the registered class");
    static_assert(ResourceRootClass<T>, "only windows and data modules register with their C++ base");
    info_.name = CppClassName(typeid(T));
    info_.type = typeid(T);
    info_.baseType = typeid(Base);
    info_.resourceRoot = !kPlatformRootClass<T>;
    info_.construct = [](TComponent* owner) -> TComponent* { return new T(owner); };
    info_.isA = [](const TObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
  }
  TClassRegistration(const String& name, const String& base)
    requires(std::is_void_v<Base>)
  {
    static_assert(!ResourceRootClass<T> || kPlatformRootClass<T>,
                  "a window or data module registers as TClassRegistration<TClass, TBase>()");
    info_.name = name;
    info_.base = base;
    info_.type = typeid(T);
  }
  // Resources may create it (components with a (TComponent* owner) constructor).
  TClassRegistration& Creatable() {
    info_.create = [](TComponent* owner) -> TComponent* { return new T(owner); };
    return *this;
  }
  // set(T*, const TResourceValue&, TLoadContext&). Taken as it is and wrapped once: the tables hold
  // hundreds of these, and each extra std::function costs compile time.
  template <class F>
  TClassRegistration& Property(const String& name, F set) {
    info_.properties[UpperCase(name)] = [set](TComponent* c, const TResourceValue& v, TLoadContext& ctx) {
      set(static_cast<T*>(c), v, ctx);
    };
    return *this;
  }
  // Accepted and ignored (look-and-feel settings that have no meaning here).
  TClassRegistration& Ignore(std::initializer_list<const char*> names) {
    for (const char* n : names) info_.properties[UpperCase(n)] = [](TComponent*, const TResourceValue&, TLoadContext&) {};
    return *this;
  }
  template <class F>  // f(T* child, TComponent* parent)
  TClassRegistration& SetParent(F f) {
    info_.setParent = [f](TComponent* child, TComponent* parent) { f(static_cast<T*>(child), parent); };
    return *this;
  }
  template <class F>  // f(T*)
  TClassRegistration& BeginLoad(F f) {
    info_.beginLoad = [f](TComponent* c) { f(static_cast<T*>(c)); };
    return *this;
  }
  template <class F>  // f(T*) or f(T*, TLoadPending&)
  TClassRegistration& Loaded(F f) {
    if constexpr (std::is_invocable_v<F, T*, TLoadPending&>)
      info_.loaded = [f](TComponent* c, TLoadPending& pending) { f(static_cast<T*>(c), pending); };
    else
      info_.loaded = [f](TComponent* c, TLoadPending&) { f(static_cast<T*>(c)); };
    return *this;
  }
  // A published component field of a window: bound to the component of that name after loading.
  template <class C>
  TClassRegistration& Field(const String& name, C* T::*member) {
    info_.fields.push_back({name, [member](TObject* root, TComponent* c) {
                              C* typed = dynamic_cast<C*>(c);
                              if (!typed) return false;
                              static_cast<T*>(root)->*member = typed;
                              return true;
                            }});
    return *this;
  }
  // A published handler of a window, found by name when a resource binds an event to it.
  template <class... Args>
  TClassRegistration& Handler(const String& name, void (T::*method)(Args...)) {
    THandlerInfo h;
    h.signature = typeid(TMethodEvent<Args...>);
    h.make = [method](TObject* root) -> std::any {
      return TMethodEvent<Args...>(static_cast<T*>(root), method);
    };
    info_.handlers[UpperCase(name)] = std::move(h);
    return *this;
  }
  // Enters the class into this binary's registry; returns true so it can initialise a static.
  bool Register();
  TClassInfo& Info() { return info_; }

 private:
  TClassInfo info_;
};

// Registry of this binary.
void RegisterClassInfo(TClassInfo info);
const TClassInfo* FindClassInfo(const String& name);  // case-insensitive
const TClassInfo* FindClassInfo(std::type_index type);
// Every registered window and data module class (the classes with a resource of their own).
std::vector<const TClassInfo*> RegisteredRootClasses();
// What is wrong between the registered classes and the resources of this binary: a resource whose
// root class is not registered, two resources of one class, a window or data module class without
// a resource or with an unknown base. Empty when all is well; the loader refuses the same.
std::vector<String> CheckClassesAndResources();
// The registered name of an instance's most derived registered class ("" when none).
String RegisteredClassName(const TObject* instance);

template <class T, class Base>
bool TClassRegistration<T, Base>::Register() {
  RegisterClassInfo(std::move(info_));
  return true;
}

// Resources of this binary: name (the file name) and text. quorm_add_resources() generates calls.
void RegisterResource(const String& name, const String& text);
// The text of the resource whose root object is of class className; "" when none.
bool FindResourceForClass(const String& className, String& resourceName, String& text);
// The text of the shared part of that name ("part Name: Class"); false when none.
bool FindResourcePart(const String& partName, String& resourceName, String& text);
// Parses a resource text (EResourceError on syntax errors).
TResourceObject ParseResource(const String& resourceName, const String& text);

// State of one load: resolves handler names and component references for property setters.
class TLoadContext {
 public:
  TLoadContext(TComponent* root, String resourceName, TLoadPending& pending);
  TComponent* Root() const { return root_; }
  // The values this load holds back for the loaded hooks.
  TLoadPending& Pending() { return pending_; }
  const String& ResourceName() const { return resource_; }
  bool Loading() const { return true; }

  // The event a handler name stands for, resolved on the root's class chain, most derived first.
  template <class E>
  E Handler(const TResourceValue& v) {
    std::any a = ResolveHandler(v.AsIdent(), typeid(E));
    if (!a.has_value()) return E();
    return std::any_cast<E>(a);
  }
  // A reference to another component of the window by name, resolved after the whole load
  // (references may point forward). Names with a dot ("DataModule_Library.Database1") look in
  // the named global root (see RegisterGlobalRoot).
  template <class C>
  void Reference(const TResourceValue& v, std::function<void(C*)> assign) {
    AddFixup(v.AsIdent(), [assign](TComponent* c) -> bool {
      if (!c) {
        assign(nullptr);
        return true;
      }
      C* typed = dynamic_cast<C*>(c);
      if (!typed) return false;
      assign(typed);
      return true;
    });
  }

  // Internal to the loader.
  void SetPosition(int line, const String& component, const String& property);
  // The resource whose lines the load reads now (an included part's, then the includer's again).
  void SetResourceName(const String& name) { resource_ = name; }
  [[noreturn]] void Fail(const String& message) const;
  String Where() const;
  std::any ResolveHandler(const String& name, std::type_index signature);
  void AddFixup(const String& name, std::function<bool(TComponent*)> assign);
  void RunFixups();

 private:
  struct Fixup {
    String name;
    std::function<bool(TComponent*)> assign;
    int line;
    String resource, component, property;
  };
  TComponent* root_;
  String resource_;
  TLoadPending& pending_;
  int line_ = 0;
  String component_, property_;
  std::vector<Fixup> fixups_;
};

// Roots other resources may refer to by "Root.Component" (the shared data module, for instance).
void RegisterGlobalRoot(TComponent* root);
void UnregisterGlobalRoot(TComponent* root);

// Loads into root the resources of its class chain, root base first, then binds published fields
// and runs the loaded hooks. EResourceError names resource, line and component.
void LoadResources(TComponent* root);
// Loads one resource text into root as if it were the resource of root's class (tests, tools).
void LoadResourceText(TComponent* root, const String& resourceName, const String& text);

// Registers the classes of this layer (and of the database layer, when present); runs once, and
// the registry calls it itself before the first lookup.
void RegisterUiClasses();
// Other layers add their registration function here; each runs once before the first lookup.
void AddClassRegistrar(void (*registrar)());
