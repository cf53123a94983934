// The first start points the demonstration at the local homologation authority: the settings name
// its folder, service table and root, the company's certificate is issued by that root and opens
// with the password the base keeps encrypted, and the issuer row is in homologation with its
// folders in place; a root the authority made first is the one used; without the published schemas
// nothing of the base changes.

#include "core/demo/uHomologacaoLocal.h"
#include "core/startup/uConnection.h"
#include "core/startup/uStartup.h"
#include "core/tests/uStartupTestSupport.h"

#include "platform/crypto/Certificate.h"
#include "platform/crypto/CertificateMaker.h"
#include "platform/crypto/XmlSignature.h"
#include "platform/db/Query.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

using startup_test::TTempExeDir;

// The issuer row of company 1 of the demonstration base of `exe`.
std::map<std::string, std::string> Emissor(const TTempExeDir& exe)
{
  db::TConnectionParams params;
  params.Database = exe.Dir() + "/dados/QUELVAR.FDB";
  db::Connection c(params);
  c.Connect();
  db::Query q(c);
  q.SQL("SELECT AMBIENTE, CERTIFICADO_SENHA, PATH_LOG, PATH_EMITIDOS, PATH_SCHEMAS FROM CONFIG_EMISSORELETRONICO "
        "WHERE EMPRESA = 1");
  q.Open();
  std::map<std::string, std::string> r;
  if (q.Eof()) return r;
  for (const char* coluna : {"AMBIENTE", "CERTIFICADO_SENHA", "PATH_LOG", "PATH_EMITIDOS", "PATH_SCHEMAS"})
    r[coluna] = q.FieldByName(coluna).IsNull() ? std::string() : q.FieldByName(coluna).AsString();
  return r;
}

// Whether an invoice signed with `cert` passes the signature check against the root `caPem`.
bool AssinaPelaRaiz(const crypto::TCertificate& cert, const std::string& caPem)
{
  crypto::TXmlSignOptions o;
  o.ReferenceId = "NFe1";
  const std::string xml = crypto::SignXml("<NFe><infNFe Id=\"NFe1\"><x>1</x></infNFe></NFe>", cert, o);
  return crypto::VerifyXmlSignature(xml, caPem, "NFe/infNFe").Valid;
}

