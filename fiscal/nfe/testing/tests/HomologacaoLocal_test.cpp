// The local homologation authority a person runs (quelvar-sefaz), started and stopped as the run
// command does it (tools/sefaz-local.sh): it answers on its port with the codes of the tests'
// authority, demands client certificates of its own root and accepts signatures by it only, writes
// its exchanges to its log, and a second start on its folder keeps the root and serves a new port
// through a new service table.

#include "fiscal/nfe/testing/FakeSefaz.h"
#include "fiscal/nfe/testing/tests/NFeServicosTeste.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/tests/DEDiVAzTestSupport.h"

#include "platform/crypto/Certificate.h"
#include "platform/crypto/CertificateMaker.h"
#include "platform/net/Http.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"
#include "platform/testing/net/TestPki.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <sstream>

namespace {

using quelvar::testing::Quote;
using quelvar::testing::Run;

const std::string kNs = "http://www.portalfiscal.inf.br/nfe";
const std::string kCSC = std::string("000001:") + nfe_teste::kCSC;

// The authority started in `pasta` by the run command's routine, stopped by it at the end.
class TAutoridade {
public:
    explicit TAutoridade(std::string pasta) : m_pasta(std::move(pasta)) {}
    ~TAutoridade() { Para(); }

    // Starts it; false (with the routine's output in `saida`) when it did not start.
    bool Inicia()
    {
        int status = 0;
        saida = Run(Ambiente() + "bash " + Quote(std::string(QUELVAR_SOURCE_DIR) + "/tools/sefaz-local.sh") +
                        " start " + Quote(m_pasta) + " 2>&1",
                    &status);
        std::istringstream in(saida);
        in >> pid >> porta;
        return status == 0 && pid > 0 && porta > 0;
    }
    void Para()
    {
        if (pid == 0) return;
        Run(Ambiente() + "bash " + Quote(std::string(QUELVAR_SOURCE_DIR) + "/tools/sefaz-local.sh") + " stop " +
            Quote(m_pasta) + " 2>&1");
        pid = 0;
    }
    std::string Arquivo(const std::string& nome) const { return m_pasta + "/" + nome; }
    std::string Url(const std::string& servico) const
    {
        return "https://127.0.0.1:" + std::to_string(porta) + "/ws/" + servico + ".asmx";
    }

    int pid = 0, porta = 0;
    std::string saida;

private:
    static std::string Ambiente()
    {
        const std::string build = std::filesystem::path(QUELVAR_SEFAZ).parent_path().parent_path().string();
        return "QUELVAR_BUILD_DIR=" + Quote(build) + " QUELVAR_SEFAZ_CSC=" + Quote(kCSC) + " ";
    }
    std::string m_pasta;
};

// A component with a company certificate issued by the authority's root, its service table read
// from the file the authority wrote.
class TEmissor {
public:
    TEmissor(const std::string& pasta, const TAutoridade& autoridade)
    {
        nfe_teste::ConfigurarComponente(nfe, pasta);
        const std::string caPem = ReadFileBytes(autoridade.Arquivo("ca.crt"));
        const std::string caKey = ReadFileBytes(autoridade.Arquivo("ca.key"));
        crypto::TCompanyA1 empresa;
        empresa.RazaoSocial = "EMPRESA TESTE LTDA";
        empresa.CNPJ = quelvar::testing::TTestPki::kCompanyCnpj;
        const std::string pfx = pasta + "/empresa-local.pfx";
        WriteFileBytes(pfx, crypto::MakePfx(crypto::MakeCompanyA1({caPem, caKey}, empresa), "local", caPem));
        TConfiguracoes& c = nfe.Configuracoes;
        c.Certificados.ArquivoPFX = pfx;
        c.Certificados.Senha = "local";
        c.Arquivos.SetPathSchemas(nfe_servicos_teste::PastaSchemasUnica(pasta));
        c.Arquivos.SetIniServicos(autoridade.Arquivo("DEDiVAzServicos.ini"));
        c.WebServices.Params.clear();
        c.WebServices.TimeOut = 5000;
        nfe.CaPem = caPem;
        nfe.WebServices = &ws;
    }

