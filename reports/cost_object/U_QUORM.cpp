#include "U_QUORM.h"

#include <charconv>
#include <memory>

#include "db/DBTables.h"

namespace {
const char* const kDatabase = "Data_Base";

std::unique_ptr<TQuery> NovaQuery() {
  auto q = std::make_unique<TQuery>(nullptr);
  q->SetDatabaseName(kDatabase);
  return q;
}

// A column name as it may stand unquoted in a select list.
bool NomeSimples(const String& nome) {
  if (nome.empty() || nome.size() > 128) return false;
  if (!((nome[0] >= 'A' && nome[0] <= 'Z') || (nome[0] >= 'a' && nome[0] <= 'z') || nome[0] == '_')) return false;
  for (char c : nome)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// A single keeps the seven significant digits it holds, not the binary tail of its widening.
double ValorSingle(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
  double d = v;
  std::from_chars(buf, r.ptr, d);
  return d;
}
}  // namespace

bool PermiteAcesso(const String& acao, const String& nomeForm) {
  try {
    auto q = NovaQuery();
    q->SQL().Add("select QUORM.PERMITE_ACESSO(:acao, :nomeForm) PERMITE from dual");
    q->ParamByName("acao")->SetAsString(acao);
    q->ParamByName("nomeForm")->SetAsString(nomeForm);
    q->Open();
    if (q->IsEmpty()) return false;
    TField* f = q->FieldByName("PERMITE");
    return !f->IsNull() && f->AsFloat() == 1;
  } catch (const std::exception&) {
    // Rights that cannot be read grant nothing: the buttons stay disabled.
    return false;
  }
}

Variant LeConfiguracao(const String& coluna) {
  if (!NomeSimples(coluna)) throw Exception("Nome de coluna de configuração inválido: \"" + coluna + "\".");
  auto q = NovaQuery();
  q->SQL().Add("SELECT " + coluna + " FROM QUORM.CONFIG_QUORM");
  q->Open();
  if (q->IsEmpty()) return Variant::Null();
  return q->FieldByName(coluna)->AsVariant();
}

void LimpaClausulaIn(int32_t chave) {
  auto q = NovaQuery();
  q->SQL().Add("DELETE QUORM.CLAUSULA_IN WHERE CHAVE = :Chave");
  q->ParamByName("Chave")->SetAsInteger(chave);
  q->ExecSQL();
}

void InsereClausulaIn(int32_t chave, const Variant& valor) {
  auto q = NovaQuery();
  q->SQL().Add("INSERT INTO QUORM.CLAUSULA_IN ( CHAVE , ");
  // The value travels typed, not as its local text form: a fraction written with the locale's
  // decimal comma, or a date read under another date style, would reach the column changed.
  TVarType tipo = VarType(valor);
  switch (tipo) {
    case varSmallint:
    case varInteger:
    case varByte:
    case varSingle:
    case varDouble:
    case varCurrency:
      q->SQL().Add("NUMERO ) ");
      break;
    case varDate:
      q->SQL().Add("DATA )");
      break;
    case varString:
    case varUString:
      q->SQL().Add("CARACTER ) ");
      break;
    default:
      throw Exception("Tipo de dado inválido!");
  }
  q->SQL().Add("VALUES ( :CHAVE , :DADOS )");
  q->ParamByName("CHAVE")->SetAsInteger(chave);
  TParam* dados = q->ParamByName("DADOS");
  switch (tipo) {
    case varSmallint:
    case varInteger:
    case varByte:
      dados->SetAsInteger(valor.AsInteger());
      break;
    case varSingle:
      dados->SetAsFloat(ValorSingle(static_cast<float>(valor.AsDouble())));
      break;
    case varDouble:
      dados->SetAsFloat(valor.AsDouble());
      break;
    case varCurrency:
      dados->SetAsCurrency(valor.AsDouble());
      break;
    case varDate:
      dados->SetAsDateTime(valor.AsDateTime());
      break;
    default:
      dados->SetAsString(valor.AsString());
      break;
  }
  q->ExecSQL();
}
