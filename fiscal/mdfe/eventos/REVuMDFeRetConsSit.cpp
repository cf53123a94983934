#include "fiscal/mdfe/eventos/REVuMDFeRetConsSit.h"

#include "fiscal/mdfe/model/REVuMDFeClasses.h"

#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

#include <exception>

namespace mdfe {

namespace {

using enum TREVuTipoCampo;
using xml::TXmlNode;

std::string Txt(TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), tcStr).AsString(); }
int Int(TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), tcInt).AsInteger(); }
TDateTime DataHora(TXmlNode pai, std::string_view nome)
{
    return ObterConteudoTag(pai.FindChild(nome), tcDatHor).AsDateTime();
}
TREVuTipoAmbiente Ambiente(TXmlNode pai) { return StrToTREVuTipoAmbiente(Txt(pai, "tpAmb")); }

}  // namespace

TRetConsSitMDFe::TRetConsSitMDFe(const std::string& versaoProt)
    : protMDFe(versaoProt, "xmlns=\"" + std::string(kMDFeNamespace) + "\"", "mdfeProc", "MDFe")
{
}

bool TRetConsSitMDFe::LerXml()
{
    if (XmlRetorno.empty()) return false;
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(XmlRetorno);
        const TXmlNode raiz = doc.Root();
        if (!raiz) return false;
        versao = ObterConteudoAtributo(raiz, "versao");
        verAplic = Txt(raiz, "verAplic");
        tpAmb = Ambiente(raiz);
        cUF = Int(raiz, "cUF");
        cStat = Int(raiz, "cStat");
        xMotivo = Txt(raiz, "xMotivo");
        chMDFe = Txt(raiz, "chMDFe");

        if (cStat == 100 || cStat == 101 || cStat == 132) {
            if (const TXmlNode prot = raiz.FindChild("protMDFe")) {
                XMLprotMDFe = prot.OuterXml();
                if (const TXmlNode inf = prot.FindChild("infProt")) {
                    protMDFe.tpAmb = Ambiente(inf);
                    protMDFe.verAplic = Txt(inf, "verAplic");
                    protMDFe.chDFe = Txt(inf, "chMDFe");
                    protMDFe.dhRecbto = DataHora(inf, "dhRecbto");
                    protMDFe.nProt = Txt(inf, "nProt");
                    protMDFe.digVal = Txt(inf, "digVal");
                    protMDFe.cStat = Int(inf, "cStat");
                    protMDFe.xMotivo = Txt(inf, "xMotivo");
                    if (const TXmlNode fisco = inf.FindChild("infFisco")) {
                        protMDFe.cMsg = Int(fisco, "cMsg");
                        protMDFe.xMsg = Txt(fisco, "xMsg");
                    }
                }
                if (const TXmlNode infra = prot.FindChild("procInfraSA")) {
                    procInfraSA.nProtDTe = Txt(infra, "nProtDTe");
                    procInfraSA.dhProt = DataHora(infra, "dhProt");
                }
            }
        }

        m_procEventoMDFe = std::make_unique<TRetEventoMDFeCollection>();
        for (const TXmlNode ev : raiz.Children("procEventoMDFe")) {
            TRetEventoMDFe& r = m_procEventoMDFe->New().RetEventoMDFe;
            r.XmlRetorno = ev.OuterXml();
            r.XML = r.XmlRetorno;
            r.LerXml();
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace mdfe
