/*
 * Turns the command line and an optional INI file into the host's settings. ParseCommandLine only
 * sorts the arguments into HostOptions. LoadHostSettings then reads the INI through IniValues and
 * lets each given option win over its key. When neither gives a value, it falls back to libpq's
 * environment, the password environment variables, company 1 and the executable's folder, and it
 * records where each value came from. Every failure the user can fix becomes a StartupError whose
 * text StartupMessage builds from what went wrong, the setting used, what to do and an optional
 * detail. Password files are read here, so loading touches the file system.
 */
#include "HostSettings.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

namespace {
// An unset variable and an empty one both come back as "", so callers only need to test empty().
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string Str(const QString& s) { return s.toStdString(); }

// Line breaks and runs of blanks become one space.
std::string OneLine(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
      blank = true;
      continue;
    }
    // A space goes in only before a non-blank character and only once out holds something, so
    // leading and trailing blanks vanish: "  a\n\n b " gives "a b".
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// The origin names the setting that pointed to this file and appears in the error text. An empty
// file gives an empty password without any error.
std::string ReadSecretFile(const QString& path, const std::string& origin) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    throw StartupError(StartupMessage("Não foi possível ler o arquivo de senha " + Str(path) + " (" +
                                          Str(f.errorString()) + ").",
                                      origin, "indique um arquivo de senha que exista e que este usuário possa ler."));
  }
  QByteArray data = f.readAll();
  // Only the first line counts: everything from the first newline on is cut, then one trailing
  // carriage return, so "pw\r\nmore" yields "pw".
  int end = data.indexOf('\n');
  if (end >= 0) data.truncate(end);
  if (data.endsWith('\r')) data.chop(1);
  return data.toStdString();
}
}  // namespace

std::string StartupMessage(const std::string& what, const std::string& setting, const std::string& todo,
                           const std::string& detail) {
  std::string m = what;
  if (!setting.empty()) m += "\nConfiguração usada: " + setting;
  if (!todo.empty()) m += "\nO que fazer: " + todo;
  std::string d = OneLine(detail);
  if (!d.empty()) m += "\nDetalhe: " + d;
  return m;
}

IniValues IniValues::Read(const QString& path) {
  const std::string todo = "corrija o arquivo ou indique outro com --config.";
  QFileInfo info(path);
  // The existence and folder checks come before opening, so each case gets its own message. All
  // three errors name the file as a --config setting.
  if (!info.exists())
    throw StartupError(StartupMessage("O arquivo de configuração " + Str(path) + " não existe.", "--config " + Str(path), todo));
  if (info.isDir())
    throw StartupError(StartupMessage("O arquivo de configuração " + Str(path) + " é uma pasta, não um arquivo.",
                                      "--config " + Str(path), todo));
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw StartupError(StartupMessage("Não foi possível ler o arquivo de configuração " + Str(path) + " (" +
                                          Str(f.errorString()) + ").",
                                      "--config " + Str(path), "dê a este usuário o direito de ler o arquivo, ou indique outro com --config."));
  // The whole file is read at once and parsed in memory, and Parse's errors name it by its path.
  return Parse(f.readAll(), path);
}

IniValues IniValues::Parse(const QByteArray& text, const QString& name) {
  IniValues ini;
  QString section;
  // Splitting on '\n' alone leaves a '\r' at the end of CRLF lines; trimmed() below removes it.
  const QList<QByteArray> lines = text.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QByteArray& raw = lines[i];
    // Builds, but does not throw, the error for line i+1. It quotes at most 80 bytes of the raw
    // line, replaces control bytes with '?' and adds "..." when the line was longer.
    auto malformed = [&](const std::string& why) {
      std::string shown = raw.left(80).toStdString();
      for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
      return StartupError(StartupMessage(
          "O arquivo de configuração " + Str(name) + " tem um erro na linha " + std::to_string(i + 1) + ": " + why +
              " (\"" + shown + (raw.size() > 80 ? "..." : "") + "\").",
          "--config " + Str(name),
          "corrija a linha; o arquivo tem seções [Nome] e linhas Nome=Valor, e ; ou # começam um comentário."));
    };
    // A NUL byte marks the file as binary, and it is rejected before UTF-8 decoding.
    if (raw.contains('\0')) throw malformed("o arquivo não é texto");
    QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
    if (line.startsWith('[')) {
      // size < 3 rejects "[]". A blank name such as "[ ]" passes here and leaves section empty, so
      // the next Name=Value line fails as coming before any section.
      if (!line.endsWith(']') || line.size() < 3) throw malformed("uma seção se escreve [Nome]");
      section = line.mid(1, line.size() - 2).trimmed().toLower();
      continue;
    }
    int eq = line.indexOf('=');
    // eq <= 0 covers both a line with no '=' (-1) and a line that starts with '=', which would
    // have an empty key.
    if (eq <= 0) throw malformed("a linha não é uma seção [Nome] nem uma linha Nome=Valor");
    if (section.isEmpty()) throw malformed("a linha Nome=Valor vem antes de qualquer seção [Nome]");
    // Section and key are lower-cased so that lookups ignore case. A repeated key keeps its last
    // value.
    QString key = line.left(eq).trimmed().toLower();
    QString value = line.mid(eq + 1).trimmed();
    // One pair of surrounding double quotes is stripped, so Server="host=a dbname=b" keeps its
    // inner text; a lone '"' stays. A ';' or '#' after a value is kept as part of it.
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) value = value.mid(1, value.size() - 2);
    ini.values_[section + "/" + key] = value;
  }
  return ini;
}

