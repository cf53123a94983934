// The PIX account register on screen, tried as a user would: a new Mercado Pago account typed by
// keyboard, a key of no kind refused, the key's kind shown while it is typed, the token stored.

#include "registers/uCadChavePix.h"

#include "registers/tests/uCadastroTestSupport.h"

#include "platform/testing/ui/FormDriver.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace cadastro_test;

namespace {

class CadChavePix : public TCadastroBase {
protected:
  CadChavePix() : m_segredos(m_exe.Dir() + "/Config/quelvar.key")
  {
    quelvar::testing::EnsureApplication();
    startup_test::AddEmpresa(m_base.Params(), 1, "MERCADINHO LTDA");
    Run("INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (4, 'MERCADO PAGO', 1)");
  }
  std::unique_ptr<TfrmCadChavePix> Form()
  {
    TCadastroTela t;
    t.dm = m_dm.get();
    t.Mensagem = &m_msg;
    t.Relatorio = &m_rel;
    t.Contexto.User = kUsuarioTotal;
    t.Contexto.Empresa = 1;
    return std::make_unique<TfrmCadChavePix>(nullptr, t, nullptr, m_segredos);
  }
  crypto::TSecretStore m_segredos;
};

} // namespace

TEST_F(CadChavePix, NewAccountTypedByKeyboard)
{
  auto form = Form();
  quelvar::testing::TKeyboardWalk walk(
      *form,
      Sondas("SELECT TIPOPSP || '|' || CHAVEPIX || '|' || TIPOCHAVE || '|' || BANCONOME || '|' || NOMERECEBEDOR || '|' || "
             "CIDADERECEBEDOR || '|' || UFRECEBEDOR || '|' || DURACAOPIX FROM BANCO_PIX"),
      "registers/CadChavePix/walk");
  auto tipo = [&] { return form->findChild<QLabel*>("lbTipoChave")->text().toStdString(); };
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta", .Png = "01-lista.png"},
      {.Do = "<F4>", .Focus = "cbPSP", .Page = "pnCadastro"},
      {.Do = "m<Enter>", .Focus = "dbeChavePix"},
      {.Do = "loja", .Focus = "dbeChavePix"},
  });
  EXPECT_EQ(tipo(), "Inválida");
  walk.Run({
      {.Do = "<Alt+G>", .Focus = "dbeChavePix", .Page = "pnCadastro",
       .Message = "INF_OTHER A chave PIX \"loja\" é inválida: informe um e-mail, CPF, CNPJ, celular (+55) ou chave aleatória.",
       .Row = "", .Png = "02-chave-invalida.png"},
      {.Do = "@mercadinho.com.br", .Focus = "dbeChavePix"},
  });
  EXPECT_EQ(tipo(), "E-mail");
  EXPECT_TRUE(form->findChild<QWidget*>("edAccessToken")->isVisible());
  EXPECT_FALSE(form->findChild<QWidget*>("edClientSecret")->isVisible());
  walk.Run({
      {.Do = "<Enter><Down><Enter>mercadinho<Enter>80000000<Enter>", .Focus = "btnCEP"},
      {.Do = "<Tab>curitiba<Enter>pr<Enter><Ctrl+A>3<Enter>", .Focus = "edAccessToken"},
      {.Do = "APP_USR-1<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta",
       .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "13|loja@mercadinho.com.br|1|MERCADO PAGO|MERCADINHO|CURITIBA|PR|3", .Png = "03-gravado.png"},
  });
  EXPECT_EQ(m_segredos.Decrypt(Le("SELECT ACCESSTOKEN FROM PSP_MERCADOPAGO")), "APP_USR-1");
}
