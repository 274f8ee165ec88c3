#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/Classes.h"

namespace {

std::vector<std::string>* g_log = nullptr;

class Probe : public TComponent {
 public:
  Probe(TComponent* owner, const char* name) : TComponent(owner) { SetName(name); }
  ~Probe() override { g_log->push_back("~" + Name()); }

 protected:
  void Notification(TComponent* c, TOperation op) override {
    if (op == TOperation::opRemove && c != nullptr && c->Owner() != this) g_log->push_back(Name() + " forgets " + c->Name());
  }
};

}  // namespace

TEST(Component, OwnerDestroysOwnedInReverseOrderOfCreation) {
  std::vector<std::string> log;
  g_log = &log;
  auto* root = new Probe(nullptr, "root");
  new Probe(root, "a");
  auto* b = new Probe(root, "b");
  new Probe(b, "b1");
  new Probe(root, "c");
  EXPECT_EQ(root->ComponentCount(), 3);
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
  x->FreeNotification(y);
  delete y;
  EXPECT_EQ(log, (std::vector<std::string>{"~y", "x forgets y"}));
  delete x;  // y is forgotten: nothing dangles
}

TEST(Component, FreeingAnOwnedComponentLeavesItsOwner) {
  std::vector<std::string> log;
  g_log = &log;
  auto* root = new Probe(nullptr, "root");
  auto* a = new Probe(root, "a");
  delete a;
  EXPECT_EQ(root->ComponentCount(), 0);
  delete root;
}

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
