// The IBS/CBS groups: a full DPS group written and read back in XML and in INI, the groups left out
// or shortened by their conditions, the limits that only alert, renamed elements, the codes a
// reader refuses, and the NFS-e result group with its state from the municipality table. The 1.00
// schemas have no IBS/CBS, so the elements themselves are compared.
#include "fiscal/nfse/core/REVuNFSeXGravarXml.h"
#include "fiscal/nfse/core/REVuNFSeXLerXml.h"

#include "fiscal/nfse/core/REVuNFSeXConfiguracoes.h"
#include "fiscal/nfse/testing/NFSeProvedorTeste.h"

#include "fiscal/common/dfe/REVuDFeTabelas.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace nfse_ibscbs_teste {

using namespace nfse;
using nfse_teste::TProvedorNFSeTeste;

namespace {

constexpr const char* kChave = "43250611222333000181550010000000151000000157123456";

struct TAmbiente {
    TREVuNFSeX componente;
    TProvedorNFSeTeste provedor{componente};
    TNFSe nfse;
    std::unique_ptr<TNFSeWClass> Escritor() { return CriarEscritorNFSe<TNFSeWClass>(provedor, nfse); }
    std::unique_ptr<TNFSeRClass> Leitor(TNFSe& destino) { return CriarLeitorNFSe<TNFSeRClass>(provedor, destino); }
};

// A DPS group with every part filled: two keys, a recipient abroad, a property by its address,
// three documents of the three kinds, regular taxation and deferral.
void PreencherCompleto(TIBSCBSDPS& g)
{
    g.finNFSe = TfinNFSe::fnfsRegular;
    g.indFinal = TindFinal::ifSim;
    g.cIndOp = "100301";
    g.tpOper = StrTotpOperGovNFSe("1");
    g.gRefNFSe.New().refNFSe = kChave;
    g.gRefNFSe.New().refNFSe = std::string(kChave).replace(0, 2, "35");
    g.tpEnteGov = TtpEnteGov::tcgMunicipios;
    g.indDest = StrToindDest("1");
    g.dest.CNPJCPF = "11222333000181";
    g.dest.xNome = "Cliente Exterior Ltda";
    g.dest.ender.endExt.cPais = 1058;
    g.dest.ender.endExt.cEndPost = "1000-100";
    g.dest.ender.endExt.xCidade = "Lisboa";
    g.dest.ender.endExt.xEstProvReg = "Lisboa";
    g.dest.ender.xLgr = "Rua Augusta";
    g.dest.ender.nro = "10";
    g.dest.ender.xCpl = "3o andar";
    g.dest.ender.xBairro = "Baixa";
    g.dest.fone = "5551999998888";
    g.dest.email = "cliente@exemplo.com";
    g.imovel.inscImobFisc = "IMB-77";
    g.imovel.ender.CEP = "90010000";
    g.imovel.ender.xLgr = "Av. Borges";
    g.imovel.ender.nro = "100";
    g.imovel.ender.xBairro = "Centro";
    TdocumentosCollectionItem& d1 = g.valores.gReeRepRes.documentos.New();
    d1.dFeNacional.tipoChaveDFe = TtipoChaveDFe::tcNFe;
    d1.dFeNacional.ChaveDFe = kChave;
    d1.fornec.CNPJCPF = "12345678909";
    d1.fornec.xNome = "Fornecedor PF";
    d1.dtEmiDoc = EncodeDate(2026, 1, 5);
    d1.dtCompDoc = EncodeDate(2026, 1, 31);
    d1.tpReeRepRes = TtpReeRepRes::trrr02;
    d1.xTpReeRepRes = "Repasse";
    d1.vlrReeRepRes = Currency::Parse("150.75");
    TdocumentosCollectionItem& d2 = g.valores.gReeRepRes.documentos.New();
    d2.docFiscalOutro.cMunDocFiscal = 4314902;
    d2.docFiscalOutro.nDocFiscal = "998";
    d2.docFiscalOutro.xDocFiscal = "Nota municipal";
    d2.dtEmiDoc = EncodeDate(2026, 2, 1);
    d2.dtCompDoc = EncodeDate(2026, 2, 1);
    d2.tpReeRepRes = TtpReeRepRes::trrr99;
    d2.vlrReeRepRes = Currency::Parse("10");
    TdocumentosCollectionItem& d3 = g.valores.gReeRepRes.documentos.New();
    d3.docOutro.nDoc = "REC-1";
    d3.docOutro.xDoc = "Recibo";
    d3.fornec.NIF = "PT123";
    d3.fornec.xNome = "Fornecedor Exterior";
    d3.dtEmiDoc = EncodeDate(2026, 3, 1);
    d3.dtCompDoc = EncodeDate(2026, 3, 2);
    d3.vlrReeRepRes = Currency::Parse("0.5");
    TgIBSCBS& t = g.valores.trib.gIBSCBS;
    t.CST = StrToTCSTIBSCBS("200");
    t.cClassTrib = "200001";
    t.cCredPres = StrToTcCredPres("01");
    t.gTribRegular.CSTReg = StrToTCSTIBSCBS("000");
    t.gTribRegular.cClassTribReg = "000001";
    t.gDif.pDifUF = 10;
    t.gDif.pDifMun = 20.5;
    t.gDif.pDifCBS = 30;
}

// What every reader must give back of the full group.
void CompararCompleto(const TIBSCBSDPS& e, const TIBSCBSDPS& l, bool ini)
{
    EXPECT_EQ(l.finNFSe, e.finNFSe);
    EXPECT_EQ(l.indFinal, e.indFinal);
    EXPECT_EQ(l.cIndOp, e.cIndOp);
    EXPECT_EQ(l.tpOper, e.tpOper);
    ASSERT_EQ(l.gRefNFSe.Count(), 2);
    EXPECT_EQ(l.gRefNFSe[1].refNFSe, e.gRefNFSe[1].refNFSe);
    EXPECT_EQ(l.tpEnteGov, e.tpEnteGov);
    EXPECT_EQ(l.indDest, e.indDest);
    EXPECT_EQ(l.dest.CNPJCPF, e.dest.CNPJCPF);
    EXPECT_EQ(l.dest.xNome, e.dest.xNome);
    EXPECT_EQ(l.dest.ender.endExt.cPais, 1058);
    EXPECT_EQ(l.dest.ender.endExt.xCidade, "Lisboa");
    if (!ini) {
        EXPECT_EQ(l.dest.ender.endExt.cEndPost, "1000-100");
    }
    EXPECT_EQ(l.dest.ender.xLgr, "Rua Augusta");
    EXPECT_EQ(l.dest.ender.xCpl, "3o andar");
    EXPECT_EQ(l.dest.email, e.dest.email);
    EXPECT_EQ(l.imovel.inscImobFisc, "IMB-77");
    EXPECT_EQ(l.imovel.ender.CEP, "90010000");
    EXPECT_EQ(l.imovel.ender.xBairro, "Centro");
    const TdocumentosCollection& ld = l.valores.gReeRepRes.documentos;
    ASSERT_EQ(ld.Count(), 3);
    EXPECT_EQ(ld[0].dFeNacional.tipoChaveDFe, TtipoChaveDFe::tcNFe);
    EXPECT_EQ(ld[0].dFeNacional.ChaveDFe, kChave);
    EXPECT_EQ(ld[0].fornec.CNPJCPF, "12345678909");
    EXPECT_EQ(ld[0].dtEmiDoc, EncodeDate(2026, 1, 5));
    EXPECT_EQ(ld[0].dtCompDoc, EncodeDate(2026, 1, 31));
    EXPECT_EQ(ld[0].tpReeRepRes, TtpReeRepRes::trrr02);
    EXPECT_EQ(ld[0].xTpReeRepRes, "Repasse");
    EXPECT_EQ(ld[0].vlrReeRepRes, Currency::Parse("150.75"));
    EXPECT_EQ(ld[1].docFiscalOutro.cMunDocFiscal, 4314902);
    EXPECT_EQ(ld[1].docFiscalOutro.xDocFiscal, "Nota municipal");
    EXPECT_EQ(ld[1].tpReeRepRes, TtpReeRepRes::trrr99);
    EXPECT_EQ(ld[2].docOutro.nDoc, "REC-1");
    EXPECT_EQ(ld[2].fornec.NIF, "PT123");
    EXPECT_EQ(ld[2].vlrReeRepRes, Currency::Parse("0.5"));
    const TgIBSCBS& t = l.valores.trib.gIBSCBS;
    EXPECT_EQ(TCSTIBSCBSToStr(t.CST), "200");
    EXPECT_EQ(t.cClassTrib, "200001");
    EXPECT_EQ(TcCredPresToStr(t.cCredPres), "01");
    EXPECT_EQ(TCSTIBSCBSToStr(t.gTribRegular.CSTReg), "000");
    EXPECT_EQ(t.gTribRegular.cClassTribReg, "000001");
    EXPECT_DOUBLE_EQ(t.gDif.pDifMun, 20.5);
    EXPECT_DOUBLE_EQ(t.gDif.pDifCBS, 30);
}

std::string Escrever(TNFSeWClass& w, const TIBSCBSDPS& g)
{
    xml::TXmlNode raiz = w.CreateElement({}, "infDPS");
    w.GerarXmlIBSCBS(raiz, g);
    return w.Document().Xml(false);
}

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

}  // namespace

