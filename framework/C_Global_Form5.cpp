/*
 * Registers TF_Global_Form5 as a TForm descendant with its five tool-strip members by name, at
 * static initialisation; the constructor only hands the owner to TForm.
 */
#include "C_Global_Form5.h"

namespace {
const bool kRegistered = TClassRegistration<TF_Global_Form5, TForm>()
                      .Field("Panel_ToolBar", &TF_Global_Form5::Panel_ToolBar)
                      .Field("Panel_TopToolBar", &TF_Global_Form5::Panel_TopToolBar)
                      .Field("ToolBar1", &TF_Global_Form5::ToolBar1)
                      .Field("Panel_Separator_1", &TF_Global_Form5::Panel_Separator_1)
                      .Field("Bevel_Panel", &TF_Global_Form5::Bevel_Panel)
                      .Register();
}  // namespace

TF_Global_Form5::TF_Global_Form5(TComponent* owner) : TForm(owner) {}
