// The counter's DANFE and e-mail of a recorded document: the component is set for the document's
// own model whatever it was set for before, and the mail leaves with the addresses the counter took.

#include "app/uDocumentosPDV.h"

#include "fiscal/edocs/tests/uDocumentosEletronicosRotinasTestSupport.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/testing/net/TestSmtpSink.h"

#include <gtest/gtest.h>

#include <string>

using namespace rotinas_test;
using quelvar::testing::TTestSmtpSink;

namespace {

TEST(DocumentosPDV, TheDanfeOfEachModelPrintsWhateverTheComponentWasSetFor)
{
  TRotinas r;
  const std::string nfe = r.Autorizada(1, 55, 801);
  const std::string nfce = r.Autorizada(2, 65, 802);
  const TDocumentosPDV documentos = DocumentosPDV(r.d);
  const struct {
    const char* nome;
    int id;
    const char* configurado;  // the model the component was set for before
    std::string chave;        // "" nothing prints
  } casos[] = {
      {"an NFC-e after an NF-e", 2, "55", nfce},
      {"an NF-e after an NFC-e", 1, "65", nfe},
      {"no such document", 99, "55", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_EQ(r.Configura(c.configurado), "");
    const size_t antes = r.impressora.Impressos.size();
    documentos.ImprimeDANFE(c.id);
    if (c.chave.empty()) {
      EXPECT_EQ(r.impressora.Impressos.size(), antes);
      continue;
    }
    ASSERT_EQ(r.impressora.Impressos.size(), antes + 1);
    EXPECT_NE(TextoPdf(r.impressora.Impressos.back()).find(FormatarChaveAcesso(c.chave)), std::string::npos);
  }
}

TEST(DocumentosPDV, TheMailGoesToTheTypedAddressesWithTheDocumentsFiles)
{
  TRotinas r;
  TTestSmtpSink sink(TTestSmtpSink::TOptions{true, true, false, "login@mercado.com.br", "s3nha", {}});
  r.Grava("UPDATE EMPRESA SET EMAIL_SENHA = :S WHERE CODIGO = 1", r.dm->Secret().Protect("s3nha"));
  r.Sql("UPDATE EMPRESA SET EMAIL_HOST = 'localhost', EMAIL_PORTA = '" + std::to_string(sink.Port()) +
        "', EMAIL_EMAIL = 'nfe@mercado.com.br', EMAIL_LOGIN = 'login@mercado.com.br', EMAIL_USATSL = 1, "
        "EMAIL_USASSL = 0, EMAIL_ASSUNTO = 'Sua nota fiscal' WHERE CODIGO = 1");
  const std::string chave = r.Autorizada(1, 65, 811);
  // Nothing set the component up yet: the e-mail does it for the NFC-e.
  std::string erro = "anterior";
  DocumentosPDV(r.d).EnviaEmailNFe(1, "ana@cliente.com.br", erro);
  EXPECT_EQ(erro, "");
  const auto mails = sink.Messages();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].Recipients, (std::vector<std::string>{"nfe@mercado.com.br", "ana@cliente.com.br"}));
  const std::string partes = quelvar::testing::ReadMailParts(mails[0].Data, r.pasta);
  EXPECT_NE(partes.find(chave + "-nfe.xml "), std::string::npos) << partes;
  EXPECT_NE(partes.find(chave + "-nfe.pdf "), std::string::npos) << partes;
  EXPECT_TRUE(r.seam.MessageTexts().empty());
}

} // namespace
