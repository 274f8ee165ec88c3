#pragma once
// The shared data module: the database every query of the plug-in runs on ("Data_Base"), the
// language dispatcher and the localizer of the grid and editor pack's texts.
#include "ui/Forms.h"

class TDatabase;
class TsiLangDispatcher;
class TcxLocalizer;

class TDataModule_Library : public TDataModule {
 public:
  explicit TDataModule_Library(TComponent* owner);

  TDatabase* Database1 = nullptr;
  TsiLangDispatcher* siLangDispatcher_Main = nullptr;
  TcxLocalizer* cxLocalizer = nullptr;

  void DataModuleCreate(TObject* Sender);
  void Database1AfterConnect(TObject* Sender);

  // Makes the company the session's current company on the server.
  void SetEmpresa(double codigo_empresa);
};

extern TDataModule_Library* DataModule_Library;

// The plug-in's settings, from an INI file named by $QUORM_PLUGIN_SETTINGS or lying beside the
// plug-in's library with the library's name (prodsifrep.so -> prodsifrep.ini). No value is built in.
//   [Role]      Password    the password of the role QUORM_USER
//   [Database]  ServerName  UserName  Password   the connection of the plug-in's own
struct TQuormPluginSettings {
  String RolePassword;
  String ServerName;
  String UserName;
  String Password;
  String FileName;  // the file read ("" when none was found)
};
TQuormPluginSettings LePluginSettings();

// The folder of the host program's executable, with its trailing separator.
String PastaDoExecutavel();
