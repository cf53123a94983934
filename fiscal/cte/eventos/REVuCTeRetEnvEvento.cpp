#include "fiscal/cte/eventos/REVuCTeRetEnvEvento.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

#include <exception>

namespace cte {

namespace {

using T = TREVuTipoEvento;
using C = TREVuTipoCampo;

// The typed values of the direct child `nome` of `pai`.
std::string Tx(xml::TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), C::tcStr).AsString(); }
int In(xml::TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), C::tcInt).AsInteger(); }
Currency Va(xml::TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), C::tcDe2).AsCurrency(); }
double Nu(xml::TXmlNode pai, std::string_view nome, C tipo) { return ObterConteudoTag(pai.FindChild(nome), tipo).AsFloat(); }
TDateTime Dh(xml::TXmlNode pai, std::string_view nome)
{
    return ObterConteudoTag(pai.FindChild(nome), C::tcDatHor).AsDateTime();
}
bool Tem(xml::TXmlNode pai, std::string_view nome) { return static_cast<bool>(pai.FindChild(nome)); }

template <class Conv>
auto Codigo(Conv conv, const std::string& s)
{
    bool ok = false;
    return conv(ok, s);
}

// The element that holds the details of each type.
std::string_view GrupoDoTipo(T tipo)
{
    switch (tipo) {
    case T::teCCe: return "evCCeCTe";
    case T::teCancelamento: return "evCancCTe";
    case T::teEPEC: return "evEPECCTe";
    case T::teMultiModal: return "evRegMultimodal";
    case T::tePrestDesacordo: return "evPrestDesacordo";
    case T::teGTV: return "evGTV";
    case T::teMDFeAutorizado2: return "evCTeAutorizadoMDFe";
    case T::teComprEntrega: return "evCECTe";
    case T::teCancComprEntrega: return "evCancCECTe";
    case T::teCancPrestDesacordo: return "evCancPrestDesacordo";
    case T::teInsucessoEntregaCTe: return "evIECTe";
    case T::teCancInsucessoEntregaCTe: return "evCancIECTe";
    case T::teRegistroPassagemMDFe: return "evCTeRegPassagemAutoMDFe";
    case T::teVinculoPgto: return "evVincPgto";
    case T::teCancVinculoPgto: return "evCancVincPgto";
    default: return {};
    }
}

void LerParte(xml::TXmlNode g, TInfRemDest& p)
{
    if (!g) return;
    p.CNPJCPF = ObterCNPJCPFTag(g);
    p.IE = Tx(g, "IE");
    p.UF = Tx(g, "UF");
    p.xNome = Tx(g, "xNome");
}

