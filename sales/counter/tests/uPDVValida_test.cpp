// The checks of a sale before it is recorded, and its card and PIX payments.

#include "sales/counter/tests/uPDVFechaTestSupport.h"

#include "core/tests/uPixTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace fechamento_test;

namespace {

struct TCasoValida {
  const char* nome;
  std::function<void(TVendaPronta&)> prepara;
  std::vector<const char*> respostas;  // "S" yes, "N" no, in turn
  bool resultado;
  std::string mensagem;  // a notice shown ("" none)
  std::string direito;   // a right asked ("" none asked)
};

TEST(PDVValida, CasesOfTheValidationTable) {
  const TCasoValida casos[] = {
      {"a cash sale of model 02 passes", [](TVendaPronta&) {}, {}, true, "", ""},
      {"operations short of the total by one cent",
       [](TVendaPronta& v) { v.Operacao(90, 2, "99.99"); }, {}, false,
       "Valor das operações não confere com o total do documento!", ""},
      {"three instalments of 33,33 for a term part of 100",
       [](TVendaPronta& v) {
         v.APrazo(100, {"33.33", "33.33", "33.33"}, 30);
       }, {}, false, "Valor das parcelas não conferem com o total do documento", ""},
      {"three instalments of 33,33, 33,33 and 33,34 pass",
       [](TVendaPronta& v) { v.APrazo(100, {"33.33", "33.33", "33.34"}, 30); }, {}, true, "", ""},
      {"an instalment due today asks right 49 and fails when refused",
       [](TVendaPronta& v) { v.APrazo(100, {"100"}, 0); }, {}, false, "Data de parcela inválida!", "49"},
      {"an instalment due today passes with right 49",
       [](TVendaPronta& v) {
         v.APrazo(100, {"100"}, 0);
         v.t.f.direitos = {49};
       }, {}, true, "", "49"},
      {"a term part for the unidentified consumer",
       [](TVendaPronta& v) { v.APrazo(0, {"100"}, 30); }, {}, false,
       "Este cliente está bloqueado para operações a prazo!", ""},
      {"model 65 for an ICMS contributor",
       [](TVendaPronta& v) {
         v.Modelo("65");
         v.Cliente(101);
       }, {}, false, "Contribuintes de ICMS devem ser emitidas em modelo 55!", ""},
      {"model 55 for customer 1",
       [](TVendaPronta& v) {
         v.Modelo("55");
         v.Cliente(1);
       }, {}, false, "Você não pode emitir esse documento para CLIENTE DIVERSOS ou CLIENTE DE PARAMETRIZAÇÃO", ""},
      // The demo base's unnamed customer is person 1: a sale without customer looks nobody up.
      {"a sale without customer where the base has no person 0",
       [](TVendaPronta& v) { v.t.f.Sql("DELETE FROM PESSOAS WHERE CODIGO = 0"); }, {}, true, "", ""},
      {"a customer who does not exist", [](TVendaPronta& v) { v.Cliente(555); }, {}, false, "Pessoa não existe!", ""},
      {"the cash register closed meanwhile",
       [](TVendaPronta& v) { v.caixaAberto = false; }, {}, false, "O Caixa não está mais aberto", ""},
      {"a sale without number",
       [](TVendaPronta& v) { v.Doc("DOCUMENTO", Variant(0)); }, {}, false, "Preencha o campo de DOCUMENTO!!", ""},
      {"a seller required and missing",
       [](TVendaPronta& v) { v.Config("NFE_OBRIGAVENDEDOR = 1"); }, {}, false,
       "É obrigatório informar um vendedor!", ""},
      {"card and term together where the card makes a receivable",
       [](TVendaPronta& v) {
         v.Config("FIN_CARTAOGERADUPLICATA = 1");
         v.APrazo(100, {"100"}, 30);
         v.Doc("VALORCCREDITO", Variant(Currency::Parse("10")));
       }, {}, false, "Esse tipo de empresa você não pode utilizar a prazo e cartão na mesma venda", ""},
      {"fiscal stock short, right 100 refused",
       [](TVendaPronta& v) {
         v.Config("PROD_BLOQUEIAESTOQUEFISCALZERO = 1");
         v.Estoque(10, "0");
         v.Modelo("65");
       }, {}, false, "", "100"},
      // The release lets the product through; the sum of the operations is still checked.
      {"fiscal stock short, right 100 released, the later checks still run",
       [](TVendaPronta& v) {
         v.Config("PROD_BLOQUEIAESTOQUEFISCALZERO = 1");
         v.Estoque(10, "0");
         v.Modelo("65");
         v.t.f.direitos = {100};
         v.Operacao(90, 2, "99.99");
       }, {}, false, "Valor das operações não confere com o total do documento!", "100"},
      {"fiscal stock short, right 100 released",
       [](TVendaPronta& v) {
         v.Config("PROD_BLOQUEIAESTOQUEFISCALZERO = 1");
         v.Estoque(10, "0");
         v.Modelo("65");
         v.t.f.direitos = {100};
       }, {}, true, "", "100"},
      {"fiscal stock short, only a warning",
       [](TVendaPronta& v) {
         v.Config("PROD_AVISAESTOQUEFISCALABAIXO = 1");
         v.Estoque(10, "0");
         v.Modelo("65");
       }, {}, true, "Produto: Num:1 ARROZ 5KG com estoque CONTÁBIL insuficiente para esta venda", ""},
      {"a line discount above the product's maximum, released product by product and refused",
       [](TVendaPronta& v) {
         v.t.f.Sql("UPDATE PRODUTOS SET DESCONTOMAXIMO = 5 WHERE CODIGO = 10");
         v.Item("DESCONTO_RATEIO", "10");
         v.t.l->Variavel.BASEDESCONTO = Currency::Parse("100");
       }, {"S"}, false, "", "19"},
      {"a line discount above the maximum, one release for all",
       [](TVendaPronta& v) {
         v.t.f.Sql("UPDATE PRODUTOS SET DESCONTOMAXIMO = 5 WHERE CODIGO = 10");
         v.Item("DESCONTO_RATEIO", "10");
         v.t.l->Variavel.BASEDESCONTO = Currency::Parse("100");
         v.t.f.direitos = {19};
       }, {"N"}, true, "", "19"},
  };
  for (const TCasoValida& c : casos) {
    TVendaPronta v("pdv-valida");
    c.prepara(v);
    for (const char* r : c.respostas) (*r == 'S') ? v.t.f.seam.AnswerYes() : v.t.f.seam.AnswerNo();
    EXPECT_EQ(v.t.l->ValidaNF(), c.resultado) << c.nome << "\n" << v.Mostradas();
    const std::string mostradas = v.Mostradas();
    if (!c.mensagem.empty())
      EXPECT_NE(mostradas.find(c.mensagem), std::string::npos) << c.nome << "\n" << mostradas;
    else
      EXPECT_EQ(mostradas, "") << c.nome;
    if (!c.direito.empty())
      EXPECT_TRUE(v.Pediu(std::stoi(c.direito))) << c.nome;
    else
      EXPECT_TRUE(v.t.f.pedidos.empty()) << c.nome;
  }
}

// The payment dialog validates the sale and the closing validates it again: a line discount above
// the product's maximum is released once, for the sale or for the product as the cashier answers, and
// the second validation asks nothing; a release for the sale that is refused is not asked again for
// the product. A larger discount afterwards is a new release.
TEST(PDVValida, ADiscountReleaseIsAskedOnceForEachProduct) {
  struct {
    const char* nome;
    const char* resposta;  // to "liberar produto a produto?"
    bool libera;
    bool resultado;
  } const casos[] = {
      {"one release for the sale", "N", true, true},
      {"one release for the product", "S", true, true},
      {"the release for the sale refused", "N", false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TVendaPronta v("pdv-valida-libera");
    v.t.f.Sql("UPDATE PRODUTOS SET DESCONTOMAXIMO = 5 WHERE CODIGO = 10");
    v.Item("DESCONTO_RATEIO", "10");
    v.t.l->Variavel.BASEDESCONTO = Currency::Parse("100");
    if (c.libera) v.t.f.direitos = {19};
    (*c.resposta == 'S') ? v.t.f.seam.AnswerYes() : v.t.f.seam.AnswerNo();
    EXPECT_EQ(v.t.l->ValidaNF(), c.resultado) << v.Mostradas();
    EXPECT_EQ(v.t.f.pedidos.size(), 1u) << v.Mostradas();
    if (!c.libera) continue;
    EXPECT_TRUE(v.t.l->ValidaNF()) << v.Mostradas();
    EXPECT_EQ(v.t.f.pedidos.size(), 1u) << "the closing's validation asked again";
    v.Item("DESCONTO_RATEIO", "12");
    v.t.f.seam.AnswerNo();
    EXPECT_TRUE(v.t.l->ValidaNF()) << v.Mostradas();
    EXPECT_EQ(v.t.f.pedidos.size(), 2u) << "a larger discount is released again";
  }
}

// A card operation that goes to the payment manager is charged once: the authorisation stays on the
// row and a second validation (the closing's) does not charge it again. A refusal is no payment.
TEST(PDVValida, ChargesACardOnceAndRefusesARefusedOne) {
  TVendaPronta v("pdv-valida-cartao");
  v.t.f.Sql("UPDATE OPERACOES SET REALIZATEF = 1, GERENCIADOR = 1 WHERE CODIGO = 91");
  v.Operacao(91, 14, "100");
  std::vector<std::string> cobrancas;
  v.t.l->EfetuaTEF = [&](int gerenciador, int documento, Currency valor) {
    cobrancas.push_back(std::to_string(gerenciador) + " " + std::to_string(documento) + " " + CurrToStr(valor));
    return std::string("NSU123");
  };
  ASSERT_TRUE(v.t.l->ValidaNF()) << v.Mostradas();
  ASSERT_TRUE(v.t.l->ValidaNF()) << v.Mostradas();
  EXPECT_EQ(cobrancas, std::vector<std::string>{"1 7 100"});
  EXPECT_EQ(v.t.l->cdsOperacaoNF.FieldByName("AUTORIZACAO").AsString(), "NSU123");
  EXPECT_TRUE(v.t.l->PagamentoCapturado());

  TVendaPronta r("pdv-valida-cartao");
  r.t.f.Sql("UPDATE OPERACOES SET REALIZATEF = 1, GERENCIADOR = 1 WHERE CODIGO = 91");
  r.Operacao(91, 14, "100");
  r.t.l->EfetuaTEF = [](int, int, Currency) -> std::string { throw Exception("Transação Negada"); };
  EXPECT_FALSE(r.t.l->ValidaNF());
  EXPECT_NE(r.Mostradas().find("#CARTAO - Erro no cartão"), std::string::npos) << r.Mostradas();
  EXPECT_FALSE(r.t.l->PagamentoCapturado());
}

// A PIX row is charged once for its value and payer; the row keeps the account's bank. A charge not
// paid fails the validation.
TEST(PDVValida, ChargesAPixOnceAndFailsWhenNotPaid) {
  TVendaPronta v("pdv-valida-pix");
  v.Operacao(90, 47, "100");
  v.t.l->Variavel.PAGADORPIXNOME = "JOSE PAGADOR";
  v.t.l->Variavel.PAGADORPIXCPFCNPJ = "529.982.247-25";
  std::vector<std::string> cobrancas;
  v.t.l->CobraPix = [&](TDadosPIX& d) {
    cobrancas.push_back(d.VALOR + " " + d.PAGADOR_NOME + " " + d.PAGADOR_CPFCNPJ);
    d.CHAVEPIX = "chave@loja.com";
    d.IDBANCO_PIX = 3;
    d.IDBANCO = 7;
    d.QRCODE_ESTATICO = true;
    return true;
  };
  ASSERT_TRUE(v.t.l->ValidaNF()) << v.Mostradas();
  ASSERT_TRUE(v.t.l->ValidaNF()) << v.Mostradas();
  EXPECT_EQ(cobrancas, std::vector<std::string>{"100 JOSE PAGADOR 52998224725"});
  EXPECT_EQ(v.t.l->cdsOperacaoNF.FieldByName("IDBANCO").AsInteger(), 7) << "the account's bank, not the account";
  EXPECT_TRUE(v.t.l->Variavel.PIX);

  TVendaPronta r("pdv-valida-pix");
  r.Operacao(90, 47, "100");
  r.t.l->CobraPix = [](TDadosPIX&) { return false; };
  EXPECT_FALSE(r.t.l->ValidaNF());
  EXPECT_NE(r.Mostradas().find("Pix não efetuado"), std::string::npos) << r.Mostradas();
}

// A product locked by another counter: the cashier is warned and the item stays in the sale.
TEST(PDVValida, ADeadlockWarnsAndKeepsTheItem) {
  TVendaPronta v("pdv-valida-deadlock");
  v.caixaAberto = false;
  v.t.l->cdsProdutosNF.First();
  v.erroCaixa = "lock conflict on no wait transaction; deadlock; update conflicts with concurrent update";
  EXPECT_FALSE(v.t.l->ValidaNF());
  EXPECT_NE(v.Mostradas().find("está em uso em outro terminal."), std::string::npos) << v.Mostradas();
  EXPECT_EQ(v.t.l->cdsProdutosNF.RecordCount(), 1);
}

}  // namespace

// The counter's PIX charge over the core's routines: what each kind of account gives the QR
// screen, and what reaches the sale when it closes paid or not.
TEST(PDVCobraPix, ChargesThroughTheCompanysAccountAndAnswersWhatTheQRScreenSaw) {
  struct TCaso {
    const char* nome;
    int tipoPSP;        // -1: no account; 99: a static account and a Mercado Pago one
    int escolhe;        // with several accounts: the account picked (its provider kind), -1 none
    int fechaCom;       // the QR screen's modal result
    bool pago, mostrouQR, estatico, dinamico;
    const char* mensagem;
  };
  const TCaso casos[] = {
      {"no active account", -1, -1, 1, false, false, false, false, "Nenhuma conta PIX ativa cadastrada para a empresa!"},
      {"a static code confirmed", 0, -1, 1, true, true, true, false, ""},
      {"a static code given up", 0, -1, 2, false, true, true, false, ""},
      {"a Mercado Pago charge paid", 13, -1, 1, true, true, false, true, ""},
      {"several accounts, Mercado Pago picked", 99, 13, 1, true, true, false, true, ""},
      {"several accounts, the static one picked", 99, 0, 1, true, true, true, false, ""},
      // A static code needs an account's key: with none picked the cashier is told.
      {"several accounts, none picked", 99, -1, 1, false, false, false, false, "Não foi possível montar o QR Code do PIX!"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    pix_test::PixFixture f;
    const int estatica = c.tipoPSP == 0 || c.tipoPSP == 99 ? f.Conta(0, "11222333000181", 3) : 0;
    const int mercadoPago = c.tipoPSP == 13 || c.tipoPSP == 99 ? f.ContaMercadoPago() : 0;
    f.dados.VALOR = "25,9";
    f.dados.IDPESSOA = "0";
    f.dados.NOMEPESSOA = "CONSUMIDOR";
    std::string payload;
    bool mostrou = false;
    int escolhas = 0;
    const bool pago = CobraPixPDV(
        *f.dm, *f.psp, f.dados,
        [&](TDadosPIX& d) {
          mostrou = true;
          payload = d.QRCODETXT;
          return c.fechaCom;
        },
        [&](TDadosPIX& d) {
          ++escolhas;
          if (c.escolhe < 0) return false;
          d.IDBANCO_PIX = c.escolhe == 13 ? mercadoPago : estatica;
          d.PSP = c.escolhe;
          return true;
        });
    EXPECT_EQ(escolhas, c.tipoPSP == 99 ? 1 : 0);
    EXPECT_EQ(pago, c.pago);
    EXPECT_EQ(mostrou, c.mostrouQR);
    EXPECT_EQ(f.dados.QRCODE_ESTATICO, c.estatico);
    EXPECT_EQ(f.dados.QRCODE_DINAMICO, c.dinamico);
    if (c.mostrouQR) {
      EXPECT_FALSE(payload.empty()) << "the QR screen gets the payload";
      EXPECT_GT(f.dados.IDBANCO_PIX, 0);
    }
    if (c.dinamico) { EXPECT_FALSE(f.dados.TXID.empty()); }
    if (c.estatico) { EXPECT_NE(payload.find("25.9"), std::string::npos) << payload; }
    const std::vector<std::string> textos = f.seam.MessageTexts();
    EXPECT_EQ(textos.empty() ? std::string() : textos.front(), std::string(c.mensagem));
  }
}
