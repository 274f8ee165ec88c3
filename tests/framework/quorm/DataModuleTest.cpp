// The shared data module on a connection of its own (no handle adopted), and the localizer it fills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestDatabase.h"
#include "U_Datamodule_Library.h"
#include "U_QUORM.h"
#include "i18n/cxLocalizer.h"
#include "i18n/siLang.h"

using namespace quorm_test;

namespace {
// Appending the process id keeps parallel runs apart. An existing file of that name is
// overwritten, and the path is returned for removal.
std::filesystem::path TempFile(const std::string& name, const std::string& text) {
  auto p = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  std::ofstream(p) << text;
  return p;
}

class DataModule : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings carry the role password from the environment, the server, and user "demo",
    // which the first test finds in the database Params.
    settings_ = TempFile("quorm-plugin.ini", "[Role]\nPassword=" + Credential("QUORM_USER_ROLE_PASSWORD") +
                                                 "\n[Database]\nServerName=" + ServerName() + "\nUserName=demo\n");
    // Set before the module is created, so the module's creation already sees these settings.
    setenv("QUORM_PLUGIN_SETTINGS", settings_.c_str(), 1);
    module_ = NewForm<TDataModule_Library>(nullptr);
  }
  void TearDown() override {
    // module_ is still null if SetUp stopped before creating the module.
    if (module_) module_->Free();
    unsetenv("QUORM_PLUGIN_SETTINGS");
    std::filesystem::remove(settings_);
  }
  TDataModule_Library* module_ = nullptr;
  std::filesystem::path settings_;
};

TEST_F(DataModule, CreatedClosedWithItsDesignTimeListAndTheSettings) {
  TDatabase* db = module_->Database1;
  EXPECT_FALSE(db->Connected());
  EXPECT_EQ(db->DatabaseName(), "Data_Base");
  EXPECT_EQ(db->Params().Values("DEFAULT COMPANY"), "1");
  EXPECT_EQ(db->Params().Values("ROWSET SIZE"), "20");
  EXPECT_EQ(db->Params().Values("USER NAME"), "demo");
  EXPECT_EQ(module_->siLangDispatcher_Main->LangNames().Count(), 3);
  EXPECT_EQ(module_->siLangDispatcher_Main->ActiveLanguage(), 1);
}

TEST_F(DataModule, ConnectingByItselfEnablesTheRoleAndSetsTheDefaultCompany) {
  // "2" gives company 2; both the non-numeric "x" and a missing value give 1.
  const struct {
    const char* value;
    int expected;
  } cases[] = {{"2", 2}, {"x", 1}, {nullptr, 1}};
  for (const auto& c : cases) {
    TDatabase* db = module_->Database1;
    db->Close();
    TStringList params = db->Params();
    // The missing case is written as an empty value.
    params.SetValues("DEFAULT COMPANY", c.value ? c.value : "");
    db->SetParams(params);
    // The first query on "Data_Base" connects the database.
    EXPECT_EQ(EmpresaAtual().AsInteger(), c.expected) << (c.value ? c.value : "(missing)");
    // The role is enabled on connecting, so current_user is the role's user and not "demo".
    EXPECT_EQ(Scalar(db, "select current_user \"U\" from dual").AsString(), "quorm_user");
  }
  // The company set here is what EmpresaAtual reads back.
  module_->SetEmpresa(3);
  EXPECT_EQ(EmpresaAtual().AsInteger(), 3);
}

TEST(Localizer, TakesTheSecondLanguageOrWhatTheFileHas) {
  // Language index 1 is requested. With two sections it is kept. With one section it becomes 0.
  // With no language section it becomes -1, and the default "Hello" is returned.
  const struct {
    const char* file;
    int index;
    const char* text;
  } cases[] = {
      {"[1046]\nsHello=Ol\xC3\xA1\n[1034]\nsHello=Hola\n", 1, "Hola"},
      {"[1046]\nsHello=Ol\xC3\xA1\n", 0, "Ol\xC3\xA1"},
      {"; no language\n", -1, "Hello"},
  };
  for (const auto& c : cases) {
    auto path = TempFile("traducaodevexpress.ini", c.file);
    TcxLocalizer localizer(nullptr);
    localizer.LoadFromFile(path.string());
    localizer.SetLanguageIndex(1);
    localizer.SetActive(true);
    EXPECT_EQ(localizer.LanguageIndex(), c.index) << c.file;
    EXPECT_EQ(cxGetResourceString("sHello", "Hello"), c.text) << c.file;
    std::filesystem::remove(path);
  }
  EXPECT_EQ(cxGetResourceString("sHello", "Hello"), "Hello");  // no localizer is active any more
}
}  // namespace
