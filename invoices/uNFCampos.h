#pragma once
// Reading one column of a dataset's current row as the validation and the screen copy need it: a
// missing field or a null reads as 0, "" or no date.

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace nfcampos {

inline int Inteiro(db::ClientDataSet& cds, const char* campo)
{
  db::TClientField* f = cds.FindField(campo);
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}

inline std::string Texto(db::ClientDataSet& cds, const char* campo)
{
  db::TClientField* f = cds.FindField(campo);
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

inline TDateTime Data(db::ClientDataSet& cds, const char* campo)
{
  db::TClientField* f = cds.FindField(campo);
  return f == nullptr || f->IsNull() ? TDateTime() : f->AsDateTime();
}

} // namespace nfcampos
