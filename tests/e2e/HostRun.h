#pragma once
// Runs the real host program with the real plug-in against the private database: settings files
// written from the cluster's credentials into a folder of the test's own, a script given to the
// host's command-line mode, and everything it printed read back.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../framework/quorm/TestDatabase.h"

namespace quorm_e2e {

inline std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

using quorm_test::Credential;

inline std::string BinDir() { return Env("QUORM_BINARY_DIR") + "/bin"; }

struct HostResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error, in the order written
  bool Has(const std::string& s) const { return output.find(s) != std::string::npos; }
  size_t Count(const std::string& s) const {
    size_t n = 0;
    for (size_t p = output.find(s); p != std::string::npos; p = output.find(s, p + 1)) ++n;
    return n;
  }
  // Position of s at or after from (npos when absent).
  size_t Find(const std::string& s, size_t from = 0) const { return output.find(s, from); }
};

// A folder with the host's and the plug-in's settings for the demo login.
class HostFixture {
 public:
  HostFixture() {
    dir_ = std::filesystem::temp_directory_path() / ("quorm-e2e-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    const std::string server = "host=" + Env("QUORM_PG_DIR") + "/socket dbname=quorm passfile=" +
                               Env("QUORM_PG_DIR") + "/pgpass";
    {
      std::ofstream f(dir_ / "role.password");
      f << Credential("QUORM_USER_ROLE_PASSWORD") << "\n";
    }
    std::filesystem::permissions(dir_ / "role.password", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    {
      std::ofstream f(dir_ / "host.ini");
      f << "[Database]\nServer=" << server << "\nUser=demo\n"
        << "[Role]\nPasswordFile=" << (dir_ / "role.password").string() << "\n"
        << "[Session]\nCompany=1\nLanguage=1\n"
        << "[Plugins]\nFolder=" << BinDir() << "\n";
    }
    {
      std::ofstream f(dir_ / "plugin.ini");
      f << "[Role]\nPassword=" << Credential("QUORM_USER_ROLE_PASSWORD") << "\n"
        << "[Database]\nServerName=" << server << "\nUserName=demo\n";
    }
  }
  ~HostFixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path Dir() const { return dir_; }

  // Writes a file of the fixture's folder and gives its path.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  // The settings file as the fixture writes it.
  std::string HostIni() const {
    std::ifstream in(dir_ / "host.ini");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The host with these arguments only; `env` goes before the command ("VAR=x", "env -u VAR").
  HostResult RunArgs(const std::string& args, const std::string& env = "") const {
    std::string cmd = env + " QUORM_PLUGIN_SETTINGS='" + (dir_ / "plugin.ini").string() + "' '" + BinDir() +
                      "/quorm_host' " + args + " 2>&1";
    return Capture(cmd);
  }

  HostResult Run(const std::string& script, const std::string& extraArgs = "") const {
    std::filesystem::path scriptFile = dir_ / "script.txt";
    {
      std::ofstream f(scriptFile);
      f << script;
    }
    std::string cmd = "QT_QPA_PLATFORM=offscreen QUORM_PLUGIN_SETTINGS='" + (dir_ / "plugin.ini").string() + "' '" +
                      BinDir() + "/quorm_host' --config '" + (dir_ / "host.ini").string() + "' --batch '" +
                      scriptFile.string() + "' " + extraArgs + " 2>&1";
    return Capture(cmd);
  }

 private:
  static HostResult Capture(const std::string& cmd) {
    HostResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }
  std::filesystem::path dir_;
};

// The lines of a host run's output that start with one of the prefixes, in order.
inline std::vector<std::string> Lines(const HostResult& r, const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);)
    for (const std::string& p : prefixes)
      if (line.rfind(p, 0) == 0) {
        out.push_back(line);
        break;
      }
  return out;
}

// Lines joined one per line, so that a failed comparison shows both sides as the host printed them.
inline std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& l : v) s += l + "\n";
  return s;
}

}  // namespace quorm_e2e
