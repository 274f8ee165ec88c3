#include "U_Erro.h"

#include <memory>

#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "db/DBTables.h"
#include "ui/Clipbrd.h"

TF_Erro* F_Erro = nullptr;

namespace {
const bool kRegistered = TClassRegistration<TF_Erro, TForm>()
                            .Field("Image1", &TF_Erro::Image1)
                            .Field("Image2", &TF_Erro::Image2)
                            .Field("Memo1", &TF_Erro::Memo1)
                            .Field("SpeedButton1", &TF_Erro::SpeedButton1)
                            .Field("PopupMenu1", &TF_Erro::PopupMenu1)
                            .Field("Copiarinformaestcnicas1", &TF_Erro::Copiarinformaestcnicas1)
                            .Field("Fechar1", &TF_Erro::Fechar1)
                            .Handler("Translate", &TF_Erro::Translate)
                            .Handler("SpeedButton1Click", &TF_Erro::SpeedButton1Click)
                            .Handler("Copiarinformaestcnicas1Click", &TF_Erro::Copiarinformaestcnicas1Click)
                            .Register();

const char* const kCRLF = "\r\n";

// The server's text with its line breaks as the window shows them (CR LF pairs).
String ComQuebrasCRLF(const String& texto) {
  String saida;
  saida.reserve(texto.size());
  for (size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r') {
      saida += kCRLF;
      if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else if (texto[i] == '\n') {
      saida += kCRLF;
    } else {
      saida += texto[i];
    }
  }
  return saida;
}

// Runs one PL/SQL block on the plug-in's database.
void ExecutaBloco(const String& bloco) {
  std::unique_ptr<TQuery> consulta(new TQuery(nullptr));
  consulta->SetDatabaseName("Data_Base");
  consulta->SQL().Clear();
  consulta->SQL().Add(bloco);
  consulta->ExecSQL();
}

String MensagemDe(const std::exception& e) {
  if (auto* ex = dynamic_cast<const Exception*>(&e)) return ex->Message();
  return e.what();
}
}  // namespace

TF_Erro::TF_Erro(TComponent* owner) : TForm(owner) {}

void TF_Erro::Translate(TObject* /*Sender*/, Exception* E) {
  if (!E || dynamic_cast<EAbort*>(E)) return;
  const String mensagem = E->Message();
  if (mensagem.find(kMarcadorContabilizacaoOnline) != String::npos) {
    try {
      ProcessaInconsistenciasContabeis();
    } catch (const std::exception& falha) {
      // The list could not be made (the server's clean-up has run where it could): the user still
      // learns of the accounting failure and of what went wrong with its list.
      MostraMensagem(mensagem + kCRLF + kCRLF + "Não foi possível listar as inconsistências contábeis: " +
                         ComQuebrasCRLF(MensagemDe(falha)),
                     mensagem);
    }
    return;
  }

  String texto;
  try {
    std::unique_ptr<TQuery> consulta(new TQuery(this));
    consulta->SetDatabaseName("Data_Base");
    consulta->SQL().Add("select quorm.pkg_erro.mensagem_erro(:1) mensagem from dual");
    consulta->ParamByName("1")->SetAsString(mensagem);
    consulta->Open();
    texto = consulta->FieldByName("mensagem")->AsString();
  } catch (const std::exception&) {
    // Without the server's text (the connection gone, the routine failing) the raw message is
    // the best the user can be told.
    texto = mensagem;
  }
  MostraMensagem(ComQuebrasCRLF(texto), mensagem);
}

void TF_Erro::MostraMensagem(const String& texto, const String& tecnica) {
  if (Modal()) {
    // A failure while the window itself is shown (its own menu, say): it cannot open twice.
    Application->MessageBox(texto, "Mensagem", MB_OK | MB_ICONERROR);
    return;
  }
  sMensagemTecnica = tecnica;
  Memo1->Lines()->SetText(texto);
  ShowModal();
}

void TF_Erro::ProcessaInconsistenciasContabeis() {
  ExecutaBloco(String("BEGIN") + "  QUORM_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;" + "END;");

  TF_ProcessarContabilizacaoInconsistencia* lista = nullptr;
  auto limpa = [&lista] {
    if (lista) lista->Release();
    lista = nullptr;
    ExecutaBloco(String("BEGIN") + "  QUORM_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;" +
                 "  DELETE QUORM_FIS.INCONSISTENCIA_CONTABILIZACAO;" + "END;");
  };
  try {
    Application->CreateForm(F_ProcessarContabilizacaoInconsistencia);
    lista = F_ProcessarContabilizacaoInconsistencia;
    // Read again what the server has just recorded.
    lista->Q_Inconsistencia->Close();
    lista->Q_Inconsistencia->Open();
    if (!lista->Q_Inconsistencia->IsEmpty()) lista->ShowModal();
  } catch (...) {
    limpa();
    throw;
  }
  limpa();
}

void TF_Erro::SpeedButton1Click(TObject* /*Sender*/) { SetModalResult(mrOk); }

String TF_Erro::TextoInformacoesTecnicas() const {
  String mostrado;
  const TStringList& linhas = *Memo1->Lines();
  for (int i = 0; i < linhas.Count(); ++i) {
    if (i > 0) mostrado += kCRLF;
    mostrado += linhas[i];
  }
  return String("****** Mensagem Exibida ******") + kCRLF + mostrado + kCRLF + kCRLF +
         "****** Mensagem Técnica ******" + kCRLF + sMensagemTecnica + kCRLF;
}

void TF_Erro::Copiarinformaestcnicas1Click(TObject* /*Sender*/) { Clipboard()->SetAsText(TextoInformacoesTecnicas()); }
