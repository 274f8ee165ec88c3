// The host's start-up: its command line, its settings file and the messages of what goes wrong,
// the connection in words, and the start-up error window. No database.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "HostConnection.h"
#include "HostSettings.h"
#include "StartupWindow.h"
#include "db/DB.h"

namespace fs = std::filesystem;

namespace {
// Creates a temporary folder unique to the process and to each instance, using the pid and a
// counter. The destructor removes the folder and all its contents and ignores errors, so it never
// throws.
class Folder {
 public:
  Folder() {
    path_ = fs::temp_directory_path() / ("quorm-host-settings-" + std::to_string(getpid()) + "-" + std::to_string(++count_));
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    // Writes in binary mode so "\r\n" and embedded bytes reach the file unchanged, then returns
    // the file's full path.
    std::ofstream(path_ / name, std::ios::binary) << text;
    return (path_ / name).string();
  }
  // With no name it gives the folder itself; one case below uses this as a config path that is a
  // folder.
  std::string Path(const std::string& name = "") const { return (path_ / name).string(); }

 private:
  fs::path path_;
  static inline int count_ = 0;
};

// Returns the message of the StartupError thrown by LoadHostSettings, or an empty string when the
// settings load. Other exception types pass through.
std::string StartupFailure(const HostOptions& o) {
  try {
    LoadHostSettings(o);
  } catch (const StartupError& e) {
    return e.what();
  }
  return "";
}

// Builds options as if only --config with this file had been given.
HostOptions WithConfig(const std::string& file) {
  HostOptions o;
  o.config = QString::fromStdString(file);
  return o;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

TEST(HostCommandLine, OptionsAreReadWithoutTheWindowSystem) {
  // "-platform offscreen" and "-reverse" are single-dash options. The first sets platformGiven,
  // and neither throws. An unknown double-dash option, or --config without its value, throws
  // invalid_argument.
  HostOptions o = ParseCommandLine({"quorm_host", "--company", "2", "-platform", "offscreen", "--help", "-reverse"});
  EXPECT_TRUE(o.help);
  EXPECT_TRUE(o.platformGiven);
  EXPECT_EQ(o.company.toStdString(), "2");
  EXPECT_THROW(ParseCommandLine({"quorm_host", "--bogus"}), std::invalid_argument);
  EXPECT_THROW(ParseCommandLine({"quorm_host", "--config"}), std::invalid_argument);
}

TEST(HostSettingsFile, MalformedLinesAreNamedByNumber) {
  struct Case {
    std::string text;
    int line;
    const char* why;
  } cases[] = {
      {"[Database]\nServer=host=/x\nthis is not ini\n", 3, "não é uma seção [Nome] nem uma linha Nome=Valor"},
      {"; comment\n\n[Database\nServer=x\n", 3, "uma seção se escreve [Nome]"},
      {"Server=x\n[Database]\n", 1, "antes de qualquer seção"},
      {"[Database]\r\n=value\r\n", 2, "não é uma seção"},
      {std::string("[Database]\nServer=\0x\n", 21), 2, "não é texto"},
  };
  // Each text must be refused with a message that has the file's name, the line number, the reason
  // and what to do.
  for (const Case& c : cases) {
    const std::string& text = c.text;
    try {
      IniValues::Parse(QByteArray(text.data(), static_cast<int>(text.size())), "/etc/quorm/host.ini");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const StartupError& e) {
      std::string m = e.what();
      EXPECT_TRUE(Has(m, "/etc/quorm/host.ini tem um erro na linha " + std::to_string(c.line) + ":")) << m;
      EXPECT_TRUE(Has(m, c.why)) << m;
      EXPECT_TRUE(Has(m, "O que fazer:")) << m;
    }
  }
}

TEST(HostSettingsFile, SectionsKeysCommentsAndQuotes) {
  // Section and key names match regardless of case, spaces around keys and values are trimmed,
  // lines starting with # or ; are comments, and double quotes around a value are removed. A key
  // the file lacks gives an invalid QVariant.
  IniValues ini = IniValues::Parse("# host\n[Database]\n  server = host=/x dbname=quorm  \n; c\n[session]\nCompany=\"2\"\n",
                                   "f");
  EXPECT_EQ(ini.value("Database/Server").toString().toStdString(), "host=/x dbname=quorm");
  EXPECT_EQ(ini.value("Session/Company").toString().toStdString(), "2");
  EXPECT_FALSE(ini.value("Database/User").isValid());
}

TEST(HostSettingsFile, FilesThatCannotServeAreRefusedWithWhatToDo) {
  Folder dir;
  // Every case that is not about the plug-in folder names this existing folder, so each file fails
  // only on the point its case checks.
  fs::create_directories(dir.Path("plugins"));
  const std::string plugins = "[Plugins]\nFolder=" + dir.Path("plugins") + "\n";
  // libpq's environment must not stand in for a settings file that names no server.
  setenv("PGHOST", "/var/run/postgresql", 1);
  struct Case {
    std::string file;
    std::vector<std::string> said;
  } cases[] = {
      {dir.Path("absent.ini"), {"absent.ini não existe"}},
      {dir.Path(), {"é uma pasta"}},
      {dir.Write("empty.ini", ""), {"empty.ini não indica o servidor", "[Database] Server em ", "scripts/run"}},
      {dir.Write("noserver.ini", "[Database]\nServer=\nUser=demo\n" + plugins), {"não indica o servidor"}},
      {dir.Write("company.ini", "[Database]\nServer=host=/x\n[Session]\nCompany=um\n" + plugins),
       {"A empresa \"um\" não é um número", "[Session] Company em "}},
      {dir.Write("nofolder.ini", "[Database]\nServer=host=/x\n[Plugins]\nFolder=" + dir.Path("nothing") + "\n"),
       {"A pasta de plug-ins " + dir.Path("nothing") + " não existe", "[Plugins] Folder em "}},
      {dir.Write("nopw.ini", "[Database]\nServer=host=/x\n[Role]\nPasswordFile=" + dir.Path("none.pw") + "\n" + plugins),
       {"Não foi possível ler o arquivo de senha " + dir.Path("none.pw"), "[Role] PasswordFile em "}},
  };
  // Each file must fail with its own words and with "O que fazer:".
  for (const Case& c : cases) {
    std::string m = StartupFailure(WithConfig(c.file));
    ASSERT_FALSE(m.empty()) << c.file << " was accepted";
    for (const std::string& s : c.said) EXPECT_TRUE(Has(m, s)) << c.file << ": " << m;
    EXPECT_TRUE(Has(m, "O que fazer:")) << m;
  }
  // Unset here so the later tests start without it.
  unsetenv("PGHOST");
}

TEST(HostSettingsFile, WithoutAFileOnlyLibpqsEnvironmentMayNameTheServer) {
  unsetenv("PGHOST");
  unsetenv("PGSERVICE");
  // With no file and neither PGHOST nor PGSERVICE set, loading fails.
  EXPECT_TRUE(Has(StartupFailure(HostOptions()), "Nenhum servidor de banco de dados foi indicado.")) << StartupFailure(HostOptions());
  setenv("PGHOST", "/tmp/somewhere", 1);
  // With PGHOST set the load succeeds, leaves server empty and records the environment variable as
  // the origin.
  HostSettings s = LoadHostSettings(HostOptions());
  EXPECT_EQ(s.server, "");
  EXPECT_EQ(s.serverOrigin, "$PGHOST do ambiente");
  unsetenv("PGHOST");
}

TEST(HostSettingsFile, CommandLineWinsAndOriginsAreKept) {
  Folder dir;
  std::string file = dir.Write("host.ini", "[Database]\nServer=host=/a dbname=quorm\nUser=demo\n[Plugins]\nFolder=" +
                                               dir.Path() + "\n");
  HostOptions o = WithConfig(file);
  o.user = "demo2";
  // The file gives the server and the user demo. --user demo2 wins for the user, with origin
  // "--user", while the server keeps the file's section, key and path as its origin.
  HostSettings s = LoadHostSettings(o);
  EXPECT_EQ(s.server, "host=/a dbname=quorm");
  EXPECT_EQ(s.serverOrigin, "[Database] Server em " + file);
  EXPECT_EQ(s.user, "demo2");
  EXPECT_EQ(s.userOrigin, "--user");
  EXPECT_EQ(s.pluginFolder, dir.Path());
}

TEST(HostStartupMessage, DriverTextLosesItsLineBreaksAndIndents) {
  // The four parts are joined one per line, after the labels "Configuração usada:", "O que fazer:"
  // and "Detalhe:". In the detail, the newline and tab become one space and the trailing newline
  // is dropped, so "file\n\tIs" becomes "file Is".
  std::string m = StartupMessage("O servidor não responde.", "servidor x", "inicie-o.",
                                 "connection to server failed: No such file\n\tIs the server running locally?\n");
  EXPECT_EQ(m,
            "O servidor não responde.\nConfiguração usada: servidor x\nO que fazer: inicie-o.\n"
            "Detalhe: connection to server failed: No such file Is the server running locally?");
}

TEST(HostConnectionWords, UserDatabaseAndServerWithoutPaths) {
  unsetenv("PGHOST");
  unsetenv("PGPORT");
  unsetenv("PGDATABASE");
  unsetenv("PGSERVICE");
  struct Case {
    const char* server;
    const char* user;
    const char* database;
    const char* where;
  } cases[] = {
      {"host=/work/checkout/.pg/socket dbname=quorm passfile=/work/checkout/.pg/pgpass", "quorm", "quorm", "este computador"},
      {"host=db.plant.example port=5433 dbname=erp", "quorm", "erp", "db.plant.example, porta 5433"},
      {"postgresql://localhost/erp", "quorm", "erp", "este computador"},
      {"plant", "quorm", "quorm", "serviço plant"},
      {"host=db dbname='o \\'x'", "quorm", "o 'x", "db"},
  };
  // A socket-path host and localhost are described as this computer, and a host with a port as the
  // host and its port. A bare word is taken as a service name. Without dbname the database is the
  // user's name, and a quoted dbname loses its quotes and its backslash escape.
  for (const Case& c : cases) {
    HostSettings s;
    s.server = c.server;
    s.user = "quorm";
    ConnectionWords w = DescribeConnection(s);
    EXPECT_EQ(w.user, c.user) << c.server;
    EXPECT_EQ(w.database, c.database) << c.server;
    EXPECT_EQ(w.server, c.where) << c.server;
  }
}

TEST(HostConnectionWords, PasswordsNeverShown) {
  // Only the password's value is replaced by ***, including quoted values with spaces and escaped
  // quotes, in both keyword and URI form. A string without a password comes back unchanged.
  EXPECT_EQ(MaskedServer("host=/s password=secret dbname=quorm"), "host=/s password=*** dbname=quorm");
  EXPECT_EQ(MaskedServer("host=/s password='se cr\\'et' dbname=quorm"), "host=/s password=*** dbname=quorm");
  EXPECT_EQ(MaskedServer("postgresql://demo:secret@db/quorm"), "postgresql://demo:***@db/quorm");
  EXPECT_EQ(MaskedServer("host=/s dbname=quorm"), "host=/s dbname=quorm");
}

TEST(HostConnectionLost, ByTheServersState) {
  // The cases pair each message with its SQLSTATE: 08006, 08003 and 57P01 count as lost and 42P01
  // does not. An exception that does not come from the database is never a lost connection.
  EXPECT_TRUE(IsConnectionLost(EDBEngineError("no connection to the server", "08006")));
  EXPECT_TRUE(IsConnectionLost(EDBEngineError("Database connection is closed", "08003")));
  EXPECT_TRUE(IsConnectionLost(EDBEngineError("terminating connection due to administrator command", "57P01")));
  EXPECT_FALSE(IsConnectionLost(EDBEngineError("relation \"x\" does not exist", "42P01")));
  EXPECT_FALSE(IsConnectionLost(std::runtime_error("x")));
}

TEST(HostStartupWindow, DatabaseDownGivesOneMessageInAWindowWithTheSettingAndWhatToDo) {
  static int argc = 1;
  static char name[] = "host_settings_tests";
  static char* argv[] = {name, nullptr};
  // The QApplication is static and is made only when none exists, so it lives for the rest of the
  // process and is never made twice.
  static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
  (void)app;
  // The message the host gives when its database is down, as it reaches the window.
  HostSettings settings;
  // This socket folder does not exist, so opening the connection fails the same way it does when
  // the server is down.
  const std::string down = "/tmp/quorm-no-server-" + std::to_string(getpid());
  settings.server = "host=" + down + " dbname=quorm";
  settings.serverOrigin = "[Database] Server em /home/escritorio/.config/quorm/host.ini";
  settings.user = "demo";
  std::string message;
  try {
    HostConnection(settings).Open();
  } catch (const StartupError& e) {
    message = e.what();
  }
  ASSERT_FALSE(message.empty());
  QString seenTitle, seenText, seenInformative;
  bool critical = false;
  // Runs once the message box's own event loop has started. It reads the box, saves an image when
  // QUORM_SCREENSHOT_DIR is set, and clicks OK so that ShowStartupError returns.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seenTitle = box->windowTitle();
    seenText = box->text();
    seenInformative = box->informativeText();
    critical = box->icon() == QMessageBox::Critical;
    if (const char* dir = std::getenv("QUORM_SCREENSHOT_DIR")) box->grab().save(QString(dir) + "/startup-error.png");
    box->button(QMessageBox::Ok)->click();
  });
  ShowStartupError(QString::fromStdString(message));
  EXPECT_EQ(seenTitle.toStdString(), kHostTitle);
  EXPECT_TRUE(critical);
  // The box's text is the message's first part, and the remaining parts go into the informative
  // text, separated by blank lines, as the last check shows.
  EXPECT_EQ(seenText.toStdString(), "O servidor de banco de dados não responde: ele não está em execução ou o endereço está errado.");
  EXPECT_TRUE(seenInformative.contains("scripts/db start"));
  EXPECT_TRUE(seenInformative.contains(QString::fromStdString("servidor host=" + down + " dbname=quorm ([Database] Server em ")));
  EXPECT_FALSE(seenInformative.contains('\t'));
  // The parts of the message, a blank line apart.
  EXPECT_EQ((seenText + "\n" + seenInformative.replace("\n\n", "\n")).toStdString(), message);
}
