#include "core/payments/uRotinasPIX.h"

#include "core/tests/uPixTestSupport.h"

#include "platform/db/Query.h"

#include <gtest/gtest.h>

using namespace startup_test;
using pix_test::PixFixture;


TEST(RotinasPIX, KeyTypeOfTypedKeys)
{
  const std::pair<const char*, int> casos[] = {
      {"529.982.247-25", 2},          // a valid CPF with its dots and dash
      {"529.982.247-26", 0},          // a CPF with a wrong check digit
      {"11.222.333/0001-81", 3},      // CNPJ
      {"11222333000182", 0},
      {"+5511987654321", 4},          // "+55" and 11 more digits
      {"+55119876543", 0},            // 11 digits: not a CPF
      {"+5511987654", 5},             // too short for a phone: digits only
      {"joao.2024@exemplo.com.br", 1},
      {"joao@exemplo", 0},
      {"ABCDEFGH", 0},                // letters only, no "@"
      {"123e4567-e89b-12d3-a456-426614174000", 5},
      {"", 0},
      {"   ", 0},
  };
  for (const auto& [chave, tipo] : casos) EXPECT_EQ(TipoChavePix(chave), tipo) << "'" << chave << "'";
}

TEST(RotinasPIX, RefundIdTurnsEveryUpperCaseE)
{
  EXPECT_EQ(IdDevolucaoPix("E18236120202405011530aEbE1"), "D18236120202405011530aDbD1");
}

TEST(RotinasPIX, ActiveAccountsOfTheCompany)
{
  PixFixture f;
  f.dados.IDBANCO_PIX = 77;
  EXPECT_EQ(f.rotinas->BuscaTipoPSP(), -1);
  f.Conta(7, "x@y.com", 1, 0);  // inactive
  f.Conta(1, "x@y.com", 1, 1, 2);  // another company
  EXPECT_EQ(f.rotinas->BuscaTipoPSP(), -1);
  const int id = f.Conta(13, "loja@mercadinho.com.br", 1);
  EXPECT_EQ(f.rotinas->BuscaTipoPSP(), 13);
  EXPECT_EQ(f.dados.IDBANCO_PIX, id);
  f.dados.IDBANCO_PIX = 77;
  f.Conta(0, "11222333000181", 3);
  EXPECT_EQ(f.rotinas->BuscaTipoPSP(), 99);
  EXPECT_EQ(f.dados.IDBANCO_PIX, 77);
}

TEST(RotinasPIX, StaticPayloadWritesTheAmountWithoutTrailingZeros)
{
  PixFixture f;
  const int id = f.Conta(0, "529.982.247-25", 2);
  f.dados.IDBANCO_PIX = id;
  ASSERT_TRUE(f.rotinas->MontaPixEstatico(42, "MARIA", "1234", Currency::Parse("10,50")));
  EXPECT_EQ(f.dados.VALOR, "10,5");
  EXPECT_EQ(f.dados.CHAVEPIX, "52998224725");
  EXPECT_EQ(f.dados.DESCRICAO, "Ref. Doc: 1234");
  EXPECT_EQ(f.dados.RAZAO, "MERCADINHO B");
  EXPECT_EQ(f.dados.CIDADE, "SAO PAUL");
  EXPECT_EQ(f.dados.DURACAO_PIX, 7);
  EXPECT_EQ(f.dados.TXID.size(), 14u);
  EXPECT_EQ(f.dados.IDPESSOA, "42");
  const std::string& p = f.dados.QRCODETXT;
  EXPECT_NE(p.find("540410.5"), std::string::npos) << p;
  EXPECT_NE(p.find("52998224725"), std::string::npos) << p;
  EXPECT_NE(p.find("MERCADINHO B"), std::string::npos) << p;
  EXPECT_EQ(p.substr(p.size() - 8, 4), "6304");
}

