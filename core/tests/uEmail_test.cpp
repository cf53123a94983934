#include "core/documents/uEmail.h"

#include "core/tests/uEstoqueTestSupport.h"

#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/OutsideMail.h"
#include "platform/testing/net/TestPki.h"
#include "platform/testing/net/TestSmtpSink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace estoque_test;
using quelvar::testing::TTestPki;
using quelvar::testing::TTestSmtpSink;

namespace {

const std::string kSenha = "s3nha-smtp";

// Company 1 mailing through a local sink over STARTTLS with a login; its password is kept in the
// protected form, and receivable 55 of payer 100 is due.
class EmailFixture : public TEstoqueFixture {
public:
  explicit EmailFixture(std::vector<std::string> recusados = {})
      : sink(TTestSmtpSink::TOptions{true, true, false, "financeiro@matriz.com.br", kSenha, std::move(recusados)})
  {
    const std::string protegida = dm->Secret().Protect(kSenha);
    Grava("UPDATE EMPRESA SET EMAIL_HOST = 'LocalHost', EMAIL_PORTA = :P, EMAIL_EMAIL = 'Financeiro@Matriz.com.br', "
          "EMAIL_SENHA = :S, EMAIL_USATSL = 1, EMAIL_USASSL = 0, FANTASIA = 'MATRIZ' WHERE CODIGO = 1",
          {Variant(std::to_string(sink.Port())), Variant(protegida)});
    Grava("UPDATE CONFIG SET EMAIL_SMTP = 'localhost', EMAIL_PORTA = :P, EMAIL_EMAIL = 'financeiro@matriz.com.br', "
          "EMAIL_USUARIO = 'financeiro@matriz.com.br', EMAIL_SENHA = :S, EMAIL_USATSL = 1, EMAIL_GERENCIADOR = 0, "
          "EMAIL_TIMEOUT = 0 WHERE IDEMPRESA = 1",
          {Variant(std::to_string(sink.Port())), Variant(protegida)});
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, EMAIL) VALUES (100, 'MARIA', 'maria@cliente.com.br')");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, EMAIL) VALUES (101, 'JOSE', '')");
    Sql("INSERT INTO DUPLICATAS (CODIGO, TIPO, DOCUMENTO, DUPLICATA, PARCELA, TOTALPARCELAS, PESSOA, EMISSAO, "
        "VENCIMENTO, VALORDOCUMENTO, SALDO) VALUES (55, 'R', 321, 321, 2, 3, 100, '2026-03-01', '2026-04-01', 300, "
        "1234.5)");
    Sql("INSERT INTO DUPLICATAS (CODIGO, TIPO, DOCUMENTO, DUPLICATA, PARCELA, TOTALPARCELAS, PESSOA, SALDO) "
        "VALUES (56, 'R', 322, 322, 1, 1, 101, 10)");
  }

  std::string Pdf(int codigo) const
  {
    return IncludeTrailingPathDelimiter(ExecutableDir()) + "Arquivos/" + std::to_string(codigo) + ".pdf";
  }
  // A boleto maker that writes a small PDF and counts its calls.
  TGeraBoletoPdf GeraPdf()
  {
    return [this](int codigo) {
      ++gerados;
      ForceDirectories(ExtractFilePath(Pdf(codigo)));
      WriteFileBytes(Pdf(codigo), "%PDF-1.4 boleto " + std::to_string(codigo));
    };
  }

  // An e-mail of `lote` with contacts of the given addresses (a leading "*" marks a blind copy).
  void EmailArmazenado(int id, int lote, const std::vector<std::string>& contatos)
  {
    Grava("INSERT INTO EMAIL (ID, ASSUNTO, HTML, EMLOTE, STATUS) VALUES (:I, 'Promoção', '<p>Oferta</p>', :L, 1)",
          {Variant(id), Variant(lote)});
    int n = id * 10;
    for (const std::string& c : contatos) {
      const bool cco = c[0] == '*';
      Grava("INSERT INTO EMAIL_CONTATOS (ID, IDEMAIL, EMAIL, ENVIADO, CCO) VALUES (:I, :E, :M, 1, :C)",
            {Variant(++n), Variant(id), Variant(cco ? c.substr(1) : c), Variant(cco ? 1 : 0)});
    }
  }

  std::string Ca() const { return TTestPki::Shared().Ca().CertPem; }

  TTestSmtpSink sink;
  int gerados = 0;
};

std::string Saida(const std::string& teste)
{
  const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/" + teste;
  std::filesystem::create_directories(pasta);
  return pasta;
}

}  // namespace

