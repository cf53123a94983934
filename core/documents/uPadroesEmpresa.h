#pragma once
// What the product and person row models take their defaults from: the company's configuration
// record (its CONFIG row joined with its EMPRESA row, as the configuration data module holds it) and
// the company of the current profile. Passed to each model: the models make no global look-ups.

#include "platform/rtl/Currency.h"

#include <string>
#include <string_view>

namespace db {
class ClientDataSet;
}

struct TPadroesEmpresa {
  // The configuration record on its row (fdqConfig of TDMConfig); nullptr when the configuration
  // module does not exist, and then a new object gets no defaults. Must outlive the models.
  db::ClientDataSet* Config = nullptr;
  // The company of the current database profile (IDEmpresa of BancoAtual).
  int Empresa = 0;
};

// The column `coluna` of the configuration record: its display text; its integer value; its decimal
// value. A column that is null, missing from the record, or a record that is closed or empty gives
// "" or 0. Never throws for a missing column: a setting the base does not have yet reads as unset.
std::string ConfigTexto(db::ClientDataSet* config, std::string_view coluna);
int ConfigInteiro(db::ClientDataSet* config, std::string_view coluna);
Currency ConfigValor(db::ClientDataSet* config, std::string_view coluna);
