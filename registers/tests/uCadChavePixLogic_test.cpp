// The PIX account register's own rules: the key's kind as it is typed, a key of no kind refused,
// the provider's credentials kept with the account and their secrets stored encrypted.

#include "registers/uCadChavePixLogic.h"

#include "registers/tests/uCadastroTestSupport.h"

#include <gtest/gtest.h>

using namespace cadastro_test;

namespace {

class CadChavePixLogic : public TCadastroBase {
protected:
  CadChavePixLogic() : m_segredos(m_exe.Dir() + "/Config/quelvar.key")
  {
    startup_test::AddEmpresa(m_base.Params(), 1, "MERCADINHO LTDA");
    Run("INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (3, 'SICREDI', 1)");
    Run("INSERT INTO BANCO (CODIGO, DESCRICAO, EMPRESA) VALUES (4, 'MERCADO PAGO', 1)");
  }
  std::unique_ptr<TfrmCadChavePixLogic> Logic()
  {
    auto l = std::make_unique<TfrmCadChavePixLogic>(*m_dm, m_msg, m_rel, kUsuarioTotal, 1, nullptr, m_segredos);
    l->AbreTela();
    l->Pesquisa("");
    return l;
  }
  // A new account of `psp` with key `chave`, as typed, with a receiver.
  void Preenche(TfrmCadChavePixLogic& l, int psp, const std::string& chave)
  {
    l.btnIncluirClick();
    l.cbPSPChange(psp);
    l.cdsCad.FieldByName("CHAVEPIX").AsString(chave);
    l.dbeChavePixChange(chave);
    l.cbBancoChange(psp == 13 ? 1 : 0);
    l.cdsCad.FieldByName("NOMERECEBEDOR").AsString("MERCADINHO");
    l.cdsCad.FieldByName("CIDADERECEBEDOR").AsString("CURITIBA");
    l.cdsCad.FieldByName("UFRECEBEDOR").AsString("PR");
  }
  crypto::TSecretStore m_segredos;
};

} // namespace

TEST_F(CadChavePixLogic, KeyKindFollowsWhatIsTyped)
{
  auto l = Logic();
  l->btnIncluirClick();
  const std::pair<const char*, int> casos[] = {{"loja@mercadinho.com.br", 1}, {"529.982.247-25", 2},
                                               {"11222333000181", 3}, {"+5541987654321", 4}, {"loja", 0}};
  for (const auto& [chave, tipo] : casos) {
    EXPECT_EQ(l->dbeChavePixChange(chave), tipo) << chave;
    EXPECT_EQ(l->cdsCad.FieldByName("TIPOCHAVE").AsInteger(), tipo) << chave;
  }
  EXPECT_EQ(l->cbBanco, (std::vector<std::string>{"3 - SICREDI", "4 - MERCADO PAGO"}));
}

TEST_F(CadChavePixLogic, KeyOfNoKindIsRefusedAndNothingStored)
{
  auto l = Logic();
  Preenche(*l, 0, "loja-do-ze");
  l->imGravarClick();
  EXPECT_EQ(l->ValidaCampos, 0);
  ASSERT_FALSE(Mensagens().empty());
  EXPECT_NE(Mensagens().back().find("\"loja-do-ze\""), std::string::npos) << Mensagens().back();
  EXPECT_EQ(l->UltimaFalha().Campo, "CHAVEPIX");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM BANCO_PIX"), "0");
  EXPECT_TRUE(l->EmEdicao()) << "the typed account stays for the user to mend";
}

TEST_F(CadChavePixLogic, AccountAndCredentialsAreOneStoreWithSecretsEncrypted)
{
  auto l = Logic();
  Preenche(*l, 13, "loja@mercadinho.com.br");
  EXPECT_TRUE(l->PedeToken());
  EXPECT_FALSE(l->PedeCertificado());
  l->Credenciais.AccessToken = "APP_USR-segredo";
  l->imGravarClick();
  ASSERT_EQ(l->ValidaCampos, 1) << (Mensagens().empty() ? "" : Mensagens().back());
  EXPECT_EQ(Le("SELECT TIPOPSP || '|' || TIPOCHAVE || '|' || IDBANCO || '|' || BANCONOME || '|' || IDEMPRESA || '|' || "
               "ATIVO || '|' || DURACAOPIX FROM BANCO_PIX"),
            "13|1|4|MERCADO PAGO|1|1|5");
  const std::string guardado = Le("SELECT ACCESSTOKEN FROM PSP_MERCADOPAGO");
  EXPECT_TRUE(crypto::TSecretStore::IsEncrypted(guardado)) << guardado;
  EXPECT_EQ(m_segredos.Decrypt(guardado), "APP_USR-segredo");

  // Altered to Sicredi: the token goes, the client's credentials come, opened for the screen.
  l->Pesquisa("");
  l->btnAlterarClick();
  EXPECT_EQ(l->Credenciais.AccessToken, "APP_USR-segredo");
  l->cbPSPChange(1);
  l->Credenciais = {"cliente", "s3gredo", "chave.pem", "cert.pem", ""};
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PSP_MERCADOPAGO"), "0");
  EXPECT_EQ(Le("SELECT CLIENT_ID || '|' || ARQ_CHAVE_PRIVADA || '|' || ARQ_CERTIFICADO_SICREDI FROM PSP_SICREDI"),
            "cliente|chave.pem|cert.pem");
  EXPECT_EQ(m_segredos.Decrypt(Le("SELECT CLIENT_SECRET FROM PSP_SICREDI")), "s3gredo");
}

TEST_F(CadChavePixLogic, CredentialsThatFailRollTheAccountBack)
{
  auto l = Logic();
  Preenche(*l, 1, "11222333000181");
  // A client id longer than its column: the database refuses the credentials, and the account with them.
  l->Credenciais.ClientID = std::string(300, 'x');
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT COUNT(*) FROM BANCO_PIX"), "0");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PSP_SICREDI"), "0");
  EXPECT_TRUE(l->EmEdicao());
}
