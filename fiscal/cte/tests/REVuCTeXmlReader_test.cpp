// The CT-e reader against the writer: every fixture of the writer's tests (each kind and mode, in
// each layout it exists in), bare and processed, is written, read into a new document and written
// again; the two texts must be the same, and the protocol, QR-code text and signature come back.
#include "fiscal/cte/xml/REVuCTeXmlReader.h"

#include "fiscal/cte/tests/CTeWriterFixtures.h"
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace cte_xml_leitor_teste {

using namespace cte;
using namespace cte_teste;

namespace {

struct TIdaEVolta {
    TFixtura fixtura;
    double versao;
    bool processado;
    // "parent/element" pairs the second text lacks, with the reason in Casos.
    std::vector<std::string> perdidos;
    TDocumentosCarga documentos = TDocumentosCarga::NFe;
};

void PrintTo(const TIdaEVolta& c, std::ostream* os)
{
    *os << c.fixtura.nome << " " << c.versao << (c.processado ? " processado" : " sem protocolo");
}

std::vector<TIdaEVolta> Casos()
{
    std::vector<TIdaEVolta> casos;
    for (const TFixtura& f : kFixturas) {
        const bool simplificado = f.tipo == TTipoDocumento::SimpRodo || f.tipo == TTipoDocumento::SimpAquav;
        for (double versao : {4.00, 3.00, 2.00}) {
            if (simplificado && versao < 4) continue;  // the simplified CT-e came with layout 4.00
            if (f.tipo == TTipoDocumento::GTVe && versao < 3) continue;  // and the GTV-e with 3.00
            std::vector<std::string> perdidos;
            // Layout 2.00 lists the other railways directly under ferrov; the reader takes them from
            // trafMut only.
            if (f.tipo == TTipoDocumento::Ferrov && versao < 3) perdidos.push_back("ferrov/ferroEnv");
            // The writer writes gTribCompraGov only for a government purchase, which it learns from
            // ide.gCompraGov.tpEnteGov; without a reducer ide carries no gCompraGov, so a document
            // read back no longer knows the purchase was the government's.
            if (f.tipo == TTipoDocumento::OSPassageiros) perdidos.push_back("gIBSCBS/gTribCompraGov");
            for (bool processado : {false, true}) casos.push_back({f, versao, processado, perdidos});
        }
    }
    // The road CT-e also comes with a paper invoice in place of its NF-e.
    for (double versao : {4.00, 3.00, 2.00})
        for (bool processado : {false, true})
            casos.push_back({{TTipoDocumento::Rodo, "RodoNF"}, versao, processado, {}, TDocumentosCarga::NF});
    return casos;
}

std::string Gravar(TCTe& c, const char* nome)
{
    TCTeXmlWriter w(c);
    w.IdCSRT = 1;
    w.CSRT = kCSRT;
    w.GerarXml();
    const std::string xml = w.Document().Xml();
    const std::filesystem::path dir = std::filesystem::path("test-output") / "CTeXmlReaderIdaEVolta";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / nome) << xml;
    return xml;
}

// `xml` without the elements of `perdidos`.
std::string SemPerdidos(const std::string& xml, const std::vector<std::string>& perdidos)
{
    if (perdidos.empty()) return xml;
    xml::TXmlDocument doc = xml::TXmlDocument::Parse(xml);
    std::function<void(xml::TXmlNode)> podar = [&](xml::TXmlNode no) {
        for (xml::TXmlNode f : no.Children()) {
            bool perdido = false;
            for (const std::string& p : perdidos) perdido = perdido || p == no.Name() + "/" + f.Name();
            if (perdido)
                f.Remove();
            else
                podar(f);
        }
    };
    podar(doc.Root());
    return doc.Xml();
}

class CTeXmlReaderIdaEVolta : public testing::TestWithParam<TIdaEVolta> {};

TEST_P(CTeXmlReaderIdaEVolta, WritingWhatWasReadGivesTheSameText)
{
    const TIdaEVolta& caso = GetParam();
    TCTe original;
    if (caso.documentos == TDocumentosCarga::NF)
        PreencherCTeRodo(original, TDocumentosCarga::NF);
    else
        PreencherDocumento(original, caso.fixtura.tipo);
    original.infCTe.versao = caso.versao;
    ComoProcessado(original);
    if (!caso.processado) original.procCTe.nProt.clear();

    const std::string nome = std::string(caso.fixtura.nome) + "-" + std::to_string(int(caso.versao)) +
                             (caso.processado ? "-proc" : "");
    const std::string xml = Gravar(original, (nome + ".xml").c_str());

    TCTe lido;
    TCTeXmlReader r(&lido);
    r.Arquivo = xml;
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(Gravar(lido, (nome + "-relido.xml").c_str()), SemPerdidos(xml, caso.perdidos));

    EXPECT_EQ(lido.infCTe.Id, original.infCTe.Id);
    EXPECT_DOUBLE_EQ(lido.infCTe.versao, caso.versao);
    EXPECT_EQ(lido.ide.cCT, original.ide.cCT);
    EXPECT_EQ(lido.ide.cDV, original.ide.cDV);
    EXPECT_EQ(lido.ide.dhEmi, original.ide.dhEmi);
    EXPECT_EQ(lido.emit.CNPJ, original.emit.CNPJ);
    EXPECT_EQ(lido.infCTeSupl.qrCodCTe, original.infCTeSupl.qrCodCTe);
    EXPECT_EQ(lido.signature.URI, "#" + original.infCTe.Id);
    EXPECT_EQ(lido.signature.DigestValue, original.signature.DigestValue);
    EXPECT_EQ(lido.signature.SignatureValue, original.signature.SignatureValue);
    EXPECT_EQ(lido.signature.X509Certificate, original.signature.X509Certificate);
    const TProcCTe& p = lido.procCTe;
    if (caso.processado) {
        EXPECT_EQ(p.tpAmb, TREVuTipoAmbiente::taHomologacao);
        EXPECT_EQ(p.verAplic, original.procCTe.verAplic);
        EXPECT_EQ(p.chCTe, original.procCTe.chCTe);
        EXPECT_EQ(p.dhRecbto, original.procCTe.dhRecbto);
        EXPECT_EQ(p.nProt, original.procCTe.nProt);
        EXPECT_EQ(p.digVal, original.procCTe.digVal);
        EXPECT_EQ(p.cStat, 100);
        EXPECT_EQ(p.xMotivo, original.procCTe.xMotivo);
    } else {
        EXPECT_EQ(p.nProt, "");
        EXPECT_EQ(p.cStat, 0);
        EXPECT_EQ(p.chCTe, "");
    }
}

INSTANTIATE_TEST_SUITE_P(CadaFixtura, CTeXmlReaderIdaEVolta, testing::ValuesIn(Casos()));

}  // namespace

}  // namespace cte_xml_leitor_teste
