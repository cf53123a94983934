// The sending routines at the fake authority: documents built from the tables are sent, consulted,
// repaired, cancelled and voided, and what the authority answered is read back from NF.

#include "fiscal/edocs/tests/uDocumentosEletronicosEnvioTestSupport.h"

#include "core/routines/uValidacoes.h"
#include "platform/testing/net/TestHttpsServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using namespace envio_test;

namespace {

constexpr int kDoc = 1;

// The requests the fake got for service `caminho` ("NFeAutorizacao4").
int Pedidos(const quelvar::testing::TFakeSefaz& sefaz, const std::string& caminho)
{
  int n = 0;
  for (const auto& x : sefaz.Recebidos())
    if (x.Path.find(caminho) != std::string::npos) ++n;
  return n;
}

bool TemPdf(const std::string& pasta)
{
  if (!std::filesystem::exists(pasta)) return false;
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta))
    if (e.path().extension() == ".pdf") return true;
  return false;
}

class TEnvioTest : public ::testing::Test, public TEnvio {
protected:
  // Document kDoc of `modelo`, built, with the working connection at the fake.
  void Pronto(const std::string& modelo, Colunas nf = {})
  {
    Documento(kDoc, modelo, std::move(nf));
    Conecta();
    ASSERT_EQ(Gera(kDoc), "");
  }
  std::string erro = "anterior";
};

// --- Sending ---------------------------------------------------------------------------------------