TEST(EnviaBoletoEmail, SendsTheBoletoToThePayerAndRemovesThePdf)
{
  EmailFixture f;
  ASSERT_TRUE(EnviaBoletoEmail(*f.dm, 1, 55, "", f.GeraPdf(), f.Ca()));
  EXPECT_FALSE(FileExists(f.Pdf(55)));
  const auto mails = f.sink.Messages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_TRUE(mails[0].Tls);
  EXPECT_EQ(mails[0].AuthUser, "financeiro@matriz.com.br");
  EXPECT_EQ(mails[0].From, "financeiro@matriz.com.br");
  EXPECT_EQ(mails[0].Recipients, std::vector<std::string>{"maria@cliente.com.br"});
  EXPECT_EQ(mails[0].Data.find(kSenha), std::string::npos);
  EXPECT_EQ(quelvar::testing::ReadMailParts(mails[0].Data, Saida("EnviaBoletoEmail")),
            "Cobrança\n"
            "\nSegue abaixo os dados do Boleto de Cobrança.\n\n"
            "Documento: 321\nDuplicata: 321\nParcela: 2 de 3\nValor: R$ 1.234,50\n"
            "Data de Emissão: 01/03/2026\nData de Vencimento: 01/04/2026\n\n\n\n\n\n\n"
            "Boleto(s) enviado(s) a partir do Sistema de Gestão da Morvanex\nwww.morvanex.com.br|FIM|\n"
            "BoletoID_55.pdf 18\n");
  EXPECT_EQ(f.seam.MessageTexts().back(), "Boleto enviado com sucesso!!!");
}

TEST(EnviaBoletoEmail, TheConfiguredSubjectAndOpeningAndAnExplicitAddress)
{
  EmailFixture f;
  f.Sql("UPDATE CONFIG SET FIN_EMAILTITULO = 'Sua fatura', FIN_EMAILCORPO = 'Prezado cliente,' WHERE IDEMPRESA = 1");
  ASSERT_TRUE(EnviaBoletoEmail(*f.dm, 1, 55, " outro@cliente.com.br ", f.GeraPdf(), f.Ca()));
  const auto mails = f.sink.Messages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Recipients, std::vector<std::string>{"outro@cliente.com.br"});
  const std::string lido = quelvar::testing::ReadMailParts(mails[0].Data, Saida("EnviaBoletoEmail_config"));
  EXPECT_EQ(lido.rfind("Sua fatura\nPrezado cliente,\nSegue abaixo", 0), 0u) << lido;
}

TEST(EnviaBoletoEmail, WithoutAUsableAddressNothingIsGenerated)
{
  struct Caso {
    const char* nome;
    int codigo;
    const char* endereco;
  };
  const Caso casos[] = {
      {"a payer without e-mail", 56, ""},
      {"an address refused by the check and a payer without e-mail", 56, "@cliente.com"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EmailFixture f;
    EXPECT_FALSE(EnviaBoletoEmail(*f.dm, 1, c.codigo, c.endereco, f.GeraPdf(), f.Ca()));
    EXPECT_EQ(f.gerados, 0);
    EXPECT_TRUE(f.sink.Messages().empty());
    ASSERT_FALSE(f.seam.Shown().empty());
    EXPECT_EQ(f.seam.Shown().back().Text, "Não foi possível enviar a cobrança.");
  }
}

TEST(EnviaBoletoEmail, ARefusedMessageKeepsThePdf)
{
  EmailFixture f({"maria@cliente.com.br"});
  EXPECT_FALSE(EnviaBoletoEmail(*f.dm, 1, 55, "", f.GeraPdf(), f.Ca()));
  EXPECT_TRUE(FileExists(f.Pdf(55)));
  EXPECT_EQ(f.seam.MessageTexts().back(), "Não foi possível enviar Email.");
}

TEST(EnviaBoletoEmail, AServerCertificateNotTrustedIsRefused)
{
  EmailFixture f;
  EXPECT_FALSE(EnviaBoletoEmail(*f.dm, 1, 55, "", f.GeraPdf(), TTestPki::Shared().OtherCa().CertPem));
  EXPECT_TRUE(f.sink.Messages().empty());
  EXPECT_TRUE(FileExists(f.Pdf(55)));
}

TEST(EnviaEmailContatos, OneMessagePerContactAndARefusedOneStaysPending)
{
  EmailFixture f({"b@cliente.com.br"});
  f.EmailArmazenado(3, 0, {"a@cliente.com.br", "b@cliente.com.br", "*c@cliente.com.br"});
  EnviaEmailContatosCCO(*f.dm, 1, 3, f.Ca());
  const auto mails = f.sink.Messages();
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[0].Recipients, std::vector<std::string>{"a@cliente.com.br"});
  EXPECT_EQ(mails[1].Recipients, std::vector<std::string>{"c@cliente.com.br"});
  EXPECT_EQ(mails[1].Data.find("c@cliente.com.br"), std::string::npos) << "a blind copy is in no header";
  EXPECT_EQ(f.Texto("SELECT LIST(EMAIL || '=' || ENVIADO, ' ') FROM (SELECT EMAIL, ENVIADO FROM EMAIL_CONTATOS "
                    "WHERE IDEMAIL = 3 ORDER BY ID)"),
            "a@cliente.com.br=2 b@cliente.com.br=1 c@cliente.com.br=2");
  EXPECT_EQ(f.Inteiro("SELECT STATUS FROM EMAIL WHERE ID = 3"), 1) << "a contact is still pending";
}

