#pragma once
// What the tests of the routines around the shared component stand on: the program's working
// connection on a base of the schema holding the test company (its issuer row pointing at folders of
// the test's output, its certificate password kept encrypted, its models with the NFC-e CSC kept
// encrypted too), the
// component with its services pointed at the fake authority, the two prints rendering to PDF files
// (a print becomes "impressao-N.pdf" with its options noted), and documents authorised at the fake
// and recorded in NF.

#include "fiscal/edocs/uDocumentosEletronicos.h"

#include "core/tests/uConexaoTestSupport.h"
#include "fiscal/common/tests/DFeTestSupport.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"
#include "fiscal/nfe/testing/tests/NFeServicosTeste.h"
#include "fiscal/nfe/tests/DEDiVAzTestSupport.h"
#include "fiscal/nfe/webservices/DEDiVAzWebServices.h"

#include "platform/report/ReportServiceImpl.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/OutsideMail.h"
#include "platform/testing/net/TestPki.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rotinas_test {

using quelvar::testing::TTestPki;

// The report engine, whose prints go to PDF files of `pasta` instead of a printer.
class TImpressoraPdf : public report::IReportService {
public:
  explicit TImpressoraPdf(std::string pasta) : m_pasta(std::move(pasta)) {}
  void ExportPdf(const report::TReportJob& job, const std::string& arquivo) override { m_motor.ExportPdf(job, arquivo); }
  std::string PdfBytes(const report::TReportJob& job) override { return m_motor.PdfBytes(job); }
  void Print(const report::TReportJob& job, const report::TPrintOptions& opcoes) override
  {
    Opcoes.push_back(opcoes);
    Impressos.push_back(m_pasta + "/impressao-" + std::to_string(Opcoes.size()) + ".pdf");
    m_motor.ExportPdf(job, Impressos.back());
  }
  std::vector<report::TPrintOptions> Opcoes;  // each print's options, in order
  std::vector<std::string> Impressos;         // each print's file

private:
  report::TReportService m_motor;
  std::string m_pasta;
};

// pdftotext's text with line breaks as blanks and runs of blanks as one.
inline std::string TextoPdf(const std::string& pdf)
{
  std::string r;
  for (char c : quelvar::testing::PdfText(pdf)) {
    if (c == '\n' || c == '\r' || c == '\f') c = ' ';
    if (c == ' ' && !r.empty() && r.back() == ' ') continue;
    r += c;
  }
  return r;
}

inline constexpr int kModelo55 = 1, kModelo65 = 2;
inline constexpr int kCliente = 10, kClienteSemEmail = 11;

class TRotinas : public startup_test::TConexaoFixture {
public:
  // `iniExtra` follows the certificate line of section DFE in morvconfig.ini (its first lines, before
  // any section header, are keys of DFE).
  explicit TRotinas(const std::string& iniExtra = {}, bool comIni = true)
      : TConexaoFixture("edocs_rotinas"), teste(base.Params()), pasta(quelvar::testing::PastaDoTeste("edocs_rotinas")),
        impressora(pasta)
  {
    teste.Connect();
    quelvar::testing::EnsureApplication();
    // The shipped templates, where the program finds them beside the executable.
    std::filesystem::create_directories(exe.Dir() + "/relatorios");
    for (const char* t : {"DANFeRetrato.qrt", "DANFeNFCeA4.qrt", "EVENTOS.qrt"})
      std::filesystem::copy_file(std::string(QUELVAR_SOURCE_DIR) + "/fiscal/nfe/reports/" + t,
                                 exe.Dir() + "/relatorios/" + t);
    for (const char* p : {"emitidos", "inutilizados", "eventos", "log", "downloads", "pdf"})
      std::filesystem::create_directories(pasta + "/" + p);
    pfx = pasta + "/empresa.pfx";
    WriteFileBytes(pfx, TTestPki::Shared().CompanyPfx());
    schemas = nfe_servicos_teste::PastaSchemasUnica(pasta);
    Sql("INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE) VALUES (35, 'SP', 'SAO PAULO', '35')");
    Sql("INSERT INTO CIDADE (CODIGO, CIDADE, ESTADO, IBGE) VALUES (1, 'SAO PAULO', 'SP', '3550308')");
    Sql(std::string("INSERT INTO EMPRESA (CODIGO, CNPJ, RAZAOSOCIAL, FANTASIA, FONE, CIDADE, CREDITOICMS) VALUES "
                    "(1, '") + TTestPki::kCompanyCnpj + "', 'MERCADO TESTE LTDA', 'MERCADO TESTE', '1133334444', 1, '1')");
    Sql("INSERT INTO CONFIG (IDEMPRESA) VALUES (1)");
    Sql("INSERT INTO CONFIG_EMISSORELETRONICO (EMPRESA, AMBIENTE, EMISSAO, EMISSAO_NFCE, LAYOUTNFE, TIMEOUTNFE, "
        "PATH_EMITIDOS, PATH_INUTILIZADOS, PATH_EVENTOS, PATH_LOG, PATH_SCHEMAS, PATH_DOWNLOAD, PATH_PDF) VALUES "
        "(1, 0, 0, 0, 3, 5000, '" + pasta + "/emitidos', '" + pasta + "/inutilizados', '" + pasta + "/eventos', '" +
        pasta + "/log', '" + schemas + "', '" + pasta + "/downloads', '" + pasta + "/pdf')");
    Sql("INSERT INTO MODELO (CODIGO, MODELO, SERIE) VALUES (1, '55', 1)");
    Sql(std::string("INSERT INTO MODELO (CODIGO, MODELO, SERIE, IDCSC, TOKENCSC) VALUES (2, '65', 1, '000001', '") +
        nfe_teste::kCSC + "')");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, EMAIL) VALUES (10, 'MARIA', 'maria@cliente.com.br')");
    Sql("INSERT INTO PESSOAS (CODIGO, NOME, EMAIL) VALUES (11, 'JOSE', '')");
    if (comIni) CriaConexao("[DFE]\ncertificado=" + pfx + "\n" + iniExtra);
    else CriaConexao();
    if (!comIni) DeleteFile(exe.Ini());
    // The certificate password and the NFC-e's CSC as the issuer settings and the model register
    // keep them.
    Grava("UPDATE CONFIG_EMISSORELETRONICO SET CERTIFICADO_SENHA = :S WHERE EMPRESA = 1",
          dm->Secret().Protect(TTestPki::kPfxPassword));
    Grava("UPDATE MODELO SET TOKENCSC = :S WHERE CODIGO = 2", dm->Secret().Protect(nfe_teste::kCSC));

