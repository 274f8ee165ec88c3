#pragma once
// TObject, method events, TComponent ownership and TStringList.
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "rtl/SysUtils.h"

class QRTL_API TObject {
 public:
  TObject();
  virtual ~TObject();
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  // Name of the most derived class as the system names it ("TF_Erro"); classes override it.
  virtual String ClassName() const;
};

// Frees an object through a pointer and clears the pointer (the component library's FreeAndNil).
template <class T>
void FreeAndNil(T*& p) {
  T* tmp = p;
  p = nullptr;
  delete tmp;
}

// A method bound to an object: the object pointer and an identity of the method, so that two
// events can be compared ("is this handler the one I installed?") and rebound.
template <class... Args>
class TMethodEvent {
 public:
  TMethodEvent() = default;
  TMethodEvent(std::nullptr_t) {}

  template <class T>
  TMethodEvent(T* object, void (T::*method)(Args...)) : data_(object) {
    static_assert(sizeof(method) <= sizeof(code_), "member pointer too large");
    std::memcpy(code_, &method, sizeof(method));
    call_ = [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
  }

  // A free function or lambda with an explicit identity (for events bound by name).
  static TMethodEvent FromFunction(void* data, const void* identity, std::function<void(Args...)> f) {
    TMethodEvent e;
    e.data_ = data;
    std::memcpy(e.code_, &identity, sizeof(identity));
    e.call_ = std::move(f);
    return e;
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  void operator()(Args... args) const {
    if (call_) call_(std::forward<Args>(args)...);
  }
  bool operator==(const TMethodEvent& o) const {
    return data_ == o.data_ && std::memcmp(code_, o.code_, sizeof(code_)) == 0 &&
           static_cast<bool>(call_) == static_cast<bool>(o.call_);
  }
  bool operator!=(const TMethodEvent& o) const { return !(*this == o); }
  const void* Data() const { return data_; }

 private:
  const void* data_ = nullptr;
  alignas(void*) unsigned char code_[2 * sizeof(void*)] = {};
  std::function<void(Args...)> call_;
};

using TNotifyEvent = TMethodEvent<TObject*>;

enum class TOperation { opInsert, opRemove };

// Ownership: a component destroys what it owns, in reverse order of creation, when it is destroyed.
// Components that asked for free notification hear of each other's destruction.
class QRTL_API TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  String ClassName() const override;

  TComponent* Owner() const { return owner_; }
  const String& Name() const { return name_; }
  virtual void SetName(const String& name);
  intptr_t Tag() const { return tag_; }
  void SetTag(intptr_t tag) { tag_ = tag; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  // Case-insensitive search among the owned components.
  TComponent* FindComponent(const String& name) const;

  void InsertComponent(TComponent* c);  // takes ownership
  void RemoveComponent(TComponent* c);  // gives it up without destroying it
  void DestroyComponents();

  // Both sides are told (Notification with opRemove) when either is destroyed.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

  bool Destroying() const { return destroying_; }

 protected:
  // Hears of components inserted into or removed from this one's owner tree and of the destruction
  // of those that asked for free notification. The base passes the news on to everything this
  // component owns (so siblings under one owner forget each other without free notification) and
  // forgets a removed component's free notification: overrides call it. Components freed by their
  // owner's destruction are not announced to their siblings.
  virtual void Notification(TComponent* component, TOperation operation);

 private:
  TComponent* owner_ = nullptr;
  String name_;
  intptr_t tag_ = 0;
  bool destroying_ = false;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> free_notifies_;
};

// A list of strings with an attached object slot per item and name=value access.
class QRTL_API TStringList : public TObject {
 public:
  TStringList();
  TStringList(std::initializer_list<String> items);
  TStringList(const TStringList& other);
  TStringList& operator=(const TStringList& other);
  ~TStringList() override;
  String ClassName() const override;

  int Count() const { return static_cast<int>(items_.size()); }
  const String& operator[](int index) const { return Get(index); }
  const String& Get(int index) const;
  void Put(int index, const String& s);
  TObject* Objects(int index) const;
  void SetObject(int index, TObject* object);

  int Add(const String& s);
  int AddObject(const String& s, TObject* object);
  void Insert(int index, const String& s);
  void InsertObject(int index, const String& s, TObject* object);
  void Delete(int index);
  void Clear();
  void Assign(const TStringList& other);
  void AddStrings(const TStringList& other);
  int IndexOf(const String& s) const;  // case-insensitive, as the component library does

  // Lines joined with CR LF after each line; setting splits on CR LF, LF or CR.
  String Text() const;
  void SetText(const String& text);
  String CommaText() const;
  void SetCommaText(const String& text);

  String Names(int index) const;
  String ValueFromIndex(int index) const;
  String Values(const String& name) const;  // "" when absent
  void SetValues(const String& name, const String& value);  // "" removes the line
  int IndexOfName(const String& name) const;  // case-insensitive

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  void Sort();

  // Called after each change (controls that show a list follow it).
  std::function<void()> OnChange;

  std::vector<String> ToVector() const;

 private:
  void Changed();
  struct Item {
    String text;
    TObject* object = nullptr;
  };
  std::vector<Item> items_;
  bool sorted_ = false;
};

using TStrings = TStringList;
