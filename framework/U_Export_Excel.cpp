/*
 * Exports chosen fields of a dataset to a spreadsheet through OLE automation. On show, the source
 * list gets every field's display label, with the field's index stored in the item's object slot.
 * The arrow buttons move items between the source and destination lists, and VerBotoes keeps the
 * buttons enabled to match. OK passes the destination items, in their order, to ParaExcel.
 * ParaExcel starts the spreadsheet application once and keeps it, adds a workbook or a sheet,
 * writes a bold header row and one row per record, then shows the application, which is quit when
 * the form is destroyed.
 */
#include "U_Export_Excel.h"

#include <algorithm>
#include <cstdint>

TF_Export_Excel* F_Export_Excel = nullptr;

namespace {

const bool kRegistered = TClassRegistration<TF_Export_Excel, TForm>()
                      .Field("lblNomDst", &TF_Export_Excel::lblNomDst)
                      .Field("edNomDst", &TF_Export_Excel::edNomDst)
                      .Field("ckNovoDst", &TF_Export_Excel::ckNovoDst)
                      .Field("Label1", &TF_Export_Excel::Label1)
                      .Field("Label2", &TF_Export_Excel::Label2)
                      .Field("lbOrigem", &TF_Export_Excel::lbOrigem)
                      .Field("lbDestino", &TF_Export_Excel::lbDestino)
                      .Field("SpeedButton1", &TF_Export_Excel::SpeedButton1)
                      .Field("SpeedButton2", &TF_Export_Excel::SpeedButton2)
                      .Field("SpeedButton3", &TF_Export_Excel::SpeedButton3)
                      .Field("SpeedButton4", &TF_Export_Excel::SpeedButton4)
                      .Field("Gauge1", &TF_Export_Excel::Gauge1)
                      .Field("B_OK", &TF_Export_Excel::B_OK)
                      .Field("B_Sair", &TF_Export_Excel::B_Sair)
                      .Handler("FormCreate", &TF_Export_Excel::FormCreate)
                      .Handler("FormShow", &TF_Export_Excel::FormShow)
                      .Handler("FormDestroy", &TF_Export_Excel::FormDestroy)
                      .Handler("SpeedButton1Click", &TF_Export_Excel::SpeedButton1Click)
                      .Handler("SpeedButton2Click", &TF_Export_Excel::SpeedButton2Click)
                      .Handler("SpeedButton3Click", &TF_Export_Excel::SpeedButton3Click)
                      .Handler("SpeedButton4Click", &TF_Export_Excel::SpeedButton4Click)
                      .Handler("B_OKClick", &TF_Export_Excel::B_OKClick)
                      .Handler("B_SairClick", &TF_Export_Excel::B_SairClick)
                      .Register();

// A list item's attached slot holds the field's index, as the component library keeps an
// integer there.
TObject* IndexSlot(int index) { return reinterpret_cast<TObject*>(static_cast<intptr_t>(index)); }
// The inverse of IndexSlot: a slot made from 7 reads back as 7.
int SlotIndex(TObject* slot) { return static_cast<int>(reinterpret_cast<intptr_t>(slot)); }

// The first sheet's template of a new workbook: a single worksheet.
constexpr int16_t xlWBATWorksheet = -4167;
constexpr int kMaxColunas = 16384;

// Moves every item of From, in order, to the end of To. The lists change once each, so a list
// of thousands of fields moves at once.
void MoveAll(TListBox* From, TListBox* To) {
  To->Items()->AddStrings(*From->Items());
  From->Items()->Clear();
}

}  // namespace

