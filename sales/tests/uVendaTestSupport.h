#pragma once
// A database with the program's schema for the tests of the document writers, and datasets shaped
// like its tables, as the sales screens hold a document before it is written.

#include "core/tests/uDocumentosTestSupport.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace venda_test {

using documentos_test::CriaConfig;
using documentos_test::Exec;
using documentos_test::Scalar;
using documentos_test::TDocumentosDatabase;

// Makes `cds` an empty dataset with the fields of `tabela` as a query of it gives them, and
// `extras` (fields of the screen that the table lacks).
inline void AbreComoTabela(db::ClientDataSet& cds, db::Connection& c, const std::string& tabela,
                           std::vector<db::TFieldDef> extras = {})
{
  db::ClientDataSet vazio;
  db::Query q(c);
  q.SQL("SELECT * FROM " + tabela + " WHERE 1 = 0");
  vazio.Open(q);
  std::vector<db::TFieldDef> defs = vazio.FieldDefs();
  for (auto& e : extras) {
    e.InUpdate = false;
    defs.push_back(e);
  }
  cds.CreateDataSet(defs);
}

// Appends a row to `cds` with `valores` (field name and value) and posts it.
inline void Linha(db::ClientDataSet& cds, const std::vector<std::pair<std::string, Variant>>& valores)
{
  cds.Append();
  for (const auto& [nome, valor] : valores) cds.FieldByName(nome).SetValue(valor);
  cds.Post();
}

// Companies with the codes `empresas`, in a city of their own state (what their settings rows need).
inline void CriaEmpresas(db::Connection& c, std::initializer_list<int> empresas)
{
  Exec(c, "INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE, CODIGOUF) VALUES (41, 'PR', 'PARANA', '41', '41')");
  Exec(c, "INSERT INTO CIDADE (CODIGO, CIDADE, CEP, ESTADO, IBGE, ATIVO) VALUES (1, 'CURITIBA', '80000-000', 'PR', "
          "'4106902', 1)");
  for (int e : empresas)
    Exec(c, "INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE) VALUES (" + std::to_string(e) + ", 'LOJA', "
            "'LOJA', 1)");
}

// The count of `sql` (a SELECT COUNT(*) ...) on `c`.
inline int Conta(db::Connection& c, const std::string& sql)
{
  return std::stoi(Scalar(c, sql));
}

} // namespace venda_test
