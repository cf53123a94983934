#include "fiscal/cte/mensagens/REVuCTeRetConsSit.h"

#include "fiscal/cte/model/dcteProcCTe.h"

#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

#include <exception>

namespace cte {

namespace {

using C = TREVuTipoCampo;

std::string Tx(xml::TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), C::tcStr).AsString(); }
int In(xml::TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), C::tcInt).AsInteger(); }
TDateTime Dh(xml::TXmlNode pai, std::string_view nome)
{
    return ObterConteudoTag(pai.FindChild(nome), C::tcDatHor).AsDateTime();
}
TREVuTipoAmbiente Ambiente(xml::TXmlNode pai)
{
    bool ok = false;
    return StrToTpAmb(ok, Tx(pai, "tpAmb"));
}

bool Em(int valor, std::initializer_list<int> lista)
{
    for (int v : lista)
        if (v == valor) return true;
    return false;
}

}  // namespace

TRetConsSitCTe::TRetConsSitCTe(const std::string& versaoProt)
    : protCTe(versaoProt, "xmlns=\"" + std::string(kCTeNamespace) + "\"", "cteProc", "CTe")
{
}

bool TRetConsSitCTe::LerXml()
{
    if (XmlRetorno.empty()) return false;
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(XmlRetorno);
        const xml::TXmlNode raiz = doc.Root();
        if (!raiz) return false;
        versao = Trim(raiz.Attribute("versao"));
        verAplic = Tx(raiz, "verAplic");
        tpAmb = Ambiente(raiz);
        cUF = In(raiz, "cUF");
        nRec = Tx(raiz, "nRec");
        cStat = In(raiz, "cStat");
        xMotivo = Tx(raiz, "xMotivo");
        dhRecbto = Dh(raiz, "dhRecbto");
        chCTe = Tx(raiz, "chCTe");

        if (Em(cStat, {100, 101, 104, 150, 151, 155})) {
            if (const xml::TXmlNode prot = raiz.FindChild("protCTe")) {
                XMLprotCTe = prot.OuterXml();
                if (const xml::TXmlNode inf = prot.FindChild("infProt")) {
                    protCTe.tpAmb = StrToTREVuTipoAmbiente(Tx(inf, "tpAmb"));
                    protCTe.verAplic = Tx(inf, "verAplic");
                    protCTe.chDFe = Tx(inf, "chCTe");
                    protCTe.dhRecbto = Dh(inf, "dhRecbto");
                    protCTe.nProt = Tx(inf, "nProt");
                    protCTe.digVal = Tx(inf, "digVal");
                    protCTe.cStat = In(inf, "cStat");
                    protCTe.xMotivo = Tx(inf, "xMotivo");
                    // The authority's message stands in infFisco in the published layout; older
                    // replies put it in infProt itself.
                    const xml::TXmlNode fisco = inf.FindChild("infFisco");
                    const xml::TXmlNode msg = fisco ? fisco : inf;
                    protCTe.cMsg = In(msg, "cMsg");
                    protCTe.xMsg = Tx(msg, "xMsg");
                }
            }
        }

        retCancCTe.cStat = 0;
        if (Em(cStat, {101, 151, 155})) {
            if (const xml::TXmlNode canc = raiz.FindChild("infCanc")) {
                retCancCTe.tpAmb = Ambiente(canc);
                retCancCTe.verAplic = Tx(canc, "verAplic");
                retCancCTe.cStat = In(canc, "cStat");
                retCancCTe.xMotivo = Tx(canc, "xMotivo");
                retCancCTe.cUF = In(canc, "cUF");
                retCancCTe.chCTe = Tx(canc, "chCTe");
                retCancCTe.dhRecbto = Dh(canc, "dhRecbto");
                retCancCTe.nProt = Tx(canc, "nProt");
            }
        }

        procEventoCTe.Clear();
        for (xml::TXmlNode ev : raiz.Children("procEventoCTe")) {
            TRetEventoCTe& r = procEventoCTe.New().RetEventoCTe;
            r.XmlRetorno = ev.OuterXml();
            r.XML = r.XmlRetorno;
            if (!r.LerXml()) return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace cte
