#include "fiscal/common/dfe/dfeDistDFeInt.h"

#include "fiscal/common/dfe/REVuDFe.h"
#include "fiscal/common/dfe/dfeConversao.h"

#include "platform/crypto/Digest.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Zip.h"
#include "platform/xml/XmlSchema.h"

#include "fiscal/common/tests/DFeTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kChave = "35240111222333000181550010000001231000001236";
const std::string kNS = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

// One line per error of `xml` against the distribution schema `arquivo`.
std::string ErrosDeSchema(const std::string& arquivo, const std::string& xml)
{
    const xml::TXmlSchema schema(std::string(QUELVAR_SHARED_DIR) + "/schemas/nfe_dist_dfe_v1_0/" + arquivo);
    std::string erros;
    for (const xml::TXmlSchemaError& e : schema.Validate(xml)) erros += std::to_string(e.Line) + ": " + e.Message + "\n";
    return erros;
}

std::string PastaDoTeste() { return quelvar::testing::PastaDoTeste("dfeDistDFeInt"); }

std::string Ler(const std::string& path) { return quelvar::testing::LerArquivo(path); }

TREVuTipoEvento EventosNFe(bool& ok, std::string_view s)
{
    ok = true;
    if (s == "110110") return TREVuTipoEvento::teCCe;
    if (s == "110111") return TREVuTipoEvento::teCancelamento;
    ok = false;
    return TREVuTipoEvento::teNaoMapeado;
}

std::string DocZip(const std::string& nsu, const std::string& schema, const std::string& documento)
{
    return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" +
           crypto::Base64Encode(GzipCompress(documento)) + "</docZip>";
}

std::string Retorno(const std::string& lote)
{
    return "<retDistDFeInt " + kNS + " versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>1.5.11</verAplic>"
           "<cStat>138</cStat><xMotivo>Documento localizado</xMotivo><dhResp>2024-01-15T10:20:30-03:00</dhResp>"
           "<ultNSU>000000000000203</ultNSU><maxNSU>000000000000210</maxNSU>" + lote + "</retDistDFeInt>";
}

std::string ResNFe(const std::string& chave)
{
    return "<resNFe " + kNS + " versao=\"1.01\"><chNFe>" + chave + "</chNFe><CNPJ>11222333000181</CNPJ>"
           "<xNome>Fornecedor &amp; Filhos</xNome><IE>110042490114</IE><dhEmi>2024-01-10T08:00:00-03:00</dhEmi>"
           "<tpNF>1</tpNF><vNF>1234.56</vNF><digVal>q83sFmOv6C0lvp6ysQ1cFzOBx0E=</digVal><dhRecbto>2024-01-10T08:01:02-03:00</dhRecbto>"
           "<nProt>135240000000001</nProt><cSitNFe>3</cSitNFe></resNFe>";
}

std::string ProcNFe(const std::string& chave, int cStat)
{
    return "<nfeProc " + kNS + " versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\">"
           "<ide><cUF>35</cUF><tpNF>0</tpNF><dhEmi>2024-01-11T09:00:00-03:00</dhEmi></ide>"
           "<emit><CPF>12345678909</CPF><xNome>Produtor</xNome><IE>ISENTO</IE></emit>"
           "<total><ICMSTot><vNF>99.90</vNF></ICMSTot></total></infNFe></NFe>"
           "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>" + chave + "</chNFe>"
           "<dhRecbto>2024-01-11T09:00:05-03:00</dhRecbto><nProt>135240000000002</nProt><digVal>xyz=</digVal>"
           "<cStat>" + std::to_string(cStat) + "</cStat></infProt></protNFe></nfeProc>";
}

std::string ProcEvento(const std::string& id, const std::string& chave)
{
    return "<procEventoNFe " + kNS + " versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"" + id + "\">"
           "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + chave + "</chNFe>"
           "<dhEvento>2024-01-12T14:00:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
           "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
           "<xCorrecao>Peso bruto 10 kg</xCorrecao></detEvento></infEvento></evento>"
           "<retEvento versao=\"1.00\"><infEvento Id=\"ID135240000000003\"><tpAmb>2</tpAmb><verAplic>SP_EVENTOS</verAplic>"
           "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chNFe>" + chave + "</chNFe>"
           "<tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2024-01-12T14:00:09-03:00</dhRegEvento>"
           "<nProt>135240000000003</nProt></infEvento></retEvento></procEventoNFe>";
}

