#include "HostSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <cstdlib>
#include <stdexcept>

namespace {
std::string ReadSecretFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot read the password file " + path.toStdString());
  QByteArray data = f.readAll();
  int end = data.indexOf('\n');
  if (end >= 0) data.truncate(end);
  if (data.endsWith('\r')) data.chop(1);
  return data.toStdString();
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}
}  // namespace

std::string HostUsage() {
  return "Usage: quorm_host [--config FILE] [--server CONNINFO] [--user LOGIN]\n"
         "                  [--password-file FILE] [--role-password-file FILE]\n"
         "                  [--company CODE] [--language 1|2|3] [--plugins FOLDER]\n"
         "                  [--batch FILE | --script \"command; command; ...\"]\n"
         "Without --batch or --script the main window opens. Passwords are never given on the\n"
         "command line: they come from files, from libpq's pgpass file or from the environment\n"
         "($QUORM_DB_PASSWORD, $QUORM_ROLE_PASSWORD).\n";
}

HostSettings ParseHostSettings(const QStringList& arguments) {
  HostSettings s;
  QString config, passwordFile, rolePasswordFile;
  QString server, user, company, language, plugins;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    auto value = [&]() -> QString {
      if (i + 1 >= arguments.size()) throw std::runtime_error(a.toStdString() + " needs a value");
      return arguments[++i];
    };
    if (a == "--help" || a == "-h") s.help = true;
    else if (a == "--config") config = value();
    else if (a == "--server") server = value();
    else if (a == "--user") user = value();
    else if (a == "--password-file") passwordFile = value();
    else if (a == "--role-password-file") rolePasswordFile = value();
    else if (a == "--company") company = value();
    else if (a == "--language") language = value();
    else if (a == "--plugins") plugins = value();
    else if (a == "--batch") s.batchFile = value().toStdString();
    else if (a == "--script") s.script = value().toStdString();
    else throw std::runtime_error("Unknown argument " + a.toStdString() + "\n" + HostUsage());
  }
  if (!config.isEmpty()) {
    if (!QFile::exists(config)) throw std::runtime_error("No configuration file " + config.toStdString());
    QSettings ini(config, QSettings::IniFormat);
    if (server.isEmpty()) server = ini.value("Database/Server").toString();
    if (user.isEmpty()) user = ini.value("Database/User").toString();
    if (passwordFile.isEmpty()) passwordFile = ini.value("Database/PasswordFile").toString();
    if (rolePasswordFile.isEmpty()) rolePasswordFile = ini.value("Role/PasswordFile").toString();
    if (company.isEmpty()) company = ini.value("Session/Company").toString();
    if (language.isEmpty()) language = ini.value("Session/Language").toString();
    if (plugins.isEmpty()) plugins = ini.value("Plugins/Folder").toString();
  }
  s.server = server.toStdString();
  s.user = user.toStdString();
  s.password = passwordFile.isEmpty() ? Env("QUORM_DB_PASSWORD") : ReadSecretFile(passwordFile);
  s.rolePassword = rolePasswordFile.isEmpty() ? Env("QUORM_ROLE_PASSWORD") : ReadSecretFile(rolePasswordFile);
  if (!company.isEmpty()) {
    bool ok = false;
    s.company = company.toDouble(&ok);
    if (!ok) throw std::runtime_error("The company must be a number: " + company.toStdString());
  }
  if (!language.isEmpty()) s.language = language.toStdString();
  s.pluginFolder = plugins.isEmpty() ? QCoreApplication::applicationDirPath().toStdString() : plugins.toStdString();
  return s;
}