// Whatever the type, the details its group holds among its direct children.
void LerDetalhe(xml::TXmlNode g, TDetEvento& d)
{
    const auto texto = [&](std::string_view nome, std::string& campo) {
        if (Tem(g, nome)) campo = Tx(g, nome);
    };
    texto("descEvento", d.descEvento);
    texto("nProt", d.nProt);
    texto("xJust", d.xJust);
    texto("UF", d.UF);
    texto("IE", d.IE);
    texto("UFIni", d.UFIni);
    texto("UFFim", d.UFFim);
    texto("nDoc", d.nDoc);
    texto("xNome", d.xNome);
    texto("hashEntrega", d.hashEntrega);
    texto("nProtCE", d.nProtCE);
    texto("xJustMotivo", d.xJustMotivo);
    texto("hashTentativaEntrega", d.hashTentativaEntrega);
    texto("nProtIE", d.nProtIE);
    texto("xUnidFiscal", d.xUnidFiscal);
    texto("CPFFunc", d.CPFFunc);
    texto("xFunc", d.xFunc);
    texto("tpTransm", d.tpTransm);
    texto("tpSentido", d.tpSentido);
    texto("placa", d.placa);
    texto("SegCodBarras", d.SegCodBarras);
    texto("chMDFe", d.chMDFe);
    texto("nProtVincPgto", d.nProtVincPgto);

    if (Tem(g, "vICMS")) d.vICMS = Va(g, "vICMS");
    if (Tem(g, "vICMSST")) d.vICMSST = Va(g, "vICMSST");
    if (Tem(g, "vTPrest")) d.vTPrest = Va(g, "vTPrest");
    if (Tem(g, "vCarga")) d.vCarga = Va(g, "vCarga");
    if (Tem(g, "latitude")) d.latitude = Nu(g, "latitude", C::tcDe6);
    if (Tem(g, "longitude")) d.longitude = Nu(g, "longitude", C::tcDe6);
    if (Tem(g, "dhEntrega")) d.dhEntrega = Dh(g, "dhEntrega");
    if (Tem(g, "dhHashEntrega")) d.dhHashEntrega = Dh(g, "dhHashEntrega");
    if (Tem(g, "dhTentativaEntrega")) d.dhTentativaEntrega = Dh(g, "dhTentativaEntrega");
    if (Tem(g, "dhHashTentativaEntrega")) d.dhHashTentativaEntrega = Dh(g, "dhHashTentativaEntrega");
    if (Tem(g, "dhPass")) d.dhPass = Dh(g, "dhPass");
    if (Tem(g, "nTentativa")) d.nTentativa = In(g, "nTentativa");
    if (Tem(g, "cUFTransito")) d.cUFTransito = In(g, "cUFTransito");
    if (Tem(g, "cUnidFiscal")) d.cUnidFiscal = In(g, "cUnidFiscal");
    if (Tem(g, "toma")) d.toma = Codigo(StrToToma, Tx(g, "toma"));
    if (Tem(g, "modal")) d.modal = Codigo(StrToTpModal, Tx(g, "modal"));
    if (Tem(g, "tpMotivo")) d.tpMotivo = Codigo(StrToTpMotivoCTe, Tx(g, "tpMotivo"));
    if (Tem(g, "CNPJ") || Tem(g, "CPF")) d.CNPJCPF = ObterCNPJCPFTag(g);
    d.xOBS = Tx(g, "xOBS");
    if (d.xOBS.empty()) d.xOBS = Tx(g, "xObs");

    for (xml::TXmlNode c : g.Children("infCorrecao")) {
        TInfCorrecaoCollectionItem& i = d.infCorrecao.New();
        i.grupoAlterado = Tx(c, "grupoAlterado");
        i.campoAlterado = Tx(c, "campoAlterado");
        i.valorAlterado = Tx(c, "valorAlterado");
        i.nroItemAlterado = In(c, "nroItemAlterado");
    }
    for (xml::TXmlNode c : g.Children("infGTV")) {
        TInfGTVCollectionItem& i = d.infGTV.New();
        i.nDoc = Tx(c, "nDoc");
        i.id = Tx(c, "id");
        i.serie = Tx(c, "serie");
        i.subserie = Tx(c, "subserie");
        i.dEmi = ObterConteudoTag(c.FindChild("dEmi"), C::tcDat).AsDateTime();
        i.nDV = In(c, "nDV");
        i.qCarga = ObterConteudoTag(c.FindChild("qCarga"), C::tcDe4).AsCurrency();
        i.placa = Tx(c, "placa");
        i.UF = Tx(c, "UF");
        i.RNTRC = Tx(c, "RNTRC");
        for (xml::TXmlNode e : c.Children("infEspecie")) {
            TInfEspecieCollectionItem& s = i.infEspecie.New();
            s.tpEspecie = Codigo(StrToTpEspecie, Tx(e, "tpEspecie"));
            s.vEspecie = Va(e, "vEspecie");
        }
        LerParte(c.FindChild("rem"), i.rem);
        LerParte(c.FindChild("dest"), i.dest);
    }
    for (xml::TXmlNode c : g.Children("infEntrega")) d.infEntrega.New().chNFe = Tx(c, "chNFe");
    if (xml::TXmlNode m = g.FindChild("MDFe")) {
        d.MDFe.chMDFe = Tx(m, "chMDFe");
        d.MDFe.modal = Codigo(StrToTpModal, Tx(m, "modal"));
        d.MDFe.dhEmi = Dh(m, "dhEmi");
        d.MDFe.nProt = Tx(m, "nProt");
        d.MDFe.dhRecbto = Dh(m, "dhRecbto");
    }
    LerParte(g.FindChild("emit"), d.emit);
    if (xml::TXmlNode p = g.FindChild("pgto")) {
        d.pgto.nPag = StrToIntDef(ObterConteudoAtributo(p, "nPag"), 0);
        d.pgto.idTransacao = ObterConteudoAtributo(p, "idTransacao");
        d.pgto.tpMeioPgto = Tx(p, "tpMeioPgto");
        d.pgto.CNPJReceb = Tx(p, "CNPJReceb");
        d.pgto.CNPJBasePSP = Tx(p, "CNPJBasePSP");
    }
}

}  // namespace

