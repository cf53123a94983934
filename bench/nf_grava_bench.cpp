// The invoice form's recording of a 20-item exit NF-e (cash and a term part in three instalments),
// on an embedded base with the program's schema and forced writes off:
//  - GravaNF: totals, the number proposed, then the whole recording in its one transaction (header
//    with its number taken, items, stock and cost passes, payment rows and instalments with the
//    receivables and movements the base derives from them, commission);
//  - the same rows (one recorded invoice read back) as bare prepared inserts in one transaction,
//    with the generator's key and the 20 stock updates: the floor the recording is measured against.
//
// Printed: razao_inserts, the recording's time per invoice over the bare inserts' of the same run
// (target: 2 at most); the items are entered through the products line beforehand, untimed, so
// that their taxes stand as the form keeps them.
//
//   taskset -c 6 build/bench/quelvar_bench_nf_grava

#include "invoices/tests/uNFTributosTestSupport.h"
#include "bench/linhas_documento.h"

#include "core/persistence/uDataSets.h"

#include "platform/rtl/SysUtils.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItens = 20;

class TBancadaNF : public nf_test::TNFTributosBase {
public:
  void TestBody() override {}
  TBancadaNF()
  {
    db::Connection::SetForcedWrites(m_base.Params(), false);
    RunAll("INSERT INTO PRODUTO_ESTOQUE (ID, IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) VALUES (1, 300, 1, 1000000);"
           "UPDATE OPERACOES SET PAGACOMISSAO = 1, PERCENTUALCOMISSAO = 100;"
           "UPDATE PESSOAS SET COMISSAO = 10 WHERE CODIGO = 10");
    TNFContexto c = Contexto();
    c.LocalEstoque = 1;
    l = std::make_unique<TfrmNFLogic>(c);
    l->TipoDocumento = TTipoDocumento::tdSaida;
    l->FormShow();
    l->Variavel.ATUALIZAESTOQUE = true;
  }
  // The invoice typed on the form: 20 lines of 1 x 10,00, 50,00 in cash and 150,00 on term.
  void Digita()
  {
    TdmDataSets& d = DS();
    l->DefineModelo("55");
    l->Tela.PessoaCodigo = "50";
    d.cdsNF.FieldByName("IDPESSOAS").AsInteger(50);
    d.cdsNF.FieldByName("NOMEPESSOA").AsString("LOJA SANTISTA");
    d.cdsNF.FieldByName("IDVENDEDOR").AsInteger(10);
    // Each line as the products line enters it: looked up, typed, added and taxed.
    for (int i = 0; i < kItens; ++i) {
      l->Tela.CodigoProduto = "300";
      l->PesquisaProdutos();
      l->Tela.QntProduto = "1";
      l->Tela.UndProduto = "10,00";
      l->Tela.ValorTotalProduto = "10,00";
      l->InsereProduto();
    }
    if (d.cdsProdutosNF.RecordCount() != kItens)
      throw std::runtime_error("os itens não entraram: " + std::to_string(d.cdsProdutosNF.RecordCount()));
    for (const auto& [operacao, tipo, valor] : {std::tuple{1, 0, "50"}, std::tuple{2, 3, "150"}}) {
      d.cdsOperacaoNF.Append();
      d.cdsOperacaoNF.FieldByName("IDOPERACAO").AsInteger(operacao);
      d.cdsOperacaoNF.FieldByName("TIPOOP").AsInteger(tipo);
      d.cdsOperacaoNF.FieldByName("VALORTOTAL").AsCurrency(StrToCurr(valor));
      d.cdsOperacaoNF.Post();
    }
    for (int n = 1; n <= 3; ++n) {
      d.cdsFaturaNF.Append();
      d.cdsFaturaNF.FieldByName("PARCELA").AsInteger(n);
      d.cdsFaturaNF.FieldByName("VALOR").AsCurrency(Currency(50));
      d.cdsFaturaNF.FieldByName("VENCIMENTO").AsDateTime(IncDay(Date(), 30 * n));
      d.cdsFaturaNF.Post();
    }
  }
  db::TConnectionParams Parametros() const { return m_base.Params(); }
  std::unique_ptr<TfrmNFLogic> l;
};

