#pragma once
// The host program's core: its connection and the plug-ins it loads, in the order the plug-ins
// require: load, session rows, DBSync, reports, LibExit, unload. The main window and the batch
// mode both drive it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HostConnection.h"
#include "PluginLibrary.h"

struct PluginInfo {
  std::string key;           // "prodsifrep"
  std::string file;          // "prodsifrep.so"
  std::string title;         // the report's name for the user
};

const std::vector<PluginInfo>& KnownPlugins();
const PluginInfo* FindPlugin(const std::string& key);

class Host {
 public:
  explicit Host(HostSettings settings);
  ~Host();

  HostConnection& Connection() { return *connection_; }
  const HostSettings& Settings() const { return settings_; }

  // The library of a plug-in, loaded on first use; the start-up errors it posted are reported.
  PluginLibrary& Plugin(const std::string& key);
  PluginLibrary* LoadedPlugin(const std::string& key);
  std::string PluginPath(const std::string& key) const;
  bool PluginAvailable(const std::string& key) const;

  // Writes the session rows and calls DBSync with the host's handle.
  void Sync(const std::string& key);
  // Syncs first when the plug-in has not been synced since it was loaded (or since the company or
  // the language changed), then asks for the report.
  void ShowReport(const std::string& key, bool modal);
  // Before a report: when the connection is lost, asks OnConnectionLost (none: yes) and
  // reconnects, or throws.
  void EnsureConnection();
  // Opens the connection anew, prepares the session again and syncs every plug-in that had synced,
  // so each gets the new handle.
  void Reconnect();
  // LibExit (unless already called) and unload; the errors posted while unloading are reported.
  void Close(const std::string& key);
  void CloseAll();
  // Every loaded plug-in must sync again before its next report.
  void Invalidate();

  // Where messages for the user go (the main window shows them, the batch mode prints them).
  std::function<void(const std::string&)> OnError;
  std::function<void(const std::string&)> OnInfo;
  // Asked when the connection is lost: true to reconnect.
  std::function<bool()> OnConnectionLost;
  // The host's own main window, which closing the plug-ins' windows leaves open.
  void* MainWindow = nullptr;

 private:
  void Report(const std::vector<std::string>& errors);
  HostSettings settings_;
  std::unique_ptr<HostConnection> connection_;
  std::map<std::string, std::unique_ptr<PluginLibrary>> plugins_;
  std::map<std::string, bool> stale_;
};

// Closes every top-level window other than `keep` (the plug-ins' modeless report windows), as the
// host must before it calls LibExit.
void CloseForeignWindows(void* keep);