TEST(NFSeIBSCBS, FullGroupRoundTripsInXml)
{
    TAmbiente a;
    PreencherCompleto(a.nfse.IBSCBS);
    auto w = a.Escritor();
    const std::string xml = Escrever(*w, a.nfse.IBSCBS);
    EXPECT_EQ(w->ListaDeAlertas.Count(), 0) << w->ListaDeAlertas.Text();
    EXPECT_TRUE(Contem(xml, "<gRefNFSe><refNFSe>" + std::string(kChave) + "</refNFSe>")) << xml;
    EXPECT_TRUE(Contem(xml, "<dest><CNPJ>11222333000181</CNPJ><xNome>Cliente Exterior Ltda</xNome><end><endExt>"
                            "<cPais>BR</cPais>")) << xml;
    EXPECT_TRUE(Contem(xml, "<imovel><inscImobFisc>IMB-77</inscImobFisc><end><CEP>90010000</CEP><xLgr>")) << xml;
    EXPECT_TRUE(Contem(xml, "<documentos><docFiscalOutro><cMunDocFiscal>4314902</cMunDocFiscal>")) << xml;
    EXPECT_TRUE(Contem(xml, "<dtEmiDoc>2026-01-05</dtEmiDoc><dtCompDoc>2026-01-31</dtCompDoc><tpReeRepRes>02"
                            "</tpReeRepRes><xTpReeRepRes>Repasse</xTpReeRepRes><vlrReeRepRes>150.75</vlrReeRepRes>"))
        << xml;
    EXPECT_TRUE(Contem(xml, "<gIBSCBS><CST>200</CST><cClassTrib>200001</cClassTrib><cCredPres>01</cCredPres>"
                            "<gTribRegular><CSTReg>000</CSTReg><cClassTribReg>000001</cClassTribReg></gTribRegular>"
                            "<gDif><pDifUF>10.00</pDifUF><pDifMun>20.50</pDifMun><pDifCBS>30.00</pDifCBS></gDif>"))
        << xml;

    xml::TXmlDocument doc = xml::TXmlDocument::Parse(xml);
    TNFSe lida;
    auto r = a.Leitor(lida);
    r->LerXmlIBSCBS(doc.Root().FindChild("IBSCBS"), lida.IBSCBS);
    CompararCompleto(a.nfse.IBSCBS, lida.IBSCBS, false);
}

