#include "fiscal/mdfe/eventos/REVuMDFeRetEnvEvento.h"

#include "fiscal/mdfe/conversions/dmdfeConversaoMDFe.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

#include <exception>

namespace mdfe {

namespace {

using T = TREVuTipoEvento;
using enum TREVuTipoCampo;
using xml::TXmlNode;

std::string Txt(TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), tcStr).AsString(); }
int Int(TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), tcInt).AsInteger(); }
Currency Valor(TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), tcDe2).AsCurrency(); }
TDateTime Data(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo)
{
    return ObterConteudoTag(pai.FindChild(nome), tipo).AsDateTime();
}
// The environment must be "1" or "2": anything else, its absence included, throws and ends the reading.
TREVuTipoAmbiente Ambiente(TXmlNode pai) { return StrToTREVuTipoAmbiente(Txt(pai, "tpAmb")); }
TREVuTipoEvento TipoEvento(TXmlNode pai)
{
    bool ok = false;
    return StrToTpEventoMDFe(ok, Txt(pai, "tpEvento"));
}
template <class E>
E Codigo(TXmlNode pai, std::string_view nome, E (*conversao)(bool&, std::string_view))
{
    bool ok = false;
    return conversao(ok, Txt(pai, nome));
}

// The element that holds the details of each type.
std::string_view GrupoDoTipo(T tipo)
{
    switch (tipo) {
    case T::teCancelamento: return "evCancMDFe";
    case T::teEncerramento: return "evEncMDFe";
    case T::teInclusaoCondutor: return "evIncCondutorMDFe";
    case T::teInclusaoDFe: return "evIncDFeMDFe";
    case T::tePagamentoOperacao: return "evPagtoOperMDFe";
    case T::teConfirmaServMDFe: return "evConfirmaServMDFe";
    case T::teAlteracaoPagtoServMDFe: return "evAlteracaoPagtoServMDFe";
    default: return {};
    }
}

void LerInfPag(TXmlNode n, TinfPagCollectionItem& p)
{
    p.xNome = Txt(n, "xNome");
    p.idEstrangeiro = Txt(n, "idEstrangeiro");
    p.CNPJCPF = ObterCNPJCPFTag(n);
    p.vContrato = Valor(n, "vContrato");
    p.indPag = Codigo(n, "indPag", StrToTIndPag);
    p.vAdiant = Valor(n, "vAdiant");
    if (const std::string ind = Txt(n, "indAntecipaAdiant"); !ind.empty()) {
        bool ok = false;
        p.indAntecipaAdiant = StrToIndicador(ok, ind);
    }
    p.tpAntecip = Codigo(n, "tpAntecip", StrToTtpAntecip);
    for (TXmlNode c : n.Children("Comp")) {
        TCompCollectionItem& comp = p.Comp.New();
        comp.tpComp = Codigo(c, "tpComp", StrToTComp);
        comp.vComp = Valor(c, "vComp");
        comp.xComp = Txt(c, "xComp");
    }
    // Instalments count only for a payment on credit.
    if (p.indPag == TIndPag::ipPrazo) {
        for (TXmlNode c : n.Children("infPrazo")) {
            TInfPrazoCollectionItem& pr = p.infPrazo.New();
            pr.nParcela = Int(c, "nParcela");
            pr.dVenc = Data(c, "dVenc", tcDat);
            pr.vParcela = Valor(c, "vParcela");
        }
    }
    if (TXmlNode b = n.FindChild("infBanc")) {
        p.infBanc.PIX = Txt(b, "PIX");
        p.infBanc.CNPJIPEF = Txt(b, "CNPJIPEF");
        p.infBanc.codBanco = Txt(b, "codBanco");
        p.infBanc.codAgencia = Txt(b, "codAgencia");
    }
}

