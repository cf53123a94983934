#include "fiscal/nfe/webservices/DEDiVAzRetEnvEvento.h"

#include "fiscal/nfe/webservices/DEDiVAzWebServicesInternal.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"

#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

namespace {

using nfe_webservices::AmbienteTag;
using nfe_webservices::InteiroTag;
using nfe_webservices::TextoTag;

TDateTime DataHora(const xml::TXmlNode& no, std::string_view nome)
{
    return no ? ObterDataHoraTag(no.FindChild(nome)).DataHora : TDateTime();
}

TREVuTipoEvento TipoEvento(const xml::TXmlNode& no)
{
    bool ok = false;
    const TREVuTipoEvento t = StrToTpEventoNFe(ok, TextoTag(no, "tpEvento"));
    return ok ? t : TREVuTipoEvento::teNaoMapeado;
}

} // namespace

bool TRetEventoNFe::LerXml()
{
    if (Trim(XmlRetorno).empty())
        return false;
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(XmlRetorno);
        const xml::TXmlNode raiz = doc.Root();
        const std::string nome = raiz.Name();
        retEvento.Clear();
        if (nome == "procEventoNFe" || nome == "envEvento") {
            versao = raiz.Attribute("versao");
            LerInfEvento(raiz.FindPath("evento/infEvento"));
            LerRetEnvEvento(raiz);
        } else if (nome == "NFeDFe") {
            // The consult's document: every procEventoNFe right under the root, each with its
            // evento and retEvento; the first gives the sent event.
            bool primeiro = true;
            for (const xml::TXmlNode& p : raiz.Children("procEventoNFe")) {
                if (primeiro) {
                    versao = p.Attribute("versao");
                    LerInfEvento(p.FindPath("evento/infEvento"));
                    primeiro = false;
                }
                for (const xml::TXmlNode& r : p.Children("retEvento"))
                    LerRetEvento(r.FindChild("infEvento"));
            }
        } else if (nome == "retEnvEvento") {
            LerRetEnvEvento(raiz);
        } else if (nome == "evento") {
            LerInfEvento(raiz.FindChild("infEvento"));
        }
        // A saved event keeps its signature inside its evento element; a bare evento carries it
        // right under the root.
        xml::TXmlNode sig = raiz.FindChild("Signature");
        if (!sig)
            sig = raiz.FindPath(nome == "NFeDFe" ? "procEventoNFe/evento/Signature" : "evento/Signature");
        if (sig) {
            signature.URI = sig.FindPath("SignedInfo/Reference").Attribute("URI");
            signature.DigestValue = TextoTag(sig.FindPath("SignedInfo/Reference"), "DigestValue");
            signature.SignatureValue = TextoTag(sig, "SignatureValue");
            signature.X509Certificate = TextoTag(sig.FindPath("KeyInfo/X509Data"), "X509Certificate");
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TRetEventoNFe::LerRetEnvEvento(const xml::TXmlNode& no)
{
    if (!no.Attribute("versao").empty())
        versao = no.Attribute("versao");
    idLote = ObterConteudoTag(no.FindChild("idLote"), TREVuTipoCampo::tcInt64).AsInt64();
    tpAmb = AmbienteTag(no, tpAmb);
    verAplic = TextoTag(no, "verAplic");
    cOrgao = InteiroTag(no, "cOrgao");
    cStat = InteiroTag(no, "cStat");
    xMotivo = TextoTag(no, "xMotivo");
    for (const xml::TXmlNode& r : no.Children("retEvento"))
        LerRetEvento(r.FindChild("infEvento"));
}

void TRetEventoNFe::LerRetEvento(const xml::TXmlNode& inf)
{
    if (!inf)
        return;
    TRetInfEvento& r = retEvento.New().RetInfEvento;
    r.XML = inf.OuterXml();
    r.Id = inf.Attribute("Id");
    r.tpAmb = AmbienteTag(inf, r.tpAmb);
    r.verAplic = TextoTag(inf, "verAplic");
    r.cOrgao = InteiroTag(inf, "cOrgao");
    r.cStat = InteiroTag(inf, "cStat");
    r.xMotivo = TextoTag(inf, "xMotivo");
    r.chNFe = TextoTag(inf, "chNFe");
    r.tpEvento = TipoEvento(inf);
    r.xEvento = TextoTag(inf, "xEvento");
    r.nSeqEvento = InteiroTag(inf, "nSeqEvento");
    r.CNPJDest = TextoTag(inf, "CNPJDest").empty() ? TextoTag(inf, "CPFDest") : TextoTag(inf, "CNPJDest");
    r.emailDest = TextoTag(inf, "emailDest");
    r.cOrgaoAutor = InteiroTag(inf, "cOrgaoAutor");
    r.dhRegEvento = DataHora(inf, "dhRegEvento");
    r.nProt = TextoTag(inf, "nProt");
    for (const xml::TXmlNode& p : inf.Children("chNFePend"))
        r.chNFePend.New().ChavePend = Trim(p.Text());
}

void TRetEventoNFe::LerInfEvento(const xml::TXmlNode& inf)
{
    if (!inf)
        return;
    InfEvento = TInfEvento();
    TInfEvento& e = InfEvento;
    e.id = inf.Attribute("Id");
    e.SetcOrgao(InteiroTag(inf, "cOrgao"));
    e.tpAmb = AmbienteTag(inf, e.tpAmb);
    e.CNPJ = TextoTag(inf, "CNPJ").empty() ? TextoTag(inf, "CPF") : TextoTag(inf, "CNPJ");
    e.chNFe = TextoTag(inf, "chNFe");
    e.dhEvento = DataHora(inf, "dhEvento");
    e.tpEvento = TipoEvento(inf);
    e.nSeqEvento = InteiroTag(inf, "nSeqEvento");
    e.versaoEvento = TextoTag(inf, "verEvento");
    if (const xml::TXmlNode det = inf.FindChild("detEvento"))
        LerDetEvento(det, e.tpEvento, e.detEvento);
}
