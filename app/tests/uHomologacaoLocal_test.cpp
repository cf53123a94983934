// The program's documents at the local homologation authority, as a person gets them from a fresh
// clone: the authority started by the run command's routine, the demonstration base made by the
// first start with the CNPJ the administrator gives at the first log-in, and the program's component
// set up from those settings alone (homologation, the company's certificate with the password the
// base keeps, the service table of this run's port and the authority's root) gets its NF-e and
// NFC-e authorised.

#include "app/uDocumentosPDV.h"
#include "app/tests/uSefazLocalTestSupport.h"

// The fiscal headers come before any of Qt's, whose `emit` macro would eat a member of that name.
#include "fiscal/edocs/uDocumentosEletronicos.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/tests/DEDiVAzTestSupport.h"

#include "core/demo/uHomologacaoLocal.h"
#include "core/tests/uStartupTestSupport.h"
#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"
#include "core/startup/uStartup.h"

#include "platform/crypto/Certificate.h"
#include "platform/db/Query.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/net/TestPki.h"
#include "platform/testing/ui/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

using quelvar::testing::Quote;
using quelvar::testing::Run;

// The authority of the fixtures' CSC, as the run command starts it.
std::string SefazLocal(const std::string& acao, const std::string& pasta, int* status = nullptr)
{
  return sefaz_local_test::SefazLocal(acao, pasta, status, std::string("1:") + nfe_teste::kCSC);
}

TEST(HomologacaoLocalPrograma, TheFirstStartsSettingsGetTheProgramsDocumentsAuthorised)
{
  startup_test::TTempExeDir exe;
  const std::string pasta = exe.Dir() + "/HomologacaoLocal";
  int status = 0;
  const std::string saida = SefazLocal("start", pasta, &status);
  ASSERT_EQ(status, 0) << saida;
  struct TPara {
    std::string pasta;
    ~TPara() { SefazLocal("stop", pasta); }
  } para{pasta};
  EXPECT_GT(sefaz_local_test::PidPorta(saida).second, 0) << saida;

  TSecretStoreConfigSecret secret;
  const TPrimeiroInicio inicio = PreparaPrimeiroInicio(secret);
  ASSERT_TRUE(inicio.BancoCriado);
  ASSERT_EQ(inicio.AvisoHomologacao, "");

  quelvar::testing::TScriptedMessages seam;
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem{respondente};
  TdmConnectionSetup cs;
  cs.Mensagem = &mensagem;
  cs.Secret = &secret;
  TdmConnection dm(std::move(cs));
  dm.DataModuleCreate();
  // The administrator gives the company's CNPJ at the first log-in (the fixtures' issuer).
  dm.Executa([&] {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("UPDATE EMPRESA SET CNPJ = :CNPJ WHERE CODIGO = 1");
    q.ParamByName("CNPJ").AsString(quelvar::testing::TTestPki::kCompanyCnpj);
    q.ExecSQL();
    dm.Commit();
  });
  ASSERT_TRUE(CertificadoDemonstracaoDaEmpresa(dm, 1, quelvar::testing::TTestPki::kCompanyCnpj));
  TDocumentosPrograma programa(dm, mensagem);
  TDocumentosEletronicos& d = programa.Documentos();

  for (const int modelo : {65, 55}) {
    SCOPED_TRACE(modelo);
    std::string erro = "anterior";
    ConfiguraNFe(d, 0, std::to_string(modelo), false, false, erro);
    ASSERT_EQ(erro, "");
    TDEDiVAz& nfe = *d.NFE;
    TConfiguracoes& c = nfe.Configuracoes;
    EXPECT_EQ(c.WebServices.Ambiente, TREVuTipoAmbiente::taHomologacao);
    EXPECT_EQ(c.Arquivos.IniServicos(c.WebServices.ResourceName), pasta + "/DEDiVAzServicos.ini");
    EXPECT_EQ(nfe.CaPem, ReadFileBytes(pasta + "/ca.crt"));
    EXPECT_EQ(nfe.Certificado().IssuerName(), crypto::TCertificate::LoadPem(nfe.CaPem).SubjectName());
    EXPECT_EQ(nfe.Certificado().CNPJ(), quelvar::testing::TTestPki::kCompanyCnpj);

    // A document of the fixtures through the component as the settings left it (the NFC-e with
    // the CSC the authority checks its QR code with).
    nfe.ConfiguracoesNFe().Geral.SetIdCSC("1");
    nfe.ConfiguracoesNFe().Geral.SetCSC(nfe_teste::kCSC);
    nfe.NotasFiscais.Clear();
    NotaFiscal& n = nfe.NotasFiscais.Add();
    nfe_teste::PreencherEmitidaPelaEmpresa(n.NFe, modelo);
    nfe_teste::EmitirAgora(nfe, n.NFe);
    n.NFe.Ide.nNF = 300 + modelo;
    if (modelo == 65) n.NFe.Ide.dSaiEnt = TDateTime();
    ASSERT_TRUE(nfe.Enviar(300 + modelo, false, true, false)) << n.Msg();
    EXPECT_EQ(n.cStat(), 100) << n.Msg();
    EXPECT_EQ(n.NFe.procNFe.nProt.size(), 15u);
  }
  const std::string log = ReadFileBytes(pasta + "/sefaz.log");
  EXPECT_NE(log.find(std::string("EMPRESA DEMONSTRACAO LTDA:") + quelvar::testing::TTestPki::kCompanyCnpj),
            std::string::npos);
}

} // namespace

