/*
 * Routes every dialog through a replaceable TDialogService: MessageDlg, ShowMessage, TOpenDialog,
 * TSaveDialog and TPrintDialog each build a TDialogRequest and pass it to ExecuteDialog, which
 * hands it to the current service. The default service shows the request with Qt widgets through
 * ShowDialogNatively. A request carries both the input and the answer: the chosen file name,
 * printer settings or menu item are written back into it on mrOk. SetDialogService lets another
 * implementation answer each request instead of Qt.
 */
#include "ui/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "Internal.h"
#include "ui/Menus.h"

using namespace uiimpl;

TDialogService::~TDialogService() = default;
TModalResult TDialogService::Execute(TDialogRequest& request) { return ShowDialogNatively(request); }

void TDialogService::Beep() { QApplication::beep(); }

void MessageBeep() { DialogService()->Beep(); }

static TDialogService& DefaultService() {
  static TDialogService s;
  return s;
}
static TDialogService* g_service = nullptr;

// With no service installed, a function-local default built on first use answers.
TDialogService* DialogService() { return g_service ? g_service : &DefaultService(); }

// Returns the previous installed service, or nullptr when the default was active, so passing the
// return value back restores the earlier state; passing nullptr restores the default.
TDialogService* SetDialogService(TDialogService* service) {
  TDialogService* old = DialogService();
  g_service = service;
  return old == &DefaultService() ? nullptr : old;
}

TModalResult ExecuteDialog(TDialogRequest& request) { return DialogService()->Execute(request); }

// ---------------------------------------------------------------------------------------------

static QMessageBox::Icon QIcon(TDialogIcon i) {
  switch (i) {
    case TDialogIcon::Warning: return QMessageBox::Warning;
    case TDialogIcon::Error: return QMessageBox::Critical;
    case TDialogIcon::Information: return QMessageBox::Information;
    case TDialogIcon::Question: return QMessageBox::Question;
    // TDialogIcon::None, and any value not listed, shows no icon.
    default: return QMessageBox::NoIcon;
  }
}

static QString QtFilter(const String& filter) {
  // "Excel (*.xlsx)|*.xlsx|PDF|*.pdf" becomes "Excel (*.xlsx) (*.xlsx);;PDF (*.pdf)".
  QStringList parts = Q(filter).split('|');
  QStringList out;
  // Steps over description and pattern pairs, so a trailing description with no pattern is
  // dropped; semicolons become spaces because Qt separates patterns with spaces, so "*.xls;*.xlsx"
  // gives "(*.xls *.xlsx)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pat = parts[i + 1];
    pat.replace(';', ' ');
    out << parts[i] + " (" + pat + ")";
  }
  return out.join(";;");
}

static TModalResult ShowMessageBox(TDialogRequest& r) {
  TCustomForm* owner = Screen->ActiveForm();
  // The box is parented to the active form's widget when there is one, else it has no parent.
  QMessageBox box(QIcon(r.icon), Q(r.caption), Q(r.text), QMessageBox::NoButton, owner ? owner->Widget() : nullptr);
  box.setWindowModality(Qt::ApplicationModal);
  std::vector<std::pair<QAbstractButton*, TModalResult>> map;
  QAbstractButton* escape = nullptr;
  for (size_t i = 0; i < r.buttons.size(); ++i) {
    // Every button takes AcceptRole; the result comes from the map below, not from the button's
    // role.
    QPushButton* b = box.addButton(Q(r.buttons[i].caption), QMessageBox::AcceptRole);
    map.push_back({b, r.buttons[i].result});
    // A defaultButton of -1, or one past the list, marks no button as default.
    if (static_cast<int>(i) == r.defaultButton) box.setDefaultButton(b);
    // When several buttons carry escapeResult, the last of them becomes the Esc button.
    if (r.buttons[i].result == r.escapeResult) escape = b;
  }
  if (escape) box.setEscapeButton(escape);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (auto& p : map)
    if (p.first == clicked) return p.second;
  // A box closed without a listed button being clicked answers escapeResult.
  return r.escapeResult;
}

