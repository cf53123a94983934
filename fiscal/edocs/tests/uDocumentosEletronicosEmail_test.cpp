// The e-mail of an authorised document through the local SMTP sink: the body, the XML and the PDF,
// the passed, registered, typed and listed addresses; what sends nothing and sets no error; a
// refused recipient.

#include "fiscal/edocs/tests/uDocumentosEletronicosRotinasTestSupport.h"

#include "platform/testing/net/TestSmtpSink.h"

#include <algorithm>

using namespace rotinas_test;
using quelvar::testing::TTestSmtpSink;

namespace {

const std::string kSenha = "s3nha-do-smtp";

// The test company mailing through the sink over STARTTLS with its login; the password kept
// encrypted; the company's list of copies switched on.
class TEmailNFe : public TRotinas {
public:
  TEmailNFe() : sink(TTestSmtpSink::TOptions{true, true, false, "login@mercado.com.br", kSenha, {"recusado@x.com.br"}})
  {
    Grava("UPDATE EMPRESA SET EMAIL_SENHA = :S WHERE CODIGO = 1", dm->Secret().Protect(kSenha));
    Sql("UPDATE EMPRESA SET EMAIL_HOST = 'LocalHost', EMAIL_PORTA = '" + std::to_string(sink.Port()) +
        "', EMAIL_EMAIL = 'NFe@Mercado.com.br', EMAIL_LOGIN = 'login@mercado.com.br', EMAIL_USATSL = 1, "
        "EMAIL_USASSL = 0, EMAIL_ASSUNTO = 'Sua nota fiscal', EMAIL_MENSAGEM = 'Obrigado pela preferência' "
        "WHERE CODIGO = 1");
    Sql("UPDATE CONFIG SET NFE_ENVIAEMAIL = 1, NFE_LISTAEMAIL = ' contador@escritorio.com.br ' WHERE IDEMPRESA = 1");
  }
  TTestSmtpSink sink;
};

TEST(EnviaEmailNFe, TheSinkGetsTheBodyTheXmlAndThePdfForThePassedThenListedAddresses)
{
  TEmailNFe f;
  const std::string chave = f.Autorizada(1, 55, 801);
  ASSERT_EQ(f.Configura(), "");
  std::string erro = "anterior";
  EnviaEmailNFe(f.d, 1, true, "ana@cliente.com.br;bia@cliente.com.br", erro);
  ASSERT_EQ(erro, "");
  const auto mails = f.sink.Messages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_TRUE(mails[0].Tls);
  EXPECT_EQ(mails[0].AuthUser, "login@mercado.com.br");
  EXPECT_EQ(mails[0].From, "nfe@mercado.com.br");
  EXPECT_EQ(mails[0].Recipients, (std::vector<std::string>{"nfe@mercado.com.br", "ana@cliente.com.br",
                                                           "bia@cliente.com.br", "contador@escritorio.com.br"}));
  EXPECT_EQ(mails[0].Data.find(kSenha), std::string::npos);
  const std::string partes = quelvar::testing::ReadMailParts(mails[0].Data, f.pasta);
  const std::string corpo = "Sua nota fiscal\n"
                            "NF-e: 801\nChave: " + chave + "\n\nObrigado pela preferência\n\n\n"
                            "Empresa: MERCADO TESTE LTDA\nFantasia: MERCADO TESTE\nCNPJ: 12.345.678/0001-95\n"
                            "Fone: (11) 3333-4444\n|FIM|\n";
  EXPECT_EQ(partes.substr(0, corpo.size()), corpo);
  const std::string anexos = partes.substr(std::min(corpo.size(), partes.size()));
  EXPECT_EQ(anexos.rfind(chave + "-nfe.xml ", 0), 0u) << anexos;
  EXPECT_NE(anexos.find("\n" + chave + "-nfe.pdf "), std::string::npos) << anexos;
  // The PDF stays beside the XML.
  EXPECT_TRUE(FileExists(f.nfe.ConfiguracoesNFe().GetPathNFe(TDateTime(), "", "", 55) + "/" + chave + "-nfe.pdf"));
  EXPECT_TRUE(f.seam.MessageTexts().empty());
}

TEST(EnviaEmailNFe, TheAddressesComeFromTheCustomerOrThePromptAndSomeCallsSendNothing)
{
  struct {
    const char* nome;
    int pessoa;
    std::string passados;
    std::string resposta;      // "" no prompt expected; "<fechar>" closes it
    bool semServidor;
    std::vector<std::string> copias;  // recipients after the company's own; empty: nothing sent
    std::string erro;
  } casos[] = {
      {"the customer's registered address", kCliente, "", "", false, {"maria@cliente.com.br", "contador@escritorio.com.br"}, ""},
      {"typed into the prompt, with commas and blanks", kClienteSemEmail, "", "c@z.com.br, d@z.com.br", false,
       {"c@z.com.br", "d@z.com.br", "contador@escritorio.com.br"}, ""},
      {"a closed prompt sends nothing and is no error", kClienteSemEmail, "", "<fechar>", false, {}, ""},
      {"a company without a mail server sends nothing and asks nothing", kCliente, "", "", true, {}, ""},
      {"a refused recipient is an error", kCliente, "recusado@x.com.br", "", false, {}, "Erro ao enviar Email: "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TEmailNFe f;
    f.Autorizada(1, 55, 831, "100", c.pessoa);
    if (c.semServidor) f.Sql("UPDATE EMPRESA SET EMAIL_HOST = NULL WHERE CODIGO = 1");
    if (c.resposta == "<fechar>") f.seam.AnswerClose();
    else if (!c.resposta.empty()) f.seam.AnswerText(c.resposta);
    ASSERT_EQ(f.Configura(), "");
    std::string erro = "anterior";
    EnviaEmailNFe(f.d, 1, true, c.passados, erro);
    EXPECT_EQ(erro.substr(0, c.erro.size()), c.erro);
    EXPECT_EQ(erro.find(kSenha), std::string::npos);
    if (c.erro.empty()) {
      EXPECT_EQ(erro, "");
    }
    EXPECT_EQ(f.seam.PendingAnswers(), 0u);
    const auto mails = f.sink.Messages();
    if (c.copias.empty()) {
      EXPECT_TRUE(mails.empty());
    } else {
      ASSERT_EQ(mails.size(), 1u);
      std::vector<std::string> esperados{"nfe@mercado.com.br"};
      esperados.insert(esperados.end(), c.copias.begin(), c.copias.end());
      EXPECT_EQ(mails[0].Recipients, esperados);
    }
    const auto textos = f.seam.MessageTexts();
    if (c.erro.empty()) {
      EXPECT_TRUE(textos.empty());
    } else {
      ASSERT_EQ(textos.size(), 1u);
      EXPECT_EQ(textos[0], "Não foi possível enviar EMAIL, tente mais tarde");
    }
  }
}

} // namespace