TEST(EnviaEmailContatos, ThreePendingContactsGetThreeMessagesAndTheEmailIsSent)
{
  for (bool cco : {false, true}) {
    SCOPED_TRACE(cco ? "blind-copy sender" : "mail sender");
    EmailFixture f;
    f.EmailArmazenado(4, 0, {"a@cliente.com.br", "b@cliente.com.br", "c@cliente.com.br"});
    f.Sql("INSERT INTO EMAIL_CONTATOS (ID, IDEMAIL, EMAIL, ENVIADO) VALUES (99, 4, 'ja@cliente.com.br', 2)");
    (cco ? EnviaEmailContatosCCO : EnviaEmailContatos)(*f.dm, 1, 4, f.Ca());
    const auto mails = f.sink.Messages();
    ASSERT_EQ(mails.size(), 3u);
    for (const auto& m : mails) ASSERT_EQ(m.Recipients.size(), 1u);
    EXPECT_EQ(f.Inteiro("SELECT COUNT(*) FROM EMAIL_CONTATOS WHERE IDEMAIL = 4 AND ENVIADO = 1"), 0);
    EXPECT_EQ(f.Texto("SELECT STATUS || '|' || IIF(DATAENVIO IS NULL, 'sem data', 'com data') FROM EMAIL WHERE ID = 4"),
              "2|com data");
  }
}

TEST(EnviaEmailContatos, OneMessageForAllWithTheAttachmentsThatExistAndNoDialogWhenSilent)
{
  EmailFixture f;
  f.Sql("UPDATE CONFIG SET EMAIL_GERENCIADOR = 1 WHERE IDEMPRESA = 1");
  f.EmailArmazenado(5, 1, {"a@cliente.com.br", "b@cliente.com.br"});
  const std::string anexo = Saida("EnviaEmailContatos_lote") + "/tabela.txt";
  WriteFileBytes(anexo, "precos");
  f.Grava("INSERT INTO EMAIL_ANEXOS (ID, IDEMAIL, ANEXO) VALUES (1, 5, :A)",
          {Variant(std::filesystem::absolute(anexo).string())});
  f.Sql("INSERT INTO EMAIL_ANEXOS (ID, IDEMAIL, ANEXO) VALUES (2, 5, '/nao/existe.txt')");
  const size_t antes = f.seam.Shown().size();
  EnviaEmailContatos(*f.dm, 1, 5, f.Ca());
  const auto mails = f.sink.Messages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Recipients, (std::vector<std::string>{"a@cliente.com.br", "b@cliente.com.br"}));
  EXPECT_NE(mails[0].Data.find("tabela.txt"), std::string::npos);
  EXPECT_EQ(mails[0].Data.find("existe.txt"), std::string::npos);
  EXPECT_EQ(f.seam.Shown().size(), antes);
  EXPECT_EQ(f.Inteiro("SELECT STATUS FROM EMAIL WHERE ID = 5"), 2);
}

TEST(VerificaConfigEmailEmpresa, AnsweresByTheHost)
{
  EmailFixture f;
  EXPECT_TRUE(VerificaConfigEmailEmpresa(*f.dm, 1));
  EXPECT_FALSE(VerificaConfigEmailEmpresa(*f.dm, 2));
  EXPECT_FALSE(VerificaConfigEmailEmpresa(*f.dm, 9));
}

