// What the loader refuses between window classes and resources, each with a message naming the
// class and the resource. An executable of its own: a resource whose class is not registered makes
// every load of its binary fail.
#include <gtest/gtest.h>

#include "ui/Forms.h"
#include "ui/Registry.h"

namespace {
// Registered, but no resource names this class.
class TF_NoResource : public TForm {
 public:
  using TForm::TForm;
};
// Two resources name this class.
class TF_Twice : public TForm {
 public:
  using TForm::TForm;
};
// Derives from a window class that is not registered.
class TF_Unregistered : public TForm {
 public:
  using TForm::TForm;
};
// Registered with TF_Unregistered as its base, a class that has no registration of its own.
class TF_Orphan : public TF_Unregistered {
 public:
  using TF_Unregistered::TF_Unregistered;
};
// Names TForm as its base, skipping the registered TF_Middle between them.
class TF_Middle : public TForm {
 public:
  using TForm::TForm;
};
class TF_Skipping : public TF_Middle {
 public:
  using TF_Middle::TF_Middle;
};
// Registered with exactly one resource; it must keep loading next to the faulty classes.
class TF_Fine : public TForm {
 public:
  using TForm::TForm;
};

// The && chain runs the registrations in order during static initialization; a Register that
// returns false skips those after it.
const bool kRegistered = TClassRegistration<TF_NoResource, TForm>().Register() &&
                         TClassRegistration<TF_Twice, TForm>().Register() &&
                         TClassRegistration<TF_Orphan, TF_Unregistered>().Register() &&
                         TClassRegistration<TF_Middle, TForm>().Register() &&
                         TClassRegistration<TF_Skipping, TForm>().Register() &&
                         TClassRegistration<TF_Fine, TForm>().Register();

// TF_NoResource gets no resource, and U_Twice_Copy.dfm gives TF_Twice its second one.
const bool kResources = [] {
  RegisterResource("U_Twice.dfm", "object F_Twice: TF_Twice\nend\n");
  RegisterResource("U_Twice_Copy.dfm", "object F_Twice: TF_Twice\n  Caption = 'copy'\nend\n");
  RegisterResource("U_Orphan.dfm", "object F_Orphan: TF_Orphan\nend\n");
  RegisterResource("U_Middle.dfm", "object F_Middle: TF_Middle\nend\n");
  RegisterResource("U_Skipping.dfm", "object F_Skipping: TF_Skipping\nend\n");
  RegisterResource("U_Fine.dfm", "object F_Fine: TF_Fine\n  Caption = 'fine'\nend\n");
  return true;
}();

// Returns the loader's EResourceError message, or an empty String when the window loads; a loaded
// window is freed at once. Other exceptions pass through.
template <class T>
String LoadError() {
  try {
    T* f = NewForm<T>(nullptr);
    f->Free();
  } catch (const EResourceError& e) {
    return e.what();
  }
  return "";
}

struct RefusalCase {
  const char* what;
  String (*load)();
  const char* expected;
};

TEST(ClassesAndResources, TheLoaderRefusesWhatWouldLoadAWindowOnlyInPart) {
  const RefusalCase cases[] = {
      {"a window class without a resource", &LoadError<TF_NoResource>, "class TF_NoResource has no resource"},
      {"two resources for one class", &LoadError<TF_Twice>,
       "class TF_Twice has more than one resource: U_Twice.dfm, U_Twice_Copy.dfm"},
      {"an unknown base", &LoadError<TF_Orphan>,
       "class TF_Orphan (resource U_Orphan.dfm) names the base TF_Unregistered, which is not registered"},
      {"a base that skips a registered class", &LoadError<TF_Skipping>,
       "class TF_Skipping (resource U_Skipping.dfm) descends from TF_Middle, but its registration names a base that skips it"},
  };
  for (const RefusalCase& c : cases) {
    String message = c.load();
    // rfind(expected, 0) == 0 means the message starts with expected; more text may follow.
    EXPECT_EQ(message.rfind(c.expected, 0), 0u) << c.what << ": " << message;
  }
  // The rest of the binary still loads.
  EXPECT_EQ(LoadError<TF_Fine>(), "");
  EXPECT_EQ(LoadError<TF_Middle>(), "");
}

// Exactly three problems are expected: the first three refusals above. The skipped base of
// TF_Skipping is not among them.
TEST(ClassesAndResources, TheCheckListsEveryProblemOfTheBinary) {
  std::vector<String> problems = CheckClassesAndResources();
  String all;
  for (const String& p : problems) all += p + "\n";
  EXPECT_EQ(problems.size(), 3u) << all;
  EXPECT_NE(all.find("class TF_NoResource has no resource"), String::npos) << all;
  EXPECT_NE(all.find("class TF_Twice has more than one resource"), String::npos) << all;
  EXPECT_NE(all.find("names the base TF_Unregistered"), String::npos) << all;
}

TEST(ClassesAndResources, AResourceOfAClassNotRegisteredStopsEveryLoadUntilItIsGone) {
  RegisterResource("U_Ghost.dfm", "object F_Ghost: TF_Ghost\nend\n");
  // The resource of an unregistered class blocks even TF_Fine, whose own class and resource are in
  // order.
  EXPECT_EQ(LoadError<TF_Fine>(), "U_Ghost.dfm: the resource is of class TF_Ghost, which is not registered");
  // Registering the name again replaces U_Ghost.dfm, after which TF_Fine loads again.
  RegisterResource("U_Ghost.dfm", "");
  EXPECT_EQ(LoadError<TF_Fine>(), "");
}

// info->name is the C++ class name, and TF_Fine's caption comes from U_Fine.dfm.
TEST(ClassesAndResources, AWindowGoesByItsCppNameAndItsBaseByTheCppBase) {
  const TClassInfo* info = FindClassInfo(std::type_index(typeid(TF_Skipping)));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->name, "TF_Skipping");
  EXPECT_TRUE(info->resourceRoot);
  TF_Fine* f = NewForm<TF_Fine>(nullptr);
  EXPECT_EQ(f->ClassName(), "TF_Fine");
  EXPECT_EQ(f->Caption(), "fine");
  f->Free();
}
}  // namespace
