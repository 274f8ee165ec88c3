/*
 * Builds and rewrites the text of a marker-wrapped search statement, and runs it on a query.
 * MontaConsultaMarcada lays out the wrapper. TrocaCondicaoPesquisa and TrocaOrdemPesquisa each
 * edit the lines around the last marker line they find. The query routines copy the query's SQL,
 * edit the copy, assign it back and open the query under an hourglass cursor. CondicaoPesquisa and
 * MontaPredicado produce the condition line and the value bound to ValorPesquisa.
 */
#include "U_ClausulasPesquisa.h"

#include <algorithm>

#include "db/DBTables.h"
#include "ui/Forms.h"

const char* const MarcadorWhere = "/* Clausula WHERE */";
const char* const MarcadorOrderBy = "/* Clausula ORDER BY */";
const char* const ParametroPesquisa = "ValorPesquisa";

// Example: the name a"b gives "a""b".
String IdentificadorSQL(const String& nome) { return "\"" + StringReplace(nome, "\"", "\"\"", rfReplaceAll) + "\""; }

void MontaConsultaMarcada(TStringList& linhas, const String& abertura, const String& consulta,
                          const String& fechamento) {
  linhas.Clear();
  linhas.Add(abertura);
  linhas.Add(consulta);
  linhas.Add(fechamento);
  linhas.Add(MarcadorWhere);
  linhas.Add(MarcadorOrderBy);
}

int UltimaLinhaMarcada(const TStringList& linhas, const String& marcador) {
  for (int i = linhas.Count() - 1; i >= 0; --i)
    if (linhas[i].find(marcador) != String::npos) return i;
  return -1;
}

void TrocaCondicaoPesquisa(TStringList& linhas, const String& condicao) {
  // A text without a marker counts it on its first line, as the dialogs always write both.
  int w = std::max(0, UltimaLinhaMarcada(linhas, MarcadorWhere));
  int o = std::max(0, UltimaLinhaMarcada(linhas, MarcadorOrderBy));
  if (o > w)
    for (int i = w; i < o; ++i) linhas.Delete(w);
  // The min keeps each insertion index within the list.
  linhas.Insert(std::min(w, linhas.Count()), MarcadorWhere);
  linhas.Insert(std::min(w + 1, linhas.Count()), condicao);
}

void TrocaOrdemPesquisa(TStringList& linhas, const String& campo) {
  int o = UltimaLinhaMarcada(linhas, MarcadorOrderBy);
  if (o >= 0)
    while (linhas.Count() > o) linhas.Delete(linhas.Count() - 1);
  else
    linhas.Add(MarcadorWhere);
  linhas.Add(MarcadorOrderBy);
  linhas.Add("ORDER BY " + IdentificadorSQL(campo));
}

TPredicadoPesquisa MontaPredicado(const String& operador, const String& valor) {
  const String v = Trim(valor);
  const String parametro = String(":") + ParametroPesquisa;
  // Example: " ab " with Contendo binds %ab%.
  if (operador == "Contendo") return {"LIKE " + parametro, "%" + v + "%"};
  if (operador == "Iniciado") return {"LIKE " + parametro, v + "%"};
  if (operador == "Finalizado") return {"LIKE " + parametro, "%" + v};
  // Any other operator is written as given: ">=" gives ">= :ValorPesquisa" with the trimmed text
  // unchanged.
  return {operador + " " + parametro, v};
}

String CondicaoPesquisa(const String& campo, TCasoPesquisa caso, const String& operador, const String& texto,
                        String& valor) {
  String coluna = IdentificadorSQL(campo);
  String digitado = texto;
  switch (caso) {
    case cpMaiuscula:
      digitado = UpperCase(texto);
      coluna = "Upper(" + coluna + ")";
      break;
    case cpMinuscula:
      digitado = LowerCase(texto);
      coluna = "Lower(" + coluna + ")";
      break;
    case cpIdentico:
      break;
  }
  TPredicadoPesquisa p = MontaPredicado(operador, digitado);
  valor = p.Valor;
  return "WHERE " + coluna + " " + p.Comparacao;
}

TCursorAmpulheta::TCursorAmpulheta() { Screen->SetCursor(crHourGlass); }
TCursorAmpulheta::~TCursorAmpulheta() { Screen->SetCursor(crDefault); }

void PesquisaConsultaMarcada(TQuery* query, const String& condicao, const String& valor) {
  TCursorAmpulheta ampulheta;
  TStringList linhas(query->SQL());
  TrocaCondicaoPesquisa(linhas, condicao);
  query->SetSQL(linhas);
  query->ParamByName(ParametroPesquisa)->SetAsString(valor);
  query->Open();
}

void OrdenaConsultaMarcada(TQuery* query, const String& campo) {
  TCursorAmpulheta ampulheta;
  TStringList linhas(query->SQL());
  TrocaOrdemPesquisa(linhas, campo);
  query->SetSQL(linhas);
  query->Open();
}

// After First, each Next is counted. One row reaches Eof after the first Next and returns true. A
// second row makes passos 2, rewinds and aborts.
bool UmaLinhaEncontrada(TQuery* query) {
  if (query->IsEmpty()) return false;
  query->First();
  int passos = 0;
  while (!query->Eof()) {
    query->Next();
    if (++passos == 2) {
      query->First();
      Abort();
    }
  }
  return true;
}
