#include "C_Form5.h"

#include "U_QUORM.h"
#include "ui/StdCtrls.h"
#include "ui/data/DBGrids.h"

namespace {
const bool kRegistered = TClassRegistration<TF_Single_Form5, TF_Global_Form5>()
                      .Field("B_Sair", &TF_Single_Form5::B_Sair)
                      .Field("PopupMenu3", &TF_Single_Form5::PopupMenu3)
                      .Field("Sair1", &TF_Single_Form5::Sair1)
                      .Handler("B_SairClick", &TF_Single_Form5::B_SairClick)
                      .Handler("Sair1Click", &TF_Single_Form5::Sair1Click)
                      .Handler("FormCreate", &TF_Single_Form5::FormCreate)
                      .Handler("FormShow", &TF_Single_Form5::FormShow)
                      .Handler("FormDestroy", &TF_Single_Form5::FormDestroy)
                      .Handler("FormKeyPress", &TF_Single_Form5::FormKeyPress)
                      .Register();
}  // namespace

TF_Single_Form5::TF_Single_Form5(TComponent* owner) : TF_Global_Form5(owner) {}

void TF_Single_Form5::B_SairClick(TObject* /*Sender*/) { Close(); }

// Esc is the menu item's shortcut; it does whatever B_Sair is bound to now.
void TF_Single_Form5::Sair1Click(TObject* /*Sender*/) { B_Sair->Click(); }

void TF_Single_Form5::FormCreate(TObject* /*Sender*/) {
  Application->ProcessMessages();
  FormularioCriado = true;
}

void TF_Single_Form5::FormShow(TObject* /*Sender*/) { NomeFormAtivo = Name(); }

// Whichever single window goes, the name is forgotten, also when another is still shown.
void TF_Single_Form5::FormDestroy(TObject* /*Sender*/) { NomeFormAtivo.clear(); }

void TF_Single_Form5::FormKeyPress(TObject* /*Sender*/, char16_t& Key) { TrataEnterDaJanela(this, Key); }

void TrataEnterDaJanela(TCustomForm* janela, char16_t& Key, TEnterNoMemo noMemo) {
  if (Key != u'\r') return;
  TWinControl* ativo = janela->ActiveControl();
  if (auto* grade = dynamic_cast<TCustomDBGrid*>(ativo)) {
    // The grid sees the Enter as well.
    if (grade->SelectedIndex() < grade->FieldCount() - 1)
      grade->SetSelectedIndex(grade->SelectedIndex() + 1);
    else
      grade->SetSelectedIndex(0);
    return;
  }
  if (noMemo == TEnterNoMemo::NovaLinha && dynamic_cast<TCustomMemo*>(ativo)) return;
  Key = 0;
  janela->SelectNext(ativo, true, true);
}
