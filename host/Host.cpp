/*
 * Holds the host's connection and a map of plug-in libraries by key, loading each one on first use
 * and marking per key whether it must sync again before its next report. A report goes
 * EnsureConnection, then Plugin (load), then Sync when stale or never synced, then the plug-in's
 * ShowReport. Close reverses this: it closes foreign windows, calls LibExit and unloads. Load and
 * unload errors go to OnError instead of being thrown.
 */
#include "Host.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <stdexcept>

// Built once on first call, so the pointers FindPlugin returns stay valid for the whole run.
const std::vector<PluginInfo>& KnownPlugins() {
  static const std::vector<PluginInfo> plugins = {
      {"prodsifrep", "prodsifrep.so", "PCP062 - Relatório de Produção (SIF)"},
      {"costobjrep", "costobjrep.so", "Consumo por Objeto de Custo"},
  };
  return plugins;
}

// Matches the short key or the file name, so "costobjrep" and "costobjrep.so" find the same entry.
const PluginInfo* FindPlugin(const std::string& key) {
  for (const PluginInfo& p : KnownPlugins())
    if (p.key == key || p.file == key) return &p;
  return nullptr;
}

// Open's StartupError leaves the constructor, so no Host exists without an opened connection.
Host::Host(HostSettings settings) : settings_(std::move(settings)) {
  connection_ = std::make_unique<HostConnection>(settings_);
  connection_->Open();
}

Host::~Host() {
  try {
    CloseAll();
  } catch (...) {
  }
}

// An unknown key that contains a '/' is used as a path as given, so "lib/x.so" returns "lib/x.so".
// Any other unknown key throws with the list of known keys.
std::string Host::PluginPath(const std::string& key) const {
  const PluginInfo* info = FindPlugin(key);
  if (!info) {
    if (key.find('/') != std::string::npos) return key;
    std::string known;
    for (const PluginInfo& p : KnownPlugins()) known += (known.empty() ? "" : ", ") + p.key;
    throw std::runtime_error("Unknown plug-in " + key + " (known: " + known + "; or the path of a library)");
  }
  return (std::filesystem::path(settings_.pluginFolder) / info->file).string();
}

bool Host::PluginAvailable(const std::string& key) const {
  std::error_code ec;
  return std::filesystem::exists(PluginPath(key), ec);
}

PluginLibrary* Host::LoadedPlugin(const std::string& key) {
  auto it = plugins_.find(key);
  return it == plugins_.end() || !it->second->Loaded() ? nullptr : it->second.get();
}

PluginLibrary& Host::Plugin(const std::string& key) {
  // An unknown name throws here, before it can leave an empty entry in the map.
  if (!plugins_.count(key)) PluginPath(key);
  // A slot outlives its unload, so the same object loads again on the next use.
  auto& slot = plugins_[key];
  if (!slot) {
    slot = std::make_unique<PluginLibrary>(PluginPath(key));
  }
  if (!slot->Loaded()) {
    Report(slot->Load());
    // A fresh load must sync before its first report, even if an earlier load under this key had
    // synced.
    stale_[key] = true;
  }
  return *slot;
}

void Host::Sync(const std::string& key) {
  PluginLibrary& plugin = Plugin(key);
  connection_->WriteSessionRows();
  plugin.DBSync(connection_->Handle());
  // This is cleared only after both steps succeeded, so a throw leaves the key stale and the next
  // report retries.
  stale_[key] = false;
}

void Host::EnsureConnection() {
  if (connection_->Alive()) return;
  // When no callback is set, this counts as agreeing to reconnect.
  if (OnConnectionLost && !OnConnectionLost())
    throw std::runtime_error(
        "Sem conexão com o servidor de banco de dados. O que fazer: quando o servidor estiver de volta, abra o "
        "relatório de novo e aceite reconectar.");
  Reconnect();
}

void Host::Reconnect() {
  connection_->Reopen();
  // The plug-ins still hold the old handle: each one that synced gets the new one now, the others
  // at their next report.
  Invalidate();
  // Plug-ins that never synced or already exited stay stale, and Invalidate has marked them.
  for (auto& [key, plugin] : plugins_) {
    if (!plugin->Loaded() || plugin->Exited() || !plugin->Synced()) continue;
    Sync(key);
  }
}

void Host::ShowReport(const std::string& key, bool modal) {
  EnsureConnection();
  PluginLibrary& plugin = Plugin(key);
  if (stale_[key] || !plugin.Synced()) Sync(key);
  plugin.ShowReport(modal);
}

void Host::Close(const std::string& key) {
  auto it = plugins_.find(key);
  if (it == plugins_.end() || !it->second->Loaded()) return;
  PluginLibrary& plugin = *it->second;
  if (!plugin.Exited()) {
    // This closes every window except the main one, including other plug-ins' windows, because
    // LibExit must not find them open.
    CloseForeignWindows(MainWindow);
    plugin.LibExit();
  }
  Report(plugin.Unload());
}

void Host::CloseAll() {
  for (auto& [key, plugin] : plugins_) {
    if (!plugin->Loaded()) continue;
    try {
      Close(key);
    } catch (const std::exception& e) {
      if (OnError) OnError(e.what());
      // One failing plug-in does not stop the others from closing, and the failing one is still
      // unloaded.
      Report(plugin->Unload());
    }
  }
}

void Host::Invalidate() {
  for (auto& [key, stale] : stale_) stale = true;
}

void Host::Report(const std::vector<std::string>& errors) {
  for (const std::string& e : errors)
    if (OnError) OnError(e);
}

void CloseForeignWindows(void* keep) {
  // Closing one window may destroy others (a report's preview, or everything of a plug-in that
  // unloads), so each is looked at only while it still exists.
  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) windows.append(w);
  // QPointer turns null when its widget is destroyed by an earlier close.
  for (const QPointer<QWidget>& p : windows) {
    QWidget* w = p.data();
    if (!w || w == keep || !w->isVisible() || w->windowType() == Qt::Desktop) continue;
    if (keep && static_cast<QWidget*>(keep)->isAncestorOf(w)) continue;
    w->close();
  }
}
