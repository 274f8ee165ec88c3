// TF_PesquisaGlobal5Report on the demo data: the parameter record and its resets, single and
// multiple selection with the list the caller owns, the state boxes, the selection buttons and the
// double click (marks only in the dialog's copy of the rows), Open's own catch-all, and the
// colouring of rows.
#include <QImage>
#include <QPainter>
#include <functional>

#include "C_PesquisaGlobal5Report.h"
#include "SearchFixture.h"

using namespace quorm_test;

namespace {

// Five yield families: 1 to 4 active, 5 inactive.
const char* const kFamilias = "select CODIGO_FAMILIA \"Código\", DESCRICAO \"Nome\", ATIVO from QUORM_PCP.FAMILIA order by 1";
// The same with the selection column, marked as the rows are active.
const char* const kMarcas =
    "select ATIVO SEL, CODIGO_FAMILIA \"Código\", DESCRICAO \"Nome\", ATIVO from QUORM_PCP.FAMILIA order by 2";

// Creates one TF_PesquisaGlobal5Report per test and frees it before the base fixture's teardown.
struct PesquisaGlobal5Report : SearchTest {
  TF_PesquisaGlobal5Report* dlg = nullptr;
  void SetUp() override {
    SearchTest::SetUp();
    dlg = NewForm<TF_PesquisaGlobal5Report>(Application);
  }
  void TearDown() override {
    dlg->Free();
    SearchTest::TearDown();
  }
  // Fills the dialog's parameter record instead of passing arguments: it sets Sql and the
  // selection mode and keeps any other field the test changed before the call. The action runs
  // inside the modal loop, and the list Open returns is owned by the caller through unique_ptr,
  // where nullptr means no result.
  std::unique_ptr<TStringList> Abre(const String& sql, const std::function<void()>& action, bool multipla = false) {
    dlg->parametrosPesquisa.Sql = sql;
    dlg->parametrosPesquisa.utilizaMultiplasSelecao = multipla;
    ui.OnNextModal([this, action](TCustomForm*) {
      ui.ProcessEvents();
      action();
    });
    return dlg->Open();
  }
  // Collects a named column over every row and goes back to the bookmarked row, so the current
  // record does not move.
  std::vector<String> Coluna(const char* campo) {
    std::vector<String> v;
    TBookmark b = dlg->Query->GetBookmark();
    for (dlg->Query->First(); !dlg->Query->Eof(); dlg->Query->Next()) v.push_back(dlg->Query->FieldByName(campo)->AsString());
    dlg->Query->GotoBookmark(b);
    return v;
  }
  // True when the record is back at its defaults: empty Sql and active-column name, ResultField 1,
  // DefaultField 2, DefaultOperator 3, word search and single selection. It is checked after Open
  // to show that each way out resets the record.
  bool NosPadroes() const {
    const TParametrosPesquisa& p = dlg->parametrosPesquisa;
    return p.Sql.empty() && p.ResultField.AsInteger() == 1 && p.DefaultField.AsInteger() == 2 &&
           p.DefaultOperator.AsInteger() == 3 && p.nomeCampoAtivo.empty() && p.Style == pgWordSearch &&
           !p.utilizaMultiplasSelecao;
  }
  // Counts the modal forms the driver has seen, showing whether a failing Open ever showed its
  // window.
  int JanelasModais() const {
    int n = 0;
    for (const TDialogRequest& r : ui.Dialogs()) n += r.kind == TDialogKind::ModalForm;
    return n;
  }
  // Turns a null list into "<nil>" so that a missing result and an empty list compare differently.
  static std::vector<String> Itens(const std::unique_ptr<TStringList>& l) { return l ? l->ToVector() : std::vector<String>{"<nil>"}; }
};

// Each way out runs after three parameters are changed; all must give nullptr, put back the
// defaults and leave the query closed.
TEST_F(PesquisaGlobal5Report, CancelEscAndTheCloseBoxGiveNilAndPutTheRecordBack) {
  const std::function<void(TF_PesquisaGlobal5Report*, TTestDriver&)> saidas[] = {
      [](TF_PesquisaGlobal5Report* d, TTestDriver& ui) { ui.Click(d->B_Cancela); },
      [](TF_PesquisaGlobal5Report*, TTestDriver& ui) { ui.PressKey(VK_ESCAPE); },
      [](TF_PesquisaGlobal5Report* d, TTestDriver&) { d->Close(); },
  };
  for (const auto& sai : saidas) {
    dlg->parametrosPesquisa.ResultField = 2;
    dlg->parametrosPesquisa.DefaultOperator = 1;
    dlg->parametrosPesquisa.nomeCampoAtivo = "ATIVO";
    auto l = Abre(kFamilias, [&] { sai(dlg, ui); });
    EXPECT_EQ(l, nullptr);
    EXPECT_TRUE(NosPadroes());
  }
  EXPECT_FALSE(dlg->Query->Active());
}

// Because the statement names ATIVO, the state panel shows and only the active rows 1 to 4 load.
// Record 3 plus Enter gives its code "3" as text, from ResultField 1.
TEST_F(PesquisaGlobal5Report, SingleSelectionGivesTheCurrentRowAsTextAndResetsTheRecord) {
  auto l = Abre(kFamilias, [&] {
    EXPECT_TRUE(TTestDriver::IsVisible(dlg->pnlAtivo));  // the statement names ATIVO
    EXPECT_FALSE(TTestDriver::IsVisible(dlg->pnlMultiplasSelecao));
    EXPECT_FALSE(dlg->grdColunSelecionado->Visible());
    EXPECT_EQ(Coluna("Código"), (std::vector<String>{"1", "2", "3", "4"}));  // only the active ones
    EXPECT_EQ(dlg->ComboBox1->Items()->ToVector(), (std::vector<String>{"Código", "Nome"}));
    EXPECT_EQ(dlg->ComboBox1->Text(), "Nome");
    EXPECT_EQ(dlg->ComboBox2->Text(), "Contendo");
    EXPECT_TRUE(TTestDriver::HasFocus(dlg->Word_Search));
    dlg->Query->SetRecNo(3);
    ui.Focus(dlg->cxGrid1);
    ui.PressKey(VK_RETURN);
  });
  EXPECT_EQ(Itens(l), (std::vector<String>{"3"}));
  EXPECT_TRUE(NosPadroes());
  EXPECT_FALSE(dlg->Query->Active());
}

// A number becomes text with the regional decimal separator, so 1.5 gives "1", the separator and
// "5".
TEST_F(PesquisaGlobal5Report, ValuesBecomeTextUnderTheRegionalSettings) {
  auto l = Abre("select 1.5 \"Valor\", 'x' \"Nome\" from dual", [&] { ui.Click(dlg->B_OK); });
  EXPECT_EQ(Itens(l), (std::vector<String>{String("1") + FormatSettings().DecimalSeparator + "5"}));
}

// An empty grid and a null result field both give an empty list rather than nullptr, with no error
// and no message.
TEST_F(PesquisaGlobal5Report, SingleSelectionOnAnEmptyGridOrANullResultGivesAnEmptyList) {
  auto l = Abre("select CODIGO_FAMILIA \"Código\", DESCRICAO \"Nome\" from QUORM_PCP.FAMILIA where 1 = 0",
                [&] { ui.Click(dlg->B_OK); });
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Count(), 0);
  dlg->parametrosPesquisa.ResultField = 2;
  l = Abre("select 1 \"Código\", cast(null as varchar(10)) \"Nome\" from dual", [&] { ui.Click(dlg->B_OK); });
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Count(), 0);
  EXPECT_TRUE(NosPadroes());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ui.MessageCount(), 0);
}

