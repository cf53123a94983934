#include "core/demo/uHomologacaoLocal.h"

#include "platform/crypto/Certificate.h"
#include "platform/crypto/CertificateMaker.h"
#include "platform/crypto/Digest.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

constexpr const char* kSecao = "HOMOLOGACAO_LOCAL";
constexpr const char* kPastaPadrao = "HomologacaoLocal";
constexpr const char* kCertificado = "Config\\certificado-demonstracao.pfx";
// The CNPJ of the demonstration's certificate until the administrator gives the company's.
constexpr const char* kCnpjProvisorio = "11222333000181";

// The published schema folders the NF-e, the NFC-e and their events are checked with, gathered in
// one folder as the component reads them.
constexpr const char* kPastasSchemas[] = {"nfe_v4_0",           "nfe_evento_generico_v1_0", "nfe_evento_cancel_v1_0",
                                          "nfe_evento_cce_v1_0", "nfe_evento_mde_v1_0",      "nfe_epec_v1_0"};

// The folders of the issuer row, beside the program.
constexpr struct {
  const char* Coluna;
  const char* Pasta;
} kPastasEmissor[] = {{"PATH_EMITIDOS", "NFe\\Emitidos"},       {"PATH_INUTILIZADOS", "NFe\\Inutilizados"},
                      {"PATH_EVENTOS", "NFe\\Eventos"},         {"PATH_LOG", "NFe\\Log"},
                      {"PATH_DOWNLOAD", "NFe\\Downloads"},      {"PATH_PDF", "NFe\\PDF"}};

// `valor` under [secao] chave unless the settings hold one already; the value that stands.
std::string Mantem(TMemIniFile& ini, const char* secao, const char* chave, const std::string& valor)
{
  if (!ini.ValueExists(secao, chave) || ini.ReadString(secao, chave, "").empty()) ini.WriteString(secao, chave, valor);
  return ini.ReadString(secao, chave, "");
}

// `pasta` (a folder under the program's) as the settings write it, with "\" separators.
std::string Sob(const std::string& pasta, const char* arquivo) { return pasta + "\\" + arquivo; }

// Links to every file of the published schema folders in `destino` (the first of a name).
void ReuneSchemas(const std::string& origem, const std::string& destino)
{
  namespace fs = std::filesystem;
  ForceDirectories(destino);
  for (const char* pasta : kPastasSchemas) {
    const fs::path de = fs::path(origem) / pasta;
    std::error_code erro;
    for (const auto& f : fs::directory_iterator(de, erro)) {
      const fs::path link = fs::path(destino) / f.path().filename();
      if (!fs::exists(fs::symlink_status(link))) fs::create_symlink(fs::absolute(f.path()), link);
    }
    if (erro) throw EFOpenError("Não foi possível ler os schemas de " + de.string() + ": " + erro.message());
  }
}

// The demonstration company's certificate for `cnpj`, issued by `ca`, as PKCS#12 bytes with
// `senha`.
std::string CertificadoDemonstracao(const crypto::TIssuedCertificate& ca, const std::string& cnpj,
                                    const std::string& senha)
{
  crypto::TCompanyA1 empresa;
  empresa.RazaoSocial = "EMPRESA DEMONSTRACAO LTDA";
  empresa.CNPJ = cnpj;
  return crypto::MakePfx(crypto::MakeCompanyA1(ca, empresa), senha, ca.CertPem);
}

void GravaCertificado(const std::string& arquivo, const std::string& pfx)
{
  ForceDirectories(ExtractFilePath(arquivo));
  WriteFileBytes(arquivo, pfx);
  ::chmod(arquivo.c_str(), 0600);
}

} // namespace

std::string PastaSchemasPublicos(const TMemIniFile& ini)
{
  return ini.ReadString("DADOS_PUBLICOS", "SCHEMAS", QUELVAR_SCHEMAS_DIR);
}