// Counts a UTF-8 string in UTF-16 units. Continuation bytes (10xxxxxx) are skipped, a four-byte
// lead counts 2 and any other lead counts 1. Example: "Ação" is 6 bytes and gives 4.
int TextLength(const String& s) {
  int n = 0;
  for (unsigned char c : s) {
    if ((c & 0xC0) == 0x80) continue;
    n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

// The default mask ignores the flag and passes the text unchanged.
void MascaraPadrao(const String& Valor, bool /*Mascara*/, String& Saida) { Saida = Valor; }

TF_Export_Excel::TF_Export_Excel(TComponent* owner) : TForm(owner) {}

void TF_Export_Excel::FormCreate(TObject* /*Sender*/) {
  // ContPlan numbers the sheets for the form's whole life; showing the form again does not reset
  // it.
  ContPlan = 0;
  onMascarar = MascaraPadrao;
}

void TF_Export_Excel::FormShow(TObject* /*Sender*/) {
  lbOrigem->Clear();
  lbDestino->Clear();
  // An empty name gets "Planilha"; a name the user typed survives later shows.
  if (edNomDst->Text().empty()) edNomDst->SetText("Planilha");
  if (DataSet1) {
    TStringList campos;
    // Field i's label goes in with i in its slot, so labels may repeat while ParaExcel still finds
    // each field by index.
    for (int i = 0; i < DataSet1->FieldCount(); ++i) campos.AddObject(DataSet1->Fields()[i]->DisplayLabel(), IndexSlot(i));
    lbOrigem->Items()->Assign(campos);
  }
  VerBotoes();
}

void TF_Export_Excel::FormDestroy(TObject* /*Sender*/) {
  if (!XLApp.IsEmpty()) XLApp.OleProcedure("Quit");
}

void TF_Export_Excel::VerBotoes() {
  const bool origem = lbOrigem->Count() > 0;
  const bool destino = lbDestino->Count() > 0;
  SpeedButton1->SetEnabled(origem);
  SpeedButton2->SetEnabled(origem);
  SpeedButton3->SetEnabled(destino);
  SpeedButton4->SetEnabled(destino);
  B_OK->SetEnabled(destino);
}

// Returns -1 when nothing is selected; SetItem turns that into 0.
int TF_Export_Excel::GetFirstSelection(TListBox* List) {
  for (int i = 0; i < List->Count(); ++i)
    if (List->Selected(i)) return i;
  return -1;
}

void TF_Export_Excel::MoveSelected(TListBox* List, TStrings* Items) {
  // From the last item down, so a block of selected items arrives in reverse order.
  TStringList moved, kept;
  // moved collects the selected items last-first, while kept is built by inserting at 0, which
  // restores its original order. Example: A, B, C with A and C selected sends C, then A, to Items
  // and leaves B.
  for (int i = List->Count() - 1; i >= 0; --i) {
    if (List->Selected(i)) moved.AddObject(List->Items()->Get(i), List->Items()->Objects(i));
    else kept.InsertObject(0, List->Items()->Get(i), List->Items()->Objects(i));
  }
  if (moved.Count() == 0) return;
  Items->AddStrings(moved);
  List->Items()->Assign(kept);
}

// Index is clamped to the list: -1 becomes 0, and a value past the end becomes the last item. On
// an empty list maxIndex is -1, so no item is selected, but the buttons are still updated.
void TF_Export_Excel::SetItem(TListBox* List, int Index) {
  if (List->CanFocus()) List->SetFocus();
  const int maxIndex = List->Count() - 1;
  if (Index == -1) Index = 0;
  if (Index > maxIndex) Index = maxIndex;
  if (Index >= 0 && Index <= maxIndex) {
    List->ClearSelection();
    List->SetSelected(Index, true);
    List->SetItemIndex(Index);
  }
  VerBotoes();
}

void TF_Export_Excel::SpeedButton1Click(TObject* /*Sender*/) {
  if (!SpeedButton1->Enabled()) return;
  int index = GetFirstSelection(lbOrigem);
  MoveSelected(lbOrigem, lbDestino->Items());
  // Reselects at the position of the first moved item, which its successor now occupies.
  SetItem(lbOrigem, index);
}

void TF_Export_Excel::SpeedButton3Click(TObject* /*Sender*/) {
  if (!SpeedButton3->Enabled()) return;
  int index = GetFirstSelection(lbDestino);
  MoveSelected(lbDestino, lbOrigem->Items());
  SetItem(lbDestino, index);
}

void TF_Export_Excel::SpeedButton2Click(TObject* /*Sender*/) {
  MoveAll(lbOrigem, lbDestino);
  // The source list is empty here, so SetItem only focuses it and updates the buttons.
  SetItem(lbOrigem, 0);
}

void TF_Export_Excel::SpeedButton4Click(TObject* /*Sender*/) {
  MoveAll(lbDestino, lbOrigem);
  SetItem(lbDestino, 0);
}

void TF_Export_Excel::B_OKClick(TObject* /*Sender*/) {
  // The cursor is put back on both the normal and the failing path, and the exception goes on to
  // the caller.
  Screen->SetCursor(crHourGlass);
  try {
    ParaExcel(DataSet1, lbDestino->Items(), edNomDst->Text(), ckNovoDst->Checked());
  } catch (...) {
    Screen->SetCursor(crDefault);
    throw;
  }
  Screen->SetCursor(crDefault);
}

void TF_Export_Excel::B_SairClick(TObject* /*Sender*/) { Close(); }

void TF_Export_Excel::ParaExcel(TDataSet* DataSet1, TStrings* Campos, const String& NomPlan, bool NovaPasta) {
  if (!DataSet1 || !DataSet1->Active())
    throw Exception("Os dados a exportar não estão abertos. Feche esta janela e consulte os dados de novo.");
  // A sheet holds at most 16384 columns: said before anything is started.
  if (Campos->Count() > kMaxColunas)
    throw Exception("A planilha aceita no máximo " + IntToStr(kMaxColunas) + " colunas e foram escolhidas " +
                    IntToStr(Campos->Count()) + ". Devolva colunas para a lista de disponíveis e tente de novo.");
  // An empty name gives "Plan"; if ContPlan was 2, this sheet becomes Plan3.
  String nome = NomPlan.empty() ? String("Plan") : NomPlan;
  if (XLApp.IsEmpty()) XLApp = CreateOleObject("Excel.Application");

  // A new workbook is added whenever none is open or NovaPasta is set. Otherwise a sheet is added
  // after the last sheet of the workbook kept from an earlier export.
  if (XLApp.OlePropertyGet("Workbooks").OlePropertyGet("Count").Value().AsInteger() == 0 || NovaPasta) {
    Workbook = XLApp.OlePropertyGet("Workbooks").OleFunction("Add", xlWBATWorksheet);
    WorkSheet = Workbook.OlePropertyGet("WorkSheets", int32_t(1));
  } else {
    int32_t count = Workbook.OlePropertyGet("WorkSheets").OlePropertyGet("Count").Value().AsInteger();
    OleVariant last = Workbook.OlePropertyGet("WorkSheets", count);
    WorkSheet = Workbook.OlePropertyGet("Worksheets")
                    .OleFunction("Add", OleVariant::Missing(), last, int32_t(1), xlWBATWorksheet);
  }

  ++ContPlan;
  WorkSheet.OlePropertySet("Name", nome + IntToStr(ContPlan));

  for (int p = 0; p < Campos->Count(); ++p) {
    TField* field = DataSet1->Fields()[SlotIndex(Campos->Objects(p))];
    const int32_t col = p + 1;
    // Row 1 holds the headers in bold, and column p+1 is the p-th destination item.
    WorkSheet.OlePropertyGet("Cells", int32_t(1), col).OlePropertyGet("Font").OlePropertySet("Bold", true);
    const String& titulo = field->DisplayLabel();
    WorkSheet.OlePropertySet("Cells", int32_t(1), col, titulo);
    // The width is the larger of the field's display width and the label length. Example: display
    // width 5 and "Descrição" (9) give 9.
    const int32_t largura = TextLength(titulo);
    WorkSheet.OlePropertyGet("Columns", col)
        .OlePropertySet("ColumnWidth", field->DisplayWidth() > largura ? int32_t(field->DisplayWidth()) : largura);
  }

  // A dataset without rows keeps the gauge's range valid and gives a sheet of headers alone.
  Gauge1->SetMinValue(1);
  Gauge1->SetMaxValue(std::max(1, DataSet1->RecordCount()));
  Gauge1->SetProgress(1);

  DataSet1->First();
  // Data starts at row 2, under the headers, and the row number also drives the gauge.
  int32_t r = 1;
  while (!DataSet1->Eof()) {
    ++r;
    for (int p = 0; p < Campos->Count(); ++p) {
      TField* field = DataSet1->Fields()[SlotIndex(Campos->Objects(p))];
      const int32_t col = p + 1;
      // Tag chooses the cell form. Tag 2 writes a number with the field's display format, and Tag
      // 3 writes a date. Any other tag writes text through the mask callback, with Tag 1 passed as
      // the mask flag.
      switch (field->Tag()) {
        case 2:
          WorkSheet.OlePropertySet("Cells", r, col, field->AsFloat());
          WorkSheet.OlePropertyGet("Cells", r, col).OlePropertySet("NumberFormatLocal", field->DisplayFormat());
          break;
        case 3:
          WorkSheet.OlePropertySet("Cells", r, col, Variant::FromDate(field->AsDateTime()));
          break;
        default: {
          String saida;
          (onMascarar ? onMascarar : MascaraPadrao)(field->AsString(), field->Tag() == 1, saida);
          WorkSheet.OlePropertySet("Cells", r, col, saida);
        }
      }
    }
    DataSet1->Next();
    Gauge1->SetProgress(r);
  }

  // The application is shown only after every row is written.
  XLApp.OlePropertySet("Visible", true);
}
