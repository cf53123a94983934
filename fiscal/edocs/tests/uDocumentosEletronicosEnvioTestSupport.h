#pragma once
// What the tests of the sending routines and of the communicator stand on: the program's working
// connection on a base holding the builder's test company (its documents buildable from the tables),
// its issuer row pointing at folders of the test's output with the certificate password encrypted,
// the component with its services pointed at the fake authority and the two prints rendering PDF
// files.

#include "fiscal/edocs/uDocumentosEletronicos.h"
#include "fiscal/edocs/uDocumentosEletronicosEnvio.h"
#include "fiscal/edocs/tests/uDocumentosEletronicosRotinasTestSupport.h"
#include "fiscal/edocs/tests/uDocumentosEletronicosTestSupport.h"

#include "platform/testing/FirebirdServer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace envio_test {

using geranfe_test::Colunas;

// The service lines of the fake for SP with the NFC-e consult addresses of both environments.
inline std::vector<std::string> Parametros(const quelvar::testing::TFakeSefaz& sefaz)
{
  std::vector<std::string> params;
  for (const std::string& linha : sefaz.ParametrosServicos("SP")) {
    params.push_back(linha);
    if (linha == "[NFCe_SP_H]" || linha == "[NFCe_SP_P]") {
      params.push_back(std::string("URL-QRCode=") + nfe_teste::kUrlQRCodeSP);
      params.push_back(std::string("URL-ConsultaNFCe=") + nfe_teste::kUrlConsultaSP);
      params.push_back(std::string("URL-ConsultaNFCe_2.00=") + nfe_teste::kUrlConsultaSP + "/v2");
    }
  }
  return params;
}

inline quelvar::testing::TFakeSefaz::TOptions Ambiente(int ambiente)
{
  quelvar::testing::TFakeSefaz::TOptions o;
  o.Ambiente = ambiente;
  return o;
}

// The base with the builder's company in the issuer settings of the test (homologation unless
// `ambiente` is 1, production) and the routines' context on it.
class TEnvio : public startup_test::TConexaoFixture {
public:
  // `servidor`: the base is reached through the test Firebird server (the program's profile too).
  explicit TEnvio(int ambiente = 0, bool servidor = false)
      : TConexaoFixture("edocs_envio"),
        teste(servidor ? quelvar::testing::TFirebirdServer::Shared().ParamsFor(base.Path()) : base.Params()),
        pasta(quelvar::testing::PastaDoTeste("edocs_envio")), sefaz(Ambiente(ambiente == 1 ? 1 : 2)), impressora(pasta),
        m_servidor(servidor)
  {
    teste.Connect();
    dados = std::make_unique<geranfe_test::TBaseNFe>(teste);
    quelvar::testing::EnsureApplication();
    std::filesystem::create_directories(exe.Dir() + "/relatorios");
    for (const char* t : {"DANFeRetrato.qrt", "DANFeNFCeA4.qrt", "EVENTOS.qrt"})
      std::filesystem::copy_file(std::string(QUELVAR_SOURCE_DIR) + "/fiscal/nfe/reports/" + t,
                                 exe.Dir() + "/relatorios/" + t);
    for (const char* p : {"emitidos", "inutilizados", "eventos", "log", "downloads", "pdf"})
      std::filesystem::create_directories(pasta + "/" + p);
    pfx = pasta + "/empresa.pfx";
    WriteFileBytes(pfx, quelvar::testing::TTestPki::Shared().CompanyPfx());
    schemas = nfe_servicos_teste::PastaSchemasUnica(pasta);
    Sql("UPDATE CONFIG_EMISSORELETRONICO SET AMBIENTE = " + std::to_string(ambiente) +
        ", EMISSAO = 0, EMISSAO_NFCE = 0, LAYOUTNFE = 3, TIMEOUTNFE = 5000, PATH_EMITIDOS = '" + pasta +
        "/emitidos', PATH_INUTILIZADOS = '" + pasta + "/inutilizados', PATH_EVENTOS = '" + pasta +
        "/eventos', PATH_LOG = '" + pasta + "/log', PATH_SCHEMAS = '" + schemas + "', PATH_DOWNLOAD = '" + pasta +
        "/downloads', PATH_PDF = '" + pasta + "/pdf' WHERE EMPRESA = 1");
    m_ambiente = ambiente;
  }

