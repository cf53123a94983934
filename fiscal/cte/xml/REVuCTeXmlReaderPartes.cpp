// The parties, the service values, the taxes with the IBS and CBS, and the closing groups.
#include "fiscal/cte/xml/REVuCTeXmlReader.h"

#include "fiscal/cte/xml/REVuCTeXmlReaderLeitura.h"

#include "platform/rtl/SysUtils.h"

namespace cte {

using namespace leitura;

void TCTeXmlReader::LerEnderEmit(xml::TXmlNode g, TEnderEmit& e)
{
    if (!g) return;
    e.xLgr = Texto(g, "xLgr");
    e.nro = Texto(g, "nro");
    e.xCpl = Texto(g, "xCpl");
    e.xBairro = Texto(g, "xBairro");
    e.cMun = Inteiro(g, "cMun");
    e.xMun = Texto(g, "xMun");
    e.CEP = Inteiro(g, "CEP");
    e.UF = Texto(g, "UF");
    e.fone = Texto(g, "fone");
}

void TCTeXmlReader::LerEndereco(xml::TXmlNode g, TEndereco& e)
{
    if (!g) return;
    e.xLgr = Texto(g, "xLgr");
    e.nro = Texto(g, "nro");
    e.xCpl = Texto(g, "xCpl");
    e.xBairro = Texto(g, "xBairro");
    e.cMun = Inteiro(g, "cMun");
    e.xMun = Texto(g, "xMun");
    e.CEP = Inteiro(g, "CEP");
    e.UF = Texto(g, "UF");
    e.cPais = Inteiro(g, "cPais");
    e.xPais = Texto(g, "xPais");
}

void TCTeXmlReader::LerEmit(xml::TXmlNode g)
{
    if (!g) return;
    TEmit& e = m_cte->emit;
    e.CNPJ = ObterCNPJCPF(g);
    e.IE = Texto(g, "IE");
    e.IEST = Texto(g, "IEST");
    e.xNome = Texto(g, "xNome");
    e.xFant = Texto(g, "xFant");
    e.CRT = Codigo(StrToCRTCTe, g, "CRT");
    LerEnderEmit(Filho(g, "enderEmit"), e.enderEmit);
}

void TCTeXmlReader::LerRem(xml::TXmlNode g)
{
    if (!g) return;
    TRem& r = m_cte->rem;
    r.CNPJCPF = ObterCNPJCPF(g);
    r.IE = Texto(g, "IE");
    r.xNome = Texto(g, "xNome");
    r.xFant = Texto(g, "xFant");
    r.fone = Texto(g, "fone");
    r.email = Texto(g, "email");
    LerEndereco(Filho(g, "enderReme"), r.enderReme);
}

void TCTeXmlReader::LerExped(xml::TXmlNode g)
{
    if (!g) return;
    TExped& e = m_cte->exped;
    e.CNPJCPF = ObterCNPJCPF(g);
    e.IE = Texto(g, "IE");
    e.xNome = Texto(g, "xNome");
    e.fone = Texto(g, "fone");
    e.email = Texto(g, "email");
    LerEndereco(Filho(g, "enderExped"), e.enderExped);
}

void TCTeXmlReader::LerReceb(xml::TXmlNode g)
{
    if (!g) return;
    TReceb& r = m_cte->receb;
    r.CNPJCPF = ObterCNPJCPF(g);
    r.IE = Texto(g, "IE");
    r.xNome = Texto(g, "xNome");
    r.fone = Texto(g, "fone");
    r.email = Texto(g, "email");
    LerEndereco(Filho(g, "enderReceb"), r.enderReceb);
}

void TCTeXmlReader::LerDest(xml::TXmlNode g)
{
    if (!g) return;
    TDest& d = m_cte->dest;
    d.CNPJCPF = ObterCNPJCPF(g);
    d.IE = Texto(g, "IE");
    d.xNome = Texto(g, "xNome");
    d.fone = Texto(g, "fone");
    d.ISUF = Texto(g, "ISUF");
    d.email = Texto(g, "email");
    LerEndereco(Filho(g, "enderDest"), d.enderDest);
}

void TCTeXmlReader::LerToma(xml::TXmlNode g)
{
    if (!g) return;
    TToma& t = m_cte->toma;
    // The simplified CT-e's taker carries its role; a CT-e OS's taker has none.
    if (Filho(g, "toma")) t.Toma = Codigo(StrToToma, g, "toma");
    t.CNPJCPF = ObterCNPJCPF(g);
    t.IE = Texto(g, "IE");
    t.xNome = Texto(g, "xNome");
    t.xFant = Texto(g, "xFant");
    t.fone = Texto(g, "fone");
    t.email = Texto(g, "email");
    if (const std::string ind = Texto(g, "indIEToma"); !ind.empty()) t.indIEToma = StrToTindIEDest(ind);
    LerEndereco(Filho(g, "enderToma"), t.enderToma);
}

void TCTeXmlReader::LerVPrest(xml::TXmlNode g)
{
    if (!g) return;
    TVPrest& v = m_cte->vPrest;
    v.vTPrest = Moeda(g, "vTPrest");
    v.vRec = Moeda(g, "vRec");
    LerComp(g, v.Comp);
}

void TCTeXmlReader::LerComp(xml::TXmlNode parent, TCompCollection& lista)
{
    lista.Clear();
    for (const xml::TXmlNode& n : Filhos(parent, "Comp")) {
        TCompCollectionItem& item = lista.New();
        item.xNome = Texto(n, "xNome");
        item.vComp = Moeda(n, "vComp");
    }
}

void TCTeXmlReader::LerImp(xml::TXmlNode g)
{
    if (!g) return;
    TImp& imp = m_cte->imp;
    imp.vTotTrib = Moeda(g, "vTotTrib");
    imp.infAdFisco = Texto(g, "infAdFisco");
    LerICMS(Filho(g, "ICMS"));
    LerICMSUFFim(Filho(g, "ICMSUFFim"));
    LerInfTribFed(Filho(g, "infTribFed"));
    LerIBSCBS(Filho(g, "IBSCBS"));
    imp.vTotDFe = Numero(g, "vTotDFe");
}

void TCTeXmlReader::LerICMS(xml::TXmlNode g)
{
    if (!g) return;
    using enum TCSTIcms;
    TICMS& icms = m_cte->imp.ICMS;
    if (const xml::TXmlNode s = Filho(g, "ICMS00")) {
        icms.SituTrib = cst00;
        icms.ICMS00.CST = StrToTCSTIcms(Texto(s, "CST"));
        icms.ICMS00.vBC = Moeda(s, "vBC");
        icms.ICMS00.pICMS = Moeda(s, "pICMS");
        icms.ICMS00.vICMS = Moeda(s, "vICMS");
    }
    if (const xml::TXmlNode s = Filho(g, "ICMS20")) {
        icms.SituTrib = cst20;
        icms.ICMS20.CST = StrToTCSTIcms(Texto(s, "CST"));
        icms.ICMS20.pRedBC = Moeda(s, "pRedBC");
        icms.ICMS20.vBC = Moeda(s, "vBC");
        icms.ICMS20.pICMS = Moeda(s, "pICMS");
        icms.ICMS20.vICMS = Moeda(s, "vICMS");
    }
    if (const xml::TXmlNode s = Filho(g, "ICMS45")) {
        icms.ICMS45.CST = StrToTCSTIcms(Texto(s, "CST"));
        if (icms.ICMS45.CST == cst40 || icms.ICMS45.CST == cst41 || icms.ICMS45.CST == cst51)
            icms.SituTrib = icms.ICMS45.CST;
    }
    if (const xml::TXmlNode s = Filho(g, "ICMS60")) {
        icms.SituTrib = cst60;
        icms.ICMS60.CST = StrToTCSTIcms(Texto(s, "CST"));
        icms.ICMS60.vBCSTRet = Moeda(s, "vBCSTRet");
        icms.ICMS60.vICMSSTRet = Moeda(s, "vICMSSTRet");
        icms.ICMS60.pICMSSTRet = Moeda(s, "pICMSSTRet");
        icms.ICMS60.vCred = Moeda(s, "vCred");
    }
    if (const xml::TXmlNode s = Filho(g, "ICMS90")) {
        icms.SituTrib = cst90;
        icms.ICMS90.CST = StrToTCSTIcms(Texto(s, "CST"));
        icms.ICMS90.pRedBC = Moeda(s, "pRedBC");
        icms.ICMS90.vBC = Moeda(s, "vBC");
        icms.ICMS90.pICMS = Moeda(s, "pICMS");
        icms.ICMS90.vICMS = Moeda(s, "vICMS");
        icms.ICMS90.vCred = Moeda(s, "vCred");
    }
    if (const xml::TXmlNode s = Filho(g, "ICMSOutraUF")) {
        icms.SituTrib = cstICMSOutraUF;
        icms.ICMSOutraUF.CST = StrToTCSTIcms(Texto(s, "CST"));
        icms.ICMSOutraUF.pRedBCOutraUF = Moeda(s, "pRedBCOutraUF");
        icms.ICMSOutraUF.vBCOutraUF = Moeda(s, "vBCOutraUF");
        icms.ICMSOutraUF.pICMSOutraUF = Moeda(s, "pICMSOutraUF");
        icms.ICMSOutraUF.vICMSOutraUF = Moeda(s, "vICMSOutraUF");
    }
    if (const xml::TXmlNode s = Filho(g, "ICMSSN")) {
        icms.SituTrib = cstICMSSN;
        icms.ICMSSN.CST = StrToTCSTIcms(Texto(s, "CST"));
        icms.ICMSSN.indSN = Inteiro(s, "indSN");
    }
}

void TCTeXmlReader::LerICMSUFFim(xml::TXmlNode g)
{
    if (!g) return;
    TICMSUFFim& u = m_cte->imp.ICMSUFFim;
    u.vBCUFFim = Moeda(g, "vBCUFFim");
    u.pFCPUFFim = Moeda(g, "pFCPUFFim");
    u.pICMSUFFim = Moeda(g, "pICMSUFFim");
    u.pICMSInter = Moeda(g, "pICMSInter");
    u.pICMSInterPart = Moeda(g, "pICMSInterPart");
    u.vFCPUFFim = Moeda(g, "vFCPUFFim");
    u.vICMSUFFim = Moeda(g, "vICMSUFFim");
    u.vICMSUFIni = Moeda(g, "vICMSUFIni");
}

void TCTeXmlReader::LerInfTribFed(xml::TXmlNode g)
{
    if (!g) return;
    TinfTribFed& t = m_cte->imp.infTribFed;
    t.vPIS = Moeda(g, "vPIS");
    t.vCOFINS = Moeda(g, "vCOFINS");
    t.vIR = Moeda(g, "vIR");
    t.vINSS = Moeda(g, "vINSS");
    t.vCSLL = Moeda(g, "vCSLL");
}

namespace {

void LerGDif(xml::TXmlNode g, TgDif& d)
{
    if (!g) return;
    d.pDif = Numero(g, "pDif");
    d.vDif = Numero(g, "vDif");
}

void LerGDevTrib(xml::TXmlNode g, TgDevTrib& d)
{
    if (g) d.vDevTrib = Numero(g, "vDevTrib");
}

void LerGRed(xml::TXmlNode g, TgRed& r)
{
    if (!g) return;
    r.pRedAliq = Numero(g, "pRedAliq");
    r.pAliqEfet = Numero(g, "pAliqEfet");
}

// gIBSUF, gIBSMun and gCBS share their shape: the rate, deferral, return, reduction and value.
template <class T>
void LerGIBSValores(xml::TXmlNode g, std::string_view tagAliquota, std::string_view tagValor, double& aliquota,
                    T& v, double& valor)
{
    if (!g) return;
    aliquota = Numero(g, tagAliquota);
    LerGDif(Filho(g, "gDif"), v.gDif);
    LerGDevTrib(Filho(g, "gDevTrib"), v.gDevTrib);
    LerGRed(Filho(g, "gRed"), v.gRed);
    valor = Numero(g, tagValor);
}

void LerGTribRegular(xml::TXmlNode g, TgTribRegular& r)
{
    if (!g) return;
    r.CSTReg = StrToTCSTIBSCBS(Texto(g, "CSTReg"));
    r.cClassTribReg = Texto(g, "cClassTribReg");
    r.pAliqEfetRegIBSUF = Numero(g, "pAliqEfetRegIBSUF");
    r.vTribRegIBSUF = Numero(g, "vTribRegIBSUF");
    r.pAliqEfetRegIBSMun = Numero(g, "pAliqEfetRegIBSMun");
    r.vTribRegIBSMun = Numero(g, "vTribRegIBSMun");
    r.pAliqEfetRegCBS = Numero(g, "pAliqEfetRegCBS");
    r.vTribRegCBS = Numero(g, "vTribRegCBS");
}

void LerGTribCompraGov(xml::TXmlNode g, TgTribCompraGov& c)
{
    if (!g) return;
    c.pAliqIBSUF = Numero(g, "pAliqIBSUF");
    c.vTribIBSUF = Numero(g, "vTribIBSUF");
    c.pAliqIBSMun = Numero(g, "pAliqIBSMun");
    c.vTribIBSMun = Numero(g, "vTribIBSMun");
    c.pAliqCBS = Numero(g, "pAliqCBS");
    c.vTribCBS = Numero(g, "vTribCBS");
}

}  // namespace

void TCTeXmlReader::LerIBSCBS(xml::TXmlNode g)
{
    if (!g) return;
    TIBSCBS& t = m_cte->imp.IBSCBS;
    t.CST = StrToTCSTIBSCBS(Texto(g, "CST"));
    t.cClassTrib = Texto(g, "cClassTrib");
    t.indDoacao = StrToTIndicadorEx(Texto(g, "indDoacao"));
    if (const xml::TXmlNode v = Filho(g, "gIBSCBS")) {
        TgIBSCBS& b = t.gIBSCBS;
        b.vBC = Numero(v, "vBC");
        b.vIBS = Numero(v, "vIBS");
        LerGIBSValores(Filho(v, "gIBSUF"), "pIBSUF", "vIBSUF", b.gIBSUF.pIBS, b.gIBSUF, b.gIBSUF.vIBS);
        LerGIBSValores(Filho(v, "gIBSMun"), "pIBSMun", "vIBSMun", b.gIBSMun.pIBS, b.gIBSMun, b.gIBSMun.vIBS);
        LerGIBSValores(Filho(v, "gCBS"), "pCBS", "vCBS", b.gCBS.pCBS, b.gCBS, b.gCBS.vCBS);
        LerGTribRegular(Filho(v, "gTribRegular"), b.gTribRegular);
        LerGTribCompraGov(Filho(v, "gTribCompraGov"), b.gTribCompraGov);
    }
    if (const xml::TXmlNode e = Filho(g, "gEstornoCred")) {
        t.gEstornoCred.vIBSEstCred = Numero(e, "vIBSEstCred");
        t.gEstornoCred.vCBSEstCred = Numero(e, "vCBSEstCred");
    }
}

void TCTeXmlReader::LerPgtoVinc(xml::TXmlNode g)
{
    if (!g) return;
    TpgtoCollection& lista = m_cte->pgtoVinc.pgto;
    for (const xml::TXmlNode& n : Filhos(g, "pgto")) {
        // nPag numbers the payment: without it the payment cannot be told apart, so the read stops.
        if (!n.HasAttribute("nPag")) throw EConvertError("Elemento pgto sem o atributo nPag");
        TpgtoCollectionItem& p = lista.New();
        p.nPag = StrToInt(Trim(n.Attribute("nPag")));
        p.idTransacao = Trim(n.Attribute("idTransacao"));
        p.tpMeioPgto = Texto(n, "tpMeioPgto");
        p.CNPJReceb = Texto(n, "CNPJReceb");
        p.CNPJBasePSP = Texto(n, "CNPJBasePSP");
    }
}

void TCTeXmlReader::LerTotal(xml::TXmlNode g)
{
    if (!g) return;
    m_cte->total.vTPrest = Moeda(g, "vTPrest");
    m_cte->total.vTRec = Moeda(g, "vTRec");
    if (m_cte->ide.tpCTe == TdcteTipoCTe::tcCTeSimp) m_cte->imp.vTotDFe = Numero(g, "vTotDFe");
}

void TCTeXmlReader::LerAutXML(xml::TXmlNode infCte)
{
    TautXMLCollection& lista = m_cte->autXML;
    lista.Clear();
    for (const xml::TXmlNode& n : Filhos(infCte, "autXML")) lista.New().CNPJCPF = ObterCNPJCPF(n);
}

void TCTeXmlReader::LerInfRespTec(xml::TXmlNode g)
{
    if (!g) return;
    TinfRespTec& r = m_cte->infRespTec;
    r.CNPJ = Texto(g, "CNPJ");
    r.xContato = Texto(g, "xContato");
    r.email = Texto(g, "email");
    r.fone = Texto(g, "fone");
    r.idCSRT = Inteiro(g, "idCSRT");
    r.hashCSRT = Texto(g, "hashCSRT");
}

}  // namespace cte
