// The CT-e reader case by case on small documents: the failures and what stays read before them,
// the value conversions, the groups whose reading has rules of its own (takers, complements, modes,
// the simplified CT-e's root groups, lists read twice), and documents shaped as the authority hands
// them back (prefixed names, indentation, groups the writer's fixtures leave out, the authority's
// message in either place).
#include "fiscal/cte/xml/REVuCTeXmlReader.h"

#include "fiscal/common/dfe/REVuDFeTabelas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/testing/OutsideTools.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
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
        if (!f.mensagem.empty()) {
            EXPECT_EQ(e.Message(), f.mensagem);
        }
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
    {"an ICMS CST outside its table",
     Documento(Ide() + "<vPrest><vTPrest>10.00</vTPrest></vPrest><imp><ICMS><ICMS00><CST>XX</CST></ICMS00></ICMS></imp>"),
     "Valor string inválido para TCSTIcms: XX",
     [](const TCTe& c) { EXPECT_EQ(c.vPrest.vTPrest, Currency(10)) << "vPrest was read before imp"; }},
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


// --- Groups ------------------------------------------------------------------------------------

struct TGrupo {
    const char* nome;
    std::string xml;
    std::function<void(const TCTe&)> conferir;
    std::function<void(TCTe&)> preparar = {};  // the document before the read
    int leituras = 1;                           // how many times the same text is read
};

void PrintTo(const TGrupo& g, std::ostream* os) { *os << g.nome; }

class CTeXmlReaderGrupo : public testing::TestWithParam<TGrupo> {};

TEST_P(CTeXmlReaderGrupo, ReadsTheGroupByItsRules)
{
    const TGrupo& g = GetParam();
    TCTe c;
    if (g.preparar) g.preparar(c);
    for (int i = 0; i < g.leituras; ++i) ASSERT_NO_THROW(Ler(c, g.xml));
    g.conferir(c);
}

const std::string kChave1 = "35250611222333000181570010000000011203040506";
const std::string kChave2 = "35250611222333000181570010000000021203040506";
const std::string kChave3 = "35250611222333000181570010000000031203040506";

std::string Complementos(const std::string& versao)
{
    return Documento(Ide("57", "1") + "<infCteComp><chCTe>" + kChave1 + "</chCTe></infCteComp><infCteComp><chCTe>" +
                         kChave2 + "</chCTe></infCteComp><infCteComp><chCTe>" + kChave3 + "</chCTe></infCteComp>",
                     "CTe", versao);
}

std::string Entrega(const std::string& conteudo)
{
    return Documento(Ide() + "<compl><Entrega>" + conteudo + "</Entrega></compl>");
}

std::string InfModal(const std::string& modo)
{
    return Documento(Ide() + "<infCTeNorm><infModal versaoModal=\"4.00\">" + modo + "</infModal></infCTeNorm>");
}

std::string InfDoc(const std::string& docs)
{
    return Documento(Ide() + "<infCTeNorm><infDoc>" + docs + "</infDoc></infCTeNorm>");
}

const std::string kVarias =
    Documento(Ide("67", "0", "<infPercurso><UFPer>MG</UFPer></infPercurso>") +
                  "<compl><fluxo><xOrig>GRU</xOrig><pass><xPass>CNF</xPass></pass></fluxo>"
                  "<ObsCont xCampo=\" Pedido \"><xTexto> 77 </xTexto></ObsCont><ObsFisco xCampo=\"Lei\"><xTexto>ISENTO"
                  "</xTexto></ObsFisco></compl><vPrest><vTPrest>10.00</vTPrest><vRec>10.00</vRec><Comp><xNome>FRETE"
                  "</xNome><vComp>10.00</vComp></Comp></vPrest><pgtoVinc><pgto nPag=\"02\" idTransacao=\" T1 \">"
                  "<tpMeioPgto>03</tpMeioPgto><CNPJReceb>11222333000181</CNPJReceb><CNPJBasePSP>00000000"
                  "</CNPJBasePSP></pgto></pgtoVinc><infCTeNorm><seg><respSeg>4</respSeg></seg><infGTVe><chCTe>" +
                  kChave1 + "</chCTe><Comp><tpComp>1</tpComp><vComp>5.00</vComp></Comp></infGTVe></infCTeNorm>"
                  "<autXML><CPF>12345678909</CPF></autXML>",
              "CTeOS");

