#include "fiscal/cte/xml/REVuCTeXmlReader.h"

#include "fiscal/cte/xml/REVuCTeXmlReaderLeitura.h"

#include "fiscal/common/dfe/REVuDFeTabelas.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

namespace leitura {

std::string Texto(xml::TXmlNode pai, std::string_view nome)
{
    return ObterConteudoTag(Filho(pai, nome), TREVuTipoCampo::tcStr).AsString();
}

int Inteiro(xml::TXmlNode pai, std::string_view nome)
{
    return ObterConteudoTag(Filho(pai, nome), TREVuTipoCampo::tcInt).AsInteger();
}

int InteiroTexto(xml::TXmlNode pai, std::string_view nome)
{
    const std::string t = Texto(pai, nome);
    return t.empty() ? 0 : StrToInt(t);
}

Currency Moeda(xml::TXmlNode pai, std::string_view nome)
{
    return ObterConteudoTag(Filho(pai, nome), TREVuTipoCampo::tcDe10).AsCurrency();
}

double Numero(xml::TXmlNode pai, std::string_view nome)
{
    return ObterConteudoTag(Filho(pai, nome), TREVuTipoCampo::tcDe10).AsFloat();
}

TDateTime Data(xml::TXmlNode pai, std::string_view nome)
{
    return ObterDataHoraTag(Filho(pai, nome)).DataHora;
}

TDateTime Hora(xml::TXmlNode pai, std::string_view nome)
{
    return ObterConteudoTag(Filho(pai, nome), TREVuTipoCampo::tcHor).AsDateTime();
}

}  // namespace leitura

using namespace leitura;

namespace {

// The wrappers of an authorised document and the element each holds (names compared exactly).
struct TWrapper {
    std::string_view raiz, documento;
};
constexpr TWrapper kWrappers[] = {
    {"cteProc", "CTe"}, {"cteOSProc", "CTeOS"}, {"cteSimpProc", "CTeSimp"}, {"GTVeProc", "GTVe"}};

}  // namespace

bool TCTeXmlReader::LerXml()
{
    if (!m_cte) throw EREVuException("Destino não informado, informe a classe [TCTe] de destino.");
    if (Arquivo.empty()) throw EREVuException("Arquivo Xml do CTe não carregado.");
    ListaDeAlertas.Clear();  // every refused value raises; nothing is left to list

    CarregarDocumento();
    const xml::TXmlNode raiz = Document().Root();

    xml::TXmlNode documento = raiz;
    for (const TWrapper& w : kWrappers) {
        if (raiz.Name() != w.raiz) continue;
        if (const xml::TXmlNode prot = Filho(raiz, "protCTe")) LerProtCTe(prot);
        documento = Filho(raiz, w.documento);
        break;
    }

    const xml::TXmlNode infCte = Filho(documento, "infCte");
    if (!infCte) throw EREVuException("Arquivo Xml incorreto.");
    if (!infCte.HasAttribute("Id")) throw EREVuException("Não encontrei o atributo: Id.");
    m_cte->infCTe.Id = infCte.Attribute("Id");
    if (!infCte.HasAttribute("versao")) throw EREVuException("Não encontrei o atributo: versão.");
    // The decimal rule of every other value, but a version that is not a number is refused.
    const std::string versao = StringReplace(Trim(infCte.Attribute("versao")), ",", ".", rfReplaceAll);
    m_cte->infCTe.versao = StrToFloat(versao, TFormatSettings::Invariant());

    LerInfCte(infCte);
    LerInfCTeSupl(Filho(documento, "infCTeSupl"));
    LerAssinatura(Filho(documento, "Signature"));
    return true;
}

void TCTeXmlReader::LerProtCTe(xml::TXmlNode protCTe)
{
    const xml::TXmlNode inf = Filho(protCTe, "infProt");
    if (!inf) return;
    TProcCTe& p = m_cte->procCTe;
    p.tpAmb = StrToTREVuTipoAmbiente(Texto(inf, "tpAmb"));
    p.verAplic = Texto(inf, "verAplic");
    p.chCTe = Texto(inf, "chCTe");
    p.dhRecbto = Data(inf, "dhRecbto");
    p.nProt = Texto(inf, "nProt");
    p.digVal = Texto(inf, "digVal");
    p.cStat = Inteiro(inf, "cStat");
    p.xMotivo = Texto(inf, "xMotivo");

    // The schema puts the authority's message in an infFisco after infProt; some replies carry it
    // inside infProt, in an infFisco or loose among its children.
    xml::TXmlNode fisco = Filho(protCTe, "infFisco");
    if (!fisco) fisco = Filho(inf, "infFisco");
    if (!fisco && (Filho(inf, "cMsg") || Filho(inf, "xMsg"))) fisco = inf;
    if (fisco) {
        p.cMsg = Inteiro(fisco, "cMsg");
        p.xMsg = Texto(fisco, "xMsg");
    }
}