TModalResult ShowDialogNatively(TDialogRequest& r) {
  switch (r.kind) {
    case TDialogKind::Message:
      return ShowMessageBox(r);
    case TDialogKind::ModalForm:
      // A modal form runs its own loop; its ModalResult is read only after that loop ends.
      r.form->RunModalLoop();
      return r.form->ModalResult();
    case TDialogKind::SaveFile:
    case TDialogKind::OpenFile: {
      TCustomForm* owner = Screen->ActiveForm();
      QString dir = Q(r.initialDir);
      // Joins the start folder and file name, so "C:/data" and "a.txt" give "C:/data/a.txt"; with
      // no folder the file name alone is used.
      if (!r.fileName.empty()) dir = dir.isEmpty() ? Q(r.fileName) : dir + "/" + Q(r.fileName);
      QString selected;
      QString f = r.kind == TDialogKind::SaveFile
                      ? QFileDialog::getSaveFileName(owner ? owner->Widget() : nullptr, Q(r.title), dir, QtFilter(r.filter), &selected)
                      : QFileDialog::getOpenFileName(owner ? owner->Widget() : nullptr, Q(r.title), dir, QtFilter(r.filter), &selected);
      // Qt returns an empty name when the user cancels.
      if (f.isEmpty()) return mrCancel;
      // The extension is added only when no dot appears anywhere in the returned path, directories
      // included.
      if (!r.defaultExt.empty() && !f.contains('.')) f += "." + Q(r.defaultExt);
      r.fileName = S(f);
      return mrOk;
    }
    case TDialogKind::Print: {
      // The request seeds the printer; after acceptance the printer's final settings are copied
      // back into the request.
      QPrinter printer;
      if (!r.printerName.empty()) printer.setPrinterName(Q(r.printerName));
      printer.setCopyCount(r.copies);
      // Printing to file with no file name defaults the output to "report.pdf".
      if (r.printToFile) printer.setOutputFileName(r.fileName.empty() ? QString("report.pdf") : Q(r.fileName));
      // A page range is set only when maxPage is positive; otherwise the printer keeps its own
      // range.
      if (r.maxPage > 0) printer.setFromTo(r.fromPage, r.toPage);
      QPrintDialog dlg(&printer);
      if (r.maxPage > 0) dlg.setMinMax(r.minPage, r.maxPage);
      dlg.setOption(QAbstractPrintDialog::PrintToFile, r.allowPrintToFile);
      if (dlg.exec() != QDialog::Accepted) return mrCancel;
      r.printerName = S(printer.printerName());
      r.copies = printer.copyCount();
      r.fileName = S(printer.outputFileName());
      // Print-to-file is read back from whether the printer ended with an output file name.
      r.printToFile = !printer.outputFileName().isEmpty();
      r.allPages = printer.printRange() == QPrinter::AllPages;
      r.fromPage = printer.fromPage();
      r.toPage = printer.toPage();
      return mrOk;
    }
    case TDialogKind::PopupMenu: {
      QMenu menu;
      std::vector<std::pair<QAction*, TMenuItem*>> acts;
      // Walks the menu recursively: hidden items are skipped, items with children become submenus,
      // and only leaf items are recorded as choosable.
      std::function<void(QMenu*, TMenuItem*)> fill = [&](QMenu* m, TMenuItem* parent) {
        for (int i = 0; i < parent->Count(); ++i) {
          TMenuItem* it = parent->Items(i);
          if (!it->Visible()) continue;
          if (it->IsLine()) {
            m->addSeparator();
            continue;
          }
          if (it->Count() > 0) {
            fill(m->addMenu(Q(it->Caption())), it);
            continue;
          }
          QString text = Q(it->Caption());
          if (it->ShortCut()) text += "\t" + Q(ShortCutToText(it->ShortCut()));
          QAction* a = m->addAction(text);
          a->setEnabled(it->Enabled());
          // Only a checked item is made checkable, so unchecked items show no check box.
          a->setCheckable(it->Checked());
          a->setChecked(it->Checked());
          acts.push_back({a, it});
        }
      };
      fill(&menu, r.menu->Items());
      // QMenu::exec takes the point in global screen coordinates.
      QAction* chosen = menu.exec(QPoint(r.position.X, r.position.Y));
      for (auto& p : acts)
        if (p.first == chosen) {
          r.chosenItem = p.second;
          return mrOk;
        }
      // A dismissed menu, or no recorded action, answers mrCancel.
      return mrCancel;
    }
  }
  // A request kind not handled above answers mrCancel.
  return mrCancel;
}

