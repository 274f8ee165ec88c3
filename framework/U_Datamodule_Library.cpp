/*
 * Sets up the plug-in's shared data module. On creation it fills the database connection from an
 * INI settings file, points the report engine's error texts at the session language, and loads the
 * grid localizer's translation file if one lies beside the executable. Each time the database
 * connects, it sets the role, runs the server's NLS routine and selects a company, in that order,
 * through a throwaway query on "Data_Base". The settings file is read afresh at creation and at
 * every connect, so a changed file is seen on the next connection.
 */
#include "U_Datamodule_Library.h"

#include <dlfcn.h>

#include <QSettings>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "db/DBTables.h"
#include "db/OracleDialect.h"
#include "i18n/cxLocalizer.h"
#include "i18n/siLang.h"
#include "report/Render.h"

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// What the report engine tells the user of a PDF file it could not write, in the session's
// language: English for 3, Portuguese otherwise (the plug-ins' windows).
TppPdfTexts TextosDoPdf(int idioma) {
  // Language 3 takes the engine's built-in texts as default-constructed; any other value, unknown
  // ones included, gets the Portuguese ones.
  if (idioma == 3) return TppPdfTexts{};
  TppPdfTexts t;
  t.WriteFailed =
      "Não foi possível gravar o arquivo PDF {file}: {reason}. Escolha outra pasta ou libere espaço no disco e "
      "tente de novo.";
  t.NoFileName = "Não foi informado o nome do arquivo PDF. Escolha um arquivo e tente de novo.";
  t.NotARegularFile = "esse nome não é de um arquivo comum (é uma pasta ou um dispositivo)";
  t.FolderMissing = "a pasta não existe";
  t.NotAFolder = "uma parte do caminho não é uma pasta";
  t.NoPermission = "não há permissão para gravar nessa pasta";
  t.ReadOnly = "a pasta está num disco somente para leitura";
  t.DiskFull = "não há espaço livre no disco";
  t.TooLarge = "o arquivo passou do tamanho que o disco ou o sistema aceita";
  t.NameTooLong = "o nome do arquivo é longo demais";
  t.DiskError = "erro de leitura ou gravação no disco";
  t.CannotPaint = "não foi possível desenhar as páginas";
  return t;
}

// What the report engine tells the user when printing fails, in the session's language, as the PDF
// texts above.
TppPrintTexts TextosDaImpressao(int idioma) {
  if (idioma == 3) return TppPrintTexts{};
  TppPrintTexts t;
  t.NoPrinter = "Nenhuma impressora está instalada. Instale uma impressora ou imprima num arquivo PDF.";
  t.PrinterNotFound = "A impressora {printer} não foi encontrada. Escolha outra impressora.";
  t.NotAccepting = "A impressora {printer} não está aceitando trabalhos{reason}: escolha outra impressora";
  t.Stopped = "A impressora {printer} está parada{reason}: escolha outra impressora";
  t.NoTemporaryFolder =
      "Não foi possível imprimir em {printer}: não há pasta temporária ({reason}). Libere espaço no disco e tente "
      "de novo.";
  t.JobRefused = "A impressora {printer} não aceitou o trabalho: {reason}. Tente de novo ou escolha outra impressora.";
  t.JobCancelled = "A impressora {printer} cancelou o trabalho {job}. Verifique a impressora e tente de novo.";
  t.CannotPrintTo = "Não foi possível imprimir em {printer}: {reason}";
  t.CannotStart = "Não foi possível iniciar a impressão. Verifique a impressora e tente de novo.";
  t.UnknownDevice = "Dispositivo de impressão desconhecido: {device}";
  t.FileNotAllowed = "Este relatório não pode ser impresso num arquivo. Escolha uma impressora.";
  t.UnsupportedFileType = "Tipo de arquivo não suportado: {type}. Escolha PDF.";
  t.PagesMissing = "As páginas {from} a {to} não estão no relatório, que tem {count}: nada foi impresso";
  t.OnePage = "1 página";
  t.Pages = "{count} páginas";
  return t;
}

// Sets both text sets together. Its signature matches the dispatcher's language-change callback,
// so DataModuleCreate registers it directly.
void TextosDoMotorDeRelatorios(int idioma) {
  ppSetPdfTexts(TextosDoPdf(idioma));
  ppSetPrintTexts(TextosDaImpressao(idioma));
}

// Binds each name to a member or handler, so the name used when the module is loaded must match
// the string here.
const bool kRegistered = TClassRegistration<TDataModule_Library, TDataModule>()
                      .Field("Database1", &TDataModule_Library::Database1)
                      .Field("siLangDispatcher_Main", &TDataModule_Library::siLangDispatcher_Main)
                      .Field("cxLocalizer", &TDataModule_Library::cxLocalizer)
                      .Handler("DataModuleCreate", &TDataModule_Library::DataModuleCreate)
                      .Handler("Database1AfterConnect", &TDataModule_Library::Database1AfterConnect)
                      .Register();

