#pragma once
// The host's settings: an INI file (--config) and the command line, which wins. No password is
// built in: the database password comes from a password file, libpq's pgpass file or the
// environment ($QUORM_DB_PASSWORD); the role password from a file or $QUORM_ROLE_PASSWORD.
//
//   [Database]  Server=<libpq connection string>  User=<login>  PasswordFile=<file>
//   [Role]      Name=QUORM_USER  PasswordFile=<file>
//   [Session]   Company=<code>  Language=<1 Portuguese | 2 Spanish | 3 English>
//   [Plugins]   Folder=<folder of prodsifrep.so and costobjrep.so>
#include <QStringList>
#include <string>

struct HostSettings {
  std::string server;        // libpq connection string (host=... dbname=...)
  std::string user;
  std::string password;      // read from a file or the environment, never from the INI itself
  std::string rolePassword;
  double company = 1;
  std::string language = "1";
  std::string pluginFolder;  // default: the host's own folder
  std::string batchFile;     // --batch FILE ("-" for standard input)
  std::string script;        // --script "cmd; cmd; ..."
  bool help = false;
};

// Throws std::runtime_error with a readable message for a bad command line or unreadable file.
HostSettings ParseHostSettings(const QStringList& arguments);
std::string HostUsage();
