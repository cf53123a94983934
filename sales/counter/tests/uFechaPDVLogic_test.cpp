#include "sales/counter/uFechaPDVLogic.h"

#include "sales/counter/tests/uFechaPDVTestSupport.h"

#include "core/startup/uConnection.h"

#include "platform/rtl/SysUtils.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using pagamento_test::TPagamento;

// The opening starts with no payment row and proposes the whole sale; the discount field shows
// 0,00 and the base only the items that take the document's discount.
TEST(TfrmFechaPDVLogic, OpensOverTheSaleWithNoPaymentRow) {
  TPagamento t("fecha_abre");
  TfrmFechaPDVLogic& p = t.Abre({"10", "11"});
  EXPECT_EQ(t.Linhas(), std::vector<std::string>{});
  EXPECT_EQ(p.Tela().edTotal, "120,00");
  EXPECT_EQ(p.Tela().edValorOP, "120,00");
  EXPECT_EQ(p.Tela().edLiquidoTotal, "120,00");
  EXPECT_EQ(p.Tela().edDesconto, "0,00");
  EXPECT_EQ(p.Tela().lbBaseDesconto, "Base Calc.: 100,00");
  EXPECT_EQ(p.Tela().OperacaoTexto, "VENDA A VISTA");
  EXPECT_EQ(t.Mensagens(), std::vector<std::string>{});
  // A second opening of the same sale starts empty again.
  ASSERT_TRUE(t.Adiciona(90, "50,00"));
  p.Abre();
  EXPECT_EQ(t.Linhas(), std::vector<std::string>{});
}