QVariant IniValues::value(const QString& key) const {
  // The key is lower-cased to match how Parse stores it. An absent key gives an invalid QVariant,
  // whose toString() is empty.
  auto it = values_.find(key.toLower());
  return it == values_.end() ? QVariant() : QVariant(it->second);
}

std::string ExecutableFolder() {
  std::error_code ec;
  // Reads the /proc/self/exe link; when that fails, the current folder "." is used instead.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

std::string HostUsage() {
  return "Usage: quorm_host [--config FILE] [--server CONNINFO] [--user LOGIN]\n"
         "                  [--password-file FILE] [--role-password-file FILE]\n"
         "                  [--company CODE] [--language 1|2|3] [--plugins FOLDER]\n"
         "                  [--batch FILE | --script \"command; command; ...\"]\n"
         "Without --batch or --script the main window opens (it needs a display). Passwords are\n"
         "never given on the command line: they come from files, from libpq's pgpass file or from\n"
         "the environment ($QUORM_DB_PASSWORD, $QUORM_ROLE_PASSWORD).\n"
         "Batch mode needs no display; every command that fails makes the exit status 1.\n"
         "Exit status: 0 done, 1 a command failed, 2 bad options or settings, 3 no database.\n";
}

HostOptions ParseCommandLine(const std::vector<std::string>& arguments) {
  // Qt's own options, read by QApplication; those in the first set take a value.
  static const std::set<std::string> qtWithValue = {"-platform", "-platformpluginpath", "-platformtheme", "-display",
                                                    "-style", "-stylesheet", "-qwindowgeometry", "-qwindowtitle",
                                                    "-qwindowicon", "-geometry", "-title"};
  static const std::set<std::string> qtFlags = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
  HostOptions o;
  // Index 0 is the program name and is skipped.
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // value() consumes the next argument by advancing i, even when it starts with '-'. So "--user
    // --server" makes "--server" the user, and an option given last without a value throws.
    auto value = [&]() -> QString {
      if (i + 1 >= arguments.size()) throw std::invalid_argument(a + " needs a value");
      return QString::fromStdString(arguments[++i]);
    };
    // A repeated option keeps its last value.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--config") o.config = value();
    else if (a == "--server") o.server = value();
    else if (a == "--user") o.user = value();
    else if (a == "--password-file") o.passwordFile = value();
    else if (a == "--role-password-file") o.rolePasswordFile = value();
    else if (a == "--company") o.company = value();
    else if (a == "--language") o.language = value();
    else if (a == "--plugins") o.plugins = value();
    else if (a == "--batch") o.batchFile = value().toStdString();
    else if (a == "--script") o.script = value().toStdString();
    else if (qtWithValue.count(a)) {
      // Qt options are only skipped, together with their value, since QApplication reads them from
      // argv itself. -platform is remembered because it means a display was chosen.
      if (a == "-platform") o.platformGiven = true;
      value();
    } else if (qtFlags.count(a)) {
    } else {
      throw std::invalid_argument("unknown argument " + a);
    }
  }
  return o;
}

