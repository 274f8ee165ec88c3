// The host program as a new user meets it: start-up errors, the company, the main window's texts,
// a lost connection and the exit status of the command-line mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "HostRun.h"

using namespace quorm_e2e;

namespace {
const char* const kTitle = "window: PCP062 - Relat\xC3\xB3rio de Produ\xC3\xA7\xC3\xA3o (SIF)";

// Each test gets its own settings folder. files_ numbers the changed copies (changed1.ini,
// changed2.ini, …), so every IniWith call writes a new file. A case table that builds several
// copies before running any of them keeps each path pointing at its own text.
class HostStartup : public ::testing::Test {
 protected:
  // A settings file like the fixture's with the key of a section set to value.
  std::string IniWith(const std::string& section, const std::string& key, const std::string& value) {
    // The fixture's host.ini is copied line by line, with the key set in the named section. For
    // example, IniWith("Database", "PasswordFile", p): [Database] has no PasswordFile line, so the
    // new line is written when the [Role] header closes that section, just before it.
    std::istringstream in(host.HostIni());
    std::string out, line, current;
    bool done = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line[0] == '[') {
        // The comma runs both steps in one statement, so the key is added once, at the end of its
        // own section.
        if (current == section && !done) out += key + "=" + value + "\n", done = true;
        // The header name is the line without its first and last characters, so the header line
        // must end in ']'.
        current = line.substr(1, line.size() - 2);
      } else if (current == section && line.rfind(key + "=", 0) == 0) {
        // A key already present is replaced in place, and only its first occurrence is kept.
        if (!done) out += key + "=" + value + "\n";
        done = true;
        continue;
      }
      out += line + "\n";
    }
    // The key was not found in any section seen. The section header is written only when the last
    // section read is not already the one wanted.
    if (!done) out += (current == section ? "" : "[" + section + "]\n") + key + "=" + value + "\n";
    return host.Write("changed" + std::to_string(++files_) + ".ini", out);
  }
  // Run always passes the fixture's own --config; this second --config comes after it, and the
  // tests below expect the host to read the changed file.
  HostResult RunWithIni(const std::string& ini, const std::string& script = "windows") {
    return host.Run(script, "--config '" + ini + "'");
  }
  HostFixture host;
  int files_ = 0;
};

TEST_F(HostStartup, HelpAndOptionErrorsNeedNoDisplay) {
  // Unsetting these variables leaves the host with no window system, which help and argument
  // errors must not need.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
  HostResult help = host.RunArgs("--help", noDisplay);
  EXPECT_EQ(help.exitCode, 0) << help.output;
  EXPECT_TRUE(help.Has("Usage: quorm_host")) << help.output;
  HostResult bad = host.RunArgs("--no-such-option", noDisplay);
  EXPECT_EQ(bad.exitCode, 2) << bad.output;
  EXPECT_TRUE(bad.Has("unknown argument --no-such-option")) << bad.output;
  HostResult missing = host.RunArgs("--company", noDisplay);
  EXPECT_EQ(missing.exitCode, 2) << missing.output;
  EXPECT_TRUE(missing.Has("--company needs a value")) << missing.output;
  // The main window without a display is refused with a message, not aborted by the window system.
  HostResult window = host.RunArgs("--config '" + (host.Dir() / "host.ini").string() + "'", noDisplay);
  EXPECT_EQ(window.exitCode, 1) << window.output;
  EXPECT_TRUE(window.Has("Nenhuma tela dispon\xC3\xADvel")) << window.output;
}