TEST(HomologacaoLocal, TheFirstStartPointsTheDemonstrationAtTheLocalAuthority)
{
  // Either comes first: once with no root yet, once with the root the authority made at its start.
  for (const bool autoridadePrimeiro : {false, true}) {
    SCOPED_TRACE(autoridadePrimeiro ? "the authority started first" : "the program started first");
    TTempExeDir exe;
    TSecretStoreConfigSecret secret(exe.Dir() + "/Config/quelvar.key");
    std::string raizAntes;
    if (autoridadePrimeiro)
      raizAntes = crypto::LoadOrMakeCa(exe.Dir() + "/HomologacaoLocal", crypto::kLocalHomologationCaName).CertPem;

    const TPrimeiroInicio inicio = PreparaPrimeiroInicio(secret);
    ASSERT_TRUE(inicio.BancoCriado);
    EXPECT_EQ(inicio.AvisoHomologacao, "");

    TMemIniFile ini(exe.Ini());
    EXPECT_EQ(ini.ReadString("HOMOLOGACAO_LOCAL", "PASTA", ""), "HomologacaoLocal");
    EXPECT_EQ(ini.ReadString("DFE", "IniServicos", ""), "HomologacaoLocal\\DEDiVAzServicos.ini");
    EXPECT_EQ(ini.ReadString("DFE", "RaizesTLS", ""), "HomologacaoLocal\\ca.crt");
    const std::string pfx = ResolvePath(ini.ReadString("DFE", "certificado", ""));
    EXPECT_EQ(pfx, exe.Dir() + "/Config/certificado-demonstracao.pfx");

    const std::string raiz = ReadFileBytes(ResolvePath(ini.ReadString("DFE", "RaizesTLS", "")));
    if (autoridadePrimeiro) {
      EXPECT_EQ(raiz, raizAntes);
    }
    EXPECT_EQ(crypto::TCertificate::LoadPem(raiz).CommonName(), crypto::kLocalHomologationCaName);

    const auto emissor = Emissor(exe);
    EXPECT_EQ(emissor.at("AMBIENTE"), "0");
    ASSERT_TRUE(crypto::TSecretStore::IsEncrypted(emissor.at("CERTIFICADO_SENHA"))) << emissor.at("CERTIFICADO_SENHA");
    const crypto::TCertificate cert = crypto::TCertificate::LoadPfxFile(pfx, secret.Reveal(emissor.at("CERTIFICADO_SENHA")));
    EXPECT_EQ(cert.CNPJ().size(), 14u);
    EXPECT_EQ(cert.IssuerName(), crypto::TCertificate::LoadPem(raiz).SubjectName());
    EXPECT_FALSE(cert.ExpiredAt(std::chrono::system_clock::now()));
    EXPECT_TRUE(AssinaPelaRaiz(cert, raiz));
    struct stat st {};
    ASSERT_EQ(::stat(pfx.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);

    EXPECT_TRUE(DirectoryExists(ResolvePath(emissor.at("PATH_LOG"))));
    EXPECT_TRUE(DirectoryExists(ResolvePath(emissor.at("PATH_EMITIDOS"))));
    for (const char* schema : {"enviNFe_v4.00.xsd", "procNFe_v4.00.xsd", "envEventoCancNFe_v1.00.xsd"})
      EXPECT_TRUE(FileExists(ResolvePath(emissor.at("PATH_SCHEMAS")) + "/" + schema)) << schema;

    // A second start changes nothing.
    const std::string texto = exe.ReadIni();
    const std::string certificado = ReadFileBytes(pfx);
    EXPECT_FALSE(PreparaPrimeiroInicio(secret).BancoCriado);
    EXPECT_EQ(exe.ReadIni(), texto);
    EXPECT_EQ(ReadFileBytes(pfx), certificado);

    // Without the published schemas the failure names their folder and the base stays as it was
    // (the first start then tells it and opens the base all the same).
    db::TConnectionParams params;
    params.Database = exe.Dir() + "/dados/QUELVAR.FDB";
    db::Connection c(params);
    try {
      PreparaHomologacaoLocal(ini, c, secret, exe.Dir() + "/nao-existe");
      ADD_FAILURE() << "no failure";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find("nao-existe"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Emissor(exe), emissor);
    EXPECT_EQ(ReadFileBytes(pfx), certificado);
  }
}

// A demonstration base made again under settings that name a certificate of the company's own
// leaves that certificate, and the password the base would hold for it, alone.
TEST(HomologacaoLocal, ACertificateOfTheCompanysOwnIsNeverReplaced)
{
  TTempExeDir exe;
  TSecretStoreConfigSecret secret(exe.Dir() + "/Config/quelvar.key");
  ASSERT_TRUE(PreparaPrimeiroInicio(secret).BancoCriado);
  std::filesystem::remove(exe.Dir() + "/dados/QUELVAR.FDB");
  {
    TMemIniFile ini(exe.Ini());
    ini.WriteString("DFE", "certificado", "Config\\empresa.pfx");
    ini.UpdateFile();
  }
  WriteFileBytes(exe.Dir() + "/Config/empresa.pfx", "o certificado da empresa");
  const TPrimeiroInicio inicio = PreparaPrimeiroInicio(secret);
  ASSERT_TRUE(inicio.BancoCriado);
  EXPECT_EQ(inicio.AvisoHomologacao, "");
  EXPECT_EQ(ReadFileBytes(exe.Dir() + "/Config/empresa.pfx"), "o certificado da empresa");
  const auto emissor = Emissor(exe);
  EXPECT_EQ(emissor.at("CERTIFICADO_SENHA"), "");
  EXPECT_EQ(emissor.at("AMBIENTE"), "0");
}

// The CNPJ the administrator gives at the first log-in gets the demonstration's certificate issued
// again for it, with the password the base holds; a CPF, or the same root again, changes nothing.
TEST(HomologacaoLocal, TheCompanysCnpjGetsTheDemonstrationCertificate)
{
  TTempExeDir exe;
  TSecretStoreConfigSecret secret(exe.Dir() + "/Config/quelvar.key");
  ASSERT_TRUE(PreparaPrimeiroInicio(secret).BancoCriado);
  startup_test::TRecordingMensagem msg;
  TdmConnectionSetup cs;
  cs.Mensagem = &msg;
  cs.Secret = &secret;
  TdmConnection dm(std::move(cs));
  dm.DataModuleCreate();
  const std::string pfx = exe.Dir() + "/Config/certificado-demonstracao.pfx";
  const std::string senha = secret.Reveal(Emissor(exe).at("CERTIFICADO_SENHA"));
  const std::string raiz = ReadFileBytes(exe.Dir() + "/HomologacaoLocal/ca.crt");

  EXPECT_FALSE(CertificadoDemonstracaoDaEmpresa(dm, 1, "529.982.247-25"));
  EXPECT_TRUE(CertificadoDemonstracaoDaEmpresa(dm, 1, "45.723.174/0001-10"));
  const crypto::TCertificate cert = crypto::TCertificate::LoadPfxFile(pfx, senha);
  EXPECT_EQ(cert.CNPJ(), "45723174000110");
  EXPECT_TRUE(AssinaPelaRaiz(cert, raiz));
  const std::string emitido = ReadFileBytes(pfx);
  EXPECT_FALSE(CertificadoDemonstracaoDaEmpresa(dm, 1, "45723174000200"));
  EXPECT_EQ(ReadFileBytes(pfx), emitido);
}

} // namespace
