// The counter's electronic documents of a recorded sale: the direct mode builds and sends it to the
// fake authority once and tells the cashier what went wrong; the DANFE and the e-mail set the
// component for the document's own model whatever it was set for before, and the mail leaves with
// the addresses the counter took.

#include "app/uDocumentosPDV.h"

#include "invoices/uNFDocumentoEletronico.h"

#include "fiscal/edocs/uComunicador.h"

#include "fiscal/edocs/tests/uDocumentosEletronicosEnvioTestSupport.h"
#include "fiscal/edocs/tests/uDocumentosEletronicosRotinasTestSupport.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/net/TestSmtpSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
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

// Texts of the network library or the database that must never reach the user.
bool TemIngles(const std::string& texto)
{
  std::string baixo = texto;
  std::transform(baixo.begin(), baixo.end(), baixo.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* t : {"timed out", "timeout", "operation", "connection", "failed", "error", "couldn't", "http ",
                        "unavailable", "server", "sqlstate", "exception"})
    if (baixo.find(t) != std::string::npos) return true;
  return false;
}

// What is to be done to the base, the component or the fake before the hand-over.
using TPreparo = std::function<void(envio_test::TEnvio&)>;

const TPreparo kNada = [](envio_test::TEnvio&) {};
const TPreparo kRecusa = [](envio_test::TEnvio& e) {
  // The authority checks the NFC-e's QR code with another CSC: 464.
  e.sefaz.DefinirCSC("000001", "OUTROCSCQUEAAUTORIDADECONHECE0000000");
};
const TPreparo kForaDoAr = [](envio_test::TEnvio& e) { e.sefaz.DefinirForaDoAr(true); };
const TPreparo kForaDoArContingencia = [](envio_test::TEnvio& e) {
  e.Sql("UPDATE CONFIG SET NFCE_CONTINGENCIAAUTOMATICA = 1");
  e.sefaz.DefinirForaDoAr(true);
};
// The authority authorises the batch but its answer comes after the time-out.
const TPreparo kTempoEsgotado = [](envio_test::TEnvio& e) {
  e.Sql("UPDATE CONFIG_EMISSORELETRONICO SET TIMEOUTNFE = 1000");
  e.sefaz.ReterProximaAutorizacao(8000);
};
const TPreparo kTempoEsgotadoContingencia = [](envio_test::TEnvio& e) {
  e.Sql("UPDATE CONFIG SET NFCE_CONTINGENCIAAUTOMATICA = 1");
  kTempoEsgotado(e);
};
const TPreparo kSemCertificado = [](envio_test::TEnvio& e) { std::filesystem::remove(e.pfx); };
const TPreparo kCertificadoVencido = [](envio_test::TEnvio& e) {
  const quelvar::testing::TTestPki& pki = quelvar::testing::TTestPki::Shared();
  WriteFileBytes(e.pfx, pki.Expired().Pfx(quelvar::testing::TTestPki::kPfxPassword, pki.Ca().CertPem));
};
const TPreparo kSenhaErrada = [](envio_test::TEnvio& e) {
  db::Query q(e.teste);
  q.SQL("UPDATE CONFIG_EMISSORELETRONICO SET CERTIFICADO_SENHA = :S WHERE EMPRESA = 1");
  q.Params()[0].AsString(e.dm->Secret().Protect("senha-errada"));
  q.ExecSQL();
};

// One fate of a recorded document handed to the authority.
struct TDestino {
  const char* nome;
  const char* modelo;
  TPreparo preparo;
  const char* mensagem;   // "" none; else the start of the one message shown
  const char* detalhe;    // part of its text or details
  const char* status;     // NF.STATUS after
  const char* emissao;    // NF.EMISSAO after
  bool impressa;          // the DANFE or DANFC-e prints, with its PDF copy in PATH_PDF
  bool naFila;            // queued for the communicator, which then authorises it once
};

