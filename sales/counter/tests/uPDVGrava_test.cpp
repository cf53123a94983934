// Recording the counter's sale: all of it in one commit, nothing of it after a failure or a crash,
// and the sale-in-progress file taken up again only for a sale that was not recorded.

#include "sales/counter/tests/uPDVFechaTestSupport.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/FirebirdServer.h"
#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

using namespace fechamento_test;

namespace {

constexpr int kItens = 20;
// The recorded sale: its header, items, payment rows, instalments with their receivables (beside the
// customer's credit), the cash and credit movements, the credit's write-off, the 20 units out of the
// non-fiscal stock, the order tied, the batches, and the model's number taken.
const char* const kGravada =
    "NF=1 ITENS=20 OPS=3 FAT=2 DUP=3 MOV=2 BAIXAS=1 ESTOQUE=20000/-20 COMANDAS=1 LOTES=2 NUMERO=41";

// The sale the crash tests record: 20 items (299,50), 100,00 on term in two instalments, 20,00 of
// the customer's credit, the rest in cash; a restaurant order and two batch rows.
struct TVendaCompleta : TVendaPronta {
  explicit TVendaCompleta(const std::string& nome, const std::function<void(pdv_test::TPDVFixture&)>& antes = {})
      : TVendaPronta(nome, kItens, antes) {
    APrazo(100, {"50", "50"}, 30);
    Operacao(92, 1, "100");
    AdicionaOperacao(95, 0, "20");
    AdicionaOperacao(90, 2, CurrToStr(Total() - Currency::Parse("120")));
    Doc("VALORDINHEIRO", Variant(Total() - Currency::Parse("120")));
    t.l->UtilizaSaldoCredito = true;
    t.l->varSaldoCredito = Currency::Parse("20");
    t.l->cdsComandas.Append();
    t.l->cdsComandas.FieldByName("IDCOMANDA").AsInteger(1);
    t.l->cdsComandas.Post();
    for (const char* lote : {"L1", "L2"}) {
      db::ClientDataSet& c = t.l->cdsNFProdutoControle;
      c.Append();
      c.FieldByName("IDPRODUTO").AsInteger(10);
      c.FieldByName("IDLOTE").AsString(lote);
      c.FieldByName("QUANTIDADEPORLOTE").AsCurrency(Currency::Parse("0.5"));
      c.Post();
    }
  }
  // The rows the base holds in the tables a sale touches.
  static void Prepara(pdv_test::TPDVFixture& f) {
    f.Sql("INSERT INTO COMANDAS (ID, ABERTA, PAGAMENTOMESA) VALUES (1, 1, 1)");
    f.Sql("UPDATE CONFIG SET NF_OPBAIXACREDITO = 95, FIN_OPBAIXACREDITORECEB = 95");
    f.Sql("INSERT INTO DUPLICATAS (CODIGO, TIPO, DUPLICATA, PARCELA, PESSOA, EMISSAO, VENCIMENTO, VALORPARCELA, SALDO, "
          "EMPRESA, CREDITOFIDELIDADE, CANCELADO) VALUES (9001, 'R', 9001, 1, 100, CURRENT_DATE, CURRENT_DATE, 20, -20, 1, 0, 0)");
  }
};

std::string Scalar(db::Connection& c, const std::string& sql) {
  db::Query q(c);
  q.SQL(sql);
  q.Open();
  return q.Eof() ? "" : (q.Fields(0).IsNull() ? "NULL" : q.Fields(0).AsString());
}

// What a sale leaves in the base, table by table.
std::string Estado(db::Connection& c) {
  std::string r;
  const std::pair<const char*, const char*> consultas[] = {
      {"NF", "SELECT COUNT(*) FROM NF"},
      {"ITENS", "SELECT COUNT(*) FROM NF_PRODUTOS"},
      {"OPS", "SELECT COUNT(*) FROM NF_OPERACOES"},
      {"FAT", "SELECT COUNT(*) FROM NF_FATURA"},
      {"DUP", "SELECT COUNT(*) FROM DUPLICATAS"},
      {"MOV", "SELECT COUNT(*) FROM MOVIMENTO"},
      {"BAIXAS", "SELECT COUNT(*) FROM DUPLICATAS_BAIXAS"},
      {"ESTOQUE", "SELECT CAST(SUM(ESTOQUE) AS INTEGER) || '/' || CAST(SUM(VENDASSNF) AS INTEGER) FROM PRODUTO_ESTOQUE"},
      {"COMANDAS", "SELECT COUNT(*) FROM NF_COMANDAS"},
      {"LOTES", "SELECT COUNT(*) FROM NF_PRODUTO_CONTROLE"},
      {"NUMERO", "SELECT DOC_TESTE FROM MODELO WHERE CODIGO = 1"},
  };
  for (const auto& [nome, sql] : consultas) r += std::string(r.empty() ? "" : " ") + nome + "=" + Scalar(c, sql);
  return r;
}

std::map<std::string, std::string> LeChaves(const std::string& arquivo) {
  std::map<std::string, std::string> r;
  std::ifstream in(arquivo);
  std::string linha;
  while (std::getline(in, linha))
    if (const auto p = linha.find('='); p != std::string::npos) r[linha.substr(0, p)] = linha.substr(p + 1);
  return r;
}

// Recorded whole in one commit: every row of the sale with its receivables, movements, credit
// write-off and stock, the model's number taken, and the sale-in-progress file naming the document.
TEST(PDVGrava, RecordsTheWholeSaleInOneCommit) {
  TVendaCompleta v("pdv-grava", TVendaCompleta::Prepara);
  db::Connection c(v.t.f.base.Params());
  c.Connect();
  const std::string antes = Estado(c);
  c.Disconnect();
  std::vector<std::string> fases;
  v.t.l->FaseGravacao = [&](const std::string& f) { fases.push_back(f); };
  v.t.l->GravaVenda();
  // The stock moves before the model's number is taken: the rows that copy the number come last.
  EXPECT_EQ(fases, (std::vector<std::string>{"cabecalho", "arquivo", "itens", "estoque", "operacoes", "faturas",
                                             "creditos", "antes_commit", "depois_commit"}));
  const int idnf = v.t.l->Variavel.IDNF;
  ASSERT_GT(idnf, 0);
  c.Connect();
  EXPECT_EQ(antes, "NF=0 ITENS=0 OPS=0 FAT=0 DUP=1 MOV=0 BAIXAS=0 ESTOQUE=20000/0 COMANDAS=0 LOTES=0 NUMERO=40");
  EXPECT_EQ(Estado(c), kGravada);
  EXPECT_EQ(Scalar(c, "SELECT DOCUMENTO || ' ' || CAST(VALORTOTAL AS NUMERIC(18,2)) FROM NF WHERE CODIGO = " +
                          std::to_string(idnf)),
            "41 299.50");
  EXPECT_EQ(TMemIniFile(TfrmPDVLogic::ArquivoVendaPDV()).ReadInteger("VendaPDV", "IDNF", 0), idnf);
}

// A failure at any step leaves nothing of the attempt: the sale stays in memory with its card
// authorisation, and the next attempt records it once with that authorisation.
TEST(PDVGrava, AFailureLeavesNothingAndTheRetryRecordsOnce) {
  TVendaCompleta v("pdv-grava-falha", TVendaCompleta::Prepara);
  v.t.l->cdsOperacaoNF.Last();
  v.t.l->cdsOperacaoNF.Edit();
  v.t.l->cdsOperacaoNF.FieldByName("AUTORIZACAO").AsString("NSU777");
  v.t.l->cdsOperacaoNF.Post();
  db::Connection c(v.t.f.base.Params());
  c.Connect();
  const std::string antes = Estado(c);
  c.Disconnect();
  for (const char* falha : {"cabecalho", "itens", "faturas", "estoque", "antes_commit"}) {
    v.t.l->FaseGravacao = [falha](const std::string& f) {
      if (f == falha) throw Exception("disco cheio");
    };
    try {
      v.t.l->GravaVenda();
      ADD_FAILURE() << falha << ": no error";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), "Erro ao gravar documento. Detalhe: disco cheio") << falha;
    }
    c.Connect();
    EXPECT_EQ(Estado(c), antes) << falha;
    c.Disconnect();
    EXPECT_EQ(v.t.l->cdsProdutosNF.RecordCount(), kItens) << falha;
    EXPECT_EQ(v.t.l->Variavel.IDNF, 0) << falha;
  }
  v.t.l->FaseGravacao = {};
  v.t.l->GravaVenda();
  c.Connect();
  EXPECT_EQ(Estado(c), kGravada);
  EXPECT_EQ(Scalar(c, "SELECT LIST(AUTORIZACAO) FROM NF_OPERACOES WHERE AUTORIZACAO IS NOT NULL AND AUTORIZACAO <> ''"),
            "NSU777");
}

