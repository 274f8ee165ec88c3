#pragma once
// Late-bound automation: objects created by programmatic identifier ("Excel.Application") whose
// members are looked up by name, case-insensitively, when they are called. Arguments and results
// are OleVariants: a plain Variant or a reference to another automation object; an object lives
// while some OleVariant refers to it.
//
//   OleVariant app = CreateOleObject("Excel.Application");
//   OleVariant book = app.OlePropertyGet("Workbooks").OleFunction("Add", int16_t(-4167));
//   OleVariant sheet = book.OlePropertyGet("WorkSheets", 1);
//   sheet.OlePropertySet("Cells", 1, 1, "Código");     // indexed property: the value comes last
//   book.OleProcedure("SaveAs", "/tmp/a.xlsx");
//   app.OleProcedure("Quit");
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "rtl/Variant.h"

// Failures of the automation machinery: no class under that identifier, no running object, a
// member the object does not have, an object already released.
class EOleSysError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override;
};

// Errors that an automation object raises from one of its members (an index out of range, a
// refused value, a file it cannot write).
class EOleException : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override;
};

class TAutoObject;
using TAutoObjectPtr = std::shared_ptr<TAutoObject>;

enum class TInvokeKind { Method, PropertyGet, PropertyPut };

class OleVariant {
 public:
  OleVariant() = default;
  OleVariant(const Variant& v) : value_(v) {}
  OleVariant(TAutoObjectPtr object);
  template <class T, class = std::enable_if_t<std::is_constructible_v<Variant, T> &&
                                              !std::is_same_v<std::decay_t<T>, Variant> &&
                                              !std::is_same_v<std::decay_t<T>, OleVariant> &&
                                              !std::is_convertible_v<T, TObject*>>>
  OleVariant(const T& v) : value_(Variant(v)) {}

  // The marker of an omitted optional argument.
  static OleVariant Missing();

  bool IsObject() const { return static_cast<bool>(object_); }
  bool IsMissing() const { return missing_; }
  // Neither a value nor an object (a variable not yet assigned, or cleared).
  bool IsEmpty() const { return !object_ && !missing_ && value_.IsEmpty(); }
  const Variant& Value() const { return value_; }
  TAutoObject* Object() const { return object_.get(); }
  const TAutoObjectPtr& ObjectPtr() const { return object_; }
  // Lets go of the object (or value).
  void Clear();

  // The late-bound calls. EOleSysError when this holds no object or the object has no such
  // member; EOleException for what the member itself refuses.
  template <class... A>
  OleVariant OlePropertyGet(const String& name, const A&... args) const {
    return Invoke(TInvokeKind::PropertyGet, name, {OleVariant(args)...});
  }
  // The arguments of an indexed property first, the new value last.
  template <class... A>
  void OlePropertySet(const String& name, const A&... argsThenValue) const {
    Invoke(TInvokeKind::PropertyPut, name, {OleVariant(argsThenValue)...});
  }
  template <class... A>
  OleVariant OleFunction(const String& name, const A&... args) const {
    return Invoke(TInvokeKind::Method, name, {OleVariant(args)...});
  }
  template <class... A>
  void OleProcedure(const String& name, const A&... args) const {
    Invoke(TInvokeKind::Method, name, {OleVariant(args)...});
  }
  OleVariant Invoke(TInvokeKind kind, const String& name, std::vector<OleVariant> args) const;

 private:
  Variant value_;
  TAutoObjectPtr object_;
  bool missing_ = false;
};

// An automation object. Implementations compare member names case-insensitively.
class TAutoObject : public std::enable_shared_from_this<TAutoObject> {
 public:
  virtual ~TAutoObject();
  virtual String ClassName() const = 0;
  // For PropertyPut the new value is the last argument.
  virtual OleVariant Invoke(TInvokeKind kind, const String& name, std::vector<OleVariant>& args) = 0;

 protected:
  [[noreturn]] void UnknownMember(const String& name) const;
};

using TAutoClassFactory = std::function<TAutoObjectPtr()>;

// Classes by programmatic identifier (case-insensitive). Registering an identifier again replaces
// its factory; the built-in classes are there from the start.
void RegisterOleClass(const String& progId, TAutoClassFactory factory);
void UnregisterOleClass(const String& progId);

// A new object of the class; EOleSysError when no class has that identifier or the class cannot
// start (the factory's error, its message kept).
OleVariant CreateOleObject(const String& progId);
// The running object registered under the identifier; EOleSysError when there is none.
OleVariant GetActiveOleObject(const String& progId);
// Objects that a user may reach (a spreadsheet application made visible) register themselves;
// the table holds them weakly.
void RegisterActiveObject(const String& progId, const TAutoObjectPtr& object);
void RevokeActiveObject(const String& progId, const TAutoObject* object);

// Argument helpers for implementations.
namespace oleargs {
// True when argument i was given (present and not the missing marker).
bool Given(const std::vector<OleVariant>& args, size_t i);
int32_t Int(const std::vector<OleVariant>& args, size_t i, const String& member);
double Number(const std::vector<OleVariant>& args, size_t i, const String& member);
String Text(const std::vector<OleVariant>& args, size_t i, const String& member);
bool Boolean(const std::vector<OleVariant>& args, size_t i, const String& member);
void Count(const std::vector<OleVariant>& args, size_t min, size_t max, const String& member);
}  // namespace oleargs