// ---------------------------------------------------------------------------------------------

String MsgDlgCaption(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    // mtCustom uses the application title; any unlisted type gives an empty caption.
    case mtCustom: return Application->Title();
  }
  return "";
}

TDialogIcon MsgDlgIcon(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return TDialogIcon::Warning;
    case mtError: return TDialogIcon::Error;
    case mtInformation: return TDialogIcon::Information;
    case mtConfirmation: return TDialogIcon::Question;
    default: return TDialogIcon::None;
  }
}

// The table's order, not the order of the bits, sets the order of buttons in the box; Help answers
// mrNone.
static const struct {
  TMsgDlgBtn bit;
  const char* caption;
  TModalResult result;
} kButtons[] = {
    {mbYes, "&Yes", mrYes},          {mbNo, "&No", mrNo},          {mbOK, "OK", mrOk},
    {mbCancel, "Cancel", mrCancel},  {mbAbort, "&Abort", mrAbort}, {mbRetry, "&Retry", mrRetry},
    {mbIgnore, "&Ignore", mrIgnore}, {mbAll, "&All", mrAll},       {mbNoToAll, "N&o to All", mrNoToAll},
    {mbYesToAll, "Yes to &All", mrYesToAll}, {mbHelp, "&Help", mrNone},
};

static int MessageDlgImpl(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn* def) {
  TDialogRequest r;
  r.kind = TDialogKind::Message;
  r.caption = MsgDlgCaption(type);
  r.text = msg;
  r.icon = MsgDlgIcon(type);
  bool hasCancel = false;
  int defIndex = -1;
  for (const auto& b : kButtons) {
    if (!(buttons & b.bit)) continue;
    // The default index counts only buttons actually added, so it points into r.buttons.
    if (def && *def == b.bit) defIndex = static_cast<int>(r.buttons.size());
    r.buttons.push_back({b.caption, b.result});
    if (b.bit == mbCancel) hasCancel = true;
  }
  // As the component library does: the default is OK or Yes, Esc answers Cancel, else No, else OK.
  if (defIndex < 0) {
    // Falls back to the first button when neither OK nor Yes is present; mbYes|mbNo|mbCancel gives
    // Yes as default and Cancel for Esc.
    defIndex = 0;
    for (size_t i = 0; i < r.buttons.size(); ++i)
      if (r.buttons[i].result == mrOk || r.buttons[i].result == mrYes) {
        defIndex = static_cast<int>(i);
        break;
      }
  }
  r.defaultButton = defIndex;
  // Esc answers Cancel if present, else No, else OK, and Cancel when none of these buttons is
  // shown.
  if (hasCancel)
    r.escapeResult = mrCancel;
  else if (buttons & mbNo)
    r.escapeResult = mrNo;
  else if (buttons & mbOK)
    r.escapeResult = mrOk;
  else
    r.escapeResult = mrCancel;
  return ExecuteDialog(r);
}

// The integer argument is accepted and ignored.
int MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  return MessageDlgImpl(msg, type, buttons, nullptr);
}

int MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int, TMsgDlgBtn defaultButton) {
  return MessageDlgImpl(msg, type, buttons, &defaultButton);
}

// Shows one OK button with no icon; Esc and closing also answer mrOk.
void ShowMessage(const String& msg) {
  TDialogRequest r;
  r.kind = TDialogKind::Message;
  r.caption = Application->Title();
  r.text = msg;
  r.buttons.push_back({"OK", mrOk});
  r.escapeResult = mrOk;
  ExecuteDialog(r);
}