TEST(NFSeIBSCBS, FullGroupRoundTripsInIni)
{
    TAmbiente a;
    PreencherCompleto(a.nfse.IBSCBS);
    auto w = a.Escritor();
    EXPECT_TRUE(w->TemIBSCBSDPS());
    TMemIniFile ini("");
    w->GerarIniIBSCBSDPS(ini, a.nfse.IBSCBS);
    EXPECT_TRUE(ini.ValueExists("Destinatario", "TipoServico"));
    EXPECT_EQ(ini.ReadString("Documentos0002", "cMunDocFiscal", ""), "4314902");
    EXPECT_EQ(ini.ReadString("gRefNFSe02", "refNFSe", "").substr(0, 2), "35");

    TMemIniFile lido("");
    lido.SetStrings(ini.ToText());
    TNFSe lida;
    auto r = a.Leitor(lida);
    r->LerIniIBSCBSDPS(lido, lida.IBSCBS);
    CompararCompleto(a.nfse.IBSCBS, lida.IBSCBS, true);
}

TEST(NFSeIBSCBS, GroupsLeftOutOrShortenedByTheirConditions)
{
    struct Caso {
        const char* nome;
        void (*preparar)(TIBSCBSDPS&);
        const char* tem;
        const char* naoTem;
    } casos[] = {
        {"destinatario sem nome", [](TIBSCBSDPS& g) { g.dest.CNPJCPF = "11222333000181"; g.dest.NIF = "X"; },
         "<indDest>", "<dest>"},
        {"destinatario com CNPJ e nome",
         [](TIBSCBSDPS& g) { g.dest.CNPJCPF = "11222333000181"; g.dest.NIF = "X"; g.dest.xNome = "A"; },
         "<dest><CNPJ>11222333000181</CNPJ><xNome>A</xNome></dest>", "<NIF>"},
        {"endNac sem CEP",
         [](TIBSCBSDPS& g) { g.dest.xNome = "A"; g.dest.ender.endNac.cMun = 4314902; g.dest.ender.xLgr = "R"; },
         "<end><xLgr>R</xLgr>", "<endNac>"},
        {"chave e municipio: so dFeNacional",
         [](TIBSCBSDPS& g) {
             TdocumentosCollectionItem& d = g.valores.gReeRepRes.documentos.New();
             d.dFeNacional.ChaveDFe = kChave;
             d.docFiscalOutro.cMunDocFiscal = 4314902;
             d.docOutro.nDoc = "1";
         },
         "<documentos><dFeNacional>", "<docFiscalOutro>"},
        {"gDif zerado", [](TIBSCBSDPS& g) { g.valores.trib.gIBSCBS.CST = StrToTCSTIBSCBS("000"); }, "<CST>000</CST>",
         "<gDif>"},
        {"so pDifMun",
         [](TIBSCBSDPS& g) { g.valores.trib.gIBSCBS.gDif.pDifMun = 2; },
         "<gDif><pDifUF>0.00</pDifUF><pDifMun>2.00</pDifMun><pDifCBS>0.00</pDifCBS></gDif>", "<gTribRegular>"},
        {"regular sem classificacao",
         [](TIBSCBSDPS& g) { g.valores.trib.gIBSCBS.gTribRegular.CSTReg = StrToTCSTIBSCBS("000"); }, "<trib>",
         "<gTribRegular>"},
        {"imovel so com CIB", [](TIBSCBSDPS& g) { g.imovel.cCIB = "12345678"; g.imovel.ender.CEP = "90010000"; },
         "<imovel><cCIB>12345678</cCIB></imovel>", "<CEP>"},
        {"imovel com logradouro e sem CEP", [](TIBSCBSDPS& g) { g.imovel.ender.xLgr = "R"; }, "<valores>",
         "<imovel>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TAmbiente a;
        c.preparar(a.nfse.IBSCBS);
        auto w = a.Escritor();
        const std::string xml = Escrever(*w, a.nfse.IBSCBS);
        EXPECT_TRUE(Contem(xml, c.tem)) << xml;
        EXPECT_FALSE(Contem(xml, c.naoTem)) << xml;
    }
}

TEST(NFSeIBSCBS, LimitsOnlyAlert)
{
    TAmbiente a;
    for (int i = 0; i < 100; ++i) a.nfse.IBSCBS.gRefNFSe.New().refNFSe = kChave;
    for (int i = 0; i < 1001; ++i) {
        TdocumentosCollectionItem& d = a.nfse.IBSCBS.valores.gReeRepRes.documentos.New();
        d.docOutro.nDoc = std::to_string(i + 1);
        d.docOutro.xDoc = "Recibo";
        d.dtEmiDoc = d.dtCompDoc = EncodeDate(2026, 1, 1);
        d.vlrReeRepRes = 1;
    }
    a.nfse.IBSCBS.cIndOp = "100301";
    a.nfse.IBSCBS.valores.trib.gIBSCBS.CST = StrToTCSTIBSCBS("000");
    a.nfse.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
    auto w = a.Escritor();
    xml::TXmlNode raiz = w->CreateElement({}, "infDPS");
    xml::TXmlNode g = w->GerarXmlIBSCBS(raiz, a.nfse.IBSCBS);
    EXPECT_EQ(g.FindChild("gRefNFSe").Children("refNFSe").size(), 100u);
    EXPECT_EQ(g.FindPath("valores/gReeRepRes").Children("documentos").size(), 1001u);
    ASSERT_EQ(w->ListaDeAlertas.Count(), 2) << w->ListaDeAlertas.Text();
    EXPECT_EQ(w->ListaDeAlertas[0], "TAG:%TAGNIVEL% ID:BB02/gRefNFSe(Chave da NFS-e referenciada) - Número de "
                                    "ocorrências maior que o máximo permitido - Máximo 99.");
    EXPECT_EQ(w->ListaDeAlertas[1], "TAG:%TAGNIVEL% ID:#1/documentos() - Número de ocorrências maior que o máximo "
                                    "permitido - Máximo 1000.");
}

TEST(NFSeIBSCBS, RenamedElementsAndWhatTheReaderTakes)
{
    TAmbiente a;
    a.nfse.IBSCBS.valores.trib.gIBSCBS.CST = StrToTCSTIBSCBS("410");
    auto w = a.Escritor();
    w->TagIBSCBS = "gIBSCBSDPS";
    w->TagCST = "CSTIBSCBS";
    const std::string xml = Escrever(*w, a.nfse.IBSCBS);
    EXPECT_TRUE(Contem(xml, "<gIBSCBSDPS>")) << xml;
    EXPECT_TRUE(Contem(xml, "<gIBSCBS><CSTIBSCBS>410</CSTIBSCBS>")) << xml;

    struct Caso {
        const char* xml;
        const char* cst;
        TtpReeRepRes tp;
    } casos[] = {
        {"<IBSCBS><valores><gReeRepRes><documentos><vlrReeRepRes>1.00</vlrReeRepRes></documentos></gReeRepRes>"
         "<trib><gIBSCBS><CST>410</CST></gIBSCBS></trib></valores></IBSCBS>", "410", TtpReeRepRes::trrr01},
        {"<IBSCBS><valores><gReeRepRes><documentos><tpReeRepRes>04</tpReeRepRes></documentos></gReeRepRes>"
         "<trib><gIBSCBS><CSTIBSCBS>410</CSTIBSCBS></gIBSCBS></trib></valores></IBSCBS>", "", TtpReeRepRes::trrr04},
        {"<p:IBSCBS xmlns:p=\"urn:x\"><p:valores><p:gReeRepRes><p:documentos/></p:gReeRepRes><p:trib><p:gIBSCBS>"
         "<p:CST>200</p:CST></p:gIBSCBS></p:trib></p:valores></p:IBSCBS>", "200", TtpReeRepRes::trrr01},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.xml);
        xml::TXmlDocument doc = xml::TXmlDocument::Parse(c.xml);
        TNFSe lida;
        a.Leitor(lida)->LerXmlIBSCBS(doc.Root(), lida.IBSCBS);
        EXPECT_EQ(TCSTIBSCBSToStr(lida.IBSCBS.valores.trib.gIBSCBS.CST), c.cst);
        ASSERT_EQ(lida.IBSCBS.valores.gReeRepRes.documentos.Count(), 1);
        EXPECT_EQ(lida.IBSCBS.valores.gReeRepRes.documentos[0].tpReeRepRes, c.tp);
        EXPECT_EQ(lida.IBSCBS.indFinal, TindFinal::ifNao);
    }
}