// --- A recording killed at each phase ---------------------------------------------------------------

// The child: records the full sale and kills itself with SIGKILL at phase QUELVAR_PDV_FASE. Its base,
// program folder and the state before recording go to QUELVAR_PDV_SAIDA first. With QUELVAR_PDV_SERVIDOR
// ("127.0.0.1/port", password in QUELVAR_PDV_SENHA) the counter reaches the base through that server.
TEST(PDVGravaFilho, DISABLED_GravaEMorre) {
  const char* fase = std::getenv("QUELVAR_PDV_FASE");
  const char* saida = std::getenv("QUELVAR_PDV_SAIDA");
  ASSERT_TRUE(fase && saida);
  const char* servidor = std::getenv("QUELVAR_PDV_SERVIDOR");
  const char* senha = std::getenv("QUELVAR_PDV_SENHA");
  std::string antes;
  TVendaCompleta v("pdv-grava-morte", [&](pdv_test::TPDVFixture& f) {
    TVendaCompleta::Prepara(f);
    {
      db::Connection c(f.base.Params());
      c.Connect();
      antes = Estado(c);
    }
    if (servidor && *servidor) {
      // From here on only the server opens the base.
      f.dm.reset();
      f.base.LetGo();
      const std::string ip = servidor;
      f.exe.WriteIni("[BANCO_DADOS]\nIP=" + ip + "\nPATH=" + ip + ":" + f.base.Path() + "\nEMPRESA=1\nUSERBD=SYSDBA\nPASSBD=" +
                     (senha ? senha : "") + "\n");
      TdmConnectionSetup cs;
      cs.Mensagem = &f.mensagem;
      f.dm = std::make_unique<TdmConnection>(std::move(cs));
      f.dm->DataModuleCreate();
    }
  });
  {
    std::ofstream out(saida);
    out << "BASE=" << v.t.f.base.Path() << "\nDIR=" << v.t.f.exe.Dir() << "\nANTES=" << antes << "\n";
  }
  const std::string morte = fase;
  v.t.l->FaseGravacao = [&](const std::string& f) {
    if (f == morte) std::raise(SIGKILL);
  };
  v.t.l->GravaVenda();
}