TEST(RotinasPIX, DynamicChargeThenRefundThroughTheProvider)
{
  PixFixture f;
  const int id = f.ContaMercadoPago();
  f.Prepara(id);
  EXPECT_EQ(f.psp->REVuPixCD1.PSP(), &f.psp->REVuPSPMercadoPago1);
  EXPECT_EQ(f.psp->REVuPixCD1.Ambiente, TREVuPixAmbiente::ambProducao);
  EXPECT_EQ(f.psp->REVuPixCD1.Recebedor.Cidade, "SAO PAULO");
  EXPECT_NE(f.psp->REVuPSPMercadoPago1.AccessToken, f.fake.Options().AccessToken) << "kept encrypted";

  f.dados.VALOR = "25,90";
  f.dados.PAGADOR_NOME = "JOSE DA SILVA";
  f.dados.PAGADOR_CPFCNPJ = "529.982.247-25";
  ASSERT_TRUE(f.rotinas->CriaCobrancaPix()) << f.seam.MessageTexts().size();
  EXPECT_FALSE(f.dados.TXID.empty());
  EXPECT_FALSE(f.dados.QRCODETXT.empty());
  EXPECT_FALSE(f.dados.PIX_CANCELADO);
  const auto& cob = f.psp->REVuPSPMercadoPago1.epCob.CobSolicitada;
  EXPECT_EQ(cob.devedor.cpf, "52998224725");
  EXPECT_TRUE(cob.devedor.cnpj.empty());
  EXPECT_EQ(cob.chave, "loja@mercadinho.com.br");
  EXPECT_EQ(cob.calendario.expiracao, 3600);

  const std::string e2e = f.fake.Pagar(f.dados.TXID);
  ASSERT_EQ(e2e[0], 'E');
  EXPECT_TRUE(f.rotinas->DevolvePix(e2e, Currency::Parse("25,90")));
  bool viuDevolucao = false;
  for (const auto& x : f.fake.Recebidas())
    if (x.Method == "PUT" && x.Path.find("/devolucao/") != std::string::npos) {
      viuDevolucao = true;
      EXPECT_EQ(x.Path.substr(x.Path.rfind('/') + 1), IdDevolucaoPix(e2e));
      EXPECT_EQ(x.Path.substr(x.Path.rfind('/') + 1, 1), "D");
    }
  EXPECT_TRUE(viuDevolucao);

  // More than was paid: the provider refuses, and the user sees why.
  EXPECT_FALSE(f.rotinas->DevolvePix(e2e, Currency::Parse("99,00")));
  ASSERT_FALSE(f.seam.Shown().empty());
  EXPECT_NE(f.seam.Shown().back().Text.find("supera"), std::string::npos);
}

TEST(RotinasPIX, ChargeThatCannotBeBuiltIsNotSent)
{
  PixFixture f;
  f.Prepara(f.ContaMercadoPago());
  const struct {
    const char* nome;
    const char* doc;
    const char* valor;
  } casos[] = {{"JOSE DA SILVA", "", "10,00"}, {"", "", "abc"}};
  for (const auto& c : casos) {
    f.dados.PIX_CANCELADO = false;
    f.dados.QRCODETXT = "anterior";
    f.dados.PAGADOR_NOME = c.nome;
    f.dados.PAGADOR_CPFCNPJ = c.doc;
    f.dados.VALOR = c.valor;
    EXPECT_FALSE(f.rotinas->CriaCobrancaPix()) << c.nome << c.valor;
    EXPECT_TRUE(f.dados.PIX_CANCELADO);
    EXPECT_EQ(f.dados.QRCODETXT, "anterior");
  }
  EXPECT_EQ(f.ChamadasCob(), 0);
}

TEST(RotinasPIX, PayerDocumentGoesAsCpfOrCnpjByLength)
{
  PixFixture f;
  f.Prepara(f.ContaMercadoPago());
  f.dados.VALOR = "5";
  f.dados.PAGADOR_NOME = "MERCADO SA";
  f.dados.PAGADOR_CPFCNPJ = "11.222.333/0001-81";
  ASSERT_TRUE(f.rotinas->CriaCobrancaPix());
  const auto& cob = f.psp->REVuPSPMercadoPago1.epCob.CobSolicitada;
  EXPECT_EQ(cob.devedor.cnpj, "11222333000181");
  EXPECT_TRUE(cob.devedor.cpf.empty());
}

