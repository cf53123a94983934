#pragma once
// What the tests of the stock routines, the register lookups and the ticket numbers share: a base of
// company 1 (stock locations 1 and 2) and company 2 (location 3), the working connection on it with
// the scripted messages, the company's settings module, and small writers and readers of rows.

#include "core/tests/uConexaoTestSupport.h"

#include "core/startup/uDMConfig.h"

#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace estoque_test {

using startup_test::AddEmpresa;
using startup_test::TConexaoFixture;

class TEstoqueFixture : public TConexaoFixture {
public:
  TEstoqueFixture() : TConexaoFixture("estoque"), teste(base.Params())
  {
    teste.Connect();
    AddEmpresa(base.Params(), 1, "MATRIZ LTDA");
    AddEmpresa(base.Params(), 2, "FILIAL LTDA");
    Sql("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO) VALUES (1, 1, 'LOJA')");
    Sql("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO) VALUES (2, 1, 'DEPOSITO')");
    Sql("INSERT INTO LOCALESTOQUE (ID, IDEMPRESA, DESCRICAO) VALUES (3, 2, 'FILIAL')");
    CriaConexao();
    config = std::make_unique<TDMConfig>(*dm);
    config->CarregaConfigEmpresa(1);
  }

  // Runs `sql` with `valores` for its parameters in order, on the test's own connection, committed.
  void Grava(const std::string& sql, const std::vector<Variant>& valores = {})
  {
    db::Query q(teste);
    q.SQL(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.Params()[i].Value(valores[i]);
    q.ExecSQL();
  }
  void Sql(const std::string& sql) { Grava(sql); }
  // The first column of the first row of `sql`, read on the test's own connection (Null when none).
  Variant Le(const std::string& sql)
  {
    db::Query q(teste);
    q.SQL(sql);
    q.Open();
    Variant v = q.Eof() ? Variant() : q.Fields(0).AsVariant();
    q.Close();
    return v;
  }
  Currency Valor(const std::string& sql) { return Le(sql).AsCurrency(); }
  int Inteiro(const std::string& sql) { return Le(sql).AsInteger(); }
  std::string Texto(const std::string& sql) { return Le(sql).AsString(); }

  // Sets company 1's settings and loads them into the settings module.
  void Ajusta(const std::string& atribuicoes)
  {
    Sql("UPDATE CONFIG SET " + atribuicoes + " WHERE IDEMPRESA = 1");
    config->CarregaConfigEmpresa(1);
  }

  // A product of the ordinary kind with the columns given.
  void Produto(int codigo, const std::string& colunas = {}, const std::vector<Variant>& valores = {})
  {
    std::string nomes = "CODIGO, DESCRICAO", marcas = ":C, :D";
    std::vector<Variant> todos{Variant(codigo), Variant("PRODUTO " + std::to_string(codigo))};
    if (!colunas.empty()) {
      nomes += ", " + colunas;
      for (const Variant& v : valores) {
        marcas += ", :P" + std::to_string(todos.size());
        todos.push_back(v);
      }
    }
    Grava("INSERT INTO PRODUTOS (" + nomes + ") VALUES (" + marcas + ")", todos);
  }
  // A stock row of product `produto` at location `local` with its fiscal, non-fiscal and held figures.
  void Estoque(int produto, int local, Currency estoque, Currency snf = {}, Currency dav = {}, Currency pedido = {},
               Currency pre = {}, Currency os = {}, Currency hotel = {})
  {
    Grava(
        "INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, ESTOQUE, VENDASSNF, VENDASDAV, VENDASPEDIDO, "
        "VENDASPRE, VENDASOS, VENDASHOTEL) VALUES (:A, :B, :C, :D, :E, :F, :G, :H, :I)",
        {Variant(produto), Variant(local), Variant(estoque), Variant(snf), Variant(dav), Variant(pedido), Variant(pre),
         Variant(os), Variant(hotel)});
  }

  // Reads and writes of the test, each statement committed by itself.
  db::Connection teste;
  std::unique_ptr<TDMConfig> config;
};

}  // namespace estoque_test
