// The NF-e reader's items: det with prod and its detail lists, the taxes of imposto (the reform
// groups are read by NFeXmlReaderReforma.cpp), impostoDevol, obsItem, vItem and DFeReferenciado.

#include "fiscal/nfe/xml/NFeXmlReaderInternal.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"

#include <string>

namespace nfe_leitor {

namespace {

using enum TREVuTipoCampo;

void LerDI(TProd& p, TXmlNode g)
{
    TDICollectionItem& d = p.DI.New();
    d.nDi = Str(g, "nDI");
    d.dDi = Dat(g, "dDI");
    d.xLocDesemb = Str(g, "xLocDesemb");
    d.UFDesemb = Str(g, "UFDesemb");
    d.dDesemb = Dat(g, "dDesemb");
    bool ok = false;
    d.tpViaTransp = StrToTipoViaTransp(ok, std::to_string(Int(g, "tpViaTransp")));
    d.vAFRMM = Cur(g, "vAFRMM");
    d.tpIntermedio = StrToTipoIntermedio(ok, std::to_string(Int(g, "tpIntermedio")));
    d.CNPJ = CNPJCPF(g);
    d.UFTerceiro = Str(g, "UFTerceiro");
    d.cExportador = Str(g, "cExportador");
    d.adi.Clear();
    for (const TXmlNode& a : Filhos(g, "adi")) {
        TAdiCollectionItem& i = d.adi.New();
        i.nAdicao = Int(a, "nAdicao");
        i.nSeqAdi = Int(a, "nSeqAdic");
        i.cFabricante = Str(a, "cFabricante");
        i.vDescDI = Cur(a, "vDescDI");
        i.nDraw = Str(a, "nDraw");
    }
}

void LerVeicProd(TveicProd& v, TXmlNode g)
{
    if (!g) return;
    v.tpOP = Codigo<TdfeTipoOperacao>(g, "tpOp", StrToTipoOperacao);
    v.chassi = Str(g, "chassi");
    v.cCor = Str(g, "cCor");
    v.xCor = Str(g, "xCor");
    v.pot = Str(g, "pot");
    v.Cilin = Str(g, "cilin");
    v.pesoL = Str(g, "pesoL");
    v.pesoB = Str(g, "pesoB");
    v.nSerie = Str(g, "nSerie");
    v.tpComb = Str(g, "tpComb");
    v.nMotor = Str(g, "nMotor");
    v.CMT = Str(g, "CMT");
    v.dist = Str(g, "dist");
    v.anoMod = Int(g, "anoMod");
    v.anoFab = Int(g, "anoFab");
    v.tpPint = Str(g, "tpPint");
    v.tpVeic = Int(g, "tpVeic");
    v.espVeic = Int(g, "espVeic");
    v.VIN = Str(g, "VIN");
    v.condVeic = Codigo<TdfeCondicaoVeiculo>(g, "condVeic", StrToCondicaoVeiculo);
    v.cMod = Str(g, "cMod");
    v.cCorDENATRAN = Str(g, "cCorDENATRAN");
    v.lota = Int(g, "lota");
    v.tpRest = Int(g, "tpRest");
}

void LerComb(TComb& c, TXmlNode g)
{
    if (!g) return;
    c.cProdANP = Int(g, "cProdANP");
    c.pMixGN = Cur(g, "pMixGN", tcDe4);
    c.descANP = Str(g, "descANP");
    c.pGLP = Cur(g, "pGLP", tcDe4);
    c.pGNn = Cur(g, "pGNn", tcDe4);
    c.pGNi = Cur(g, "pGNi", tcDe4);
    c.vPart = Cur(g, "vPart");
    c.CODIF = Str(g, "CODIF");
    c.qTemp = Cur(g, "qTemp", tcDe4);
    c.UFcons = Str(g, "UFCons");
    if (const TXmlNode n = Filho(g, "CIDE")) {
        c.CIDE.qBCProd = Cur(n, "qBCProd", tcDe4);
        c.CIDE.vAliqProd = Cur(n, "vAliqProd", tcDe4);
        c.CIDE.vCIDE = Cur(n, "vCIDE");
    }
    if (const TXmlNode n = Filho(g, "encerrante")) {
        c.encerrante.nBico = Int(n, "nBico");
        c.encerrante.nBomba = Int(n, "nBomba");
        c.encerrante.nTanque = Int(n, "nTanque");
        c.encerrante.vEncIni = Cur(n, "vEncIni", tcDe3);
        c.encerrante.vEncFin = Cur(n, "vEncFin", tcDe3);
    }
    c.pBio = Cur(g, "pBio", tcDe4);
    for (const TXmlNode& n : Filhos(g, "origComb")) {
        TorigCombCollectionItem& o = c.origComb.New();
        o.indImport = Codigo<TindImport>(n, "indImport", StrToIndImport);
        o.cUFOrig = Int(n, "cUFOrig");
        o.pOrig = Cur(n, "pOrig", tcDe4);
    }
    if (const TXmlNode n = Filho(g, "ICMSComb")) {
        c.ICMS.vBCICMS = Cur(n, "vBCICMS");
        c.ICMS.vICMS = Cur(n, "vICMS");
        c.ICMS.vBCICMSST = Cur(n, "vBCICMSST");
        c.ICMS.vICMSST = Cur(n, "vICMSST");
    }
    if (const TXmlNode n = Filho(g, "ICMSInter")) {
        c.ICMSInter.vBCICMSSTDest = Cur(n, "vBCICMSSTDest");
        c.ICMSInter.vICMSSTDest = Cur(n, "vICMSSTDest");
    }
    if (const TXmlNode n = Filho(g, "ICMSCons")) {
        c.ICMSCons.vBCICMSSTCons = Cur(n, "vBCICMSSTCons");
        c.ICMSCons.vICMSSTCons = Cur(n, "vICMSSTCons");
        c.ICMSCons.UFcons = Str(n, "UFCons");
    }
}

void LerProd(const TContexto& ctx, TProd& p, TXmlNode g)
{
    if (!g) return;
    p.cProd = Str(g, "cProd");
    p.cEAN = Str(g, "cEAN");
    p.cBarra = Str(g, "cBarra");
    p.xProd = Str(g, "xProd");
    p.NCM = Str(g, "NCM");
    p.CEST = Str(g, "CEST");
    if (ctx.Desde(4)) {
        p.indEscala = Codigo<TdfeIndEscala>(g, "indEscala", StrToIndEscala);
        p.CNPJFab = Str(g, "CNPJFab");
        p.cBenef = Str(g, "cBenef");
        for (const TXmlNode& n : Filhos(g, "gCred")) {
            TCredPresumidoCollectionItem& cr = p.CredPresumido.New();
            cr.cCredPresumido = Str(n, "cCredPresumido");
            cr.pCredPresumido = Dbl(n, "pCredPresumido", tcDe4);
            cr.vCredPresumido = Dbl(n, "vCredPresumido");
        }
    }
    p.tpCredPresIBSZFM = CodigoEstrito(g, "tpCredPresIBSZFM", TTpCredPresIBSZFM::tcpNenhum, StrToTpCredPresIBSZFM);
    p.EXTIPI = Str(g, "EXTIPI");
    p.CFOP = Str(g, "CFOP");
    p.uCom = Str(g, "uCom");
    p.qCom = Cur(g, "qCom", tcDe4);
    p.vUnCom = Dbl(g, "vUnCom", tcDe10);
    p.vProd = Cur(g, "vProd");
    p.cEANTrib = Str(g, "cEANTrib");
    p.cBarraTrib = Str(g, "cBarraTrib");
    p.uTrib = Str(g, "uTrib");
    p.qTrib = Cur(g, "qTrib", tcDe4);
    p.vUnTrib = Dbl(g, "vUnTrib", tcDe10);
    p.vFrete = Cur(g, "vFrete");
    p.vSeg = Cur(g, "vSeg");
    p.vDesc = Cur(g, "vDesc");
    p.vOutro = Cur(g, "vOutro");
    p.IndTot = Codigo<TdfeIndicadorTotal>(g, "indTot", StrToIndicadorTotal);
    p.xPed = Str(g, "xPed");
    p.nItemPed = Str(g, "nItemPed");
    p.nRECOPI = Str(g, "nRECOPI");
    p.nFCI = Str(g, "nFCI");
    p.indBemMovelUsado = Codigo<TIndicadorEx>(g, "indBemMovelUsado", StrToIndicadorEx);
    for (const TXmlNode& n : Filhos(g, "NVE")) p.NVE.New().NVE = ObterConteudoTag(n, tcStr).AsString();
    p.DI.Clear();
    for (const TXmlNode& n : Filhos(g, "DI")) LerDI(p, n);
    p.detExport.Clear();
    for (const TXmlNode& n : Filhos(g, "detExport")) {
        TdetExportCollectionItem& d = p.detExport.New();
        d.nDraw = Str(n, "nDraw");
        if (const TXmlNode ind = Filho(n, "exportInd")) {
            d.nRE = Str(ind, "nRE");
            d.chNFe = Str(ind, "chNFe");
            d.qExport = Cur(ind, "qExport", tcDe4);
        }
    }
    p.rastro.Clear();
    for (const TXmlNode& n : Filhos(g, "rastro")) {
        TRastroCollectionItem& r = p.rastro.New();
        r.nLote = Str(n, "nLote");
        r.qLote = Cur(n, "qLote", tcDe3);
        r.dFab = Dat(n, "dFab");
        r.dVal = Dat(n, "dVal");
        r.cAgreg = Str(n, "cAgreg");
    }
    LerVeicProd(p.veicProd, Filho(g, "veicProd"));
    p.med.Clear();
    for (const TXmlNode& n : Filhos(g, "med")) {
        TMedCollectionItem& m = p.med.New();
        m.cProdANVISA = Str(n, "cProdANVISA");
        m.xMotivoIsencao = Str(n, "xMotivoIsencao");
        m.nLote = Str(n, "nLote");
        m.qLote = Cur(n, "qLote", tcDe3);
        m.dFab = Dat(n, "dFab");
        m.dVal = Dat(n, "dVal");
        m.vPMC = Cur(n, "vPMC");
    }
    p.arma.Clear();
    for (const TXmlNode& n : Filhos(g, "arma")) {
        TArmaCollectionItem& a = p.arma.New();
        a.tpArma = Codigo<TdfeTipoArma>(n, "tpArma", StrToTipoArma);
        a.nSerie = Str(n, "nSerie");
        a.nCano = Str(n, "nCano");
        a.descr = Str(n, "descr");
    }
    LerComb(p.comb, Filho(g, "comb"));
}

void LerGrupoICMS(TICMS& i, TXmlNode g)
{
    i.orig = Codigo<TOrigemMercadoria>(g, "orig", StrToOrig);
    i.CST = Codigo<TCSTIcms>(g, "CST", StrToCSTICMS);
    i.CSOSN = Codigo<TCSOSNIcms>(g, "CSOSN", StrToCSOSNIcms);
    i.modBC = Codigo<TdfeDeterminacaoBaseIcms>(g, "modBC", StrToDeterminacaoBaseIcms);
    i.pRedBC = Cur(g, "pRedBC");
    i.vBC = Cur(g, "vBC");
    i.pICMS = Cur(g, "pICMS");
    i.vICMSOp = Cur(g, "vICMSOp");
    i.pDif = Cur(g, "pDif", tcDe4);
    i.vICMSDif = Cur(g, "vICMSDif");
    i.vICMS = Cur(g, "vICMS");
    i.vBCFCP = Cur(g, "vBCFCP");
    i.pFCP = Cur(g, "pFCP");
    i.vFCP = Cur(g, "vFCP");
    i.modBCST = Codigo<TdfeDeterminacaoBaseIcmsST>(g, "modBCST", StrToDeterminacaoBaseIcmsST);
    i.pMVAST = Cur(g, "pMVAST");
    i.pRedBCST = Cur(g, "pRedBCST");
    i.vBCST = Cur(g, "vBCST");
    i.pICMSST = Cur(g, "pICMSST");
    i.vICMSST = Cur(g, "vICMSST");
    i.vBCFCPST = Cur(g, "vBCFCPST");
    i.pFCPST = Cur(g, "pFCPST");
    i.vFCPST = Cur(g, "vFCPST");
    i.UFST = Str(g, "UFST");
    i.pBCOp = Cur(g, "pBCOp");
    i.vBCSTRet = Cur(g, "vBCSTRet");
    i.vICMSSTRet = Cur(g, "vICMSSTRet");
    i.vICMSDeson = Cur(g, "vICMSDeson");
    i.vBCFCPSTRet = Cur(g, "vBCFCPSTRet");
    i.pFCPSTRet = Cur(g, "pFCPSTRet");
    i.vFCPSTRet = Cur(g, "vFCPSTRet");
    i.pST = Cur(g, "pST", tcDe4);
    i.motDesICMS = Codigo<TdfeMotivoDesoneracaoICMS>(g, "motDesICMS", StrToMotivoDesoneracaoICMS);
    i.pCredSN = Cur(g, "pCredSN");
    i.vCredICMSSN = Cur(g, "vCredICMSSN");
    i.vBCSTDest = Cur(g, "vBCSTDest");
    i.vICMSSTDest = Cur(g, "vICMSSTDest");
    i.pRedBCEfet = Cur(g, "pRedBCEfet");
    i.vBCEfet = Cur(g, "vBCEfet");
    i.pICMSEfet = Cur(g, "pICMSEfet");
    i.vICMSEfet = Cur(g, "vICMSEfet");
    i.vICMSSubstituto = Cur(g, "vICMSSubstituto");
    i.vICMSSTDeson = Cur(g, "vICMSSTDeson");
    i.motDesICMSST = Codigo<TdfeMotivoDesoneracaoICMS>(g, "motDesICMSST", StrToMotivoDesoneracaoICMS);
    i.pFCPDif = Cur(g, "pFCPDif", tcDe4);
    i.vFCPDif = Cur(g, "vFCPDif");
    i.vFCPEfet = Cur(g, "vFCPEfet");
    i.adRemICMS = Cur(g, "adRemICMS", tcDe4);
    i.vICMSMono = Cur(g, "vICMSMono");
    i.adRemICMSReten = Cur(g, "adRemICMSReten", tcDe4);
    i.vICMSMonoReten = Cur(g, "vICMSMonoReten");
    i.vICMSMonoDif = Cur(g, "vICMSMonoDif");
    i.adRemICMSRet = Cur(g, "adRemICMSRet", tcDe4);
    i.vICMSMonoRet = Cur(g, "vICMSMonoRet");
    i.qBCMono = Cur(g, "qBCMono");
    i.qBCMonoReten = Cur(g, "qBCMonoReten");
    i.pRedAdRem = Cur(g, "pRedAdRem");
    if (!i.pRedAdRem.IsZero()) i.motRedAdRem = Codigo<TmotRedAdRem>(g, "motRedAdRem", StrToMotRedAdRem);
    i.qBCMonoRet = Cur(g, "qBCMonoRet");
    i.vICMSMonoOp = Cur(g, "vICMSMonoOp");
    const std::string deduz = Str(g, "indDeduzDeson");
    i.indDeduzDeson = deduz == "1" ? TIndicadorEx::tieSim : deduz == "0" ? TIndicadorEx::tieNao : TIndicadorEx::tieNenhum;
    i.cBenefRBC = Str(g, "cBenefRBC");
}

void LerICMS(TICMS& i, TXmlNode icms)
{
    if (!icms) return;
    static const char* const kGrupos[] = {
        "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",    "ICMS40",
        "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",    "ICMSSN101",
        "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart",  "ICMSST",
    };
    for (const char* nome : kGrupos)
        if (const TXmlNode g = Filho(icms, nome)) LerGrupoICMS(i, g);
    // The group's name, not its CST, tells a shared operation or a retained ST apart.
    if (Filho(icms, "ICMSPart")) {
        if (i.CST == TCSTIcms::cst10) i.CST = TCSTIcms::cstPart10;
        if (i.CST == TCSTIcms::cst90) i.CST = TCSTIcms::cstPart90;
    } else if (Filho(icms, "ICMSST")) {
        if (i.CST == TCSTIcms::cst41) i.CST = TCSTIcms::cstRep41;
        if (i.CST == TCSTIcms::cst60) i.CST = TCSTIcms::cstRep60;
    }
}

// PIS or COFINS (`tributo`): the one subgroup present (<tributo>Aliq, Qtde, NT or Outr) gives the CST
// and the values its kind carries; `p` and `v` are the fields of p<tributo> and v<tributo>.
template <class T, class Cst>
void LerContribuicao(T& x, TXmlNode n, std::string_view tributo, Currency T::*p, Currency T::*v,
                     Cst (*conversao)(bool&, std::string_view))
{
    const std::string nome(tributo);
    for (const char* sufixo : {"Aliq", "Qtde", "NT", "Outr"}) {
        const TXmlNode s = Filho(n, nome + sufixo);
        if (!s) continue;
        const std::string_view grupo = sufixo;
        x.CST = Codigo<Cst>(s, "CST", conversao);
        if (grupo == "Aliq" || grupo == "Outr") {
            x.vBC = Cur(s, "vBC");
            x.*p = Cur(s, "p" + nome);
        }
        if (grupo == "Qtde" || grupo == "Outr") {
            x.qBCProd = Cur(s, "qBCProd", tcDe4);
            x.vAliqProd = Cur(s, "vAliqProd", tcDe4);
        }
        if (grupo != "NT") x.*v = Cur(s, "v" + nome);
    }
}

// PIS ST or COFINS ST (`tributo` without the ST): one flat group, indSoma<tributo>ST last.
template <class T, class Ind>
void LerContribuicaoST(T& x, TXmlNode n, std::string_view tributo, Currency T::*vBC, Currency T::*p, Currency T::*v,
                       Ind T::*ind, Ind (*conversao)(bool&, std::string_view))
{
    const std::string nome(tributo);
    x.*vBC = Cur(n, "vBC");
    x.*p = Cur(n, "p" + nome);
    x.qBCProd = Cur(n, "qBCProd", tcDe4);
    x.vAliqProd = Cur(n, "vAliqProd", tcDe4);
    x.*v = Cur(n, "v" + nome);
    x.*ind = Codigo<Ind>(n, "indSoma" + nome + "ST", conversao);
}

void LerImposto(const TContexto& ctx, TImposto& imp, TXmlNode g)
{
    if (!g) return;
    imp.vTotTrib = Cur(g, "vTotTrib");
    LerICMS(imp.ICMS, Filho(g, "ICMS"));
    if (const TXmlNode n = Filho(g, "ICMSUFDest")) {
        TICMSUFDest& u = imp.ICMSUFDest;
        u.vBCUFDest = Cur(n, "vBCUFDest");
        u.vBCFCPUFDest = Cur(n, "vBCFCPUFDest");
        u.pFCPUFDest = Cur(n, "pFCPUFDest");
        u.pICMSUFDest = Cur(n, "pICMSUFDest");
        u.pICMSInter = Cur(n, "pICMSInter");
        u.pICMSInterPart = Cur(n, "pICMSInterPart");
        u.vFCPUFDest = Cur(n, "vFCPUFDest");
        u.vICMSUFDest = Cur(n, "vICMSUFDest");
        u.vICMSUFRemet = Cur(n, "vICMSUFRemet");
    }
    if (const TXmlNode n = Filho(g, "IPI")) {
        TIPI& i = imp.IPI;
        i.clEnq = Str(n, "clEnq");
        i.CNPJProd = Str(n, "CNPJProd");
        i.cSelo = Str(n, "cSelo");
        i.qSelo = Int(n, "qSelo");
        i.cEnq = Str(n, "cEnq");
        i.CST = ctx.NFe.Ide.tpNF == TTipoNFe::tnEntrada ? TdfeCstIpi::ipi03 : TdfeCstIpi::ipi53;
        if (const TXmlNode t = Filho(n, "IPITrib")) {
            i.CST = Codigo<TdfeCstIpi>(t, "CST", StrToCstIpi);
            i.vBC = Cur(t, "vBC");
            i.qUnid = Cur(t, "qUnid", tcDe4);
            i.vUnid = Cur(t, "vUnid", tcDe4);
            i.pIPI = Cur(t, "pIPI");
            i.vIPI = Cur(t, "vIPI");
        }
        if (const TXmlNode t = Filho(n, "IPINT")) i.CST = Codigo<TdfeCstIpi>(t, "CST", StrToCstIpi);
    }
    if (const TXmlNode n = Filho(g, "II")) {
        imp.II.vBc = Cur(n, "vBC");
        imp.II.vDespAdu = Cur(n, "vDespAdu");
        imp.II.vII = Cur(n, "vII");
        imp.II.vIOF = Cur(n, "vIOF");
    }
    if (const TXmlNode n = Filho(g, "PIS")) LerContribuicao(imp.PIS, n, "PIS", &TPIS::pPIS, &TPIS::vPIS, StrToCSTPISDFe);
    if (const TXmlNode n = Filho(g, "PISST"))
        LerContribuicaoST(imp.PISST, n, "PIS", &TPISST::vBc, &TPISST::pPis, &TPISST::vPIS, &TPISST::indSomaPISST,
                          StrToIndSomaPISST);
    if (const TXmlNode n = Filho(g, "COFINS"))
        LerContribuicao(imp.COFINS, n, "COFINS", &TCOFINS::pCOFINS, &TCOFINS::vCOFINS, StrToCSTCOFINS);
    if (const TXmlNode n = Filho(g, "COFINSST"))
        LerContribuicaoST(imp.COFINSST, n, "COFINS", &TCOFINSST::vBC, &TCOFINSST::pCOFINS, &TCOFINSST::vCOFINS,
                          &TCOFINSST::indSomaCOFINSST, StrToIndSomaCOFINSST);
    if (const TXmlNode n = Filho(g, "ISSQN")) {
        TISSQN& s = imp.ISSQN;
        s.vBC = Cur(n, "vBC");
        s.vAliq = Cur(n, "vAliq");
        s.vISSQN = Cur(n, "vISSQN");
        s.cMunFG = Int(n, "cMunFG");
        s.cListServ = Str(n, "cListServ");
        s.cSitTrib = Codigo<TdfeISSQNcSitTrib>(n, "cSitTrib", StrToISSQNcSitTrib);
        s.vDeducao = Cur(n, "vDeducao");
        s.vOutro = Cur(n, "vOutro");
        s.vDescIncond = Cur(n, "vDescIncond");
        s.vDescCond = Cur(n, "vDescCond");
        s.vISSRet = Cur(n, "vISSRet");
        s.indISS = Codigo<TdfeindISS>(n, "indISS", StrToIndISS);
        s.cServico = Str(n, "cServico");
        s.cMun = Int(n, "cMun");
        s.cPais = Int(n, "cPais");
        s.nProcesso = Str(n, "nProcesso");
        s.indIncentivo = Codigo<TindIncentivo>(n, "indIncentivo", StrToIndIncentivo);
    }
    LerIS(imp.ISel, Filho(g, "IS"));
    LerIBSCBS(imp.IBSCBS, Filho(g, "IBSCBS"));
}

void LerObs(TobsItem& o, TXmlNode g)
{
    if (!g) return;
    if (g.HasAttribute("xCampo")) o.xCampo = g.Attribute("xCampo");
    o.xTexto = Str(g, "xTexto");
}

}  // namespace

void LerDet(const TContexto& c, TXmlNode det)
{
    TDetCollectionItem& item = c.NFe.Det.New();
    item.Prod.nItem = c.NFe.Det.Count();
    item.infAdProd = Str(det, "infAdProd");
    LerProd(c, item.Prod, Filho(det, "prod"));
    LerImposto(c, item.Imposto, Filho(det, "imposto"));
    if (const TXmlNode dev = Filho(det, "impostoDevol")) {
        item.pDevol = Cur(dev, "pDevol");
        if (const TXmlNode ipi = Filho(dev, "IPI")) item.vIPIDevol = Cur(ipi, "vIPIDevol");
    }
    if (const TXmlNode obs = Filho(det, "obsItem")) {
        LerObs(item.obsCont, Filho(obs, "obsCont"));
        LerObs(item.obsFisco, Filho(obs, "obsFisco"));
    }
    item.vItem = Cur(det, "vItem");
    if (const TXmlNode ref = Filho(det, "DFeReferenciado")) {
        item.DFeReferenciado.chaveAcesso = Str(ref, "chaveAcesso");
        item.DFeReferenciado.nItem = Int(ref, "nItem");
    }
}

}  // namespace nfe_leitor
