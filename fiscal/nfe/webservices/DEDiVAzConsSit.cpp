#include "fiscal/nfe/webservices/DEDiVAzConsSit.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/model/ProcNFe.h"

#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

namespace {

std::string Texto(const xml::TXmlNode& no, std::string_view nome)
{
    return no ? ObterConteudoTag(no.FindChild(nome), TREVuTipoCampo::tcStr).AsString() : std::string();
}

int Inteiro(const xml::TXmlNode& no, std::string_view nome)
{
    return no ? ObterConteudoTag(no.FindChild(nome), TREVuTipoCampo::tcInt).AsInteger() : 0;
}

TREVuTipoAmbiente Ambiente(const xml::TXmlNode& no, TREVuTipoAmbiente atual)
{
    bool ok = false;
    const TREVuTipoAmbiente a = StrToTpAmb(ok, Texto(no, "tpAmb"));
    return ok ? a : atual;
}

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
        verAplic = Texto(raiz, "verAplic");
        tpAmb = Ambiente(raiz, tpAmb);
        cUF = Inteiro(raiz, "cUF");
        nRec = Texto(raiz, "nRec");
        cStat = Inteiro(raiz, "cStat");
        xMotivo = Texto(raiz, "xMotivo");
        dhRecbto = ObterDataHoraTag(raiz.FindChild("dhRecbto")).DataHora;
        chNfe = Texto(raiz, "chNFe");
        const xml::TXmlNode prot = raiz.FindChild("protNFe");
        if (Em(cStat, {100, 101, 104, 150, 151, 155}) && prot) {
            XMLprotNFe = prot.OuterXml();
            const xml::TXmlNode inf = prot.FindChild("infProt");
            protNFe.tpAmb = Ambiente(inf, protNFe.tpAmb);
            protNFe.verAplic = Texto(inf, "verAplic");
            protNFe.chDFe = Texto(inf, "chNFe");
            protNFe.dhRecbto = ObterDataHoraTag(inf.FindChild("dhRecbto")).DataHora;
            protNFe.nProt = Texto(inf, "nProt");
            protNFe.digVal = Texto(inf, "digVal");
            protNFe.cStat = Inteiro(inf, "cStat");
            protNFe.xMotivo = Texto(inf, "xMotivo");
            protNFe.cMsg = Inteiro(inf, "cMsg");
            protNFe.xMsg = Texto(inf, "xMsg");
        }
        retCancNFe.cStat = 0;
        if (Em(cStat, {101, 151, 155}))
            if (const xml::TXmlNode canc = raiz.FindPath("retCancNFe/infCanc")) {
                retCancNFe.tpAmb = Ambiente(canc, retCancNFe.tpAmb);
                retCancNFe.verAplic = Texto(canc, "verAplic");
                retCancNFe.cStat = Inteiro(canc, "cStat");
                retCancNFe.xMotivo = Texto(canc, "xMotivo");
                retCancNFe.cUF = Inteiro(canc, "cUF");
                retCancNFe.chNFE = Texto(canc, "chNFe");
                retCancNFe.dhRecbto = ObterDataHoraTag(canc.FindChild("dhRecbto")).DataHora;
                retCancNFe.nProt = Texto(canc, "nProt");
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