// Builds, but does not show, a request whose results are ID values, not mr values.
TDialogRequest MessageBoxRequest(const String& text, const String& caption, int flags) {
  TDialogRequest r;
  r.kind = TDialogKind::Message;
  r.caption = caption;
  r.text = text;
  // Bits 4 to 7 of flags select the icon.
  switch (flags & 0xF0) {
    case MB_ICONSTOP: r.icon = TDialogIcon::Error; break;
    case MB_ICONQUESTION: r.icon = TDialogIcon::Question; break;
    case MB_ICONWARNING: r.icon = TDialogIcon::Warning; break;
    case MB_ICONINFORMATION: r.icon = TDialogIcon::Information; break;
    default: r.icon = TDialogIcon::None; break;
  }
  // The low four bits select the button set and its Esc answer.
  switch (flags & 0xF) {
    case MB_OKCANCEL: r.buttons = {{"OK", IDOK}, {"Cancel", IDCANCEL}}; r.escapeResult = IDCANCEL; break;
    case MB_ABORTRETRYIGNORE: r.buttons = {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}}; r.escapeResult = IDABORT; break;
    case MB_YESNOCANCEL: r.buttons = {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}}; r.escapeResult = IDCANCEL; break;
    case MB_YESNO: r.buttons = {{"&Yes", IDYES}, {"&No", IDNO}}; r.escapeResult = IDNO; break;
    case MB_RETRYCANCEL: r.buttons = {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}}; r.escapeResult = IDCANCEL; break;
    default: r.buttons = {{"OK", IDOK}}; r.escapeResult = IDOK; break;
  }
  // Bits 8 to 11 pick the default button by position; with MB_YESNO a value of 1 makes No the
  // default, and a value past the buttons falls back to 0.
  int def = (flags >> 8) & 0xF;
  r.defaultButton = def < static_cast<int>(r.buttons.size()) ? def : 0;
  return r;
}

// ---------------------------------------------------------------------------------------------

TCommonDialog::TCommonDialog(TComponent* owner) : TComponent(owner) {}
String TCommonDialog::ClassName() const { return "TCommonDialog"; }

TOpenDialog::TOpenDialog(TComponent* owner) : TCommonDialog(owner) {}
String TOpenDialog::ClassName() const { return "TOpenDialog"; }

bool TOpenDialog::Execute() {
  TDialogRequest r;
  // kind_ picks the open or save variant; TSaveDialog's constructor is the only place shown that
  // changes it.
  r.kind = kind_;
  r.title = Title();
  r.fileName = file_name_;
  r.filter = filter_;
  r.filterIndex = filter_index_;
  r.defaultExt = default_ext_;
  r.initialDir = initial_dir_;
  // On cancel file_name_ and filter_index_ keep their old values; the native path returns
  // filterIndex as sent, while a replaced service may change it.
  if (ExecuteDialog(r) != mrOk) return false;
  file_name_ = r.fileName;
  filter_index_ = r.filterIndex;
  return true;
}

// Differs from TOpenDialog only by asking for a save dialog.
TSaveDialog::TSaveDialog(TComponent* owner) : TOpenDialog(owner) { kind_ = TDialogKind::SaveFile; }
String TSaveDialog::ClassName() const { return "TSaveDialog"; }

TPrintDialog::TPrintDialog(TComponent* owner) : TCommonDialog(owner) {}
String TPrintDialog::ClassName() const { return "TPrintDialog"; }

// Only copies and the print-to-file flag survive into the component; the printer name, file name
// and page range the dialog reports are not kept.
bool TPrintDialog::Execute() {
  TDialogRequest r;
  r.kind = TDialogKind::Print;
  r.title = Title();
  r.copies = copies_;
  r.printToFile = print_to_file_;
  if (ExecuteDialog(r) != mrOk) return false;
  copies_ = r.copies;
  print_to_file_ = r.printToFile;
  return true;
}