// A start whose first port was taken by another program still prints only the pid and port of the
// authority it did start, so that a caller reading them stops it even when its folder is gone; an
// authority named by nobody would outlive the test that started it.
TEST(HomologacaoLocalPrograma, AStartAfterATakenPortNamesTheAuthorityItStarted)
{
  startup_test::TTempExeDir exe;
  const std::string build = exe.Dir() + "/build", pasta = exe.Dir() + "/HomologacaoLocal";
  std::filesystem::create_directories(build + "/app");
  // An authority that cannot take its first port and starts on the next one.
  const std::string programa = build + "/app/quelvar-sefaz";
  WriteFileBytes(programa, "#!/usr/bin/env bash\n"
                           "while [[ $# -gt 0 ]]; do [[ $1 == --pasta ]] && pasta=$2; shift; done\n"
                           "if [[ ! -f $pasta/tentou ]]; then touch \"$pasta/tentou\"; echo 'port taken' >&2; exit 1; fi\n"
                           "touch \"$pasta/DEDiVAzServicos.ini\"\n"
                           "while :; do sleep 0.1; done\n");
  std::filesystem::permissions(programa, std::filesystem::perms::owner_all);
  const std::string script = Quote(std::string(QUELVAR_SOURCE_DIR) + "/tools/sefaz-local.sh");
  const std::string ambiente = "QUELVAR_BUILD_DIR=" + Quote(build) + " bash " + script;
  int status = -1;
  const std::string saida = quelvar::testing::Run(ambiente + " start " + Quote(pasta) + " 2>&1", &status);
  int pid = 0, porta = 0;
  std::istringstream(saida) >> pid >> porta;
  struct TPara {
    std::string comando;
    int pid;
    ~TPara()
    {
      quelvar::testing::Run(comando);
      if (pid > 0) ::kill(pid, SIGKILL);
    }
  } para{ambiente + " stop " + Quote(pasta) + " 2>&1", pid};
  ASSERT_EQ(status, 0) << saida;
  EXPECT_GT(porta, 0) << saida;
  ASSERT_GT(pid, 0) << "the output names no authority: " << saida;
  EXPECT_TRUE(std::filesystem::exists("/proc/" + std::to_string(pid)));
  EXPECT_NE(ReadFileBytes(pasta + "/sefaz.out").find("did not start on port"), std::string::npos);

  // Stopped by its folder, it ends.
  quelvar::testing::Run(ambiente + " stop " + Quote(pasta) + " 2>&1");
  para.pid = 0;
  for (int i = 0; i < 50 && std::filesystem::exists("/proc/" + std::to_string(pid)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid)));
}
