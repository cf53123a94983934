#include "fiscal/nfe/testing/FakeSefaz.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/tests/DEDiVAzTestSupport.h"

#include "platform/crypto/Certificate.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/XmlSignature.h"
#include "platform/net/Http.h"
#include "platform/rtl/Zip.h"
#include "platform/testing/net/TestPki.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlSchema.h"

#include <gtest/gtest.h>

#include <functional>

namespace fake_sefaz_teste {

namespace {

using quelvar::testing::TFakeSefaz;
using quelvar::testing::TTestPki;

const std::string kNs = "http://www.portalfiscal.inf.br/nfe";

std::string Schemas() { return std::string(QUELVAR_SHARED_DIR) + "/schemas/"; }

// The invoices the requests carry, signed by the test company: number `nNF`, code `cNF`.
class TNotas {
public:
    TNotas()
    {
        pasta = quelvar::testing::PastaDoTeste("FakeSefaz");
        nfe_teste::ConfigurarComponente(nfe, pasta);
        nfe.CaPem = TTestPki::Shared().Ca().CertPem;
    }
    // The NFe element of a new signed invoice (model 55, or 65 with its QR code).
    std::string Assinada(int nNF, int cNF, int modelo = 55)
    {
        nfe.NotasFiscais.Clear();
        nfe.ConfiguracoesNFe().Geral.SetModeloDF(modelo == 65 ? TdfeModeloDF::moNFCe : TdfeModeloDF::moNFe);
        NotaFiscal& n = nfe.NotasFiscais.Add();
        nfe_teste::PreencherEmitidaPelaEmpresa(n.NFe, modelo);
        nfe_teste::EmitirAgora(nfe, n.NFe);
        n.NFe.Ide.nNF = nNF;
        n.NFe.Ide.cNF = cNF;
        n.Assinar();
        const std::string& x = n.XMLAssinado();
        const auto ini = x.find("<NFe");
        chave = n.NumID();
        return x.substr(ini, x.find("</NFe>") + 6 - ini);
    }
    std::string pasta;
    TDEDiVAz nfe;
    std::string chave;   // of the last invoice signed
};

std::string Envelope(const std::string& servico, const std::string& mensagem)
{
    return "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + servico + "\">" + mensagem +
           "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

std::string Lote(const std::string& idLote, bool sincrono, const std::string& nfes)
{
    return "<enviNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><idLote>" + idLote + "</idLote><indSinc>" +
           (sincrono ? "1" : "0") + "</indSinc>" + nfes + "</enviNFe>";
}

std::string ConsRecibo(const std::string& nRec)
{
    return "<consReciNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>2</tpAmb><nRec>" + nRec + "</nRec></consReciNFe>";
}

// One reply, read: the message element inside nfeResultMsg (admCscNFCeResult for the CSC).
struct TResposta {
    xml::TXmlDocument doc;
    xml::TXmlNode msg;
    std::string Campo(const std::string& caminho) const
    {
        const xml::TXmlNode n = msg.FindPath(caminho);
        return n ? n.Text() : std::string();
    }
};

TResposta Postar(TDEDiVAz& nfe, const TFakeSefaz& sefaz, const std::string& caminho, const std::string& corpo)
{
    net::THttpClient client(nfe.OpcoesHttp());
    net::THttpRequest req;
    req.Method = "POST";
    req.Url = sefaz.Url(caminho);
    req.Headers.emplace_back("Content-Type", "application/soap+xml; charset=utf-8");
    req.Body = corpo;
    TResposta r;
    r.doc = xml::TXmlDocument::Parse(client.Send(req).Body);
    xml::TXmlNode res = r.doc.Root().FindPath("Body/nfeResultMsg");
    if (!res) res = r.doc.Root().FindPath("Body/admCscNFCeResult");
    if (res)
        for (const xml::TXmlNode& c : res.Children()) {
            r.msg = c;
            break;
        }
    return r;
}

// The reply is valid against `schema` and every cStat in it carries its text from cstat.csv (a key
// difference with the key held in place of the table's 44 nines).
void ConferirResposta(const TFakeSefaz& sefaz, const TResposta& r, const std::string& schema, const std::string& caso)
{
    ASSERT_TRUE(r.msg) << caso;
    const std::string xml = r.msg.OuterXml();
    const auto erros = xml::TXmlSchema(Schemas() + schema).Validate(xml);
    EXPECT_TRUE(erros.empty()) << caso << ": " << (erros.empty() ? "" : erros[0].Message) << "\n" << xml;
    std::function<void(const xml::TXmlNode&)> conferir = [&](const xml::TXmlNode& n) {
        if (const xml::TXmlNode c = n.FindChild("cStat")) {
            std::string motivo = n.FindChild("xMotivo").Text();
            if (const auto p = motivo.find("[chNFe: "); c.Text() == "539" && p != std::string::npos)
                motivo.replace(p + 8, 44, std::string(44, '9'));
            EXPECT_EQ(motivo, sefaz.Motivo(std::stoi(c.Text()))) << caso << ": " << c.Text();
        }
        for (const xml::TXmlNode& f : n.Children()) conferir(f);
    };
    conferir(r.msg);
}

TEST(FakeSefaz, BatchesMadeByHandGetTheAuthorityCodes)
{
    TFakeSefaz sefaz;
    TNotas notas;
    const std::string autorizada = notas.Assinada(101, 40298761);
    const std::string chaveAutorizada = notas.chave;
    std::string alterada = notas.Assinada(102, 40298762);
    alterada[alterada.find("<xProd>") + 7] ^= 1;   // one changed byte inside the signed part
    const std::string mesmoNumero = notas.Assinada(101, 51234567);
    std::string digito = notas.Assinada(103, 40298763);
    const std::string id = "Id=\"NFe" + notas.chave + "\"";
    std::string errada = notas.chave;
    errada[43] = errada[43] == '9' ? '0' : static_cast<char>(errada[43] + 1);
    digito.replace(digito.find(id), id.size(), "Id=\"NFe" + errada + "\"");

    struct {
        const char* caso;
        std::string lote;
        int cStat;      // of the batch
        int cStatNFe;   // of the invoice's protocol (0: none)
    } casos[] = {
        {"assinada", Lote("1", true, autorizada), 104, 100},
        {"um byte alterado", Lote("2", true, alterada), 104, 297},
        {"fora do schema", Lote("lote3", true, autorizada), 225, 0},
        {"mesma chave", Lote("4", true, autorizada), 104, 204},
        {"mesmo numero com outro cNF", Lote("5", true, mesmoNumero), 104, 539},
        {"digito da chave", Lote("6", true, digito), 104, 236},
    };
    for (const auto& c : casos) {
        const TResposta r = Postar(notas.nfe, sefaz, "NFeAutorizacao4", Envelope("NFeAutorizacao4", c.lote));
        ConferirResposta(sefaz, r, "nfe_v4_0/retEnviNFe_v4.00.xsd", c.caso);
        EXPECT_EQ(r.Campo("cStat"), std::to_string(c.cStat)) << c.caso;
        EXPECT_EQ(r.Campo("protNFe/infProt/cStat"), c.cStatNFe ? std::to_string(c.cStatNFe) : "") << c.caso;
    }
    EXPECT_EQ(sefaz.Situacao(chaveAutorizada), 100);

    // Asynchronous: a receipt, then "in processing" for the set number of polls, then the protocol.
    sefaz.DefinirConsultasEmProcessamento(2);
    const std::string outra = notas.Assinada(104, 40298764);
    const TResposta recebido = Postar(notas.nfe, sefaz, "NFeAutorizacao4", Envelope("NFeAutorizacao4", Lote("7", false, outra)));
    ConferirResposta(sefaz, recebido, "nfe_v4_0/retEnviNFe_v4.00.xsd", "assincrono");
    ASSERT_EQ(recebido.Campo("cStat"), "103");
    const std::string nRec = recebido.Campo("infRec/nRec");
    ASSERT_EQ(nRec.size(), 15u);
    for (const char* esperado : {"105", "105", "104"}) {
        const TResposta r = Postar(notas.nfe, sefaz, "NFeRetAutorizacao4", Envelope("NFeRetAutorizacao4", ConsRecibo(nRec)));
        ConferirResposta(sefaz, r, "nfe_v4_0/retConsReciNFe_v4.00.xsd", esperado);
        EXPECT_EQ(r.Campo("cStat"), esperado);
        if (std::string(esperado) == "104") {
            EXPECT_EQ(r.Campo("protNFe/infProt/cStat"), "100");
            EXPECT_EQ(r.Campo("protNFe/infProt/chNFe"), notas.chave);
            EXPECT_EQ(r.Campo("protNFe/infProt/nProt").size(), 15u);
        }
    }
    const TResposta desconhecido =
        Postar(notas.nfe, sefaz, "NFeRetAutorizacao4", Envelope("NFeRetAutorizacao4", ConsRecibo("351000000009999")));
    EXPECT_EQ(desconhecido.Campo("cStat"), "106");
}

TEST(FakeSefaz, CompressedBatchAndNfceQrHashAreChecked)
{
    TFakeSefaz sefaz;
    sefaz.DefinirCSC("000001", nfe_teste::kCSC);
    TNotas notas;
    const std::string certa = notas.Assinada(201, 40298771, 65);
    notas.nfe.ConfiguracoesNFe().Geral.SetCSC("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    const std::string outroCsc = notas.Assinada(202, 40298772, 65);
    struct {
        const char* caso;
        std::string nfe;
        int cStat;
    } casos[] = {{"hash do CSC", certa, 100}, {"hash de outro CSC", outroCsc, 464}};
    for (const auto& c : casos) {
        const std::string zip =
            crypto::Base64Encode(GzipCompress("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Lote("9", true, c.nfe)));
        const std::string corpo =
            "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsgZip "
            "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\">" + zip +
            "</nfeDadosMsgZip></soap12:Body></soap12:Envelope>";
        const TResposta r = Postar(notas.nfe, sefaz, "NFeAutorizacao4", corpo);
        ConferirResposta(sefaz, r, "nfe_v4_0/retEnviNFe_v4.00.xsd", c.caso);
        EXPECT_EQ(r.Campo("protNFe/infProt/cStat"), std::to_string(c.cStat)) << c.caso;
    }
}

} // namespace

namespace {

// An event of type `tp` on `chave` by `cnpj`, signed by the test company (detail `det` inside
// detEvento), as an envEvento of batch `idLote`.
std::string EventoAssinado(const std::string& idLote, const std::string& tp, const std::string& chave,
                           const std::string& cnpj, const std::string& cOrgao, const std::string& det)
{
    const std::string id = "ID" + tp + chave + "01";
    const std::string xml = "<envEvento xmlns=\"" + kNs + "\" versao=\"1.00\"><idLote>" + idLote +
                            "</idLote><evento xmlns=\"" + kNs + "\" versao=\"1.00\"><infEvento Id=\"" + id +
                            "\"><cOrgao>" + cOrgao + "</cOrgao><tpAmb>2</tpAmb><CNPJ>" + cnpj + "</CNPJ><chNFe>" +
                            chave + "</chNFe><dhEvento>2026-05-31T14:06:00-03:00</dhEvento><tpEvento>" + tp +
                            "</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">" +
                            det + "</detEvento></infEvento></evento></envEvento>";
    crypto::TXmlSignOptions o;
    o.ReferenceId = id;
    const crypto::TCertificate cert =
        crypto::TCertificate::LoadPfx(TTestPki::Shared().CompanyPfx(), TTestPki::kPfxPassword);
    return crypto::SignXml(xml, cert, o);
}

std::string Cancelamento(const std::string& nProt)
{
    return "<descEvento>Cancelamento</descEvento><nProt>" + nProt + "</nProt><xJust>Cancelada por erro de digitacao</xJust>";
}

std::string Inutilizacao(const std::string& nIni, const std::string& nFim)
{
    const std::string id = "ID35" "26" + std::string(TTestPki::kCompanyCnpj) + "55" "001" + nIni + nFim;
    const std::string xml = "<inutNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><infInut Id=\"" + id +
                            "\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>26</ano><CNPJ>" +
                            TTestPki::kCompanyCnpj + "</CNPJ><mod>55</mod><serie>1</serie><nNFIni>" +
                            std::to_string(std::stol(nIni)) + "</nNFIni><nNFFin>" + std::to_string(std::stol(nFim)) +
                            "</nNFFin><xJust>Numeracao pulada por falha no sistema</xJust></infInut></inutNFe>";
    crypto::TXmlSignOptions o;
    o.ReferenceId = id;
    return crypto::SignXml(
        xml, crypto::TCertificate::LoadPfx(TTestPki::Shared().CompanyPfx(), TTestPki::kPfxPassword), o);
}

std::string Distribuicao(const std::string& cnpj, const std::string& consulta)
{
    return "<distDFeInt xmlns=\"" + kNs + "\" versao=\"1.01\"><tpAmb>2</tpAmb><cUFAutor>35</cUFAutor><CNPJ>" + cnpj +
           "</CNPJ>" + consulta + "</distDFeInt>";
}

std::string ConsSit(const std::string& chave)
{
    return "<consSitNFe xmlns=\"" + kNs + "\" versao=\"4.00\"><tpAmb>2</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + chave +
           "</chNFe></consSitNFe>";
}

// The documents of a distribution reply, unpacked: schema name and text.
std::vector<std::pair<std::string, std::string>> Documentos(const TResposta& r)
{
    std::vector<std::pair<std::string, std::string>> d;
    if (const xml::TXmlNode lote = r.msg.FindChild("loteDistDFeInt"))
        for (const xml::TXmlNode& z : lote.Children("docZip"))
            d.emplace_back(z.Attribute("schema"), InflateLimited(crypto::Base64Decode(z.Text()), 1u << 20));
    return d;
}

} // namespace

TEST(FakeSefaz, AnAuthorisedInvoiceIsConsultedCancelledVoidedAroundAndDistributed)
{
    TFakeSefaz sefaz;
    TNotas notas;
    const std::string nfe = notas.Assinada(301, 40298781);
    const std::string chave = notas.chave;
    const TResposta autorizada = Postar(notas.nfe, sefaz, "NFeAutorizacao4", Envelope("NFeAutorizacao4", Lote("1", true, nfe)));
    const std::string nProt = autorizada.Campo("protNFe/infProt/nProt");
    ASSERT_EQ(autorizada.Campo("protNFe/infProt/cStat"), "100");
    const std::string dest = nfe_teste::kCNPJDestinatario;
    std::string desconhecida = "3526051122233300018155001000000999140298780";
    int soma = 0, peso = 2;   // a right check digit for a key the fake never saw
    for (int i = 42; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1) soma += (desconhecida[static_cast<size_t>(i)] - '0') * peso;
    desconhecida += std::to_string(soma % 11 < 2 ? 0 : 11 - soma % 11);

    const auto consultar = [&](const std::string& ch) {
        TResposta r = Postar(notas.nfe, sefaz, "NFeConsultaProtocolo4", Envelope("NFeConsultaProtocolo4", ConsSit(ch)));
        ConferirResposta(sefaz, r, "nfe_v4_0/retConsSitNFe_v4.00.xsd", "consulta " + ch);
        return r;
    };
    EXPECT_EQ(consultar(chave).Campo("protNFe/infProt/nProt"), nProt);
    EXPECT_EQ(consultar(desconhecida).Campo("cStat"), "217");
    std::string digitoErrado = chave;
    digitoErrado[43] = digitoErrado[43] == '0' ? '1' : '0';
    EXPECT_EQ(consultar(digitoErrado).Campo("cStat"), "236");

    // Events: each has its own answer inside the processed batch.
    struct {
        const char* caso;
        std::string caminho;
        std::string lote;
        int cStat;
    } eventos[] = {
        {"cancelamento", "NFeRecepcaoEvento4",
         EventoAssinado("11", "110111", chave, TTestPki::kCompanyCnpj, "35", Cancelamento(nProt)), 135},
        {"cancelamento repetido", "NFeRecepcaoEvento4",
         EventoAssinado("12", "110111", chave, TTestPki::kCompanyCnpj, "35", Cancelamento(nProt)), 573},
        {"chave desconhecida", "NFeRecepcaoEvento4",
         EventoAssinado("13", "110111", desconhecida, TTestPki::kCompanyCnpj, "35", Cancelamento(nProt)), 494},
        {"ciencia de chave desconhecida", "AN/NFeRecepcaoEvento4",
         EventoAssinado("14", "210210", desconhecida, dest, "91", "<descEvento>Ciencia da Operacao</descEvento>"), 136},
        {"confirmacao do destinatario", "AN/NFeRecepcaoEvento4",
         EventoAssinado("15", "210200", chave, dest, "91", "<descEvento>Confirmacao da Operacao</descEvento>"), 135},
    };
    for (const auto& e : eventos) {
        const TResposta r = Postar(notas.nfe, sefaz, e.caminho, Envelope("NFeRecepcaoEvento4", e.lote));
        ConferirResposta(sefaz, r, "nfe_evento_generico_v1_0/retEnvEvento_v1.00.xsd", e.caso);
        EXPECT_EQ(r.Campo("cStat"), "128") << e.caso;
        EXPECT_EQ(r.Campo("retEvento/infEvento/cStat"), std::to_string(e.cStat)) << e.caso;
    }
    std::string adulterado = EventoAssinado("16", "110110", chave, TTestPki::kCompanyCnpj, "35",
                                            "<descEvento>Carta de Correcao</descEvento><xCorrecao>Peso bruto 10 kg</xCorrecao>"
                                            "<xCondUso>A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do "
                                            "Convenio S/N, de 15 de dezembro de 1970 e pode ser utilizada para regularizacao "
                                            "de erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja "
                                            "relacionado com: I - as variaveis que determinam o valor do imposto tais como: "
                                            "base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou "
                                            "da prestacao; II - a correcao de dados cadastrais que implique mudanca do "
                                            "remetente ou do destinatario; III - a data de emissao ou de saida.</xCondUso>");
    adulterado.replace(adulterado.find("10 kg"), 5, "20 kg");
    EXPECT_EQ(Postar(notas.nfe, sefaz, "NFeRecepcaoEvento4", Envelope("NFeRecepcaoEvento4", adulterado))
                  .Campo("retEvento/infEvento/cStat"),
              "297");
    EXPECT_EQ(sefaz.Situacao(chave), 101);
    const TResposta cancelada = consultar(chave);
    EXPECT_EQ(cancelada.Campo("cStat"), "101");
    EXPECT_EQ(cancelada.msg.Children("procEventoNFe").size(), 2u) << "the cancellation and the confirmation";

    // Voiding: a range holding the authorised number, a free one, the free one again.
    struct { const char* caso; std::string ini, fim; int cStat; } faixas[] = {
        {"numero autorizado", "000000300", "000000302", 241},
        {"faixa livre", "000000310", "000000312", 102},
        {"mesma faixa", "000000310", "000000312", 563},
    };
    for (const auto& f : faixas) {
        const TResposta r = Postar(notas.nfe, sefaz, "NFeInutilizacao4", Envelope("NFeInutilizacao4", Inutilizacao(f.ini, f.fim)));
        ConferirResposta(sefaz, r, "nfe_v4_0/retInutNFe_v4.00.xsd", f.caso);
        EXPECT_EQ(r.Campo("infInut/cStat"), std::to_string(f.cStat)) << f.caso;
    }

    // Distribution to the recipient: the summary at authorisation, the cancellation, and the whole
    // invoice once the recipient confirmed; by last NSU, by NSU and by key.
    const auto distribuir = [&](const std::string& cnpj, const std::string& consulta) {
        TResposta r = Postar(notas.nfe, sefaz, "AN/NFeDistribuicaoDFe",
                                   Envelope("NFeDistribuicaoDFeInteresse", Distribuicao(cnpj, consulta)));
        ConferirResposta(sefaz, r, "nfe_dist_dfe_v1_0/retDistDFeInt_v1.01.xsd", consulta);
        return r;
    };
    const TResposta todos = distribuir(dest, "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>");
    EXPECT_EQ(todos.Campo("cStat"), "138");
    const auto docs = Documentos(todos);
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[0].first, "resNFe_v1.01.xsd");
    EXPECT_TRUE(xml::TXmlSchema(Schemas() + "nfe_dist_dfe_v1_0/resNFe_v1.01.xsd").Validate(docs[0].second).empty()) << docs[0].second;
    EXPECT_EQ(docs[1].first, "procEventoNFe_v1.00.xsd");
    EXPECT_NE(docs[1].second.find("<tpEvento>110111</tpEvento>"), std::string::npos);
    EXPECT_EQ(docs[2].first, "procNFe_v4.00.xsd");
    EXPECT_TRUE(xml::TXmlSchema(Schemas() + "nfe_v4_0/procNFe_v4.00.xsd").Validate(docs[2].second).empty()) << docs[2].second;
    EXPECT_EQ(todos.Campo("ultNSU"), todos.Campo("maxNSU"));
    EXPECT_EQ(distribuir(dest, "<distNSU><ultNSU>" + todos.Campo("ultNSU") + "</ultNSU></distNSU>").Campo("cStat"), "137");
    const auto umNSU = Documentos(distribuir(dest, "<consNSU><NSU>000000000000001</NSU></consNSU>"));
    ASSERT_EQ(umNSU.size(), 1u);
    EXPECT_EQ(umNSU[0].first, "resNFe_v1.01.xsd");
    const auto porChave = Documentos(distribuir(TTestPki::kCompanyCnpj, "<consChNFe><chNFe>" + chave + "</chNFe></consChNFe>"));
    ASSERT_EQ(porChave.size(), 3u) << "the invoice and its two events";
    EXPECT_EQ(porChave[0].first, "procNFe_v4.00.xsd");
    EXPECT_EQ(distribuir("11444777000161", "<distNSU><ultNSU>000000000000000</ultNSU></distNSU>").Campo("cStat"), "137");
}

TEST(FakeSefaz, RegisterAndSecurityCodeMessagesAreAnswered)
{
    TFakeSefaz sefaz;
    TNotas notas;
    const auto cadastro = [&](const std::string& doc) {
        return Postar(notas.nfe, sefaz, "CadConsultaCadastro4",
                      Envelope("CadConsultaCadastro4", "<ConsCad xmlns=\"" + kNs + "\" versao=\"2.00\"><infCons><xServ>"
                                                       "CONS-CAD</xServ><UF>SP</UF><CNPJ>" + doc + "</CNPJ></infCons></ConsCad>"));
    };
    sefaz.AdicionarContribuinte("SP", "11444777000161", "111222333444", "LOJA NOVA LTDA");
    const TResposta achado = cadastro("11444777000161");
    EXPECT_EQ(achado.Campo("infCons/cStat"), "111");
    EXPECT_EQ(achado.Campo("infCons/xMotivo"), sefaz.Motivo(111));
    EXPECT_EQ(achado.Campo("infCons/infCad/xNome"), "LOJA NOVA LTDA");
    EXPECT_EQ(achado.Campo("infCons/cUF"), "35");
    EXPECT_EQ(cadastro("34028316000103").Campo("infCons/cStat"), "259");

    const auto csc = [&](const std::string& indOp, const std::string& dados) {
        return Postar(notas.nfe, sefaz, "CscNFCe",
                      Envelope("CscNFCe", "<admCscNFCe xmlns=\"" + kNs + "\" versao=\"1.00\"><tpAmb>2</tpAmb><indOp>" +
                                              indOp + "</indOp><raizCNPJ>12345678</raizCNPJ>" + dados + "</admCscNFCe>"));
    };
    const TResposta novo = csc("2", {});
    EXPECT_EQ(novo.Campo("cStat"), "151");
    EXPECT_EQ(novo.Campo("dadosCsc/idCsc"), "000001");
    EXPECT_EQ(novo.Campo("dadosCsc/codigoCsc").size(), 32u);
    EXPECT_EQ(csc("1", {}).Campo("dadosCsc/codigoCsc"), novo.Campo("dadosCsc/codigoCsc"));
    EXPECT_EQ(csc("3", "<dadosCsc><idCsc>000001</idCsc><codigoCsc>x</codigoCsc></dadosCsc>").Campo("cStat"), "152");
    EXPECT_EQ(csc("1", {}).msg.Children("dadosCsc").size(), 0u);
}

}  // namespace fake_sefaz_teste