// A leading SEL column turns on the check column, with an empty caption, and is left out of the
// field list. With nothing marked the list is empty, but a one-row result still returns that row.
TEST_F(PesquisaGlobal5Report, MultipleSelectionWithNoneMarkedGivesAnEmptyListAndWithOneRowThatRow) {
  const char* nenhum = "select 0 SEL, CODIGO_FAMILIA \"Código\", DESCRICAO \"Nome\" from QUORM_PCP.FAMILIA";
  auto l = Abre(nenhum, [&] {
    EXPECT_TRUE(TTestDriver::IsVisible(dlg->pnlMultiplasSelecao));
    EXPECT_TRUE(dlg->grdColunSelecionado->Visible());
    EXPECT_EQ(dlg->grdColunSelecionado->Caption(), "");
    EXPECT_FALSE(TTestDriver::IsVisible(dlg->pnlAtivo));
    EXPECT_EQ(dlg->ComboBox1->Items()->ToVector(), (std::vector<String>{"Código", "Nome"}));
    ui.Click(dlg->B_OK);
  }, true);
  EXPECT_EQ(Itens(l), std::vector<String>{});
  l = Abre(String(nenhum) + " where codigo_familia = 2", [&] { ui.Click(dlg->B_OK); }, true);
  EXPECT_EQ(Itens(l), (std::vector<String>{"2"}));  // the only row, marked or not
}