    nfe.WebServices = &ws;
    nfe.CaPem = TTestPki::Shared().Ca().CertPem;
    nfe.Configuracoes.WebServices.Params = nfe_servicos_teste::ParametrosSP(sefaz);
    sefaz.DefinirCSC("000001", nfe_teste::kCSC);
    d.dm = dm.get();
    d.NFE = &nfe;
    d.WebServices = &ws;
    d.DANFE = &danfe;
    d.DANFCE = &danfce;
    d.MAILNFE = &mail;
    d.Mensagem = &mensagem;
    d.Modulo = "MorvNFE";
    d.Espera = [this](int ms) { esperas.push_back(ms); };
    d.CaPem = TTestPki::Shared().Ca().CertPem;
  }

  // Runs `sql` on the test's own connection, committed (one connection for all: each new one costs).
  void Sql(const std::string& sql)
  {
    db::Query q(teste);
    q.SQL(sql);
    q.ExecSQL();
  }
  // Runs `sql` with one text parameter, committed.
  void Grava(const std::string& sql, const std::string& valor)
  {
    db::Query q(teste);
    q.SQL(sql);
    q.Params()[0].AsString(valor);
    q.ExecSQL();
  }
  // The first column of the first row of `sql` as text ("" when none or null).
  std::string Texto(const std::string& sql)
  {
    db::Query q(teste);
    q.SQL(sql);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
  }

  // ConfiguraNFe for `modelo`; its error text.
  std::string Configura(const std::string& modelo = "55")
  {
    std::string erro = "anterior";
    ConfiguraNFe(d, 0, modelo, false, false, erro);
    return erro;
  }

  // An invoice of `modelo` issued now by the test company with number `nNF`, in the component's list
  // alone (configured for the model first).
  NotaFiscal& Nova(int modelo, int nNF)
  {
    EXPECT_EQ(Configura(modelo == 55 ? "55" : "65"), "");
    // The routines that send set the model's CSC before signing.
    nfe.ConfiguracoesNFe().Geral.SetIdCSC("000001");
    nfe.ConfiguracoesNFe().Geral.SetCSC(nfe_teste::kCSC);
    nfe.NotasFiscais.Clear();
    NotaFiscal& n = nfe.NotasFiscais.Add();
    nfe_teste::PreencherEmitidaPelaEmpresa(n.NFe, modelo);
    nfe_teste::EmitirAgora(nfe, n.NFe);
    n.NFe.Ide.nNF = nNF;
    if (modelo == 65) n.NFe.Ide.dSaiEnt = TDateTime();
    return n;
  }

  // Document `idNF` of the NF table for the invoice in the list: its key, model, emission form,
  // `status` and person.
  void Registra(int idNF, const NotaFiscal& n, const std::string& status, int emissao = 0, int pessoa = kCliente)
  {
    const bool nfce = n.NFe.Ide.modelo == 65;
    Sql("INSERT INTO NF (CODIGO, EMPRESA, MODELO, IDMODELO, SERIE, DOCUMENTO, STATUS, EMISSAO, CHAVENFE, DATAEMISSAO, "
        "IDPESSOAS) VALUES (" + std::to_string(idNF) + ", 1, '" + (nfce ? "65" : "55") + "', " +
        std::to_string(nfce ? kModelo65 : kModelo55) + ", 1, " + std::to_string(n.NFe.Ide.nNF) + ", '" + status +
        "', " + std::to_string(emissao) + ", '" + n.NumID() + "', CURRENT_DATE, " + std::to_string(pessoa) + ")");
  }

  // An invoice authorised at the fake (its nfeProc saved in the invoice folder) recorded as `idNF`
  // with `status`; returns its key.
  std::string Autorizada(int idNF, int modelo, int nNF, const std::string& status = "100", int pessoa = kCliente)
  {
    NotaFiscal& n = Nova(modelo, nNF);
    EXPECT_TRUE(nfe.Enviar(nNF, false, true, false)) << n.Msg();
    EXPECT_EQ(n.cStat(), 100) << n.Msg();
    Registra(idNF, n, status, 0, pessoa);
    return n.NumID();
  }

  db::Connection teste;
  std::string pasta, pfx, schemas;
  quelvar::testing::TFakeSefaz sefaz;
  TDEDiVAz nfe;
  TWebServicesNFe ws{nfe};
  TImpressoraPdf impressora;
  TDEDiVAzDANFEFR danfe{&impressora};
  TDEDiVAzDANFCEFR danfce{&impressora};
  TREVuDFeMail mail;
  TDocumentosEletronicos d;
  std::vector<int> esperas;
};

} // namespace rotinas_test
