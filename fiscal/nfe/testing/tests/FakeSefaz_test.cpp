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

// One reply, read: the message element inside nfeResultMsg.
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
    const xml::TXmlNode res = r.doc.Root().FindPath("Body/nfeResultMsg");
    if (res)
        for (const xml::TXmlNode& c : res.Children()) {
            r.msg = c;
            break;
        }
    return r;
}

// The reply is valid against `schema` and every cStat in it carries its text from cstat.csv.
void ConferirResposta(const TFakeSefaz& sefaz, const TResposta& r, const std::string& schema, const std::string& caso)
{
    ASSERT_TRUE(r.msg) << caso;
    const std::string xml = r.msg.OuterXml();
    const auto erros = xml::TXmlSchema(Schemas() + schema).Validate(xml);
    EXPECT_TRUE(erros.empty()) << caso << ": " << (erros.empty() ? "" : erros[0].Message) << "\n" << xml;
    std::function<void(const xml::TXmlNode&)> conferir = [&](const xml::TXmlNode& n) {
        if (const xml::TXmlNode c = n.FindChild("cStat")) {
            EXPECT_EQ(n.FindChild("xMotivo").Text(), sefaz.Motivo(std::stoi(c.Text()))) << caso << ": " << c.Text();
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