struct TMorte {
  const char* fase;
  bool gravada;
};

void PrintTo(const TMorte& m, std::ostream* os) { *os << m.fase; }

class PDVGravaMorta : public ::testing::TestWithParam<std::tuple<bool, TMorte>> {};

// Killed at each phase, embedded and through the server: the base holds the whole sale or nothing
// of it, and the next opening takes the sale up again only when it was not recorded.
TEST_P(PDVGravaMorta, LeavesTheWholeSaleOrNothing) {
  const bool peloServidor = std::get<0>(GetParam());
  const TMorte morte = std::get<1>(GetParam());
  const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/PDVGravaMorta";
  std::filesystem::create_directories(pasta);
  const std::string nome = std::string(peloServidor ? "servidor_" : "embutido_") + morte.fase;
  const std::string saida = pasta + "/" + nome + ".txt", erros = pasta + "/" + nome + ".log";
  std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=PDVGravaFilho.DISABLED_GravaEMorre",
                                   "--gtest_also_run_disabled_tests"};
  // The child runs its one case whatever shard of the cases this process runs.
  std::vector<std::string> ambiente = quelvar::testing::Environment({"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS"});
  ambiente.push_back(std::string("QUELVAR_PDV_FASE=") + morte.fase);
  ambiente.push_back("QUELVAR_PDV_SAIDA=" + saida);
  if (peloServidor) {
    quelvar::testing::TFirebirdServer& s = quelvar::testing::TFirebirdServer::Shared();
    ambiente.push_back("QUELVAR_PDV_SERVIDOR=127.0.0.1/" + std::to_string(s.Port()));
    ambiente.push_back("QUELVAR_PDV_SENHA=" + s.ParamsFor("").Password);
  }
  const int status = quelvar::testing::RunChild(args, ambiente, erros, true);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status << "\n" << ReadFileBytes(erros);

  const std::map<std::string, std::string> filho = LeChaves(saida);
  const std::string base = filho.at("BASE"), dir = filho.at("DIR");
  struct TLimpa {
    std::string base, dir;
    ~TLimpa() {
      std::error_code ec;
      std::filesystem::remove(base, ec);
      std::filesystem::remove_all(dir, ec);
    }
  } limpa{base, dir};
  db::TConnectionParams params;
  if (peloServidor) {
    params = quelvar::testing::TFirebirdServer::Shared().ParamsFor(base);
  } else {
    params.Database = base;
  }
  {
    db::Connection c(params);
    c.Connect();
    if (peloServidor) {
      // The server notices the dead counter when its socket closes.
      for (int i = 0; i < 500 && Scalar(c, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 AND "
                                           "MON$ATTACHMENT_ID <> CURRENT_CONNECTION") != "0";
           ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(Estado(c), morte.gravada ? kGravada : filho.at("ANTES"));
  }

  // The next opening of the counter on that program folder.
  SetExecutableDir(dir);
  struct TVolta {
    ~TVolta() { SetExecutableDir(""); }
  } volta;
  ASSERT_TRUE(std::filesystem::exists(TfrmPDVLogic::ArquivoVendaPDV()));
  quelvar::testing::TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  TdmConnectionSetup cs;
  cs.Mensagem = &mensagem;
  TdmConnection dm(std::move(cs));
  dm.DataModuleCreate();
  TContextoPDV ctx;
  ctx.dm = &dm;
  ctx.Mensagem = &mensagem;
  ctx.Empresa = 1;
  ctx.User = 5;
  ctx.LocalEstoque = 1;
  ctx.ContaProcessos = [] { return 1; };
  TfrmPDVLogic l(ctx);
  l.AbreTela();
  l.NovaVenda();
  l.CarregaVendaPDV();
  EXPECT_EQ(l.cdsProdutosNF.RecordCount(), morte.gravada ? 0 : kItens);
  // A sale taken up is in progress again: its file is written anew, naming no document yet.
  EXPECT_EQ(std::filesystem::exists(TfrmPDVLogic::ArquivoVendaPDV()), !morte.gravada);
  EXPECT_EQ(TMemIniFile(TfrmPDVLogic::ArquivoVendaPDV()).ReadInteger("VendaPDV", "IDNF", 0), 0);
}

const TMorte kMortes[] = {
    {"cabecalho", false}, {"itens", false},          {"operacoes", false},    {"faturas", false},
    {"creditos", false},  {"estoque", false},        {"antes_commit", false}, {"depois_commit", true},
};

INSTANTIATE_TEST_SUITE_P(Fases, PDVGravaMorta, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kMortes)),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param) ? "Servidor_" : "Embutido_") + std::get<1>(i.param).fase;
                         });

}  // namespace

