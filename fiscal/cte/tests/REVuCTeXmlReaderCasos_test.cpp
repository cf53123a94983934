// The CT-e reader case by case on small documents: the failures and what stays read before them,
// the value conversions, the groups whose reading has rules of its own (takers, complements, modes,
// the simplified CT-e's root groups, lists read twice), and documents shaped as the authority hands
// them back (prefixed names, indentation, groups the writer's fixtures leave out, the authority's
// message in either place).
#include "fiscal/cte/xml/REVuCTeXmlReader.h"

#include "fiscal/common/dfe/REVuDFeTabelas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace cte_xml_leitor_casos_teste {

using namespace cte;

namespace {

constexpr const char* kNs = "http://www.portalfiscal.inf.br/cte";
constexpr const char* kId = "CTe35250611222333000181570010000001231123456780";

// The ide of a small document: model `mod`, kind `tpCTe`, then `extra`.
std::string Ide(const std::string& mod = "57", const std::string& tpCTe = "0", const std::string& extra = "")
{
    return "<ide><cUF>35</cUF><cCT>12345678</cCT><CFOP>6353</CFOP><natOp>FRETE</natOp><mod>" + mod +
           "</mod><serie>1</serie><nCT>123</nCT><dhEmi>2025-06-10T10:20:30-03:00</dhEmi><tpImp>1</tpImp>"
           "<tpEmis>1</tpEmis><cDV>0</cDV><tpAmb>2</tpAmb><tpCTe>" + tpCTe +
           "</tpCTe><procEmi>0</procEmi><verProc>1.0</verProc><modal>01</modal><tpServ>0</tpServ>" + extra +
           "</ide>";
}

// A document `raiz` holding infCte (versao `versao`) with `conteudo`.
std::string Documento(const std::string& conteudo, const std::string& raiz = "CTe", const std::string& versao = "4.00")
{
    return "<" + raiz + " xmlns=\"" + kNs + "\"><infCte Id=\"" + kId + "\" versao=\"" + versao + "\">" + conteudo +
           "</infCte></" + raiz + ">";
}

const std::string kProt =
    "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP-CTe</verAplic><chCTe>"
    "35250611222333000181570010000001231123456780</chCTe><dhRecbto>2025-06-10T10:21:05-03:00</dhRecbto>"
    "<nProt>135250000001234</nProt><digVal>AQE=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e"
    "</xMotivo></infProt></protCTe>";

void Ler(TCTe& c, const std::string& xml)
{
    TCTeXmlReader r(&c);
    r.Arquivo = xml;
    r.LerXml();
}

// --- Failures ----------------------------------------------------------------------------------

struct TFalha {
    const char* nome;
    std::string xml;
    std::string mensagem;                     // "" when any exception of the kind will do
    std::function<void(const TCTe&)> depois;  // what stays read
    bool refusado = false;                    // EXmlRefused expected
};

void PrintTo(const TFalha& f, std::ostream* os) { *os << f.nome; }

class CTeXmlReaderFalha : public testing::TestWithParam<TFalha> {};

TEST_P(CTeXmlReaderFalha, RaisesItsMessageAndKeepsWhatWasReadBefore)
{
    const TFalha& f = GetParam();
    TCTe c;
    TCTeXmlReader r(&c);
    r.Arquivo = f.xml;
    try {
        r.LerXml();
        FAIL() << "no exception";
    } catch (const xml::EXmlRefused&) {
        EXPECT_TRUE(f.refusado);
    } catch (const Exception& e) {
        EXPECT_FALSE(f.refusado) << e.Message();
        if (!f.mensagem.empty()) EXPECT_EQ(e.Message(), f.mensagem);
    }
    if (f.depois) f.depois(c);
}

const std::vector<TFalha> kFalhas = {
    {"empty text", "", "Arquivo Xml do CTe não carregado."},
    {"not well-formed", "<CTe><infCte>", ""},
    {"a DOCTYPE is refused before reading",
     "<!DOCTYPE CTe [<!ENTITY x \"y\">]>" + Documento(Ide()), "", {}, true},
    {"CTeOS inside cteProc", "<cteProc versao=\"4.00\">" + Documento(Ide("67"), "CTeOS") + kProt + "</cteProc>",
     "Arquivo Xml incorreto.",
     [](const TCTe& c) { EXPECT_EQ(c.procCTe.nProt, "135250000001234") << "the protocol was read first"; }},
    {"root cteproc in lower case is no wrapper",
     "<cteproc versao=\"4.00\">" + Documento(Ide()) + kProt + "</cteproc>", "Arquivo Xml incorreto.",
     [](const TCTe& c) { EXPECT_EQ(c.procCTe.nProt, ""); }},
    {"infCte without Id", "<CTe><infCte versao=\"4.00\">" + Ide() + "</infCte></CTe>",
     "Não encontrei o atributo: Id."},
    {"infCte without versao", "<CTe><infCte Id=\"CTe1\">" + Ide() + "</infCte></CTe>",
     "Não encontrei o atributo: versão.", [](const TCTe& c) { EXPECT_EQ(c.infCTe.Id, "CTe1"); }},
    {"versao that is not a number", "<CTe><infCte Id=\"CTe1\" versao=\"quatro\">" + Ide() + "</infCte></CTe>", "",
     [](const TCTe& c) { EXPECT_EQ(c.infCTe.Id, "CTe1"); }},
    {"tpEmis outside its table",
     Documento(std::string("<ide><cUF>35</cUF><tpImp>1</tpImp><tpEmis>0</tpEmis></ide>")),
     "Valor string inválido para TREVuTipoEmissao: 0",
     [](const TCTe& c) {
         EXPECT_EQ(c.ide.cUF, 35) << "ide's elements before tpEmis stay";
         EXPECT_EQ(c.ide.tpImp, TREVuTipoImpressao::tiRetrato);
     }},
    {"procEmi 7", Documento(Ide("57", "0", "").replace(Ide().find("<procEmi>0"), 10, "<procEmi>7")),
     "Valor string inválido para TREVuProcessoEmissao: 7"},
    {"pgto without nPag",
     Documento(Ide() + "<emit><CNPJ>11222333000181</CNPJ><xNome>EMITENTE</xNome></emit><pgtoVinc><pgto>"
                       "<tpMeioPgto>01</tpMeioPgto></pgto></pgtoVinc>"),
     "", [](const TCTe& c) {
         EXPECT_EQ(c.emit.xNome, "EMITENTE") << "the groups before pgtoVinc stay";
         EXPECT_EQ(c.pgtoVinc.pgto.Count(), 0);
     }},
    {"classDuto 4",
     Documento(Ide() + "<infCTeNorm><infModal versaoModal=\"4.00\"><duto><dIni>2025-06-01</dIni><dFim>2025-06-30"
                       "</dFim><classDuto>4</classDuto></duto></infModal></infCTeNorm>"),
     "Valor string inválido para TclassDuto: 4",
     [](const TCTe& c) { EXPECT_EQ(c.infCTeNorm.duto.dIni, EncodeDate(2025, 6, 1)); }},
    {"a date that is not one", Documento(Ide("57", "0", "<dhCont>2025-13-40T10:00:00</dhCont>")), ""},
};

INSTANTIATE_TEST_SUITE_P(Casos, CTeXmlReaderFalha, testing::ValuesIn(kFalhas));

TEST(CTeXmlReaderFalha, WithoutADocumentNothingIsRead)
{
    TCTeXmlReader r(nullptr);
    r.Arquivo = Documento(Ide());
    try {
        r.LerXml();
        FAIL() << "no exception";
    } catch (const EREVuException& e) {
        EXPECT_EQ(e.Message(), "Destino não informado, informe a classe [TCTe] de destino.");
    }
}

// --- Values ------------------------------------------------------------------------------------

struct TValor {
    const char* nome;
    std::string ide;  // extra ide elements
    std::function<void(const TCTe&)> conferir;
};

void PrintTo(const TValor& v, std::ostream* os) { *os << v.nome; }

class CTeXmlReaderValor : public testing::TestWithParam<TValor> {};

TEST_P(CTeXmlReaderValor, ReadsByTheConversionRules)
{
    const TValor& v = GetParam();
    TCTe c;
    const std::string ide = Ide("57", "0", v.ide);
    Ler(c, Documento(ide + "<vPrest><vTPrest>1.234,56</vTPrest><vRec>abc</vRec><Comp><xNome>FRETE</xNome>"
                           "<vComp>10,123456</vComp></Comp></vPrest>"));
    v.conferir(c);
}

const std::vector<TValor> kValores = {
    {"1.234,56 reads 1234.56, abc 0, more than four decimals rounded for money", "",
     [](const TCTe& c) {
         EXPECT_EQ(c.vPrest.vTPrest, Currency::Parse("1234.56"));
         EXPECT_EQ(c.vPrest.vRec, Currency(0));
         EXPECT_EQ(c.vPrest.Comp[0].vComp, Currency::Parse("10.1235"));
     }},
    {"integer 12a3 reads 123", "<cMunEnv>12a3</cMunEnv>", [](const TCTe& c) { EXPECT_EQ(c.ide.cMunEnv, 123); }},
    {"integer -5 reads 5", "<cMunEnv>-5</cMunEnv>", [](const TCTe& c) { EXPECT_EQ(c.ide.cMunEnv, 5); }},
    {"date-time with offset: the wall time, offset never applied",
     "<dhCont>2024-05-10T14:30:00-03:00</dhCont>",
     [](const TCTe& c) { EXPECT_EQ(c.ide.dhCont, EncodeDateTime(2024, 5, 10, 14, 30, 0, 0)); }},
    {"date-time in UTC", "<dhCont>2024-05-10T14:30:00Z</dhCont>",
     [](const TCTe& c) { EXPECT_EQ(c.ide.dhCont, EncodeDateTime(2024, 5, 10, 14, 30, 0, 0)); }},
    {"date alone at midnight", "<dhCont>2024-05-10</dhCont>",
     [](const TCTe& c) { EXPECT_EQ(c.ide.dhCont, EncodeDate(2024, 5, 10)); }},
    {"year 0000 gives no date", "<dhCont>0000-00-00T00:00:00</dhCont>",
     [](const TCTe& c) { EXPECT_EQ(c.ide.dhCont.Value(), 0); }},
    {"empty date gives no date", "<dhCont></dhCont>", [](const TCTe& c) { EXPECT_EQ(c.ide.dhCont.Value(), 0); }},
    {"offset dropped from the emission", "", [](const TCTe& c) {
         EXPECT_EQ(c.ide.dhEmi, EncodeDateTime(2025, 6, 10, 10, 20, 30, 0));
         EXPECT_EQ(c.ide.CFOP, 6353);
     }},
    {"accented text arrives unchanged", "<xMunEnv>SÃO JOSÉ DO RIO PRETO</xMunEnv>",
     [](const TCTe& c) { EXPECT_EQ(c.ide.xMunEnv, "SÃO JOSÉ DO RIO PRETO"); }},
    {"indGlobalizado 1 is yes", "<indGlobalizado>1</indGlobalizado>",
     [](const TCTe& c) { EXPECT_EQ(c.ide.indGlobalizado, TIndicador::tiSim); }},
    {"indGlobalizado 0 is no", "<indGlobalizado>0</indGlobalizado>",
     [](const TCTe& c) { EXPECT_EQ(c.ide.indGlobalizado, TIndicador::tiNao); }},
};

INSTANTIATE_TEST_SUITE_P(Casos, CTeXmlReaderValor, testing::ValuesIn(kValores));

}  // namespace

}  // namespace cte_xml_leitor_casos_teste
