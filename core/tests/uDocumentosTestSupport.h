#pragma once
// A database with the program's schema for the tests of the document, product and person row models,
// the working datasets and the consumer identification, and a company configuration record built in
// memory with only the settings a test names.

#include "core/tests/uPersistenceTestSupport.h"

#include "core/startup/uDataBase.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uMensagemLogic.h"
#include "core/startup/uSchema.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/testing/TestDatabase.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace documentos_test {

using persistence_test::Exec;
using persistence_test::Scalar;

inline void BuildSchema(db::Connection& c)
{
  TSchema(c).Upgrade();
}

// A fresh database with the program's schema.
class TDocumentosDatabase : public quelvar::testing::TTestDatabase {
public:
  TDocumentosDatabase() : TTestDatabase("documentos", BuildSchema) {}
  // The profile record of this base.
  TDataBase Banco() const { return persistence_test::BancoDeTeste(Path()); }
};

// A fresh database, a connection of the test's own on it, the program's connection object and a
// configuration record the test fills with CriaConfig.
class TDocumentosTest : public ::testing::Test {
protected:
  TDocumentosDatabase tdb;
  db::Connection leitura{tdb.Params()};
  TFDConnectionMorv conexao{tdb.Banco()};
  db::ClientDataSet config;
};

// The same with the program's messages answered from `script`.
class TDocumentosMensagemTest : public TDocumentosTest {
protected:
  quelvar::testing::TScriptedMessages script;
  TRespondeMensagemSeam respondente{script};
  TMensagem mensagem{respondente};
};

// One setting of the configuration record: an integer, a text or an amount, as its Variant holds.
struct TAjuste {
  std::string Nome;
  Variant Valor;
};

// Fills `config` with one row holding `ajustes` (integers as ftInteger, texts as ftString, amounts
// as ftBCD with four decimals).
inline void CriaConfig(db::ClientDataSet& config, const std::vector<TAjuste>& ajustes)
{
  std::vector<db::TFieldDef> defs;
  for (const auto& a : ajustes) {
    db::TFieldDef d{a.Nome, db::TFieldType::ftInteger};
    if (a.Valor.Type() == TVarType::String) {
      d.DataType = db::TFieldType::ftString;
      d.Size = 60;
    } else if (a.Valor.Type() == TVarType::Currency) {
      d.DataType = db::TFieldType::ftBCD;
      d.Scale = 4;
    }
    defs.push_back(d);
  }
  config.CreateDataSet(defs);
  config.Append();
  for (const auto& a : ajustes)
    config.FieldByName(a.Nome).SetValue(a.Valor);
  config.Post();
}

} // namespace documentos_test
