// The counter's electronic documents of a recorded sale: the direct mode builds and sends it to the
// fake authority once and tells the cashier what went wrong; the DANFE and the e-mail set the
// component for the document's own model whatever it was set for before, and the mail leaves with
// the addresses the counter took.

#include "app/uDocumentosPDV.h"

#include "fiscal/edocs/tests/uDocumentosEletronicosEnvioTestSupport.h"
#include "fiscal/edocs/tests/uDocumentosEletronicosRotinasTestSupport.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/testing/net/TestSmtpSink.h"

#include <gtest/gtest.h>

#include <string>

using namespace rotinas_test;
using quelvar::testing::TTestSmtpSink;

namespace {

// The authorisation batches the fake received.
int Envios(const quelvar::testing::TFakeSefaz& sefaz)
{
  int n = 0;
  for (const auto& x : sefaz.Recebidos())
    if (x.Path.find("NFeAutorizacao4") != std::string::npos) ++n;
  return n;
}

// A recorded sale in direct mode while the counter is open (the routines show nothing of their
// own then): built and sent once; a document the authority refuses, or one that cannot be built,
// is told with its reason instead of going only to the log.
TEST(DocumentosPDV, TheDirectModeSendsTheRecordedSaleOnceAndTellsWhyItWasNotAuthorised)
{
  constexpr int kDoc = 1;
  const struct {
    const char* nome;
    const char* modelo;
    bool envia;
    bool cscErrado;     // the authority checks the NFC-e's QR code with another CSC (464)
    bool semQuantidade; // an item without quantity: the document cannot be built
    int envios;
    const char* status;
    const char* mensagem;  // "" none; else the one message shown
    const char* detalhe;   // part of its details
  } casos[] = {
      {"an NFC-e authorised", "65", true, false, false, 1, "100", "", ""},
      {"an NF-e authorised, then consulted in SP", "55", true, false, false, 1, "100", "", ""},
      {"an NFC-e kept for a later send", "65", false, false, false, 0, "0", "", ""},
      {"an NFC-e refused by the authority", "65", true, true, false, 1, "999",
       "Não foi possível enviar a XML", "Hash no QR-Code"},
      {"an NFC-e that cannot be built", "65", true, false, true, 0, "",
       "Não foi possível criar XML", "Erro ao Gerar XML: "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    envio_test::TEnvio e;
    if (c.semQuantidade)
      e.dados->Documento(kDoc, {{"AMBIENTE", "0"}}, {{{"QUANTIDADE", "NULL"}}},
                         {{{"IDOPERACAO", std::to_string(geranfe_test::kOpDinheiro)}}});
    else
      e.Documento(kDoc, c.modelo);
    e.Conecta();
    if (c.cscErrado) e.sefaz.DefinirCSC("000001", "OUTROCSCQUEAAUTORIDADECONHECE0000000");
    e.dm->MorvParametros.EmpresaUF = "SP";
    e.d.ContadorAberto = [] { return true; };
    DocumentosPDV(e.d).DocumentoDireto(kDoc, c.modelo, c.envia);

    EXPECT_EQ(Envios(e.sefaz), c.envios);
    EXPECT_EQ(e.Coluna(kDoc, "STATUS"), c.status) << e.Coluna(kDoc, "XEVENTOMANIFESTO");
    const auto textos = e.seam.MessageTexts();
    if (*c.mensagem == '\0') {
      EXPECT_TRUE(textos.empty()) << textos.front();
      continue;
    }
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(textos[0], c.mensagem);
    EXPECT_EQ(e.seam.Shown().back().Title, "DOCUMENTOS ELETRÔNICOS - NFE/NFCE");
    EXPECT_NE(e.seam.Shown().back().Details.find(c.detalhe), std::string::npos) << e.seam.Shown().back().Details;
  }
}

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
