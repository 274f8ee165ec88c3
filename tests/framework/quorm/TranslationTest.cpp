// The language dispatcher passes the active language on to the translation tables linked to it.
#include <gtest/gtest.h>

#include <map>

#include "i18n/siLang.h"

namespace {
class Window : public TComponent {
 public:
  using TComponent::TComponent;
  String ClassName() const override { return "TF_Janela"; }
};

TEST(Translation, TablesFollowTheDispatcherAndFallBackToTheFirstLanguage) {
  TsiLangDispatcher dispatcher(nullptr);
  dispatcher.SetLangNames(TStringList{"Portuguese", "Spanish", "English"});
  Window window(nullptr);
  TComponent* button = new TComponent(&window);
  button->SetName("B_Sair");
  auto* table = new TsiLang(&window);
  table->AddRow({"B_Sair", "Caption", {"&Sair", "&Salir", "&Exit"}});
  table->AddRow({"TF_Janela", "Caption", {"Janela", "Ventana"}});  // no English text
  table->AddRow({"B_Inexistente", "Caption", {"x", "y", "z"}});
  std::map<std::pair<TComponent*, String>, String> applied;
  table->OnApply = [&](TComponent* c, const String& p, const String& t) { applied[{c, p}] = t; };

  table->SetLangDispatcher(&dispatcher);  // takes the active language at once
  EXPECT_EQ((applied[{button, "Caption"}]), "&Sair");
  dispatcher.SetActiveLanguage(3);
  EXPECT_EQ(table->ActiveLanguage(), 3);
  EXPECT_EQ((applied[{button, "Caption"}]), "&Exit");
  EXPECT_EQ((applied[{&window, "Caption"}]), "Janela");
  EXPECT_EQ(applied.size(), 2u);  // the row of a component that does not exist is skipped

  delete table;  // unlinks itself
  dispatcher.SetActiveLanguage(2);
  EXPECT_EQ((applied[{button, "Caption"}]), "&Exit");
}
}  // namespace
