// TF_PesquisaGlobal on the demo data: the word bound per match mode, the alternating title-click
// sort that rewrites the caller's own WHERE and ORDER BY, the "Erro no filtro!" road, Results and
// GetResults, and the keys of the search panel and the grid.
#include <functional>

#include "C_PesquisaGlobal.h"
#include "SearchFixture.h"
#include "ui/Dialogs.h"

using namespace quorm_test;

namespace {

// The SIF group lookup of the SIF report window: five groups, three of them "... CORTES ...".
const char* const kGrupos[] = {"select Descricao \"Descrição\", CODIGO_INSPECAO \"Código\"", "from QUORM_PEC.INSPECAO_FEDERAL",
                               "where descricao like :wordsearch"};

struct PesquisaGlobal : SearchTest {
  TF_PesquisaGlobal* dlg = nullptr;
  void SetUp() override {
    SearchTest::SetUp();
    dlg = NewForm<TF_PesquisaGlobal>(Application);
  }
  void TearDown() override {
    dlg->Free();
    SearchTest::TearDown();
  }
  // As the SIF window calls it: its three lines, ResultField 2, WordSearch on.
  Variant Abre(const std::function<void()>& action, std::vector<String> linhas = {}, bool wordSearch = true) {
    // An empty list stands for the SIF window's three lines, so only the tests that need another
    // statement pass one.
    if (linhas.empty()) linhas.assign(std::begin(kGrupos), std::end(kGrupos));
    dlg->Query->SQL().Clear();
    for (const String& l : linhas) dlg->Query->SQL().Add(l);
    dlg->ResultField = 2;
    dlg->WordSearch = wordSearch;
    // Open is modal and does not return until the dialog closes, so the checks are queued here
    // first. They run inside the modal loop after pending events, which lets the dialog's own
    // show-time work finish before any check.
    ui.OnNextModal([this, action](TCustomForm*) {
      ui.ProcessEvents();
      action();
    });
    return dlg->Open();
  }
  // Walks the whole result set and collects one field per row, then rewinds to the first row.
  // Index 0 is "Descrição" and 1 is "Código", in select-list order.
  std::vector<String> Coluna(int col) {
    std::vector<String> v;
    for (dlg->Query->First(); !dlg->Query->Eof(); dlg->Query->Next()) v.push_back(dlg->Query->Fields()[col]->AsString());
    dlg->Query->First();
    return v;
  }
  // Reads the value bound to the WordSearch parameter, which is what the server compares, rather
  // than the edit's text.
  String Palavra() const { return dlg->Query->ParamByName("WordSearch")->AsString(); }
  String Sql() const { return dlg->Query->SQL().Text(); }
  void Titulo(int coluna) { dlg->DBGrid1->TitleClick(dlg->DBGrid1->Columns()->Items(coluna)); }
};

// "%%" is the empty word wrapped in the default mode's two wildcards, so the LIKE matches all five
// rows.
TEST_F(PesquisaGlobal, TheDialogOpensWithAnEmptyWordAndEveryRowWhoseColumnIsNotNull) {
  Abre([&] {
    EXPECT_EQ(dlg->Word_Search->Text(), "");  // the resource's "%" is cleared
    EXPECT_EQ(Palavra(), "%%");
    EXPECT_EQ(Coluna(1).size(), 5u);
    EXPECT_TRUE(TTestDriver::IsVisible(dlg->Panel1));
    EXPECT_TRUE(TTestDriver::HasFocus(dlg->Word_Search));
  });
  EXPECT_TRUE(errors.empty());
}

// Every case types " ab " and expects "AB", trimmed and upper-cased. RadioButton1 wraps it on both
// sides, RadioButton2 adds only a trailing "%", and RadioButton3 adds only a leading one.
TEST_F(PesquisaGlobal, TheWordIsBoundWithTheWildcardsOfTheMatchMode) {
  struct Caso {
    TRadioButton* TF_PesquisaGlobal::*modo;
    const char* valor;
  } casos[] = {{&TF_PesquisaGlobal::RadioButton1, "%AB%"},
               {&TF_PesquisaGlobal::RadioButton2, "AB%"},
               {&TF_PesquisaGlobal::RadioButton3, "%AB"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    Abre([&] {
      ui.Click(dlg->*c.modo);
      ui.Type(dlg->Word_Search, " ab ");
      ui.Click(dlg->B_Pesquisa);
      EXPECT_EQ(Palavra(), c.valor);
    });
  }
  // The match mode carries over to the next call; the word does not.
  Abre([&] {
    EXPECT_TRUE(dlg->RadioButton3->Checked());
    EXPECT_EQ(Palavra(), "%");
  });
}

// Typing "su" and appending "ínos" gives "%SUíNOS%", which matches no row because the stored names
// carry a capital Í. Typing "SUÍNOS" in full finds codes 4 and 5.
TEST_F(PesquisaGlobal, OnlyAtoZAreUpperCased) {
  Abre([&] {
    ui.Type(dlg->Word_Search, "su");
    dlg->Word_Search->SetText(dlg->Word_Search->Text() + "ínos");  // a small í stays small
    ui.Click(dlg->B_Pesquisa);
    EXPECT_EQ(Palavra(), "%SUíNOS%");
    EXPECT_TRUE(dlg->Query->IsEmpty());
    dlg->Word_Search->SetText("SUÍNOS");
    ui.Click(dlg->B_Pesquisa);
    EXPECT_EQ(Coluna(1), (std::vector<String>{"4", "5"}));
  });
}

// The caller's three lines collapse into one, and the order by clause is appended after the where
// clause with a marker comment. Clicking the same column flips ASC to DESC and back. Clicking
// another column replaces the Código order instead of adding to it.
TEST_F(PesquisaGlobal, TitleClicksAlternateAndAnotherColumnStartsAscending) {
  Abre([&] {
    Titulo(1);
    EXPECT_EQ(Coluna(1), (std::vector<String>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(dlg->Query->SQL().Count(), 1);
    EXPECT_NE(Sql().find(" where descricao like :wordsearch order by \"Código\" ASC /* ORDER ASC */"), String::npos) << Sql();
    Titulo(1);
    EXPECT_EQ(Coluna(1), (std::vector<String>{"5", "4", "3", "2", "1"}));
    EXPECT_NE(Sql().find(" order by \"Código\" DESC /* ORDER DESC */"), String::npos) << Sql();
    Titulo(1);
    EXPECT_EQ(Coluna(1), (std::vector<String>{"1", "2", "3", "4", "5"}));
    Titulo(0);
    EXPECT_EQ(Coluna(1), (std::vector<String>{"2", "1", "3", "4", "5"}));  // by name, ascending
    EXPECT_NE(Sql().find(" order by \"Descrição\" ASC /* ORDER ASC */"), String::npos) << Sql();
    EXPECT_EQ(Sql().find("Código\" ASC"), String::npos);
  });
  EXPECT_TRUE(errors.empty());
}

// After two clicks the sort is descending by Código, so the search for CORTES returns 4, 2, 1. The
// following click on the name column keeps both the where clause and the bound word.
TEST_F(PesquisaGlobal, ASearchKeepsTheSortAndASortKeepsTheConditionAndItsWord) {
  Abre([&] {
    Titulo(1);
    Titulo(1);  // descending
    ui.Type(dlg->Word_Search, "cortes");
    ui.Click(dlg->B_Pesquisa);
    EXPECT_EQ(Coluna(1), (std::vector<String>{"4", "2", "1"}));
    Titulo(0);
    EXPECT_EQ(Palavra(), "%CORTES%");
    EXPECT_EQ(Coluna(1), (std::vector<String>{"2", "1", "4"}));
  });
}

// The caller's own order on "Código" counts as the first state of that column. The first click
// removes it entirely, and only the second click appends ASC.
TEST_F(PesquisaGlobal, ACallersOrderOnExactlyTheClickedColumnGoesOnTheFirstClick) {
  std::vector<String> linhas(std::begin(kGrupos), std::end(kGrupos));
  linhas.push_back("order by \"Código\"");
  Abre(
      [&] {
        Titulo(1);
        EXPECT_EQ(Sql().find("order by"), String::npos) << Sql();
        EXPECT_NE(Sql().find(" where descricao like :wordsearch"), String::npos);
        Titulo(1);
        EXPECT_EQ(Coluna(1), (std::vector<String>{"1", "2", "3", "4", "5"}));
        EXPECT_NE(Sql().find(" order by \"Código\" ASC /* ORDER ASC */"), String::npos) << Sql();
      },
      linhas);
}

// Column "P" is a point, so the server refuses to sort by it.
TEST_F(PesquisaGlobal, ASortTheServerRefusesSaysErroNoFiltroOnceAndKeepsTheStatementAndRows) {
  std::vector<String> linhas = {"select Descricao \"Descrição\", CODIGO_INSPECAO \"Código\", point(1, 2) \"P\"",
                                "from QUORM_PEC.INSPECAO_FEDERAL", "where descricao like :wordsearch"};
  Abre(
      [&] {
        ui.Type(dlg->Word_Search, "bovinos");
        ui.Click(dlg->B_Pesquisa);
        const String antes = Sql();
        // Clearing here makes the message count cover only the title click.
        ui.ClearDialogs();
        Dispatch(dlg->DBGrid1, [&] { Titulo(2); });  // a point has no order
        // Exactly one error box appears. The statement, the word, the three BOVINOS rows and the
        // default cursor all stay as they were before the click.
        ASSERT_EQ(ui.MessageCount(), 1);
        EXPECT_EQ(ui.LastMessage().text, "Erro no filtro!");
        EXPECT_EQ(ui.LastMessage().icon, TDialogIcon::Error);
        EXPECT_EQ(Sql(), antes);
        EXPECT_EQ(Palavra(), "%BOVINOS%");
        EXPECT_EQ(Coluna(1), (std::vector<String>{"1", "2", "3"}));
        EXPECT_EQ(Screen->Cursor(), crDefault);
      },
      linhas);
  EXPECT_TRUE(errors.empty());  // the road ends with the silent abort
}

// A double-click accepts the current row, and Open returns column ResultField 2, here Código 5.
// GetResults counts from 1 over the two select columns, so asking for 3 throws.
TEST_F(PesquisaGlobal, GetResultsKeepsTheLastAcceptedRowAndAnEmptyGridGivesNulls) {
  Variant r = Abre([&] {
    ui.Type(dlg->Word_Search, "embutidos");
    ui.Click(dlg->B_Pesquisa);
    ui.DoubleClick(dlg->DBGrid1);
  });
  EXPECT_EQ(r.AsInteger(), 5);
  ASSERT_EQ(dlg->Results.size(), 2u);
  EXPECT_EQ(dlg->GetResults(1).AsString(), "SUÍNOS - EMBUTIDOS");
  EXPECT_EQ(dlg->GetResults(2).AsInteger(), 5);
  EXPECT_THROW(dlg->GetResults(3), Exception);

  // Cancel returns Null but leaves the Results of the last accepted row in place.
  EXPECT_TRUE(Abre([&] { ui.Click(dlg->B_Cancela); }).IsNull());
  EXPECT_EQ(dlg->GetResults(1).AsString(), "SUÍNOS - EMBUTIDOS");

  // Accepting on an empty grid fills both results with Null and leaves the query closed.
  r = Abre([&] {
    ui.Type(dlg->Word_Search, "xyz");
    ui.Click(dlg->B_Pesquisa);
    ui.Click(dlg->B_OK);
  });
  EXPECT_TRUE(r.IsNull());
  ASSERT_EQ(dlg->Results.size(), 2u);
  EXPECT_TRUE(dlg->GetResults(1).IsNull());
  EXPECT_TRUE(dlg->GetResults(2).IsNull());
  EXPECT_FALSE(dlg->Query->Active());
}

// On the panel, F3 and Esc neither search nor close the dialog, so the bound word is still the
// opening "%%".
TEST_F(PesquisaGlobal, F3AndEscDoNothingOnThePanelAndEnterThereSearchesAndMovesToTheGrid) {
  Variant r = Abre([&] {
    ui.Type(dlg->Word_Search, "miúdos");
    ui.PressKey(VK_F3);
    ui.PressKey(VK_ESCAPE);
    EXPECT_EQ(dlg->ModalResult(), mrNone);
    EXPECT_EQ(Palavra(), "%%");
    ui.Focus(dlg->RadioButton2);  // Enter anywhere on the panel, with the mode still "Conteúdo"
    ui.PressKey(VK_RETURN);
    EXPECT_EQ(Palavra(), "%MIúDOS%");  // the small ú stays: no row
    EXPECT_TRUE(dlg->Query->IsEmpty());
    EXPECT_TRUE(TTestDriver::HasFocus(dlg->DBGrid1));
    dlg->Word_Search->SetText("cortes");
    // The grid's F3 searches with the text now in the edit, and Down then Enter accept the second
    // CORTES row, which holds code 2.
    ui.PressKey(VK_F3);  // in the grid: searches
    EXPECT_EQ(Coluna(1).size(), 3u);
    ui.PressKey(VK_DOWN);
    ui.PressKey(VK_RETURN);  // in the grid: accepts
  });
  EXPECT_EQ(r.AsInteger(), 2);
  // Esc in the grid cancels the dialog, so Open returns Null.
  EXPECT_TRUE(Abre([&] {
                ui.Focus(dlg->DBGrid1);
                ui.PressKey(VK_ESCAPE);
                EXPECT_EQ(dlg->ModalResult(), mrCancel);
              }).IsNull());
}

// Every word, quotes and comment marks included, is only bound to the parameter, so the statement
// text never changes. "%" and "_" are LIKE wildcards inside the bound value and match all five
// rows. The other words match none.
TEST_F(PesquisaGlobal, AWordReachesTheServerOnlyThroughWordSearch) {
  Abre([&] {
    const String antes = Sql();
    for (const char* w : {"'", "o'brien", "%", "_", "::", ":x", "--", "/*"}) {
      dlg->Word_Search->SetText(w);
      ui.Click(dlg->B_Pesquisa);
      EXPECT_EQ(Sql(), antes) << w;
      EXPECT_EQ(Palavra(), "%" + UpperCase(w) + "%") << w;
      EXPECT_EQ(Coluna(1).size(), String(w) == "%" || String(w) == "_" ? 5u : 0u) << w;
    }
  });
  EXPECT_TRUE(errors.empty());
}

// The panel is hidden and the caller's own parameter minimo = 3 is kept, so only codes 4 and 5
// appear. Enter accepts the first row and returns 4.
TEST_F(PesquisaGlobal, WithoutWordSearchThePanelHidesAndTheCallersValuesStand) {
  std::vector<String> linhas = {"select Descricao \"Descrição\", CODIGO_INSPECAO \"Código\"",
                                "from QUORM_PEC.INSPECAO_FEDERAL where codigo_inspecao > :minimo"};
  dlg->Query->SQL().Clear();
  for (const String& l : linhas) dlg->Query->SQL().Add(l);
  dlg->Query->ParamByName("minimo")->SetAsFloat(3);
  dlg->ResultField = 2;
  dlg->WordSearch = false;
  ui.OnNextModal([&](TCustomForm*) {
    ui.ProcessEvents();
    EXPECT_FALSE(TTestDriver::IsVisible(dlg->Panel1));
    EXPECT_EQ(Coluna(1), (std::vector<String>{"4", "5"}));
    ui.Focus(dlg->DBGrid1);
    const String antes = Sql();
    ui.PressKey(VK_F3);  // the search item is disabled
    EXPECT_EQ(Sql(), antes);
    ui.PressKey(VK_RETURN);
  });
  EXPECT_EQ(dlg->Open().AsInteger(), 4);
  EXPECT_TRUE(errors.empty());
}

// Binding the missing WordSearch parameter raises one error, which reaches Application's handler.
// The grid still shows, and Cancel closes the dialog with Null.
TEST_F(PesquisaGlobal, AStatementWithoutTheWordSearchParameterReachesTheErrorHandlerAndStillOpens) {
  Variant r = Abre([&] {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("WordSearch"), String::npos) << errors[0];
    EXPECT_TRUE(TTestDriver::IsVisible(dlg->DBGrid1));
    ui.Click(dlg->B_Cancela);
  }, {"select Descricao \"Descrição\", CODIGO_INSPECAO \"Código\" from QUORM_PEC.INSPECAO_FEDERAL"});
  EXPECT_TRUE(r.IsNull());
  EXPECT_FALSE(dlg->Visible());
}

// The picture shows the BOVINOS rows sorted ascending by Código.
TEST_F(PesquisaGlobal, Screenshot) {
  Abre([&] {
    ui.Type(dlg->Word_Search, "bovinos");
    ui.Click(dlg->B_Pesquisa);
    Titulo(1);
    Screenshot(dlg, "pesquisaglobal");
  });
}

}  // namespace