THomologacaoLocal PreparaHomologacaoLocal(TMemIniFile& ini, db::Connection& connection, const IConfigSecret& secret,
                                          const std::string& pastaSchemas)
{
  THomologacaoLocal r;
  const std::string pasta = Mantem(ini, kSecao, "PASTA", kPastaPadrao);
  r.Pasta = ResolvePath(pasta);
  const std::string certificado = Mantem(ini, "DFE", "certificado", kCertificado);
  r.Certificado = ResolvePath(certificado);
  // A certificate of the company's own that the settings name is never replaced.
  const bool fazCertificado = r.Certificado == ResolvePath(kCertificado);
  Mantem(ini, "DFE", "IniServicos", Sob(pasta, "DEDiVAzServicos.ini"));
  Mantem(ini, "DFE", "RaizesTLS", Sob(pasta, "ca.crt"));

  // The schemas and folders first, the certificate's password in the base next and the certificate
  // last: a failure on the way never leaves a certificate the stored password does not open.
  const std::string schemas = ResolvePath("Schemas");
  ReuneSchemas(pastaSchemas, schemas);
  for (const auto& p : kPastasEmissor) ForceDirectories(ResolvePath(p.Pasta));

  // The company's certificate, issued by the authority's root, with a password of its own.
  const crypto::TIssuedCertificate ca = crypto::LoadOrMakeCa(r.Pasta, crypto::kLocalHomologationCaName);
  // The company's CNPJ is typed at the first log-in, which issues the certificate again for it.
  const std::string senha = crypto::ToHex(crypto::RandomBytes(12));
  const std::string pfx = CertificadoDemonstracao(ca, kCnpjProvisorio, senha);

  std::string sql = "UPDATE CONFIG_EMISSORELETRONICO SET AMBIENTE = 0, PATH_SCHEMAS = :SCHEMAS";
  if (fazCertificado) sql += ", CERTIFICADO_SENHA = :SENHA";
  for (const auto& p : kPastasEmissor) sql += std::string(", ") + p.Coluna + " = :" + p.Coluna;
  if (!connection.Connected()) connection.Connect();
  db::TTransactionScope t(connection);
  db::Query q(connection, &t.GetTransaction());
  q.SQL(sql + " WHERE EMPRESA = 1");
  if (fazCertificado) q.ParamByName("SENHA").AsString(secret.Protect(senha));
  q.ParamByName("SCHEMAS").AsString("Schemas");
  for (const auto& p : kPastasEmissor) q.ParamByName(p.Coluna).AsString(p.Pasta);
  q.ExecSQL();
  t.Commit();

  if (fazCertificado) GravaCertificado(r.Certificado, pfx);
  ini.UpdateFile();
  return r;
}

bool CertificadoDemonstracaoDaEmpresa(TdmConnection& dm, int empresa, const std::string& cnpj)
{
  const std::string digitos = OnlyNumber(cnpj);
  if (digitos.size() != 14 || !dm.configini || !dm.configini->SectionExists(kSecao)) return false;
  const TMemIniFile& ini = *dm.configini;
  const std::string certificado = ResolvePath(ini.ReadString("DFE", "certificado", ""));
  if (certificado != ResolvePath(kCertificado) || !FileExists(certificado)) return false;
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL("SELECT FIRST 1 CERTIFICADO_SENHA FROM CONFIG_EMISSORELETRONICO WHERE EMPRESA = :EMPRESA ORDER BY CODIGO");
  q.ParamByName("EMPRESA").AsInteger(empresa);
  q.Open();
  if (q.Eof() || q.Fields(0).IsNull()) return false;
  const std::string senha = dm.Secret().Reveal(Trim(q.Fields(0).AsString()));
  q.Close();
  // The program signs no document whose issuer's CNPJ root is not its certificate's.
  if (crypto::TCertificate::LoadPfxFile(certificado, senha).CNPJ().substr(0, 8) == digitos.substr(0, 8)) return false;
  const crypto::TIssuedCertificate ca =
      crypto::LoadOrMakeCa(ResolvePath(ini.ReadString(kSecao, "PASTA", kPastaPadrao)), crypto::kLocalHomologationCaName);
  GravaCertificado(certificado, CertificadoDemonstracao(ca, digitos, senha));
  return true;
}