bool TRetEventoCTe::LerXml()
{
    if (XmlRetorno.empty()) return false;
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(XmlRetorno);
        const xml::TXmlNode raiz = doc.Root();
        if (!raiz) return false;
        const std::string nome = raiz.Name();
        if (nome == "procEventoCTe") {
            versao = raiz.Attribute("versao");
            xml::TXmlNode evento = raiz.FindChild("eventoCTe");
            if (!evento) evento = raiz.FindChild("evento");
            if (!evento) throw Exception("procEventoCTe sem o evento");
            LerEvento(evento);
            if (xml::TXmlNode ret = raiz.FindChild("retEventoCTe")) LerRetornos(ret);
        } else if (nome == "retEventoCTe") {
            LerRetornos(raiz);
        } else if (nome == "eventoCTe" || nome == "evento") {
            LerEvento(raiz);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TRetEventoCTe::LerEvento(xml::TXmlNode evento)
{
    LerSignature(evento.FindChild("Signature"), signature);
    const xml::TXmlNode inf = evento.FindChild("infEvento");
    if (!inf) return;
    TInfEvento& ev = InfEvento;
    ev.Id = inf.Attribute("Id");
    ev.tpAmb = Codigo(StrToTpAmb, Tx(inf, "tpAmb"));
    ev.SetcOrgao(In(inf, "cOrgao"));
    ev.CNPJ = ObterCNPJCPFTag(inf);
    ev.chCTe = Tx(inf, "chCTe");
    ev.dhEvento = Dh(inf, "dhEvento");
    ev.tpEvento = LerTipoEventoCTe(Tx(inf, "tpEvento"));
    ev.nSeqEvento = In(inf, "nSeqEvento");
    const xml::TXmlNode det = inf.FindChild("detEvento");
    if (!det) return;
    ev.versaoEvento = det.Attribute("versaoEvento");
    const std::string_view grupo = GrupoDoTipo(ev.tpEvento);
    if (grupo.empty()) return;
    if (const xml::TXmlNode g = det.FindChild(grupo)) LerDetalhe(g, ev.detEvento);
}

void TRetEventoCTe::LerRetornos(xml::TXmlNode retEventoCTe)
{
    for (xml::TXmlNode inf : retEventoCTe.Children("infEvento")) {
        TRetInfEvento& r = retEvento.New().RetInfEvento;
        r.XML = inf.OuterXml();
        r.Id = inf.Attribute("Id");
        r.tpAmb = Codigo(StrToTpAmb, Tx(inf, "tpAmb"));
        r.verAplic = Tx(inf, "verAplic");
        r.cOrgao = In(inf, "cOrgao");
        r.cStat = In(inf, "cStat");
        r.xMotivo = Tx(inf, "xMotivo");
        r.chCTe = Tx(inf, "chCTe");
        r.tpEvento = LerTipoEventoCTe(Tx(inf, "tpEvento"));
        r.xEvento = Tx(inf, "xEvento");
        r.nSeqEvento = In(inf, "nSeqEvento");
        r.CNPJDest = Tx(inf, "CNPJDest");
        r.dhRegEvento = Dh(inf, "dhRegEvento");
        r.nProt = Tx(inf, "nProt");
        tpAmb = r.tpAmb;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
    }
}

}  // namespace cte
