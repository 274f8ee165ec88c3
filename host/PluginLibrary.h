#pragma once
// One report plug-in loaded by the host: the shared library and its three exports. DBSync and LibExit
// are the same in every plug-in; the name of the report export is read from the table the build
// writes beside the library (prodsifrep.so -> prodsifrep.plugin):
//   [Plugin]  ReportExport=<name of the report export>
#include <cstdint>
#include <string>
#include <vector>

class PluginLibrary {
 public:
  using DBSyncFn = void (*)(int32_t, int32_t, int32_t);
  using ReportFn = void (*)(int32_t, uint8_t);
  using LibExitFn = void (*)();

  // path: the library file; reportExport: the name of its report export ("": from the table).
  explicit PluginLibrary(std::string path, std::string reportExport = "");
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  const std::string& Path() const { return path_; }
  // The report export's name (known once the library is loaded when it comes from the table).
  const std::string& ReportExport() const { return report_export_; }
  bool Loaded() const { return handle_ != nullptr; }
  bool Exited() const { return exited_; }
  bool Synced() const { return synced_; }

  // Loads the library (its start-up runs); returns the errors its start-up posted. Throws
  // std::runtime_error when the library cannot be loaded, its table is missing or names no report
  // export, or it lacks an export.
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
  static std::string ReportExportOf(const std::string& libraryPath);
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