const TDestino kDestinos[] = {
    {"an NFC-e authorised", "65", kNada, "", "", "100", "0", true, false},
    {"an NF-e authorised", "55", kNada, "", "", "100", "0", true, false},
    {"an NFC-e refused with its code", "65", kRecusa, "Não foi possível enviar a XML", "Código 464: ",
     "999", "0", false, false},
    {"an authority out of service, no contingency", "65", kForaDoAr, "A SEFAZ não respondeu",
     "ainda precisa ser enviada", "999", "0", false, true},
    {"an authority out of service, offline contingency", "65", kForaDoArContingencia, "A SEFAZ não respondeu",
     "contingência off-line", "999", "8", true, true},
    {"an NF-e while the authority is out of service", "55", kForaDoAr, "A SEFAZ não respondeu",
     "ainda precisa ser enviada", "999", "0", false, true},
    {"an answer after the time-out", "65", kTempoEsgotado, "A SEFAZ não respondeu", "ainda precisa ser enviada",
     "999", "0", false, true},
    {"an answer after the time-out, offline contingency", "65", kTempoEsgotadoContingencia, "A SEFAZ não respondeu",
     "contingência off-line", "999", "8", true, true},
    {"no certificate file", "65", kSemCertificado, "A NFC-e nº", "arquivo do certificado digital não foi encontrado",
     "", "0", false, false},
    {"an expired certificate", "65", kCertificadoVencido, "A NFC-e nº", "o certificado digital venceu em", "", "0",
     false, false},
    {"a wrong certificate password", "55", kSenhaErrada, "A NF-e nº", "a senha do certificado digital está incorreta",
     "", "0", false, false},
};

// The symbols zbarimg reads on the first page of the DANFE's PDF copy of the document.
std::string Simbolos(envio_test::TEnvio& e, int id)
{
  const std::string pdf = e.pasta + "/pdf/" + e.Coluna(id, "CHAVENFE") + "-nfe.pdf";
  EXPECT_TRUE(FileExists(pdf)) << pdf;
  return FileExists(pdf) ? quelvar::testing::DecodePdfSymbols(pdf) : std::string();
}

// A later send by the document communicator: the document ends authorised once, with the protocol
// the authority holds for its key, and its row of the queue is done.
void EnviaDepois(envio_test::TEnvio& e, int id)
{
  e.sefaz.DefinirForaDoAr(false);
  e.sefaz.LiberarResposta();
  TComunicador comunicador(e.d);
  EXPECT_GE(comunicador.ProcessaFila(), 1);
  EXPECT_EQ(e.Coluna(id, "STATUS"), "100") << e.Coluna(id, "XEVENTOMANIFESTO");
  EXPECT_EQ(e.sefaz.Autorizacoes(), 1);
  EXPECT_FALSE(e.Coluna(id, "PROTOCOLO").empty());
  EXPECT_EQ(e.Coluna(id, "PROTOCOLO"), e.sefaz.Protocolo(e.Coluna(id, "CHAVENFE")));
  EXPECT_EQ(e.Texto("SELECT LIST(ESTADO) FROM NFE_INSTRUCAO WHERE IDNFE = " + std::to_string(id)), "2");
}