// The bare inserts' time per invoice in this run (ms), for the recording's ratio.
double g_msInserts = 0;

void BM_GravaNF(benchmark::State& state)
{
  TBancadaNF b;
  // The time of each step: before the transaction (totals, validation, the number proposed with the
  // items taxed again), each step inside it, and after the commit (the next document's screen).
  std::map<std::string, double> fases;
  auto marco = std::chrono::steady_clock::now();
  b.l->FaseGravacao = [&](const std::string& f) {
    const auto agora = std::chrono::steady_clock::now();
    fases[f] += std::chrono::duration<double, std::milli>(agora - marco).count();
    marco = agora;
  };
  double msDigitacao = 0;
  const auto inicio = std::chrono::steady_clock::now();
  for (auto _ : state) {
    state.PauseTiming();
    const auto d0 = std::chrono::steady_clock::now();
    b.Digita();
    msDigitacao += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - d0).count();
    state.ResumeTiming();
    marco = std::chrono::steady_clock::now();
    b.l->GravaNF();
    fases["depois"] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - marco).count();
  }
  for (const auto& [f, ms] : fases)
    state.counters["ms_" + f] = ms / static_cast<double>(state.iterations());
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count() -
                    msDigitacao;
  state.counters["ms_gravanf"] = ms / static_cast<double>(state.iterations());
  if (g_msInserts > 0)
    state.counters["razao_inserts"] = ms / static_cast<double>(state.iterations()) / g_msInserts;
  state.counters["notas/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_InsertsPreparadosNF(benchmark::State& state)
{
  TBancadaNF b;
  b.Digita();
  b.l->GravaNF();
  db::Connection c(b.Parametros());
  c.Connect();
  db::Transaction t(c);
  t.StartTransaction();
  db::Query ultimo(c, &t);
  ultimo.SQL("SELECT MAX(CODIGO) FROM NF");
  ultimo.Open();
  const int modelo = ultimo.Fields(0).AsInteger();
  ultimo.Close();
  bench::TLinhas nf(c, t, "NF", "CODIGO", modelo), itens(c, t, "NF_PRODUTOS", "CODIGO", modelo),
      operacoes(c, t, "NF_OPERACOES", "CODIGO", modelo), faturas(c, t, "NF_FATURA", "CODIGO", modelo);
  db::Query gerador(c, &t);
  gerador.SQL("SELECT GEN_ID(GEN_NF_ID, 1) FROM RDB$DATABASE");
  gerador.Prepare();
  db::Query estoque(c, &t);
  estoque.SQL("UPDATE PRODUTO_ESTOQUE SET ESTOQUE = ESTOQUE - :Q WHERE IDPRODUTO = :P AND IDLOCALESTOQUE = 1");
  estoque.Prepare();
  t.Commit();
  const auto inicio = std::chrono::steady_clock::now();
  for (auto _ : state) {
    t.StartTransaction();
    gerador.Open();
    const int id = gerador.Fields(0).AsInteger();
    gerador.Close();
    nf.Grava(id);
    itens.Grava(id);
    operacoes.Grava(id);
    faturas.Grava(id);
    for (int i = 0; i < kItens; ++i) {
      estoque.ParamByName("Q").AsCurrency(Currency(1));
      estoque.ParamByName("P").AsInteger(300);
      estoque.ExecSQL();
    }
    t.Commit();
  }
  state.counters["notas/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  g_msInserts = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count() /
                static_cast<double>(state.iterations());
}

// The steps the recording runs before its transaction, each alone over the same typed invoice.
void BM_AntesDaGravacao(benchmark::State& state)
{
  TBancadaNF b;
  b.Digita();
  const int passo = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (passo == 0)
      b.l->CalculaTotalNF();
    else if (passo == 1)
      b.l->BuscaNumero(1);
    else
      b.l->RecalculaTributos();
  }
  state.SetLabel(passo == 0 ? "CalculaTotalNF" : passo == 1 ? "BuscaNumero(1)" : "RecalculaTributos");
}

BENCHMARK(BM_AntesDaGravacao)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2);
// The floor first: the recording's ratio to it comes from the same run.
BENCHMARK(BM_InsertsPreparadosNF)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_GravaNF)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
