// TF_PesquisaGlobal5 on the demo data, driven from inside its modal loop: the one-row test after a
// search, conditions and orders rewriting each other's marker sections, ROWID columns, pgSingle,
// the keys, the server's refusals and typed values that reach the server only as bound values.
#include <functional>

#include "C_PesquisaGlobal5.h"
#include "SearchFixture.h"
#include "db/DB.h"

using namespace quorm_test;

namespace {

// Eight families, two of them "CARNES ...", one "... BOVINAS".
const char* const kFamilias = "select codigo_familia \"Código\", nome \"Nome\" from QUORM_MAT.FAMILIA order by nome";

// Creates one TF_PesquisaGlobal5 per test and frees it before the base fixture's teardown.
struct PesquisaGlobal5 : SearchTest {
  TF_PesquisaGlobal5* dlg = nullptr;
  void SetUp() override {
    SearchTest::SetUp();
    dlg = NewForm<TF_PesquisaGlobal5>(Application);
  }
  void TearDown() override {
    dlg->Free();
    SearchTest::TearDown();
  }
  // Works as in TF_PesquisaGlobal2's fixture, but DefaultOperator defaults to 3 and an OrderField,
  // empty by default, is passed on to Open.
  Variant Abre(const String& sql, const std::function<void()>& action, int resultField = 1, int defaultField = 2,
               int defaultOperator = 3, pgStyle style = pgWordSearch, const String& orderField = "") {
    ui.OnNextModal([this, action](TCustomForm*) {
      ui.ProcessEvents();
      action();
    });
    return dlg->Open(sql, resultField, defaultField, defaultOperator, style, orderField);
  }
  // Reads a column by index over every row and goes back to the bookmarked row.
  std::vector<String> Coluna(int col) {
    std::vector<String> v;
    TBookmark b = dlg->Query->GetBookmark();
    for (dlg->Query->First(); !dlg->Query->Eof(); dlg->Query->Next()) v.push_back(dlg->Query->Fields()[col]->AsString());
    dlg->Query->GotoBookmark(b);
    return v;
  }
  String Sql() const { return dlg->Query->SQL().Text(); }
};

// "bov" matches only CARNES BOVINAS, code 10, and the button, Enter and F3 each close the dialog
// with mrOk.
TEST_F(PesquisaGlobal5, OneRowFoundClosesAtOnceWhetherByButtonEnterOrF3) {
  enum Via { botao, enter, f3 };
  for (Via via : {botao, enter, f3}) {
    SCOPED_TRACE(via);
    Variant r = Abre(kFamilias, [&] {
      dlg->Word_Search->Clear();
      ui.Type(dlg->Word_Search, "bov");
      if (via == botao) ui.Click(dlg->B_Localiza);
      else ui.PressKey(via == enter ? VK_RETURN : VK_F3);
      EXPECT_EQ(dlg->ModalResult(), mrOk);
    });
    EXPECT_EQ(r.AsInteger(), 10);
  }
  EXPECT_TRUE(errors.empty());
}

// Two matches keep the dialog open on the first row with the focus back in the word field. DOWN
// and Enter in the grid then return code 11, CARNES SUÍNAS.
TEST_F(PesquisaGlobal5, TwoRowsLeaveTheFirstCurrentTheDialogOpenAndTheFocusInTheWordField) {
  Variant r = Abre(kFamilias, [&] {
    ui.Type(dlg->Word_Search, "carnes");
    ui.PressKey(VK_RETURN);
    EXPECT_EQ(dlg->ModalResult(), mrNone);
    EXPECT_EQ(dlg->Query->RecNo(), 1);
    EXPECT_EQ(Coluna(1), (std::vector<String>{"CARNES BOVINAS", "CARNES SUÍNAS"}));
    EXPECT_TRUE(TTestDriver::HasFocus(dlg->Word_Search));  // the abort ended the menu's action
    ui.Focus(dlg->DBGrid1);
    ui.PressKey(VK_DOWN);
    ui.PressKey(VK_RETURN);  // Enter in the grid accepts the current row
  });
  EXPECT_EQ(r.AsInteger(), 11);
  EXPECT_TRUE(errors.empty());  // the abort is silent
}

// With no rows the query stays open but empty, the first Enter moves the focus to the grid and the
// second accepts the empty grid, giving Null.
TEST_F(PesquisaGlobal5, NoRowLeavesAnEmptyGridAndEnterMovesTheFocusToTheGrid) {
  Variant r = Abre(kFamilias, [&] {
    ui.Type(dlg->Word_Search, "xyz");
    ui.PressKey(VK_RETURN);
    EXPECT_EQ(dlg->ModalResult(), mrNone);
    EXPECT_TRUE(dlg->Query->Active());
    EXPECT_TRUE(dlg->Query->IsEmpty());
    EXPECT_EQ(dlg->DBGrid1->LoadedRowCount(), 0);
    EXPECT_TRUE(TTestDriver::HasFocus(dlg->DBGrid1));
    ui.PressKey(VK_RETURN);  // accepting an empty grid
    EXPECT_EQ(dlg->ModalResult(), mrOk);
  });
  EXPECT_TRUE(r.IsNull());
}

// All three searches leave the same statement. The typed text, quotes and comment signs included,
// appears only as the upper-cased value between % signs.
TEST_F(PesquisaGlobal5, ConditionsNeverAddUpAndTheStatementIsTheSameWhateverWasTyped) {
  const String esperado = String("SELECT * FROM (\r\n") + kFamilias +
                          "\r\n)\r\n/* Clausula WHERE */\r\nWHERE Upper(\"Nome\") LIKE :ValorPesquisa\r\n"
                          "/* Clausula ORDER BY */\r\n";
  Abre(kFamilias, [&] {
    for (const char* palavra : {"carnes", "xyz", "'; drop table x; --"}) {
      dlg->Word_Search->SetText(palavra);
      ui.Click(dlg->B_Localiza);
      EXPECT_EQ(Sql(), esperado) << palavra;
    }
    EXPECT_EQ(dlg->Query->ParamByName("ValorPesquisa")->AsString(), "%'; DROP TABLE X; --%");
    EXPECT_TRUE(dlg->Query->IsEmpty());
  });
  EXPECT_TRUE(errors.empty());
}

// The order survives a search and the condition survives a title click. Every name holds an E, so
// the search by "e" keeps all eight rows in code order.
TEST_F(PesquisaGlobal5, TitleClickThenSearchKeepsTheOrderAndSearchThenTitleClickKeepsTheCondition) {
  Abre(kFamilias, [&] {
    TDBGridColumns* cols = dlg->DBGrid1->Columns();
    dlg->DBGrid1->TitleClick(cols->Items(0));  // "Código"
    EXPECT_EQ(Coluna(0).front(), "10");
    dlg->Word_Search->SetText("e");
    ui.Click(dlg->B_Localiza);  // every name holds an E: rows stay in code order
    EXPECT_EQ(Coluna(0), (std::vector<String>{"10", "11", "12", "20", "21", "22", "23", "30"}));
    EXPECT_NE(Sql().find("/* Clausula ORDER BY */\r\nORDER BY \"Código\"\r\n"), String::npos);

    dlg->Word_Search->SetText("carnes");
    ui.Click(dlg->B_Localiza);
    dlg->DBGrid1->TitleClick(dlg->DBGrid1->Columns()->Items(1));  // "Nome": condition and value stay
    EXPECT_EQ(Coluna(1), (std::vector<String>{"CARNES BOVINAS", "CARNES SUÍNAS"}));
    EXPECT_EQ(dlg->Query->ParamByName("ValorPesquisa")->AsString(), "%CARNES%");
    EXPECT_NE(Sql().find("WHERE Upper(\"Nome\") LIKE :ValorPesquisa\r\n/* Clausula ORDER BY */\r\nORDER BY \"Nome\"\r\n"),
              String::npos);
  });
  EXPECT_TRUE(errors.empty());
}

// The caller's OrderField " Nome " first gives ORDER BY "Nome", shown by the codes in name order.
// Clicking Código twice gives the same statement both times, ascending, with the Nome order gone.
TEST_F(PesquisaGlobal5, TheSameTitleTwiceSortsAscendingBothTimesAndReplacesTheCallersOrder) {
  Abre(
      "select codigo_familia \"Código\", nome \"Nome\" from QUORM_MAT.FAMILIA",
      [&] {
        EXPECT_NE(Sql().find("/* Clausula ORDER BY */\r\nORDER BY \"Nome\"\r\n"), String::npos);
        EXPECT_EQ(Coluna(0), (std::vector<String>{"10", "11", "20", "22", "23", "21", "12", "30"}));
        dlg->DBGrid1->TitleClick(dlg->DBGrid1->Columns()->Items(0));
        const String uma = Sql();
        dlg->DBGrid1->TitleClick(dlg->DBGrid1->Columns()->Items(0));
        EXPECT_EQ(Sql(), uma);
        EXPECT_EQ(Coluna(0), (std::vector<String>{"10", "11", "12", "20", "21", "22", "23", "30"}));
        EXPECT_EQ(Sql().find("ORDER BY \"Nome\""), String::npos);
      },
      1, 2, 3, pgWordSearch, " Nome ");
}

// The ROWID column is hidden and missing from the field box, yet it counts in the field numbers.
// DefaultField 3 picks Nome and ResultField 2 returns Código. In the second call DefaultField 1
// points at ROWID, so no field is chosen.
TEST_F(PesquisaGlobal5, ARowidColumnIsHiddenAndLeftOutOfTheFieldListButCounted) {
  const char* sql = "select 'AAAR' || codigo_familia \"ROWID\", codigo_familia \"Código\", nome \"Nome\" from QUORM_MAT.FAMILIA order by 2";
  Variant r = Abre(
      sql,
      [&] {
        EXPECT_FALSE(dlg->DBGrid1->Columns()->Items(0)->Visible());
        EXPECT_TRUE(dlg->DBGrid1->Columns()->Items(1)->Visible());
        EXPECT_EQ(dlg->ComboBox1->Items()->ToVector(), (std::vector<String>{"Código", "Nome"}));
        EXPECT_EQ(dlg->ComboBox1->Text(), "Nome");  // DefaultField 3 counts the ROWID column
        dlg->DBGrid1->TitleClick(dlg->DBGrid1->Columns()->Items(2));
        EXPECT_FALSE(dlg->DBGrid1->Columns()->Items(0)->Visible());  // after every opening
        ui.Focus(dlg->DBGrid1);
        ui.PressKey(VK_RETURN);
      },
      2, 3);
  EXPECT_EQ(r.AsInteger(), 10);  // CARNES BOVINAS, first by name; ResultField 2 counts the ROWID column

  r = Abre(sql, [&] { EXPECT_EQ(dlg->ComboBox1->ItemIndex(), -1); ui.PressKey(VK_ESCAPE); }, 1, 1);
  EXPECT_TRUE(r.IsNull());
}

// Operator 10 lies outside the operator list, so no operator is chosen.
TEST_F(PesquisaGlobal5, DefaultOperatorThreeIsContendo) {
  Abre(kFamilias, [&] {
    EXPECT_EQ(dlg->ComboBox2->Text(), "Contendo");
    EXPECT_EQ(dlg->ComboBox1->Text(), "Nome");
  });
  Abre(kFamilias, [&] { EXPECT_EQ(dlg->ComboBox2->ItemIndex(), -1); }, 1, 2, 10);
}

// pgSingle hides the panel and the search button and focuses the grid, and F3 leaves the statement
// as it was. After ordering by Código, DOWN reaches code 11, whose Nome is returned, and the Tag
// stays 0.
TEST_F(PesquisaGlobal5, SingleStyleHasNoSearchPanelTheGridHasTheFocusAndF3DoesNothing) {
  Variant r = Abre(
      kFamilias,
      [&] {
        EXPECT_FALSE(TTestDriver::IsVisible(dlg->Panel1));
        EXPECT_FALSE(TTestDriver::IsVisible(dlg->B_Localiza));
        EXPECT_TRUE(TTestDriver::HasFocus(dlg->DBGrid1));
        const String antes = Sql();
        ui.PressKey(VK_F3);
        EXPECT_EQ(Sql(), antes);
        dlg->DBGrid1->TitleClick(dlg->DBGrid1->Columns()->Items(0));
        ui.PressKey(VK_DOWN);
        ui.PressKey(VK_RETURN);
      },
      2, 2, 3, pgSingle);
  EXPECT_EQ(r.AsString(), "CARNES SUÍNAS");
  EXPECT_EQ(dlg->Tag(), 0);
}

// The second caller's Open replaces the statement, the field list and the rows, but keeps the
// word, selected, and the case option. Typing "su" replaces the selected word, and F3 under
// Maiuscula finds one row, code 20.
TEST_F(PesquisaGlobal5, OneDialogServesTwoCallersWithNothingOfTheFirstSurviving) {
  Abre(kFamilias, [&] {
    ui.Type(dlg->Word_Search, "carnes");
    ui.Click(dlg->B_Localiza);
    dlg->DBGrid1->TitleClick(dlg->DBGrid1->Columns()->Items(0));
    ui.Click(dlg->RadioIdentico);
    ui.PressKey(VK_ESCAPE);
  });
  const char* linhas = "select codigo_linha \"Código\", descricao \"Descrição\" from quorm_ven.linha order by descricao";
  Variant r = Abre(linhas, [&] {
    EXPECT_EQ(Sql(), String("SELECT * FROM (\r\n") + linhas + "\r\n)\r\n/* Clausula WHERE */\r\n/* Clausula ORDER BY */\r\n");
    EXPECT_EQ(Coluna(1).size(), 4u);  // the word stands, but filters nothing until a search
    EXPECT_EQ(dlg->ComboBox1->Items()->ToVector(), (std::vector<String>{"Código", "Descrição"}));
    EXPECT_EQ(dlg->Word_Search->Text(), "carnes");
    EXPECT_EQ(dlg->Word_Search->SelLength(), 6);  // selected, so typing replaces it
    EXPECT_TRUE(dlg->RadioIdentico->Checked());   // the case option carries over
    EXPECT_TRUE(TTestDriver::IsEnabled(dlg->B_Localiza));
    ui.Click(dlg->RadioMaiuscula);
    ui.Type(dlg->Word_Search, "su");
    ui.PressKey(VK_F3);
  });
  EXPECT_EQ(r.AsString(), "20");
}

// With an empty word the button is disabled, but F3 still searches with "%%", and its eight rows
// keep the dialog open.
TEST_F(PesquisaGlobal5, EnterOrF3WithAnEmptyWordSearchesAlthoughTheButtonIsDisabled) {
  Abre(kFamilias, [&] {
    EXPECT_FALSE(TTestDriver::IsEnabled(dlg->B_Localiza));
    ui.Focus(dlg->Word_Search);
    ui.PressKey(VK_F3);
    EXPECT_EQ(dlg->Query->ParamByName("ValorPesquisa")->AsString(), "%%");
    EXPECT_EQ(Coluna(0).size(), 8u);
    EXPECT_EQ(dlg->ModalResult(), mrNone);
  });
  EXPECT_TRUE(errors.empty());
}

// Only a to z are turned to capitals, so "suínas" becomes "SUíNAS" and misses the column's Upper
// text. Typed capitals match code 11.
TEST_F(PesquisaGlobal5, UpperCaseOptionTurnsOnlyAtoZ) {
  Variant r = Abre(kFamilias, [&] {
    dlg->Word_Search->SetText("suínas");  // the í stays small, the column's Upper makes it capital
    ui.Click(dlg->B_Localiza);
    EXPECT_TRUE(dlg->Query->IsEmpty());
    dlg->Word_Search->SetText("SUÍNAS");
    ui.Click(dlg->B_Localiza);
  });
  EXPECT_EQ(r.AsInteger(), 11);
}

// Each case uses Identico and the chosen operator, so the column is compared as stored, without
// Upper. With "=", "50%" finds only code 2 and "a_b" only code 4: no wildcard is read.
TEST_F(PesquisaGlobal5, TypedValuesReachTheServerOnlyAsTheBoundParameter) {
  // The caller's own rows, holding what the user may type.
  const char* sql =
      "select 1 \"Código\", 'O''Brien' \"Nome\" from dual union all "
      "select 2, '50%' from dual union all select 3, '500' from dual union all "
      "select 4, 'a_b' from dual union all select 5, 'axb' from dual union all "
      "select 6, 'x::y' from dual union all select 7, ':x' from dual union all "
      "select 8, '-- nada' from dual union all select 9, '/* nada' from dual union all "
      "select 10, 'Ação Çé' from dual";
  struct Caso {
    const char* digitado;
    const char* operador;
    int codigo;
  } casos[] = {
      {"O'Brien", "=", 1},  {"50%", "=", 2},      {"a_b", "=", 4},    {"x::y", "=", 6},
      {":x", "=", 7},       {"-- nada", "=", 8},  {"/* nada", "=", 9}, {"Ação Çé", "=", 10},
      {"'Bri", "Contendo", 1}, {"::", "Contendo", 6}, {"ção", "Finalizado", -1}, {"Ação", "Iniciado", 10},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    Variant r = Abre(sql, [&] {
      ui.Click(dlg->RadioIdentico);
      dlg->ComboBox2->SetItemIndex(dlg->ComboBox2->Items()->IndexOf(c.operador));
      dlg->Word_Search->SetText(c.digitado);
      ui.Click(dlg->B_Localiza);
      if (c.codigo < 0) {
        EXPECT_TRUE(dlg->Query->IsEmpty());  // "Ação Çé" does not end in "ção"
        ui.PressKey(VK_ESCAPE);
      }
    });
    if (c.codigo < 0) EXPECT_TRUE(r.IsNull());
    else EXPECT_EQ(r.AsInteger(), c.codigo);
    const String comparacao = String(c.operador) == "=" ? "= :ValorPesquisa" : "LIKE :ValorPesquisa";
    EXPECT_EQ(Sql(), String("SELECT * FROM (\r\n") + sql + "\r\n)\r\n/* Clausula WHERE */\r\nWHERE \"Nome\" " +
                         comparacao + "\r\n/* Clausula ORDER BY */\r\n");
  }
  EXPECT_TRUE(errors.empty());
}

// A statement with no rows opens an empty grid, and OK returns Null.
TEST_F(PesquisaGlobal5, AStatementWithoutRowsShowsAnEmptyGridAndAcceptingGivesNull) {
  Variant r = Abre("select codigo_familia \"Código\", nome \"Nome\" from QUORM_MAT.FAMILIA where 1 = 0", [&] {
    EXPECT_TRUE(dlg->Query->IsEmpty());
    ui.Click(dlg->B_OK);
  });
  EXPECT_TRUE(r.IsNull());
}

// Esc, the close box and Cancel each return Null, and the query is left closed.
TEST_F(PesquisaGlobal5, EscTheCloseBoxAndCancelGiveNull) {
  EXPECT_TRUE(Abre(kFamilias, [&] { ui.PressKey(VK_ESCAPE); }).IsNull());
  EXPECT_TRUE(Abre(kFamilias, [&] { dlg->Close(); }).IsNull());
  EXPECT_TRUE(Abre(kFamilias, [&] { ui.Click(dlg->B_Cancela); }).IsNull());
  EXPECT_FALSE(dlg->Query->Active());
}

// Open called with no modal action lets the server's EDBEngineError escape, naming the table. The
// dialog stays hidden, and the next Open returns code 10.
TEST_F(PesquisaGlobal5, AStatementTheServerRefusesEndsOpenWithTheServersErrorAndTheDialogStaysUsable) {
  try {
    dlg->Open("select nada from tabela_que_nao_existe", 1, 2, 3, pgWordSearch, "");
    ADD_FAILURE() << "Open did not fail";
  } catch (const EDBEngineError& e) {
    EXPECT_NE(String(e.Message()).find("tabela_que_nao_existe"), String::npos) << e.Message();
  }
  EXPECT_FALSE(dlg->Visible());
  Variant r = Abre(kFamilias, [&] { ui.Click(dlg->B_OK); });
  EXPECT_EQ(r.AsInteger(), 10);  // CARNES BOVINAS, first by name
}

// Under Identico, Código >= "abc" is refused by the server: the handler gets one error, the cursor
// is restored, the query is closed and the dialog stays open. "30" then replaces the condition and
// finds one row, which closes the dialog with code 30.
TEST_F(PesquisaGlobal5, ASearchTheServerRefusesReachesTheErrorHandlerAndTheNextSearchWorks) {
  Variant r = Abre(
      kFamilias,
      [&] {
        ui.Click(dlg->RadioIdentico);  // the column itself, not its Upper (which reads as text)
        dlg->ComboBox2->SetItemIndex(dlg->ComboBox2->Items()->IndexOf(">="));
        dlg->Word_Search->SetText("abc");  // a number column against a text that is no number
        ui.Click(dlg->B_Localiza);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("numeric"), String::npos) << errors[0];
        EXPECT_EQ(Screen->Cursor(), crDefault);
        EXPECT_FALSE(dlg->Query->Active());
        EXPECT_EQ(dlg->ModalResult(), mrNone);
        dlg->Word_Search->SetText("30");
        ui.Click(dlg->B_Localiza);  // the next search replaces the condition: one row
      },
      1, 1);
  EXPECT_EQ(r.AsInteger(), 30);
  EXPECT_EQ(errors.size(), 1u);
}

// With no field chosen the F3 search fails and is reported. OK then throws out of Open as an
// Exception, and the dialog is left hidden.
TEST_F(PesquisaGlobal5, AcceptingAfterAFailedSearchReachesTheCallerAsAnIndexError) {
  EXPECT_THROW(Abre(
                   kFamilias,
                   [&] {
                     dlg->ComboBox1->SetItemIndex(-1);  // no field: the server refuses the condition
                     ui.PressKey(VK_F3);
                     EXPECT_EQ(errors.size(), 1u);
                     ui.Click(dlg->B_OK);
                   }),
               Exception);
  EXPECT_FALSE(dlg->Visible());
}

// Saves an image of the dialog after a search that leaves two rows.
TEST_F(PesquisaGlobal5, Screenshot) {
  Abre(kFamilias, [&] {
    ui.Type(dlg->Word_Search, "carnes");
    ui.PressKey(VK_RETURN);
    Screenshot(dlg, "pesquisaglobal5");
  });
}

}  // namespace