  // The working connection (after the test's own rows), the component at the fake.
  void Conecta(const std::string& iniExtra = {})
  {
    if (m_servidor) {
      // The profile on the server, the services of the fake beside the program.
      const db::TConnectionParams p = quelvar::testing::TFirebirdServer::Shared().ParamsFor(base.Path());
      exe.WriteIni("[BANCO_DADOS]\nIP=127.0.0.1\nPATH=127.0.0.1/" + std::to_string(p.Port) + ":" + base.Path() +
                   "\nUSERBD=SYSDBA\nPASSBD=" + p.Password + "\nEMPRESA=1\n[DFE]\ncertificado=" + pfx + "\n" + iniExtra);
      std::string servicos;
      for (const std::string& l : Parametros(sefaz)) servicos += l + "\n";
      WriteFileBytes(exe.Dir() + "/DEDiVAzServicos.ini", servicos);
      TdmConnectionSetup cs;
      cs.Mensagem = &mensagem;
      dm = std::make_unique<TdmConnection>(std::move(cs));
      dm->DataModuleCreate();
    } else {
      CriaConexao("[DFE]\ncertificado=" + pfx + "\n" + iniExtra);
    }
    db::Query q(teste);
    q.SQL("UPDATE CONFIG_EMISSORELETRONICO SET CERTIFICADO_SENHA = :S WHERE EMPRESA = 1");
    q.Params()[0].AsString(dm->Secret().Protect(quelvar::testing::TTestPki::kPfxPassword));
    q.ExecSQL();
    nfe.WebServices = &ws;
    nfe.CaPem = quelvar::testing::TTestPki::Shared().Ca().CertPem;
    nfe.Configuracoes.WebServices.Params = Parametros(sefaz);
    sefaz.DefinirCSC("000001", nfe_teste::kCSC);
    d.dm = dm.get();
    d.NFE = &nfe;
    d.WebServices = &ws;
    d.DANFE = &danfe;
    d.DANFCE = &danfce;
    d.MAILNFE = &mail;
    d.Mensagem = &mensagem;
    d.Modulo = "MorvNFE";
    d.Espera = [](int) {};
    d.CaPem = quelvar::testing::TTestPki::Shared().Ca().CertPem;
  }

  void Sql(const std::string& sql)
  {
    db::Query q(teste);
    q.SQL(sql);
    q.ExecSQL();
  }
  std::string Texto(const std::string& sql)
  {
    db::Query q(teste);
    q.SQL(sql);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
  }
  // Column `coluna` of document `id`.
  std::string Coluna(int id, const std::string& coluna)
  {
    return Texto("SELECT " + coluna + " FROM NF WHERE CODIGO = " + std::to_string(id));
  }

  // Document `id` of `modelo` (an NFC-e cash sale to the consumer, or an NF-e to a company of São
  // Paulo), with the header columns `nf` over those.
  void Documento(int id, const std::string& modelo, Colunas nf = {})
  {
    if (modelo == "55") {
      nf.emplace("MODELO", "'55'");
      nf.emplace("IDMODELO", std::to_string(geranfe_test::kModelo55));
      nf.emplace("IDPESSOAS", std::to_string(geranfe_test::kEmpresaSP));
      nf.emplace("TIPO", "'SP'");
    }
    nf.emplace("AMBIENTE", std::to_string(m_ambiente));
    dados->Documento(id, nf, {{}}, {{{"IDOPERACAO", std::to_string(geranfe_test::kOpDinheiro)}}});
  }

  // Builds document `id` as the routines do; its error text.
  std::string Gera(int id)
  {
    TConfiguraNFe configura(d);
    std::string erro;
    try {
      GeraNFe(ContextoGeraNFe(d, configura), id, erro);
    } catch (const EAbort&) {
    }
    return erro;
  }

  // The component configured for `modelo`, as the callers of the consult and the cancellation do.
  void Configura(const std::string& modelo)
  {
    std::string erro;
    ConfiguraNFe(d, 0, modelo, false, false, erro);
    ASSERT_EQ(erro, "");
  }

  db::Connection teste;
  std::unique_ptr<geranfe_test::TBaseNFe> dados;
  std::string pasta, pfx, schemas;
  quelvar::testing::TFakeSefaz sefaz;
  TDEDiVAz nfe;
  TWebServicesNFe ws{nfe};
  rotinas_test::TImpressoraPdf impressora;
  TDEDiVAzDANFEFR danfe{&impressora};
  TDEDiVAzDANFCEFR danfce{&impressora};
  TREVuDFeMail mail;
  TDocumentosEletronicos d;

private:
  int m_ambiente = 0;
  bool m_servidor = false;
};

// A SOAP reply of the fake's form carrying `corpo` for web service `servico`.
inline std::string Envelope(const std::string& servico, const std::string& corpo)
{
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
         "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" +
         servico + "\">" + corpo + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

} // namespace envio_test
