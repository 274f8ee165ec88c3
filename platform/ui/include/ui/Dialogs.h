#pragma once
// Message dialogs, the save and print dialogs, and the one interface every modal dialog and
// modal window passes through (so the test driver can answer them).
#include <any>
#include <functional>
#include <vector>

#include "ui/Forms.h"

class TPopupMenu;
class TMenuItem;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned {
  mbYes = 1 << 0,
  mbNo = 1 << 1,
  mbOK = 1 << 2,
  mbCancel = 1 << 3,
  mbAbort = 1 << 4,
  mbRetry = 1 << 5,
  mbIgnore = 1 << 6,
  mbAll = 1 << 7,
  mbNoToAll = 1 << 8,
  mbYesToAll = 1 << 9,
  mbHelp = 1 << 10,
};
using TMsgDlgButtons = unsigned;
inline constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
inline constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

enum class TDialogKind { Message, SaveFile, OpenFile, Print, ModalForm, PopupMenu };
enum class TDialogIcon { None, Warning, Error, Information, Question };

struct TDialogButton {
  String caption;       // "&Yes", "OK"
  TModalResult result;  // mrYes, mrOk (IDYES, IDOK for MessageBox: the same numbers)
};

// One dialog about to be shown. The service fills in the answer.
struct TDialogRequest {
  TDialogKind kind = TDialogKind::Message;
  // Message boxes.
  String caption;
  String text;
  TDialogIcon icon = TDialogIcon::None;
  std::vector<TDialogButton> buttons;
  int defaultButton = 0;                 // index into buttons
  TModalResult escapeResult = mrCancel;  // what Esc / closing the box answers
  // File dialogs.
  String title, fileName, filter, defaultExt, initialDir;
  int filterIndex = 1;
  // Print dialog: the report engine's settings travel in these fields.
  String printerName;
  int copies = 1, fromPage = 0, toPage = 0, minPage = 0, maxPage = 0;
  bool printToFile = false, allPages = true, allowPrintToFile = true;
  std::any payload;  // whatever a layer needs beyond the above
  // Modal windows.
  TCustomForm* form = nullptr;
  // Popup menus: the menu, its control, the screen position; the answer is the chosen item.
  TPopupMenu* menu = nullptr;
  TControl* control = nullptr;
  TPoint position;
  TMenuItem* chosenItem = nullptr;
};

// Shows dialogs. The default one shows real Qt dialogs; the test driver installs its own.
class TDialogService {
 public:
  virtual ~TDialogService();
  // Returns the modal result (message boxes: the button's result; file and print dialogs: mrOk
  // or mrCancel, with the request's fields updated; modal windows: the window's modal result;
  // popup menus: mrOk with chosenItem set, or mrCancel).
  virtual TModalResult Execute(TDialogRequest& request);
  // The system beep (a refused key, a failed check): heard, not seen, so it passes here too.
  virtual void Beep();
};

// The service in force (never null); SetDialogService(nullptr) restores the default.
TDialogService* DialogService();
TDialogService* SetDialogService(TDialogService* service);  // returns the previous one
TModalResult ExecuteDialog(TDialogRequest& request);
// Sounds the system beep through the service in force.
void MessageBeep();

// The default presentation of each kind (what the default service does); the driver calls it
// when told to pass a dialog through.
TModalResult ShowDialogNatively(TDialogRequest& request);

// The platform's texts of the message dialog captions and buttons.
String MsgDlgCaption(TMsgDlgType type);
TDialogIcon MsgDlgIcon(TMsgDlgType type);

int MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx);
int MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx, TMsgDlgBtn defaultButton);
void ShowMessage(const String& msg);
// Builds the request of a MessageBox call (caption, MB_ flags); used by TApplication::MessageBox.
TDialogRequest MessageBoxRequest(const String& text, const String& caption, int flags);

class TCommonDialog : public TComponent {
 public:
  explicit TCommonDialog(TComponent* owner);
  String ClassName() const override;
  const String& Title() const { return title_; }
  void SetTitle(const String& t) { title_ = t; }
  virtual bool Execute() = 0;

 private:
  String title_;
};

enum TSaveOption : unsigned {
  ofReadOnly = 1 << 0,
  ofOverwritePrompt = 1 << 1,
  ofHideReadOnly = 1 << 2,
  ofNoChangeDir = 1 << 3,
  ofPathMustExist = 1 << 4,
  ofFileMustExist = 1 << 5,
  ofEnableSizing = 1 << 6,
};
using TOpenOptions = unsigned;

class TOpenDialog : public TCommonDialog {
 public:
  explicit TOpenDialog(TComponent* owner);
  String ClassName() const override;
  const String& FileName() const { return file_name_; }
  void SetFileName(const String& f) { file_name_ = f; }
  const String& Filter() const { return filter_; }
  void SetFilter(const String& f) { filter_ = f; }  // "Excel|*.xlsx|PDF|*.pdf"
  int FilterIndex() const { return filter_index_; }
  void SetFilterIndex(int i) { filter_index_ = i; }
  const String& DefaultExt() const { return default_ext_; }
  void SetDefaultExt(const String& e) { default_ext_ = e; }
  const String& InitialDir() const { return initial_dir_; }
  void SetInitialDir(const String& d) { initial_dir_ = d; }
  TOpenOptions Options() const { return options_; }
  void SetOptions(TOpenOptions o) { options_ = o; }
  bool Execute() override;

 protected:
  TDialogKind kind_ = TDialogKind::OpenFile;

 private:
  String file_name_, filter_, default_ext_, initial_dir_;
  int filter_index_ = 1;
  TOpenOptions options_ = ofHideReadOnly | ofEnableSizing;
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* owner);
  String ClassName() const override;
};

// The print dialog component of the window layer (the report engine has its own settings).
class TPrintDialog : public TCommonDialog {
 public:
  explicit TPrintDialog(TComponent* owner);
  String ClassName() const override;
  int Copies() const { return copies_; }
  void SetCopies(int c) { copies_ = c; }
  bool PrintToFile() const { return print_to_file_; }
  void SetPrintToFile(bool v) { print_to_file_ = v; }
  bool Execute() override;

 private:
  int copies_ = 1;
  bool print_to_file_ = false;
};