const std::vector<TGrupo> kGrupos = {
    {"toma03 of layout 2.00",
     Documento(Ide("57", "0", "<toma03><toma>3</toma></toma03>"), "CTe", "2.00"),
     [](const TCTe& c) { EXPECT_EQ(c.ide.toma03.Toma, TdcteTomador::tmDestinatario); }},
    {"toma3 of layout 4.00", Documento(Ide("57", "0", "<toma3><toma>1</toma></toma3>")),
     [](const TCTe& c) { EXPECT_EQ(c.ide.toma03.Toma, TdcteTomador::tmExpedidor); }},
    {"toma4 with 4: the other taker in both places, CPF by the party rule",
     Documento(Ide("57", "0", "<toma4><toma>4</toma><CNPJ></CNPJ><CPF>12345678909</CPF><xNome>TOMADOR</xNome>"
                              "<enderToma><xLgr>RUA A</xLgr><nro>1</nro><xBairro>B</xBairro><cMun>3550308</cMun>"
                              "<xMun>SAO PAULO</xMun><CEP>01001000</CEP><UF>SP</UF><cPais>1058</cPais></enderToma>"
                              "</toma4>")),
     [](const TCTe& c) {
         EXPECT_EQ(c.ide.toma4.toma, TdcteTomador::tmOutros);
         EXPECT_EQ(c.ide.toma03.Toma, TdcteTomador::tmOutros);
         EXPECT_EQ(c.ide.toma4.CNPJCPF, "12345678909");
         EXPECT_EQ(c.ide.toma4.enderToma.CEP, 1001000);
         EXPECT_EQ(c.ide.toma4.enderToma.cPais, 1058);
     }},
    {"GTV-e (tpCTe 4, model 64): toma inside ide, no procEmi, its own groups",
     Documento(std::string("<ide><cUF>35</cUF><mod>64</mod><tpImp>1</tpImp><tpEmis>1</tpEmis><tpAmb>2</tpAmb>"
                           "<tpCTe>4</tpCTe><modal>01</modal><dhSaidaOrig>2025-06-10T08:00:00-03:00</dhSaidaOrig>"
                           "<toma><toma>0</toma></toma></ide><origem><xLgr>RUA O</xLgr><cMun>3550308</cMun></origem>"
                           "<detGTV><infEspecie><tpEspecie>2</tpEspecie><vEspecie>1500.50</vEspecie><tpNumerario>1"
                           "</tpNumerario></infEspecie><qCarga>3.0000</qCarga><infVeiculo><placa>ABC1D23</placa>"
                           "</infVeiculo></detGTV>"),
               "GTVe"),
     [](const TCTe& c) {
         EXPECT_EQ(c.ide.procEmi, TREVuProcessoEmissao::peAvulsaFisco) << "left as it was";
         EXPECT_EQ(c.ide.toma03.Toma, TdcteTomador::tmRemetente);
         EXPECT_EQ(c.ide.dhSaidaOrig, EncodeDateTime(2025, 6, 10, 8, 0, 0, 0));
         EXPECT_EQ(c.origem.cMun, 3550308);
         EXPECT_DOUBLE_EQ(c.detGTV.qCarga, 3);
         ASSERT_EQ(c.detGTV.infEspecie.Count(), 1);
         EXPECT_DOUBLE_EQ(c.detGTV.infEspecie[0].vEspecie, 1500.5);
         ASSERT_EQ(c.detGTV.infVeiculo.Count(), 1);
     },
     [](TCTe& c) { c.ide.procEmi = TREVuProcessoEmissao::peAvulsaFisco; }},
    {"versao 3.00 reads the single complemented CT-e", Complementos("3.00"),
     [](const TCTe& c) {
         EXPECT_EQ(c.infCteComp.chave, kChave1);
         EXPECT_EQ(c.infCteComp10.Count(), 0);
     }},
    {"versao 4.00 reads every complemented CT-e", Complementos("4.00"),
     [](const TCTe& c) {
         EXPECT_EQ(c.infCteComp.chave, "");
         ASSERT_EQ(c.infCteComp10.Count(), 3);
         EXPECT_EQ(c.infCteComp10[2].chCTe, kChave3);
     }},
    {"two natCarga codes, and a one-digit code as the first value",
     InfModal("<aereo><nMinu>000000123</nMinu><natCarga><xDime>1234X1234X1234</xDime><cInfManu>01</cInfManu>"
              "<cInfManu>99</cInfManu><cInfManu>1</cInfManu></natCarga><tarifa><CL>G</CL><vTar>1,50</vTar></tarifa>"
              "<peri><nONU>1234</nONU><qTotEmb>2</qTotEmb><infTotAP><qTotProd>10</qTotProd><uniAP>1</uniAP>"
              "</infTotAP></peri></aereo>"),
     [](const TCTe& c) {
         const TAereo& a = c.infCTeNorm.aereo;
         EXPECT_EQ(a.nMinu, 123);
         ASSERT_EQ(a.natCarga.cinfManu.Count(), 3);
         EXPECT_EQ(a.natCarga.cinfManu[0].nInfManu, TpInfManu::imCEEAV);
         EXPECT_EQ(a.natCarga.cinfManu[1].nInfManu, TpInfManu::imOUTRO);
         EXPECT_EQ(a.natCarga.cinfManu[2].nInfManu, TpInfManu::imCEEAV);
         EXPECT_EQ(a.tarifa.vTar, Currency::Parse("1.5"));
         ASSERT_EQ(a.peri.Count(), 1);
         EXPECT_EQ(a.peri[0].qTotProd, "10");
     }},
    {"a simplified CT-e's cargo and billing go to the root",
     Documento(Ide("57", "5") + "<toma><toma>0</toma><indIEToma>1</indIEToma><CNPJ>11222333000181</CNPJ>"
                                "<xNome>T</xNome></toma><infCarga><vCarga>100.00</vCarga><proPred>P</proPred>"
                                "<infQ><cUnid>01</cUnid><tpMed>PESO</tpMed><qCarga>2.5000</qCarga></infQ></infCarga>"
                                "<cobr><dup><nDup>1</nDup><dVenc>2025-07-10</dVenc><vDup>100.00</vDup></dup></cobr>"
                                "<total><vTPrest>100.00</vTPrest><vTRec>100.00</vTRec><vTotDFe>101.50</vTotDFe>"
                                "</total>",
               "CTeSimp"),
     [](const TCTe& c) {
         ASSERT_EQ(c.cobr.dup.Count(), 1);
         EXPECT_EQ(c.cobr.dup[0].dVenc, EncodeDate(2025, 7, 10));
         EXPECT_EQ(c.infCTeNorm.cobr.dup.Count(), 0);
         EXPECT_EQ(c.infCarga.vCarga, Currency(100));
         EXPECT_EQ(c.infCTeNorm.infCarga.infQ.Count(), 0);
         ASSERT_EQ(c.infCarga.infQ.Count(), 1);
         EXPECT_EQ(c.infCarga.infQ[0].cUnid, TUnidMed::uKG);
         EXPECT_EQ(c.toma.CNPJCPF, "11222333000181");
         EXPECT_EQ(c.toma.indIEToma, TindIEDest::inContribuinte);
         EXPECT_DOUBLE_EQ(c.imp.vTotDFe, 101.5);
     }},
    {"tpCTe 6 reads the simplified groups whatever the model",
     Documento(Ide("67", "6") + "<det><cMunIni>3550308</cMunIni><infDocAnt><chCTe>" + kChave1 +
                   "</chCTe><tpPrest>2</tpPrest><infNFeTranspParcial><chNFe>" + kChave2 +
                   "</chNFe></infNFeTranspParcial><infNFeTranspParcial><chNFe>" + kChave3 +
                   "</chNFe></infNFeTranspParcial></infDocAnt></det>",
               "CTeSimp"),
     [](const TCTe& c) {
         ASSERT_EQ(c.det.Count(), 1);
         ASSERT_EQ(c.det[0].infdocAnt.Count(), 1);
         const TinfDocAntCollectionItem& a = c.det[0].infdocAnt[0];
         ASSERT_EQ(a.infNFeTranspParcial.Count(), 2);
         EXPECT_EQ(a.infNFeTranspParcial[0].chNFe, kChave2);
         EXPECT_EQ(a.infNFeTranspParcial[1].chNFe, kChave3);
     }},
    {"a tpCTe outside its table is normal, and model 67 then makes it a CT-e OS",
     Documento(Ide("67", "9") + "<toma><CNPJ>11222333000181</CNPJ><xNome>TOMADOR OS</xNome></toma>"
                                "<rem><xNome>NAO LIDO</xNome></rem>",
               "CTeOS"),
     [](const TCTe& c) {
         EXPECT_EQ(c.ide.tpCTe, TdcteTipoCTe::tcNormal);
         EXPECT_EQ(c.toma.xNome, "TOMADOR OS");
         EXPECT_EQ(c.rem.xNome, "") << "a CT-e OS has no sender";
     }},
    {"the same text read twice doubles the appended lists only", kVarias,
     [](const TCTe& c) {
         EXPECT_EQ(c.Compl.ObsCont.Count(), 2);
         EXPECT_EQ(c.Compl.ObsFisco.Count(), 2);
         EXPECT_EQ(c.Compl.fluxo.pass.Count(), 2);
         EXPECT_EQ(c.pgtoVinc.pgto.Count(), 2);
         EXPECT_EQ(c.infCTeNorm.seg.Count(), 2);
         EXPECT_EQ(c.infCTeNorm.infGTVe.Count(), 2);
         EXPECT_EQ(c.ide.infPercurso.Count(), 1);
         EXPECT_EQ(c.autXML.Count(), 1);
         EXPECT_EQ(c.vPrest.Comp.Count(), 1);
     },
     {}, 2},
    {"remarks, payments and readers as written", kVarias,
     [](const TCTe& c) {
         ASSERT_EQ(c.Compl.ObsCont.Count(), 1);
         EXPECT_EQ(c.Compl.ObsCont[0].xCampo, " Pedido ") << "the attribute is not trimmed";
         EXPECT_EQ(c.Compl.ObsCont[0].xTexto, "77");
         ASSERT_EQ(c.pgtoVinc.pgto.Count(), 1);
         EXPECT_EQ(c.pgtoVinc.pgto[0].nPag, 2);
         EXPECT_EQ(c.pgtoVinc.pgto[0].idTransacao, "T1");
         EXPECT_EQ(c.pgtoVinc.pgto[0].CNPJBasePSP, "00000000");
         EXPECT_EQ(c.infCTeNorm.seg[0].respSeg, TdcteRspSeg::rsEmitenteCTe);
         EXPECT_EQ(c.infCTeNorm.infGTVe[0].Comp[0].tpComp, TtpComp::tcCustodia);
         EXPECT_EQ(c.autXML[0].CNPJCPF, "12345678909");
     }},
    {"comData with tpPer 2 and noInter",
     Entrega("<comData><tpPer>2</tpPer><dProg>2025-06-20</dProg></comData>"
             "<noInter><tpHor>4</tpHor><hIni>08:00:00</hIni><hFim>17:30:15</hFim></noInter>"),
     [](const TCTe& c) {
         const TEntrega& e = c.Compl.Entrega;
         EXPECT_EQ(e.TipoData, TdcteTipoDataPeriodo::tdNaData);
         EXPECT_EQ(e.comData.tpPer, TdcteTipoDataPeriodo::tdAteData);
         EXPECT_EQ(e.comData.dProg, EncodeDate(2025, 6, 20));
         EXPECT_EQ(e.TipoHora, TdcteTipoHorarioIntervalo::thNoIntervalo);
         EXPECT_EQ(e.noInter.tpHor, TdcteTipoHorarioIntervalo::thNoIntervalo);
         EXPECT_EQ(e.noInter.hIni, EncodeTime(8, 0, 0, 0));
         EXPECT_EQ(e.noInter.hFim, EncodeTime(17, 30, 15, 0));
     }},
    {"semData alone", Entrega("<semData><tpPer>0</tpPer></semData>"),
     [](const TCTe& c) {
         EXPECT_EQ(c.Compl.Entrega.TipoData, TdcteTipoDataPeriodo::tdSemData);
         EXPECT_EQ(c.Compl.Entrega.semData.tpPer, TdcteTipoDataPeriodo::tdSemData);
         EXPECT_EQ(c.Compl.Entrega.TipoHora, TdcteTipoHorarioIntervalo::thNaoInformado);
     }},
    {"ICMS45 with CST 41", Documento(Ide() + "<imp><ICMS><ICMS45><CST>41</CST></ICMS45></ICMS></imp>"),
     [](const TCTe& c) {
         EXPECT_EQ(c.imp.ICMS.SituTrib, TCSTIcms::cst41);
         EXPECT_EQ(c.imp.ICMS.ICMS45.CST, TCSTIcms::cst41);
     }},
    {"ICMS00 holding CST 20 keeps its own situation",
     Documento(Ide() + "<imp><ICMS><ICMS00><CST>20</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS>"
                       "</ICMS00></ICMS><vTotTrib>3.50</vTotTrib></imp>"),
     [](const TCTe& c) {
         EXPECT_EQ(c.imp.ICMS.SituTrib, TCSTIcms::cst00);
         EXPECT_EQ(c.imp.ICMS.ICMS00.CST, TCSTIcms::cst20);
         EXPECT_EQ(c.imp.ICMS.ICMS00.pICMS, Currency(12));
         EXPECT_EQ(c.imp.vTotTrib, Currency::Parse("3.5"));
     }},
    {"infNFe key from chNFe when chave is missing, chave kept when both",
     InfDoc("<infNFe><chNFe>" + kChave1 + "</chNFe></infNFe><infNFe><chave>" + kChave2 + "</chave><chNFe>" +
            kChave3 + "</chNFe></infNFe>"),
     [](const TCTe& c) {
         const TInfNFeCollection& l = c.infCTeNorm.infDoc.infNFe;
         ASSERT_EQ(l.Count(), 2);
         EXPECT_EQ(l[0].chave, kChave1);
         EXPECT_EQ(l[1].chave, kChave2);
     }},
    {"seals go to the cargo unit they were read from",
     InfDoc("<infNF><mod>01</mod><serie>1</serie><nDoc>1</nDoc><dEmi>2025-06-01</dEmi><nCFOP>5101</nCFOP></infNF>"
            "<infNF><mod>04</mod><serie>2</serie><nDoc>2</nDoc><dEmi>2025-06-02</dEmi><infUnidTransp><tpUnidTransp>1"
            "</tpUnidTransp><idUnidTransp>ABC1D23</idUnidTransp><infUnidCarga><tpUnidCarga>1</tpUnidCarga>"
            "<idUnidCarga>CONT1</idUnidCarga><lacUnidCarga><nLacre>L1</nLacre></lacUnidCarga><lacUnidCarga>"
            "<nLacre>L2</nLacre></lacUnidCarga><qtdRat>1.5</qtdRat></infUnidCarga></infUnidTransp></infNF>"),
     [](const TCTe& c) {
         const TInfNFCollection& l = c.infCTeNorm.infDoc.infNF;
         ASSERT_EQ(l.Count(), 2);
         EXPECT_EQ(l[0].infUnidTransp.Count(), 0);
         EXPECT_EQ(l[0].infUnidCarga.Count(), 0);
         EXPECT_EQ(l[0].nCFOP, 5101);
         EXPECT_EQ(l[1].modelo, TdcteModeloNF::moNFProdutor);
         ASSERT_EQ(l[1].infUnidTransp.Count(), 1);
         EXPECT_EQ(l[1].infUnidTransp[0].lacUnidTransp.Count(), 0);
         EXPECT_EQ(l[1].infUnidCarga.Count(), 0);
         ASSERT_EQ(l[1].infUnidTransp[0].infUnidCarga.Count(), 1);
         const TinfUnidCargaCollectionItem& u = l[1].infUnidTransp[0].infUnidCarga[0];
         ASSERT_EQ(u.lacUnidCarga.Count(), 2);
         EXPECT_EQ(u.lacUnidCarga[1].nLacre, "L2");
         EXPECT_DOUBLE_EQ(u.qtdRat, 1.5);
     }},
    {"a 2.00 rodo with lota 1 and a vehicle whose cInt keeps its zeros",
     InfModal("<rodo><RNTRC>12345678</RNTRC><dPrev>2025-06-12</dPrev><lota>1</lota><veic><cInt>00A7</cInt>"
              "<placa>ABC1234</placa><tara>5000</tara><tpRod>02</tpRod><tpCar>01</tpCar></veic></rodo>"),
     [](const TCTe& c) {
         EXPECT_EQ(c.infCTeNorm.rodo.lota, TdcteLotacao::ltSim);
         EXPECT_EQ(c.infCTeNorm.rodo.dPrev, EncodeDate(2025, 6, 12));
         ASSERT_EQ(c.infCTeNorm.rodo.veic.Count(), 1);
         EXPECT_EQ(c.infCTeNorm.rodo.veic[0].cInt, "00A7");
         EXPECT_EQ(c.infCTeNorm.rodo.veic[0].tara, 5000);
     }},
    {"a rodo without lota reads no", InfModal("<rodo><RNTRC>12345678</RNTRC></rodo>"),
     [](const TCTe& c) { EXPECT_EQ(c.infCTeNorm.rodo.lota, TdcteLotacao::ltNao); },
     [](TCTe& c) { c.infCTeNorm.rodo.lota = TdcteLotacao::ltSim; }},
    {"an empty classDuto reads none", InfModal("<duto><dIni>2025-06-01</dIni><classDuto></classDuto></duto>"),
     [](const TCTe& c) { EXPECT_EQ(c.infCTeNorm.duto.classDuto, TclassDuto::tcdNenhum); },
     [](TCTe& c) { c.infCTeNorm.duto.classDuto = TclassDuto::tcdGasoduto; }},
    {"a 2.00 ferrov's ferroEnv outside trafMut is not read",
     InfModal("<ferrov><tpTraf>1</tpTraf><fluxo>F1</fluxo><idTrem>T7</idTrem><vFrete>9.00</vFrete><ferroEnv><CNPJ>"
              "34028316000103</CNPJ><xNome>OUTRA</xNome></ferroEnv></ferrov>"),
     [](const TCTe& c) {
         EXPECT_EQ(c.infCTeNorm.ferrov.tpTraf, TdcteTipoTrafego::ttMutuo);
         EXPECT_EQ(c.infCTeNorm.ferrov.idTrem, "T7");
         ASSERT_EQ(c.infCTeNorm.ferrov.ferroEnv.Count(), 1);
         EXPECT_EQ(c.infCTeNorm.ferrov.ferroEnv[0].xNome, "ANTES");
     },
     [](TCTe& c) { c.infCTeNorm.ferrov.ferroEnv.New().xNome = "ANTES"; }},
    {"gCompraGov with two refDFeAnt",
     Documento(Ide("57", "0", "<gCompraGov><tpEnteGov>1</tpEnteGov><pRedutor>10.5000</pRedutor><tpOperGov>1"
                              "</tpOperGov><refDFeAnt>" + kChave1 + "</refDFeAnt><refDFeAnt>" + kChave2 +
                              "</refDFeAnt></gCompraGov>")),
     [](const TCTe& c) {
         EXPECT_DOUBLE_EQ(c.ide.gCompraGov.pRedutor, 10.5);
         ASSERT_EQ(c.ide.gCompraGov.refDFe.Count(), 2);
         EXPECT_EQ(c.ide.gCompraGov.refDFe[1].refDFeAnt, kChave2);
     }},
    {"an absent group leaves the model alone; a present one empties what it lacks",
     Documento(Ide() + "<emit><CNPJ>11222333000181</CNPJ><xNome>EMITENTE</xNome></emit>"),
     [](const TCTe& c) {
         EXPECT_EQ(c.rem.xNome, "REMETENTE ANTERIOR");
         EXPECT_EQ(c.emit.xFant, "");
         EXPECT_EQ(c.emit.enderEmit.xLgr, "RUA ANTERIOR") << "enderEmit absent";
     },
     [](TCTe& c) {
         c.rem.xNome = "REMETENTE ANTERIOR";
         c.emit.xFant = "FANTASIA ANTERIOR";
         c.emit.enderEmit.xLgr = "RUA ANTERIOR";
     }},
};

