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

#include <filesystem>
#include <sstream>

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
