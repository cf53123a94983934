// The stand-alone PIX charge: the payer defaults, the account's kind choosing a static code or a
// charge at the provider, and what the user is told when there is nothing to charge with.

#include "registers/uPixLogic.h"

#include "core/tests/uPixTestSupport.h"

#include <gtest/gtest.h>

using pix_test::PixFixture;

namespace {

class PixLogic : public ::testing::Test, public PixFixture {
public:
  PixLogic()
  {
    PixPagadorCodigo.clear();
    PixPagadorNome.clear();
  }
  ~PixLogic()
  {
    PixPagadorCodigo.clear();
    PixPagadorNome.clear();
  }
  // The logic whose QR screen records the charge it was shown and answers `resultado`.
  std::unique_ptr<TfrmPixLogic> Logic(int resultado = 1)
  {
    return std::make_unique<TfrmPixLogic>(*dm, *psp, dados, [this, resultado](TDadosPIX& d) {
      mostrados.push_back(d);
      return resultado;
    }, [this](TDadosPIX& d) {
      d.PSP = 13;
      d.IDBANCO_PIX = escolhida;
      return escolhida > 0;
    });
  }
  std::vector<TDadosPIX> mostrados;
  int escolhida = -1;
};

} // namespace

TEST_F(PixLogic, NothingToChargeWithIsSaid)
{
  auto l = Logic();
  EXPECT_FALSE(l->GeraPix(Currency(), ""));
  EXPECT_FALSE(l->GeraPix(Currency::Parse("10"), ""));
  EXPECT_EQ(seam.MessageTexts(),
            (std::vector<std::string>{"Informe o valor do PIX!", "Nenhuma conta PIX ativa cadastrada para a empresa!"}));
  EXPECT_TRUE(mostrados.empty());
}

TEST_F(PixLogic, StaticAccountShowsACodeForTheUnnamedPayer)
{
  Conta(0, "11.222.333/0001-81", 3);
  auto l = Logic();
  EXPECT_EQ(l->NomePagador(), "CLIENTE DIVERSO");
  ASSERT_TRUE(l->GeraPix(Currency::Parse("12,30"), "Conserto"));
  ASSERT_EQ(mostrados.size(), 1u);
  const TDadosPIX& d = mostrados[0];
  EXPECT_TRUE(d.QRCODE_ESTATICO);
  EXPECT_FALSE(d.QRCODE_DINAMICO);
  EXPECT_EQ(d.IDPESSOA, "0");
  EXPECT_EQ(d.NOMEPESSOA, "CLIENTE DIVERSO");
  EXPECT_EQ(d.VALOR, "12,3");
  EXPECT_EQ(d.DESCRICAO, "Conserto");
  EXPECT_NE(d.QRCODETXT.find("11222333000181"), std::string::npos);
}

TEST_F(PixLogic, PickedPayerWithValidDocumentGoesToTheProvider)
{
  Sql("INSERT INTO PESSOAS (CODIGO, NOME, CPFCNPJ) VALUES (70, 'JOAO DA SILVA', '529.982.247-25')");
  const int mp = ContaMercadoPago();
  Conta(0, "11.222.333/0001-81", 3);  // two accounts: the user chooses
  PixPagadorCodigo = "70";
  PixPagadorNome = "JOAO DA SILVA";
  escolhida = mp;
  auto l = Logic();
  ASSERT_TRUE(l->GeraPix(Currency::Parse("40"), ""));
  ASSERT_EQ(mostrados.size(), 1u);
  EXPECT_TRUE(mostrados[0].QRCODE_DINAMICO);
  EXPECT_EQ(mostrados[0].PAGADOR_NOME, "JOAO DA SILVA");
  EXPECT_EQ(mostrados[0].IDPESSOA, "70");
  EXPECT_EQ(psp->REVuPSPMercadoPago1.epCob.CobSolicitada.devedor.cpf, "52998224725");

  escolhida = -1;
  EXPECT_FALSE(l->GeraPix(Currency::Parse("40"), "")) << "no account chosen: no charge";
  EXPECT_EQ(mostrados.size(), 1u);
}

TEST_F(PixLogic, UnpaidChargeIsNotAccepted)
{
  ContaMercadoPago();
  auto l = Logic(2);
  EXPECT_FALSE(l->GeraPix(Currency::Parse("5"), ""));
  EXPECT_EQ(mostrados.size(), 1u);
}
