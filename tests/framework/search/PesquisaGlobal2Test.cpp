// TF_PesquisaGlobal2: what differs from TF_PesquisaGlobal5 (its operator order, no one-row test, no
// ROWID step, the search panel's Enter, its focus on show), on the same marker format.
#include <functional>

#include "C_PesquisaGlobal2.h"
#include "SearchFixture.h"

using namespace quorm_test;

namespace {

// The statement orders by nome, so the first row shown is the first name alphabetically.
const char* const kFamilias = "select codigo_familia \"Código\", nome \"Nome\" from QUORM_MAT.FAMILIA order by nome";

struct PesquisaGlobal2 : SearchTest {
  TF_PesquisaGlobal2* dlg = nullptr;
  void SetUp() override {
    SearchTest::SetUp();
    dlg = NewForm<TF_PesquisaGlobal2>(Application);
  }
  void TearDown() override {
    dlg->Free();
    SearchTest::TearDown();
  }
  // Queues the action to run inside the next modal loop, after pending events, and then calls
  // Open, which returns only once the action has closed the dialog. Its defaults are ResultField
  // 1, DefaultField 2, DefaultOperator 1 and word search.
  Variant Abre(const String& sql, const std::function<void()>& action, int resultField = 1, int defaultField = 2,
               int defaultOperator = 1, pgStyle style = pgWordSearch) {
    ui.OnNextModal([this, action](TCustomForm*) {
      ui.ProcessEvents();
      action();
    });
    return dlg->Open(sql, resultField, defaultField, defaultOperator, style);
  }
  // Walks the query to count its rows and leaves it on the first row, so a call moves the current
  // record.
  int Linhas() {
    int n = 0;
    for (dlg->Query->First(); !dlg->Query->Eof(); dlg->Query->Next()) ++n;
    dlg->Query->First();
    return n;
  }
};

// Here 3 shows "Finalizado" and 1 shows "Contendo", while TF_PesquisaGlobal5 reads 3 as Contendo:
// the number indexes this dialog's own operator list.
TEST_F(PesquisaGlobal2, DefaultOperatorCountsInItsOwnList) {
  Abre(kFamilias, [&] { EXPECT_EQ(dlg->ComboBox2->Text(), "Finalizado"); }, 1, 2, 3);
  Abre(kFamilias, [&] { EXPECT_EQ(dlg->ComboBox2->Text(), "Contendo"); }, 1, 2, 1);
}

// "bov" matches one row, yet the dialog stays open and Enter only moves the focus to the grid.
// "carnes" under RadioIdentico finds nothing, since the names are stored in capitals, and under
// RadioMinuscula it finds two rows. DOWN then picks the second of them, whose code 11 is returned.
TEST_F(PesquisaGlobal2, ASearchOnlyShowsTheRowsEvenASingleOneAndEnterOnThePanelMovesToTheGrid) {
  Variant r = Abre(kFamilias, [&] {
    EXPECT_TRUE(TTestDriver::HasFocus(dlg->Word_Search));
    EXPECT_TRUE(TTestDriver::IsEnabled(dlg->B_Pesquisa));  // always enabled
    dlg->Word_Search->SetText("bov");
    ui.Focus(dlg->ComboBox2);  // Enter anywhere on the search panel
    ui.PressKey(VK_RETURN);
    EXPECT_EQ(dlg->ModalResult(), mrNone);
    EXPECT_EQ(Linhas(), 1);
    EXPECT_TRUE(TTestDriver::HasFocus(dlg->DBGrid1));
    dlg->Word_Search->SetText("carnes");
    ui.Click(dlg->RadioIdentico);
    ui.PressKey(VK_RETURN);  // compares as typed: no row
    EXPECT_EQ(Linhas(), 0);
    ui.Click(dlg->RadioMinuscula);
    ui.PressKey(VK_RETURN);
    EXPECT_EQ(Linhas(), 2);
    EXPECT_EQ(dlg->Query->SQL().Text(), String("SELECT * FROM (\r\n") + kFamilias +
                                            "\r\n)\r\n/* Clausula WHERE */\r\nWHERE Lower(\"Nome\") LIKE :ValorPesquisa"
                                            "\r\n/* Clausula ORDER BY */\r\n");
    ui.PressKey(VK_DOWN);
    ui.PressKey(VK_RETURN);  // in the grid: accept
  });
  EXPECT_EQ(r.AsInteger(), 11);
  EXPECT_TRUE(errors.empty());
}

// A column titled ROWID is listed in the field box and stays visible, where TF_PesquisaGlobal5
// hides it.
TEST_F(PesquisaGlobal2, ARowidColumnIsAnOrdinaryColumn) {
  Abre("select 'AAAR' \"ROWID\", nome \"Nome\" from QUORM_MAT.FAMILIA", [&] {
    EXPECT_EQ(dlg->ComboBox1->Items()->ToVector(), (std::vector<String>{"ROWID", "Nome"}));
    EXPECT_TRUE(dlg->DBGrid1->Columns()->Items(0)->Visible());
  });
}

// Clicking the Código title orders by code, so Enter returns field 2 of code 10, "CARNES BOVINAS".
// The Tag set before Open survives.
TEST_F(PesquisaGlobal2, SingleStyleSetsNoFocusOnTheWordFieldAndKeepsTheTag) {
  dlg->SetTag(7);
  Variant r = Abre(
      kFamilias,
      [&] {
        EXPECT_FALSE(TTestDriver::IsVisible(dlg->Panel1));
        EXPECT_FALSE(TTestDriver::HasFocus(dlg->Word_Search));
        dlg->DBGrid1->TitleClick(dlg->DBGrid1->Columns()->Items(0));
        ui.Focus(dlg->DBGrid1);
        ui.PressKey(VK_F3);  // the search item is disabled: nothing
        ui.PressKey(VK_RETURN);
      },
      2, 2, 1, pgSingle);
  EXPECT_EQ(r.AsString(), "CARNES BOVINAS");
  EXPECT_EQ(dlg->Tag(), 7);
}

// Each value is bound as %value% in capitals and the statement text never changes. Only % and _
// match rows, all eight, because LIKE reads them as wildcards.
TEST_F(PesquisaGlobal2, TypedValuesReachTheServerOnlyAsTheBoundParameter) {
  Abre(kFamilias, [&] {
    for (const char* v : {"'", "%", "_", "::", ":x", "--", "/*"}) {
      dlg->Word_Search->SetText(v);
      ui.Click(dlg->B_Pesquisa);
      EXPECT_EQ(dlg->Query->ParamByName("ValorPesquisa")->AsString(), String("%") + UpperCase(v) + "%");
      EXPECT_EQ(dlg->Query->SQL().Text(), String("SELECT * FROM (\r\n") + kFamilias +
                                              "\r\n)\r\n/* Clausula WHERE */\r\nWHERE Upper(\"Nome\") LIKE :ValorPesquisa"
                                              "\r\n/* Clausula ORDER BY */\r\n");
      // "%" and "_" are the LIKE's own wildcards.
      EXPECT_EQ(Linhas(), String(v) == "%" || String(v) == "_" ? 8 : 0) << v;
    }
  });
  EXPECT_TRUE(errors.empty());
}

TEST_F(PesquisaGlobal2, Screenshot) {
  Abre(kFamilias, [&] {
    dlg->Word_Search->SetText("carnes");
    ui.Click(dlg->B_Pesquisa);
    Screenshot(dlg, "pesquisaglobal2");
  });
}

}  // namespace
