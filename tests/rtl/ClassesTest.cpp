/*
 * Tests the component runtime and its string helpers. Components form an ownership tree: deleting
 * an owner destroys what it owns, and removals are announced through Notification. These
 * announcements go to free-notification partners and to siblings through their common owner.
 * String lists are checked for line and comma text, name=value pairs, sorted insertion and the
 * object slot kept beside each item. Events are checked for equality by bound object and method or
 * identity. Free string and integer functions are checked for trimming, case, replacement, 1-based
 * positions and 32-bit integer parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/Classes.h"

namespace {

// Probe destructors write here, so each test points it at its own local log before creating any
// Probe, and keeps that log alive until every Probe is deleted.
std::vector<std::string>* g_log = nullptr;

// Logs "~name" from its destructor body and "name forgets other" when told that a component it
// does not own is being removed.
class Probe : public TComponent {
 public:
  Probe(TComponent* owner, const char* name) : TComponent(owner) { SetName(name); }
  ~Probe() override { g_log->push_back("~" + Name()); }

 protected:
  void Notification(TComponent* c, TOperation op) override {
    // Removals of the probe's own components are skipped, so the log shows only partners
    // registered with FreeNotification.
    if (op == TOperation::opRemove && c != nullptr && c->Owner() != this) g_log->push_back(Name() + " forgets " + c->Name());
  }
};

}  // namespace

// Expected order: root's body runs first, then its direct children go last-created first (c, b,
// a). b's destructor body logs before b1, which b owns.
TEST(Component, OwnerDestroysOwnedInReverseOrderOfCreation) {
  std::vector<std::string> log;
  g_log = &log;
  auto* root = new Probe(nullptr, "root");
  new Probe(root, "a");
  auto* b = new Probe(root, "b");
  new Probe(b, "b1");
  new Probe(root, "c");
  EXPECT_EQ(root->ComponentCount(), 3);
  // The lookup ignores case: "B" finds the component named "b".
  EXPECT_EQ(root->FindComponent("B"), b);
  delete root;
  // A destructor body runs before the components it owns go.
  EXPECT_EQ(log, (std::vector<std::string>{"~root", "~c", "~b", "~b1", "~a"}));
}

TEST(Component, FreeNotificationTellsTheOtherSide) {
  std::vector<std::string> log;
  g_log = &log;
  auto* x = new Probe(nullptr, "x");
  auto* y = new Probe(nullptr, "y");
  // Registers x to hear of y's removal. Neither owns the other.
  x->FreeNotification(y);
  delete y;
  // y's destructor body logs first, and the removal notice to x follows from the base destructor.
  EXPECT_EQ(log, (std::vector<std::string>{"~y", "x forgets y"}));
  delete x;  // y is forgotten: nothing dangles
}

// Deleting an owned component takes it out of its owner's list, so deleting root afterwards does
// not reach the freed component again.
TEST(Component, FreeingAnOwnedComponentLeavesItsOwner) {
  std::vector<std::string> log;
  g_log = &log;
  auto* root = new Probe(nullptr, "root");
  auto* a = new Probe(root, "a");
  delete a;
  EXPECT_EQ(root->ComponentCount(), 0);
  delete root;
}

// SetText splits on CRLF, a lone LF or a lone CR. Text joins with CRLF and ends every item with
// one. A trailing line end adds no empty item, but an empty line between two ends is kept:
// "a\r\n\r\nb\r\n" gives three items.
TEST(StringList, TextUsesCrLfAndSplitsAnyLineEnd) {
  TStringList l;
  l.SetText("one\r\ntwo\nthree\rfour");
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l[3], "four");
  EXPECT_EQ(l.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");
  l.SetText("a\r\n\r\nb\r\n");
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l[1], "");
  l.SetText("");
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Text(), "");
}

// Names may hold spaces and are matched without regard to case. A missing name gives "". SetValues
// with an empty value removes the whole item, taking the count from 3 to 2.
TEST(StringList, ValuesAndNames) {
  TStringList l;
  l.Add("SERVER NAME=prod");
  l.Add("USER NAME=demo");
  l.Add("EMPTY=");
  EXPECT_EQ(l.Values("user name"), "demo");
  EXPECT_EQ(l.IndexOfName("Server Name"), 0);
  EXPECT_EQ(l.Values("missing"), "");
  EXPECT_EQ(l.IndexOfName("EMPTY"), 2);
  l.SetValues("USER NAME", "other");
  EXPECT_EQ(l[1], "USER NAME=other");
  l.SetValues("SERVER NAME", "");
  EXPECT_EQ(l.Count(), 2);
}

// Insert at 0 shifts "a" to index 1 with its object. Deleting index 1 brings "b" and &b down to 1.
// An index past the end throws Exception.
TEST(StringList, ObjectSlotTravelsWithItsItem) {
  TStringList l;
  TObject a, b;
  l.AddObject("a", &a);
  l.AddObject("b", &b);
  l.Insert(0, "z");
  EXPECT_EQ(l.Objects(1), &a);
  l.Delete(1);
  EXPECT_EQ(l.Objects(1), &b);
  EXPECT_THROW(l.Objects(5), Exception);
}

// Two events are equal only when both the object and the method match. A default-constructed event
// tests false.
TEST(Events, CompareByObjectAndMethod) {
  struct H : TObject {
    void A(TObject*) {}
    void B(TObject*) {}
  } h1, h2;
  TNotifyEvent e1(&h1, &H::A), e2(&h1, &H::A), e3(&h1, &H::B), e4(&h2, &H::A);
  EXPECT_EQ(e1, e2);
  EXPECT_NE(e1, e3);
  EXPECT_NE(e1, e4);
  EXPECT_FALSE(TNotifyEvent());
}

namespace {

// Holds a pointer to a sibling without asking for free notification; the owner passes the news on.
class Holder : public TComponent {
 public:
  using TComponent::TComponent;
  // Not registered for free notification. Only the owner's forwarding of removals can clear it.
  TComponent* target = nullptr;

 protected:
  void Notification(TComponent* c, TOperation op) override {
    // The base handling runs first, then the held pointer is dropped if it names the component
    // going away.
    TComponent::Notification(c, op);
    if (op == TOperation::opRemove && c == target) target = nullptr;
  }
};

}  // namespace

// Deleting panel reaches holder as panel's sibling under root, so holder->target is cleared. inner
// goes with panel, but the component inner pointed at is owned by root and stays. Root is left
// with holder and that component: two. The second case repeats this with a direct sibling.
TEST(Component, SiblingsForgetAFreedComponentThroughTheirOwner) {
  // Lives on the stack, so its destructor frees whatever it still owns when the test ends.
  TComponent root(nullptr);
  auto* holder = new Holder(&root);
  auto* panel = new TComponent(&root);
  auto* inner = new Holder(panel);  // one level down
  holder->target = panel;
  inner->target = new TComponent(&root);
  delete panel;  // takes inner with it
  EXPECT_EQ(holder->target, nullptr);
  auto* other = new TComponent(&root);
  holder->target = other;
  delete other;
  EXPECT_EQ(holder->target, nullptr);
  EXPECT_EQ(root.ComponentCount(), 2);
}

// w sits two levels below root, under an unnamed intermediate owner. Destroying() must already be
// true in w's destructor when the deletion starts at root.
TEST(Component, OwnedComponentsKnowTheyAreGoing) {
  struct Watcher : TComponent {
    using TComponent::TComponent;
    bool* seen = nullptr;
    ~Watcher() override { *seen = Destroying(); }
  };
  bool seen = false;
  auto* root = new TComponent(nullptr);
  auto* w = new Watcher(new TComponent(root));
  w->seen = &seen;
  delete root;
  EXPECT_TRUE(seen);
}

TEST(Events, RebindingAndFreeFunctions) {
  struct H : TObject {
    int calls = 0;
    void A(TObject*) { ++calls; }
  } h;
  TNotifyEvent e;
  // Calling an unbound event is allowed and does nothing.
  e(nullptr);  // unbound: nothing happens
  e = TNotifyEvent(&h, &H::A);
  e(&h);
  EXPECT_EQ(h.calls, 1);
  TNotifyEvent copy = e;
  EXPECT_EQ(copy, e);
  // Assigning nullptr unbinds the event, which then tests false.
  e = nullptr;
  EXPECT_FALSE(e);
  static const int identity = 0;
  int hits = 0;
  // FromFunction events are identified by object and identity pointer, not by the callable. f1 and
  // f2 compare equal though their lambdas differ, and f1 differs from the method-bound copy.
  auto f1 = TNotifyEvent::FromFunction(&h, &identity, [&](TObject*) { ++hits; });
  auto f2 = TNotifyEvent::FromFunction(&h, &identity, [&](TObject*) {});
  f1(nullptr);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(f1, f2);  // same object and identity
  EXPECT_NE(f1, copy);
}

// Commas and spaces both separate. Double quotes group text with spaces, and a doubled quote
// inside stands for one quote. Empty fields between commas are kept, and a trailing comma adds a
// last empty item. The writer quotes items holding a space, a quote or a tab, as well as empty
// items, so reading CommaText back gives the same list.
TEST(StringList, CommaTextSplitsAndQuotes) {
  TStringList l;
  l.SetCommaText(",a, b ,\"c d\",,");
  EXPECT_EQ(l.ToVector(), (std::vector<String>{"", "a", "b", "c d", "", ""}));
  l.SetCommaText("x y \"say \"\"hi\"\"\"");
  EXPECT_EQ(l.ToVector(), (std::vector<String>{"x", "y", "say \"hi\""}));
  TStringList m{"a", "b c", "", "x\"y", "tab\there"};
  EXPECT_EQ(m.CommaText(), "a,\"b c\",\"\",\"x\"\"y\",\"tab\there\"");
  TStringList back;
  back.SetCommaText(m.CommaText());
  EXPECT_EQ(back.ToVector(), m.ToVector());
  l.SetCommaText("");
  EXPECT_EQ(l.Count(), 0);
}

// With Sorted set, Add returns the insertion index: "banana" lands at 1, between "Apple" and
// "pear", because order ignores case. IndexOf ignores case too.
TEST(StringList, SortedListsInsertInOrderCaseInsensitively) {
  TStringList l;
  l.SetSorted(true);
  l.Add("pear");
  l.Add("Apple");
  EXPECT_EQ(l.Add("banana"), 1);
  EXPECT_EQ(l.ToVector(), (std::vector<String>{"Apple", "banana", "pear"}));
  EXPECT_EQ(l.IndexOf("APPLE"), 0);
  int changes = 0;
  l.OnChange = [&] { ++changes; };
  l.Delete(0);
  l.Clear();
  // OnChange fires once for the Delete and once for the Clear.
  EXPECT_EQ(changes, 2);
}

TEST(Strings, TrimCaseReplacePosCopy) {
  // Trim drops characters up to space, such as \x01, from both ends. Trimming from the right stops
  // at \x7f, so the inner \x1f and space stay.
  EXPECT_EQ(Trim("\t\r\n \x01x y\x1f \x7f"), "x y\x1f \x7f");  // DEL is no control character here
  EXPECT_EQ(Trim("\x01\x02"), "");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a \n"), "  a");
  EXPECT_EQ(UpperCase("ação abc"), "AçãO ABC");  // a..z only
  EXPECT_EQ(LowerCase("ÇA"), "Ça");
  // With flags 0 only the first match is replaced.
  EXPECT_EQ(StringReplace("a-b-c", "-", "+", 0), "a+b-c");
  EXPECT_EQ(StringReplace("a-b-c", "-", "+", rfReplaceAll), "a+b+c");
  EXPECT_EQ(StringReplace("xAxa", "a", "", rfReplaceAll | rfIgnoreCase), "xx");
  // After "aa" becomes "a", the scan resumes past the matched text, so the last "a" is left alone.
  EXPECT_EQ(StringReplace("aaa", "aa", "a", rfReplaceAll), "aa");  // no re-scan of the replacement
  // Positions are 1-based, 0 means not found, and an empty needle also gives 0.
  EXPECT_EQ(Pos("b", "abcb"), 2);
  EXPECT_EQ(Pos("z", "abc"), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
  // Copy takes a 1-based start. A start of 0 acts like 1, a count past the end is cut short, and a
  // start past the end gives "".
  EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Copy("abc", 0, 2), "ab");
  EXPECT_EQ(Copy("abc", 3, 10), "c");
  EXPECT_EQ(Copy("abc", 4, 1), "");
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_TRUE(SameText("ABC", "abc"));
  EXPECT_LT(CompareText("abc", "ABD"), 0);
}

// IntToStr handles the lowest 64-bit value. StrToInt trims spaces, reads a leading $ as hex ($FF
// is 255) and throws EConvertError on bad or empty text. StrToIntDef returns its default instead
// of throwing.
TEST(Strings, IntegerText) {
  EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
  EXPECT_EQ(StrToInt(" 42 "), 42);
  EXPECT_EQ(StrToInt("$FF"), 255);
  EXPECT_EQ(StrToIntDef("4x", -1), -1);
  EXPECT_EQ(StrToIntDef("99999999999999999999", -1), -1);
  // Integer is 32-bit: beyond its range is bad text; the 64-bit reading takes it.
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  EXPECT_THROW(StrToInt("2147483648"), EConvertError);
  EXPECT_EQ(StrToIntDef("4294967297", 1), 1);
  EXPECT_EQ(StrToInt64("4294967297"), 4294967297LL);
  EXPECT_THROW(StrToInt(""), EConvertError);
  try {
    StrToInt("abc");
  } catch (const EConvertError& e) {
    // The message quotes the rejected text.
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    EXPECT_STREQ(e.ClassName(), "EConvertError");
  }
  try {
    Abort();
  } catch (const Exception& e) {
    // Abort throws EAbort, caught here as its Exception base.
    EXPECT_NE(dynamic_cast<const EAbort*>(&e), nullptr);
  }
}
