#pragma once
// One report plug-in loaded by the host: the shared library and its three exports.
#include <cstdint>
#include <string>
#include <vector>

class PluginLibrary {
 public:
  using DBSyncFn = void (*)(int32_t, int32_t, int32_t);
  using ReportFn = void (*)(int32_t, uint8_t);
  using LibExitFn = void (*)();

  // path: the library file; reportExport: the name of its report export.
  PluginLibrary(std::string path, std::string reportExport);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  const std::string& Path() const { return path_; }
  bool Loaded() const { return handle_ != nullptr; }
  bool Exited() const { return exited_; }
  bool Synced() const { return synced_; }

  // Loads the library (its start-up runs); returns the errors its start-up posted. Throws
  // std::runtime_error when the library cannot be loaded or lacks an export.
  std::vector<std::string> Load();
  // The exports. The host never calls into the plug-in after LibExit (not even LibExit again):
  // such calls throw std::logic_error without reaching it. Whatever the exports throw goes on to
  // the caller.
  void DBSync(uint32_t handle);
  void ShowReport(bool modal);
  void LibExit();
  // Unloads the library; returns the errors posted while it unloaded.
  std::vector<std::string> Unload();

 private:
  void CheckCallable(const char* what) const;
  std::string path_;
  std::string report_export_;
  void* handle_ = nullptr;
  DBSyncFn dbsync_ = nullptr;
  ReportFn report_ = nullptr;
  LibExitFn libexit_ = nullptr;
  bool exited_ = false;
  bool synced_ = false;
};