// --- Many counters recording on one model through one server ------------------------------------

namespace {

constexpr int kCaixas = 16;
constexpr int kItensConcorrentes = 3;

// The sales each counter of the concurrency test records: QUELVAR_PDV_VENDAS, 12 by default, enough
// for every counter to meet the others on the model's number and for the four deaths to fall in the
// middle of the run; the benchmark quelvar_bench_pdv_concorrente runs the full 200.
int VendasPorCaixa() {
  const char* v = std::getenv("QUELVAR_PDV_VENDAS");
  return v && std::atoi(v) > 0 ? std::atoi(v) : 12;
}

// With QUELVAR_PDV_MODELO_POR_CAIXA=1 each counter numbers on a model of its own (CODIGO 100 + the
// counter): the same run without the shared number, the benchmark's reference.
bool ModeloPorCaixa() {
  const char* v = std::getenv("QUELVAR_PDV_MODELO_POR_CAIXA");
  return v && std::string(v) == "1";
}

int ModeloDoCaixa(int caixa) { return ModeloPorCaixa() ? 100 + caixa : 1; }

std::string Marca(int caixa, int venda) { return "CAIXA " + std::to_string(caixa) + " VENDA " + std::to_string(venda); }

int ProdutoDoCaixa(int caixa, int item) { return 2000 + caixa * 10 + item; }

}  // namespace