// dladdr on a function defined in this library yields the path of the shared object that holds it,
// not the host executable's path. The result is empty when dladdr finds nothing.
String LibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&LePluginSettings), &info) && info.dli_fname) return info.dli_fname;
  return {};
}
}  // namespace

TDataModule_Library::TDataModule_Library(TComponent* owner) : TDataModule(owner) {}

// Reads the /proc/self/exe link; when that fails, the relative folder "./" is returned.
String PastaDoExecutavel() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "./";
  String folder = exe.parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

TQuormPluginSettings LePluginSettings() {
  TQuormPluginSettings s;
  String file;
  // A non-empty environment value wins even if its file is missing; only an unset or empty
  // variable falls back to the file beside the library.
  if (const char* env = std::getenv("QUORM_PLUGIN_SETTINGS"); env && *env) {
    file = env;
  } else {
    std::filesystem::path lib = LibraryPath();
    if (!lib.empty()) file = (lib.parent_path() / (lib.stem().string() + ".ini")).string();
  }
  // No file, or a named file that doesn't exist, yields all-empty settings with FileName empty.
  if (file.empty() || !std::filesystem::exists(file)) return s;
  s.FileName = file;
  QSettings ini(QString::fromStdString(file), QSettings::IniFormat);
  // A missing key reads as an empty string.
  auto read = [&ini](const char* key) { return ini.value(key).toString().toStdString(); };
  s.RolePassword = read("Role/Password");
  s.ServerName = read("Database/ServerName");
  s.UserName = read("Database/UserName");
  s.Password = read("Database/Password");
  return s;
}

void TDataModule_Library::DataModuleCreate(TObject* /*Sender*/) {
  // The connection of the plug-in's own (only used when no host handle was adopted) comes from the
  // settings; the resource carries none of it.
  TQuormPluginSettings settings = LePluginSettings();
  // Only non-empty settings overwrite, so a value left out of the INI keeps what the params
  // already held.
  TStringList params = Database1->Params();
  if (!settings.ServerName.empty()) params.SetValues("SERVER NAME", settings.ServerName);
  if (!settings.UserName.empty()) params.SetValues("USER NAME", settings.UserName);
  if (!settings.Password.empty()) params.SetValues("PASSWORD", settings.Password);
  Database1->SetParams(params);

  // The report engine speaks the session's language, and follows it when it changes.
  if (siLangDispatcher_Main) {
    TextosDoMotorDeRelatorios(siLangDispatcher_Main->ActiveLanguage());
    // The dispatcher calls this on every later change, so the engine's texts follow the session
    // language.
    siLangDispatcher_Main->OnChangeLanguage = TextosDoMotorDeRelatorios;
  }

  // The "\" of the original path is a folder separator; here it is "/".
  String path = PastaDoExecutavel() + "traducaodevexpress.ini";
  // Without the translation file, the localizer stays as it was and creation ends here.
  if (!std::filesystem::exists(path)) return;
  cxLocalizer->LoadFromFile(path);
  cxLocalizer->SetLanguageIndex(1);
  cxLocalizer->SetActive(true);
}

// The role comes first, then the NLS settings, then the company, each as its own statement on the
// same query.
void TDataModule_Library::Database1AfterConnect(TObject* Sender) {
  auto* database = dynamic_cast<TDatabase*>(Sender);
  auto q = std::make_unique<TQuery>(nullptr);
  q->SetDatabaseName("Data_Base");
  // The role password goes through the dialect's identifier quoting rather than a bind parameter.
  q->SQL().SetText("SET ROLE QUORM_USER IDENTIFIED BY " + quorm::db::OracleDialect::QuotedIdentifier(LePluginSettings().RolePassword));
  q->ExecSQL();
  q->SQL().SetText("BEGIN QUORM.SET_NLS_PARAMETERS; END;");
  q->ExecSQL();
  q->SQL().SetText("BEGIN QUORM.PKG_QUORM.SET_EMPRESA(:empresa); END;");
  // The company defaults to 1 when Sender is not a TDatabase, or when its DEFAULT COMPANY param is
  // missing or not a number; "12" gives 12.
  double empresa = 1;
  if (database) {
    double value = 0;
    if (TryStrToFloat(database->Params().Values("DEFAULT COMPANY"), value)) empresa = value;
  }
  q->ParamByName("empresa")->SetAsFloat(empresa);
  q->ExecSQL();
}

// Repeats the last step of Database1AfterConnect for another company, on the session of
// "Data_Base".
void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  auto q = std::make_unique<TQuery>(nullptr);
  q->SetDatabaseName("Data_Base");
  q->SQL().SetText("BEGIN QUORM.PKG_QUORM.SET_EMPRESA(:empresa); END;");
  q->ParamByName("empresa")->SetAsFloat(codigo_empresa);
  q->ExecSQL();
}