// The counter's hand-over of a recorded sale in direct mode, fate by fate: what the cashier is told
// (in Portuguese, nothing of the network or the database), what NF keeps, the DANFC-e printed with
// its PDF copy and readable QR code, and the document the authority did not answer queued and later
// authorised once by the communicator.
TEST(DocumentosPDV, EachFateOfTheSalesDocumentIsToldToTheCashier)
{
  constexpr int kDoc = 1;
  for (const TDestino& c : kDestinos) {
    SCOPED_TRACE(c.nome);
    envio_test::TEnvio e;
    e.Documento(kDoc, c.modelo);
    e.Conecta();
    e.d.ContadorAberto = [] { return true; };
    e.dm->MorvParametros.EmpresaUF = "SP";
    c.preparo(e);
    const TDocumentosPDV documentos = DocumentosPDV(e.d);
    documentos.DocumentoDireto(kDoc, c.modelo, true);
    // The closing prints the recorded sale after the next one has started.
    documentos.ImprimeDANFE(kDoc);

    EXPECT_EQ(e.Coluna(kDoc, "STATUS"), c.status) << e.Coluna(kDoc, "XEVENTOMANIFESTO");
    EXPECT_EQ(e.Coluna(kDoc, "EMISSAO"), c.emissao);
    const auto& mostradas = e.seam.Shown();
    if (*c.mensagem == '\0') {
      EXPECT_TRUE(mostradas.empty()) << mostradas.front().Text;
    } else {
      ASSERT_EQ(mostradas.size(), 1u) << mostradas.back().Text;
      const auto& m = mostradas[0];
      EXPECT_EQ(m.Text.rfind(c.mensagem, 0), 0u) << m.Text;
      EXPECT_NE((m.Text + "\n" + m.Details).find(c.detalhe), std::string::npos) << m.Text << "\n" << m.Details;
      EXPECT_FALSE(TemIngles(m.Text + " " + m.Details)) << m.Text << "\n" << m.Details;
      EXPECT_EQ(m.Kind, c.emissao == std::string("8") ? ui::TMessageKind::mkWarning : ui::TMessageKind::mkError);
    }
    if (std::string(c.detalhe).find("Código 464") == 0) {
      EXPECT_NE(e.Coluna(kDoc, "XEVENTOMANIFESTO").find("\n464 - "), std::string::npos);
      // Found among the documents not sent and, once the cause is mended, sent again and authorised.
      EXPECT_EQ(e.Texto("SELECT LIST(CODIGO) FROM NF WHERE STATUS = '999'"), std::to_string(kDoc));
      e.sefaz.DefinirCSC("000001", nfe_teste::kCSC);
      std::string erro;
      EXPECT_EQ(ReenviaNFe(e.d, kDoc, erro), TRespostaAutoridade::Respondeu);
      EXPECT_EQ(e.Coluna(kDoc, "STATUS"), "100") << e.Coluna(kDoc, "XEVENTOMANIFESTO");
      EXPECT_EQ(e.sefaz.Autorizacoes(), 1);
    }
    EXPECT_EQ(e.impressora.Impressos.size(), c.impressa ? 1u : 0u);
    if (c.impressa) {
      EXPECT_TRUE(e.impressora.Opcoes.back().Preview);
      const std::string simbolos = Simbolos(e, kDoc);
      const std::string chave = e.Coluna(kDoc, "CHAVENFE");
      if (std::string(c.modelo) == "65") {
        EXPECT_NE(simbolos.find("QR-Code:"), std::string::npos) << simbolos;
        EXPECT_NE(simbolos.find(chave), std::string::npos) << simbolos;
      } else {
        EXPECT_NE(simbolos.find("CODE-128:" + chave), std::string::npos) << simbolos;
      }
      if (std::string(c.emissao) == "8") {
        EXPECT_EQ(chave.substr(34, 1), "9") << "issued offline";
      }
    }
    EXPECT_EQ(e.Texto("SELECT COUNT(*) FROM NFE_INSTRUCAO WHERE INSTRUCAO = 1 AND IDNFE = " + std::to_string(kDoc)),
              c.naFila ? "1" : "0");
    if (c.naFila) EnviaDepois(e, kDoc);
    if (*c.status == '\0') {
      EXPECT_EQ(e.sefaz.Autorizacoes(), 0);
    }
  }
}

// The invoice form's hand-over in direct mode through its routines, fate by fate: the build refuses
// a certificate that cannot sign with its cause, the send gives back what the user is shown (nothing
// when authorised), the DANFE prints when there is one and the document not answered is sent later.
TEST(NFDocumentoEletronico, EachFateOfTheInvoicesDocumentIsToldToTheUser)
{
  constexpr int kDoc = 1;
  for (const TDestino& c : kDestinos) {
    SCOPED_TRACE(c.nome);
    envio_test::TEnvio e;
    e.Documento(kDoc, c.modelo);
    e.Conecta();
    c.preparo(e);
    TNFDocumentoEletronico de(e.d);
    // As the recording does: set-up, build, send, the message of what failed, the print.
    std::string erro = de.ConfiguraNFe(1, c.modelo);
    ASSERT_EQ(erro, "");
    erro = de.GeraNFe(kDoc);
    if (erro.empty()) erro = de.TransmiteNFe(kDoc);
    de.ImprimeDANFE(kDoc);

    EXPECT_EQ(e.Coluna(kDoc, "STATUS"), c.status) << e.Coluna(kDoc, "XEVENTOMANIFESTO");
    if (*c.mensagem == '\0') {
      EXPECT_EQ(erro, "");
    } else {
      EXPECT_NE(erro.find(c.detalhe), std::string::npos) << erro;
      EXPECT_FALSE(TemIngles(erro)) << erro;
    }
    // The routines show nothing of their own for these fates: the form shows the text above.
    EXPECT_TRUE(e.seam.MessageTexts().empty()) << e.seam.MessageTexts().front();
    EXPECT_EQ(e.impressora.Impressos.size(), c.impressa ? 1u : 0u);
    if (c.impressa) {
      EXPECT_FALSE(Simbolos(e, kDoc).empty());
    }
    if (c.naFila) EnviaDepois(e, kDoc);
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
