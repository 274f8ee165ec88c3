/*
 * Asks the database small questions, each through a short-lived query on the framework's database
 * alias, and offers text routines for SQL. Every query is ownerless and held by a unique_ptr, so
 * it is freed when the routine returns or throws. LeParametrosSessao consumes the rows it reads,
 * and AlternaSecoesSQL rewrites marked sections of a query's SQL text.
 */
#include "U_QUORM.h"

#include <memory>

#include "db/DBTables.h"
#include "ui/Graphics.h"

String NomeFormAtivo;
bool FormularioCriado = false;

namespace {
const char* const kDatabase = "Data_Base";

std::unique_ptr<TQuery> NovaQuery(const char* database = kDatabase) {
  auto q = std::make_unique<TQuery>(nullptr);
  q->SetDatabaseName(database);
  return q;
}
}  // namespace

String NomeEmpresa(double codigo) {
  // A code of 0 or below means all companies and is answered without reaching the database; a code
  // with no row gives an empty text.
  if (codigo <= 0) return "<Todas>";
  auto q = NovaQuery();
  q->SQL().Add("select RAZAO_SOCIAL NOME from QUORM_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
  q->ParamByName("empresa")->SetAsFloat(codigo);
  q->Open();
  if (q->IsEmpty()) return "";
  return UpperCase(q->FieldByName("NOME")->AsString());
}

TPicture* LogotipoEmpresa() {
  std::unique_ptr<TPicture> picture;
  try {
    auto q = NovaQuery();
    q->SQL().Add("SELECT LOGOTIPO FROM QUORM_FIS.EMPRESA");
    q->SQL().Add(" WHERE CODIGO_EMPRESA = QUORM.PKG_QUORM.GET_EMPRESA");
    q->Open();
    if (q->IsEmpty() || q->FieldByName("LOGOTIPO")->IsNull()) return nullptr;
    String bytes = q->FieldByName("LOGOTIPO")->AsBytes();
    picture = std::make_unique<TPicture>();
    if (!picture->LoadFromData(std::vector<uint8_t>(bytes.begin(), bytes.end()))) return nullptr;
  } catch (...) {
    // A report without a logo is still a report: the caller shows none.
    return nullptr;
  }
  // Ownership passes to the caller here; on every earlier return the unique_ptr frees the picture.
  return picture.release();
}

String UsuarioBanco() {
  auto q = NovaQuery();
  q->SQL().Add("select user \"USER\" from dual");
  q->Open();
  return q->FieldByName("USER")->AsString();
}

Variant BuscaCampo(const String& tabela, const String& campo, const String& campoChave,
                   const String& filtro, const Variant& chave) {
  auto q = NovaQuery();
  // The key is bound as text; with filtro "ATIVO='S'" the statement becomes "SELECT campo FROM
  // tabela WHERE campoChave = :1" followed by a line "AND (ATIVO='S')".
  String sql = "SELECT " + campo + " FROM " + tabela + " WHERE " + campoChave + " = :1";
  if (!filtro.empty()) sql += "\r\nAND (" + filtro + ")";
  q->SQL().SetText(sql);
  q->ParamByName("1")->SetAsString(VarToStr(chave));
  q->Open();
  if (q->IsEmpty()) return Variant::Null();
  return q->Fields()[0]->AsVariant();
}

Variant EmpresaAtual() {
  auto q = NovaQuery();
  q->SQL().Add("select QUORM.PKG_QUORM.Get_Empresa EMPRESA from dual");
  q->Open();
  TField* f = q->FieldByName("EMPRESA");
  return Variant(static_cast<int32_t>(f->IsNull() ? 0 : f->AsInteger()));
}

TDateTime DataHoraServidor() {
  auto q = NovaQuery();
  // The quoted alias keeps the column name's case, so FieldByName("Data") matches it.
  q->SQL().Add("SELECT SYSDATE \"Data\" FROM DUAL");
  q->Open();
  return q->FieldByName("Data")->AsDateTime();
}

String SubstituiTexto(const String& texto, const String& antigo, const String& novo) {
  if (antigo.empty()) return texto;
  String resultado;
  size_t inicio = 0;
  for (;;) {
    size_t p = texto.find(antigo, inicio);
    if (p == String::npos) {
      resultado.append(texto, inicio, String::npos);
      return resultado;
    }
    resultado.append(texto, inicio, p - inicio);
    resultado += novo;
    // The search resumes after the match, so "aaa" with "aa" replaced by "b" gives "ba", and text
    // brought in by novo is never searched.
    inicio = p + antigo.size();
  }
}

String LeParametrosSessao() {
  auto q = NovaQuery("data_base");
  TStringList lista;
  q->SQL().Add("select * from quorm.quorm_session where name like '*BDE*%' order by n_value");
  q->Open();
  while (!q->Eof()) {
    // The "*BDE*" marker is dropped from the name: a row named "*BDE*X" with c_value "1" gives the
    // line "X=1".
    String nome = StringReplace(q->FieldByName("name")->AsString(), "*BDE*", "", rfReplaceAll);
    lista.Add(nome + "=" + q->FieldByName("c_value")->AsString());
    q->Next();
  }
  // The rows are deleted once read, so a second call finds none of them.
  q->SQL().SetText("delete quorm.quorm_session where name like '*BDE*%'");
  q->ExecSQL();
  return lista.Text();
}

void AlternaSecoesSQL(TQuery* query, const std::vector<String>& nomes, bool habilita) {
  String texto = query->SQL().Text();
  for (const String& nome : nomes) {
    const String ligado_ini = "/*" + nome + "(I)*/";
    const String ligado_fim = "/*" + nome + "(F)*/";
    const String desligado_ini = "/*" + nome + "(R)";
    const String desligado_fim = nome + "(R)*/";
    const String& busca_ini = habilita ? desligado_ini : ligado_ini;
    const String& busca_fim = habilita ? desligado_fim : ligado_fim;
    const String& troca_ini = habilita ? ligado_ini : desligado_ini;
    const String& troca_fim = habilita ? ligado_fim : desligado_fim;
    for (;;) {
      size_t ini = texto.find(busca_ini);
      size_t fim = texto.find(busca_fim);
      if (ini == String::npos || fim == String::npos) break;
      size_t fim_secao = fim + busca_fim.size();
      // A section's markers come in order in a well-formed statement; anything else is left alone
      // rather than cut into pieces that make no sense.
      if (fim_secao <= ini) break;
      String antes = texto.substr(0, ini);
      String secao = texto.substr(ini, fim_secao - ini);
      String depois = texto.substr(fim_secao);
      secao = SubstituiTexto(secao, busca_ini, troca_ini);
      secao = SubstituiTexto(secao, busca_fim, troca_fim);
      // Switching on halves doubled colons and switching off doubles every colon in the section,
      // so ":p" becomes "::p" and back again.
      secao = habilita ? SubstituiTexto(secao, "::", ":") : SubstituiTexto(secao, ":", "::");
      texto = antes + secao + depois;
    }
  }
  query->SQL().SetText(texto);
}