TEST(ConfigEmail, TheSecurityFlagsAndTheMakersServicePassword)
{
  struct Caso {
    int ssl, tls;
    net::TSmtpSecurity seguranca;
    int porta;
  };
  const Caso casos[] = {
      {1, 0, net::TSmtpSecurity::ImplicitTls, 465},
      {1, 1, net::TSmtpSecurity::ImplicitTls, 465},
      {0, 1, net::TSmtpSecurity::StartTls, 587},
      {0, 0, net::TSmtpSecurity::None, 587},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ssl) + "/" + std::to_string(c.tls));
    EmailFixture f;
    f.Grava("UPDATE EMPRESA SET EMAIL_USASSL = :S, EMAIL_USATSL = :T, EMAIL_PORTA = '' WHERE CODIGO = 1",
            {Variant(c.ssl), Variant(c.tls)});
    TConfigEmail cfg = ConfigEmailEmpresa(*f.dm, 1);
    EXPECT_EQ(cfg.Smtp.Security, c.seguranca);
    EXPECT_EQ(cfg.Smtp.Port, c.porta);
    EXPECT_EQ(cfg.Smtp.Host, "localhost");
    EXPECT_EQ(cfg.Remetente, "financeiro@matriz.com.br");
    EXPECT_EQ(cfg.Smtp.Password, kSenha);
  }
  EmailFixture f;
  f.Grava("INSERT INTO FTP (CODIGO, URL_WEBLINK) VALUES (1, :S)", {Variant(f.dm->Secret().Protect("weblink"))});
  f.Sql("UPDATE EMPRESA SET EMAIL_SERVIDORMORVANEX = 1 WHERE CODIGO = 1");
  EXPECT_EQ(ConfigEmailEmpresa(*f.dm, 1).Smtp.Password, "weblink");
}

TEST(ValidaEmail, TheTwoChecksOfAnAddress)
{
  struct Caso {
    const char* email;
    bool simples, padrao;
  };
  const Caso casos[] = {
      {"ana@ab.com", true, true},
      {"ana@a.com", false, true},
      {"@cliente.com.br", false, false},
      {"a@cliente.com.br", true, true},
      {"  Ana@Cliente.Com.Br  ", true, false},
      {"ana@cliente", false, false},
      {"ana@", false, false},
      {"ana.maria+loja@cliente.com.br", true, true},
      {"ana@cliente.c", true, false},
      {"ana maria@cliente.com", true, false},
      {"", false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.email);
    EXPECT_EQ(ValidaEmail(c.email), c.simples);
    EXPECT_EQ(ValidaEmailPadrao(c.email), c.padrao);
  }
}

TEST(EnviaMovimentoFiscalEmail, SendsTheMovementFileToEveryAddressWithThePeriodAndTheCompany)
{
  EmailFixture f;
  f.Sql("UPDATE EMPRESA SET RAZAOSOCIAL = 'MATRIZ COMERCIO LTDA', CNPJ = '11222333000181', FONE = '1133334444' "
        "WHERE CODIGO = 1");
  const std::string pasta = Saida("EnviaMovimentoFiscalEmail");
  const std::string arquivo = pasta + "/movimento.zip";
  WriteFileBytes(arquivo, std::string(300, 'z'));
  ASSERT_TRUE(EnviaMovimentoFiscalEmail(*f.dm, arquivo, "contador@escritorio.com.br; fiscal@escritorio.com.br",
                                        EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28), "AUTORIZADAS", "NFC-e",
                                        f.Ca()))
      << (f.seam.MessageTexts().empty() ? "" : f.seam.MessageTexts().back());
  const auto mails = f.sink.Messages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_TRUE(mails[0].Tls);
  EXPECT_EQ(mails[0].Recipients,
            (std::vector<std::string>{"contador@escritorio.com.br", "fiscal@escritorio.com.br"}));
  EXPECT_EQ(quelvar::testing::ReadMailParts(mails[0].Data, pasta),
            "Movimento de Documentos Fiscais\n"
            "Segue em anexo o movimento dos documentos fiscais.\n\nDetalhes do movimento\n"
            "Período: 01/02/2026 Até 28/02/2026\nTipo do Movimento: NFC-e\nStatus dos documentos: AUTORIZADAS\n\n\n\n\n\n"
            "Movimento gerado a partir do Sistema de Gestão da Morvanex\nwww.morvanex.com.br\n\n"
            "Empresa: MATRIZ COMERCIO LTDA\nFantasia: MATRIZ\nCNPJ: 11.222.333/0001-81\nFone: 1133334444|FIM|\n"
            "Anexo 300\n");

  // A refused address ends in the failure message and false.
  EmailFixture recusa({"contador@escritorio.com.br"});
  EXPECT_FALSE(EnviaMovimentoFiscalEmail(*recusa.dm, arquivo, "contador@escritorio.com.br", EncodeDate(2026, 2, 1),
                                         EncodeDate(2026, 2, 28), "AUTORIZADAS", "NFC-e", recusa.Ca()));
  ASSERT_FALSE(recusa.seam.MessageTexts().empty());
  EXPECT_EQ(recusa.seam.MessageTexts().back(), "Não foi possível enviar Email.");
}
