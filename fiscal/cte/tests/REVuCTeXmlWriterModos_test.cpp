// The CT-e writer's groups of the other kinds and modes, case by case on a document of each kind
// changed by each row: previous documents, dangerous goods, new vehicles and linked services, the
// CT-e OS's groups, complement and annulment, the GTV-e, the simplified CT-e's details, the passenger
// road, air, waterway, rail, pipeline and multimodal groups, and the IBS/CBS group. Layouts 2.00 and
// 3.00, for which no schema is at hand, are checked element by element; the lists past their maximum
// are written whole with one alert.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/cte/tests/CTeWriterFixtures.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace cte_xml_modos_teste {

using namespace cte;
using namespace cte_teste;

namespace {

constexpr const char* kNada = "<none>";
const std::string kMax = "Número de ocorrências maior que o máximo permitido - Máximo ";
using enum TTipoDocumento;

const std::string kAereo = "infCte/infCTeNorm/infModal/aereo";
const std::string kAquav = "infCte/infCTeNorm/infModal/aquav";
const std::string kFerrov = "infCte/infCTeNorm/infModal/ferrov";
const std::string kRodoOS = "infCte/infCTeNorm/infModal/rodoOS";
const std::string kDocAnt = "infCte/infCTeNorm/docAnt/emiDocAnt";

void V200(TCTe& c)
{
    c.infCTe.versao = 2.00;
    c.infCTeNorm.rodo.dPrev = EncodeDate(2025, 6, 12);
}

// One issuer of previous documents with `ids` idDocAnt, each holding one electronic CT-e.
void DocAnt(TCTe& c, int ids)
{
    TEmiDocAntCollectionItem& e = c.infCTeNorm.docAnt.emiDocAnt.New();
    e.CNPJCPF = kCNPJRemetente;
    e.IE = "ISENTO";
    e.UF = "SP";
    e.xNome = "TRANSPORTADORA ANTERIOR";
    for (int i = 0; i < ids; ++i) {
        TIdDocAntEleCollectionItem& el = e.idDocAnt.New().idDocAntEle.New();
        el.chave = ChaveCTe(600 + i);
        el.chCTe = ChaveCTe(600 + i);
    }
}

void Perigoso(TPeriCollection& lista)
{
    TPeriCollectionItem& p = lista.New();
    p.nONU = "1203";
    p.xNomeAE = "GASOLINA";
    p.xClaRisco = "3";
    p.grEmb = "II";
    p.qTotProd = "200 L";
    p.qVolTipo = "10 TAMBORES";
    p.pontoFulgor = "-43";
    p.qTotEmb = "10";
    p.uniAP = TpUniMed::umLitros;
}

// A wagon of `peso` hundredths of a ton.
void Vagao(TCTe& c, long long peso)
{
    TDetVagCollectionItem& v = c.infCTeNorm.ferrov.detVag.New();
    v.nVag = 12345678;
    v.pesoR = Currency::FromScaled(peso, 2);
    v.pesoBC = Currency::FromScaled(peso, 2);
}

// IBS and CBS of situation `cst` with every value group filled and nothing else asked for.
void IBS(TCTe& c, TCSTIBSCBS cst)
{
    TIBSCBS& t = c.imp.IBSCBS;
    t = TIBSCBS();
    t.CST = cst;
    t.cClassTrib = "000001";
    TgIBSCBS& g = t.gIBSCBS;
    g.vBC = 1500;
    g.gIBSUF.pIBS = 0.1;
    g.gIBSUF.vIBS = 1.5;
    g.gIBSMun.pIBS = 0.05;
    g.gIBSMun.vIBS = 0.75;
    g.vIBS = 2.25;
    g.gCBS.pCBS = 0.9;
    g.gCBS.vCBS = 13.5;
}

void Detalhes(TCTe& c, int quantos)
{
    c.det.Clear();
    for (int i = 0; i < quantos; ++i) {
        TdetCollectionItem& d = c.det.New();
        d.cMunIni = 3550308;
        d.xMunIni = "SAO PAULO";
        d.cMunFim = 3304557;
        d.xMunFim = "RIO DE JANEIRO";
        d.vPrest = Currency(1);
        d.vRec = Currency(1);
    }
}

// --- Layouts 2.00 and 3.00, element by element ---------------------------------------------------------

const TGrupoCaso kLayouts[] = {
    {"2.00 names the previous CT-e's key chave",
     [](TCTe& c) { V200(c); DocAnt(c, 1); },
     {{kDocAnt + "/idDocAnt/idDocAntEle/*", "chave"}, {kDocAnt + "/idDocAnt/idDocAntEle/chave", ChaveCTe(600)},
      {kDocAnt + "/IE", "ISENTO"}}, {}},
    {"4.00 names it chCTe",
     [](TCTe& c) { DocAnt(c, 1); },
     {{kDocAnt + "/idDocAnt/idDocAntEle/*", "chCTe"}, {kDocAnt + "/*", "CNPJ,IE,UF,xNome,idDocAnt"}}, {}},
    {"an empty IE of the previous issuer leaves it out",
     [](TCTe& c) { DocAnt(c, 1); c.infCTeNorm.docAnt.emiDocAnt[0].IE.clear(); },
     {{kDocAnt + "/*", "CNPJ,UF,xNome,idDocAnt"}}, {}},
    {"2.00 lists seven elements per dangerous good under infCTeNorm",
     [](TCTe& c) { V200(c); Perigoso(c.infCTeNorm.peri); },
     {{"infCte/infCTeNorm/peri/*", "nONU,xNomeAE,xClaRisco,grEmb,qTotProd,qVolTipo,pontoFulgor"}}, {}},
    {"4.00 lists none there",
     [](TCTe& c) { Perigoso(c.infCTeNorm.peri); },
     {{"infCte/infCTeNorm/peri", kNada}}, {}},
    {"3.00 air writes nONU, qTotEmb and infTotAP",
     [](TCTe& c) { c.infCTe.versao = 3.00; c.infCTeNorm.aereo.peri.Clear(); Perigoso(c.infCTeNorm.aereo.peri); },
     {{kAereo + "/peri/*", "nONU,qTotEmb,infTotAP"}, {kAereo + "/peri/infTotAP/*", "qTotProd,uniAP"},
      {kAereo + "/peri/infTotAP/uniAP", "3"}}, {}, {}, Aereo},
    {"2.00 air puts tarifa before natCarga and writes one-digit handling codes",
     [](TCTe& c) {
         V200(c);
         c.infCTeNorm.aereo.xLAgEmi = "GRU01";
         c.infCTeNorm.aereo.IdT = "T1";
         c.infCTeNorm.aereo.natCarga.cIMP = "ABC";
     },
     {{kAereo + "/*", "nMinu,nOCA,dPrevAereo,xLAgEmi,IdT,tarifa,natCarga"},
      {kAereo + "/natCarga/*", "xDime,cInfManu,cIMP"}, {kAereo + "/natCarga/cInfManu", "1"}}, {}, {}, Aereo},
    {"4.00 air puts natCarga first and two-digit codes, imPI966 as 11",
     [](TCTe&) {},
     {{kAereo + "/*", "nMinu,nOCA,dPrevAereo,natCarga,tarifa,peri"}, {kAereo + "/natCarga/cInfManu", "01"},
      {"#cInfManu", "2"}, {kAereo + "/natCarga/cIMP", kNada}}, {}, {}, Aereo},
    {"3.00 air with cIMP alone writes no natCarga",
     [](TCTe& c) {
         c.infCTe.versao = 3.00;
         c.infCTeNorm.aereo.natCarga = TNatCarga();
         c.infCTeNorm.aereo.natCarga.cIMP = "ABC";
     },
     {{kAereo + "/natCarga", kNada}}, {}, {}, Aereo},
    {"2.00 air with cIMP alone writes natCarga with cIMP only",
     [](TCTe& c) {
         V200(c);
         c.infCTeNorm.aereo.natCarga = TNatCarga();
         c.infCTeNorm.aereo.natCarga.cIMP = "ABC";
     },
     {{kAereo + "/natCarga/*", "cIMP"}}, {}, {}, Aereo},
    {"2.00 waterway puts tpNav right after prtDest",
     [](TCTe& c) {
         V200(c);
         TAquav& a = c.infCTeNorm.aquav;
         a.nBooking = "BK1";
         a.nCtrl = "CT1";
         a.prtEmb = "SANTOS";
         a.prtTrans = "ITAJAI";
         a.prtDest = "MANAUS";
     },
     {{kAquav + "/*", "vPrest,vAFRMM,nBooking,nCtrl,xNavio,balsa,nViag,direc,prtEmb,prtTrans,prtDest,tpNav,irin,"
                      "detCont,detCont"},
      {kAquav + "/tpNav", "1"}}, {}, {}, Aquav},
    {"4.00 waterway drops the ports and puts tpNav last, interior too",
     [](TCTe& c) {
         TAquav& a = c.infCTeNorm.aquav;
         a.nBooking = "BK1";
         a.prtDest = "MANAUS";
         a.tpNav = TTipoNavegacao::tnInterior;
     },
     {{kAquav + "/*", "vPrest,vAFRMM,xNavio,balsa,nViag,direc,irin,detCont,detCont,tpNav"}, {kAquav + "/tpNav", "0"},
      {kAquav + "/detCont/*", "nCont,lacre,lacre,infDoc"}, {kAquav + "/detCont/infDoc/*", "infNFe"}}, {}, {}, Aquav},
    {"a container with paper invoices and NF-e writes the paper ones first, one without any no infDoc (the other "
     "infDoc is the CT-e's)",
     [](TCTe& c) {
         TdetContCollectionItem& d = c.infCTeNorm.aquav.detCont[0];
         d.infDoc.infNFe.New().chave = ChaveNFe(1002);
         d.infDoc.infNF.New().serie = "1";
         d.infDoc.infNF[0].nDoc = "12";
         c.infCTeNorm.aquav.detCont[1].infDoc = TInfDocAquav();
     },
     {{kAquav + "/detCont/infDoc/*", "infNF,infNFe,infNFe"}, {"#infDoc", "2"},
      {kAquav + "/detCont/infDoc/infNF/unidRat", kNada}}, {}, {}, Aquav},
    {"2.00 rail lists train, freight, railways and wagons under ferrov",
     [](TCTe& c) {
         V200(c);
         c.infCTeNorm.ferrov.idTrem = "T100";
         c.infCTeNorm.ferrov.vFrete = Currency(2500);
         Vagao(c, 5000);
     },
     {{kFerrov + "/*", "tpTraf,trafMut,fluxo,idTrem,vFrete,ferroEnv,detVag"}, {kFerrov + "/trafMut/*", "respFat,ferrEmi"},
      {kFerrov + "/ferroEnv/enderFerro/*", "xLgr,nro,xBairro,cMun,xMun,CEP,UF"}, {kFerrov + "/detVag/pesoR", "50.00"}},
     {}, {}, Ferrov},
    {"4.00 rail moves the railways inside trafMut",
     [](TCTe& c) { c.infCTeNorm.ferrov.idTrem = "T100"; Vagao(c, 5000); },
     {{kFerrov + "/*", "tpTraf,trafMut,fluxo"},
      {kFerrov + "/trafMut/*", "respFat,ferrEmi,vFrete,chCTeFerroOrigem,ferroEnv"},
      {kFerrov + "/trafMut/ferroEnv/*", "CNPJ,cInt,IE,xNome,enderFerro"}}, {}, {}, Ferrov},
    {"4.00 own traffic writes tpTraf and fluxo only",
     [](TCTe& c) { c.infCTeNorm.ferrov.tpTraf = TdcteTipoTrafego::ttProprio; },
     {{kFerrov + "/*", "tpTraf,fluxo"}, {kFerrov + "/tpTraf", "0"}}, {}, {}, Ferrov},
    {"a railway without CNPJ and name is skipped, one with a blank IE has no IE",
     [](TCTe& c) {
         TFerroEnvCollection& l = c.infCTeNorm.ferrov.ferroEnv;
         TFerroEnvCollectionItem primeira = l[0];
         l.Clear();
         l.New().cInt = "NINGUEM";
         TFerroEnvCollectionItem& b = l.New();
         b = primeira;
         b.IE = " ";
         b.xNome = "SEGUNDA FERROVIA";
     },
     {{"#ferroEnv", "1"}, {kFerrov + "/trafMut/ferroEnv/*", "CNPJ,cInt,xNome,enderFerro"},
      {kFerrov + "/trafMut/ferroEnv/xNome", "SEGUNDA FERROVIA"}},
     {}, [](TCTeXmlWriterOptions& o) { o.ValidarInscricoes = true; }, Ferrov},
    {"3.00 annulment writes chCte and dEmi",
     [](TCTe& c) {
         c.infCTe.versao = 3.00;
         c.ide.tpCTe = TdcteTipoCTe::tcAnulacao;
         c.infCteAnu.chCTe = ChaveCTe(870);
         c.infCteAnu.dEmi = EncodeDate(2025, 6, 9);
     },
     {{"infCte/infCteAnu/*", "chCte,dEmi"}, {"infCte/infCteAnu/chCte", ChaveCTe(870)},
      {"infCte/infCteAnu/dEmi", "2025-06-09"}, {"infCte/infCTeNorm", kNada}}, {}},
    {"4.00 annulment writes none",
     [](TCTe& c) {
         c.ide.tpCTe = TdcteTipoCTe::tcAnulacao;
         c.infCteAnu.chCTe = ChaveCTe(870);
     },
     {{"infCte/infCteAnu", kNada}}, {}},
    {"3.00 complement writes chCTe, 2.00 chave",
     [](TCTe& c) {
         c.infCTe.versao = 3.00;
         c.ide.tpCTe = TdcteTipoCTe::tcComplemento;
         c.infCteComp.chave = ChaveCTe(880);
     },
     {{"infCte/infCteComp/*", "chCTe"}, {"infCte/infCteComp/chCTe", ChaveCTe(880)}}, {}},
    {"2.00 complement with a bad key names the tag written",
     [](TCTe& c) {
         V200(c);
         c.ide.tpCTe = TdcteTipoCTe::tcComplemento;
         c.infCteComp.chave = ChaveCTe(880).substr(0, 43) + "X";
     },
     {{"infCte/infCteComp/*", "chave"}},
     {"ID:#411/chave(Chave de acesso das NF-e referenciadas) - Conteúdo inválido.",
      "ID:#411/chave(Chave do DFe) - Tamanho menor que o mínimo permitido"}},
    {"4.00 complement writes one infCteComp per key",
     [](TCTe&) {},
     {{"#infCteComp", "3"}, {"infCte/*", "ide,compl,emit,rem,dest,vPrest,imp,infCteComp,infCteComp,infCteComp,autXML,"
                                         "autXML,infRespTec"}},
     {}, {}, Complemento},
    {"a normal CT-e with complement keys writes none",
     [](TCTe& c) { c.infCteComp10.New().chCTe = ChaveCTe(801); },
     {{"#infCteComp", "0"}}, {}},
    {"2.00 CT-e insurance carries the endorsement",
     [](TCTe& c) {
         V200(c);
         TSegCollectionItem& s = c.infCTeNorm.seg.New();
         s.respSeg = TdcteRspSeg::rsTomadorServico;
         s.xSeg = "SEGURADORA";
         s.nApol = "AP1";
         s.nAver = "AV1";
         s.vCarga = Currency(25000);
     },
     {{"infCte/infCTeNorm/seg/*", "respSeg,xSeg,nApol,nAver,vCarga"}, {"infCte/infCTeNorm/seg/respSeg", "5"},
      {"infCte/infCTeNorm/*", "infCarga,infDoc,seg,infModal,cobr"}}, {}},
    {"the CT-e OS's does not",
     [](TCTe& c) {
         c.infCTeNorm.seg[0].nAver = "AV1";
         c.infCTeNorm.seg[0].vCarga = Currency(25000);
     },
     {{"infCte/infCTeNorm/seg/*", "respSeg,xSeg,nApol"}, {"infCte/infCTeNorm/seg/respSeg", "4"}}, {}, {},
     OSPassageiros},
    {"2.00 multimodal has no insurance",
     [](TCTe& c) { V200(c); },
     {{"infCte/infCTeNorm/infModal/multimodal/*", "COTM,indNegociavel"}}, {}, {}, Multimodal},
    {"4.00 multimodal spreads it over seg and infSeg, opened by a name of blanks",
     [](TCTe& c) { c.infCTeNorm.multimodal.xSeg = "  "; },
     {{"infCte/infCTeNorm/infModal/multimodal/*", "COTM,indNegociavel,seg"},
      {"infCte/infCTeNorm/infModal/multimodal/seg/*", "infSeg,nApol,nAver"},
      {"infCte/infCTeNorm/infModal/multimodal/seg/infSeg/*", "CNPJ"}}, {}, {}, Multimodal},
};

class CTeXmlWriterLayout : public ::testing::TestWithParam<TGrupoCaso> {};
TEST_P(CTeXmlWriterLayout, WritesTheElementsOfItsLayout)
{
    ConferirGrupoCaso(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Casos, CTeXmlWriterLayout, ::testing::ValuesIn(kLayouts));

// --- The groups' own rules ---------------------------------------------------------------------------------

const TGrupoCaso kGrupos[] = {
    {"a globalised remark of ten characters is written and noted",
     [](TCTe& c) { c.infCTeNorm.infGlobalizado.xObs = "DEZ LETRAS"; },
     {{"infCte/infCTeNorm/infGlobalizado/xObs", "DEZ LETRAS"}},
     {"ID:#387/xObs(Observações Gerais) - Tamanho menor que o mínimo permitido [DEZ LETRAS]."}},
    {"a blank one is not written",
     [](TCTe& c) { c.infCTeNorm.infGlobalizado.xObs = "   "; },
     {{"infCte/infCTeNorm/infGlobalizado", kNada}}, {}},
    {"a new vehicle with a chassis of sixteen characters",
     [](TCTe& c) {
         TVeicNovosCollectionItem& v = c.infCTeNorm.veicNovos.New();
         v.chassi = "9BWZZZ377VT00425";
         v.cCor = "1";
         v.xCor = "BRANCO";
         v.cMod = "123456";
         v.vUnit = Currency(80000);
         v.vFrete = Currency(800);
     },
     {{"infCte/infCTeNorm/veicNovos/vUnit", "80000.00"},
      {"infCte/infCTeNorm/*", "infCarga,infDoc,infModal,veicNovos,cobr"}},
     {"ID:#378/chassi(Número do chassi) - Tamanho menor que o mínimo permitido [9BWZZZ377VT00425]."}},
    {"linked multimodal services keep the key as given",
     [](TCTe& c) { c.infCTeNorm.infServVinc.infCTeMultimodal.New().chCTeMultimodal = ChaveCTe(950); },
     {{"infCte/infCTeNorm/infServVinc/infCTeMultimodal/chCTeMultimodal", ChaveCTe(950)}}, {}},
    {"infServico without quantity writes the description only",
     [](TCTe& c) { c.infCTeNorm.infServico.qCarga = Currency(); },
     {{"infCte/infCTeNorm/infServico/*", "xDescServ"}}, {}, {}, OSValores},
    {"with 1.25 it adds infQ with four decimals",
     [](TCTe&) {},
     {{"infCte/infCTeNorm/infServico/infQ/qCarga", "1.2500"},
      {"infCte/infCTeNorm/*", "infServico,cobr,infGTVe"}}, {}, {}, OSValores},
    {"a reference with a BP-e key and document data writes the key alone",
     [](TCTe& c) { c.infCTeNorm.infDocRef[0].chBPe = ChaveCTe(10, 63); },
     {{"infCte/infCTeNorm/infDocRef/*", "chBPe"}}, {}, {}, OSPassageiros},
    {"a bad BP-e key is written and noted",
     [](TCTe& c) { c.infCTeNorm.infDocRef[0].chBPe = "3525061122233300018163001000000010120304050"; },
     {{"infCte/infCTeNorm/infDocRef/chBPe", "3525061122233300018163001000000010120304050"}},
     {"ID:#137/chBPe(Chave do BP-e) - Conteúdo inválido.",
      "ID:#137/chBPe(Chave do BP-e) - Tamanho menor que o mínimo permitido"},
     {}, OSPassageiros},
    {"a guide component of value 0 is skipped",
     [](TCTe& c) { c.infCTeNorm.infGTVe[0].Comp[0].vComp = Currency(); },
     {{"infCte/infCTeNorm/infGTVe/*", "chCTe,Comp"}, {"infCte/infCTeNorm/infGTVe/Comp/tpComp", "6"},
      {"infCte/infCTeNorm/infGTVe/Comp/xComp", "ESCOLTA"}}, {}, {}, OSValores},
    {"rodoOS with TAF and state registration writes TAF alone",
     [](TCTe& c) { c.infCTeNorm.rodoOS.NroRegEstadual = "1234567890123456789012345"; },
     {{kRodoOS + "/*", "TAF,veic,infFretamento"}, {kRodoOS + "/veic/*", "placa,RENAVAM,prop,UF"},
      {kRodoOS + "/veic/prop/*", "CNPJ,TAF,xNome,IE,UF,tpProp"},
      {kRodoOS + "/infFretamento/dhViagem", "2025-06-20T07:30:00-03:00"}}, {}, {}, OSPassageiros},
    {"with neither an empty mandatory state registration",
     [](TCTe& c) { c.infCTeNorm.rodoOS.TAF.clear(); },
     {{kRodoOS + "/NroRegEstadual", ""}},
     {"ID:#03/NroRegEstadual(Número do Registro Estadual) - Nenhum valor informado."}, {}, OSPassageiros},
    {"a continuous charter writes its type and no trip time",
     [](TCTe& c) { c.infCTeNorm.rodoOS.infFretamento.tpFretamento = TtpFretamento::tpContinuo; },
     {{kRodoOS + "/infFretamento/*", "tpFretamento"}, {kRodoOS + "/infFretamento/tpFretamento", "2"}}, {}, {},
     OSPassageiros},
    {"a service that is not passengers carries no charter",
     [](TCTe& c) { c.ide.tpServ = TdcteTipoServico::tsExcessoBagagem; },
     {{kRodoOS + "/*", "TAF,veic"}}, {}, {}, OSPassageiros},
    {"a blank plate leaves the vehicle and its owner out",
     [](TCTe& c) { c.infCTeNorm.rodoOS.veic.placa = " "; },
     {{kRodoOS + "/*", "TAF,infFretamento"}, {"#prop", "0"}}, {}, {}, OSPassageiros},
    {"a bad vehicle state is noted",
     [](TCTe& c) { c.infCTeNorm.rodoOS.veic.UF = "XX"; },
     {{kRodoOS + "/veic/UF", "XX"}}, {"ID:#16/UF(Sigla da UF) - Conteúdo inválido."}, {}, OSPassageiros},
    {"nMinu 0 is left out",
     [](TCTe& c) { c.infCTeNorm.aereo.nMinu = 0; },
     {{kAereo + "/nMinu", kNada}, {kAereo + "/tarifa/vTar", "1500.00"}}, {}, {}, Aereo},
    {"unidRat 0 is left out and an empty irin is noted",
     [](TCTe& c) {
         c.infCTeNorm.aquav.detCont[1].infDoc.infNF[0].unidRat = 0;
         c.infCTeNorm.aquav.irin.clear();
     },
     {{kAquav + "/irin", ""}, {"#unidRat", "0"}},
     {"ID:#15/irin(Irin do navio sempre deverá ser informado) - Nenhum valor informado."}, {}, Aquav},
    {"a pipeline without class and contract type has neither, dates always",
     [](TCTe& c) {
         c.infCTeNorm.duto.classDuto = TclassDuto::tcdNenhum;
         c.infCTeNorm.duto.tpContratacao = TtpContratacao::tcNenhum;
         c.infCTeNorm.duto.vTar = Currency();
     },
     {{"infCte/infCTeNorm/infModal/duto/*", "dIni,dFim,codPontoEntrada,codPontoSaida,nContrato"}}, {}, {}, Duto},
    {"the pipeline tariff has six decimals",
     [](TCTe&) {},
     {{"infCte/infCTeNorm/infModal/duto/vTar", "0.123400"}, {"infCte/infCTeNorm/infModal/duto/classDuto", "1"}}, {}, {},
     Duto},
    {"a wagon of 999.99 t passes",
     [](TCTe& c) { V200(c); Vagao(c, 99999); },
     {{kFerrov + "/detVag/pesoR", "999.99"}}, {}, {}, Ferrov},
    {"one of 1234.56 t is written and noted",
     [](TCTe& c) { V200(c); Vagao(c, 123456); },
     {{kFerrov + "/detVag/pesoR", "1234.56"}},
     {"ID:#27/pesoR(Peso Real em Toneladas) - Tamanho maior que o máximo permitido [1234.56].",
      "ID:#28/pesoBC(Peso Base de Calculo de Frete em Toneladas) - Tamanho maior que o máximo permitido [1234.56]."},
     {}, Ferrov},
    {"a bad origin key of mutual traffic is noted",
     [](TCTe& c) { c.infCTeNorm.ferrov.trafMut.chCTeFerroOrigem = ChaveCTe(700).substr(0, 43) + "0"; },
     {}, {"ID:#07/chCTeFerroOrigem(Chave do DFe) - Conteúdo inválido."}, {}, Ferrov},

    // --- GTV-e ---
    {"a GTV-e writes its groups after rem and dest",
     [](TCTe&) {},
     {{"infCte/*", "ide,compl,emit,rem,dest,origem,destino,detGTV,autXML,autXML,infRespTec"},
      {"infCte/origem/*", "xLgr,nro,xBairro,cMun,xMun,CEP,UF"}, {"infCte/detGTV/*", "infEspecie,infEspecie,qCarga,infVeiculo"},
      {"infCte/detGTV/qCarga", "3.0000"}, {"infCte/detGTV/infEspecie/vEspecie", "100000.00"}}, {}, {}, GTVe},
    {"a blank street leaves origem out, one of a blank writes it",
     [](TCTe& c) {
         c.origem.xLgr.clear();
         c.destino.xLgr = " ";
     },
     {{"infCte/origem", kNada}, {"infCte/destino/xLgr", ""}},
     {"ID:C05/xLgr(Logradouro) - Nenhum valor informado."}, {}, GTVe},
    {"detGTV without values or vehicles still writes qCarga",
     [](TCTe& c) { c.detGTV = TdetGTV(); },
     {{"infCte/detGTV/*", "qCarga"}, {"infCte/detGTV/qCarga", "0.0000"}}, {}, {}, GTVe},
    {"a size problem of qCarga reads Logradouro",
     [](TCTe& c) { c.detGTV.qCarga = 123456789012.5; },
     {}, {"ID:#143/qCarga(Logradouro) - Tamanho maior que o máximo permitido"}, {}, GTVe},
    {"a foreign currency without name writes no xMoedaEstr",
     [](TCTe& c) { c.detGTV.infEspecie[1].xMoedaEstr.clear(); },
     {{"#xMoedaEstr", "0"}, {"infCte/detGTV/infEspecie/tpNumerario", "1"}}, {}, {}, GTVe},

    // --- Simplified CT-e ---
    {"three details are numbered in order",
     [](TCTe&) {},
     {{"infCte/*", "ide,compl,emit,toma,infCarga,det,det,det,infModal,cobr,imp,total,autXML,autXML,infRespTec"},
      {"infCte/det@nItem", "1"}, {"#det", "3"}, {"infCte/det/*", "cMunIni,xMunIni,cMunFim,xMunFim,vPrest,vRec,Comp,infNFe"},
      {"infCte/det/infNFe/*", "chNFe"}}, {}, {}, SimpRodo},
    {"the third carries a partial previous CT-e with two NF-e",
     [](TCTe& c) {
         const TdetCollectionItem terceiro = c.det[2];
         c.det.Clear();
         c.det.New() = terceiro;
     },
     {{"infCte/det/*", "cMunIni,xMunIni,cMunFim,xMunFim,vPrest,vRec,Comp,infDocAnt"},
      {"infCte/det/infDocAnt/*", "chCTe,tpPrest,infNFeTranspParcial,infNFeTranspParcial"},
      {"infCte/det/infDocAnt/tpPrest", "2"}, {"infCte/det/infDocAnt/infNFeTranspParcial/chNFe", ChaveNFe(3001)}},
     {}, {}, SimpRodo},
    {"a start city 0 is seven zeros and noted",
     [](TCTe& c) { c.det[0].cMunIni = 0; },
     {{"infCte/det/cMunIni", "0000000"}},
     {"ID:#027/cMunIni(Código do Município onde o CT-e está sendo emitido) - Conteúdo inválido."}, {}, SimpRodo},
    {"the simplified waterway writes aquav under its own infModal",
     [](TCTe&) {},
     {{"infCte/infModal/*", "aquav"}, {"infCte/infModal/aquav/xNavio", "NAVIO ESTRELA DO MAR"}}, {}, {}, SimpAquav},
};

class CTeXmlWriterModo : public ::testing::TestWithParam<TGrupoCaso> {};
TEST_P(CTeXmlWriterModo, WritesItsElementsAndAlerts)
{
    ConferirGrupoCaso(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Casos, CTeXmlWriterModo, ::testing::ValuesIn(kGrupos));

// --- Lists past their maximum: every item written, one alert; at the maximum, none ---------------------------

const TGrupoCaso kLimites[] = {
    {"two idDocAnt pass", [](TCTe& c) { DocAnt(c, 2); }, {{"#idDocAnt", "2"}}, {}},
    {"three are written with the maximum 02",
     [](TCTe& c) { DocAnt(c, 3); },
     {{"#idDocAnt", "3"}}, {"ID:#351/idDocAnt(Documentos de transporte anterior) - " + kMax + "02."}},
    {"three seals in a container pass",
     [](TCTe& c) { c.infCTeNorm.aquav.detCont[0].Lacre.New().nLacre = "LACRE-3"; },
     {{"#lacre", "5"}}, {}, {}, Aquav},
    {"four are written with the maximum 3",
     [](TCTe& c) {
         for (const char* l : {"LACRE-3", "LACRE-4"}) c.infCTeNorm.aquav.detCont[0].Lacre.New().nLacre = l;
     },
     {{"#lacre", "6"}}, {"ID:#18/lacre(Número dos Lacres) - " + kMax + "3."}, {}, Aquav},
    {"four barges are written with the maximum 3",
     [](TCTe& c) {
         for (int i = 0; i < 3; ++i) c.infCTeNorm.aquav.balsa.New().xBalsa = "BALSA";
     },
     {{"#balsa", "4"}}, {"ID:#07/balsa(Identificador da Balsa) - " + kMax + "3."}, {}, Aquav},
    {"999 details pass", [](TCTe& c) { Detalhes(c, 999); }, {{"#det", "999"}}, {}, {}, SimpRodo},
    {"1000 details are written with the maximum 999",
     [](TCTe& c) { Detalhes(c, 1000); },
     {{"#det", "1000"}, {"infCte/det@nItem", "1"}}, {"ID:#148/det() - " + kMax + "999."}, {}, SimpRodo},
    {"ten complemented keys pass",
     [](TCTe& c) {
         for (int i = 4; i <= 10; ++i) c.infCteComp10.New().chCTe = ChaveCTe(800 + i);
     },
     {{"#infCteComp", "10"}}, {}, {}, Complemento},
    {"eleven are written with the maximum 10",
     [](TCTe& c) {
         for (int i = 4; i <= 11; ++i) c.infCteComp10.New().chCTe = ChaveCTe(800 + i);
     },
     {{"#infCteComp", "11"}}, {"ID:#382/infCteComp() - " + kMax + "10."}, {}, Complemento},
    {"1000 linked GTV-e are written with the maximum 999 under the ID #",
     [](TCTe& c) {
         for (int i = 1; i < 1000; ++i) c.infCTeNorm.infGTVe.New() = c.infCTeNorm.infGTVe[0];
     },
     {{"#infGTVe", "1000"}}, {"ID:#/infGTVe(Informações do GTVe) - " + kMax + "999."}, {}, OSValores},
};

class CTeXmlWriterLimite : public ::testing::TestWithParam<TGrupoCaso> {};
TEST_P(CTeXmlWriterLimite, WritesEveryItemAndAlertsPastTheMaximum)
{
    ConferirGrupoCaso(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Casos, CTeXmlWriterLimite, ::testing::ValuesIn(kLimites));

// --- IBS and CBS ---------------------------------------------------------------------------------------------

const std::string kIBS = "infCte/imp/IBSCBS";
const TGrupoCaso kIBSCBS[] = {
    {"no CST: no group, whatever cClassTrib holds",
     [](TCTe& c) { IBS(c, TCSTIBSCBS::cstNenhum); },
     {{kIBS, kNada}, {"infCte/imp/*", "ICMS,vTotTrib"}}, {}},
    {"no cClassTrib: no group either",
     [](TCTe& c) { IBS(c, TCSTIBSCBS::cst000); c.imp.IBSCBS.cClassTrib.clear(); },
     {{kIBS, kNada}}, {}},
    {"cst200 on a CT-e writes gIBSCBS in its order",
     [](TCTe& c) { IBS(c, TCSTIBSCBS::cst200); },
     {{kIBS + "/*", "CST,cClassTrib,gIBSCBS"}, {kIBS + "/CST", "200"},
      {kIBS + "/gIBSCBS/*", "vBC,gIBSUF,gIBSMun,vIBS,gCBS"}, {kIBS + "/gIBSCBS/gIBSUF/*", "pIBSUF,vIBSUF"},
      {kIBS + "/gIBSCBS/gIBSUF/pIBSUF", "0.1000"}, {kIBS + "/gIBSCBS/gCBS/vCBS", "13.50"},
      {kIBS + "/gIBSCBS/gIBSMun/pIBSMun", "0.0500"}, {kIBS + "/gIBSCBS/vIBS", "2.25"}}, {}},
    {"the same on a CT-e OS writes CST, cClassTrib and indDoacao only",
     [](TCTe& c) { IBS(c, TCSTIBSCBS::cst200); c.imp.IBSCBS.indDoacao = TIndicadorEx::tieSim; },
     {{kIBS + "/*", "CST,cClassTrib,indDoacao"}, {kIBS + "/indDoacao", "1"}}, {}, {}, OSPassageiros},
    {"cst222 on a CT-e OS writes gIBSCBS",
     [](TCTe& c) { IBS(c, TCSTIBSCBS::cst222); },
     {{kIBS + "/*", "CST,cClassTrib,gIBSCBS"}}, {}, {}, OSPassageiros},
    {"but not on a CT-e",
     [](TCTe& c) { IBS(c, TCSTIBSCBS::cst222); },
     {{kIBS + "/*", "CST,cClassTrib"}}, {}},
    {"cst000 on a simplified CT-e writes gIBSCBS",
     [](TCTe& c) { IBS(c, TCSTIBSCBS::cst000); c.imp.IBSCBS.indDoacao = TIndicadorEx::tieNao; },
     {{kIBS + "/*", "CST,cClassTrib,gIBSCBS"}}, {}, {}, SimpRodo},
    {"a deferral is asked for by its percentage, a return by its value",
     [](TCTe& c) {
         IBS(c, TCSTIBSCBS::cst000);
         c.imp.IBSCBS.gIBSCBS.gIBSUF.gDif.vDif = 5;  // no percentage: no gDif
         c.imp.IBSCBS.gIBSCBS.gIBSMun.gDif = {10, 0.08};
         c.imp.IBSCBS.gIBSCBS.gCBS.gDevTrib.vDevTrib = 2;
     },
     {{kIBS + "/gIBSCBS/gIBSUF/*", "pIBSUF,vIBSUF"}, {kIBS + "/gIBSCBS/gIBSMun/*", "pIBSMun,gDif,vIBSMun"},
      {kIBS + "/gIBSCBS/gIBSMun/gDif/pDif", "10.0000"}, {kIBS + "/gIBSCBS/gIBSMun/gDif/vDif", "0.08"},
      {kIBS + "/gIBSCBS/gCBS/*", "pCBS,gDevTrib,vCBS"}, {kIBS + "/gIBSCBS/gCBS/gDevTrib/vDevTrib", "2.00"}}, {}},
    {"a government reducer writes gRed of zeros in each share",
     [](TCTe& c) {
         IBS(c, TCSTIBSCBS::cst000);
         c.ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
         c.ide.gCompraGov.pRedutor = 10;
         c.ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
     },
     {{kIBS + "/gIBSCBS/gIBSUF/*", "pIBSUF,gRed,vIBSUF"}, {kIBS + "/gIBSCBS/gIBSUF/gRed/pRedAliq", "0.0000"},
      {kIBS + "/gIBSCBS/gIBSUF/gRed/pAliqEfet", "0.0000"}, {"#gRed", "3"}, {"#gTribCompraGov", "0"}}, {}},
    {"a reduced rate alone writes gRed",
     [](TCTe& c) { IBS(c, TCSTIBSCBS::cst000); c.imp.IBSCBS.gIBSCBS.gCBS.gRed.pAliqEfet = 0.45; },
     {{kIBS + "/gIBSCBS/gCBS/*", "pCBS,gRed,vCBS"}, {kIBS + "/gIBSCBS/gCBS/gRed/pAliqEfet", "0.4500"},
      {"#gRed", "1"}}, {}},
    {"the regular taxation follows its CST",
     [](TCTe& c) {
         IBS(c, TCSTIBSCBS::cst000);
         TgTribRegular& r = c.imp.IBSCBS.gIBSCBS.gTribRegular;
         r.CSTReg = TCSTIBSCBS::cst000;
         r.cClassTribReg = "000001";
         r.pAliqEfetRegCBS = 0.9;
     },
     {{kIBS + "/gIBSCBS/*", "vBC,gIBSUF,gIBSMun,vIBS,gCBS,gTribRegular"},
      {kIBS + "/gIBSCBS/gTribRegular/*", "CSTReg,cClassTribReg,pAliqEfetRegIBSUF,vTribRegIBSUF,pAliqEfetRegIBSMun,"
                                         "vTribRegIBSMun,pAliqEfetRegCBS,vTribRegCBS"},
      {kIBS + "/gIBSCBS/gTribRegular/vTribRegIBSUF", "0.00"}}, {}},
    {"a government purchase without the state rate leaves gTribCompraGov out",
     [](TCTe& c) {
         IBS(c, TCSTIBSCBS::cst000);
         c.ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
         c.ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
         c.imp.IBSCBS.gIBSCBS.gTribCompraGov.pAliqIBSMun = 0.05;
         c.imp.IBSCBS.gIBSCBS.gTribCompraGov.pAliqCBS = 0.9;
     },
     {{"#gTribCompraGov", "0"}}, {}},
    {"with it the group is written and its alerts name #1",
     [](TCTe& c) {
         IBS(c, TCSTIBSCBS::cst000);
         c.ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
         c.ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
         c.imp.IBSCBS.gIBSCBS.gTribCompraGov.pAliqIBSUF = 123456.5;
     },
     {{kIBS + "/gIBSCBS/gTribCompraGov/*", "pAliqIBSUF,vTribIBSUF,pAliqIBSMun,vTribIBSMun,pAliqCBS,vTribCBS"},
      {kIBS + "/gIBSCBS/gTribCompraGov/pAliqIBSUF", "123456.5000"}},
     {"ID:#1/pAliqIBSUF(Aliquota do IBS UF) - Tamanho maior que o máximo permitido [123456.5]."}},
    {"a credit reversal of CBS alone writes both, the IBS as 0.00",
     [](TCTe& c) { IBS(c, TCSTIBSCBS::cst222); c.imp.IBSCBS.gEstornoCred.vCBSEstCred = 7.5; },
     {{kIBS + "/*", "CST,cClassTrib,gEstornoCred"}, {kIBS + "/gEstornoCred/vIBSEstCred", "0.00"},
      {kIBS + "/gEstornoCred/vCBSEstCred", "7.50"}}, {}},
    {"its alerts name #1 too",
     [](TCTe& c) { IBS(c, TCSTIBSCBS::cst000); c.imp.IBSCBS.gEstornoCred.vIBSEstCred = 1e15; },
     {}, {"ID:#1/vIBSEstCred(Valor do IBS a ser estornado) - Tamanho maior que o máximo permitido"}},
    {"layout 3.00 has no IBS and CBS",
     [](TCTe& c) { c.infCTe.versao = 3.00; IBS(c, TCSTIBSCBS::cst000); },
     {{kIBS, kNada}}, {}},
};

class CTeXmlWriterIBSCBS : public ::testing::TestWithParam<TGrupoCaso> {};
TEST_P(CTeXmlWriterIBSCBS, WritesTheGroupsItsModelAndValuesAskFor)
{
    ConferirGrupoCaso(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Casos, CTeXmlWriterIBSCBS, ::testing::ValuesIn(kIBSCBS));

}  // namespace
}  // namespace cte_xml_modos_teste