void TCTeXmlReader::LerInfCte(xml::TXmlNode infCte)
{
    LerIde(Filho(infCte, "ide"));
    const TIde& ide = m_cte->ide;
    if (ide.tpCTe == TdcteTipoCTe::tcGTVe)
        LerGTVe(infCte);
    else if (ide.tpCTe == TdcteTipoCTe::tcCTeSimp || ide.tpCTe == TdcteTipoCTe::tcSubstCTeSimpl)
        LerCTeSimp(infCte);
    else if (ide.modelo == 57)
        LerCTe(infCte);
    else
        LerCTeOS(infCte);
}

void TCTeXmlReader::LerCTe(xml::TXmlNode infCte)
{
    LerCompl(Filho(infCte, "compl"));
    LerEmit(Filho(infCte, "emit"));
    LerRem(Filho(infCte, "rem"));
    LerExped(Filho(infCte, "exped"));
    LerReceb(Filho(infCte, "receb"));
    LerDest(Filho(infCte, "dest"));
    LerVPrest(Filho(infCte, "vPrest"));
    LerImp(Filho(infCte, "imp"));
    LerPgtoVinc(Filho(infCte, "pgtoVinc"));
    LerInfCTeNorm(Filho(infCte, "infCTeNorm"));
    LerInfCteComp(infCte);
    LerInfCteAnu(Filho(infCte, "infCteAnu"));
    LerAutXML(infCte);
    LerInfRespTec(Filho(infCte, "infRespTec"));
}

void TCTeXmlReader::LerCTeOS(xml::TXmlNode infCte)
{
    LerCompl(Filho(infCte, "compl"));
    LerEmit(Filho(infCte, "emit"));
    LerToma(Filho(infCte, "toma"));
    LerVPrest(Filho(infCte, "vPrest"));
    LerImp(Filho(infCte, "imp"));
    LerPgtoVinc(Filho(infCte, "pgtoVinc"));
    LerInfCTeNorm(Filho(infCte, "infCTeNorm"));
    LerInfCteComp(infCte);
    LerAutXML(infCte);
    LerInfRespTec(Filho(infCte, "infRespTec"));
}

void TCTeXmlReader::LerGTVe(xml::TXmlNode infCte)
{
    LerCompl(Filho(infCte, "compl"));
    LerEmit(Filho(infCte, "emit"));
    LerRem(Filho(infCte, "rem"));
    LerDest(Filho(infCte, "dest"));
    LerEnderEmit(Filho(infCte, "origem"), m_cte->origem);
    LerEnderEmit(Filho(infCte, "destino"), m_cte->destino);
    LerDetGTV(Filho(infCte, "detGTV"));
    LerAutXML(infCte);
    LerInfRespTec(Filho(infCte, "infRespTec"));
}

void TCTeXmlReader::LerCTeSimp(xml::TXmlNode infCte)
{
    LerCompl(Filho(infCte, "compl"));
    LerEmit(Filho(infCte, "emit"));
    LerToma(Filho(infCte, "toma"));
    LerInfCarga(Filho(infCte, "infCarga"), m_cte->infCarga);
    LerDet(infCte);
    LerInfModal(Filho(infCte, "infModal"));
    LerCobr(Filho(infCte, "cobr"), m_cte->cobr);
    LerInfCteSub(Filho(infCte, "infCteSub"), m_cte->infCteSub);
    LerImp(Filho(infCte, "imp"));
    LerPgtoVinc(Filho(infCte, "pgtoVinc"));
    LerTotal(Filho(infCte, "total"));
    LerAutXML(infCte);
    LerInfRespTec(Filho(infCte, "infRespTec"));
}

void TCTeXmlReader::LerInfCTeSupl(xml::TXmlNode infCTeSupl)
{
    if (!infCTeSupl) return;
    // The parser hands over a CDATA section's content; a QR text escaped as plain text may still
    // carry the markers.
    m_cte->infCTeSupl.qrCodCTe = RemoverCDATA(Texto(infCTeSupl, "qrCodCTe"));
}

void TCTeXmlReader::LerAssinatura(xml::TXmlNode signature)
{
    if (!signature) return;
    TSignature& s = m_cte->signature;
    if (const xml::TXmlNode ref = Filho(Filho(signature, "SignedInfo"), "Reference")) {
        s.URI = ref.Attribute("URI");
        s.DigestValue = Texto(ref, "DigestValue");
    }
    s.SignatureValue = Texto(signature, "SignatureValue");
    if (const xml::TXmlNode x509 = Filho(Filho(signature, "KeyInfo"), "X509Data"))
        s.X509Certificate = Texto(x509, "X509Certificate");
}

}  // namespace cte
