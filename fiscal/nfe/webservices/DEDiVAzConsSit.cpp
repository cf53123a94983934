#include "fiscal/nfe/webservices/DEDiVAzConsSit.h"

#include "fiscal/nfe/webservices/DEDiVAzWebServicesInternal.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/model/ProcNFe.h"

#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

namespace {

using nfe_webservices::AmbienteTag;
using nfe_webservices::InteiroTag;
using nfe_webservices::TextoTag;

bool Em(int c, std::initializer_list<int> codigos)
{
    for (int x : codigos)
        if (x == c)
            return true;
    return false;
}

} // namespace

std::string TConsSitNFe::GerarXML() const
{
    return "<consSitNFe xmlns=\"" + std::string(kNFeNamespace) + "\" versao=\"" + Versao + "\"><tpAmb>" +
           TpAmbToStr(tpAmb) + "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + chNFe + "</chNFe></consSitNFe>";
}

std::string TConsSitNFe::ObterNomeArquivo() const { return OnlyNumber(chNFe) + "-ped-sit.xml"; }

TRetConsSitNFe::TRetConsSitNFe(const std::string& v)
    : versao(v), protNFe(v, "xmlns=\"" + std::string(kNFeNamespace) + "\"", "nfeProc", "NFe")
{
}

bool TRetConsSitNFe::LerXml()
{
    if (Trim(XmlRetorno).empty())
        return false;
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(XmlRetorno);
        const xml::TXmlNode raiz = doc.Root();
        versao = raiz.Attribute("versao");
        verAplic = TextoTag(raiz, "verAplic");
        tpAmb = AmbienteTag(raiz, tpAmb);
        cUF = InteiroTag(raiz, "cUF");
        nRec = TextoTag(raiz, "nRec");
        cStat = InteiroTag(raiz, "cStat");
        xMotivo = TextoTag(raiz, "xMotivo");
        dhRecbto = ObterDataHoraTag(raiz.FindChild("dhRecbto")).DataHora;
        chNfe = TextoTag(raiz, "chNFe");
        const xml::TXmlNode prot = raiz.FindChild("protNFe");
        if (Em(cStat, {100, 101, 104, 150, 151, 155}) && prot) {
            XMLprotNFe = prot.OuterXml();
            const xml::TXmlNode inf = prot.FindChild("infProt");
            protNFe.tpAmb = AmbienteTag(inf, protNFe.tpAmb);
            protNFe.verAplic = TextoTag(inf, "verAplic");
            protNFe.chDFe = TextoTag(inf, "chNFe");
            protNFe.dhRecbto = ObterDataHoraTag(inf.FindChild("dhRecbto")).DataHora;
            protNFe.nProt = TextoTag(inf, "nProt");
            protNFe.digVal = TextoTag(inf, "digVal");
            protNFe.cStat = InteiroTag(inf, "cStat");
            protNFe.xMotivo = TextoTag(inf, "xMotivo");
            protNFe.cMsg = InteiroTag(inf, "cMsg");
            protNFe.xMsg = TextoTag(inf, "xMsg");
        }
        retCancNFe.cStat = 0;
        if (Em(cStat, {101, 151, 155}))
            if (const xml::TXmlNode canc = raiz.FindPath("retCancNFe/infCanc")) {
                retCancNFe.tpAmb = AmbienteTag(canc, retCancNFe.tpAmb);
                retCancNFe.verAplic = TextoTag(canc, "verAplic");
                retCancNFe.cStat = InteiroTag(canc, "cStat");
                retCancNFe.xMotivo = TextoTag(canc, "xMotivo");
                retCancNFe.cUF = InteiroTag(canc, "cUF");
                retCancNFe.chNFE = TextoTag(canc, "chNFe");
                retCancNFe.dhRecbto = ObterDataHoraTag(canc.FindChild("dhRecbto")).DataHora;
                retCancNFe.nProt = TextoTag(canc, "nProt");
            }
        procEventoNFe.Clear();
        for (const xml::TXmlNode& p : raiz.Children("procEventoNFe")) {
            TRetEventoNFe& r = procEventoNFe.New().RetEventoNFe;
            r.XmlRetorno = p.OuterXml();
            r.XML = r.XmlRetorno;
            r.LerXml();
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
