// The communicator's instruction queue in one process: rows queued by the terminals' actions, taken
// oldest first and run at the fake authority, left pending with a growing wait while the authority
// does not answer, done once it has answered, and taken back after a stop.

#include "fiscal/edocs/uComunicador.h"

#include "fiscal/edocs/tests/uDocumentosEletronicosEnvioTestSupport.h"

#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace envio_test;

namespace {

class TComunicadorTest : public ::testing::Test, public TEnvio {
protected:
  // The documents `ids` of `modelo`, built, with the working connection at the fake.
  void Prontos(const std::vector<int>& ids, const std::string& modelo = "55")
  {
    for (int id : ids) Documento(id, modelo);
    Conecta();
    for (int id : ids) ASSERT_EQ(Gera(id), "");
  }
  // The row `codigo` of the queue: "ESTADO|TENTATIVAS|has a next try".
  std::string Linha(int codigo)
  {
    return Texto("SELECT COALESCE(ESTADO, 0) || '|' || COALESCE(TENTATIVAS, 0) || '|' || "
                 "TRIM(IIF(PROXIMATENTATIVA IS NULL, 'agora', 'espera')) FROM NFE_INSTRUCAO WHERE CODIGO = " +
                 std::to_string(codigo));
  }
  int Codigo(int idNF, int instrucao)
  {
    return std::stoi("0" + Texto("SELECT MAX(CODIGO) FROM NFE_INSTRUCAO WHERE IDNFE = " + std::to_string(idNF) +
                                 " AND INSTRUCAO = " + std::to_string(instrucao)));
  }
  void Devida() { Sql("UPDATE NFE_INSTRUCAO SET PROXIMATENTATIVA = NULL"); }
  std::string erro;
};

// --- Queueing --------------------------------------------------------------------------------------

TEST_F(TComunicadorTest, AnInstructionGoesInOnItsOwnOrInTheCallersTransaction)
{
  Prontos({1});
  ASSERT_TRUE(InsereInstrucaoNFe(d, 1, kInstrucaoCancelar, 1001, "CLIENTE DESISTIU DA COMPRA"));
  EXPECT_EQ(Texto("SELECT IDNFE || '|' || INSTRUCAO || '|' || DOCUMENTO || '|' || MOTIVO || '|' || EMPRESA || '|' || "
                  "COALESCE(CNPJ, 'null') || '|' || ESTADO FROM NFE_INSTRUCAO"),
            "1|3|1001|CLIENTE DESISTIU DA COMPRA|0|null|0");

  // In the caller's transaction the row lives and dies with the caller's save.
  for (bool confirma : {false, true}) {
    SCOPED_TRACE(confirma);
    Sql("DELETE FROM NFE_INSTRUCAO");
    {
      db::TTransactionScope t(dm->FDConnection1);
      ASSERT_TRUE(InsereInstrucaoNFe(d, 1, kInstrucaoEnviar, 1, "", &t.GetTransaction()));
      if (confirma) t.Commit();
    }
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM NFE_INSTRUCAO"), confirma ? "1" : "0");
  }
}

// A row that did not go in says so (a caller's transaction that is not running), with the message
// outside the communicator only.
TEST_F(TComunicadorTest, AFailedInsertAnswersFalseAndIsShownOutsideTheCommunicator)
{
  Prontos({1});
  for (const char* modulo : {"MorvNFE", "MorvComunicador"}) {
    SCOPED_TRACE(modulo);
    d.Modulo = modulo;
    db::Transaction parada(dm->FDConnection1);
    const size_t antes = seam.MessageTexts().size();
    EXPECT_FALSE(InsereInstrucaoNFe(d, 1, kInstrucaoEnviar, 1, "", &parada));
    const auto textos = seam.MessageTexts();
    if (std::string(modulo) == "MorvNFE") {
      ASSERT_EQ(textos.size(), antes + 1);
      EXPECT_NE(textos.back().find("Não foi possível exportar o XML"), std::string::npos) << textos.back();
    } else {
      EXPECT_EQ(textos.size(), antes);
    }
  }
  EXPECT_EQ(Texto("SELECT COUNT(*) FROM NFE_INSTRUCAO"), "0");
}

// With the terminal's flag off the actions talk to the authority here and only the record of a
// local cancellation is queued; with it on every action is queued, a cancellation with its text.
TEST_F(TComunicadorTest, WithTheFlagOffOnlyTheLocalCancellationRecordIsQueued)
{
  Prontos({1, 2});
  dm->Comunicador = false;
  EXPECT_TRUE(EnviaDocumento(d, 1, 1001, erro));
  EXPECT_TRUE(ConsultaDocumento(d, 1, 1001, erro));
  EXPECT_TRUE(RegistraCancelamentoLocal(d, 1, 1001, "CANCELADA NO CAIXA"));
  EXPECT_EQ(Coluna(1, "STATUS"), "100");
  EXPECT_EQ(Texto("SELECT LIST(INSTRUCAO) FROM NFE_INSTRUCAO"), "999");

  Sql("DELETE FROM NFE_INSTRUCAO");
  dm->Comunicador = true;
  EXPECT_TRUE(EnviaDocumento(d, 2, 1002, erro));
  EXPECT_TRUE(ConsultaDocumento(d, 2, 1002, erro));
  EXPECT_TRUE(CancelaDocumento(d, 2, 1002, "CLIENTE DESISTIU DA COMPRA", erro));
  EXPECT_TRUE(InutilizaDocumento(d, 2, 1002, "NUMERO PULADO PELO SISTEMA"));
  EXPECT_TRUE(RegistraCancelamentoLocal(d, 2, 1002, "CANCELADA NO CAIXA"));
  EXPECT_EQ(Texto("SELECT LIST(INSTRUCAO || ':' || COALESCE(MOTIVO, ''), ' ') FROM "
                  "(SELECT INSTRUCAO, MOTIVO FROM NFE_INSTRUCAO ORDER BY CODIGO)"),
            "1: 2: 3:CLIENTE DESISTIU DA COMPRA 99:NUMERO PULADO PELO SISTEMA 999:CANCELADA NO CAIXA");
  EXPECT_EQ(Coluna(2, "STATUS"), "0") << "nothing was sent from here";
  EXPECT_EQ(sefaz.Situacao(Coluna(2, "CHAVENFE")), 0);
}

// --- Working the queue -----------------------------------------------------------------------------

// An authority out of service: the row stays pending with a wait, the document at 999; back in
// service and the wait over, the document is authorised and the row done.
TEST_F(TComunicadorTest, AnUnansweredSendStaysPendingAndIsSentWhenTheAuthorityIsBack)
{
  Prontos({1});
  TComunicador c(d);
  ASSERT_TRUE(InsereInstrucaoNFe(d, 1, kInstrucaoEnviar, 1, ""));
  const int codigo = Codigo(1, kInstrucaoEnviar);
  sefaz.DefinirForaDoAr(true);
  EXPECT_EQ(c.ProcessaFila(), 1);
  EXPECT_EQ(Linha(codigo), "0|1|espera");
  EXPECT_EQ(Coluna(1, "STATUS"), "999");
  EXPECT_EQ(c.ProcessaFila(), 0) << "not due before its wait";

  sefaz.DefinirForaDoAr(false);
  Devida();
  EXPECT_EQ(c.ProcessaFila(), 1);
  EXPECT_EQ(Linha(codigo), "2|2|agora");
  EXPECT_EQ(Coluna(1, "STATUS"), "100");
  EXPECT_TRUE(seam.MessageTexts().empty()) << "the communicator shows nothing";
}

// Rows run oldest first; the 999 records stay as they are; a rejection is done at once.
TEST_F(TComunicadorTest, RowsRunOldestFirstAndRecordsAreLeftAlone)
{
  Prontos({1, 2});
  TComunicador c(d);
  ASSERT_TRUE(InsereInstrucaoNFe(d, 2, kInstrucaoEnviar, 2, ""));
  ASSERT_TRUE(InsereInstrucaoNFe(d, 1, kInstrucaoRegistroCancelamento, 1, "CANCELADA NO CAIXA"));
  ASSERT_TRUE(InsereInstrucaoNFe(d, 1, kInstrucaoEnviar, 1, ""));
  ASSERT_TRUE(InsereInstrucaoNFe(d, 1, kInstrucaoCancelar, 1, "CURTO"));
  std::vector<std::string> ordem;
  nfe.OnTransmitted = [&](const std::string& envelope, int) {
    if (envelope.find("enviNFe") != std::string::npos)
      ordem.push_back(envelope.find(Coluna(2, "CHAVENFE")) != std::string::npos ? "2" : "1");
  };
  EXPECT_EQ(c.ProcessaFila(), 3);
  EXPECT_EQ(ordem, (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(Texto("SELECT LIST(INSTRUCAO || ':' || ESTADO, ' ') FROM (SELECT INSTRUCAO, ESTADO FROM NFE_INSTRUCAO "
                  "ORDER BY CODIGO)"),
            "1:2 999:0 1:2 3:2");
  EXPECT_EQ(Coluna(1, "STATUS"), "100") << "the short justification was refused, the document kept";
  EXPECT_NE(Texto("SELECT RESPOSTA FROM NFE_INSTRUCAO WHERE INSTRUCAO = 3").find("Tamanho do motivo"),
            std::string::npos);
}

// A row waits while an older one of the same document is still open.
TEST_F(TComunicadorTest, AnInstructionWaitsForTheOlderOneOfItsDocument)
{
  Prontos({1});
  TComunicador c(d);
  ASSERT_TRUE(InsereInstrucaoNFe(d, 1, kInstrucaoEnviar, 1, ""));
  ASSERT_TRUE(InsereInstrucaoNFe(d, 1, kInstrucaoConsultar, 1, ""));
  sefaz.DefinirForaDoAr(true);
  EXPECT_EQ(c.ProcessaFila(), 1);
  EXPECT_EQ(Linha(Codigo(1, kInstrucaoConsultar)), "0|0|agora") << "not taken behind the pending send";
}

// A communicator that stopped with rows taken gets them back at its next start.
TEST_F(TComunicadorTest, RowsLeftTakenAreTakenAgainAtTheStart)
{
  Prontos({1});
  ASSERT_TRUE(InsereInstrucaoNFe(d, 1, kInstrucaoEnviar, 1, ""));
  Sql("UPDATE NFE_INSTRUCAO SET ESTADO = 1, TENTATIVAS = 1");
  TComunicador c(d);
  EXPECT_EQ(c.ProcessaFila(), 0);
  EXPECT_EQ(c.RetomaTomadas(), 1);
  EXPECT_EQ(c.ProcessaFila(), 1);
  EXPECT_EQ(Coluna(1, "STATUS"), "100");
}

TEST(ComunicadorEspera, TheWaitDoublesUpToItsLongest)
{
  TDocumentosEletronicos d;
  TComunicador c(d, {1000, 5, 300});
  const std::pair<int, int> casos[] = {{1, 5}, {2, 10}, {3, 20}, {6, 160}, {7, 300}, {40, 300}};
  for (const auto& [tentativas, espera] : casos) EXPECT_EQ(c.Espera(tentativas), espera) << tentativas;
}

// An NFC-e of a company with automatic contingency whose send gets no answer goes offline and its
// DANFC-e copy is made at once; the row stays pending for the send.
TEST_F(TComunicadorTest, AnOfflineNFCePrintsItsContingencyCopyAndWaitsForTheAuthority)
{
  Sql("UPDATE CONFIG SET NFCE_CONTINGENCIAAUTOMATICA = 1");
  Prontos({1}, "65");
  d.Mensagem = nullptr;
  TComunicador c(d);
  ASSERT_TRUE(InsereInstrucaoNFe(d, 1, kInstrucaoEnviar, 1, ""));
  sefaz.DefinirForaDoAr(true);
  EXPECT_EQ(c.ProcessaFila(), 1);
  EXPECT_EQ(Coluna(1, "EMISSAO"), "8");
  EXPECT_EQ(Linha(Codigo(1, kInstrucaoEnviar)), "0|1|espera");
  bool pdf = false;
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta + "/pdf"))
    pdf = pdf || e.path().extension() == ".pdf";
  EXPECT_TRUE(pdf);
  sefaz.DefinirForaDoAr(false);
  Devida();
  EXPECT_EQ(c.ProcessaFila(), 1);
  EXPECT_EQ(Coluna(1, "STATUS"), "100") << Coluna(1, "XEVENTOMANIFESTO");
}

} // namespace