std::string ResEvento(const std::string& chave)
{
    return "<resEvento " + kNS + " versao=\"1.01\"><cOrgao>91</cOrgao><CNPJ>34028316000103</CNPJ><chNFe>" + chave +
           "</chNFe><dhEvento>2024-01-13T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
           "<xEvento>Cancelamento</xEvento><dhRecbto>2024-01-13T10:00:01-03:00</dhRecbto><nProt>135240000000004</nProt></resEvento>";
}

class DistDFeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearStrToTpEventoDFe();
        RegisterStrToTpEventoDFe(EventosNFe, "NFe");
        m_dir = PastaDoTeste();
        m_dfe.Configuracoes.Arquivos.DownloadDFe.PathDownload = m_dir;
    }
    void TearDown() override { ClearStrToTpEventoDFe(); }
    std::string m_dir;
    TREVuDFe m_dfe;
};

}  // namespace

TEST(DistDFeInt, RequestChoosesOneQuery)
{
    struct Caso {
        const char* nome;
        const char* cnpjcpf;
        const char* nsu;
        const char* ultNSU;
        const char* chave;
        const char* esperado;  // between tpAmb and the end of distDFeInt
    } casos[] = {
        {"NSU wins", "11.222.333/0001-81", "123", "100", kChave.c_str(),
         "<CNPJ>11222333000181</CNPJ><consNSU><NSU>000000000000123</NSU></consNSU>"},
        {"key", "1234567890", "", "", kChave.c_str(),
         "<CPF>01234567890</CPF><consChNFe><chNFe>35240111222333000181550010000001231000001236</chNFe></consChNFe>"},
        {"nothing given", "", "", "", "", "<CPF></CPF><distNSU><ultNSU>000000000000000</ultNSU></distNSU>"},
        {"15-digit NSU above 32 bits", "1122233300018", "", "999999999999999", "",
         "<CNPJ>01122233300018</CNPJ><distNSU><ultNSU>999999999999999</ultNSU></distNSU>"},
        {"NSU that is no number", "11222333000181", "", "12a", "",
         "<CNPJ>11222333000181</CNPJ><distNSU><ultNSU>000000000000000</ultNSU></distNSU>"},
    };
    for (const Caso& c : casos) {
        TDistDFeInt req("1.01", kNS, "nfeDadosMsg", "consChNFe", "chNFe", true);
        req.tpAmb = TREVuTipoAmbiente::taHomologacao;
        req.cUFAutor = 35;
        req.CNPJCPF = c.cnpjcpf;
        req.NSU = c.nsu;
        req.ultNSU = c.ultNSU;
        req.Chave = c.chave;
        const std::string xml = req.GerarXML();
        const std::string inicio = "<nfeDadosMsg>", fim = "</nfeDadosMsg>";
        // With no CNPJ or CPF given the request carries an empty CPF, which the service refuses.
        if (*c.cnpjcpf) {
            EXPECT_EQ(ErrosDeSchema("distDFeInt_v1.01.xsd", xml.substr(inicio.size(), xml.size() - inicio.size() - fim.size())), "")
                << c.nome;
        }
        EXPECT_EQ(xml, "<nfeDadosMsg><distDFeInt " + kNS + " versao=\"1.01\"><tpAmb>2</tpAmb><cUFAutor>35</cUFAutor>" +
                                      c.esperado + "</distDFeInt></nfeDadosMsg>")
            << c.nome;
    }
    TDistDFeInt mdfe("1.00", "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"", "", "consChMDFe", "chMDFe", false);
    mdfe.cUFAutor = 35;
    mdfe.CNPJCPF = "11222333000181";
    mdfe.tpAmb = TREVuTipoAmbiente::taProducao;
    EXPECT_EQ(mdfe.GerarXML(), "<distDFeInt xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"1.00\"><tpAmb>1</tpAmb>"
                               "<CNPJ>11222333000181</CNPJ><distNSU><ultNSU>000000000000000</ultNSU></distNSU></distDFeInt>");
    EXPECT_EQ(mdfe.ObterNomeArquivo().size(), std::string("20240101120000-con-dist-dfe.xml").size());
}

TEST_F(DistDFeTest, BatchIsUnpackedReadAndFiled)
{
    const std::string idEvento = "ID110110" + kChave + "01";
    const std::string resposta = Retorno("<loteDistDFeInt>" + DocZip("000000000000201", "resNFe_v1.01.xsd", ResNFe(kChave)) +
                                         DocZip("000000000000202", "procNFe_v4.00.xsd", ProcNFe(kChave, 110)) +
                                         DocZip("000000000000203", "procEventoNFe_v1.00.xsd", ProcEvento(idEvento, kChave)) +
                                         DocZip("000000000000204", "resEvento_1.01.xsd", ResEvento(kChave)) +
                                         "</loteDistDFeInt>");
    std::ofstream(m_dir + "/retorno.xml", std::ios::binary) << resposta;
    // The fixtures are shaped as the service sends them.
    EXPECT_EQ(ErrosDeSchema("retDistDFeInt_v1.01.xsd", resposta), "");
    EXPECT_EQ(ErrosDeSchema("resNFe_v1.01.xsd", ResNFe(kChave)), "");
    EXPECT_EQ(ErrosDeSchema("resEvento_v1.01.xsd", ResEvento(kChave)), "");

    // Folders by company name, CNPJ, month and kind, all taken from each document's own data.
    TArquivosConf& arquivos = m_dfe.Configuracoes.Arquivos;
    arquivos.DownloadDFe.SepararPorNome = true;
    arquivos.SepararPorCNPJ = true;
    arquivos.SetSepararPorMes(true);
    arquivos.AdicionarLiteral = true;

    TRetDistDFeInt ret(&m_dfe, "NFe");
    ASSERT_TRUE(ret.LerXMLFromFile(m_dir + "/retorno.xml", "NFe"));
    EXPECT_EQ(ret.versao, "1.01");
    EXPECT_EQ(ret.tpAmb, TREVuTipoAmbiente::taHomologacao);
    EXPECT_EQ(ret.cStat, 138);
    EXPECT_EQ(ret.dhResp, EncodeDateTime(2024, 1, 15, 10, 20, 30, 0));
    EXPECT_EQ(ret.ultNSU, "000000000000203");
    EXPECT_EQ(ret.maxNSU, "000000000000210");
    ASSERT_EQ(ret.docZip.size(), 4u);

    const TdocZipCollectionItem& res = ret.docZip[0];
    EXPECT_EQ(res.NSU, "000000000000201");
    EXPECT_EQ(res.schema, TSchemaDFe::schresNFe);
    EXPECT_EQ(res.resDFe.chDFe, kChave);
    EXPECT_EQ(res.resDFe.xNome, "Fornecedor & Filhos");
    EXPECT_EQ(res.resDFe.tpNF, TTipoNFe::tnSaida);
    EXPECT_EQ(res.resDFe.vNF, Currency::Parse("1234.56"));
    EXPECT_EQ(res.resDFe.cSitDFe, TSituacaoDFe::snCancelado);
    EXPECT_EQ(res.resDFe.dhEmi, EncodeDateTime(2024, 1, 10, 8, 0, 0, 0));
    EXPECT_EQ(res.XML.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe", 0), 0u) << res.XML;

    const TdocZipCollectionItem& proc = ret.docZip[1];
    EXPECT_EQ(proc.resDFe.chDFe, kChave);
    EXPECT_EQ(proc.resDFe.CNPJCPF, "12345678909");
    EXPECT_EQ(proc.resDFe.IE, "ISENTO");
    EXPECT_EQ(proc.resDFe.vNF, Currency::Parse("99.90"));
    EXPECT_EQ(proc.resDFe.nProt, "135240000000002");
    EXPECT_EQ(proc.resDFe.cSitDFe, TSituacaoDFe::snDenegado);

    const TdocZipCollectionItem& ev = ret.docZip[2];
    EXPECT_EQ(ev.procEvento.Id, idEvento);
    EXPECT_EQ(ev.procEvento.tpEvento, TREVuTipoEvento::teCCe);
    EXPECT_EQ(ev.procEvento.detEvento.xCorrecao, "Peso bruto 10 kg");
    EXPECT_EQ(ev.procEvento.RetinfEvento.cStat, 135);
    EXPECT_EQ(ev.procEvento.RetinfEvento.nProt, "135240000000003");

    const TdocZipCollectionItem& re = ret.docZip[3];
    EXPECT_EQ(re.resEvento.cOrgao, 91);
    EXPECT_EQ(re.resEvento.tpEvento, TREVuTipoEvento::teCancelamento);

    // Each document lands under the download folder with the name its key gives, and holds the
    // unpacked text.
    const std::pair<const TdocZipCollectionItem*, std::string> nomes[] = {
        {&res, "/FornecedorFilhos/11222333000181/202401/Down/" + kChave + "-resNFe.xml"},
        {&proc, "/Produtor/12345678909/202401/Down/" + kChave + "-nfe.xml"},
        {&ev, "/11222333000181/202401/Evento/CCe/110110" + kChave + "01-procEventoNFe.xml"},
        {&re, "/34028316000103/202401/Evento/Cancelamento/110111" + kChave + "01-resEventoNFe.xml"},
    };
    for (const auto& [item, nome] : nomes) {
        const std::filesystem::path p(item->NomeArq);
        EXPECT_EQ(item->NomeArq, m_dir + nome);
        ASSERT_TRUE(std::filesystem::exists(p)) << p;
        EXPECT_NE(Ler(p.string()).find(item == &proc ? "<nProt>135240000000002</nProt>" : kChave), std::string::npos) << p;
    }
}

TEST_F(DistDFeTest, NothingFoundAndEmptyReply)
{
    TRetDistDFeInt ret(&m_dfe, "NFe");
    EXPECT_FALSE(ret.LerXml());
    ret.XmlRetorno = "<retDistDFeInt " + kNS + " versao=\"1.01\"><tpAmb>1</tpAmb><cStat>137</cStat>"
                     "<xMotivo>Nenhum documento localizado</xMotivo></retDistDFeInt>";
    EXPECT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.cStat, 137);
    EXPECT_TRUE(ret.docZip.empty());
    EXPECT_THROW(ret.CarregarArquivo(m_dir + "/nao-existe.xml"), EREVuDFeException);
}

// Remote content never names a file unchecked, and damaged or oversized content is refused with a
// message that says which document and why; the documents read before the fault stay.
TEST_F(DistDFeTest, RefusedDocuments)
{
    struct Caso {
        const char* nome;
        std::string docZip;
        const char* noErro;
    } casos[] = {
        {"key climbing out of the folder", DocZip("9", "resNFe_v1.01.xsd", ResNFe("../x")), "../x"},
        {"key with a separator", DocZip("9", "procNFe_v4.00.xsd", ProcNFe("3524011122233300018155001000000123100000123/", 100)),
         "3524011122233300018155001000000123100000123/"},
        {"event key that is no key", DocZip("9", "resEvento_1.01.xsd", ResEvento("..\\..\\x")), "..\\..\\x"},
        {"event Id with a path", DocZip("9", "procEventoNFe_v1.00.xsd", ProcEvento("ID1/../../etc/passwd", kChave)),
         "ID1/../../etc/passwd"},
        {"unknown schema", DocZip("9", "resXYZ_v1.00.xsd", ResNFe(kChave)), "resXYZ"},
        {"damaged Base64", "<docZip NSU=\"9\" schema=\"resNFe_v1.01.xsd\">@@@@</docZip>", "NSU 9"},
        {"not compressed", "<docZip NSU=\"9\" schema=\"resNFe_v1.01.xsd\">" + crypto::Base64Encode(ResNFe(kChave)) + "</docZip>",
         "NSU 9"},
        {"document not well-formed", DocZip("9", "resNFe_v1.01.xsd", "<resNFe><chNFe>1</resNFe>"), "NSU 9"},
        {"document too large", DocZip("9", "resNFe_v1.01.xsd", ResNFe(kChave) + std::string(2 << 20, ' ')), "limite"},
        {"documents too large together",
         DocZip("8", "resNFe_v1.01.xsd", ResNFe(kChave) + std::string(900 << 10, ' ')) +
             DocZip("9", "resNFe_v1.01.xsd", ResNFe(kChave) + std::string(900 << 10, ' ')),
         "NSU 9: documento recusado: os documentos do retorno passam de 1572864 bytes"},
    };
    for (const Caso& c : casos) {
        TRetDistDFeInt ret(&m_dfe, "NFe");
        ret.TamanhoMaximoDocumento = 1 << 20;
        ret.TamanhoMaximoRetorno = 3 << 19;
        ret.XmlRetorno = Retorno("<loteDistDFeInt>" + DocZip("1", "resNFe_v1.01.xsd", ResNFe(kChave)) + c.docZip +
                                 "</loteDistDFeInt>");
        try {
            ret.LerXml();
            ADD_FAILURE() << c.nome << ": accepted";
        } catch (const EREVuDFeException& e) {
            EXPECT_NE(std::string(e.what()).find(c.noErro), std::string::npos) << c.nome << ": " << e.what();
        }
        ASSERT_GE(ret.docZip.size(), 1u) << c.nome;
        EXPECT_EQ(ret.docZip[0].resDFe.chDFe, kChave) << c.nome;
    }
    // Nothing was written outside the test folder.
    EXPECT_FALSE(std::filesystem::exists(m_dir + "/../x-resNFe.xml"));
}

TEST_F(DistDFeTest, MalformedReplyIsReported)
{
    TRetDistDFeInt ret(&m_dfe, "NFe");
    ret.XmlRetorno = "<retDistDFeInt><cStat>138</cStat>";
    EXPECT_THROW(ret.LerXml(), EREVuDFeException);
}