INSTANTIATE_TEST_SUITE_P(Casos, CTeXmlReaderGrupo, testing::ValuesIn(kGrupos));

// --- Documents as the authority returns them ---------------------------------------------------

const std::string kAutoridade = std::string(QUELVAR_SOURCE_DIR) + "/fiscal/cte/tests/dados/cteProc-autoridade.xml";

std::string LerArquivo(const std::string& caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string Trocar(std::string texto, const std::string& de, const std::string& para)
{
    const auto p = texto.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) texto.replace(p, de.size(), para);
    return texto;
}

// The document was written by hand from the published schemas; xmllint holds it to them.
TEST(CTeXmlReaderAutoridade, TheHandWrittenDocumentPassesThePublishedSchema)
{
    int status = -1;
    const std::string saida = quelvar::testing::Run("xmllint --nonet --noout --schema " +
                                                        quelvar::testing::Quote(std::string(QUELVAR_SHARED_DIR) +
                                                                                "/schemas/cte_v4_0/procCTe_v4.00.xsd") +
                                                        " " + quelvar::testing::Quote(kAutoridade) + " 2>&1",
                                                    &status);
    EXPECT_EQ(status, 0) << saida;
}

// Where the authority's message stands: after infProt (the schema's place), or inside it.
struct TMensagem {
    const char* nome;
    std::function<std::string(std::string)> mover;
};