// Ticking the inactive box loads all five rows, with SEL 1 on the four active rows and 0 on row 5.
// Inverting flips each mark and restores record 2. ToggleCheck on rows 0 and 3 marks codes 1 and
// 4, and the double click on record 5 adds code 5 before accepting. The closing query shows the
// server's ATIVO values unchanged.
TEST_F(PesquisaGlobal5Report, TheSelectionButtonsAndTheDoubleClickMarkOnlyTheDialogsCopy) {
  auto l = Abre(kMarcas, [&] {
    ui.Click(dlg->chkInativos);  // both boxes: every row (two or more: the search ends silently)
    EXPECT_EQ(Coluna("SEL"), (std::vector<String>{"1", "1", "1", "1", "0"}));
    dlg->Query->SetRecNo(2);
    ui.Click(dlg->b_InverterSelecao);
    EXPECT_EQ(Coluna("SEL"), (std::vector<String>{"0", "0", "0", "0", "1"}));
    EXPECT_EQ(dlg->Query->RecNo(), 2);  // the current row comes back
    ui.Click(dlg->b_SelecionarTodos);
    EXPECT_EQ(Coluna("SEL"), (std::vector<String>{"1", "1", "1", "1", "1"}));
    ui.Click(dlg->b_DesmarcarTodos);
    EXPECT_EQ(Coluna("SEL"), (std::vector<String>{"0", "0", "0", "0", "0"}));
    dlg->cxGrid1->ToggleCheck(0, dlg->grdColunSelecionado);  // the user's click on a check box
    dlg->cxGrid1->ToggleCheck(3, dlg->grdColunSelecionado);
    EXPECT_EQ(Coluna("SEL"), (std::vector<String>{"1", "0", "0", "1", "0"}));
    dlg->Query->SetRecNo(5);
    ui.DoubleClick(dlg->cxGrid1);  // adds its row to the marks and accepts
  }, true);
  EXPECT_EQ(Itens(l), (std::vector<String>{"1", "4", "5"}));
  EXPECT_TRUE(errors.empty());
  // The server's rows are as they were.
  EXPECT_EQ(Scalar(SearchDatabase, "select string_agg(codigo_familia || ':' || ativo, ',' order by codigo_familia) from quorm_pcp.familia")
                .AsString(),
            "1:1,2:1,3:1,4:1,5:0");
}