    // The NFe element of a new invoice of `modelo` numbered `nNF`, signed with the component's
    // certificate in the environment `ambiente`.
    std::string Assinada(int nNF, int modelo = 55, TREVuTipoAmbiente ambiente = TREVuTipoAmbiente::taHomologacao)
    {
        nfe.Configuracoes.WebServices.Ambiente = ambiente;
        nfe.NotasFiscais.Clear();
        NotaFiscal& n = Adicionar(modelo, nNF);
        n.NFe.Ide.tpAmb = ambiente;
        n.Assinar();
        nfe.Configuracoes.WebServices.Ambiente = TREVuTipoAmbiente::taHomologacao;
        const std::string& x = n.XMLAssinado();
        const auto ini = x.find("<NFe");
        return x.substr(ini, x.find("</NFe>") + 6 - ini);
    }
    NotaFiscal& Adicionar(int modelo, int nNF)
    {
        nfe.ConfiguracoesNFe().Geral.SetModeloDF(modelo == 65 ? TdfeModeloDF::moNFCe : TdfeModeloDF::moNFe);
        NotaFiscal& n = nfe.NotasFiscais.Add();
        nfe_teste::PreencherEmitidaPelaEmpresa(n.NFe, modelo);
        nfe_teste::EmitirAgora(nfe, n.NFe);
        n.NFe.Ide.nNF = nNF;
        n.NFe.Ide.cNF = 40290000 + nNF;
        if (modelo == 65) n.NFe.Ide.dSaiEnt = TDateTime();
        return n;
    }