TEST_F(TEnvioTest, AnNFCeSentComesBackAuthorisedWithItsProtocolReceiptTimeXMLAndPDF)
{
  Pronto("65");
  EXPECT_EQ(TransmiteNFe(d, kDoc, erro), TRespostaAutoridade::Respondeu);
  EXPECT_EQ(erro, "");
  EXPECT_EQ(Coluna(kDoc, "STATUS"), "100") << Coluna(kDoc, "XEVENTOMANIFESTO");
  EXPECT_EQ(Coluna(kDoc, "PROTOCOLO").size(), 15u);
  EXPECT_TRUE(std::regex_match(Coluna(kDoc, "HORARECIBO"), std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)")))
      << Coluna(kDoc, "HORARECIBO");
  EXPECT_NE(Coluna(kDoc, "XML").find("<Signature"), std::string::npos);
  EXPECT_EQ(Coluna(kDoc, "WEB_TRANSMITIDO"), "0");
  EXPECT_EQ(sefaz.Situacao(Coluna(kDoc, "CHAVENFE")), 100);
  EXPECT_TRUE(TemPdf(pasta + "/pdf")) << "the DANFC-e copy";
}

// The answer of a send was lost (the program stopped while the authority answered) and the document
// goes again: the authority answers that it holds the key, and the consult brings the first
// authorisation back.
TEST_F(TEnvioTest, AResendOfAnAuthorisedKeyIsStoredAs204AndTheConsultKeepsTheFirstAuthorisation)
{
  Pronto("55");
  Configura("55");
  const std::string chave = Coluna(kDoc, "CHAVENFE");
  nfe.NotasFiscais.Clear();
  ASSERT_TRUE(nfe.NotasFiscais.LoadFromFile(IncludeTrailingPathDelimiter(pasta + "/log") + chave + "-nfe.xml"));
  ASSERT_TRUE(nfe.Enviar(1, false, true, false));
  const std::string protocolo = sefaz.Protocolo(chave);
  ASSERT_FALSE(protocolo.empty());
  ASSERT_EQ(Coluna(kDoc, "STATUS"), "0");

  std::vector<std::string> vistos;
  nfe.OnTransmitted = [&](const std::string& envelope, int) {
    if (envelope.find("consSitNFe") != std::string::npos) vistos.push_back(Coluna(kDoc, "STATUS"));
  };
  EXPECT_EQ(TransmiteNFe(d, kDoc, erro), TRespostaAutoridade::Respondeu);
  EXPECT_EQ(vistos, std::vector<std::string>{"204"}) << "stored as 204 before the consult; "
                                                      << Coluna(kDoc, "XEVENTOMANIFESTO");
  EXPECT_EQ(Coluna(kDoc, "STATUS"), "100");
  EXPECT_EQ(Coluna(kDoc, "PROTOCOLO"), protocolo);
  EXPECT_EQ(sefaz.Autorizacoes(), 1);
}

TEST_F(TEnvioTest, ADocumentInAFinalStateIsNeverSentAgain)
{
  Pronto("65");
  for (const char* status : {"100", "101", "102", "150", "302"}) {
    SCOPED_TRACE(status);
    Sql(std::string("UPDATE NF SET STATUS = '") + status + "' WHERE CODIGO = 1");
    EXPECT_EQ(TransmiteNFe(d, kDoc, erro), TRespostaAutoridade::Respondeu);
    EXPECT_EQ(Coluna(kDoc, "STATUS"), status);
  }
  EXPECT_EQ(Pedidos(sefaz, "NFeAutorizacao4"), 0);
}

// A rejection for a key difference names the key the authority holds for the number: the
// document takes it and is consulted under it (the file of that key is still in the save folder).
// Here the same sale was recorded a second time under another code, so its number got another key.
TEST_F(TEnvioTest, TheKeyDifferenceTextOfTheAuthorityRepairsTheKey)
{
  Pronto("65");
  Documento(2, "65", {{"DOCUMENTO", "1001"}});
  ASSERT_EQ(TransmiteNFe(d, kDoc, erro), TRespostaAutoridade::Respondeu);
  const std::string primeira = Coluna(kDoc, "CHAVENFE"), protocolo = Coluna(kDoc, "PROTOCOLO");
  ASSERT_EQ(Gera(2), "");
  ASSERT_NE(Coluna(2, "CHAVENFE"), primeira);

  EXPECT_EQ(TransmiteNFe(d, 2, erro), TRespostaAutoridade::Respondeu);
  EXPECT_EQ(Coluna(2, "CHAVENFE"), primeira) << Coluna(2, "XEVENTOMANIFESTO");
  EXPECT_EQ(Coluna(2, "STATUS"), "100");
  EXPECT_EQ(Coluna(2, "PROTOCOLO"), protocolo);
  EXPECT_EQ(sefaz.Autorizacoes(), 1);
}

TEST(ChaveDaDiferenca, TheKeyIsTakenAfterChNFeOrTheBracketOfTheRejection)
{
  // A key of 43 digits with its modulo-11 check digit.
  std::string chave = "3526011122233300018165001000001001100001001";
  int soma = 0, peso = 2;
  for (int i = 42; i >= 0; --i) {
    soma += (chave[static_cast<size_t>(i)] - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  chave += std::to_string(soma % 11 < 2 ? 0 : 11 - soma % 11);
  ASSERT_TRUE(ValidaChaveAcesso(chave));
  std::string errada = chave;
  errada[43] = errada[43] == '0' ? '1' : '0';
  struct TCaso {
    std::string motivo, esperado;
  } casos[] = {
      {"Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: " + chave + "][nRec:351000000000001]", chave},
      {"Rejeição: Duplicidade de NF-e com diferenca na Chave de Acesso[chNFe:" + chave + "]", chave},
      {"Rejeição: Chave de Acesso difere da existente em BD[" + chave + "]", chave},
      {"Rejeição: Chave de Acesso difere da existente em BD [" + chave + "]", chave},
      {"Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: " + errada + "]", ""},
      {"Duplicidade de NF-e [nRec:351000000000001]", ""},
      {"Rejeição: Chave de Acesso inválida [" + chave + "]", ""},
      {"", ""},
  };
  for (const TCaso& c : casos) EXPECT_EQ(ChaveDaDiferenca(c.motivo), c.esperado) << c.motivo;
}

// An authority that does not answer: the send fails with 999; a company with automatic contingency
// turns the NFC-e into an offline one, built again (emission form 9 in the key), any other keeps the
// XML that went. The caller learns that the authority did not answer.
TEST(EnvioSemResposta, AFailedNFCeGoesOfflineOnlyWithAutomaticContingency)
{
  for (int automatica : {1, 0}) {
    SCOPED_TRACE(automatica);
    TEnvio e;
    e.Documento(kDoc, "65");
    e.Sql("UPDATE CONFIG SET NFCE_CONTINGENCIAAUTOMATICA = " + std::to_string(automatica));
    e.Conecta();
    ASSERT_EQ(e.Gera(kDoc), "");
    const std::string chave = e.Coluna(kDoc, "CHAVENFE"), xml = e.Coluna(kDoc, "XML");
    e.sefaz.DefinirForaDoAr(true);
    std::string erro = "anterior";
    EXPECT_EQ(TransmiteNFe(e.d, kDoc, erro), TRespostaAutoridade::SemResposta);
    EXPECT_EQ(e.Coluna(kDoc, "STATUS"), "999");
    EXPECT_EQ(e.Coluna(kDoc, "EMISSAO"), automatica ? "8" : "0");
    if (automatica) {
      EXPECT_NE(e.Coluna(kDoc, "XML"), xml) << "rebuilt";
      EXPECT_EQ(e.Coluna(kDoc, "CHAVENFE").substr(34, 1), "9");
    } else {
      EXPECT_EQ(e.Coluna(kDoc, "CHAVENFE"), chave);
      EXPECT_EQ(e.Coluna(kDoc, "XML"), xml) << "kept as it went: the authority may hold it";
    }
    EXPECT_TRUE(e.seam.MessageTexts().empty());
    // Back in service, the next send is authorised.
    e.sefaz.DefinirForaDoAr(false);
    EXPECT_EQ(TransmiteNFe(e.d, kDoc, erro), TRespostaAutoridade::Respondeu);
    EXPECT_EQ(e.Coluna(kDoc, "STATUS"), "100") << e.Coluna(kDoc, "XEVENTOMANIFESTO");
  }
}

// An NF-e whose XML file is gone fails before the send: its error text and, outside the
// communicator, the message; the communicator shows nothing.
TEST(EnvioFalhaLocal, AnNFeThatCannotBeLoadedReportsItsErrorOutsideTheCommunicator)
{
  for (const char* modulo : {"MorvNFE", "MorvComunicador"}) {
    SCOPED_TRACE(modulo);
    TEnvio e;
    e.Documento(kDoc, "55");
    e.Conecta();
    ASSERT_EQ(e.Gera(kDoc), "");
    std::filesystem::remove_all(e.pasta + "/log");
    std::filesystem::create_directories(e.pasta + "/log");
    e.d.Modulo = modulo;
    std::string erro = "anterior";
    TransmiteNFe(e.d, kDoc, erro);
    EXPECT_EQ(erro.rfind("Erro ao enviar NFE/NFCe: ", 0), 0u) << erro;
    const auto textos = e.seam.MessageTexts();
    if (std::string(modulo) == "MorvNFE") {
      ASSERT_EQ(textos.size(), 1u);
      EXPECT_NE(textos[0].find("Não foi possível enviar a XML"), std::string::npos) << textos[0];
    } else {
      EXPECT_TRUE(textos.empty());
    }
    EXPECT_EQ(e.Coluna(kDoc, "STATUS"), "0");
  }
}

// --- Consulting ------------------------------------------------------------------------------------

// A number the authority has voided is answered 206, 256 or 563 by the consult: stored as 102.
TEST_F(TEnvioTest, AConsultAnsweredWithAVoidedNumberStores102)
{
  Pronto("55");
  Configura("55");
  const std::string chave = Coluna(kDoc, "CHAVENFE");
  for (int resposta : {206, 256, 563}) {
    SCOPED_TRACE(resposta);
    quelvar::testing::TScriptedReply r;
    r.ContentType = "application/soap+xml; charset=utf-8";
    r.Body = Envelope("NFeConsultaProtocolo4",
                      "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                      "<verAplic>SP</verAplic><cStat>" + std::to_string(resposta) + "</cStat><xMotivo>" +
                          sefaz.Motivo(resposta) + "</xMotivo><cUF>35</cUF><dhRecbto>2026-05-31T14:06:00-03:00"
                          "</dhRecbto><chNFe>" + chave + "</chNFe></retConsSitNFe>");
    sefaz.Servidor().Script(r);
    Sql("UPDATE NF SET STATUS = '0' WHERE CODIGO = 1");
    EXPECT_EQ(ConsultaNFe(d, kDoc, false, erro), TRespostaAutoridade::Respondeu);
    EXPECT_EQ(erro, "");
    EXPECT_EQ(Coluna(kDoc, "STATUS"), "102");
    EXPECT_TRUE(std::regex_match(Coluna(kDoc, "HORARECIBO"), std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)")));
    EXPECT_NE(Coluna(kDoc, "HORARECIBO").substr(6, 2), "99") << "a time of its own, not an empty date";
  }
}

TEST_F(TEnvioTest, ADocumentWithoutKeyIsBuiltAndSentByTheConsult)
{
  Documento(kDoc, "65");
  Conecta();
  Configura("65");
  ASSERT_EQ(Coluna(kDoc, "CHAVENFE"), "");
  EXPECT_EQ(ConsultaNFe(d, kDoc, false, erro), TRespostaAutoridade::Respondeu);
  EXPECT_EQ(Coluna(kDoc, "CHAVENFE").size(), 44u);
  EXPECT_EQ(Coluna(kDoc, "STATUS"), "100") << Coluna(kDoc, "XEVENTOMANIFESTO");
  EXPECT_EQ(sefaz.Situacao(Coluna(kDoc, "CHAVENFE")), 100);
}

// A consult that fails reports "Erro ao consultar NFE/NFCe: " with its message; a company with
// automatic NFC-e contingency keeps it silent.
TEST(ConsultaFalha, AFailedConsultReportsItsErrorUnlessContingencyIsAutomatic)
{
  for (int automatica : {0, 1}) {
    SCOPED_TRACE(automatica);
    TEnvio e;
    e.Documento(kDoc, "65");
    e.Sql("UPDATE CONFIG SET NFCE_CONTINGENCIAAUTOMATICA = " + std::to_string(automatica));
    e.Conecta();
    ASSERT_EQ(e.Gera(kDoc), "");
    e.Configura("65");
    e.sefaz.DefinirForaDoAr(true);
    std::string erro = "anterior";
    EXPECT_EQ(ConsultaNFe(e.d, kDoc, false, erro), TRespostaAutoridade::SemResposta);
    const auto textos = e.seam.MessageTexts();
    if (automatica) {
      EXPECT_EQ(erro, "anterior");
      EXPECT_TRUE(textos.empty());
    } else {
      EXPECT_EQ(erro.rfind("Erro ao consultar NFE/NFCe: ", 0), 0u) << erro;
      ASSERT_EQ(textos.size(), 1u);
      EXPECT_NE(textos[0].find("Não foi possível enviar consulta de documento"), std::string::npos) << textos[0];
    }
    EXPECT_EQ(e.Coluna(kDoc, "STATUS"), "0") << "nothing stored";
  }
}

// An offline NFC-e the authority does not know (217) is sent by the consult in production, with
// the document code as the batch, and consulted again; in homologation it is left as it is.
TEST(ConsultaContingencia, AnOfflineNFCeUnknownToTheAuthorityIsSentInProductionOnly)
{
  for (int ambiente : {1, 0}) {
    SCOPED_TRACE(ambiente);
    TEnvio e(ambiente);
    e.Documento(kDoc, "65", {{"EMISSAO", "8"}});
    e.Conecta();
    ASSERT_EQ(e.Gera(kDoc), "");
    e.Configura("65");
    std::string erro;
    ConsultaNFe(e.d, kDoc, false, erro);
    if (ambiente == 1) {
      EXPECT_EQ(e.Coluna(kDoc, "STATUS"), "100") << e.Coluna(kDoc, "XEVENTOMANIFESTO");
      ASSERT_EQ(Pedidos(e.sefaz, "NFeAutorizacao4"), 1);
      for (const auto& x : e.sefaz.Recebidos()) {
        if (x.Path.find("NFeAutorizacao4") != std::string::npos) {
          EXPECT_NE(x.Body.find("<idLote>1</idLote>"), std::string::npos) << "the document code as the batch";
        }
      }
    } else {
      EXPECT_EQ(e.Coluna(kDoc, "STATUS"), "217");
      EXPECT_EQ(Pedidos(e.sefaz, "NFeAutorizacao4"), 0);
    }
  }
}

// --- The manager's resend --------------------------------------------------------------------------

// The manager's send consults first (the authority does not know the document yet), then sends it
// and keeps the PDF copy; a document already authorised is only consulted.
TEST_F(TEnvioTest, TheManagersResendConsultsThenSendsAndStopsAtAFinalState)
{
  Pronto("65");
  EXPECT_EQ(ReenviaNFe(d, kDoc, erro), TRespostaAutoridade::Respondeu);
  EXPECT_EQ(erro, "");
  EXPECT_EQ(Coluna(kDoc, "STATUS"), "100") << Coluna(kDoc, "XEVENTOMANIFESTO");
  EXPECT_TRUE(TemPdf(pasta + "/pdf"));
  EXPECT_EQ(Pedidos(sefaz, "NFeConsultaProtocolo4"), 1);
  EXPECT_EQ(ReenviaNFe(d, kDoc, erro), TRespostaAutoridade::Respondeu);
  EXPECT_EQ(Pedidos(sefaz, "NFeAutorizacao4"), 1) << "not sent again";
  EXPECT_EQ(sefaz.Autorizacoes(), 1);
}

// --- Cancelling ------------------------------------------------------------------------------------

TEST_F(TEnvioTest, ACancellationStoresTheEventsAnswerThenTheConsultsFinalState)
{
  Pronto("65");
  ASSERT_EQ(TransmiteNFe(d, kDoc, erro), TRespostaAutoridade::Respondeu);
  Configura("65");
  std::vector<std::string> vistos;
  nfe.OnTransmitted = [&](const std::string& envelope, int) {
    if (envelope.find("consSitNFe") != std::string::npos) vistos.push_back(Coluna(kDoc, "STATUS"));
  };
  EXPECT_EQ(CancelaNFe(d, kDoc, "CLIENTE DESISTIU DA COMPRA", "", erro, 7), TRespostaAutoridade::Respondeu);
  EXPECT_EQ(erro, "");
  ASSERT_FALSE(vistos.empty());
  EXPECT_EQ(vistos.back(), "135") << "the event's answer, before the consult";
  EXPECT_EQ(Coluna(kDoc, "STATUS"), "101");
  EXPECT_EQ(Coluna(kDoc, "IDUSERCANCELADO"), "7");
  EXPECT_EQ(sefaz.Situacao(Coluna(kDoc, "CHAVENFE")), 101);
}

TEST(Cancelamento, BadInputIsRefusedAndNothingIsStored)
{
  struct TCaso {
    int tamanho;  // of the justification
    const char* status;
    const char* erro;
    const char* final;
  } casos[] = {
      {14, "100", "Erro ao cancelar NFE/NFCe: Tamanho do motivo menor que 15 caracteres!", "100"},
      {15, "101", "Erro ao cancelar NFE/NFCe: NF-e já foi cancelado!", "101"},
      {15, "0", "Erro ao cancelar NFE/NFCe: NF-e já foi cancelado!", "0"},
      {15, "100", "", "101"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::to_string(c.tamanho) + " / " + c.status);
    TEnvio e;
    e.Documento(kDoc, "65");
    e.Conecta();
    ASSERT_EQ(e.Gera(kDoc), "");
    std::string erro;
    ASSERT_EQ(TransmiteNFe(e.d, kDoc, erro), TRespostaAutoridade::Respondeu);
    e.Sql(std::string("UPDATE NF SET STATUS = '") + c.status + "' WHERE CODIGO = 1");
    e.Configura("65");
    erro = "anterior";
    CancelaNFe(e.d, kDoc, std::string(static_cast<size_t>(c.tamanho), 'X'), "", erro);
    EXPECT_EQ(erro, c.erro);
    EXPECT_EQ(e.Coluna(kDoc, "STATUS"), c.final);
    if (*c.erro) {
      const auto textos = e.seam.MessageTexts();
      ASSERT_EQ(textos.size(), 1u);
      EXPECT_NE(textos[0].find("Não foi possível concluir o cancelamento"), std::string::npos) << textos[0];
    }
  }
}

// The card receivables of a cancelled document are deleted only on Yes; under the communicator
// nobody is asked and they stay.
TEST(Cancelamento, CardReceivablesAreDeletedOnlyWhenTheUserSaysYes)
{
  struct TCaso {
    const char* modulo;
    bool sim;
    const char* restam;
  } casos[] = {{"MorvNFE", false, "1"}, {"MorvNFE", true, "0"}, {"MorvComunicador", true, "1"}};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.modulo) + (c.sim ? " sim" : " não"));
    TEnvio e;
    e.Documento(kDoc, "65");
    e.Sql("INSERT INTO DUPLICATAS (CODIGO, IDNFCARTAO) VALUES (900, 1)");
    e.Conecta();
    ASSERT_EQ(e.Gera(kDoc), "");
    std::string erro;
    ASSERT_EQ(TransmiteNFe(e.d, kDoc, erro), TRespostaAutoridade::Respondeu);
    e.Configura("65");
    e.d.Modulo = c.modulo;
    if (std::string(c.modulo) == "MorvComunicador") e.d.Mensagem = nullptr;
    else if (c.sim) e.seam.AnswerYes();
    else e.seam.AnswerNo();
    CancelaNFe(e.d, kDoc, "CLIENTE DESISTIU DA COMPRA", "", erro);
    EXPECT_EQ(erro, "");
    EXPECT_EQ(e.Texto("SELECT COUNT(*) FROM DUPLICATAS WHERE IDNFCARTAO = 1"), c.restam);
    EXPECT_EQ(e.seam.PendingAnswers(), 0u);
  }
}

// --- Voiding ---------------------------------------------------------------------------------------

// A number never authorised is voided: 102 with an empty key and XML. The authority's 206 comes as a
// failure and is stored as 102 too; a number the authority authorised is refused and left.
TEST(Inutilizacao, AVoidedNumberStores102WithAnEmptyKey)
{
  enum class TResposta { Fake, Script206, Autorizado };
  for (TResposta r : {TResposta::Fake, TResposta::Script206, TResposta::Autorizado}) {
    SCOPED_TRACE(static_cast<int>(r));
    TEnvio e;
    e.Documento(kDoc, "65");
    e.Conecta();
    ASSERT_EQ(e.Gera(kDoc), "");
    std::string erro;
    if (r == TResposta::Autorizado) {
      ASSERT_EQ(TransmiteNFe(e.d, kDoc, erro), TRespostaAutoridade::Respondeu);
      e.Sql("UPDATE NF SET STATUS = '0' WHERE CODIGO = 1");
    }
    if (r == TResposta::Script206) {
      quelvar::testing::TScriptedReply s;
      s.ContentType = "application/soap+xml; charset=utf-8";
      s.Body = Envelope("NFeInutilizacao4",
                        "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut>"
                        "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>206</cStat><xMotivo>" +
                            e.sefaz.Motivo(206) + "</xMotivo><cUF>35</cUF><dhRecbto>2026-05-31T14:06:00-03:00"
                            "</dhRecbto></infInut></retInutNFe>");
      e.sefaz.Servidor().Script(s);
    }
    e.Configura("65");
    const std::string chave = e.Coluna(kDoc, "CHAVENFE");
    InutilizaNFe(e.d, kDoc, "NUMERO PULADO PELO SISTEMA");
    if (r == TResposta::Autorizado) {
      EXPECT_EQ(e.Coluna(kDoc, "STATUS"), "0");
      EXPECT_EQ(e.Coluna(kDoc, "CHAVENFE"), chave);
      ASSERT_EQ(e.seam.MessageTexts().size(), 1u);
      EXPECT_NE(e.seam.MessageTexts()[0].find("Retorno da Inutilização"), std::string::npos);
      continue;
    }
    EXPECT_EQ(e.Coluna(kDoc, "STATUS"), "102") << e.Coluna(kDoc, "XEVENTOMANIFESTO");
    EXPECT_EQ(e.Coluna(kDoc, "CHAVENFE"), "");
    EXPECT_EQ(e.Coluna(kDoc, "XML"), "");
    // A number at 102 is not voided again.
    const int pedidos = Pedidos(e.sefaz, "NFeInutilizacao4");
    InutilizaNFe(e.d, kDoc, "NUMERO PULADO PELO SISTEMA");
    EXPECT_EQ(Pedidos(e.sefaz, "NFeInutilizacao4"), pedidos);
  }
}

} // namespace
