#include "fiscal/nfe/webservices/DEDiVAzRetEnvEvento.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"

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

TDateTime DataHora(const xml::TXmlNode& no, std::string_view nome)
{
    return no ? ObterDataHoraTag(no.FindChild(nome)).DataHora : TDateTime();
}

TREVuTipoAmbiente Ambiente(const xml::TXmlNode& no, TREVuTipoAmbiente atual)
{
    bool ok = false;
    const TREVuTipoAmbiente a = StrToTpAmb(ok, Texto(no, "tpAmb"));
    return ok ? a : atual;
}

TREVuTipoEvento TipoEvento(const xml::TXmlNode& no)
{
    bool ok = false;
    const TREVuTipoEvento t = StrToTpEventoNFe(ok, Texto(no, "tpEvento"));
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
        if (const xml::TXmlNode sig = raiz.FindChild("Signature")) {
            signature.URI = sig.FindPath("SignedInfo/Reference").Attribute("URI");
            signature.DigestValue = Texto(sig.FindPath("SignedInfo/Reference"), "DigestValue");
            signature.SignatureValue = Texto(sig, "SignatureValue");
            signature.X509Certificate = Texto(sig.FindPath("KeyInfo/X509Data"), "X509Certificate");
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
    tpAmb = Ambiente(no, tpAmb);
    verAplic = Texto(no, "verAplic");
    cOrgao = Inteiro(no, "cOrgao");
    cStat = Inteiro(no, "cStat");
    xMotivo = Texto(no, "xMotivo");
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
    r.tpAmb = Ambiente(inf, r.tpAmb);
    r.verAplic = Texto(inf, "verAplic");
    r.cOrgao = Inteiro(inf, "cOrgao");
    r.cStat = Inteiro(inf, "cStat");
    r.xMotivo = Texto(inf, "xMotivo");
    r.chNFe = Texto(inf, "chNFe");
    r.tpEvento = TipoEvento(inf);
    r.xEvento = Texto(inf, "xEvento");
    r.nSeqEvento = Inteiro(inf, "nSeqEvento");
    r.CNPJDest = Texto(inf, "CNPJDest").empty() ? Texto(inf, "CPFDest") : Texto(inf, "CNPJDest");
    r.emailDest = Texto(inf, "emailDest");
    r.cOrgaoAutor = Inteiro(inf, "cOrgaoAutor");
    r.dhRegEvento = DataHora(inf, "dhRegEvento");
    r.nProt = Texto(inf, "nProt");
    for (const xml::TXmlNode& p : inf.Children("chNFePend"))
        r.chNFePend.New().ChavePend = Trim(p.Text());
}

void TRetEventoNFe::LerInfEvento(const xml::TXmlNode& inf)
{
    if (!inf)
        return;
    TInfEvento& e = InfEvento;
    e.id = inf.Attribute("Id");
    e.SetcOrgao(Inteiro(inf, "cOrgao"));
    e.tpAmb = Ambiente(inf, e.tpAmb);
    e.CNPJ = Texto(inf, "CNPJ").empty() ? Texto(inf, "CPF") : Texto(inf, "CNPJ");
    e.chNFe = Texto(inf, "chNFe");
    e.dhEvento = DataHora(inf, "dhEvento");
    e.tpEvento = TipoEvento(inf);
    e.nSeqEvento = Inteiro(inf, "nSeqEvento");
    e.versaoEvento = Texto(inf, "verEvento");
    const xml::TXmlNode det = inf.FindChild("detEvento");
    if (!det)
        return;
    TDetEvento& d = e.detEvento;
    d.versao = det.Attribute("versao");
    d.descEvento = Texto(det, "descEvento");
    d.xCorrecao = Texto(det, "xCorrecao");
    d.SetxCondUso(Texto(det, "xCondUso"));
    d.nProt = Texto(det, "nProt");
    d.xJust = Texto(det, "xJust");
    d.cOrgaoAutor = Inteiro(det, "cOrgaoAutor");
    d.verAplic = Texto(det, "verAplic");
    d.chNFeRef = Texto(det, "chNFeRef");
    d.nProtEvento = Texto(det, "nProtEvento");
    d.idPedidoCancelado = Texto(det, "idPedidoCancelado");
}