// The child: counter QUELVAR_PDV_CAIXA records sales QUELVAR_PDV_DE to QUELVAR_PDV_ATE of three
// items of its own products (on model QUELVAR_PDV_MODELO, 1 when unset) on base QUELVAR_PDV_BASE through
// the server QUELVAR_PDV_SERVIDOR (password QUELVAR_PDV_SENHA), each sale's OBSERVACAO naming the
// counter and the sale. After each recording it appends "sale ms repetitions" to QUELVAR_PDV_SAIDA.
// With QUELVAR_PDV_MORTE ("sale:phase") it kills itself with SIGKILL at that phase of that sale. A
// sale the base already holds (recorded by a run killed after its commit) is not recorded again.
TEST(PDVGravaFilho, DISABLED_GravaMuitas) {
  const auto env = [](const char* n) {
    const char* v = std::getenv(n);
    return std::string(v ? v : "");
  };
  const int caixa = std::atoi(env("QUELVAR_PDV_CAIXA").c_str());
  const int de = std::atoi(env("QUELVAR_PDV_DE").c_str()), ate = std::atoi(env("QUELVAR_PDV_ATE").c_str());
  const std::string base = env("QUELVAR_PDV_BASE"), servidor = env("QUELVAR_PDV_SERVIDOR");
  ASSERT_FALSE(base.empty() || servidor.empty());
  TVendaPronta v("pdv-concorrente-" + std::to_string(caixa), 1, [&](pdv_test::TPDVFixture& f) {
    f.dm.reset();
    f.base.LetGo();
    f.exe.WriteIni("[BANCO_DADOS]\nIP=" + servidor + "\nPATH=" + servidor + ":" + base +
                   "\nEMPRESA=1\nUSERBD=SYSDBA\nPASSBD=" + env("QUELVAR_PDV_SENHA") + "\n");
    TdmConnectionSetup cs;
    cs.Mensagem = &f.mensagem;
    f.dm = std::make_unique<TdmConnection>(std::move(cs));
    f.dm->DataModuleCreate();
  });
  TfrmPDVLogic& l = *v.t.l;
  // The counter's own products in place of the fixture's one.
  while (!l.cdsProdutosNF.IsEmpty()) {
    l.cdsProdutosNF.First();
    l.cdsProdutosNF.Delete();
  }
  for (int i = 1; i <= kItensConcorrentes; ++i) {
    l.edCodProdutoChange(std::to_string(ProdutoDoCaixa(caixa, i)));
    l.EntraCodigo();
  }
  l.RecalculaNF();
  ASSERT_EQ(l.cdsProdutosNF.RecordCount(), kItensConcorrentes);
  v.Operacao(90, 2, CurrToStr(v.Total()));
  if (const std::string modelo = env("QUELVAR_PDV_MODELO"); !modelo.empty())
    v.Doc("IDMODELO", Variant(std::atoi(modelo.c_str())));

  int morteVenda = 0;
  std::string morteFase;
  if (const std::string m = env("QUELVAR_PDV_MORTE"); !m.empty()) {
    morteVenda = std::atoi(m.c_str());
    morteFase = m.substr(m.find(':') + 1);
  }
  int venda = de;
  l.FaseGravacao = [&](const std::string& f) {
    if (venda == morteVenda && f == morteFase) std::raise(SIGKILL);
  };
  std::ofstream out(env("QUELVAR_PDV_SAIDA"), std::ios::app);
  for (; venda <= ate; ++venda) {
    if (venda == de) {
      // The first sale of a run that follows a killed one may be in the base already.
      db::Query q(l.ConexaoVenda().FDConnection(), &l.ConexaoVenda().FDTransaction());
      q.SQL("SELECT COUNT(*) FROM NF WHERE OBSERVACAO = :M");
      q.ParamByName("M").AsString(Marca(caixa, venda));
      q.Open();
      if (q.Fields(0).AsInteger() > 0) continue;
    }
    v.Doc("OBSERVACAO", Variant(Marca(caixa, venda)));
    const auto t0 = std::chrono::steady_clock::now();
    // One press of F12: a failure here fails the child.
    l.GravaVenda();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    // Besides the whole: the wait for the model's number and the time the number was held, to the
    // commit, in microseconds.
    out << venda << " " << ms << " " << l.RepeticoesGravacao << " " << l.TemposGravacao.EsperaNumero.count() << " "
        << l.TemposGravacao.NumeroRetido.count() << std::endl;
  }
}

