// The NF-e reader's groups after the items: totals, transport, billing and payments, intermediary,
// additional information, export, purchase, cane, the software provider and agricultural data.

#include "fiscal/nfe/xml/NFeXmlReaderInternal.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "platform/rtl/SysUtils.h"

#include <string>

namespace nfe_leitor {

using enum TREVuTipoCampo;

void LerTotal(const TContexto& c, TXmlNode g)
{
    if (!g) return;
    TTotal& t = c.NFe.Total;
    if (const TXmlNode n = Filho(g, "ICMSTot")) {
        TICMSTot& i = t.ICMSTot;
        i.vBC = Cur(n, "vBC");
        i.vICMS = Cur(n, "vICMS");
        i.vICMSDeson = Cur(n, "vICMSDeson");
        i.vFCPUFDest = Cur(n, "vFCPUFDest");
        i.vICMSUFDest = Cur(n, "vICMSUFDest");
        i.vICMSUFRemet = Cur(n, "vICMSUFRemet");
        i.vFCP = Cur(n, "vFCP");
        i.vBCST = Cur(n, "vBCST");
        i.vST = Cur(n, "vST");
        i.vFCPST = Cur(n, "vFCPST");
        i.vFCPSTRet = Cur(n, "vFCPSTRet");
        i.qBCMono = Cur(n, "qBCMono");
        i.vICMSMono = Cur(n, "vICMSMono");
        i.qBCMonoReten = Cur(n, "qBCMonoReten");
        i.vICMSMonoReten = Cur(n, "vICMSMonoReten");
        i.qBCMonoRet = Cur(n, "qBCMonoRet");
        i.vICMSMonoRet = Cur(n, "vICMSMonoRet");
        i.vProd = Cur(n, "vProd");
        i.vFrete = Cur(n, "vFrete");
        i.vSeg = Cur(n, "vSeg");
        i.vDesc = Cur(n, "vDesc");
        i.vII = Cur(n, "vII");
        i.vIPI = Cur(n, "vIPI");
        i.vIPIDevol = Cur(n, "vIPIDevol");
        i.vPIS = Cur(n, "vPIS");
        i.vCOFINS = Cur(n, "vCOFINS");
        i.vOutro = Cur(n, "vOutro");
        i.vNF = Cur(n, "vNF");
        i.vTotTrib = Cur(n, "vTotTrib");
    }
    if (const TXmlNode n = Filho(g, "ISSQNtot")) {
        TISSQNtot& i = t.ISSQNtot;
        i.vServ = Cur(n, "vServ");
        i.vBC = Cur(n, "vBC");
        i.vISS = Cur(n, "vISS");
        i.vPIS = Cur(n, "vPIS");
        i.vCOFINS = Cur(n, "vCOFINS");
        if (c.Desde(3)) {
            i.dCompet = Dat(n, "dCompet");
            i.vDeducao = Cur(n, "vDeducao");
            i.vOutro = Cur(n, "vOutro");
            i.vDescIncond = Cur(n, "vDescIncond");
            i.vDescCond = Cur(n, "vDescCond");
            i.vISSRet = Cur(n, "vISSRet");
            // An absent regime is the code "0", "none".
            const std::string reg = Str(n, "cRegTrib");
            bool ok = false;
            i.cRegTrib = StrToRegTribISSQN(ok, reg.empty() ? std::string_view("0") : std::string_view(reg));
        }
    }
    if (const TXmlNode n = Filho(g, "retTrib")) {
        TretTrib& r = t.retTrib;
        r.vRetPIS = Cur(n, "vRetPIS");
        r.vRetCOFINS = Cur(n, "vRetCOFINS");
        r.vRetCSLL = Cur(n, "vRetCSLL");
        r.vBCIRRF = Cur(n, "vBCIRRF");
        r.vIRRF = Cur(n, "vIRRF");
        r.vBCRetPrev = Cur(n, "vBCRetPrev");
        r.vRetPrev = Cur(n, "vRetPrev");
    }
    LerISTot(t.ISTot, Filho(g, "ISTot"));
    LerIBSCBSTot(t.IBSCBSTot, Filho(g, "IBSCBSTot"));
    t.vNFTot = Dbl(g, "vNFTot");
}

void LerTransp(const TContexto& c, TXmlNode g)
{
    if (!g) return;
    TTransp& t = c.NFe.Transp;
    t.modFrete = Codigo<TdfeModalidadeFrete>(g, "modFrete", StrToModalidadeFrete);
    t.vagao = Str(g, "vagao");
    t.balsa = Str(g, "balsa");
    if (const TXmlNode n = Filho(g, "transporta")) {
        t.Transporta.CNPJCPF = CNPJCPF(n);
        t.Transporta.xNome = Str(n, "xNome");
        t.Transporta.IE = Str(n, "IE");
        t.Transporta.xEnder = Str(n, "xEnder");
        t.Transporta.xMun = Str(n, "xMun");
        t.Transporta.UF = Str(n, "UF");
    }
    if (const TXmlNode n = Filho(g, "retTransp")) {
        t.retTransp.vServ = Cur(n, "vServ");
        t.retTransp.vBCRet = Cur(n, "vBCRet");
        t.retTransp.pICMSRet = Cur(n, "pICMSRet");
        t.retTransp.vICMSRet = Cur(n, "vICMSRet");
        t.retTransp.CFOP = Str(n, "CFOP");
        t.retTransp.cMunFG = Int(n, "cMunFG");
    }
    if (const TXmlNode n = Filho(g, "veicTransp")) {
        t.veicTransp.placa = Str(n, "placa");
        t.veicTransp.UF = Str(n, "UF");
        t.veicTransp.RNTC = Str(n, "RNTC");
    }
    t.Reboque.Clear();
    for (const TXmlNode& n : Filhos(g, "reboque")) {
        TReboqueCollectionItem& r = t.Reboque.New();
        r.placa = Str(n, "placa");
        r.UF = Str(n, "UF");
        r.RNTC = Str(n, "RNTC");
    }
    t.Vol.Clear();
    for (const TXmlNode& n : Filhos(g, "vol")) {
        TVolCollectionItem& v = t.Vol.New();
        v.qVol = Int(n, "qVol");
        v.esp = Str(n, "esp");
        v.marca = Str(n, "marca");
        v.nVol = Str(n, "nVol");
        v.pesoL = Cur(n, "pesoL", tcDe3);
        v.pesoB = Cur(n, "pesoB", tcDe3);
        v.Lacres.Clear();
        for (const TXmlNode& l : Filhos(n, "lacres")) v.Lacres.New().nLacre = Str(l, "nLacre");
    }
}

namespace {

void LerPagamento(TpagCollection& lista, TXmlNode p)
{
    TpagCollectionItem& i = lista.New();
    i.indPag = CodigoEstrito(p, "indPag", TdfeIndicadorPagamento::ipNenhum, StrToIndicadorPagamento);
    i.tPag = Codigo<TdfeFormaPagamento>(p, "tPag", StrToFormaPagamento);
    i.xPag = Str(p, "xPag");
    i.vPag = Cur(p, "vPag");
    i.dPag = Dat(p, "dPag");
    i.CNPJPag = Str(p, "CNPJPag");
    i.UFPag = Str(p, "UFPag");
    if (const TXmlNode card = Filho(p, "card")) {
        i.tpIntegra = Codigo<TtpIntegra>(card, "tpIntegra", StrToTpIntegra);
        i.CNPJ = Str(card, "CNPJ");
        i.tBand = Codigo<TdfeBandeiraCartao>(card, "tBand", StrToBandeiraCartao);
        i.cAut = Str(card, "cAut");
        i.CNPJReceb = Str(card, "CNPJReceb");
        i.idTermPag = Str(card, "idTermPag");
    }
}

}  // namespace

void LerCobrPag(const TContexto& c, TXmlNode inf)
{
    TNFe& n = c.NFe;
    if (const TXmlNode cobr = Filho(inf, "cobr")) {
        if (const TXmlNode fat = Filho(cobr, "fat")) {
            n.Cobr.Fat.nFat = Str(fat, "nFat");
            n.Cobr.Fat.vOrig = Cur(fat, "vOrig");
            n.Cobr.Fat.vDesc = Cur(fat, "vDesc");
            n.Cobr.Fat.vLiq = Cur(fat, "vLiq");
        }
        n.Cobr.Dup.Clear();
        for (const TXmlNode& d : Filhos(cobr, "dup")) {
            TDupCollectionItem& i = n.Cobr.Dup.New();
            i.nDup = Str(d, "nDup");
            i.dVenc = Dat(d, "dVenc");
            i.vDup = Cur(d, "vDup");
        }
    }
    if (!c.Desde(3)) return;
    n.pag.Clear();
    if (c.Desde(4)) {
        const TXmlNode pag = Filho(inf, "pag");
        if (!pag) return;
        n.pag.vTroco = Cur(pag, "vTroco");
        for (const TXmlNode& d : Filhos(pag, "detPag")) LerPagamento(n.pag, d);
    } else {
        for (const TXmlNode& p : Filhos(inf, "pag")) LerPagamento(n.pag, p);
    }
}

void LerInfIntermed(const TContexto& c, TXmlNode g)
{
    if (!g) return;
    c.NFe.infIntermed.CNPJ = Str(g, "CNPJ");
    c.NFe.infIntermed.idCadIntTran = Str(g, "idCadIntTran");
}

void LerInfAdic(const TContexto& c, TXmlNode g)
{
    if (!g) return;
    TInfAdic& a = c.NFe.InfAdic;
    a.infAdFisco = Str(g, "infAdFisco");
    a.infCpl = Str(g, "infCpl");
    a.obsCont.Clear();
    for (const TXmlNode& n : Filhos(g, "obsCont")) {
        TobsContCollectionItem& o = a.obsCont.New();
        o.xCampo = n.Attribute("xCampo");
        o.xTexto = Str(n, "xTexto");
    }
    a.obsFisco.Clear();
    for (const TXmlNode& n : Filhos(g, "obsFisco")) {
        TobsFiscoCollectionItem& o = a.obsFisco.New();
        o.xCampo = n.Attribute("xCampo");
        o.xTexto = Str(n, "xTexto");
    }
    a.procRef.Clear();
    for (const TXmlNode& n : Filhos(g, "procRef")) {
        TprocRefCollectionItem& p = a.procRef.New();
        p.nProc = Str(n, "nProc");
        p.indProc = Codigo<TdfeIndicadorProcesso>(n, "indProc", StrToIndicadorProcesso);
        p.tpAto = Codigo<TtpAto>(n, "tpAto", StrToTpAto);
    }
}

void LerExporta(const TContexto& c, TXmlNode g)
{
    if (!g) return;
    TExporta& e = c.NFe.exporta;
    e.UFembarq = Str(g, "UFEmbarq");
    e.xLocEmbarq = Str(g, "xLocEmbarq");
    e.UFSaidaPais = Str(g, "UFSaidaPais");
    e.xLocExporta = Str(g, "xLocExporta");
    e.xLocDespacho = Str(g, "xLocDespacho");
}

void LerCompra(const TContexto& c, TXmlNode g)
{
    if (!g) return;
    c.NFe.compra.xNEmp = Str(g, "xNEmp");
    c.NFe.compra.xPed = Str(g, "xPed");
    c.NFe.compra.xCont = Str(g, "xCont");
}

void LerCana(const TContexto& c, TXmlNode g)
{
    if (!g) return;
    Tcana& k = c.NFe.cana;
    k.safra = Str(g, "safra");
    k.ref = Str(g, "ref");
    k.qTotMes = Dbl(g, "qTotMes", tcDe10);
    k.qTotAnt = Dbl(g, "qTotAnt", tcDe10);
    k.qTotGer = Dbl(g, "qTotGer", tcDe10);
    k.vFor = Cur(g, "vFor");
    k.vTotDed = Cur(g, "vTotDed");
    k.vLiqFor = Cur(g, "vLiqFor");
    k.fordia.Clear();
    for (const TXmlNode& n : Filhos(g, "forDia")) {
        TForDiaCollectionItem& f = k.fordia.New();
        const std::string dia = Trim(n.Attribute("dia"));
        if (dia.empty() || dia.find_first_not_of("0123456789") != std::string::npos || dia.size() > 2)
            FalhaElemento(g, "forDia", "atributo dia \"" + dia + "\" não é um dia do mês");
        f.dia = std::stoi(dia);
        f.qtde = Cur(n, "qtde", tcDe10);
    }
    k.deduc.Clear();
    for (const TXmlNode& n : Filhos(g, "deduc")) {
        TDeducCollectionItem& d = k.deduc.New();
        d.xDed = Str(n, "xDed");
        d.vDed = Cur(n, "vDed");
    }
}

void LerInfRespTec(const TContexto& c, TXmlNode g)
{
    if (!g) return;
    TinfRespTec& r = c.NFe.infRespTec;
    r.CNPJ = Str(g, "CNPJ");
    r.xContato = Str(g, "xContato");
    r.email = Str(g, "email");
    r.fone = Str(g, "fone");
    r.idCSRT = Int(g, "idCSRT");
    r.hashCSRT = Str(g, "hashCSRT");
}

void LerAgropecuario(const TContexto& c, TXmlNode g)
{
    if (!g) return;
    Tagropecuario& a = c.NFe.agropecuario;
    for (const TXmlNode& n : Filhos(g, "defensivo")) {
        TdefensivoCollectionItem& d = a.defensivo.New();
        d.nReceituario = Str(n, "nReceituario");
        d.CPFRespTec = Str(n, "CPFRespTec");
    }
    if (const TXmlNode n = Filho(g, "guiaTransito")) {
        a.guiaTransito.UFGuia = Str(n, "UFGuia");
        a.guiaTransito.tpGuia = CodigoEstrito(n, "tpGuia", TtpGuia::tpgNenhum, StrToTpGuia);
        a.guiaTransito.serieGuia = Str(n, "serieGuia");
        a.guiaTransito.nGuia = std::to_string(Int(n, "nGuia"));
    }
}

}  // namespace nfe_leitor