TEST_F(HostStartup, DatabaseFailuresSayWhatIsWrongAndWhatToDo) {
  // The directory contains no server socket, and the process id keeps it apart from other test
  // runs.
  const std::string down = "/tmp/quorm-no-server-" + std::to_string(getpid());
  struct Case {
    std::string ini;
    std::vector<std::string> said;
  } cases[] = {
      {IniWith("Database", "Server", "host=" + down + " dbname=quorm"),
       {"O servidor de banco de dados n\xC3\xA3o responde", "Configura\xC3\xA7\xC3\xA3o usada: servidor host=" + down,
        "[Database] Server em ", "scripts/db start"}},
      {IniWith("Database", "PasswordFile", host.Write("wrong.password", "not-the-password\n")),
       {"recusou o login do usu\xC3\xA1rio demo: senha errada ou ausente", "[Database] PasswordFile em "}},
      {IniWith("Role", "PasswordFile", host.Write("wrong.role", "not-the-role-password\n")),
       {"n\xC3\xA3o habilitou o papel QUORM_USER", "[Role] PasswordFile em "}},
  };
  // Every database failure ends with status 3 and a single error line. The line must have no tabs
  // and no trace of the wrong password, whose text starts with "not-the-".
  for (const Case& c : cases) {
    HostResult r = RunWithIni(c.ini);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    for (const std::string& s : c.said) EXPECT_TRUE(r.Has(s)) << s << "\n" << r.output;
    EXPECT_TRUE(r.Has("O que fazer: ")) << r.output;
    EXPECT_FALSE(r.Has("\t")) << r.output;                 // no driver indents
    EXPECT_FALSE(r.Has("not-the-")) << r.output;           // no password
    EXPECT_EQ(r.Count("error: "), 1u) << r.output;         // one message
  }
}

TEST_F(HostStartup, SettingsFilesThatCannotServeStopTheStart) {
  struct Case {
    std::string ini;
    std::string said;
  } cases[] = {
      {host.Write("broken.ini", "[Database]\nServer=host=/x\nnot a setting\n"), "tem um erro na linha 3"},
      {host.Write("empty.ini", ""), "n\xC3\xA3o indica o servidor de banco de dados"},
      {host.Write("binary.ini", std::string("\x7f" "ELF\0\0\x01\x02", 8)), "n\xC3\xA3o \xC3\xA9 texto"},
      {host.Dir().string(), "\xC3\xA9 uma pasta"},
      {IniWith("Plugins", "Folder", (host.Dir() / "no-plugins").string()), "A pasta de plug-ins "},
  };
  // Every settings problem ends with status 2 and a hint on what to do.
  for (const Case& c : cases) {
    HostResult r = RunWithIni(c.ini);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_TRUE(r.Has(c.said)) << c.said << "\n" << r.output;
    EXPECT_TRUE(r.Has("O que fazer: ")) << r.output;
  }
}

TEST_F(HostStartup, ACompanyTheUserMayNotSeeIsRefused) {
  // Company 999 does not exist, and company 4 exists but is outside the demo login's companies.
  // Both are refused at start-up with the same message and exit status 3.
  for (const char* company : {"999", "4"}) {
    HostResult r = host.Run("windows", std::string("--company ") + company);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_TRUE(r.Has(std::string("A empresa ") + company + " n\xC3\xA3o existe ou o usu\xC3\xA1rio demo n\xC3\xA3o tem acesso a ela"))
        << r.output;
    EXPECT_TRUE(r.Has("empresas que este usu\xC3\xA1rio pode ver: 1, 2, 3")) << r.output;
  }
  // What the window shows is what the session runs as, also after a refused change.
  HostResult r = host.Run(
      "main-window\n"
      "main-texts\n"
      "session-company\n"
      "company 999\n"
      "expect-error A empresa 999 n\xC3\xA3o existe\n"
      "session-company\n",
      "--company 2");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Has("company: 2 - ")) << r.output;
  // The session company is printed once before the refused change and once after it, and both
  // times it is 2.
  EXPECT_EQ(r.Count("session company: 2\n"), 2u) << r.output;
}