// Whatever the type, the group holds its details under the same names.
void LerDetalhe(TXmlNode g, TDetEvento& d)
{
    d.descEvento = Txt(g, "descEvento");
    d.nProt = Txt(g, "nProt");
    d.dtEnc = Data(g, "dtEnc", tcDat);
    d.cUF = Int(g, "cUF");
    d.cMun = Int(g, "cMun");
    d.xJust = Txt(g, "xJust");
    if (TXmlNode c = g.FindChild("condutor")) {
        d.xNome = Txt(c, "xNome");
        d.CPF = Txt(c, "CPF");
    }
    if (Txt(g, "indEncPorTerceiro") == "1") d.indEncPorTerceiro = TIndicador::tiSim;
    d.cMunCarrega = Int(g, "cMunCarrega");
    d.xMunCarrega = Txt(g, "xMunCarrega");
    if (TXmlNode v = g.FindChild("infViagens")) {
        d.infViagens.qtdViagens = Int(v, "qtdViagens");
        d.infViagens.nroViagem = Int(v, "nroViagem");
    }
    for (TXmlNode n : g.Children("infDoc")) {
        TInfDocCollectionItem& doc = d.infDoc.New();
        doc.cMunDescarga = Int(n, "cMunDescarga");
        doc.xMunDescarga = Txt(n, "xMunDescarga");
        doc.chNFe = Txt(n, "chNFe");
    }
    for (TXmlNode n : g.Children("infPag")) LerInfPag(n, d.infPag.New());
}

}  // namespace

bool TRetEventoMDFe::LerXml()
{
    if (XmlRetorno.empty()) return false;
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(XmlRetorno);
        const TXmlNode raiz = doc.Root();
        if (!raiz) return false;
        const std::string nome = raiz.Name();
        if (nome == "procEventoMDFe") {
            versao = raiz.Attribute("versao");
            TXmlNode evento = raiz.FindChild("eventoMDFe");
            if (!evento) evento = raiz.FindChild("evento");
            if (!evento) return false;
            LerEvento(evento);
            LerSignature(evento.FindChild("Signature"), signature);
            if (TXmlNode ret = raiz.FindChild("retEventoMDFe")) LerRetornos(ret);
        } else if (nome == "retEventoMDFe") {
            LerRetornos(raiz);
        } else if (nome == "eventoMDFe" || nome == "evento") {
            LerEvento(raiz);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TRetEventoMDFe::LerEvento(TXmlNode evento)
{
    const TXmlNode inf = evento.FindChild("infEvento");
    if (!inf) return;
    TInfEvento& ev = InfEvento;
    ev.Id = ObterConteudoAtributo(inf, "Id");
    ev.SetcOrgao(Int(inf, "cOrgao"));
    ev.tpAmb = Ambiente(inf);
    ev.CNPJCPF = ObterCNPJCPFTag(inf);
    ev.chMDFe = Txt(inf, "chMDFe");
    ev.dhEvento = Data(inf, "dhEvento", tcDatHor);
    ev.tpEvento = TipoEvento(inf);
    ev.nSeqEvento = Int(inf, "nSeqEvento");
    ev.versaoEvento = Txt(inf, "verEvento");
    const TXmlNode det = inf.FindChild("detEvento");
    if (!det) return;
    ev.versaoEvento = ObterConteudoAtributo(det, "versaoEvento");
    const std::string_view grupo = GrupoDoTipo(ev.tpEvento);
    if (grupo.empty()) return;
    if (const TXmlNode g = det.FindChild(grupo)) LerDetalhe(g, ev.detEvento);
}

void TRetEventoMDFe::LerRetornos(TXmlNode retEventoMDFe)
{
    for (TXmlNode inf : retEventoMDFe.Children("infEvento")) {
        TRetInfEvento& r = retEvento.New().RetInfEvento;
        r.XML = inf.OuterXml();
        r.Id = ObterConteudoAtributo(inf, "Id");
        r.tpAmb = Ambiente(inf);
        r.verAplic = Txt(inf, "verAplic");
        r.cOrgao = Int(inf, "cOrgao");
        r.cStat = Int(inf, "cStat");
        r.xMotivo = Txt(inf, "xMotivo");
        r.chMDFe = Txt(inf, "chMDFe");
        r.tpEvento = TipoEvento(inf);
        r.xEvento = Txt(inf, "xEvento");
        r.nSeqEvento = Int(inf, "nSeqEvento");
        r.dhRegEvento = Data(inf, "dhRegEvento", tcDatHor);
        r.nProt = Txt(inf, "nProt");
        tpAmb = r.tpAmb;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
    }
}

}  // namespace mdfe