// 16 counters record their sales on one model through one server at once, four of them killed with
// SIGKILL at different phases of a sale and opened again to go on: every sale is in the base once,
// the model's numbers run without gap or repeat, and no recording failed (none would need F12 again).
TEST(PDVGravaConcorrente, SixteenCountersOnOneModel) {
  quelvar::testing::TFirebirdServer& s = quelvar::testing::TFirebirdServer::Shared();
  const int vendas = VendasPorCaixa();
  const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/PDVGravaConcorrente";
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  TVendaPronta dono("pdv-concorrente", 1, [](pdv_test::TPDVFixture& f) {
    for (int c = 0; c < kCaixas; ++c)
      for (int i = 1; i <= kItensConcorrentes; ++i) {
        const int p = ProdutoDoCaixa(c, i);
        f.Produto(p, "PRODUTO " + std::to_string(p), std::to_string(i) + ".25");
        f.Sql("INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) VALUES (" + std::to_string(p) + ", 1, 0)");
      }
    if (ModeloPorCaixa())
      for (int c = 0; c < kCaixas; ++c)
        f.Sql("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO, DOC_TESTE, DOC_PRODUCAO, SERIE, ATIVO, IDEMPRESA) VALUES (" +
              std::to_string(ModeloDoCaixa(c)) + ", '02', 'VENDA AO CONSUMIDOR', 40, 0, 1, 1, 1)");
  });
  dono.t.l.reset();
  dono.t.f.dm.reset();
  // A killed counter is a client that dies, not a server: what is committed stays without waiting for
  // the disk at every commit.
  db::Connection::SetForcedWrites(dono.t.f.base.Params(), false);
  dono.t.f.base.LetGo();
  const std::string base = dono.t.f.base.Path();

  // Counter, sale and phase of the four deaths.
  const std::map<int, std::pair<int, const char*>> mortes = {
      {1, {vendas / 4 + 1, "itens"}},
      {5, {vendas / 3 + 1, "operacoes"}},
      {9, {vendas / 2 + 1, "antes_commit"}},
      {13, {vendas * 2 / 3 + 1, "depois_commit"}},
  };
  const auto roda = [&](int caixa, int de, const std::string& morte) {
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=PDVGravaFilho.DISABLED_GravaMuitas",
                                     "--gtest_also_run_disabled_tests"};
    std::vector<std::string> ambiente = quelvar::testing::Environment({"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS"});
    ambiente.push_back("QUELVAR_PDV_CAIXA=" + std::to_string(caixa));
    ambiente.push_back("QUELVAR_PDV_DE=" + std::to_string(de));
    ambiente.push_back("QUELVAR_PDV_ATE=" + std::to_string(vendas));
    ambiente.push_back("QUELVAR_PDV_BASE=" + base);
    ambiente.push_back("QUELVAR_PDV_MODELO=" + std::to_string(ModeloDoCaixa(caixa)));
    ambiente.push_back("QUELVAR_PDV_SERVIDOR=127.0.0.1/" + std::to_string(s.Port()));
    ambiente.push_back("QUELVAR_PDV_SENHA=" + s.ParamsFor("").Password);
    ambiente.push_back("QUELVAR_PDV_SAIDA=" + pasta + "/caixa" + std::to_string(caixa) + ".txt");
    if (!morte.empty()) ambiente.push_back("QUELVAR_PDV_MORTE=" + morte);
    return quelvar::testing::RunChild(args, ambiente, pasta + "/caixa" + std::to_string(caixa) + ".log", true);
  };
  std::vector<int> estados(kCaixas, -1);
  const auto inicio = std::chrono::steady_clock::now();
  {
    std::vector<std::thread> caixas;
    for (int c = 0; c < kCaixas; ++c)
      caixas.emplace_back([&, c] {
        const auto m = mortes.find(c);
        int estado = roda(c, 1, m == mortes.end() ? "" : std::to_string(m->second.first) + ":" + m->second.second);
        if (m != mortes.end()) {
          if (!(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL)) {
            estados[c] = estado;
            return;
          }
          // The counter opened again goes on from the sale it was recording.
          estado = roda(c, m->second.first, "");
        }
        estados[c] = estado;
      });
    for (std::thread& t : caixas) t.join();
  }
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  for (int c = 0; c < kCaixas; ++c)
    EXPECT_TRUE(WIFEXITED(estados[c]) && WEXITSTATUS(estados[c]) == 0)
        << "caixa " << c << " status " << estados[c] << "\n"
        << ReadFileBytes(pasta + "/caixa" + std::to_string(c) + ".log");

  // What each counter saw: its recordings, their time and repetitions.
  int repeticoes = 0, vendasComRepeticao = 0, registradas = 0;
  long maisLonga = 0;
  std::vector<long> esperas, retencoes;
  for (int c = 0; c < kCaixas; ++c) {
    std::ifstream in(pasta + "/caixa" + std::to_string(c) + ".txt");
    int venda = 0, r = 0;
    long ms = 0, espera = 0, retencao = 0;
    while (in >> venda >> ms >> r >> espera >> retencao) {
      ++registradas;
      repeticoes += r;
      vendasComRepeticao += r > 0;
      maisLonga = std::max(maisLonga, ms);
      esperas.push_back(espera);
      retencoes.push_back(retencao);
    }
  }
  // The share `q` of the times at or below it, in milliseconds.
  const auto quantil = [](std::vector<long> v, double q) {
    if (v.empty()) return 0.0;
    const size_t i = std::min(v.size() - 1, size_t(q * double(v.size())));
    std::nth_element(v.begin(), v.begin() + long(i), v.end());
    return double(v[i]) / 1000.0;
  };

  db::Connection c(s.ParamsFor(base));
  c.Connect();
  for (int i = 0; i < 500 && Scalar(c, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0 AND "
                                       "MON$ATTACHMENT_ID <> CURRENT_CONNECTION") != "0";
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const int total = kCaixas * vendas;
  // No sale lost and none twice.
  EXPECT_EQ(Scalar(c, "SELECT COUNT(*) FROM NF"), std::to_string(total));
  EXPECT_EQ(Scalar(c, "SELECT COUNT(DISTINCT OBSERVACAO) FROM NF"), std::to_string(total));
  for (int caixa = 0; caixa < kCaixas; ++caixa)
    EXPECT_EQ(Scalar(c, "SELECT COUNT(*) FROM NF WHERE OBSERVACAO STARTING WITH 'CAIXA " + std::to_string(caixa) + " '"),
              std::to_string(vendas))
        << "caixa " << caixa;
  // Every sale whole: its items and its stock moved.
  EXPECT_EQ(Scalar(c, "SELECT COUNT(*) FROM NF_PRODUTOS"), std::to_string(total * kItensConcorrentes));
  EXPECT_EQ(Scalar(c, "SELECT CAST(SUM(VENDASSNF) AS INTEGER) FROM PRODUTO_ESTOQUE WHERE IDPRODUTO >= 2000"),
            std::to_string(-total * kItensConcorrentes));
  // The numbers 41 onwards, each once, and the model's last number the last of them.
  if (!ModeloPorCaixa()) {
    EXPECT_EQ(Scalar(c, "SELECT COUNT(DISTINCT DOCUMENTO) || ' ' || MIN(DOCUMENTO) || ' ' || MAX(DOCUMENTO) FROM NF"),
              std::to_string(total) + " 41 " + std::to_string(40 + total));
    EXPECT_EQ(Scalar(c, "SELECT DOC_TESTE FROM MODELO WHERE CODIGO = 1"), std::to_string(40 + total));
  }
  for (int caixa = 0; ModeloPorCaixa() && caixa < kCaixas; ++caixa) {
    const std::string modelo = std::to_string(ModeloDoCaixa(caixa));
    EXPECT_EQ(Scalar(c, "SELECT COUNT(DISTINCT DOCUMENTO) || ' ' || MIN(DOCUMENTO) || ' ' || MAX(DOCUMENTO) FROM NF "
                        "WHERE IDMODELO = " + modelo),
              std::to_string(vendas) + " 41 " + std::to_string(40 + vendas))
        << "caixa " << caixa;
    EXPECT_EQ(Scalar(c, "SELECT DOC_TESTE FROM MODELO WHERE CODIGO = " + modelo), std::to_string(40 + vendas));
  }
  // Each sale has its ticket of the day, none repeated.
  EXPECT_EQ(Scalar(c, "SELECT COUNT(DISTINCT SENHA) FROM NF WHERE SENHA STARTING WITH 'NF'"), std::to_string(total));

  std::ostringstream relato;
  relato << "caixas=" << kCaixas << "\nvendas_por_caixa=" << vendas << "\nsegundos=" << segundos
         << "\nvendas_por_segundo=" << total / segundos << "\nvendas_gravadas_pelos_filhos=" << registradas
         << "\nrepeticoes=" << repeticoes << "\nvendas_com_repeticao=" << vendasComRepeticao
         << "\ngravacao_mais_longa_ms=" << maisLonga << "\nespera_numero_mediana_ms=" << quantil(esperas, 0.5)
         << "\nespera_numero_p90_ms=" << quantil(esperas, 0.9) << "\nnumero_retido_mediana_ms=" << quantil(retencoes, 0.5)
         << "\nnumero_retido_p90_ms=" << quantil(retencoes, 0.9) << "\n";
  std::ofstream(pasta + "/relato.txt") << relato.str();
  std::cout << relato.str();
}
