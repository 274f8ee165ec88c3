#pragma once
// The host's settings: an INI file (--config) and the command line, which wins. No password is
// built in: the database password comes from a password file, libpq's pgpass file or the
// environment ($QUORM_DB_PASSWORD); the role password from a file or $QUORM_ROLE_PASSWORD.
//
//   [Database]  Server=<libpq connection string>  User=<login>  PasswordFile=<file>
//   [Role]      Name=QUORM_USER  PasswordFile=<file>
//   [Session]   Company=<code>  Language=<1 Portuguese | 2 Spanish | 3 English>
//   [Plugins]   Folder=<folder of prodsifrep.so and costobjrep.so>
//
// The command line is read before the window system starts, so --help and option errors need no
// display. Everything that reads a file comes after, and its errors are for the office user.
#include <QString>
#include <QVariant>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A failure at start-up the user can act on: the text says what is wrong and what to do
// (Portuguese, as the host's window).
struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "<what>\nConfiguração usada: <setting>\nO que fazer: <todo>\nDetalhe: <detail>", leaving out the
// empty parts; the detail (a driver's text) loses its line breaks and indents.
std::string StartupMessage(const std::string& what, const std::string& setting, const std::string& todo,
                           const std::string& detail = "");

// The values of an INI file, looked up as "Section/Key" without regard to case.
class IniValues {
 public:
  // Throws StartupError naming the file (and the line of a malformed one).
  static IniValues Read(const QString& path);
  // Parses text; `name` is how messages name its source.
  static IniValues Parse(const QByteArray& text, const QString& name);
  QVariant value(const QString& key) const;  // invalid when absent
  bool Empty() const { return values_.empty(); }

 private:
  std::map<QString, QString> values_;
};

// The command line as given.
struct HostOptions {
  QString config, server, user, passwordFile, rolePasswordFile, company, language, plugins;
  std::string batchFile;  // --batch FILE ("-" for standard input)
  std::string script;     // --script "cmd; cmd; ..."
  bool help = false;
  bool platformGiven = false;  // a Qt -platform option was given
};

struct HostSettings {
  std::string server;        // libpq connection string (host=... dbname=...)
  std::string user;
  std::string password;      // read from a file or the environment, never from the INI itself
  std::string rolePassword;
  double company = 1;
  std::string language = "1";
  std::string pluginFolder;  // default: the host's own folder
  std::string batchFile;
  std::string script;
  bool help = false;
  // Where the values came from, for messages: "[Database] Server em /x/host.ini", "--server", ...
  std::string configFile;
  std::string serverOrigin, userOrigin, passwordOrigin, rolePasswordOrigin, companyOrigin, pluginOrigin;
};

// Throws std::invalid_argument for an unknown option or one without its value. Qt's own options
// (-platform NAME, ...) are let through for QApplication.
HostOptions ParseCommandLine(const std::vector<std::string>& arguments);
// Reads the settings file and the password files; throws StartupError.
HostSettings LoadHostSettings(const HostOptions& options);
std::string HostUsage();
// The folder of the running executable.
std::string ExecutableFolder();