TEST(NFSeIBSCBS, CodesOutsideTheirTablesAreRefused)
{
    TAmbiente a;
    for (const char* xml : {"<IBSCBS><valores><trib><gIBSCBS><CST>999</CST></gIBSCBS></trib></valores></IBSCBS>",
                            "<IBSCBS><finNFSe>7</finNFSe></IBSCBS>",
                            "<IBSCBS><valores><trib><gIBSCBS><cCredPres>77</cCredPres></gIBSCBS></trib></valores>"
                            "</IBSCBS>"}) {
        SCOPED_TRACE(xml);
        xml::TXmlDocument doc = xml::TXmlDocument::Parse(xml);
        TNFSe lida;
        EXPECT_THROW(a.Leitor(lida)->LerXmlIBSCBS(doc.Root(), lida.IBSCBS), EREVuException);
    }
    TMemIniFile ini("");
    ini.SetStrings("[IBSCBSDPS]\r\nindDest=1\r\n");
    TNFSe lida;
    EXPECT_THROW(a.Leitor(lida)->LerIniIBSCBSDPS(ini, lida.IBSCBS), EREVuException);
}

TEST(NFSeIBSCBS, IniListsEndWhereTheirSectionsEnd)
{
    TAmbiente a;
    TMemIniFile ini("");
    ini.SetStrings("[IBSCBSDPS]\r\nfinNFSe=0\r\nindDest=0\r\n"
                   "[gRefNFSe01]\r\nrefNFSe=A\r\n[gRefNFSe02]\r\nrefNFSe=\r\n[gRefNFSe04]\r\nrefNFSe=D\r\n"
                   "[Documentos0001]\r\nxTpReeRepRes=so isto\r\n[Documentos0002]\r\nnDoc=2\r\ntpReeRepRes=01\r\n"
                   "[gTribRegular]\r\nCSTReg=000\r\ncClassTribReg=000001\r\n[gDif]\r\npDifUF=1,5\r\n");
    TNFSe lida;
    a.Leitor(lida)->LerIniIBSCBSDPS(ini, lida.IBSCBS);
    ASSERT_EQ(lida.IBSCBS.gRefNFSe.Count(), 2);
    EXPECT_EQ(lida.IBSCBS.gRefNFSe[0].refNFSe, "A");
    EXPECT_EQ(lida.IBSCBS.gRefNFSe[1].refNFSe, "");
    EXPECT_EQ(lida.IBSCBS.valores.gReeRepRes.documentos.Count(), 0);
    EXPECT_EQ(lida.IBSCBS.valores.trib.gIBSCBS.gTribRegular.CSTReg, TCSTIBSCBS::cstNenhum);
    EXPECT_DOUBLE_EQ(lida.IBSCBS.valores.trib.gIBSCBS.gDif.pDifUF, 0);
    EXPECT_EQ(lida.IBSCBS.indFinal, TindFinal::ifNao);
    EXPECT_EQ(lida.IBSCBS.tpEnteGov, TtpEnteGov::tcgNenhum);

    TNFSe nada;
    TMemIniFile vazio("");
    vazio.SetStrings("[Destinatario]\r\nRazaoSocial=X\r\n");
    a.Leitor(nada)->LerIniIBSCBSDPS(vazio, nada.IBSCBS);
    EXPECT_EQ(nada.IBSCBS.dest.xNome, "");
}