HostSettings LoadHostSettings(const HostOptions& o) {
  HostSettings s;
  s.batchFile = o.batchFile;
  s.script = o.script;
  s.help = o.help;
  s.configFile = Str(o.config);
  IniValues ini;
  // Without --config, ini stays empty and every pick falls through to the defaults below.
  if (!o.config.isEmpty()) ini = IniValues::Read(o.config);
  // This suffix goes on origins taken from the file, e.g. "[Database] Server em /x/host.ini";
  // without --config it is empty.
  const std::string in = o.config.isEmpty() ? "" : " em " + Str(o.config);
  // The command line wins; then the file; `origin` says which gave the value.
  auto pick = [&](const QString& given, const char* option, const char* key, std::string& origin) {
    if (!given.isEmpty()) {
      origin = option;
      return given;
    }
    QString v = ini.value(key).toString();
    if (!v.isEmpty()) {
      QString k = key;
      origin = "[" + Str(k.section('/', 0, 0)) + "] " + Str(k.section('/', 1)) + in;
    }
    return v;
  };
  QString server = pick(o.server, "--server", "Database/Server", s.serverOrigin);
  QString user = pick(o.user, "--user", "Database/User", s.userOrigin);
  QString passwordFile = pick(o.passwordFile, "--password-file", "Database/PasswordFile", s.passwordOrigin);
  QString rolePasswordFile = pick(o.rolePasswordFile, "--role-password-file", "Role/PasswordFile", s.rolePasswordOrigin);
  QString company = pick(o.company, "--company", "Session/Company", s.companyOrigin);
  QString language;
  std::string languageOrigin;
  language = pick(o.language, "--language", "Session/Language", languageOrigin);
  QString plugins = pick(o.plugins, "--plugins", "Plugins/Folder", s.pluginOrigin);

  s.server = Str(server);
  if (s.server.empty()) {
    // Without a settings file, libpq's environment may name the server; a settings file must.
    if (o.config.isEmpty() && (!Env("PGHOST").empty() || !Env("PGSERVICE").empty())) {
      // $PGSERVICE is named as the origin before $PGHOST when both are set. s.server itself stays
      // empty.
      s.serverOrigin = !Env("PGSERVICE").empty() ? "$PGSERVICE do ambiente" : "$PGHOST do ambiente";
    } else {
      throw StartupError(StartupMessage(
          o.config.isEmpty() ? "Nenhum servidor de banco de dados foi indicado."
                             : "O arquivo de configuração " + Str(o.config) + " não indica o servidor de banco de dados.",
          o.config.isEmpty() ? "nenhum --config nem --server" : "[Database] Server" + in + " está vazio ou ausente",
          "defina [Database] Server (por exemplo host=/pasta/do/soquete dbname=quorm) no arquivo de configuração, ou "
          "use --server. scripts/run grava essa configuração para o banco de dados privado."));
    }
  }
  s.user = Str(user);
  // The user may stay empty; only its origin text falls back to $PGUSER or the system user.
  if (s.userOrigin.empty()) s.userOrigin = !Env("PGUSER").empty() ? "$PGUSER do ambiente" : "o usuário do sistema";
  if (!passwordFile.isEmpty()) {
    // A named password file must be readable. If it is not, start-up stops with an error naming
    // the setting that gave the file.
    s.password = ReadSecretFile(passwordFile, s.passwordOrigin);
  } else {
    s.password = Env("QUORM_DB_PASSWORD");
    // An empty $QUORM_DB_PASSWORD counts as unset, and the origin then names libpq's pgpass file.
    s.passwordOrigin = s.password.empty() ? "o arquivo pgpass do libpq (passfile= ou $PGPASSFILE)" : "$QUORM_DB_PASSWORD";
  }
  if (!rolePasswordFile.isEmpty()) {
    s.rolePassword = ReadSecretFile(rolePasswordFile, s.rolePasswordOrigin);
  } else {
    s.rolePassword = Env("QUORM_ROLE_PASSWORD");
    s.rolePasswordOrigin = s.rolePassword.empty() ? "nenhuma ([Role] PasswordFile ausente)" : "$QUORM_ROLE_PASSWORD";
  }
  if (!company.isEmpty()) {
    bool ok = false;
    s.company = company.toDouble(&ok);
    if (!ok)
      throw StartupError(StartupMessage("A empresa \"" + Str(company) + "\" não é um número.", s.companyOrigin,
                                        "indique o código de uma empresa, por exemplo 1."));
  } else {
    s.companyOrigin = "a empresa 1 (nenhuma foi indicada)";
  }
  // The language is taken as given, without checking it is 1, 2 or 3. When empty, the default "1"
  // stays.
  if (!language.isEmpty()) s.language = Str(language);
  if (plugins.isEmpty()) {
    s.pluginFolder = ExecutableFolder();
    s.pluginOrigin = "a pasta do programa";
  } else {
    s.pluginFolder = Str(plugins);
  }
  std::error_code ec;
  // The check uses an error_code, so a path that cannot be examined counts as missing instead of
  // throwing. The plug-in files inside the folder are not checked here.
  if (!std::filesystem::is_directory(s.pluginFolder, ec))
    throw StartupError(StartupMessage("A pasta de plug-ins " + s.pluginFolder + " não existe.", s.pluginOrigin,
                                      "indique em [Plugins] Folder (ou --plugins) a pasta que contém prodsifrep.so."));
  return s;
}
