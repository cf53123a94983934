#pragma once
// Small helpers the invoice's payment files share: reading the current row of a dataset, money as
// the screen shows it, and the operation rows.

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <string>

namespace nfpag {

inline std::string Fmt(Currency v)
{
  return FormatCurr("#,##0.00", v);
}

inline bool Editando(const db::ClientDataSet& cds)
{
  return cds.State() == db::TDataSetState::dsEdit || cds.State() == db::TDataSetState::dsInsert;
}

// The whole number in `campo` of the current row; `padrao` without a row, a field or a value.
inline int Inteiro(db::ClientDataSet& cds, const char* campo, int padrao = 0)
{
  if (!cds.Active() || (cds.IsEmpty() && !Editando(cds)))
    return padrao;
  db::TClientField* f = cds.FindField(campo);
  return f == nullptr || f->IsNull() ? padrao : f->AsInteger();
}

inline std::string Texto(db::ClientDataSet& cds, const char* campo)
{
  if (!cds.Active() || (cds.IsEmpty() && !Editando(cds)))
    return {};
  db::TClientField* f = cds.FindField(campo);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}

// Puts the current row in edit state unless it is being edited already.
inline void Edita(db::ClientDataSet& cds)
{
  if (!Editando(cds))
    cds.Edit();
}

} // namespace nfpag
