// The product list's search over 100,000 products stocked in the workstation's location, on an
// embedded base with the program's schema: by code, by barcode, and a first page (50 rows) of the
// descriptions that start with a text. Each iteration runs the register's statement with its
// parameters and reads every row it gives. Targets: under 50 ms for a code or a barcode, under
// 200 ms for the first page by description.
//
//   taskset -c 3 build/bench/quelvar_bench_produtos

#include "registers/products/uProdutosPesquisa.h"

#include "core/startup/uSchema.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/testing/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kProdutos = 100000;

void Exec(db::Connection& c, const std::string& sql)
{
  db::Query q(c);
  q.SQL(sql);
  q.ExecSQL();
}

void Catalogo(db::Connection& c)
{
  TSchema(c).Upgrade();
  Exec(c, "INSERT INTO GRUPO (ID, DESCRICAO) VALUES (0, 'GERAL')");
  Exec(c, "INSERT INTO \"SUB-GRUPO\" (ID, DESCRICAO) VALUES (0, 'GERAL')");
  Exec(c, "INSERT INTO MARCA (ID, DESCRICAO) VALUES (0, 'GERAL')");
  Exec(c, "INSERT INTO NCM (CODIGO, DESCRICAO, NCM) VALUES (1, 'GERAL', '10063021')");
  Exec(c, "INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST) VALUES (1, 'TRIBUTADO', '000')");
  // Descriptions of words spread over the alphabet, so that a start of three letters picks few.
  Exec(c, "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kProdutos) +
              ") DO BEGIN "
              "INSERT INTO PRODUTOS (CODIGO, CODIGOGERENCIAL, CODIGOBARRAS, DESCRICAO, ATIVO, TIPOPRODUTO, ITEM, "
              "GRUPO, SUBGRUPO, MARCA, NCM, TRIBUTACAO, PRECO, UNIDADE) VALUES (:I, 'G' || :I, '789' || LPAD(:I, 10, '0'), "
              "ASCII_CHAR(65 + MOD(:I, 26)) || ASCII_CHAR(65 + MOD(:I / 26, 26)) || ASCII_CHAR(65 + MOD(:I / 676, 26)) "
              "|| ' PRODUTO ' || :I, 1, '00', 'P', 0, 0, 0, 1, 1, :I / 100.0, 'UN'); "
              "INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) VALUES (:I, 1, 10); "
              "INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) VALUES (:I, 2, 5); "
              "I = I + 1; END END");
}

struct TBase {
  quelvar::testing::TTestDatabase tdb{"bench-produtos", Catalogo};
  db::Connection c{tdb.Params()};
  TBase() { c.Connect(); }
};

TBase& Base()
{
  static TBase b;
  return b;
}

void Pesquisa(benchmark::State& state, const std::string& texto, int limite, int linhasEsperadas)
{
  TBase& b = Base();
  TFiltroProdutos f;
  f.Texto = texto;
  f.LocalEstoque = 1;
  f.LimiteIni = limite;
  const TConsultaProdutos consulta = MontaPesquisaProdutos(f, nullptr);
  db::Query q(b.c);
  q.SQL(consulta.SQL);
  int linhas = 0;
  for (auto _ : state) {
    for (const auto& [nome, valor] : consulta.Parametros) q.ParamByName(nome).Value(valor);
    linhas = 0;
    for (q.Open(); !q.Eof(); q.Next()) ++linhas;
    q.Close();
  }
  if (linhas != linhasEsperadas)
    state.SkipWithError(("rows " + std::to_string(linhas) + ", expected " + std::to_string(linhasEsperadas)).c_str());
}

void BM_PorCodigo(benchmark::State& s) { Pesquisa(s, "54321", 50, 1); }
void BM_PorBarras(benchmark::State& s) { Pesquisa(s, "7890000054321", 50, 1); }
void BM_PrimeiraPaginaPorDescricao(benchmark::State& s) { Pesquisa(s, "AB", 50, 50); }

BENCHMARK(BM_PorCodigo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PorBarras)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrimeiraPaginaPorDescricao)->Unit(benchmark::kMillisecond);

} // namespace
