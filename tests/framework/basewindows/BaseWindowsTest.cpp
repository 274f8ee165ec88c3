// The single and consult base windows on descendants of the test's own: Enter, Esc, the active
// window's name and the title-click sort.
#include "TestWindows.h"
#include "U_QUORM.h"

namespace {

// Enter in the three kinds of control, on any window that handles it as the base windows do.
template <class W>
void EnterMovesOnKeepsTheMemoAndWrapsTheGrid(TTestDriver& ui, W* janela) {
  // The window must be shown for focus moves to reach its controls, and the query opened so the
  // grid has the query's three columns to step through.
  janela->Show();
  janela->Q_Teste->Open();

  ui.Type(janela->Edit1, "12");
  // Enter in an edit moves focus along the tab order (Edit1 at 1 to Edit2 at 2) without changing
  // the edit's text.
  ui.PressKey(VK_RETURN);
  EXPECT_TRUE(TTestDriver::HasFocus(janela->Edit2));
  EXPECT_EQ(janela->Edit1->Text(), "12");  // swallowed: the field got no Enter

  ui.Type(janela->Memo1, "a");
  // In a memo, Enter stays a line break: "a", Enter, "b" gives two lines, and the memo keeps the
  // focus.
  ui.PressKey(VK_RETURN);
  ui.TypeText("b");
  EXPECT_TRUE(TTestDriver::HasFocus(janela->Memo1));
  EXPECT_EQ(janela->Memo1->Lines()->Count(), 2);

  TDBGrid* grade = janela->DBGrid1;
  ui.Focus(grade);
  ASSERT_EQ(grade->FieldCount(), 3);
  // Starting at column 1 of 3, one Enter steps to 2. A second Enter on the last column wraps to 0,
  // and the focus stays in the grid instead of moving on.
  grade->SetSelectedIndex(1);
  ui.PressKey(VK_RETURN);
  EXPECT_EQ(grade->SelectedIndex(), 2);
  ui.PressKey(VK_RETURN);  // on the last column: back to the first
  EXPECT_EQ(grade->SelectedIndex(), 0);
  EXPECT_TRUE(TTestDriver::HasFocus(grade));
  EXPECT_EQ(janela->enterNaGrade, 2);  // the grid still saw both keys
}

// The same checks run on the single base and, below, on the print base, so both must handle Enter
// in the same way.
TEST_F(BaseWindows, SingleWindowEnterMovesOnKeepsTheMemoAndWrapsTheGrid) {
  auto* janela = NewForm<TF_TesteSingle>(Application);
  EnterMovesOnKeepsTheMemoAndWrapsTheGrid(ui, janela);
  janela->Free();
}

TEST_F(BaseWindows, PrintWindowEnterMovesOnKeepsTheMemoAndWrapsTheGrid) {
  auto* janela = NewForm<TF_TestePrint>(Application);
  EnterMovesOnKeepsTheMemoAndWrapsTheGrid(ui, janela);
  janela->Free();
}

// Esc triggers whatever OnClick B_Sair has. TF_TesteSairProprio's resource rebinds it to
// MeuSairClick, so Esc and a real click both land there (count 1, then 2) and the window stays
// open.
TEST_F(BaseWindows, EscRunsWhateverBSairIsBoundTo) {
  auto* comum = NewForm<TF_TesteSingle>(Application);
  comum->Show();
  ui.Focus(comum->Edit1);
  ui.PressKey(VK_ESCAPE);
  EXPECT_FALSE(comum->Visible());  // the base's B_SairClick closed it
  comum->Free();

  auto* proprio = NewForm<TF_TesteSairProprio>(Application);
  proprio->Show();
  ui.Focus(proprio->Edit1);
  ui.PressKey(VK_ESCAPE);
  EXPECT_EQ(proprio->sairProprio, 1);
  EXPECT_TRUE(proprio->Visible());  // the descendant's binding ran instead of closing
  ui.Click(proprio->B_Sair);
  EXPECT_EQ(proprio->sairProprio, 2);
  proprio->Free();
  EXPECT_TRUE(erros.empty());
}

// Shows that freeing any single window clears NomeFormAtivo, even when the name belongs to a
// different window that is still shown. FormularioCriado stays true after both windows are freed.
TEST_F(BaseWindows, DestroyingAnySingleWindowForgetsTheActiveName) {
  auto* a = NewForm<TF_TesteSingle>(Application);
  EXPECT_TRUE(FormularioCriado);
  auto* b = NewForm<TF_TesteSairProprio>(Application);
  b->Show();
  EXPECT_EQ(NomeFormAtivo, "F_TesteSairProprio");
  a->Show();
  EXPECT_EQ(NomeFormAtivo, "F_TesteSingle");
  b->Free();  // A is still shown, but the name goes
  EXPECT_EQ(NomeFormAtivo, "");
  EXPECT_TRUE(a->Visible());
  a->Free();
  EXPECT_TRUE(FormularioCriado);
}

// Turns the list into a vector so that EXPECT_EQ can compare and print whole SQL texts.
std::vector<String> Linhas(const TStringList& l) { return l.ToVector(); }

// Checks the toolbar's left-to-right order and that the graph button is hidden. Clicking search
// clears the active control, so the grid gives up its focus.
TEST_F(BaseWindows, ConsultToolbarAndItsSearchButtonTakeTheFocusFromTheField) {
  auto* janela = NewForm<TF_TesteConsulta>(Application);
  janela->Show();
  EXPECT_EQ(janela->B_Sair->Hint(), "Fechar a janela");
  EXPECT_EQ(janela->B_Localiza->Caption(), "&Localizar");
  EXPECT_TRUE(TTestDriver::IsVisible(janela->b_detalhe));
  EXPECT_TRUE(TTestDriver::IsVisible(janela->b_imprime));
  EXPECT_FALSE(TTestDriver::IsVisible(janela->b_grafico));
  EXPECT_LT(janela->B_Sair->Left(), janela->B_Localiza->Left());
  EXPECT_LT(janela->B_Localiza->Left(), janela->b_detalhe->Left());
  ui.Focus(janela->DBGrid1);
  ui.Click(janela->B_Localiza);
  EXPECT_EQ(janela->ActiveControl(), nullptr);
  EXPECT_FALSE(TTestDriver::HasFocus(janela->DBGrid1));
  janela->Free();
}

TEST_F(BaseWindows, TitleClickReplacesOnlyTheOrderingAndSortsTheGrid) {
  auto* janela = NewForm<TF_TesteConsulta>(Application);
  janela->Show();
  TQuery* q = janela->Q_Teste;
  // The resource's SQL has five lines, with the ORDER BY marker at index 4. Inserting at 4 puts
  // the filter between the two markers.
  q->SQL().Insert(4, "WHERE sif IS NOT NULL");  // what a search wrote stays
  q->Open();
  TDBGrid* grade = janela->DBGrid1;
  auto clica = [&](int coluna) {
    TRect r = grade->TitleRect(coluna);
    ui.ClickAt(grade, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  };

  // Clicking column 1's title (RAZAO_SOCIAL) replaces everything after the ORDER BY marker with
  // one quoted ORDER BY line. It then reopens the query on its first record, and the WHERE line is
  // left in place.
  clica(1);
  const std::vector<String> esperado = {"SELECT * FROM (", "select codigo_empresa, razao_social, sif from quorm_fis.empresa",
                                        ")", "/* Clausula WHERE */", "WHERE sif IS NOT NULL", "/* Clausula ORDER BY */",
                                        "ORDER BY \"RAZAO_SOCIAL\""};
  EXPECT_EQ(Linhas(q->SQL()), esperado);
  EXPECT_TRUE(q->Active());
  EXPECT_EQ(q->RecNo(), 1);
  String primeiro = q->FieldByName("RAZAO_SOCIAL")->AsString();

  // A second click replaces the ordering line again rather than adding one.
  clica(1);  // twice gives the same text as once
  EXPECT_EQ(Linhas(q->SQL()), esperado);
  EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL")->AsString(), primeiro);

  // Column 0 swaps in CODIGO_EMPRESA. The count stays 7: the five resource lines, plus the WHERE
  // line, plus the ordering line.
  clica(0);
  EXPECT_EQ(q->SQL()[q->SQL().Count() - 1], "ORDER BY \"CODIGO_EMPRESA\"");
  EXPECT_EQ(q->SQL().Count(), 7);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_TRUE(erros.empty());
  janela->Free();
}

// With no marker present, OrdenaPorCampo appends both markers and the ordering. A double quote
// inside the field name is doubled in the quoted identifier, so A"B becomes "A""B".
TEST_F(BaseWindows, TitleClickOnATextWithoutTheMarkerAddsBothMarkerLines) {
  TStringList sql{"select * from quorm_fis.empresa"};
  OrdenaPorCampo(sql, "A\"B");
  EXPECT_EQ(Linhas(sql), (std::vector<String>{"select * from quorm_fis.empresa", "/* Clausula WHERE */",
                                               "/* Clausula ORDER BY */", "ORDER BY \"A\"\"B\""}));
  // The last marker line counts, and what follows it goes.
  TStringList duas{"/* Clausula ORDER BY */", "x", "/* Clausula ORDER BY */", "ORDER BY \"X\"", "resto"};
  // Of the two marker lines, the last one is used: "ORDER BY \"X\"" and "resto" after it give way
  // to the single new ordering line.
  OrdenaPorCampo(duas, "Y");
  EXPECT_EQ(Linhas(duas), (std::vector<String>{"/* Clausula ORDER BY */", "x", "/* Clausula ORDER BY */", "ORDER BY \"Y\""}));
}

// A column pointed at a field the query lacks makes the sort fail. Dispatch runs it as an event,
// so the exception reaches the application handler that fills `erros`, and the cursor is still
// reset to default.
TEST_F(BaseWindows, TitleClickThatFailsRestoresTheCursorAndReachesTheErrorHandler) {
  auto* janela = NewForm<TF_TesteConsulta>(Application);
  janela->Show();
  janela->Q_Teste->Open();
  TColumn* coluna = janela->DBGrid1->Columns()->Items(0);
  coluna->SetFieldName("NAO_EXISTE");
  Dispatch(janela->DBGrid1, [&] { janela->CliqueTitulo(coluna); });
  EXPECT_EQ(Screen->Cursor(), crDefault);
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_NE(UpperCase(erros[0]).find("NAO_EXISTE"), String::npos) << erros[0];
  janela->Free();
}

}  // namespace
