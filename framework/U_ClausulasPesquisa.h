#pragma once
// The search-marker format of the search dialogs and of the consult window's title click.
//
// A search dialog wraps the caller's statement so that its columns become the columns of an outer
// query, and ends the text with two marker lines:
//
//   SELECT * FROM (            the opening line (the multi-selection dialog: "SELECT T.*  FROM (")
//   <the caller's statement>   one item of the list, line breaks and all
//   )                          the closing line (the multi-selection dialog: ") T ")
//   /* Clausula WHERE */
//   <the search condition>     none at first
//   /* Clausula ORDER BY */
//   <the order>                none at first, or "ORDER BY "<column>""
//
// A line counts as a marker line when it contains the marker text; where several lines do, the
// last one counts, so a caller's statement that happens to hold the text changes nothing.
// Conditions and orders name the outer columns as double-quoted identifiers, and the typed value
// reaches the server only as the bound parameter ValorPesquisa: the statement text after a search
// is the same whatever the user typed.
//
// The routines work on a copy of a query's lines; the caller assigns the copy back once, so the
// query reads its parameters again only once and keeps the values of those whose names remain.
#include "rtl/Classes.h"

extern const char* const MarcadorWhere;    // "/* Clausula WHERE */"
extern const char* const MarcadorOrderBy;  // "/* Clausula ORDER BY */"
extern const char* const ParametroPesquisa;  // "ValorPesquisa"

// A name written as a double-quoted identifier, a double quote inside it doubled.
String IdentificadorSQL(const String& nome);

// Replaces linhas by the wrapping of consulta: abertura, consulta as one item, fechamento and the
// two marker lines.
void MontaConsultaMarcada(TStringList& linhas, const String& abertura, const String& consulta,
                          const String& fechamento);

// 0-based index of the last line that contains marcador; -1 when none does.
int UltimaLinhaMarcada(const TStringList& linhas, const String& marcador);

// Puts condicao (one line, such as "WHERE Upper("Nome") LIKE :ValorPesquisa") right after the
// WHERE marker, in place of whatever condition stood between the two markers. The order after the
// ORDER BY marker stays.
void TrocaCondicaoPesquisa(TStringList& linhas, const String& condicao);

// The title-click order: removes the ORDER BY marker and every line after it (a text without the
// marker gains the WHERE marker instead, so that a later search finds both), then appends the
// ORDER BY marker and "ORDER BY " with campo as a double-quoted identifier. What stands before the
// ORDER BY marker, the search condition included, stays.
void TrocaOrdemPesquisa(TStringList& linhas, const String& campo);

// How a search compares letters: upper case (a to z only on the typed side, the database's Upper
// on the column), lower case, or as typed.
enum TCasoPesquisa { cpMaiuscula, cpMinuscula, cpIdentico };

// The comparison of an operator of the search dialogs' operator lists ("Contendo", "Iniciado",
// "Finalizado", "=", "<", "<=", ">", ">=", "<>") and the value to bind to ValorPesquisa. The
// comparison refers to the parameter; the value is the typed text trimmed of blanks and control
// characters, with the wildcards of the LIKE operators around it.
struct TPredicadoPesquisa {
  String Comparacao;  // "LIKE :ValorPesquisa", ">= :ValorPesquisa" ...
  String Valor;
};
TPredicadoPesquisa MontaPredicado(const String& operador, const String& valor);

// The search condition line for a column, a case option, an operator and the typed text:
// "WHERE " + the column expression + " " + the comparison. valor receives the value to bind.
String CondicaoPesquisa(const String& campo, TCasoPesquisa caso, const String& operador, const String& texto,
                        String& valor);

// --- on a query ------------------------------------------------------------------------------
class TQuery;

// The hourglass cursor while it lives; the default cursor again when it goes, also on failure.
class TCursorAmpulheta {
 public:
  TCursorAmpulheta();
  ~TCursorAmpulheta();
  TCursorAmpulheta(const TCursorAmpulheta&) = delete;
  TCursorAmpulheta& operator=(const TCursorAmpulheta&) = delete;
};

// The search: puts condicao after the query's WHERE marker, binds valor to ValorPesquisa as a
// string and opens the query, under the hourglass.
void PesquisaConsultaMarcada(TQuery* query, const String& condicao, const String& valor);

// The title-click order (TrocaOrdemPesquisa) on the query's text, then opens the query, under the
// hourglass. The condition and the value bound to ValorPesquisa stay.
void OrdenaConsultaMarcada(TQuery* query, const String& campo);

// The one-row test after a search, reading no further than the third row: true for exactly one
// row; with two rows or more the first row becomes current and the action ends silently (EAbort);
// false for none.
bool UmaLinhaEncontrada(TQuery* query);
