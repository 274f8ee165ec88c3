#pragma once
// TF_Global_Form5: the visual shell of the framework's single and consult windows, the white tool
// strip on top (Panel_ToolBar with ToolBar1, in which descendants place their tool buttons). It has
// no behaviour of its own and is never shown by itself.
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"

class TF_Global_Form5 : public TForm {
 public:
  explicit TF_Global_Form5(TComponent* owner);

  TPanel* Panel_ToolBar = nullptr;
  TPanel* Panel_TopToolBar = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TPanel* Panel_Separator_1 = nullptr;
  TBevel* Bevel_Panel = nullptr;
};