TEST_F(HostStartup, MainWindowShowsTheConnectionInWordsAndTheReportByName) {
  HostResult r = host.Run(
      "main-window\n"
      "main-texts\n"
      "press-enter prodsifrep_modeless\n"
      "windows\n"
      "main-texts\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Has("text user: demo\n")) << r.output;
  EXPECT_TRUE(r.Has("text database: quorm\n")) << r.output;
  EXPECT_TRUE(r.Has("text server: este computador\n")) << r.output;
  EXPECT_TRUE(r.Has("text status: Nenhum relat\xC3\xB3rio carregado\n")) << r.output;
  // Enter on the focused button opened the report; the status bar names it.
  EXPECT_TRUE(r.Has(kTitle)) << r.output;
  EXPECT_TRUE(r.Has("text status: Carregado: PCP062 - Relat\xC3\xB3rio de Produ\xC3\xA7\xC3\xA3o (SIF)\n")) << r.output;
  // No connection string, socket or password file in the window.
  std::istringstream lines(r.output);
  std::string line;
  int width = 0;
  // Every window text is scanned for connection details. The window width is taken from the
  // "width: " line, after its 7-character prefix, and must fall between 1 and 560.
  while (std::getline(lines, line)) {
    if (line.rfind("text ", 0) == 0) {
      EXPECT_EQ(line.find("socket"), std::string::npos) << line;
      EXPECT_EQ(line.find("passfile"), std::string::npos) << line;
      EXPECT_EQ(line.find("host="), std::string::npos) << line;
    }
    if (line.rfind("width: ", 0) == 0) width = std::stoi(line.substr(7));
  }
  EXPECT_GT(width, 0) << r.output;
  EXPECT_LE(width, 560) << r.output;
}

TEST_F(HostStartup, AMissingPlugInIsSaidInTheWindowAndOnStandardError) {
  std::filesystem::create_directories(host.Dir() / "empty-plugins");
  // --plugins points at an empty folder, so the plug-in is missing. The run still succeeds and
  // reports the missing plug-in twice, once as a warning and once as a window text.
  HostResult r = host.Run("main-window\nmain-texts\n", "--plugins '" + (host.Dir() / "empty-plugins").string() + "'");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string missing = "Plug-in n\xC3\xA3o encontrado: " + (host.Dir() / "empty-plugins" / "prodsifrep.so").string();
  EXPECT_TRUE(r.Has("warning: " + missing)) << r.output;
  EXPECT_TRUE(r.Has("text prodsifrep_missing: " + missing)) << r.output;
}

TEST_F(HostStartup, ALostConnectionIsReconnectedAndThePlugInGetsTheNewHandle) {
  HostResult r = host.Run(
      "load\n"
      "rows\n"
      "dbsync\n"
      "report modeless\n"
      "close-windows\n"
      "kill-connection\n"
      "report modeless\n"
      "windows\n"
      "session-company\n"
      "close\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(r.Has("foi perdida; reconectando")) << r.output;
  EXPECT_TRUE(r.Has(kTitle)) << r.output;  // opened on the new connection
  // After reconnecting, the session company matches the settings file's Company=1 again.
  EXPECT_TRUE(r.Has("session company: 1\n")) << r.output;  // the session prepared again

  // The main window asks first; the question is answered with its default, yes.
  HostResult w = host.Run(
      "main-window\n"
      "click prodsifrep_modeless\n"
      "close-windows\n"
      "kill-connection\n"
      "click prodsifrep_modeless\n"
      "windows\n");
  EXPECT_EQ(w.exitCode, 0) << w.output;
  EXPECT_TRUE(w.Has("message: A conex\xC3\xA3o com o servidor de banco de dados foi perdida.")) << w.output;
  // Only the second click is followed by a windows command, so exactly one title line is expected.
  // The leading newline in "\nerror: " counts only errors at the start of a line.
  EXPECT_EQ(w.Count(kTitle), 1u) << w.output;
  EXPECT_FALSE(w.Has("\nerror: ")) << w.output;
}

TEST_F(HostStartup, EveryFailedCommandFailsTheRun) {
  struct Case {
    const char* script;
    int exitCode;
    const char* said;
  } cases[] = {
      {"load nosuchplugin\nwindows\n", 1, "Unknown plug-in nosuchplugin (known: prodsifrep, costobjrep"},
      {"frobnicate\n", 1, "unknown command frobnicate"},
      {"report sideways\n", 1, "report modal|modeless"},
      {"load nosuchplugin\nexpect-error Unknown plug-in\nload\nclose\n", 0, "expected error: Unknown plug-in"},
      {"session-rows\n", 0, "session rows: "},
  };
  // A failing command makes the whole run fail with status 1. A matching expect-error turns the
  // failure into a passed step, so that run ends with status 0.
  for (const Case& c : cases) {
    HostResult r = host.Run(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.script << r.output;  // also: no crash (-1)
    EXPECT_TRUE(r.Has(c.said)) << c.script << r.output;
  }
  // RunArgs is used instead of Run because Run always supplies its own readable --batch script
  // file.
  HostResult unreadable = host.RunArgs("--config '" + (host.Dir() / "host.ini").string() + "' --batch /nonexistent/script");
  EXPECT_EQ(unreadable.exitCode, 2) << unreadable.output;
  EXPECT_TRUE(unreadable.Has("cannot read the batch file /nonexistent/script")) << unreadable.output;
}
}  // namespace
