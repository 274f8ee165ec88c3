/*
 * Wraps dlopen, dlsym and dlclose for one plug-in library and guards every call into it. Load
 * resolves DBSync, the report export and LibExit, reading the report export's name from the
 * .plugin table when none was given. CheckCallable then refuses calls before Load and after
 * LibExit, until Unload and a new Load. Load and Unload both drain pending module errors first and
 * return only those posted during that step.
 */
#include "PluginLibrary.h"

#include <dlfcn.h>

#include <QSettings>
#include <QString>
#include <filesystem>
#include <stdexcept>

#include "rtl/ModuleErrors.h"

PluginLibrary::PluginLibrary(std::string path, std::string reportExport)
    : path_(std::move(path)), report_export_(std::move(reportExport)) {}

PluginLibrary::~PluginLibrary() {
  if (handle_) Unload();
}

std::string PluginLibrary::ReportExportOf(const std::string& libraryPath) {
  // For example, /p/prodsifrep.so gives /p/prodsifrep.plugin.
  std::filesystem::path table = std::filesystem::path(libraryPath).replace_extension(".plugin");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(table, ec))
    throw std::runtime_error("Cannot load " + libraryPath + ": " + table.string() +
                             ", which names its report export, does not exist (build the plug-in again)");
  QSettings ini(QString::fromStdString(table.string()), QSettings::IniFormat);
  if (ini.status() != QSettings::NoError)
    throw std::runtime_error("Cannot load " + libraryPath + ": " + table.string() + " cannot be read");
  std::string name = ini.value("Plugin/ReportExport").toString().trimmed().toStdString();
  // A table naming DBSync or LibExit is refused, because those are the fixed exports.
  if (name.empty() || name == "DBSync" || name == "LibExit")
    throw std::runtime_error("Cannot load " + libraryPath + ": " + table.string() +
                             " names no report export ([Plugin] ReportExport=...)");
  return name;
}

std::vector<std::string> PluginLibrary::Load() {
  // A second Load while loaded does nothing and reports no errors.
  if (handle_) return {};
  if (report_export_.empty()) report_export_ = ReportExportOf(path_);
  TakeModuleErrors();
  // RTLD_NOW resolves every symbol now, so a missing dependency fails here and not at a later
  // call.
  void* h = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) throw std::runtime_error(std::string("Cannot load ") + path_ + ": " + dlerror());
  auto find = [&](const char* name) {
    void* sym = dlsym(h, name);
    if (!sym) {
      // On a missing export the library is closed again, so a failed Load leaves handle_ null.
      dlclose(h);
      throw std::runtime_error(path_ + " does not export " + name);
    }
    return sym;
  };
  dbsync_ = reinterpret_cast<DBSyncFn>(find("DBSync"));
  report_ = reinterpret_cast<ReportFn>(find(report_export_.c_str()));
  libexit_ = reinterpret_cast<LibExitFn>(find("LibExit"));
  handle_ = h;
  exited_ = false;
  synced_ = false;
  return TakeModuleErrors();
}

void PluginLibrary::CheckCallable(const char* what) const {
  if (!handle_) throw std::logic_error(std::string(what) + ": the plug-in is not loaded");
  if (exited_) throw std::logic_error(std::string(what) + ": LibExit was called; unload the plug-in first");
}

void PluginLibrary::DBSync(uint32_t handle) {
  CheckCallable("DBSync");
  dbsync_(0, static_cast<int32_t>(handle), 0);
  synced_ = true;
}

void PluginLibrary::ShowReport(bool modal) {
  CheckCallable(report_export_.c_str());
  report_(0, modal ? 1 : 0);
}

void PluginLibrary::LibExit() {
  CheckCallable("LibExit");
  // exited_ is set before the call, so even if LibExit throws, later calls are still refused.
  exited_ = true;
  libexit_();
}

std::vector<std::string> PluginLibrary::Unload() {
  if (!handle_) return {};
  TakeModuleErrors();
  void* h = handle_;
  // Every pointer is cleared before dlclose, so nothing can call into the unmapped library
  // afterwards.
  handle_ = nullptr;
  dbsync_ = nullptr;
  report_ = nullptr;
  libexit_ = nullptr;
  synced_ = false;
  dlclose(h);
  return TakeModuleErrors();
}
