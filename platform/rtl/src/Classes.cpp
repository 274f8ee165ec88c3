/*
 * Components form an ownership tree: a component created with an owner joins that owner's list,
 * and the owner's destructor deletes it, the most recently added child first. FreeNotification
 * links two components in both directions, so each learns through Notification(opRemove) when the
 * other is destroyed. Notification also passes each event on to the owned components. TStringList
 * holds pairs of text and object pointer and can keep them in case-insensitive order. It reads and
 * writes line, comma and name=value forms, and calls OnChange through Changed after each mutation.
 */
#include "rtl/Classes.h"

#include <algorithm>

TObject::TObject() = default;
TObject::~TObject() = default;
String TObject::ClassName() const { return "TObject"; }

// ---------------------------------------------------------------------------------------------
// TComponent

TComponent::TComponent(TComponent* owner) {
  // The owner's Notification(opInsert) runs here, before any derived constructor of this component
  // has run.
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Everything this component owns is going too; let the owned ones see it while they still run.
  auto mark = [](auto& self, TComponent* c) -> void {
    c->destroying_ = true;
    for (TComponent* child : c->components_) self(self, child);
  };
  mark(mark, this);
  // Tell everybody who asked that we are going, and forget them.
  std::vector<TComponent*> notifies;
  // Swapping empties this component's own list first, so calls back into it during the
  // notifications find nothing to walk or erase.
  notifies.swap(free_notifies_);
  for (TComponent* other : notifies) {
    auto& theirs = other->free_notifies_;
    // The other side drops its link to this component before it is told, so it keeps no pointer to
    // a component being destroyed.
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    other->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  // owner_ is null when the owner itself is deleting this component in DestroyComponents, so that
  // owner's list is not touched a second time.
  if (owner_) owner_->RemoveComponent(this);
}

String TComponent::ClassName() const { return "TComponent"; }

void TComponent::SetName(const String& name) { name_ = name; }

TComponent* TComponent::FindComponent(const String& name) const {
  // An empty name never matches. Only direct children are searched, case-insensitively, and the
  // first match wins.
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->name_, name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* c) {
  // Inserting again into the same owner adds no duplicate and sends no second opInsert. Moving a
  // component from another owner sends that owner opRemove first.
  if (!c || c->owner_ == this) return;
  if (c->owner_) c->owner_->RemoveComponent(c);
  c->owner_ = this;
  components_.push_back(c);
  Notification(c, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  // A component not owned here is ignored, and no notification is sent.
  if (it == components_.end()) return;
  components_.erase(it);
  c->owner_ = nullptr;
  Notification(c, TOperation::opRemove);
}

void TComponent::DestroyComponents() {
  // Reverse order of creation; a component may destroy siblings while it goes, so re-read the end.
  // The siblings are not told: they go too. Those that asked for free notification hear it from
  // the component's own destructor.
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    // With owner_ cleared, the child's destructor skips RemoveComponent, so this owner gets no
    // opRemove for children it is deleting itself.
    last->owner_ = nullptr;
    delete last;
  }
}

void TComponent::FreeNotification(TComponent* other) {
  if (!other || other == this) return;
  // The link is kept on both sides, each entry once, so repeated calls add nothing. Null and self
  // are ignored.
  if (std::find(free_notifies_.begin(), free_notifies_.end(), other) == free_notifies_.end())
    free_notifies_.push_back(other);
  auto& theirs = other->free_notifies_;
  if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (!other) return;
  // Unlinks both sides; a missing entry on either side is not an error.
  free_notifies_.erase(std::remove(free_notifies_.begin(), free_notifies_.end(), other),
                       free_notifies_.end());
  auto& theirs = other->free_notifies_;
  theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

// Passes the news on to everything this component owns, so siblings forget one another without
// asking for free notification; overrides call it.
void TComponent::Notification(TComponent* component, TOperation operation) {
  // On opRemove the departed component leaves this list, so this component's own destructor cannot
  // notify a deleted object. The loop runs from the last child down and skips the component the
  // news is about.
  if (operation == TOperation::opRemove && component)
    free_notifies_.erase(std::remove(free_notifies_.begin(), free_notifies_.end(), component), free_notifies_.end());
  // An owned component may free others while it hears the news; re-check the bound each time.
  for (size_t i = components_.size(); i-- > 0;)
    if (i < components_.size() && components_[i] != component) components_[i]->Notification(component, operation);
}

// ---------------------------------------------------------------------------------------------
// TStringList

TStringList::TStringList() = default;
TStringList::TStringList(std::initializer_list<String> items) {
  for (const auto& s : items) items_.push_back({s, nullptr});
}
// Only the items and the sorted flag are copied; other members, OnChange among them, start from
// their defaults.
TStringList::TStringList(const TStringList& other) : TObject(), items_(other.items_), sorted_(other.sorted_) {}
TStringList& TStringList::operator=(const TStringList& other) {
  // Copies the items only. This list keeps its own sorted flag and OnChange handler, and that
  // handler fires.
  Assign(other);
  return *this;
}
TStringList::~TStringList() = default;
String TStringList::ClassName() const { return "TStringList"; }

static void CheckIndex(int index, int count) {
  // Valid indexes run from 0 to count-1; anything else throws, negative indexes included.
  if (index < 0 || index >= count)
    throw Exception("List index out of bounds (" + IntToStr(index) + ")");
}

const String& TStringList::Get(int index) const {
  CheckIndex(index, Count());
  return items_[index].text;
}

void TStringList::Put(int index, const String& s) {
  CheckIndex(index, Count());
  items_[index].text = s;
  Changed();
}

TObject* TStringList::Objects(int index) const {
  CheckIndex(index, Count());
  return items_[index].object;
}

void TStringList::SetObject(int index, TObject* object) {
  CheckIndex(index, Count());
  items_[index].object = object;
  Changed();
}

int TStringList::Add(const String& s) { return AddObject(s, nullptr); }

int TStringList::AddObject(const String& s, TObject* object) {
  if (sorted_) {
    // upper_bound places the new item after every case-insensitively equal one, so equal items
    // stay in insertion order. Adding "b" to "a","B","c" lands at index 2, and 2 is returned.
    auto it = std::upper_bound(items_.begin(), items_.end(), s,
                               [](const String& a, const Item& b) { return CompareText(a, b.text) < 0; });
    auto pos = static_cast<int>(it - items_.begin());
    items_.insert(it, {s, object});
    Changed();
    return pos;
  }
  items_.push_back({s, object});
  Changed();
  return Count() - 1;
}

void TStringList::Insert(int index, const String& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(int index, const String& s, TObject* object) {
  // Count itself is a valid position here and appends. Only indexes outside 0..Count reach
  // CheckIndex, which then throws.
  if (index < 0 || index > Count()) CheckIndex(index, Count());
  items_.insert(items_.begin() + index, {s, object});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count());
  items_.erase(items_.begin() + index);
  Changed();
}

void TStringList::Clear() {
  // An already empty list fires no OnChange.
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

void TStringList::Assign(const TStringList& other) {
  if (&other == this) return;
  items_ = other.items_;
  Changed();
}

void TStringList::AddStrings(const TStringList& other) {
  // Copying first keeps AddStrings(*this) from appending to the vector it is reading, which would
  // invalidate the iteration.
  auto copy = other.items_;
  for (auto& it : copy) items_.push_back(it);
  Changed();
}

int TStringList::IndexOf(const String& s) const {
  // The match ignores case and the first one wins; -1 means there is none.
  for (int i = 0; i < Count(); ++i)
    if (SameText(items_[i].text, s)) return i;
  return -1;
}

String TStringList::Text() const {
  String out;
  for (const auto& it : items_) {
    out += it.text;
    // Every line ends in CR LF, the last one included; an empty list gives an empty string.
    out += "\r\n";
  }
  return out;
}

void TStringList::SetText(const String& text) {
  items_.clear();
  size_t i = 0, n = text.size();
  while (i < n) {
    size_t j = i;
    while (j < n && text[j] != '\r' && text[j] != '\n') ++j;
    items_.push_back({text.substr(i, j - i), nullptr});
    // A line ends at CR LF, at a lone CR or at a lone LF, and a final break adds no empty line:
    // "a\r\n\nb" gives "a", "", "b".
    if (j < n) {
      if (text[j] == '\r') {
        ++j;
        if (j < n && text[j] == '\n') ++j;
      } else {
        ++j;
      }
    }
    i = j;
  }
  if (sorted_) Sort();
  Changed();
}

String TStringList::CommaText() const {
  String out;
  for (int i = 0; i < Count(); ++i) {
    if (i) out += ',';
    const String& s = items_[i].text;
    // An item is quoted when it is empty or holds a byte up to space, a comma or a quote, and its
    // inner quotes are doubled: the items x, a b and c"d give x,"a b","c""d".
    bool quote = s.empty() || std::any_of(s.begin(), s.end(), [](char c) {
      return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"';
    });
    if (!quote) {
      out += s;
      continue;
    }
    out += '"';
    for (char c : s) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

// Items split at commas; blanks and control characters around items are dropped, quoted items
// keep them and double their quotes; an empty place between commas (or after the last) is an item.
void TStringList::SetCommaText(const String& text) {
  items_.clear();
  // Any byte up to space except NUL counts as blank, so blanks separate unquoted items just as
  // commas do: "a b" gives two items.
  auto blank = [](char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; };
  size_t i = 0, n = text.size();
  while (i < n && blank(text[i])) ++i;
  while (i < n) {
    String item;
    if (text[i] == '"') {
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          // Two quotes in a row inside a quoted item stand for one quote. An unclosed quote takes
          // the rest of the text.
          if (i + 1 < n && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < n && !blank(text[i]) && text[i] != ',') item += text[i++];
    }
    // A comma with nothing before it still yields an item: ",b" gives "" and "b".
    items_.push_back({item, nullptr});
    while (i < n && blank(text[i])) ++i;
    if (i < n && text[i] == ',') {
      ++i;
      if (i == n) items_.push_back({"", nullptr});
      while (i < n && blank(text[i])) ++i;
    }
  }
  if (sorted_) Sort();
  Changed();
}

String TStringList::Names(int index) const {
  // The split falls at the first '='. A line without one has an empty name and an empty value.
  const String& s = Get(index);
  auto p = s.find('=');
  return p == String::npos ? String() : s.substr(0, p);
}

String TStringList::ValueFromIndex(int index) const {
  const String& s = Get(index);
  auto p = s.find('=');
  return p == String::npos ? String() : s.substr(p + 1);
}

int TStringList::IndexOfName(const String& name) const {
  for (int i = 0; i < Count(); ++i) {
    const String& s = items_[i].text;
    auto p = s.find('=');
    // Lines without '=' never match.
    if (p != String::npos && SameText(s.substr(0, p), name)) return i;
  }
  return -1;
}

String TStringList::Values(const String& name) const {
  int i = IndexOfName(name);
  return i < 0 ? String() : ValueFromIndex(i);
}

void TStringList::SetValues(const String& name, const String& value) {
  int i = IndexOfName(name);
  // An empty value deletes the entry. Otherwise the line is rewritten, or appended, as name=value
  // with the name spelled as the caller gave it.
  if (value.empty()) {
    if (i >= 0) Delete(i);
    return;
  }
  if (i < 0)
    Add(name + "=" + value);
  else
    Put(i, name + "=" + value);
}

void TStringList::SetSorted(bool sorted) {
  // Switching on sorts once; switching off keeps the current order.
  if (sorted && !sorted_) Sort();
  sorted_ = sorted;
}

void TStringList::Sort() {
  // The sort is stable, so items equal apart from case keep their relative order.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return CompareText(a.text, b.text) < 0; });
  Changed();
}

std::vector<String> TStringList::ToVector() const {
  std::vector<String> v;
  v.reserve(items_.size());
  for (const auto& it : items_) v.push_back(it.text);
  return v;
}

void TStringList::Changed() {
  // Every mutation reports through this one call; with no handler set, nothing happens.
  if (OnChange) OnChange();
}
