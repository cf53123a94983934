#include "fiscal/mdfe/eventos/REVuMDFeRetConsNaoEnc.h"

#include "fiscal/common/dfe/REVuXmlBase.h"
#include "platform/xml/XmlDocument.h"

#include <exception>

namespace mdfe {

namespace {

using enum TREVuTipoCampo;
using xml::TXmlNode;

std::string Txt(TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), tcStr).AsString(); }
int Int(TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), tcInt).AsInteger(); }

}  // namespace

bool TRetConsMDFeNaoEnc::LerXml()
{
    if (XmlRetorno.empty()) return false;
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(XmlRetorno);
        const TXmlNode raiz = doc.Root();
        if (!raiz) return true;
        versao = ObterConteudoAtributo(raiz, "versao");
        verAplic = Txt(raiz, "verAplic");
        tpAmb = StrToTREVuTipoAmbiente(Txt(raiz, "tpAmb"));
        cUF = Int(raiz, "cUF");
        cStat = Int(raiz, "cStat");
        xMotivo = Txt(raiz, "xMotivo");
        m_infMDFe = std::make_unique<TRetInfMDFeCollection>();
        for (const TXmlNode n : raiz.Children("infMDFe")) {
            TRetInfMDFeCollectionItem& item = m_infMDFe->New();
            item.chMDFe = Txt(n, "chMDFe");
            item.nProt = Txt(n, "nProt");
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace mdfe
