// The set-up of the shared component from the settings file and the company's issuer row: a table of
// settings and what the component, its prints and the routines' state hold afterwards; the failures
// with and without a message; the CT-e settings; the machine's Internet settings left alone; the
// builder's seam; the sizes of listed files.

#include "fiscal/edocs/tests/uDocumentosEletronicosRotinasTestSupport.h"

#include "platform/rtl/Exception.h"

#include <functional>

using namespace rotinas_test;

namespace {

std::string Pasta(const std::string& p) { return ExcludeTrailingPathDelimiter(p); }

struct TCasoConfig {
  const char* nome;
  std::string ini;          // after the certificate line
  std::string emissor;      // assignments of the issuer row ("" none)
  const char* modelo;
  bool download;
  std::function<void(TRotinas&)> antes;  // files and component state before the set-up
  std::function<void(TRotinas&, const std::string& erro)> confere;
};

const std::string kSecao = std::string("[ELETRONICOS_") + TTestPki::kCompanyCnpj + "]\n";

TEST(ConfiguraNFe, TheSettingsFileAndTheIssuerRowGiveTheComponentItsSettings)
{
  const TCasoConfig casos[] = {
      {"database folders, certificate and services", "", "", "55", false, {},
       [](TRotinas& r, const std::string& erro) {
         ASSERT_EQ(erro, "");
         const TConfiguracoes& c = r.nfe.Configuracoes;
         TConfiguracoesNFe& n = r.nfe.ConfiguracoesNFe();
         EXPECT_FALSE(r.d.PastasSecundarias);
         EXPECT_EQ(n.Arquivos.PathNFe, r.pasta + "/emitidos");
         EXPECT_EQ(n.Arquivos.PathInu, r.pasta + "/inutilizados");
         EXPECT_EQ(n.Arquivos.PathEvento, r.pasta + "/eventos");
         EXPECT_EQ(Pasta(r.nfe.Configuracoes.Arquivos.PathSalvar()), r.pasta + "/log");
         EXPECT_EQ(Pasta(r.nfe.Configuracoes.Arquivos.PathSchemas()), r.schemas);
         EXPECT_EQ(c.Arquivos.DownloadDFe.PathDownload, r.pasta + "/downloads");
         EXPECT_FALSE(c.Arquivos.DownloadDFe.SepararPorNome);
         EXPECT_EQ(r.d.PathPDF, r.pasta + "/pdf");
         EXPECT_EQ(r.danfe.GetPathPDF(), r.pasta + "/pdf/");
         EXPECT_EQ(r.danfce.GetPathPDF(), r.pasta + "/pdf/");
         EXPECT_EQ(c.Certificados.ArquivoPFX, r.pfx);
         EXPECT_EQ(c.Certificados.Senha, TTestPki::kPfxPassword);  // revealed from the stored form
         EXPECT_TRUE(c.Certificados.VerificarValidade);
         EXPECT_EQ(c.WebServices.SSLType, TSSLType::LT_TLSv1_2);
         EXPECT_EQ(c.WebServices.Ambiente, TREVuTipoAmbiente::taHomologacao);
         EXPECT_EQ(c.WebServices.UF(), "SP");
         EXPECT_EQ(c.WebServices.TimeOut, 5000);
         EXPECT_EQ(c.WebServices.AguardarConsultaRet, 5000u);
         EXPECT_TRUE(c.WebServices.AjustaAguardaConsultaRet);
         EXPECT_EQ(n.Geral.VersaoDF, TdfeVersaoDF::ve400);
         EXPECT_EQ(n.Geral.ModeloDF(), TdfeModeloDF::moNFe);
         EXPECT_TRUE(n.Geral.AtualizarXMLCancelado);
         EXPECT_TRUE(n.Arquivos.EmissaoPathNFe && n.Arquivos.SalvarEvento && n.Arquivos.SalvarApenasNFeProcessadas);
         EXPECT_TRUE(c.Arquivos.SepararPorMes() && c.Arquivos.SepararPorModelo && c.Arquivos.Salvar);
         EXPECT_FALSE(c.Arquivos.AdicionarLiteral);
         // The libraries of section DFE by default (they run on OpenSSL here).
         EXPECT_EQ(c.Geral.SSLCryptLib(), TSSLCryptLib::cryWinCrypt);
         EXPECT_EQ(c.Geral.SSLHttpLib(), TSSLHttpLib::httpWinINet);
         EXPECT_EQ(c.Geral.SSLXmlSignLib(), TSSLXmlSignLib::xsMsXml);
         EXPECT_EQ(r.danfe.TipoDANFE(), TREVuTipoImpressao::tiRetrato);
         EXPECT_TRUE(r.danfe.MostraPreview && r.danfe.ImprimeDetalhamentoEspecifico);
         EXPECT_FALSE(r.danfe.ImprimeDescPorPercentual);
         EXPECT_EQ(r.danfe.Sistema, kREVuDFeReportSistema);
       }},
      {"secondary folders for an unreachable log folder, the company's keys first",
       "[PATHSECUNDARIO]\nEmitidos=/tmp/sec/emitidos\nLog=/tmp/sec/log\nPDF=/tmp/sec/pdf\nSchemas=/tmp/sec/schemas\n" +
           kSecao + "02_Emitidos=/tmp/empresa/emitidos\n02_Downloads=/tmp/empresa/down\n",
       "PATH_LOG = '/nao/existe/log', AMBIENTE = 1", "55", false, {},
       [](TRotinas& r, const std::string& erro) {
         ASSERT_EQ(erro, "");
         EXPECT_TRUE(r.d.PastasSecundarias);
         EXPECT_EQ(r.nfe.ConfiguracoesNFe().Arquivos.PathNFe, "/tmp/empresa/emitidos");
         EXPECT_EQ(r.nfe.ConfiguracoesNFe().Arquivos.PathInu, "");
         EXPECT_EQ(Pasta(r.nfe.Configuracoes.Arquivos.PathSalvar()), "/tmp/sec/log");
         EXPECT_EQ(r.nfe.Configuracoes.Arquivos.DownloadDFe.PathDownload, "/tmp/empresa/down");
         EXPECT_EQ(r.d.PathPDF, "/tmp/sec/pdf");
         EXPECT_EQ(r.danfe.GetPathPDF(), "/tmp/sec/pdf/");
         EXPECT_EQ(r.nfe.Configuracoes.WebServices.Ambiente, TREVuTipoAmbiente::taProducao);
       }},
      {"an empty PDF folder of the issuer row takes the company's secondary one",
       kSecao + "02_PDF=/tmp/empresa/pdf\n", "PATH_PDF = NULL", "55", false, {},
       [](TRotinas& r, const std::string& erro) {
         ASSERT_EQ(erro, "");
         EXPECT_FALSE(r.d.PastasSecundarias);
         EXPECT_EQ(r.d.PathPDF, "/tmp/empresa/pdf");
       }},
      {"a company without any PDF folder does not keep the last company's", "", "PATH_PDF = NULL", "55", false,
       [](TRotinas& r) {
         r.danfe.SetPathPDF("/tmp/outra-empresa/pdf");
         r.danfce.SetPathPDF("/tmp/outra-empresa/pdf");
       },
       [](TRotinas& r, const std::string& erro) {
         ASSERT_EQ(erro, "");
         EXPECT_EQ(r.d.PathPDF, "");
         EXPECT_EQ(r.danfe.PathPDFArmazenado(), "");
         EXPECT_EQ(r.danfce.PathPDFArmazenado(), "");
       }},
      {"qrcode 5 leaves the component's version", "qrcode=5\n", "", "65", false,
       [](TRotinas& r) { r.nfe.ConfiguracoesNFe().Geral.VersaoQRCode = TdfeVersaoQrCode::veqr100; },
       [](TRotinas& r, const std::string& erro) {
         ASSERT_EQ(erro, "");
         EXPECT_EQ(r.nfe.ConfiguracoesNFe().Geral.VersaoQRCode, TdfeVersaoQrCode::veqr100);
       }},
      {"the emission form by model: the NF-e's column for 55", "", "EMISSAO = 1, EMISSAO_NFCE = 8", "55", false, {},
       [](TRotinas& r, const std::string&) {
         EXPECT_EQ(r.nfe.Configuracoes.Geral.FormaEmissao, TREVuTipoEmissao::teContingencia);
       }},
      {"the emission form by model: the NFC-e's column for 65", "", "EMISSAO = 1, EMISSAO_NFCE = 8", "65", false, {},
       [](TRotinas& r, const std::string&) {
         EXPECT_EQ(r.nfe.Configuracoes.Geral.FormaEmissao, TREVuTipoEmissao::teOffLine);
         EXPECT_EQ(r.nfe.ConfiguracoesNFe().Geral.ModeloDF(), TdfeModeloDF::moNFCe);
       }},
      {"an emission form out of range and layout 1 (3.00)", "", "EMISSAO = 9, LAYOUTNFE = 1", "55", false,
       [](TRotinas& r) { r.nfe.Configuracoes.Geral.FormaEmissao = TREVuTipoEmissao::teSVCAN; },
       [](TRotinas& r, const std::string&) {
         EXPECT_EQ(r.nfe.Configuracoes.Geral.FormaEmissao, TREVuTipoEmissao::teSVCAN);
         EXPECT_EQ(r.nfe.ConfiguracoesNFe().Geral.VersaoDF, TdfeVersaoDF::ve300);
       }},
      {"the download takes its libraries and time-out",
       "HttpLib=2\n[DFE_DOWNLOAD]\nSSLLib=5\nCryptLib=1\nHttpLib=3\nXmlSignLib=4\n",
       "TIMEOUTDFEDOWNLOAD = 60000", "55", true, {},
       [](TRotinas& r, const std::string& erro) {
         ASSERT_EQ(erro, "");
         const TGeralConf& g = r.nfe.Configuracoes.Geral;
         EXPECT_EQ(g.SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
         EXPECT_EQ(g.SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
         EXPECT_EQ(g.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
         EXPECT_EQ(r.nfe.Configuracoes.WebServices.TimeOut, 60000);
       }},
      {"the CNPJ's logo beats LogoEmpresa", "[CONFIG]\nLetraMapea=\n", "", "55", false,
       [](TRotinas& r) {
         ForceDirectories(r.exe.Dir() + "/Relatorios/Logos");
         WriteFileBytes(r.exe.Dir() + "/Relatorios/Logos/LogoEmpresa.png", "png");
         WriteFileBytes(r.exe.Dir() + "/Relatorios/Logos/" + TTestPki::kCompanyCnpj + ".jpeg", "jpeg");
       },
       [](TRotinas& r, const std::string& erro) {
         ASSERT_EQ(erro, "");
         EXPECT_EQ(ExtractFileName(r.danfe.Logo), std::string(TTestPki::kCompanyCnpj) + ".jpeg");
         EXPECT_EQ(r.danfce.Logo, r.danfe.Logo);
       }},
  };
  for (const TCasoConfig& c : casos) {
    SCOPED_TRACE(c.nome);
    TRotinas r(c.ini);
    if (!c.emissor.empty()) r.Sql("UPDATE CONFIG_EMISSORELETRONICO SET " + c.emissor + " WHERE EMPRESA = 1");
    if (c.antes) c.antes(r);
    std::string erro = "anterior";
    ConfiguraNFe(r.d, 0, c.modelo, c.download, true, erro);
    c.confere(r, erro);
    EXPECT_TRUE(r.seam.MessageTexts().empty());
  }
}

TEST(ConfiguraNFe, QrCodeZeroOfTheFileGivesVersionZero)
{
  TRotinas r("qrcode=0\n");
  EXPECT_EQ(r.Configura("65"), "");
  EXPECT_EQ(r.nfe.ConfiguracoesNFe().Geral.VersaoQRCode, TdfeVersaoQrCode::veqr000);
}

TEST(ConfiguraNFe, AnUnreachableLogFolderWithoutSettingsFileFailsAndShowsOnlyWhenAsked)
{
  struct {
    const char* nome;
    bool mostra;
    const char* modulo;
    size_t mensagens;
  } casos[] = {{"silent", false, "MorvNFE", 0}, {"shown", true, "MorvNFE", 1},
               {"the communicator shows nothing", true, "MorvComunicador", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TRotinas r({}, false);
    r.Sql("UPDATE CONFIG_EMISSORELETRONICO SET PATH_LOG = '/nao/existe/log' WHERE EMPRESA = 1");
    r.d.Modulo = c.modulo;
    std::string erro;
    ConfiguraNFe(r.d, 0, "55", false, c.mostra, erro);
    EXPECT_EQ(erro.rfind("Não foi possível encontrar o diretório", 0), 0u) << erro;
    const auto textos = r.seam.MessageTexts();
    ASSERT_EQ(textos.size(), c.mensagens);
    if (c.mensagens) {
      EXPECT_EQ(textos[0].rfind("Não foi possível abrir as configurações de NFE/NFCE corretamente", 0), 0u);
    }
  }
}

TEST(ConfiguraNFe, TheMachinesInternetSettingsAreLeftAloneAndTheRequestIsLogged)
{
  TRotinas r;
  r.Sql("UPDATE CONFIG SET NFE_MUDAIE = 1, NFE_TSL10 = 1 WHERE IDEMPRESA = 1");
  EXPECT_EQ(r.Configura(), "");
  std::string log;
  for (const auto& f : std::filesystem::directory_iterator(r.exe.Dir() + "/log")) log += ReadTextFile(f.path().string());
  EXPECT_NE(log.find("NFE_MUDAIE"), std::string::npos) << log;
  EXPECT_EQ(log.find(TTestPki::kPfxPassword), std::string::npos);
  EXPECT_EQ(r.nfe.Configuracoes.WebServices.SSLType, TSSLType::LT_TLSv1_2);
}

TEST(ConfiguraNFe, TheBuildersSeamConfiguresTheSharedComponentForTheModel)
{
  TRotinas r;
  TConfiguraNFe seam(r.d);
  std::string erro = "anterior";
  seam.ConfiguraNFe(0, "65", 0, erro, nullptr, 0, true);
  EXPECT_EQ(erro, "");
  EXPECT_EQ(r.nfe.ConfiguracoesNFe().Geral.ModeloDF(), TdfeModeloDF::moNFCe);
  EXPECT_EQ(r.nfe.ConfiguracoesNFe().Arquivos.PathNFe, r.pasta + "/emitidos");
  const TGeraNFeContexto ctx = ContextoGeraNFe(r.d, seam);
  EXPECT_EQ(ctx.Conexao, &r.dm->FDConnection1);
  EXPECT_EQ(ctx.NFE, &r.nfe);
  EXPECT_NE(ctx.Secret, nullptr);
  // A foreign receiver's xPais comes from the central bank's country table of the shared data.
  ASSERT_TRUE(ctx.NomePais);
  EXPECT_EQ(ctx.NomePais("0639"), "ARGENTINA");
}

TEST(ConfiguraCTe, TheCompanysCTeSettingsWithItsPfx)
{
  TRotinas r;
  r.Sql("UPDATE CONFIG_EMISSORELETRONICO SET EMISSAO_CTE = 5, LAYOUTCTE = 2, CERTIFICADO_NUMERO = '0a 1b', "
        "AMBIENTE = 1 WHERE EMPRESA = 1");
  TConfiguracaoCTe cte;
  std::string erro = "anterior";
  ConfiguraCTe(r.d, 1, cte, erro);
  ASSERT_EQ(erro, "");
  EXPECT_EQ(cte.FormaEmissao, 5);
  EXPECT_EQ(cte.VersaoDF, 2);
  EXPECT_EQ(cte.Ambiente, 1);
  EXPECT_EQ(cte.UF, "SP");
  EXPECT_EQ(cte.PathCTe, r.pasta + "/emitidos");
  EXPECT_EQ(cte.PathSalvar, r.pasta + "/log");
  EXPECT_EQ(cte.ArquivoPFX, r.pfx);
  EXPECT_EQ(cte.Senha, TTestPki::kPfxPassword);
  EXPECT_EQ(cte.NumeroSerie, "0a 1b");
  EXPECT_TRUE(cte.VerificarValidade);

  r.Sql("DELETE FROM CONFIG_EMISSORELETRONICO");
  ConfiguraCTe(r.d, 1, cte, erro);
  EXPECT_NE(erro.find("emissor eletrônico"), std::string::npos) << erro;
  ASSERT_EQ(r.seam.MessageTexts().size(), 1u);
  EXPECT_EQ(r.seam.Shown().back().Title, kTituloDocumentosCTe);
}

TEST(SomaTamanhoArquivos, AddsTheSizesAndAFileThatCannotBeOpenedRaises)
{
  const std::string pasta = quelvar::testing::PastaDoTeste("edocs_rotinas");
  WriteFileBytes(pasta + "/a.xml", "abc");
  WriteFileBytes(pasta + "/b.xml", "12345");
  EXPECT_EQ(SomaTamanhoArquivos({pasta + "/a.xml", pasta + "/b.xml"}), 8);
  EXPECT_EQ(SomaTamanhoArquivos({}), 0);
  EXPECT_THROW(SomaTamanhoArquivos({pasta + "/a.xml", pasta + "/falta.xml"}), EFOpenError);
}

} // namespace