TEST(NFSeIBSCBS, ResultGroupOfTheNfse)
{
    TAmbiente a;
    TIBSCBSNfse& r = a.nfse.infNFSe.IBSCBS;
    r.cLocalidadeIncid = 4314902;
    r.xLocalidadeIncid = "Porto Alegre";
    r.pRedutor = 10;
    r.valores.vBC = Currency::Parse("1000");
    r.valores.uf.pIBSUF = 0.1;
    r.valores.mun.pAliqEfetMun = 0.05;
    r.valores.fed.pCBS = 0.9;
    r.totCIBS.vTotNF = Currency::Parse("1010");
    r.totCIBS.gIBS.vIBSTot = Currency::Parse("1.5");
    r.totCIBS.gIBS.gIBSMunTot.vIBSMun = Currency::Parse("0.5");
    r.totCIBS.gCBS.vCBS = Currency::Parse("9");
    r.totCIBS.gCBS.vDifCBS = Currency::Parse("3");
    auto w = a.Escritor();
    xml::TXmlNode raiz = w->CreateElement({}, "infNFSe");
    w->GerarXmlIBSCBSNFSe(raiz);
    const std::string xml = w->Document().Xml(false);
    EXPECT_TRUE(Contem(xml, "<IBSCBS><cLocalidadeIncid>4314902</cLocalidadeIncid><xLocalidadeIncid>Porto Alegre"
                            "</xLocalidadeIncid><pRedutor>10.00</pRedutor><valores><vBC>1000.00</vBC><uf><pIBSUF>0.10"
                            "</pIBSUF>")) << xml;
    EXPECT_TRUE(Contem(xml, "<gCBS><vCBS>9.00</vCBS></gCBS></totCIBS></IBSCBS>")) << xml;
    EXPECT_FALSE(Contem(xml, "vDifCBS")) << xml;

    TMemIniFile params("");
    params.SetStrings("[4314902]\r\nNome=Porto Alegre\r\nUF=RS\r\n");
    xml::TXmlDocument doc = xml::TXmlDocument::Parse(xml);
    TNFSe lida;
    auto leitor = a.Leitor(lida);
    leitor->IniParams = &params;
    leitor->LerXmlIBSCBSNFSe(doc.Root().FindChild("IBSCBS"));
    const TIBSCBSNfse& l = lida.infNFSe.IBSCBS;
    EXPECT_EQ(l.cLocalidadeIncid, 4314902);
    EXPECT_EQ(l.UFLocalidadeIncid, "RS");
    EXPECT_DOUBLE_EQ(l.pRedutor, 10);
    EXPECT_DOUBLE_EQ(l.valores.uf.pIBSUF, 0.1);
    EXPECT_EQ(l.totCIBS.gIBS.gIBSMunTot.vIBSMun, Currency::Parse("0.5"));
    EXPECT_EQ(l.totCIBS.gCBS.vCBS, Currency::Parse("9"));
    EXPECT_EQ(l.totCIBS.gCBS.vDifCBS, Currency());

    TMemIniFile ini("");
    ini.SetStrings("[IBSCBSNFSE]\r\ncLocalidadeIncid=4314902\r\npRedutor=2,5\r\n[gTribCompraGov]\r\npCBS=1\r\n"
                   "[TotCIBS]\r\nvTotNF=1.234,56\r\n[TotgCBS]\r\nvCBS=9.5\r\n");
    TNFSe porIni;
    a.Leitor(porIni)->LerIniIBSCBSNFSe(ini);
    EXPECT_EQ(porIni.infNFSe.IBSCBS.cLocalidadeIncid, 4314902);
    EXPECT_DOUBLE_EQ(porIni.infNFSe.IBSCBS.pRedutor, 2.5);
    EXPECT_EQ(porIni.infNFSe.IBSCBS.totCIBS.vTotNF, Currency::Parse("1234.56"));
    EXPECT_EQ(porIni.infNFSe.IBSCBS.totCIBS.gCBS.vCBS, Currency::Parse("9.5"));
    EXPECT_DOUBLE_EQ(porIni.infNFSe.IBSCBS.totCIBS.gTribCompraGov.pCBS, 1);
    EXPECT_EQ(porIni.infNFSe.IBSCBS.UFLocalidadeIncid, "");
}

}  // namespace nfse_ibscbs_teste