    TDEDiVAz nfe;
    TWebServicesNFe ws{nfe};
};

std::string Lote(const std::string& idLote, const std::string& nfe)
{
    return "<enviNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><idLote>" + idLote + "</idLote><indSinc>1</indSinc>" + nfe +
           "</enviNFe>";
}

std::string Envelope(const std::string& mensagem)
{
    return "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\">" + mensagem +
           "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

// The batch's and the invoice's cStat of the authority's answer to `lote` ("" where absent).
std::pair<std::string, std::string> Posta(const net::THttpOptions& opcoes, const TAutoridade& a, const std::string& lote)
{
    net::THttpClient client(opcoes);
    net::THttpRequest req;
    req.Method = "POST";
    req.Url = a.Url("NFeAutorizacao4");
    req.Headers.emplace_back("Content-Type", "application/soap+xml; charset=utf-8");
    req.Body = Envelope(lote);
    const xml::TXmlDocument doc = xml::TXmlDocument::Parse(client.Send(req).Body);
    const xml::TXmlNode ret = doc.Root().FindPath("Body/nfeResultMsg/retEnviNFe");
    if (!ret) return {};
    const xml::TXmlNode lc = ret.FindChild("cStat"), nc = ret.FindPath("protNFe/infProt/cStat");
    return {lc ? lc.Text() : "", nc ? nc.Text() : ""};
}

TEST(HomologacaoLocal, TheAuthorityRefusesWhatTheRealOneRefusesWithItsCodes)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("HomologacaoLocal");
    TAutoridade autoridade(pasta + "/HomologacaoLocal");
    ASSERT_TRUE(autoridade.Inicia()) << autoridade.saida;
    TEmissor emissor(pasta, autoridade);

    const std::string nfe = emissor.Assinada(101);
    const std::string nfce = emissor.Assinada(102, 65);
    std::string alterada = emissor.Assinada(103);
    alterada[alterada.find("<xProd>") + 7] ^= 1;
    std::string semAssinatura = emissor.Assinada(104);
    semAssinatura.erase(semAssinatura.find("<Signature"), semAssinatura.find("</Signature>") + 12 - semAssinatura.find("<Signature"));
    const std::string producao = emissor.Assinada(105, 55, TREVuTipoAmbiente::taProducao);
    emissor.nfe.ConfiguracoesNFe().Geral.SetCSC("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    const std::string outroCsc = emissor.Assinada(106, 65);
    // Signed by a company of another root (the tests' own), sent over a connection of this one.
    TDEDiVAz outra;
    nfe_teste::ConfigurarComponente(outra, pasta);
    outra.ConfiguracoesNFe().Geral.SetModeloDF(TdfeModeloDF::moNFe);
    NotaFiscal& o = outra.NotasFiscais.Add();
    nfe_teste::PreencherEmitidaPelaEmpresa(o.NFe, 55);
    nfe_teste::EmitirAgora(outra, o.NFe);
    o.NFe.Ide.nNF = 107;
    o.Assinar();
    const std::string outraRaiz = o.XMLAssinado().substr(o.XMLAssinado().find("<NFe"),
                                                         o.XMLAssinado().find("</NFe>") + 6 - o.XMLAssinado().find("<NFe"));

    const struct {
        const char* caso;
        std::string lote;
        const char* cStatLote;
        const char* cStatNFe;
    } casos[] = {
        {"NF-e assinada", Lote("1", nfe), "104", "100"},
        {"NFC-e assinada com o CSC", Lote("2", nfce), "104", "100"},
        {"um byte alterado", Lote("3", alterada), "104", "297"},
        {"sem assinatura", Lote("4", semAssinatura), "225", ""},
        {"fora do schema", Lote("lote5", nfe), "225", ""},
        {"ambiente de produção", Lote("6", producao), "104", "252"},
        {"hash do QR com outro CSC", Lote("7", outroCsc), "104", "464"},
        {"assinada por outra raiz", Lote("8", outraRaiz), "104", "297"},
    };
    const net::THttpOptions opcoes = emissor.nfe.OpcoesHttp();
    for (const auto& c : casos) {
        const auto [lote, nota] = Posta(opcoes, autoridade, c.lote);
        EXPECT_EQ(lote, c.cStatLote) << c.caso;
        EXPECT_EQ(nota, c.cStatNFe) << c.caso;
    }

    // A client certificate of another root does not get through the TLS handshake.
    net::THttpOptions alheio = opcoes;
    alheio.ClientCertificate = crypto::TCertificate::LoadPfx(quelvar::testing::TTestPki::Shared().CompanyPfx(),
                                                             quelvar::testing::TTestPki::kPfxPassword);
    EXPECT_ANY_THROW(Posta(alheio, autoridade, Lote("9", nfe)));

    const std::string log = ReadFileBytes(autoridade.Arquivo("sefaz.log"));
    EXPECT_NE(log.find("POST /ws/NFeAutorizacao4.asmx"), std::string::npos);
    EXPECT_NE(log.find("<cStat>464</cStat>"), std::string::npos);
}

TEST(HomologacaoLocal, ASecondStartKeepsTheRootAndServesItsNewPort)
{
    const std::string pasta = quelvar::testing::PastaDoTeste("HomologacaoLocal");
    TAutoridade autoridade(pasta + "/HomologacaoLocal");
    ASSERT_TRUE(autoridade.Inicia()) << autoridade.saida;
    const std::string raiz = ReadFileBytes(autoridade.Arquivo("ca.crt"));
    const int primeiroPid = autoridade.pid, primeiraPorta = autoridade.porta;
    EXPECT_NE(ReadFileBytes(autoridade.Arquivo("DEDiVAzServicos.ini")).find(":" + std::to_string(primeiraPorta) + "/ws/"),
              std::string::npos);
    autoridade.Para();
    EXPECT_FALSE(FileExists(autoridade.Arquivo("DEDiVAzServicos.ini")));
    EXPECT_NE(::kill(primeiroPid, 0), 0);
    EXPECT_NE(ReadFileBytes(autoridade.Arquivo("sefaz.log")).find("=== parado"), std::string::npos);

    // A table left by a run that ended badly is not what the next one serves.
    WriteFileBytes(autoridade.Arquivo("DEDiVAzServicos.ini"), "[NFe_SP_H]\nNfeAutorizacao_4.00=https://127.0.0.1:1/ws/x\n");
    ASSERT_TRUE(autoridade.Inicia()) << autoridade.saida;
    EXPECT_EQ(ReadFileBytes(autoridade.Arquivo("ca.crt")), raiz);
    const std::string tabela = ReadFileBytes(autoridade.Arquivo("DEDiVAzServicos.ini"));
    EXPECT_NE(tabela.find(":" + std::to_string(autoridade.porta) + "/ws/"), std::string::npos) << tabela;
    EXPECT_EQ(tabela.find("127.0.0.1:1/"), std::string::npos);

    // The component reads the new table and both documents are authorised through it.
    TEmissor emissor(pasta, autoridade);
    for (const int modelo : {55, 65}) {
        SCOPED_TRACE(modelo);
        emissor.nfe.NotasFiscais.Clear();
        NotaFiscal& n = emissor.Adicionar(modelo, 200 + modelo);
        ASSERT_TRUE(emissor.nfe.Enviar(200 + modelo, false, true, false));
        EXPECT_EQ(n.cStat(), 100) << n.Msg();
        if (modelo == 65) {
            EXPECT_NE(n.NFe.infNFeSupl.qrCode.find("homologacao.nfce.fazenda.sp.gov.br"), std::string::npos)
                << n.NFe.infNFeSupl.qrCode;
        }
    }
}

} // namespace
