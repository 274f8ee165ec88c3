#pragma once
// costobjrep's U_QUORM: the framework's database utility routines plus the four that only this
// plug-in carries (the access check, the configuration read and the CLAUSULA_IN code list).
#include "framework/U_QUORM.h"

// True when the current user holds the right to the action on the window (its component name).
// Rights that cannot be read (a lost connection, a missing routine) refuse the action.
bool PermiteAcesso(const String& acao, const String& nomeForm);

// The value of one column of the system configuration in the first row the server returns; Null
// when the table is empty. The column is a name written in the calling code; anything but a plain
// name is refused before it reaches the server, and a column the table lacks raises the server's
// error.
Variant LeConfiguracao(const String& coluna);

// Removes every row of the list from the code list.
void LimpaClausulaIn(int32_t chave);

// Adds one value to the list: numbers (16/32-bit signed, 8-bit unsigned, single, double,
// currency) to NUMERO, dates to DATA, texts (8 or 16-bit) to CARACTER; any other kind raises
// "Tipo de dado inválido!" and writes nothing.
void InsereClausulaIn(int32_t chave, const Variant& valor);
