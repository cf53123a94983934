#pragma once
// A database with the program's schema for the stock tests, with a company and its settings row, and
// small writers of the rows the stock routines read: products, their stock rows, documents and items.

#include "core/tests/uDocumentosTestSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace stock_test {

using documentos_test::Exec;
using documentos_test::TDocumentosDatabase;

constexpr int kEmpresa = 1;
constexpr int kLocal = 3;

using TColunas = std::vector<std::pair<std::string, Variant>>;

inline Currency C(const char* texto)
{
  return Currency::Parse(texto);
}

// `padroes` with the columns of `colunas` put in their place or added.
inline TColunas Mescla(TColunas padroes, const TColunas& colunas)
{
  for (const auto& c : colunas) {
    auto igual = [&](const auto& p) { return p.first == c.first; };
    if (auto it = std::find_if(padroes.begin(), padroes.end(), igual); it != padroes.end())
      it->second = c.second;
    else
      padroes.push_back(c);
  }
  return padroes;
}

// INSERT INTO `tabela` with `colunas`, values bound as parameters, in `t` when given and active.
inline void Insere(db::Connection& c, const std::string& tabela, const TColunas& colunas, db::Transaction* t = nullptr)
{
  std::string nomes, valores;
  for (size_t i = 0; i < colunas.size(); ++i) {
    nomes += (i ? ", " : "") + colunas[i].first;
    valores += (i ? ", :P" : ":P") + std::to_string(i);
  }
  db::Query q(c, t);
  q.SQL("INSERT INTO " + tabela + " (" + nomes + ") VALUES (" + valores + ")");
  for (size_t i = 0; i < colunas.size(); ++i) q.ParamByName("P" + std::to_string(i)).Value(colunas[i].second);
  q.ExecSQL();
}

// The first column of the first row of `sql` in `t` (or committed work when null); nothing for null
// or no row.
inline std::optional<Currency> Valor(db::Connection& c, const std::string& sql, db::Transaction* t = nullptr)
{
  db::Query q(c, t);
  q.SQL(sql);
  q.Open();
  if (q.Eof() || q.Fields(0).IsNull()) return std::nullopt;
  return q.Fields(0).AsCurrency();
}

// A fresh base with company kEmpresa and its settings row, a connection for the fixture's rows (each
// statement committed, or all at once in `montagem` while a test keeps it started) and the caller's
// connection with its transaction started, in which the routines under test run.
class TEstoqueTest : public ::testing::Test {
protected:
  TDocumentosDatabase tdb;
  db::Connection leitura{tdb.Params()};
  db::Connection conexao{tdb.Params()};
  db::Transaction t{conexao};
  db::Transaction montagem{leitura};

  TEstoqueTest()
  {
    Exec(leitura, "INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE, CODIGOUF) VALUES (41, 'PR', 'PARANA', '41', '41')");
    Exec(leitura, "INSERT INTO CIDADE (CODIGO, CIDADE, CEP, ESTADO, IBGE, ATIVO) VALUES (1, 'CURITIBA', '80000-000', "
                  "'PR', '4106902', 1)");
    Exec(leitura, "INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE) VALUES (1, 'LOJA', 'LOJA', 1)");
    Exec(leitura, "INSERT INTO CONFIG (IDEMPRESA) VALUES (1)");
    t.StartTransaction();
  }

  // Product `codigo` with `colunas` besides its description.
  void Produto(int codigo, const TColunas& colunas = {})
  {
    Linha("PRODUTOS", Mescla({{"CODIGO", codigo}, {"DESCRICAO", "PRODUTO " + std::to_string(codigo)}}, colunas));
  }
  // The stock row of `produto` at `local`.
  void Estoque(int produto, Currency estoque, Currency vendasSnf = {}, int local = kLocal)
  {
    Linha("PRODUTO_ESTOQUE",
          {{"IDPRODUTO", produto}, {"IDLOCALESTOQUE", local}, {"ESTOQUE", estoque}, {"VENDASSNF", vendasSnf}});
  }
  // Document `codigo` of kind `tipo` at kLocal for kEmpresa, not cancelled, model "55" (`colunas` add
// to or replace these).
  void Documento(int codigo, const std::string& tipo, Currency total, const TColunas& colunas = {})
  {
    Linha("NF", Mescla({{"CODIGO", codigo}, {"TIPO", tipo}, {"VALORTOTAL", total}, {"EMPRESA", kEmpresa},
                        {"IDLOCALESTOQUE", kLocal}, {"MODELO", "55"}, {"CANCELADA", 0}},
                       colunas));
  }
  // Item `codigo` of document `idnf`: `quantidade` of `produto` worth `liquido`, moving stock (as
// `colunas` leave it).
  void Item(int codigo, int idnf, int produto, Currency quantidade, Currency liquido, const TColunas& colunas = {})
  {
    Linha("NF_PRODUTOS", Mescla({{"CODIGO", codigo}, {"IDNF", idnf}, {"CODIGOPRODUTO", produto},
                                 {"QUANTIDADE", quantidade}, {"VALORLIQUIDO", liquido}, {"ATUALIZAESTOQUE", 1}},
                                colunas));
  }
  // The fixture's transaction while it is started.
  db::Transaction* Montagem() { return montagem.Active() ? &montagem : nullptr; }
  // A row of the fixture.
  void Linha(const std::string& tabela, const TColunas& colunas) { Insere(leitura, tabela, colunas, Montagem()); }
  // The company's settings.
  void Config(const std::string& colunas)
  {
    Exec(leitura, "UPDATE CONFIG SET " + colunas + " WHERE IDEMPRESA = 1");
  }

  // `sql`'s value as the routines left it in the caller's transaction.
  std::optional<Currency> NaTransacao(const std::string& sql) { return Valor(conexao, sql, &t); }
  // `sql`'s value as committed.
  std::optional<Currency> Gravado(const std::string& sql) { return Valor(leitura, sql); }
};

} // namespace stock_test
