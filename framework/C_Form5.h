#pragma once
// TF_Single_Form5: the base of the framework's single windows. It adds to the tool strip the exit
// button (with Esc through the window's popup menu), Enter as "next control" and the bookkeeping
// of the name of the single window shown last (NomeFormAtivo, FormularioCriado of U_QUORM).
#include "C_Global_Form5.h"
#include "ui/Buttons.h"
#include "ui/Menus.h"

class TF_Single_Form5 : public TF_Global_Form5 {
 public:
  explicit TF_Single_Form5(TComponent* owner);

  TSpeedButton* B_Sair = nullptr;
  TPopupMenu* PopupMenu3 = nullptr;
  TMenuItem* Sair1 = nullptr;

  // Published handlers; descendants that replace one call it first.
  void B_SairClick(TObject* Sender);
  void Sair1Click(TObject* Sender);
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormKeyPress(TObject* Sender, char16_t& Key);
};

// What Enter does in a multi-line memo: the framework's windows leave it to the memo (a new line);
// costobjrep's report-filter base moves on from a memo as from any field.
enum class TEnterNoMemo { NovaLinha, ProximoControle };

// Enter as the base windows handle it (the report-filter bases share it): in an ordinary control
// the key is swallowed and the focus moves on in tab order; in a database grid the selected
// column moves right, wrapping to the first, and the grid still gets the key; a memo keeps it
// unless noMemo says otherwise.
void TrataEnterDaJanela(TCustomForm* janela, char16_t& Key, TEnterNoMemo noMemo = TEnterNoMemo::NovaLinha);
