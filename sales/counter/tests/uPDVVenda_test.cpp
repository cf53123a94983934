#include "sales/counter/uPDVLogic.h"

#include "sales/counter/tests/uPDVTestSupport.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using pdv_test::TImpressoraTCP;
using pdv_test::TPDVFixture;

namespace {

int ContaNF(const TPDVFixture& f) {
  db::Connection c(f.base.Params());
  c.Connect();
  db::Query q(c);
  q.SQL("SELECT COUNT(*) FROM NF");
  q.Open();
  return q.Fields(0).AsInteger();
}

// Writes a sale-in-progress file beside the executable.
void EscreveVendaPDV() { std::ofstream(TfrmPDVLogic::ArquivoVendaPDV()) << "[VendaPDV]\nRECORDCOUNT=1\n"; }

// Puts one item into the sale in memory.
void UmItem(TfrmPDVLogic& l) {
  l.cdsProdutosNF.Append();
  l.cdsProdutosNF.FieldByName("DESCRICAO").AsString("ARROZ 5KG");
  l.cdsProdutosNF.Post();
  l.CupomAberto = true;
}

// The opening and a new sale: the user's open cash register in the status line, a document row in
// memory only, with the number BUSCA_NUMERO proposes for the company's default model, and F7 going
// round the models.
TEST(PDVVenda, ANewSaleLivesInMemoryWithTheProposedNumber) {
  TPDVFixture f("pdv_novavenda");
  f.Sql("INSERT INTO CONFIG_EMISSORELETRONICO (CODIGO, EMPRESA, NFE_MODELOPADRAO) VALUES (1, 1, 65)");
  f.Sql("INSERT INTO CAIXAMOVIMENTO (ID, IDCAIXA, EMPRESA, DATAABERTURA, HORAABERTURA) "
        "VALUES (31, 5, 1, '2026-12-16', '08:15:00')");
  TfrmPDVLogic l(f.Contexto());
  l.AbreTela();
  EXPECT_EQ(l.IDCaixa, 31);
  EXPECT_EQ(l.Tela().lbUsuario, "Caixa N.: 31 - Operador: CAIXA - Data: 16/12/2026 Hora: 08:15:00  ");
  EXPECT_TRUE(l.Tela().lbFechaCaixa);
  l.NovaVenda();
  EXPECT_EQ(f.seam.MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(l.Tela().edResumo, "CAIXA LIBERADO");
  EXPECT_EQ(l.Tela().Modelo, "65");
  EXPECT_EQ(l.Tela().lbDocumento, "8");
  EXPECT_EQ(l.cdsNF.FieldByName("TIPO").AsString(), "SP");
  EXPECT_EQ(l.cdsNF.FieldByName("MODELO").AsString(), "65");
  EXPECT_EQ(l.cdsNF.FieldByName("IDMODELO").AsInteger(), 3);
  EXPECT_EQ(l.cdsNF.FieldByName("OPERACAO").AsInteger(), 99999);
  EXPECT_EQ(l.cdsNF.FieldByName("FUNCIONARIO").AsInteger(), 500);
  EXPECT_EQ(l.cdsNF.FieldByName("LOCALDESEMBARQUE").AsString(), "LOJA");
  EXPECT_TRUE(l.VendaVazia());
  EXPECT_FALSE(l.CupomAberto);
  EXPECT_EQ(ContaNF(f), 0) << "starting a sale writes nothing";

  const std::vector<std::pair<std::string, std::string>> voltas = {{"02", "41"}, {"55", "121"}, {"65", "8"}};
  for (const auto& [modelo, numero] : voltas) {
    l.ProximoModelo();
    EXPECT_EQ(l.Tela().Modelo, modelo);
    EXPECT_EQ(l.Tela().lbDocumento, numero) << modelo;
  }
}

// A user without an open cash register sees his log-in name and no cash closing; a sale that cannot
// start says so and leaves the counter usable.
TEST(PDVVenda, ASaleThatCannotStartIsToldAndTheCounterStaysUsable) {
  TPDVFixture f("pdv_novavenda_erro");
  TContextoPDV c = f.Contexto();
  bool falha = true;
  c.IDCaixaPrincipal = [&falha]() -> int {
    if (falha) throw Exception("conexão perdida");
    return 0;
  };
  TfrmPDVLogic l(c);
  l.AbreTela();
  EXPECT_EQ(l.Tela().lbUsuario, "CAIXA   ");
  EXPECT_FALSE(l.Tela().lbFechaCaixa);
  l.IniciaFechamento(false);
  l.NovaVenda();
  ASSERT_EQ(f.seam.Shown().size(), 1u);
  EXPECT_EQ(f.seam.Shown()[0].Kind, ui::TMessageKind::mkError);
  EXPECT_EQ(f.seam.Shown()[0].Details, "Conexão perdida");
  EXPECT_EQ(l.Tela().edResumo, "CAIXA LIBERADO");
  EXPECT_FALSE(l.Fechando()) << "the closing guard is free again";
  falha = false;
  l.NovaVenda();
  EXPECT_EQ(f.seam.Shown().size(), 1u);
  EXPECT_EQ(l.cdsNF.FieldByName("TIPO").AsString(), "SP");
}

// F10: No keeps the sale and its file; Yes without the right 29 keeps both; Yes with it clears.
TEST(PDVVenda, ClearingTheSaleAsksAndNeedsTheRight29) {
  struct Caso { const char* nome; bool sim; bool direito; bool limpa; } const casos[] = {
      {"answered no", false, true, false},
      {"yes, right refused", true, false, false},
      {"yes, right granted", true, true, true},
  };
  for (const auto& c : casos) {
    TPDVFixture f("pdv_limpa");
    if (c.direito) f.direitos.insert(29);
    TfrmPDVLogic l(f.Contexto());
    l.AbreTela();
    l.NovaVenda();
    UmItem(l);
    EscreveVendaPDV();
    l.IniciaFechamento(false);
    c.sim ? f.seam.AnswerYes() : f.seam.AnswerNo();
    EXPECT_EQ(l.LimpaVenda(), c.limpa) << c.nome;
    EXPECT_EQ(f.seam.Shown().at(0).Text, "Deseja realmente limpar a venda?") << c.nome;
    EXPECT_EQ(l.VendaVazia(), c.limpa) << c.nome;
    EXPECT_EQ(std::filesystem::exists(TfrmPDVLogic::ArquivoVendaPDV()), !c.limpa) << c.nome;
    EXPECT_FALSE(l.Fechando()) << c.nome;
    EXPECT_EQ(f.pedidos, c.sim ? std::vector<std::string>{"29"} : std::vector<std::string>{}) << c.nome;
  }
}

// Closing the screen: an empty sale needs no right and leaves the file alone; a sale with items
// needs the right 29 and loses its file.
TEST(PDVVenda, ClosingTheScreenAsksAndASaleInProgressNeedsTheRight29) {
  struct Caso { const char* nome; bool itens; bool sim; bool direito; bool fecha; bool arquivo; int tef; } const casos[] = {
      {"empty, no", false, false, false, false, true, 0},
      {"empty, yes", false, true, false, true, true, 1},
      {"items, right refused", true, true, false, false, true, 0},
      {"items, right granted", true, true, true, true, false, 1},
  };
  for (const auto& c : casos) {
    TPDVFixture f("pdv_fecha");
    if (c.direito) f.direitos.insert(29);
    TContextoPDV ctx = f.Contexto();
    int tef = 0;
    ctx.FinalizaTEF = [&tef] {
      ++tef;
      throw Exception("TEF fora do ar");
    };
    TfrmPDVLogic l(ctx);
    l.AbreTela();
    l.NovaVenda();
    tef = 0;
    if (c.itens) UmItem(l);
    EscreveVendaPDV();
    c.sim ? f.seam.AnswerYes() : f.seam.AnswerNo();
    EXPECT_EQ(l.PodeFechar(), c.fecha) << c.nome;
    EXPECT_EQ(f.seam.Shown().at(0).Text, "Deseja realmente fechar o PDV?") << c.nome;
    EXPECT_EQ(std::filesystem::exists(TfrmPDVLogic::ArquivoVendaPDV()), c.arquivo) << c.nome;
    EXPECT_EQ(tef, c.tef) << c.nome;
    EXPECT_EQ(f.pedidos.size(), c.itens && c.sim ? 1u : 0u) << c.nome;
  }
}

// Withdrawal and supply: refused without their rights, busy with a sale in progress, the cash
// window with its kind, the receipt when the company asks, and the drawer after a supply.
TEST(PDVCaixa, WithdrawalAndSupplyNeedTheirRightsAndASupplyOpensTheDrawer) {
  TImpressoraTCP impressora;
  TPDVFixture f("pdv_caixa", "[NAOFISCAL]\nPORTA=" + impressora.Porta() + "\nMODELO=1\n");
  f.Sql("UPDATE CONFIG SET FIN_SUPRIMENTORECIBO = 1");
  f.janelas = {"TfrmOPCaixa", "TfrmReciboAvulso"};
  TfrmPDVLogic l(f.Contexto());
  l.AbreTela();
  l.NovaVenda();

  EXPECT_FALSE(l.Sangria());
  EXPECT_FALSE(l.Suprimento());
  EXPECT_EQ(f.pedidos, (std::vector<std::string>{"54 Digite senha para efetuar sangria!",
                                                 "55 Digite senha para efetuar suprimento!"}));
  EXPECT_EQ(f.abertas, std::vector<std::string>{});

  f.direitos = {54, 55};
  UmItem(l);
  EXPECT_FALSE(l.Sangria()) << "a sale in progress comes first";
  EXPECT_EQ(f.pedidos.size(), 2u);
  l.NovaVenda();

  EXPECT_TRUE(l.Sangria());
  EXPECT_EQ(f.abertas, std::vector<std::string>{"TfrmOPCaixa Tipo=SA"}) << "no receipt, no drawer";
  EXPECT_TRUE(l.Suprimento());
  EXPECT_EQ(f.abertas, (std::vector<std::string>{"TfrmOPCaixa Tipo=SA", "TfrmOPCaixa Tipo=SU", "TfrmReciboAvulso"}));
  const std::string bytes = impressora.Bytes();
  EXPECT_NE(bytes.find("\x1Bp"), std::string::npos) << "the drawer was pulsed";
  EXPECT_EQ(bytes.find("PEDIDO PARA ABRIR GAVETA"), std::string::npos);
  EXPECT_EQ(f.seam.MessageTexts(), std::vector<std::string>{});
}

// The fiscal printer is asked for only by the fiscal-printer counter of a company that demands it.
TEST(PDVCaixa, TheFiscalPrinterCheckAppliesOnlyInTheFiscalPrinterModule) {
  struct Caso { const char* nome; int obriga; const char* modulo; bool livre; bool abre; } const casos[] = {
      {"counter, printer demanded", 1, "", false, true},
      {"fiscal counter, not demanded", 0, "MorvPAF", false, true},
      {"fiscal counter, printer busy", 1, "MorvPAF", false, false},
      {"fiscal counter, printer free", 1, "MorvPAF", true, true},
  };
  for (const auto& c : casos) {
    TPDVFixture f("pdv_ecf");
    f.Sql("UPDATE CONFIG SET ECF_OBRIGAPAF = " + std::to_string(c.obriga));
    f.direitos = {54};
    f.janelas = {"TfrmOPCaixa"};
    TContextoPDV ctx = f.Contexto();
    ctx.Modulo = c.modulo;
    ctx.ECFLivre = [&c] { return c.livre; };
    TfrmPDVLogic l(ctx);
    l.AbreTela();
    l.NovaVenda();
    EXPECT_EQ(l.Sangria(), c.abre) << c.nome;
    EXPECT_EQ(f.abertas.size(), c.abre ? 1u : 0u) << c.nome;
    EXPECT_EQ(f.seam.MessageTexts(),
              c.abre ? std::vector<std::string>{}
                     : std::vector<std::string>{"Verifique sua ECF, Esse procedimento não será permitido sem um ECF em linha."})
        << c.nome;
  }
}

// GAVETA with the right 56 prints the request and pulses; without it nothing is sent; an empty port
// sends and asks nothing.
TEST(PDVCaixa, TheDrawerButtonNeedsTheRight56AndAnEmptyPortDoesNothing) {
  {
    TImpressoraTCP impressora;
    TPDVFixture f("pdv_gaveta", "[NAOFISCAL]\nPORTA=" + impressora.Porta() + "\n");
    TfrmPDVLogic l(f.Contexto());
    l.AbreTela();
    l.NovaVenda();
    EXPECT_FALSE(l.Gaveta());
    EXPECT_EQ(f.pedidos, std::vector<std::string>{"56"});
    f.direitos = {56};
    EXPECT_TRUE(l.Gaveta());
    const std::string bytes = impressora.Bytes();
    EXPECT_NE(bytes.find("PEDIDO PARA ABRIR GAVETA\n"), std::string::npos);
    EXPECT_NE(bytes.find("\x1Bp"), std::string::npos);
    EXPECT_EQ(f.seam.Shown().size(), 0u);
  }
  {
    TPDVFixture f("pdv_gaveta_vazia");
    f.direitos = {56};
    TfrmPDVLogic l(f.Contexto());
    l.AbreTela();
    l.NovaVenda();
    EXPECT_TRUE(l.Gaveta());
    EXPECT_FALSE(f.pos.Ativo());
    EXPECT_EQ(f.seam.Shown().size(), 0u) << "nothing asked";
  }
}

// At the cash limit every new sale shows the notice and runs a withdrawal until the drawer holds
// less than the limit; without the cash window it is shown once, since nothing could lower it.
TEST(PDVCaixa, AtTheCashLimitTheNoticeRepeatsUntilTheDrawerIsBelowIt) {
  TPDVFixture f("pdv_limite");
  f.Sql("UPDATE CONFIG SET FIN_VALORBLOQUEIOCAIXA = 100");
  f.Sql("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 2)");
  f.Sql("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (2, 'SANGRIA', 5)");
  f.Sql("INSERT INTO MOVIMENTO (IDCAIXA, OPERACAO, VALOR) VALUES (7, 1, 180)");
  f.caixa = 7;
  f.direitos = {54};
  f.janelas = {"TfrmOPCaixa"};
  // Each withdrawal takes 50 out of the drawer: 180, 130, 80.
  f.acoes["TfrmOPCaixa"] = [&f] { f.Sql("INSERT INTO MOVIMENTO (IDCAIXA, OPERACAO, VALOR) VALUES (7, 2, 50)"); };
  TfrmPDVLogic l(f.Contexto());
  l.AbreTela();
  l.NovaVenda();
  const std::string aviso = "Você atingiu o limite de valor em caixa, faça uma Sangria!";
  EXPECT_EQ(f.seam.MessageTexts(), (std::vector<std::string>{aviso, aviso}));
  EXPECT_EQ(f.abertas.size(), 2u);

  TPDVFixture g("pdv_limite_sem_janela");
  g.Sql("UPDATE CONFIG SET FIN_VALORBLOQUEIOCAIXA = 100");
  g.Sql("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 2)");
  g.Sql("INSERT INTO MOVIMENTO (IDCAIXA, OPERACAO, VALOR) VALUES (7, 1, 180)");
  g.caixa = 7;
  g.direitos = {54};
  TfrmPDVLogic m(g.Contexto());
  m.AbreTela();
  m.NovaVenda();
  EXPECT_EQ(g.seam.MessageTexts(), (std::vector<std::string>{aviso, "Em construção"}));
}

}  // namespace
