#pragma once
// The framework's database utility routines: small questions put to the database, the session
// hand-off of the host's parameters, and the switching of optional SQL sections.
#include <vector>

#include "rtl/Classes.h"
#include "rtl/DateUtils.h"
#include "rtl/Variant.h"

class TQuery;
class TPicture;

// Written by the single-window base; no routine reads them.
extern String NomeFormAtivo;
extern bool FormularioCriado;

// The company's name in capitals (a to z only); "<Todas>" for a code <= 0, without a query.
String NomeEmpresa(double codigo);
// The logo of the session's current company, owned by the caller; nullptr when there is none or
// anything fails on the way (nothing is reported).
TPicture* LogotipoEmpresa();
// The database user of the connection.
String UsuarioBanco();
// One value looked up by key: the first column of the first row, or Null.
Variant BuscaCampo(const String& tabela, const String& campo, const String& campoChave,
                   const String& filtro, const Variant& chave);
// The session's current company as an integer variant (Null reads as 0).
Variant EmpresaAtual();
// The server's date and time.
TDateTime DataHoraServidor();
// Every occurrence of antigo replaced by novo, left to right, never re-scanning what was brought
// in; an empty antigo leaves the text as it is.
String SubstituiTexto(const String& texto, const String& antigo, const String& novo);

// Reads the host's session-parameter rows as name=value lines (CR LF after each) and deletes them.
String LeParametrosSessao();

// Switches the named optional sections of the query's SQL on or off. A section is marked
// "/*NAME(I)*/ ... /*NAME(F)*/" when on and "/*NAME(R) ... NAME(R)*/" (one comment, with every
// colon doubled so it brings no parameter) when off. The SQL text is set again in every case.
void AlternaSecoesSQL(TQuery* query, const std::vector<String>& nomes, bool habilita);