// Adding operations over a sale of 100,00: the checks, the limit of an operation, the excess of a
// first payment as change, the card brands asked or filled, and the removal.
TEST(TfrmFechaPDVLogic, AddsOperationsWithTheirChecksAndLimits) {
  struct Passo {
    int operacao;
    const char* valor;
    bool adiciona;
    std::vector<std::string> linhas;
    const char* valorOP;  // the value field afterwards
    std::vector<std::string> mensagens;
  };
  struct Caso {
    const char* nome;
    std::vector<Passo> passos;
  };
  const Caso casos[] = {
      {"more than the rest as the first payment is change",
       {{90, "150,00", true, {"90:100"}, "0,00", {}}}},
      {"more than the rest after a first payment is refused",
       {{90, "40,00", true, {"90:40"}, "60,00", {}},
        {91, "70,00", false, {"90:40"}, "60,00",
         {"WAR Você já lançou operações, não é permitido lançar valor maior que o saldo restante!"}}}},
      {"an operation limited to 50 %",
       {{94, "60,00", false, {}, "100,00", {"INF O valor ultrapassa os 50% permitidos para essa operação!"}},
        {94, "50,00", true, {"94:50"}, "50,00", {}}}},
      {"nothing typed proposes the rest", {{90, "0,00", false, {}, "100,00", {}}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TPagamento t("fecha_ops");
    TfrmFechaPDVLogic& p = t.Abre();
    int n = 0;
    for (const Passo& s : c.passos) {
      SCOPED_TRACE(++n);
      EXPECT_EQ(t.Adiciona(s.operacao, s.valor), s.adiciona);
      EXPECT_EQ(t.Linhas(), s.linhas);
      EXPECT_EQ(p.Tela().edValorOP, s.valorOP);
      EXPECT_EQ(t.Mensagens(), s.mensagens);
      EXPECT_FALSE(p.EfetuandoPagamento);
    }
  }
  // The first payment's excess is shown as change.
  TPagamento t("fecha_troco");
  TfrmFechaPDVLogic& p = t.Abre();
  ASSERT_TRUE(t.Adiciona(90, "150,00"));
  EXPECT_EQ(p.Tela().edTroco, "50,00");
  EXPECT_EQ(t.l->Tela().edResumo, "REALIZANDO PAGAMENTO... TROCO: R$50,00");
  // Cash has no limit even with a percentage.
  TPagamento a("fecha_tipo2");
  a.f.Sql("UPDATE OPERACOES SET PERCENTUAL = 50 WHERE CODIGO = 90");
  a.Abre();
  EXPECT_TRUE(a.Adiciona(90, "80,00"));
}

TEST(TfrmFechaPDVLogic, AsksTheCardBrandOnlyWhenThereIsAChoice) {
  TPagamento t("fecha_bandeira");
  t.f.Sql("INSERT INTO OPERACOES_BANDEIRA (ID, IDOPERACAO, IDBANDEIRA, BANDEIRA, PARCELAS) VALUES (1, 93, 7, 'ELO', 1)");
  t.f.Sql("INSERT INTO OPERACOES_BANDEIRA (ID, IDOPERACAO, IDBANDEIRA, BANDEIRA, PARCELAS) VALUES (2, 91, 1, 'VISA', 3)");
  TfrmFechaPDVLogic& p = t.Abre();
  std::vector<int> perguntas;
  TBandeiraEscolhida resposta;
  p.EscolheBandeira = [&](int op) {
    perguntas.push_back(op);
    return resposta;
  };
  // One brand of one instalment fills the row by itself.
  ASSERT_TRUE(t.Adiciona(93, "30,00"));
  db::ClientDataSet& o = t.l->cdsOperacaoNF;
  EXPECT_EQ(o.ValueAt(1, "BANDEIRA").AsInteger(), 7);
  EXPECT_EQ(o.ValueAt(1, "IDOPERACOESBANDEIRA").AsInteger(), 1);
  EXPECT_EQ(perguntas, std::vector<int>{});
  // Giving up the brand dialog adds nothing; a later choice goes into the row.
  EXPECT_FALSE(t.Adiciona(91, "30,00"));
  EXPECT_EQ(t.Linhas(), std::vector<std::string>{"93:30"});
  resposta = {2, 1, 3};
  ASSERT_TRUE(t.Adiciona(91, "30,00"));
  EXPECT_EQ(perguntas, (std::vector<int>{91, 91}));
  EXPECT_EQ(o.ValueAt(2, "BANDEIRA").AsInteger(), 1);
  EXPECT_EQ(o.ValueAt(2, "BANDEIRAPARCELAS").AsInteger(), 3);
  EXPECT_EQ(o.ValueAt(2, "IDOPERACOESBANDEIRA").AsInteger(), 2);
}

// An error while adding removes the row being added and no other; the sale keeps its first payment.
TEST(TfrmFechaPDVLogic, AnErrorWhileAddingRemovesOnlyTheNewRow) {
  TPagamento t("fecha_erro");
  t.f.Sql("UPDATE PLANOVENDA SET INTERVALO = '30;60' WHERE ID = 2");
  TfrmFechaPDVLogic& p = t.Abre();
  ASSERT_TRUE(t.Adiciona(90, "40,00"));
  EXPECT_FALSE(t.Adiciona(92, "60,00"));
  EXPECT_EQ(t.Linhas(), std::vector<std::string>{"90:40"});
  EXPECT_EQ(t.Mensagens(), std::vector<std::string>{"ERR Não foi possível enviar a solicitação!"});
  EXPECT_EQ(t.f.seam.Shown().back().Details, "O plano de venda \"CARNE 3X\" tem 2 intervalos para 3 parcelas.");
  EXPECT_EQ(p.Tela().edValorOP, "60,00");
  EXPECT_FALSE(p.EfetuandoPagamento);
  EXPECT_EQ(t.Parcelas(), std::vector<std::string>{});
  EXPECT_EQ(t.Doc("VALORPRAZO"), "0");
}

// Payments on account become the instalments of the plan; a credit card only when the company turns
// card payments into receivables. Removing the row takes the instalments away.
TEST(TfrmFechaPDVLogic, BuildsTheInstalmentsOfTheSalePlan) {
  struct Caso {
    const char* nome;
    const char* config;
    int operacao;
    std::vector<std::string> parcelas;
    const char* prazo;
    const char* cartao;
  };
  const Caso casos[] = {
      {"store credit", "FIN_CARTAOGERADUPLICATA = 0", 92, {"33,33", "33,33", "33,34"}, "100", "0"},
      {"credit card without receivables", "FIN_CARTAOGERADUPLICATA = 0", 91, {}, "0", "100"},
      {"credit card with receivables", "FIN_CARTAOGERADUPLICATA = 1", 91, {"33,33", "33,33", "33,34"}, "100", "100"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TPagamento t("fecha_parcelas", "100.00", c.config);
    TfrmFechaPDVLogic& p = t.Abre();
    ASSERT_TRUE(t.Adiciona(c.operacao, "100,00"));
    EXPECT_EQ(t.Parcelas(), c.parcelas);
    EXPECT_EQ(t.Doc("VALORPRAZO"), c.prazo);
    EXPECT_EQ(t.Doc("VALORCCREDITO"), c.cartao);
    EXPECT_EQ(p.Tela().gbParcelasVisivel, !c.parcelas.empty());
    p.RemoveOperacao();
    EXPECT_EQ(t.Parcelas(), std::vector<std::string>{});
    EXPECT_EQ(t.Doc("VALORPRAZO"), "0");
  }
}

// A typed discount stands only for a cashier who may give one: every cashier where the company lets
// them, otherwise only after right 46 was granted in the dialog. Without it the text that reached the
// field is put back to the sale's discount, whatever way it got there.
TEST(TfrmFechaPDVLogic, ATypedDiscountNeedsTheRight) {
  struct TCaso {
    const char* nome;
    int permiteDesconto;
    bool direito46;
    int tipo;  // 0 "%", 1 "R$"
    const char* digitado;
    const char* descontoNF;
    const char* campo;
    std::vector<std::string> mensagens;
  };
  const std::vector<std::string> recusa{"INF Desconto não liberado para este usuário."};
  const TCaso casos[] = {
      {"todos_podem", 1, false, 1, "8,00", "8", "8,00", {}},
      {"sem_direito_valor", 0, false, 1, "8,00", "0", "0,00", recusa},
      {"sem_direito_percentual", 0, false, 0, "10", "0", "0,00", recusa},
      {"sem_direito_sem_mudanca", 0, false, 1, "0,00", "0", "0,00", {}},
      {"liberado_pelo_supervisor", 0, true, 1, "8,00", "8", "8,00", {}},
  };
  for (const TCaso& c : casos) {
    TPagamento t(std::string("fecha_direito_") + c.nome, "80.00",
                 "PDV_PERMITEDESCONTO = " + std::to_string(c.permiteDesconto));
    TfrmFechaPDVLogic& p = t.Abre();
    if (c.direito46) {
      t.f.direitos.insert(46);
      ASSERT_TRUE(p.LiberaDesconto()) << c.nome;
    } else if (c.permiteDesconto == 0) {
      // Refused: the field stays disabled, yet its text is set as another way than typing would.
      EXPECT_FALSE(p.LiberaDesconto()) << c.nome;
    }
    t.Mensagens();
    p.Tela().rgDesconto = c.tipo;
    p.Tela().edDesconto = c.digitado;
    p.edDescontoExit();
    EXPECT_EQ(t.Doc("VALORDESCONTOS_NF"), c.descontoNF) << c.nome;
    EXPECT_EQ(p.Tela().edDesconto, c.campo) << c.nome;
    EXPECT_EQ(t.Mensagens(), c.mensagens) << c.nome;
  }
}

// The money fields: a discount in percent of the base becomes money, a discount of the whole base
// is refused and leaves the sale as it was, the service fee keeps four decimals, the split takes the
// net total with its thousands dot.
TEST(TfrmFechaPDVLogic, DiscountFeesAndSplit) {
  {
    TPagamento t("fecha_desconto", "80.00", "PDV_PERMITEDESCONTO = 1");
    TfrmFechaPDVLogic& p = t.Abre();
    p.Tela().rgDesconto = 0;
    p.Tela().edDesconto = "10";
    p.edDescontoExit();
    EXPECT_EQ(p.Tela().edDesconto, "8,00");
    EXPECT_EQ(p.Tela().rgDesconto, 1);
    EXPECT_EQ(t.Doc("VALORDESCONTOS_NF"), "8");
    EXPECT_EQ(t.Doc("VALORTOTAL"), "72");
    EXPECT_EQ(p.Tela().edValorOP, "72,00");
    // A discount of the whole base is refused: the sale keeps its 8,00.
    p.Tela().edDesconto = "80,00";
    p.edDescontoExit();
    EXPECT_EQ(t.Mensagens(), std::vector<std::string>{"INF Desconto não pode ser maior que a base de cálculo de desconto!"});
    EXPECT_EQ(t.Doc("VALORDESCONTOS_NF"), "8");
    EXPECT_EQ(t.Doc("VALORTOTAL"), "72");
    EXPECT_EQ(p.Tela().edDesconto, "8,00");
    // Removing a payment after a discount goes back to the items' own discounts.
    ASSERT_TRUE(t.Adiciona(90, "30,00"));
    ASSERT_TRUE(t.Adiciona(90, "20,00"));
    p.RemoveOperacao();
    EXPECT_EQ(t.Linhas(), std::vector<std::string>{});
    EXPECT_EQ(t.Doc("VALORTOTAL"), "80");
  }
  {
    TPagamento t("fecha_taxa", "55.55", "G_UTILIZATAXA = 1, G_TAXAPERCENTUAL = 10");
    TfrmFechaPDVLogic& p = t.Abre();
    // The fee keeps four decimals; the sale's recalculation then gives each item its share in centavos.
    EXPECT_EQ(CurrToStr(TfrmFechaPDVLogic::TaxaServicoConfigurada(p.Config(), Currency::Parse("55.55"))), "5,555");
    EXPECT_EQ(p.Tela().edServico, "5,56");
    EXPECT_EQ(t.Doc("VALOROUTROS"), "5,56");
    EXPECT_EQ(t.Doc("VALORTOTAL"), "61,11");
  }
  {
    TPagamento t("fecha_divide", "1234.56");
    TfrmFechaPDVLogic& p = t.Abre();
    EXPECT_EQ(p.Tela().edDivComVLTOTAL, "1.234,56");
    p.Tela().edDivComQtde = "4";
    p.edDivComQtdeChange();
    EXPECT_EQ(p.Tela().edDivComVLUN, "308,64");
    t.f.janelas = {"TfrmDividirTotais"};
    EXPECT_TRUE(p.DividirTotais());
    EXPECT_EQ(t.f.abertas, std::vector<std::string>{"TfrmDividirTotais ValorTotal=1234,56"});
  }
}

// The couvert of the order slips of the sale: per person in money, or a percentage of the sale.
TEST(TfrmFechaPDVLogic, CouvertOfTheOrderSlips) {
  struct Caso {
    const char* nome;
    const char* config;
    const char* preco;
    std::vector<std::pair<int, const char*>> comandas;  // persons, VALORUNDCOUVERT
    const char* pessoas;
    const char* unitario;
    const char* couvert;
  };
  const Caso casos[] = {
      {"15,00 for 2 and 3 persons", "PDV_COUVERTVALOR = 15", "100.00", {{2, "15"}, {3, "15"}}, "5", "15,00", "75,00"},
      {"10 % on 200,00", "PDV_COUVERTPERCENTUAL = 10", "200.00", {{1, "10"}}, "1", "20,00", "20,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TPagamento t("fecha_couvert", c.preco, std::string("PDV_UTILIZACOUVERT = 1, ") + c.config);
    int id = 0;
    for (const auto& [pessoas, valor] : c.comandas) {
      ++id;
      t.f.Sql("INSERT INTO COMANDAS (ID, QNT_COUVERT, PAGACOUVER, VALORUNDCOUVERT) VALUES (" + std::to_string(id) + ", " +
              std::to_string(pessoas) + ", 1, " + valor + ")");
    }
    t.l = std::make_unique<TfrmPDVLogic>(t.f.Contexto());
    t.l->AbreTela();
    t.l->NovaVenda();
    t.l->edCodProdutoChange("10");
    t.l->EntraCodigo();
    for (int i = 1; i <= id; ++i) {
      t.l->cdsComandas.Append();
      t.l->cdsComandas.FieldByName("IDCOMANDA").AsInteger(i);
      t.l->cdsComandas.Post();
    }
    t.p = std::make_unique<TfrmFechaPDVLogic>(*t.l);
    t.p->Abre();
    EXPECT_EQ(t.p->Tela().edQtdeCouvert, c.pessoas);
    EXPECT_EQ(t.p->Tela().edValorUnitCouvert, c.unitario);
    EXPECT_EQ(t.p->Tela().edCouvert, c.couvert);
    EXPECT_EQ(FormatCurr("#,##0.00", t.l->cdsNF.FieldByName("COUVERT").AsCurrency()), c.couvert);
  }
}

// The customer's credit and loyalty credit, offered at the opening and once the dialog is visible,
// become payment rows of the sale.
TEST(TfrmFechaPDVLogic, CustomerAndLoyaltyCreditBecomePaymentRows) {
  const std::string config = "NF_BAIXACREDDEVOLAUT = 1, NF_OPBAIXACREDITO = 95, "
                             "FID_IDPERACAOBAIXACREDITO = 96, FID_IDOPERACAOBAIXADPL = 18, G_OPERACAOPRINCIPALVENDA = 90, "
                             "FID_COMPRAMINIMA = 0, FID_VALIDADECREDITO = 0, FID_PERCENTUALMAXIMOVENDA = 0";
  struct Caso {
    const char* nome;
    const char* preco;
    const char* credito;
    const char* fidelidade;  // "" none
    std::vector<const char*> respostas;
    std::vector<std::string> linhas;
    const char* valorOP;
  };
  const Caso casos[] = {
      {"30,00 on 100,00, asked twice", "100.00", "30", "", {"Sim", "Sim"}, {"95:30"}, "70,00"},
      {"150,00 on 100,00 pays it all", "100.00", "150", "", {"Sim", "Sim"}, {"95:100"}, "0,00"},
      {"loyalty 20,00 and credit 30,00 on 40,00", "40.00", "30", "20", {"Sim", "Sim", "Sim"}, {"96:20", "95:20"}, "0,00"},
      {"declining the credit skips the loyalty", "40.00", "30", "20", {"Sim", "Não"}, {}, "40,00"},
      {"the accepted credit keeps its row when the loyalty is declined", "100.00", "30", "20", {"Sim", "Sim", "Não"},
       {"95:30"}, "70,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TPagamento t("fecha_credito", c.preco,
                 config + ", NF_OBRIGACREDITO = 0" + (*c.fidelidade ? ", FID_USAFIDELIDADE = 1" : ", FID_USAFIDELIDADE = 0"));
    t.Credito(c.credito, 0);
    if (*c.fidelidade) t.Credito(c.fidelidade, 1);
    for (const char* r : c.respostas) std::string(r) == "Sim" ? t.f.seam.AnswerYes() : t.f.seam.AnswerNo();
    TfrmFechaPDVLogic& p = t.Abre({"10"}, 100);
    p.AposMostrar();
    EXPECT_EQ(t.Linhas(), c.linhas);
    EXPECT_EQ(p.Tela().edValorOP, c.valorOP);
    EXPECT_EQ(t.f.seam.PendingAnswers(), 0u);
  }
  // With the credit compulsory only notices are shown and the credit is used.
  TPagamento t("fecha_credito_obriga", "100.00", config + ", NF_OBRIGACREDITO = 1");
  t.Credito("30", 0);
  TfrmFechaPDVLogic& p = t.Abre({"10"}, 100);
  p.AposMostrar();
  EXPECT_EQ(t.Linhas(), std::vector<std::string>{"95:30"});
  EXPECT_EQ(t.Mensagens(), (std::vector<std::string>{"INF Esse cliente possui um crédito no valor de : R$30,00",
                                                     "INF Esse cliente possui um crédito no valor de : R$30,00"}));
}

// The confirmation: with no row the operation in the box pays the rest; a failed validation leaves
// the dialog ready for another try; the fields of the tab go into the sale.
TEST(TfrmFechaPDVLogic, ConfirmsThroughTheValidation) {
  TPagamento t("fecha_confirma");
  TfrmFechaPDVLogic& p = t.Abre();
  bool valida = false;
  int validacoes = 0;
  p.ValidaVenda = [&] {
    ++validacoes;
    return valida;
  };
  p.Tela().dbmmObservacao = " entregar cedo ";
  p.Tela().dbedPlaca = "abc1d23";
  EXPECT_FALSE(p.Confirma());
  EXPECT_FALSE(p.FGravando);
  EXPECT_TRUE(p.Tela().btnGravarHabilitado);
  EXPECT_EQ(t.Linhas(), std::vector<std::string>{"90:100"});
  EXPECT_EQ(t.l->cdsNF.FieldByName("OBSERVACAO").AsString(), "ENTREGAR CEDO");
  EXPECT_EQ(t.l->cdsNF.FieldByName("COMB_PLACA").AsString(), "ABC1D23");
  valida = true;
  EXPECT_TRUE(p.Confirma());
  EXPECT_TRUE(p.FGravando);
  EXPECT_FALSE(p.PodeCancelar());
  EXPECT_EQ(validacoes, 2);
  EXPECT_EQ(t.Linhas(), std::vector<std::string>{"90:100"});
}