void PrintTo(const TMensagem& m, std::ostream* os) { *os << m.nome; }

const std::string kFisco = "\n\t\t<cte:infFisco>\n\t\t\t<cte:cMsg>321</cte:cMsg>\n\t\t\t<cte:xMsg>Contribuinte com "
                           "pendência cadastral</cte:xMsg>\n\t\t</cte:infFisco>";

const std::vector<TMensagem> kMensagens = {
    {"infFisco after infProt", [](std::string x) { return x; }},
    {"infFisco inside infProt",
     [](std::string x) {
         x = Trocar(x, kFisco, "");
         return Trocar(x, "</cte:infProt>", kFisco + "</cte:infProt>");
     }},
    {"cMsg and xMsg among infProt's children",
     [](std::string x) {
         x = Trocar(x, kFisco, "");
         return Trocar(x, "</cte:infProt>",
                       "<cte:cMsg>321</cte:cMsg><cte:xMsg>Contribuinte com pendência cadastral</cte:xMsg></cte:infProt>");
     }},
};

class CTeXmlReaderAutoridade : public testing::TestWithParam<TMensagem> {};

TEST_P(CTeXmlReaderAutoridade, PrefixedIndentedDocumentWithTheOptionalGroupsReadsWithoutLoss)
{
    TCTe c;
    TCTeXmlReader r(&c);
    std::ifstream arquivo(kAutoridade, std::ios::binary);
    ASSERT_TRUE(r.CarregarArquivo(arquivo));
    r.Arquivo = GetParam().mover(r.Arquivo);
    ASSERT_TRUE(r.LerXml());

    EXPECT_EQ(c.procCTe.cMsg, 321);
    EXPECT_EQ(c.procCTe.xMsg, "Contribuinte com pendência cadastral");
    EXPECT_EQ(c.procCTe.nProt, "135250000001234");
    EXPECT_EQ(c.procCTe.dhRecbto, EncodeDateTime(2025, 6, 10, 10, 21, 5, 0));
    EXPECT_EQ(c.procCTe.tpAmb, TREVuTipoAmbiente::taHomologacao);

    EXPECT_EQ(c.infCTe.Id, kId);
    EXPECT_DOUBLE_EQ(c.infCTe.versao, 4.0);
    EXPECT_EQ(c.ide.natOp, "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE");
    EXPECT_EQ(c.ide.xMunEnv, "SÃO PAULO");
    EXPECT_EQ(c.ide.cMunFim, 3304557);
    EXPECT_EQ(c.ide.retira, TdcteRetira::rtNao);
    EXPECT_EQ(c.ide.indIEToma, TindIEDest::inContribuinte);
    EXPECT_EQ(c.ide.toma03.Toma, TdcteTomador::tmRemetente);

    EXPECT_EQ(c.Compl.xEmi, "JOÃO");
    EXPECT_EQ(c.Compl.xObs, "ENTREGAR   NO   PORTÃO 2") << "inner blanks are the text's own";
    EXPECT_EQ(c.Compl.Entrega.TipoData, TdcteTipoDataPeriodo::tdNoPeriodo);
    EXPECT_EQ(c.Compl.Entrega.noPeriodo.dFim, EncodeDate(2025, 6, 13));
    EXPECT_EQ(c.Compl.Entrega.TipoHora, TdcteTipoHorarioIntervalo::thNoHorario);
    EXPECT_EQ(c.Compl.Entrega.comHora.tpHor, TdcteTipoHorarioIntervalo::thAteHorario);
    EXPECT_EQ(c.Compl.Entrega.comHora.hProg, EncodeTime(14, 45, 0, 0));
    ASSERT_EQ(c.Compl.ObsCont.Count(), 1);
    EXPECT_EQ(c.Compl.ObsCont[0].xCampo, "Pedido");
    EXPECT_EQ(c.Compl.ObsCont[0].xTexto, "4711");
    ASSERT_EQ(c.Compl.ObsFisco.Count(), 1);
    EXPECT_EQ(c.Compl.ObsFisco[0].xTexto, "SP123456");

    EXPECT_EQ(c.emit.CNPJ, "11222333000181");
    EXPECT_EQ(c.emit.CRT, TCRT::crtRegimeNormal);
    EXPECT_EQ(c.emit.enderEmit.CEP, 1310100);
    EXPECT_EQ(c.rem.IE, "ISENTO");
    EXPECT_EQ(c.rem.enderReme.xPais, "BRASIL");
    EXPECT_EQ(c.exped.email, "expedicao@example.com");
    EXPECT_EQ(c.receb.CNPJCPF, "12345678909");
    EXPECT_EQ(c.dest.xNome, "DESTINATÁRIO");
    EXPECT_EQ(c.dest.enderDest.xLgr, "RUA TRÊS");

    ASSERT_EQ(c.vPrest.Comp.Count(), 2);
    EXPECT_EQ(c.vPrest.Comp[1].vComp, Currency(300));
    EXPECT_EQ(c.imp.ICMS.SituTrib, TCSTIcms::cst90);
    EXPECT_EQ(c.imp.ICMS.ICMS90.vCred, Currency(5));
    EXPECT_EQ(c.imp.ICMS.ICMS90.pRedBC, Currency(10));
    EXPECT_EQ(c.imp.infAdFisco, "REDUÇÃO DE BASE");
    EXPECT_EQ(c.imp.ICMSUFFim.vICMSUFFim, Currency(120));

    const TInfCTeNorm& n = c.infCTeNorm;
    EXPECT_EQ(n.infCarga.proPred, "ELETRÔNICOS");
    EXPECT_EQ(n.infCarga.infQ[0].qCarga, Currency::Parse("1250.5"));
    ASSERT_EQ(n.infDoc.infOutros.Count(), 1);
    EXPECT_EQ(n.infDoc.infOutros[0].tpDoc, TdcteTipoDocumento::tdOutros);
    ASSERT_EQ(n.docAnt.emiDocAnt.Count(), 1);
    ASSERT_EQ(n.docAnt.emiDocAnt[0].idDocAnt.Count(), 1);
    EXPECT_EQ(n.docAnt.emiDocAnt[0].idDocAnt[0].idDocAntPap[0].nDoc, "555");
    EXPECT_EQ(n.rodo.RNTRC, "12345678");
    EXPECT_EQ(n.cobr.fat.nFat, "FAT-1");
    EXPECT_EQ(n.cobr.fat.vDesc, Currency(0));
    ASSERT_EQ(c.autXML.Count(), 1);
    EXPECT_EQ(c.infRespTec.xContato, "SUPORTE");

    EXPECT_EQ(c.infCTeSupl.qrCodCTe, "https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe="
                                     "35250611222333000181570010000001231123456780&tpAmb=2");
    EXPECT_EQ(c.signature.URI, "#" + std::string(kId));
    EXPECT_EQ(c.signature.DigestValue, "ZGlnZXN0ZGlnZXN0ZGlnZXN0ZGk=");
    EXPECT_EQ(c.signature.SignatureValue, "c2lnbmF0dXJl") << "the line breaks around it are trimmed";
    EXPECT_EQ(c.signature.X509Certificate, "Y2VydA==");
}

INSTANTIATE_TEST_SUITE_P(Mensagem, CTeXmlReaderAutoridade, testing::ValuesIn(kMensagens));

// A bare CT-e: its signature is read and the protocol the document held stays as it was.
TEST(CTeXmlReaderAutoridade, ABareDocumentLeavesTheProtocolAlone)
{
    std::string x = LerArquivo(kAutoridade);
    const auto ini = x.find("<cte:CTe>");
    const auto fim = x.find("</cte:CTe>") + std::string("</cte:CTe>").size();
    x = Trocar(x.substr(ini, fim - ini), "<cte:CTe>", "<cte:CTe xmlns:cte=\"" + std::string(kNs) + "\">");
    TCTe c;
    c.procCTe.nProt = "ANTERIOR";
    Ler(c, x);
    EXPECT_EQ(c.procCTe.nProt, "ANTERIOR");
    EXPECT_EQ(c.procCTe.cStat, 0);
    EXPECT_EQ(c.signature.X509Certificate, "Y2VydA==");
    EXPECT_EQ(c.emit.xNome, "TRANSPORTADORA EXEMPLO LTDA");
}

}  // namespace

}  // namespace cte_xml_leitor_casos_teste
