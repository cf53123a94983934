#include "core/documents/uPadroesEmpresa.h"

#include "platform/db/ClientDataSet.h"

namespace {

db::TClientField* Campo(db::ClientDataSet* config, std::string_view coluna)
{
  if (config == nullptr || !config->Active() || config->IsEmpty())
    return nullptr;
  db::TClientField* f = config->FindField(coluna);
  return (f == nullptr || f->IsNull()) ? nullptr : f;
}

} // namespace

std::string ConfigTexto(db::ClientDataSet* config, std::string_view coluna)
{
  db::TClientField* f = Campo(config, coluna);
  return f ? f->AsString() : std::string();
}

int ConfigInteiro(db::ClientDataSet* config, std::string_view coluna)
{
  db::TClientField* f = Campo(config, coluna);
  return f ? f->AsInteger() : 0;
}

Currency ConfigValor(db::ClientDataSet* config, std::string_view coluna)
{
  db::TClientField* f = Campo(config, coluna);
  return f ? f->AsCurrency() : Currency();
}
