// Every window and data module registered in a plug-in, created from its resource: the framework's
// and the plug-in's own. quorm_add_report_plugin() builds this test once per plug-in with the
// plug-in's units, so a window added later is covered without a line here. The plug-in's start-up
// and DBSync run first, on a connection of the test's own, because some windows open their queries
// while they load.
#include <gtest/gtest.h>

#include <algorithm>

#include "../quorm/TestDatabase.h"
#include "EntryUnit.h"
#include "ui/Registry.h"

using namespace quorm_test;

namespace {
class AllWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    host = OpenDatabase("HOST_DB").release();
    Prepare(host, 1);
    InicializaBiblioteca();
    DBSync(0, static_cast<int32_t>(host->Handle()), 0);
  }
  static void TearDownTestSuite() {
    LibExit();
    delete host;
    host = nullptr;
  }
  static TDatabase* host;
};
TDatabase* AllWindows::host = nullptr;

TEST_F(AllWindows, ClassesAndResourcesFitTogether) {
  std::vector<String> problems = CheckClassesAndResources();
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(AllWindows, TheGlobalObjectsClassesAreAmongTheRegisteredOnes) {
  std::vector<String> names;
  for (const TClassInfo* info : RegisteredRootClasses()) names.push_back(info->name);
  for (const char* expected : {"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5", "TF_PesquisaGlobal5Report",
                               "TF_Erro", "TDataModule_Library", "TF_Preview"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST_F(AllWindows, EveryRegisteredWindowAndDataModuleLoadsFromItsResource) {
  const std::vector<const TClassInfo*> roots = RegisteredRootClasses();
  ASSERT_FALSE(roots.empty());
  // One at a time: a second data module lives only while it is checked, so the windows' queries
  // find the plug-in's own database (the global data module's, on the host's connection).
  for (const TClassInfo* info : roots) {
    SCOPED_TRACE(info->name);
    TComponent* root = info->construct(nullptr);
    try {
      InitRoot(root, false);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;  // InitRoot freed it
    }
    EXPECT_EQ(root->ClassName(), info->name);
    EXPECT_FALSE(root->Name().empty());
    delete root;
  }
}
}  // namespace
