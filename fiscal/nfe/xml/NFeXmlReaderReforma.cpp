// The NF-e reader's tax-reform groups: the selective tax IS and IBSCBS of an item, ISTot and
// IBSCBSTot of the totals. They are read whenever present, whatever the layout version.

#include "fiscal/nfe/xml/NFeXmlReaderInternal.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "platform/rtl/DateTime.h"

#include <cstdlib>
#include <string>

namespace nfe_leitor {

namespace {

using enum TREVuTipoCampo;

// The period "yyyy-mm" as the first day of its month.
TDateTime Competencia(TXmlNode g)
{
    const std::string texto = Str(g, "competApur");
    TDateTime d;
    if (texto.size() != 7 || texto[4] != '-' ||
        !TryEncodeDate(std::atoi(texto.substr(0, 4).c_str()), std::atoi(texto.substr(5, 2).c_str()), 1, d) ||
        texto.find_first_not_of("0123456789-") != std::string::npos)
        FalhaElemento(g, "competApur", "período \"" + texto + "\" não é um ano e mês (AAAA-MM)");
    return d;
}

template <class G>
void LerAliquota(G& grupo, double& p, double& v, TXmlNode g, const char* nomeP, const char* nomeV)
{
    if (!g) return;
    p = Dbl(g, nomeP, tcDe4);
    if (const TXmlNode n = Filho(g, "gDif")) {
        grupo.gDif.pDif = Dbl(n, "pDif", tcDe4);
        grupo.gDif.vDif = Dbl(n, "vDif");
    }
    if (const TXmlNode n = Filho(g, "gDevTrib")) grupo.gDevTrib.vDevTrib = Dbl(n, "vDevTrib");
    if (const TXmlNode n = Filho(g, "gRed")) {
        grupo.gRed.pRedAliq = Dbl(n, "pRedAliq", tcDe4);
        grupo.gRed.pAliqEfet = Dbl(n, "pAliqEfet", tcDe4);
    }
    v = Dbl(g, nomeV);
}

void LerGIBSCBS(TgIBSCBS& t, TXmlNode g)
{
    if (!g) return;
    t.vBC = Dbl(g, "vBC", tcDe4);
    LerAliquota(t.gIBSUF, t.gIBSUF.pIBSUF, t.gIBSUF.vIBSUF, Filho(g, "gIBSUF"), "pIBSUF", "vIBSUF");
    LerAliquota(t.gIBSMun, t.gIBSMun.pIBSMun, t.gIBSMun.vIBSMun, Filho(g, "gIBSMun"), "pIBSMun", "vIBSMun");
    t.vIBS = Dbl(g, "vIBS");
    LerAliquota(t.gCBS, t.gCBS.pCBS, t.gCBS.vCBS, Filho(g, "gCBS"), "pCBS", "vCBS");
    if (const TXmlNode n = Filho(g, "gTribRegular")) {
        TgTribRegular& r = t.gTribRegular;
        r.CSTReg = CodigoEstrito(n, "CSTReg", TCSTIBSCBS::cstNenhum, StrToTCSTIBSCBS);
        r.cClassTribReg = Str(n, "cClassTribReg");
        r.pAliqEfetRegIBSUF = Dbl(n, "pAliqEfetRegIBSUF", tcDe4);
        r.vTribRegIBSUF = Dbl(n, "vTribRegIBSUF");
        r.pAliqEfetRegIBSMun = Dbl(n, "pAliqEfetRegIBSMun", tcDe4);
        r.vTribRegIBSMun = Dbl(n, "vTribRegIBSMun");
        r.pAliqEfetRegCBS = Dbl(n, "pAliqEfetRegCBS", tcDe4);
        r.vTribRegCBS = Dbl(n, "vTribRegCBS");
    }
    if (const TXmlNode n = Filho(g, "gTribCompraGov")) {
        TgTribCompraGov& r = t.gTribCompraGov;
        r.pAliqIBSUF = Dbl(n, "pAliqIBSUF", tcDe4);
        r.vTribIBSUF = Dbl(n, "vTribIBSUF");
        r.pAliqIBSMun = Dbl(n, "pAliqIBSMun", tcDe4);
        r.vTribIBSMun = Dbl(n, "vTribIBSMun");
        r.pAliqCBS = Dbl(n, "pAliqCBS", tcDe4);
        r.vTribCBS = Dbl(n, "vTribCBS");
    }
}

void LerGIBSCBSMono(TgIBSCBSMono& m, TXmlNode g)
{
    if (!g) return;
    if (const TXmlNode n = Filho(g, "gMonoPadrao")) {
        m.gMonoPadrao.qBCMono = Dbl(n, "qBCMono", tcDe4);
        m.gMonoPadrao.adRemIBS = Dbl(n, "adRemIBS", tcDe4);
        m.gMonoPadrao.adRemCBS = Dbl(n, "adRemCBS", tcDe4);
        m.gMonoPadrao.vIBSMono = Dbl(n, "vIBSMono");
        m.gMonoPadrao.vCBSMono = Dbl(n, "vCBSMono");
    }
    if (const TXmlNode n = Filho(g, "gMonoReten")) {
        m.gMonoReten.qBCMonoReten = Dbl(n, "qBCMonoReten", tcDe4);
        m.gMonoReten.adRemIBSReten = Dbl(n, "adRemIBSReten", tcDe4);
        m.gMonoReten.vIBSMonoReten = Dbl(n, "vIBSMonoReten");
        m.gMonoReten.adRemCBSReten = Dbl(n, "adRemCBSReten", tcDe4);
        m.gMonoReten.vCBSMonoReten = Dbl(n, "vCBSMonoReten");
    }
    if (const TXmlNode n = Filho(g, "gMonoRet")) {
        m.gMonoRet.qBCMonoRet = Dbl(n, "qBCMonoRet", tcDe4);
        m.gMonoRet.adRemIBSRet = Dbl(n, "adRemIBSRet", tcDe4);
        m.gMonoRet.vIBSMonoRet = Dbl(n, "vIBSMonoRet");
        m.gMonoRet.adRemCBSRet = Dbl(n, "adRemCBSRet", tcDe4);
        m.gMonoRet.vCBSMonoRet = Dbl(n, "vCBSMonoRet");
    }
    if (const TXmlNode n = Filho(g, "gMonoDif")) {
        m.gMonoDif.pDifIBS = Dbl(n, "pDifIBS", tcDe4);
        m.gMonoDif.vIBSMonoDif = Dbl(n, "vIBSMonoDif");
        m.gMonoDif.pDifCBS = Dbl(n, "pDifCBS", tcDe4);
        m.gMonoDif.vCBSMonoDif = Dbl(n, "vCBSMonoDif");
    }
    m.vTotIBSMonoItem = Dbl(g, "vTotIBSMonoItem");
    m.vTotCBSMonoItem = Dbl(g, "vTotCBSMonoItem");
}

void LerCredPres(TgIBSCBSCredPres& c, TXmlNode g)
{
    if (!g) return;
    c.pCredPres = Dbl(g, "pCredPres", tcDe4);
    c.vCredPres = Dbl(g, "vCredPres");
    c.vCredPresCondSus = Dbl(g, "vCredPresCondSus");
}

}  // namespace

void LerIS(TgIS& is, TXmlNode g)
{
    if (!g) return;
    is.CSTIS = Str(g, "CSTIS");
    is.cClassTribIS = Str(g, "cClassTribIS");
    is.vBCIS = Dbl(g, "vBCIS");
    is.pIS = Dbl(g, "pIS");
    is.pISEspec = Dbl(g, "pISEspec");
    is.uTrib = Str(g, "uTrib");
    is.qTrib = Dbl(g, "qTrib", tcDe4);
    is.vIS = Dbl(g, "vIS");
}

void LerIBSCBS(TIBSCBS& t, TXmlNode g)
{
    if (!g) return;
    t.CST = CodigoEstrito(g, "CST", TCSTIBSCBS::cstNenhum, StrToTCSTIBSCBS);
    t.cClassTrib = Str(g, "cClassTrib");
    t.indDoacao = Codigo<TIndicadorEx>(g, "indDoacao", StrToIndicadorEx);
    LerGIBSCBS(t.gIBSCBS, Filho(g, "gIBSCBS"));
    LerGIBSCBSMono(t.gIBSCBSMono, Filho(g, "gIBSCBSMono"));
    if (const TXmlNode n = Filho(g, "gTransfCred")) {
        t.gTransfCred.vIBS = Dbl(n, "vIBS");
        t.gTransfCred.vCBS = Dbl(n, "vCBS");
    }
    if (const TXmlNode n = Filho(g, "gAjusteCompet")) {
        t.gAjusteCompet.competApur = Competencia(n);
        t.gAjusteCompet.vIBS = Dbl(n, "vIBS");
        t.gAjusteCompet.vCBS = Dbl(n, "vCBS");
    }
    if (const TXmlNode n = Filho(g, "gEstornoCred")) {
        t.gEstornoCred.vIBSEstCred = Dbl(n, "vIBSEstCred");
        t.gEstornoCred.vCBSEstCred = Dbl(n, "vCBSEstCred");
    }
    if (const TXmlNode n = Filho(g, "gCredPresOper")) {
        t.gCredPresOper.vBCCredPres = Dbl(n, "vBCCredPres");
        t.gCredPresOper.cCredPres = CodigoEstrito(n, "cCredPres", TcCredPres::cpNenhum, StrToTcCredPres);
        LerCredPres(t.gCredPresOper.gIBSCredPres, Filho(n, "gIBSCredPres"));
        LerCredPres(t.gCredPresOper.gCBSCredPres, Filho(n, "gCBSCredPres"));
    }
    if (const TXmlNode n = Filho(g, "gCredPresIBSZFM")) {
        t.gCredPresIBSZFM.competApur = Competencia(n);
        t.gCredPresIBSZFM.tpCredPresIBSZFM =
            CodigoEstrito(n, "tpCredPresIBSZFM", TTpCredPresIBSZFM::tcpNenhum, StrToTpCredPresIBSZFM);
        t.gCredPresIBSZFM.vCredPresIBSZFM = Dbl(n, "vCredPresIBSZFM");
    }
}

void LerISTot(TISTot& t, TXmlNode g)
{
    if (!g) return;
    t.vIS = Dbl(g, "vIS");
}

void LerIBSCBSTot(TIBSCBSTot& t, TXmlNode g)
{
    if (!g) return;
    t.vBCIBSCBS = Dbl(g, "vBCIBSCBS");
    if (const TXmlNode n = Filho(g, "gIBS")) {
        if (const TXmlNode u = Filho(n, "gIBSUF")) {
            t.gIBS.gIBSUFTot.vDif = Dbl(u, "vDif");
            t.gIBS.gIBSUFTot.vDevTrib = Dbl(u, "vDevTrib");
            t.gIBS.gIBSUFTot.vIBSUF = Dbl(u, "vIBSUF");
        }
        if (const TXmlNode m = Filho(n, "gIBSMun")) {
            t.gIBS.gIBSMunTot.vDif = Dbl(m, "vDif");
            t.gIBS.gIBSMunTot.vDevTrib = Dbl(m, "vDevTrib");
            t.gIBS.gIBSMunTot.vIBSMun = Dbl(m, "vIBSMun");
        }
        t.gIBS.vIBS = Dbl(n, "vIBS");
        t.gIBS.vCredPres = Dbl(n, "vCredPres");
        t.gIBS.vCredPresCondSus = Dbl(n, "vCredPresCondSus");
    }
    if (const TXmlNode n = Filho(g, "gCBS")) {
        t.gCBS.vDif = Dbl(n, "vDif");
        t.gCBS.vDevTrib = Dbl(n, "vDevTrib");
        t.gCBS.vCBS = Dbl(n, "vCBS");
        t.gCBS.vCredPres = Dbl(n, "vCredPres");
        t.gCBS.vCredPresCondSus = Dbl(n, "vCredPresCondSus");
    }
    if (const TXmlNode n = Filho(g, "gMono")) {
        t.gMono.vIBSMono = Dbl(n, "vIBSMono");
        t.gMono.vCBSMono = Dbl(n, "vCBSMono");
        t.gMono.vIBSMonoReten = Dbl(n, "vIBSMonoReten");
        t.gMono.vCBSMonoReten = Dbl(n, "vCBSMonoReten");
        t.gMono.vIBSMonoRet = Dbl(n, "vIBSMonoRet");
        t.gMono.vCBSMonoRet = Dbl(n, "vCBSMonoRet");
    }
    if (const TXmlNode n = Filho(g, "gEstornoCred")) {
        t.gEstornoCred.vIBSEstCred = Dbl(n, "vIBSEstCred");
        t.gEstornoCred.vCBSEstCred = Dbl(n, "vCBSEstCred");
    }
}

}  // namespace nfe_leitor