// Clearing both boxes is refused with an information message, and the active filter stays at four
// rows. Leaving only the inactive box finds one row, which closes the dialog with mrOk. On the
// next Open the boxes are back, and the active filter line follows the ORDER BY marker.
TEST_F(PesquisaGlobal5Report, TheStateBoxesChooseActiveInactiveOrBothAndNeitherIsRefused) {
  auto l = Abre(kFamilias, [&] {
    EXPECT_TRUE(dlg->chkAtivos->Checked());
    EXPECT_FALSE(dlg->chkInativos->Checked());
    EXPECT_EQ(Coluna("Código").size(), 4u);
    ui.Click(dlg->chkInativos);  // both
    EXPECT_EQ(Coluna("Código").size(), 5u);
    EXPECT_EQ(dlg->ModalResult(), mrNone);
    ui.Click(dlg->chkInativos);
    ui.Click(dlg->chkAtivos);  // neither: refused, the rows stay
    EXPECT_EQ(ui.MessageCount(), 1);
    EXPECT_EQ(ui.LastMessage().text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    EXPECT_EQ(ui.LastMessage().icon, TDialogIcon::Information);
    EXPECT_EQ(Coluna("Código").size(), 4u);
    ui.Click(dlg->chkInativos);  // only the inactive: one row, which closes the dialog
    EXPECT_EQ(dlg->ModalResult(), mrOk);
  });
  EXPECT_EQ(Itens(l), (std::vector<String>{"5"}));
  // The next show puts the boxes back, without a search of their own.
  l = Abre(kFamilias, [&] {
    EXPECT_TRUE(dlg->chkAtivos->Checked());
    EXPECT_FALSE(dlg->chkInativos->Checked());
    EXPECT_NE(dlg->Query->SQL().Text().find("/* Clausula ORDER BY */\r\n AND ATIVO = 1 \r\n"), String::npos);
  });
  EXPECT_EQ(l, nullptr);
}

// The word INATIVO, here only a literal, shows the state panel, so the opening search gets the
// ATIVO filter and the server's error is reported once, yet the dialog opens. With a real ATIVO
// column the same word does no harm.
TEST_F(PesquisaGlobal5Report, AWordHoldingAtivoWithoutSuchAColumnShowsTheBoxesAndTheSearchFails) {
  auto l = Abre("select CODIGO_FAMILIA \"Código\", DESCRICAO \"Nome\", 'INATIVO' \"Situação\" from QUORM_PCP.FAMILIA", [&] {
    EXPECT_TRUE(TTestDriver::IsVisible(dlg->pnlAtivo));
    ASSERT_EQ(errors.size(), 1u);  // the opening search, reported; the dialog opens all the same
    EXPECT_NE(UpperCase(errors[0]).find("ATIVO"), String::npos) << errors[0];
    ui.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(l, nullptr);
  errors.clear();
  // With an active column the word is harmless.
  l = Abre("select CODIGO_FAMILIA \"Código\", DESCRICAO \"Nome\", ATIVO from QUORM_PCP.FAMILIA where descricao <> 'INATIVO'",
           [&] {
             EXPECT_EQ(Coluna("Código").size(), 4u);
             ui.Click(dlg->B_OK);
           });
  EXPECT_EQ(Itens(l), (std::vector<String>{"1"}));
  EXPECT_TRUE(errors.empty());
}

// Eleven result columns, a SEL column plus eleven, or a statement the server refuses: Open returns
// nullptr without a window, a message or a reported error, and the record is reset. Ten columns
// still fit, and with more than three the grid stops auto-sizing its columns.
TEST_F(PesquisaGlobal5Report, TooManyColumnsOrAFailingQueryGiveNilWithoutAMessageOrAWindow) {
  const char* onze = "select 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j, 11 k from dual";
  auto semJanela = [&](const String& sql, bool multipla) {
    dlg->parametrosPesquisa.Sql = sql;
    dlg->parametrosPesquisa.utilizaMultiplasSelecao = multipla;
    return dlg->Open();
  };
  EXPECT_EQ(semJanela(onze, false), nullptr);
  EXPECT_TRUE(NosPadroes());
  EXPECT_EQ(semJanela("select 0 SEL, 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j, 11 k from dual", true), nullptr);
  EXPECT_EQ(semJanela("select nada from tabela_que_nao_existe", false), nullptr);
  EXPECT_EQ(JanelasModais(), 0);
  EXPECT_EQ(ui.MessageCount(), 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(NosPadroes());
  // Ten columns with single selection, eleven with multiple, fit.
  auto l = Abre("select 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j from dual", [&] {
    EXPECT_FALSE(dlg->cxGrid1DBTableView1->OptionsView().ColumnAutoWidth);  // more than three columns
    ui.Click(dlg->B_OK);
  });
  EXPECT_EQ(Itens(l), (std::vector<String>{"1"}));
}

// DefaultField 7 lies beyond the two listed fields, so no field is chosen and the opening search
// reports one error.
TEST_F(PesquisaGlobal5Report, ADefaultFieldBeyondTheListChoosesNoFieldAndTheSearchFails) {
  dlg->parametrosPesquisa.DefaultField = 7;
  auto l = Abre(kFamilias, [&] {
    EXPECT_EQ(dlg->ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(errors.size(), 1u);
    ui.Click(dlg->B_Cancela);
  });
  EXPECT_EQ(l, nullptr);
}

// One row found closes the dialog with mrOk, whether it comes from Enter, from the inactive box's
// own search or from F3.
TEST_F(PesquisaGlobal5Report, ASearchThatFindsOneRowClosesTheDialogWithIt) {
  auto l = Abre(kFamilias, [&] {
    ui.Type(dlg->Word_Search, "traseiro");
    ui.PressKey(VK_RETURN);
    EXPECT_EQ(dlg->ModalResult(), mrOk);
  });
  EXPECT_EQ(Itens(l), (std::vector<String>{"2"}));
  l = Abre(kFamilias, [&] {
    dlg->Word_Search->SetText("dianteiro");
    ui.Click(dlg->chkInativos);  // the box's search finds one row and closes the dialog
  });
  EXPECT_EQ(Itens(l), (std::vector<String>{"1"}));
  l = Abre(kFamilias, [&] {
    dlg->Word_Search->SetText("rendimento t");
    ui.Focus(dlg->Word_Search);
    ui.PressKey(VK_F3);
    EXPECT_EQ(dlg->ModalResult(), mrOk);
  });
  EXPECT_EQ(Itens(l), (std::vector<String>{"2"}));
}

// Each value reaches only the bound parameter, and the statement is identical every time: wrapped
// as SELECT T.* FROM (...) T, with the Upper condition and the AND ATIVO = 1 line after the ORDER
// BY marker.
TEST_F(PesquisaGlobal5Report, TypedValuesReachTheServerOnlyAsTheBoundParameter) {
  auto l = Abre(kFamilias, [&] {
    String texto;
    for (const char* v : {"'", "50%", "a_b", "::", ":x", "--", "/*", "ção"}) {
      dlg->Word_Search->SetText(v);
      ui.Click(dlg->B_Localiza);
      EXPECT_EQ(dlg->Query->ParamByName("ValorPesquisa")->AsString(), "%" + UpperCase(v) + "%");
      if (texto.empty()) texto = dlg->Query->SQL().Text();
      EXPECT_EQ(dlg->Query->SQL().Text(), texto) << v;
    }
    EXPECT_EQ(texto, String("SELECT T.*  FROM (\r\n") + kFamilias +
                         "\r\n) T \r\n/* Clausula WHERE */\r\nWHERE Upper(\"Nome\") LIKE :ValorPesquisa\r\n"
                         "/* Clausula ORDER BY */\r\n AND ATIVO = 1 \r\n");
    ui.PressKey(VK_ESCAPE);
  });
  EXPECT_EQ(l, nullptr);
  EXPECT_TRUE(errors.empty());
}

// Calls the draw handler directly for three rows: a selected one (brush 6956042, white text), an
// unselected active one (white, black) and inactive row 4 (white, red). The handler must leave the
// done flag false, so the grid still paints the cell itself.
TEST_F(PesquisaGlobal5Report, RowsAreColouredBySelectionAndState) {
  auto l = Abre(kMarcas, [&] {
    ui.Click(dlg->chkInativos);
    dlg->Query->SetRecNo(1);
    QImage image(200, 20, QImage::Format_RGB32);
    QPainter painter(&image);
    struct Caso {
      int linha;
      bool selecionada;
      TColor fundo, texto;
    } casos[] = {{0, true, 6956042, clWhite}, {1, false, clWhite, clBlack}, {4, false, clWhite, clRed}};
    for (const Caso& c : casos) {
      TcxCanvas canvas(&painter);
      canvas.Brush.Color = clWhite;
      TcxCustomGridRecord rec(dlg->cxGrid1DBTableView1, c.linha, c.selecionada);
      TcxGridTableDataCellViewInfo info;
      info.Bounds = Rect(0, 0, 200, 20);
      info.GridRecord = &rec;
      info.Item = dlg->cxGrid1DBTableView1->Columns(1);
      bool feito = false;
      dlg->cxGrid1DBTableView1CustomDrawCell(dlg->cxGrid1DBTableView1, &canvas, &info, feito);
      EXPECT_EQ(canvas.Brush.Color, c.fundo) << c.linha;
      EXPECT_EQ(canvas.Font.Color(), c.texto) << c.linha;
      EXPECT_FALSE(feito);
    }
    painter.end();
    dlg->Query->SetRecNo(2);
    Screenshot(dlg, "pesquisaglobal5report");
    ui.Click(dlg->B_Cancela);
  }, true);
  EXPECT_EQ(l, nullptr);
}

}  // namespace
