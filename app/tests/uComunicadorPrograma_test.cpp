// The program run as the document communicator, as a child process beside the test on the test
// Firebird server, with the fake authority of this process: documents queued while the authority is
// out of service are kept and sent when it is back; a communicator killed (or timed out) while the
// authority holds an authorised reply ends, once restarted, with the first authorisation.

#include "fiscal/edocs/uComunicador.h"

#include "fiscal/edocs/tests/uDocumentosEletronicosEnvioTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace envio_test;

namespace {

// The program beside the test's folder (a hard link, or a copy across file systems), so that it
// finds the test's morvconfig.ini, key file, service list and templates there.
std::string Programa(const std::string& pasta)
{
  const std::string destino = pasta + "/quelvar";
  std::error_code ec;
  std::filesystem::create_hard_link(QUELVAR_PROGRAMA, destino, ec);
  if (ec) std::filesystem::copy_file(QUELVAR_PROGRAMA, destino, std::filesystem::copy_options::overwrite_existing);
  return destino;
}

// True once `condicao` holds, asked every 100 ms for at most `segundos`.
bool Aguarda(const std::function<bool()>& condicao, int segundos)
{
  const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
  while (std::chrono::steady_clock::now() < fim) {
    if (condicao()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return condicao();
}

class TComunicadorProcesso : public ::testing::Test, public TEnvio {
protected:
  TComunicadorProcesso() : TEnvio(0, true) {}
  ~TComunicadorProcesso() override
  {
    if (m_pid > 0) Para(SIGKILL);
  }

  // The working connection on the server with the communicator's pace and the test CA as a root.
  void Prepara()
  {
    WriteFileBytes(pasta + "/ca.pem", quelvar::testing::TTestPki::Shared().Ca().CertPem);
    Conecta("[COMUNICADOR]\nIntervaloMs=100\nEsperaInicial=1\nEsperaMaxima=2\nRaizesTLS=" + pasta + "/ca.pem\n");
    m_programa = Programa(exe.Dir());
  }

  void Inicia()
  {
    const std::string log = pasta + "/comunicador-" + std::to_string(++m_inicios) + ".log";
    m_pid = fork();
    ASSERT_GE(m_pid, 0);
    if (m_pid == 0) {
      // The communicator ends with the test process, whatever happens to it.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 1);
      dup2(fd, 2);
      execl(m_programa.c_str(), m_programa.c_str(), "--comunicador", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  // Stops the communicator with `sinal`; its exit code (-1 when killed by the signal).
  int Para(int sinal)
  {
    kill(m_pid, sinal);
    int estado = 0;
    for (int i = 0; i < 300 && waitpid(m_pid, &estado, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waitpid(m_pid, &estado, WNOHANG) == 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, &estado, 0);
    }
    m_pid = -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }
  std::string Linha(int idNF)
  {
    return Texto("SELECT COALESCE(ESTADO, 0) || '|' || COALESCE(TENTATIVAS, 0) FROM NFE_INSTRUCAO WHERE IDNFE = " +
                 std::to_string(idNF) + " AND INSTRUCAO = 1");
  }
  std::string Log() { return ReadTextFile(pasta + "/comunicador-" + std::to_string(m_inicios) + ".log"); }

  std::string m_programa;
  pid_t m_pid = -1;
  int m_inicios = 0;
};

// With the authority out of service the NF-e stays pending and the NFC-e goes offline with its
// DANFC-e copy; both are authorised when the authority is back.
TEST_F(TComunicadorProcesso, DocumentsQueuedWhileTheAuthorityIsDownAreSentWhenItIsBack)
{
  Documento(1, "55");
  Documento(2, "65");
  Sql("UPDATE CONFIG SET NFCE_CONTINGENCIAAUTOMATICA = 1");
  Prepara();
  ASSERT_EQ(Gera(1), "");
  ASSERT_EQ(Gera(2), "");
  sefaz.DefinirForaDoAr(true);
  ASSERT_TRUE(InsereInstrucaoNFe(d, 1, kInstrucaoEnviar, 1, ""));
  ASSERT_TRUE(InsereInstrucaoNFe(d, 2, kInstrucaoEnviar, 1, ""));
  Inicia();
  ASSERT_TRUE(Aguarda([&] { return Linha(1) == "0|1" && Linha(2) == "0|1"; }, 90)) << Linha(1) << " " << Linha(2)
                                                                                    << "\n" << Log();
  EXPECT_EQ(Coluna(1, "STATUS"), "999");
  EXPECT_EQ(Coluna(1, "EMISSAO"), "0");
  EXPECT_EQ(Coluna(2, "EMISSAO"), "8");
  bool pdf = false;
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta + "/pdf"))
    pdf = pdf || e.path().extension() == ".pdf";
  EXPECT_TRUE(pdf) << "the offline DANFC-e copy";

  sefaz.DefinirForaDoAr(false);
  EXPECT_TRUE(Aguarda([&] { return Coluna(1, "STATUS") == "100" && Coluna(2, "STATUS") == "100"; }, 60))
      << Coluna(1, "STATUS") << " " << Coluna(2, "STATUS") << "\n" << Log();
  EXPECT_TRUE(Aguarda([&] { return Linha(1).rfind("2|", 0) == 0 && Linha(2).rfind("2|", 0) == 0; }, 10));
  EXPECT_EQ(Para(SIGTERM), 0);
  EXPECT_EQ(Log().find("Não foi possível"), std::string::npos) << Log();
}

// The authority authorises the batch but its answer never reaches the communicator: killed while
// it waits, or timed out. Restarted, it takes the row again and the document ends with the first
// authorisation: one at the authority, one NF row.
TEST_F(TComunicadorProcesso, ARestartAfterAHeldAuthorisationKeepsTheFirstProtocol)
{
  for (bool tempoEsgotado : {false, true}) {
    SCOPED_TRACE(tempoEsgotado ? "timed out" : "killed");
    const int id = tempoEsgotado ? 2 : 1;
    if (!tempoEsgotado) {
      Documento(1, "55");
      Documento(2, "55");
      Prepara();
      ASSERT_EQ(Gera(1), "");
      ASSERT_EQ(Gera(2), "");
    }
    Sql(std::string("UPDATE CONFIG_EMISSORELETRONICO SET TIMEOUTNFE = ") + (tempoEsgotado ? "2500" : "30000"));
    const int antes = sefaz.Autorizacoes();
    sefaz.ReterProximaAutorizacao(60000);
    ASSERT_TRUE(InsereInstrucaoNFe(d, id, kInstrucaoEnviar, 1, ""));
    Inicia();
    ASSERT_TRUE(Aguarda([&] { return sefaz.RespostaRetida(); }, 60)) << Log();
    if (tempoEsgotado) {
      ASSERT_TRUE(Aguarda([&] { return Linha(id) == "0|1"; }, 30)) << Linha(id) << "\n" << Log();
      EXPECT_EQ(Para(SIGTERM), 0);
    } else {
      EXPECT_EQ(Para(SIGKILL), -1);
      EXPECT_EQ(Linha(id), "1|1") << "left taken";
    }
    sefaz.LiberarResposta();
    Inicia();
    const std::string chave = Coluna(id, "CHAVENFE");
    EXPECT_TRUE(Aguarda([&] { return Coluna(id, "STATUS") == "100"; }, 60))
        << Coluna(id, "STATUS") << " " << Coluna(id, "XEVENTOMANIFESTO") << "\n" << Log();
    EXPECT_EQ(Coluna(id, "CHAVENFE"), chave);
    EXPECT_EQ(Coluna(id, "PROTOCOLO"), sefaz.Protocolo(chave));
    EXPECT_FALSE(sefaz.Protocolo(chave).empty());
    EXPECT_EQ(sefaz.Autorizacoes(), antes + 1);
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM NF WHERE DOCUMENTO = " + Coluna(id, "DOCUMENTO")), "1");
    EXPECT_TRUE(Aguarda([&] { return Linha(id).rfind("2|", 0) == 0; }, 10)) << Linha(id);
    EXPECT_EQ(Para(SIGTERM), 0);
  }
}

} // namespace
