#pragma once
// Small descendants of the base windows, with resources of their own, and the fixture that gives
// them the shared data module (its dispatcher, its database on the demo data).
#include <gtest/gtest.h>

#include <vector>

#include "C_Consult_Form5.h"
#include "C_Form5.h"
#include "C_Print_Form5.h"
#include "U_Datamodule_Library.h"
#include "db/DBTables.h"
#include "ui/StdCtrls.h"
#include "ui/TestDriver.h"
#include "ui/data/DBGrids.h"

// A single window with two fields, a memo and a database grid.
class TF_TesteSingle : public TF_Single_Form5 {
 public:
  explicit TF_TesteSingle(TComponent* owner);
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TMemo* Memo1 = nullptr;
  TDBGrid* DBGrid1 = nullptr;
  TQuery* Q_Teste = nullptr;
  int sairProprio = 0;
  int enterNaGrade = 0;
  void MeuSairClick(TObject*) { ++sairProprio; }
  void DBGrid1KeyPress(TObject*, char16_t& Key) {
    if (Key == u'\r') ++enterNaGrade;
  }
};

// The same window with B_Sair bound to a handler of its own by its resource.
class TF_TesteSairProprio : public TF_TesteSingle {
 public:
  using TF_TesteSingle::TF_TesteSingle;
};

// A consult window whose grid sorts by title click.
class TF_TesteConsulta : public TF_Consult_Form5 {
 public:
  explicit TF_TesteConsulta(TComponent* owner);
  TDBGrid* DBGrid1 = nullptr;
  TQuery* Q_Teste = nullptr;
};

// A report window as the report plug-ins build them: both buttons bound to one handler, a code
// field whose exit handling may show a message, a memo and a database grid.
class TF_TestePrint : public TF_Print_Form5 {
 public:
  explicit TF_TestePrint(TComponent* owner);
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TMemo* Memo1 = nullptr;
  TDBGrid* DBGrid1 = nullptr;
  TQuery* Q_Teste = nullptr;
  int enterNaGrade = 0;

  // What happened, in order ("saida", "relatorio:B_Imprime", ...).
  std::vector<String> eventos;
  bool mensagemNaSaida = false;
  std::function<void(TObject*)> durante;  // runs inside the report handler

  void B_VisualizaClick(TObject* Sender);
  void Edit1Exit(TObject*);
  void DBGrid1KeyPress(TObject*, char16_t& Key) {
    if (Key == u'\r') ++enterNaGrade;
  }
};

class BaseWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;
  TTestDriver ui;
  std::vector<String> erros;  // what reached the application's exception handler
};
