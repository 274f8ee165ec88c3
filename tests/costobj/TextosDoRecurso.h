#pragma once
// The SQL of one query of the cost-object report window, read from the window's form resource as
// the binary carries it (quorm_add_resources) by the same reader that loads the window: the text a
// user runs is the text that tests and benchmarks run.
#include <stdexcept>

#include "rtl/Classes.h"
#include "ui/Registry.h"

namespace quorm_costobj {

inline const TResourceObject* ProcuraObjeto(const TResourceObject& raiz, const String& nome) {
  if (SameText(raiz.name, nome)) return &raiz;
  for (const TResourceObject& filho : raiz.children)
    if (const TResourceObject* achado = ProcuraObjeto(filho, nome)) return achado;
  return nullptr;
}

// The lines of SQL.Strings of the named query; throws when the resource or the query is missing.
inline TStringList SqlDoRecurso(const String& consulta) {
  String nome, texto;
  if (!FindResourceForClass("TF_RConsumoObjetoCusto", nome, texto))
    throw std::runtime_error("the cost-object window's resource is not in this binary");
  const TResourceObject raiz = ParseResource(nome, texto);
  const TResourceObject* q = ProcuraObjeto(raiz, consulta);
  if (q)
    for (const TResourceProperty& p : q->properties)
      if (SameText(p.name, "SQL.Strings") || SameText(p.name, "SQL")) return p.value.AsStrings();
  throw std::runtime_error("no query " + consulta + " with SQL in " + nome);
}

}  // namespace quorm_costobj