TEST(RotinasPIX, ProviderRefusalIsShownAndCancelsTheCharge)
{
  PixFixture f;
  f.Prepara(f.ContaMercadoPago());
  f.fake.ResponderProximaCom({403, R"({"title":"Acesso negado","status":403})", "application/problem+json"});
  f.dados.VALOR = "5";
  EXPECT_FALSE(f.rotinas->CriaCobrancaPix());
  EXPECT_TRUE(f.dados.PIX_CANCELADO);
  ASSERT_FALSE(f.seam.Shown().empty());
  EXPECT_NE(f.seam.Shown().back().Text.find("Acesso negado"), std::string::npos);
}

TEST(RotinasPIX, DynamicPathHandsTheKeyInTheProviderForm)
{
  struct {
    const char* chave;
    int tipo;
    const char* paraPSP;
  } casos[] = {
      {"Loja@Mercadinho.com.br", 1, "Loja@Mercadinho.com.br"},
      {"529.982.247-25", 2, "52998224725"},
      {"11.222.333/0001-81", 3, "11222333000181"},
      {"+55 (11) 98765-4321", 4, "+5511987654321"},
      {"123e4567-e89b-12d3-a456-426614174000", 5, "123e4567-e89b-12d3-a456-426614174000"},
  };
  PixFixture f;
  for (const auto& c : casos) {
    const int id = f.ContaMercadoPago(c.chave, c.tipo);
    f.rotinas->CarregaRecebedorPix(13, id);
    EXPECT_EQ(f.dados.CHAVEPIX, c.paraPSP) << c.chave;
    f.dados.TIPOCHAVEPIX = c.tipo;
    f.dados.CHAVEPIX = c.chave;
    ASSERT_TRUE(f.rotinas->ConfiguraPSPPix(13, id));
    EXPECT_EQ(f.psp->REVuPSPMercadoPago1.ChavePIX, c.paraPSP) << c.chave;
  }
}

TEST(RotinasPIX, ReceiverOfEachProviderAccount)
{
  PixFixture f;
  const int pag = f.Conta(7, "pag@loja.com", 1);
  f.Sql("INSERT INTO PSP_PAGSEGURO (IDBANCO_PIX, CLIENT_ID) VALUES (" + std::to_string(pag) + ", 'cli')");
  const int outro = f.Conta(2, "bradesco@loja.com", 1);
  f.dados.IDPIX = 9;
  f.rotinas->CarregaRecebedorPix(7, pag);
  EXPECT_EQ(f.dados.CHAVEPIX, "pag@loja.com");
  EXPECT_EQ(f.dados.RECEBEDOR_NOME, "MERCADINHO BOM PRECO");
  EXPECT_EQ(f.dados.IDPIX, -1) << "cleared first";
  f.dados.CHAVEPIX = "mantida";
  f.rotinas->CarregaRecebedorPix(2, outro);
  EXPECT_EQ(f.dados.CHAVEPIX, "mantida");
  EXPECT_FALSE(f.rotinas->ConfiguraPSPPix(2, outro));
  EXPECT_FALSE(f.rotinas->ConfiguraPSPPix(1, outro)) << "no Sicredi credentials";
  ASSERT_TRUE(f.rotinas->ConfiguraPSPPix(7, pag));
  EXPECT_EQ(f.psp->REVuPSPPagSeguro1.ClientID, "cli");
}

TEST(RotinasPIX, StatusIsStoredAtOnce)
{
  PixFixture f;
  f.Sql("INSERT INTO PIX (ID, STATUS, VALOR) VALUES (5, 'N', 10)");
  f.rotinas->AtualizaStatusPix(5, "P");
  db::Connection c(f.base.Params());
  c.Connect();
  db::Query q(c);
  q.SQL("SELECT STATUS FROM PIX WHERE ID = 5");
  q.Open();
  EXPECT_EQ(q.FieldByName("STATUS").AsString(), "P");
}

TEST(RotinasPIX, ClearSetsTheStartingValues)
{
  TDadosPIX d;
  d.TXID = "x";
  d.PSP = 13;
  d.DURACAO_PIX = 30;
  d.PIX_APROVADO = true;
  d.Clear();
  EXPECT_EQ(d.TXID, "");
  EXPECT_EQ(d.PSP, -1);
  EXPECT_EQ(d.IDBANCO, -1);
  EXPECT_EQ(d.IDPIX, -1);
  EXPECT_EQ(d.IDBANCO_PIX, -1);
  EXPECT_EQ(d.DURACAO_PIX, 5);
  EXPECT_FALSE(d.PIX_APROVADO);
}
