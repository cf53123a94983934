// The detail groups of the event types inside detEvento.
#include "fiscal/cte/eventos/REVuCTeEnvEvento.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

namespace {
constexpr auto tcStr = TREVuTipoCampo::tcStr;
constexpr auto tcInt = TREVuTipoCampo::tcInt;
constexpr auto tcDat = TREVuTipoCampo::tcDat;
constexpr auto tcDe2 = TREVuTipoCampo::tcDe2;
constexpr auto tcDe4 = TREVuTipoCampo::tcDe4;
constexpr auto tcDe6 = TREVuTipoCampo::tcDe6;

constexpr int kMaximoCorrecoes = 990;
constexpr int kMaximoGTV = 990;
constexpr int kMaximoEntregas = 2000;
}  // namespace

// --- Correction letter -------------------------------------------------------------------------------

void TEventoCTe::GerarEvCCeCTe(xml::TXmlNode det, const TInfEvento& ev)
{
    xml::TXmlNode g = CreateElement(det, "evCCeCTe");
    GerarDescEvento(g, "HP19", ev);
    GerarInfCorrecao(g, ev.detEvento.infCorrecao);
    AddNode(g, tcStr, "HP20a", "xCondUso", 1, 5000, 1, ev.detEvento.xCondUso());
}

void TEventoCTe::GerarInfCorrecao(xml::TXmlNode grupo, const TInfCorrecaoCollection& lista)
{
    for (const TInfCorrecaoCollectionItem& c : lista) {
        xml::TXmlNode inf = CreateElement(grupo, "infCorrecao");
        AddNode(inf, tcStr, "EP04", "grupoAlterado", 1, 20, 1, c.grupoAlterado);
        AddNode(inf, tcStr, "EP05", "campoAlterado", 1, 20, 1, c.campoAlterado);
        AddNode(inf, tcStr, "EP06", "valorAlterado", 1, 500, 1, c.valorAlterado);
        AddNode(inf, tcInt, "EP07", "nroItemAlterado", 2, 2, 0, c.nroItemAlterado);
    }
    AlertaOcorrencias(lista.Count(), kMaximoCorrecoes, "infCorrecao");
}

// --- Cancellation, multimodal registration, disagreement and the cancellations -----------------------

void TEventoCTe::GerarEvCancCTe(xml::TXmlNode det, const TInfEvento& ev)
{
    xml::TXmlNode g = CreateElement(det, "evCancCTe");
    GerarDescEvento(g, "EP02", ev);
    AddNode(g, tcStr, "EP03", "nProt", 15, 15, 1, ev.detEvento.nProt);
    AddNode(g, tcStr, "EP04", "xJust", 15, 255, 1, ev.detEvento.xJust);
}

void TEventoCTe::GerarEvRegMultimodal(xml::TXmlNode det, const TInfEvento& ev)
{
    xml::TXmlNode g = CreateElement(det, "evRegMultimodal");
    GerarDescEvento(g, "HP19", ev);
    AddNode(g, tcStr, "EP03", "xRegistro", 15, 1000, 1, ev.detEvento.xRegistro);
    AddNode(g, tcStr, "EP04", "nDoc", 1, 43, 0, ev.detEvento.nDoc);
}

void TEventoCTe::GerarEvPrestDesacordo(xml::TXmlNode det, const TInfEvento& ev)
{
    xml::TXmlNode g = CreateElement(det, "evPrestDesacordo");
    GerarDescEvento(g, "EP02", ev);
    AddNode(g, tcStr, "EP03", "indDesacordoOper", 1, 1, 1, "1");
    AddNode(g, tcStr, "EP04", "xObs", 15, 255, 1, ev.detEvento.xOBS);
}

void TEventoCTe::GerarEvCancPrestDesacordo(xml::TXmlNode det, const TInfEvento& ev)
{
    xml::TXmlNode g = CreateElement(det, "evCancPrestDesacordo");
    GerarDescEvento(g, "EP02", ev);
    AddNode(g, tcStr, "EP03", "nProtEvPrestDes", 1, 15, 1, ev.detEvento.nProt);
}

void TEventoCTe::GerarEvCancCECTe(xml::TXmlNode det, const TInfEvento& ev)
{
    xml::TXmlNode g = CreateElement(det, "evCancCECTe");
    GerarDescEvento(g, "IP02", ev);
    AddNode(g, tcStr, "IP03", "nProt", 15, 15, 1, ev.detEvento.nProt);
    AddNode(g, tcStr, "IP04", "nProtCE", 15, 15, 1, ev.detEvento.nProtCE);
}

void TEventoCTe::GerarEvCancIECTe(xml::TXmlNode det, const TInfEvento& ev)
{
    xml::TXmlNode g = CreateElement(det, "evCancIECTe");
    GerarDescEvento(g, "IP02", ev);
    AddNode(g, tcStr, "IP03", "nProt", 15, 15, 1, ev.detEvento.nProt);
    AddNode(g, tcStr, "IP04", "nProtIE", 15, 15, 1, ev.detEvento.nProtIE);
}

void TEventoCTe::GerarEvCancVincPgto(xml::TXmlNode det, const TInfEvento& ev)
{
    xml::TXmlNode g = CreateElement(det, "evCancVincPgto");
    GerarDescEvento(g, "EP02", ev);
    AddNode(g, tcStr, "EP03", "nProt", 15, 15, 1, ev.detEvento.nProt);
    AddNode(g, tcStr, "EP04", "nProtVincPgto", 15, 15, 1, ev.detEvento.nProtVincPgto);
}

// --- EPEC ----------------------------------------------------------------------------------------------

void TEventoCTe::GerarEvEPECCTe(xml::TXmlNode det, const TInfEvento& ev)
{
    const TDetEvento& d = ev.detEvento;
    xml::TXmlNode g = CreateElement(det, "evEPECCTe");
    GerarDescEvento(g, "EP02", ev);
    AddNode(g, tcStr, "EP04", "xJust", 15, 255, 1, d.xJust);
    AddNode(g, tcDe2, "EP05", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
    AddNode(g, tcDe2, "EP05", "vICMSST", 1, 15, 1, d.vICMSST, "Valor do ICMS");
    AddNode(g, tcDe2, "EP06", "vTPrest", 1, 15, 1, d.vTPrest, "Valor total da prestação do serviço");
    AddNode(g, tcDe2, "EP07", "vCarga", 1, 15, 1, d.vCarga, "Valor total da mercadoria");
    GerarEvEPECToma4(g, d);
    AddNode(g, tcStr, "EP14", "modal", 2, 2, 1, TpModalToStr(d.modal), "Tipo de Modal");
    GerarUF(g, "EP15", "UFIni", d.UFIni);
    GerarUF(g, "EP16", "UFFim", d.UFFim);
    if (VersaoDF != TVersaoCTe::ve200) {
        AddNode(g, tcStr, "EP17", "tpCTe", 1, 1, 1, "0", "Tipo do Conhecimento");
        AddNode(g, tcStr, "EP18", "dhEmi", 25, 25, 1, DataHoraComFuso(d.dhEmi, d.UF, "dhEmi"), "Data de emissão");
    }
}

void TEventoCTe::GerarEvEPECToma4(xml::TXmlNode grupo, const TDetEvento& d)
{
    xml::TXmlNode t = CreateElement(grupo, VersaoDF == TVersaoCTe::ve200 ? "toma04" : "toma4");
    AddNode(t, tcStr, "EP09", "toma", 1, 1, 1, TomaToStr(d.toma), "Tomador do Serviço");
    GerarUF(t, "EP10", "UF", d.UF);
    AddNodeCNPJCPF(t, "EP11", "EP12", d.CNPJCPF);
    GerarIE(t, "EP13", d.IE, d.UF);
}

// --- GTV information -----------------------------------------------------------------------------------

void TEventoCTe::GerarEvGTV(xml::TXmlNode det, const TInfEvento& ev)
{
    xml::TXmlNode g = CreateElement(det, "evGTV");
    GerarDescEvento(g, "EP02", ev);
    for (const TInfGTVCollectionItem& gtv : ev.detEvento.infGTV) GerarInfGTV(g, gtv);
    AlertaOcorrencias(ev.detEvento.infGTV.Count(), kMaximoGTV, "infGTV");
}

void TEventoCTe::GerarInfGTV(xml::TXmlNode grupo, const TInfGTVCollectionItem& gtv)
{
    xml::TXmlNode inf = CreateElement(grupo, "infGTV");
    AddNode(inf, tcStr, "EP04", "nDoc", 20, 20, 1, gtv.nDoc);
    AddNode(inf, tcStr, "EP05", "id", 20, 20, 1, gtv.id);
    AddNode(inf, tcStr, "EP06", "serie", 3, 3, 0, gtv.serie);
    AddNode(inf, tcStr, "EP07", "subserie", 3, 3, 0, gtv.subserie);
    AddNode(inf, tcDat, "EP08", "dEmi", 10, 10, 1, gtv.dEmi);
    AddNode(inf, tcInt, "EP09", "nDV", 1, 1, 1, gtv.nDV);
    AddNode(inf, tcDe4, "EP10", "qCarga", 1, 15, 1, gtv.qCarga);
    GerarInfEspecieGTV(inf, gtv.infEspecie);
    GerarRemGTV(inf, gtv.rem);
    GerarDestGTV(inf, gtv.dest);
    AddNode(inf, tcStr, "EP26", "placa", 7, 7, 0, gtv.placa);
    AddNode(inf, tcStr, "EP27", "UF", 2, 2, 0, gtv.UF);
    AddNode(inf, tcStr, "EP28", "RNTRC", 6, 8, 0, gtv.RNTRC);
}

void TEventoCTe::GerarInfEspecieGTV(xml::TXmlNode infGTV, const TInfEspecieCollection& lista)
{
    for (const TInfEspecieCollectionItem& e : lista) {
        xml::TXmlNode inf = CreateElement(infGTV, "infEspecie");
        AddNode(inf, tcStr, "EP12", "tpEspecie", 1, 1, 1, TpEspecieToStr(e.tpEspecie));
        AddNode(inf, tcDe2, "EP13", "vEspecie", 1, 15, 0, e.vEspecie);
    }
}

void TEventoCTe::GerarRemGTV(xml::TXmlNode infGTV, const TInfRemDest& rem)
{
    xml::TXmlNode g = CreateElement(infGTV, "rem");
    AddNodeCNPJCPF(g, "EP15", "EP16", rem.CNPJCPF);
    GerarIE(g, "EP17", rem.IE, rem.UF);
    AddNode(g, tcStr, "EP18", "UF", 2, 2, 1, rem.UF);
    AddNode(g, tcStr, "EP19", "xNome", 2, 60, 1, rem.xNome);
}

void TEventoCTe::GerarDestGTV(xml::TXmlNode infGTV, const TInfRemDest& dest)
{
    xml::TXmlNode g = CreateElement(infGTV, "dest");
    AddNodeCNPJCPF(g, "EP21", "EP22", dest.CNPJCPF);
    GerarIE(g, "EP23", dest.IE, dest.UF);
    AddNode(g, tcStr, "EP24", "UF", 2, 2, 1, dest.UF);
    AddNode(g, tcStr, "EP25", "xNome", 2, 60, 1, dest.xNome);
}

// --- Delivery proof and delivery failure -----------------------------------------------------------------

void TEventoCTe::GerarEvCECTe(xml::TXmlNode det, const TInfEvento& ev)
{
    const TDetEvento& d = ev.detEvento;
    xml::TXmlNode g = CreateElement(det, "evCECTe");
    GerarDescEvento(g, "EP02", ev);
    AddNode(g, tcStr, "EP03", "nProt", 15, 15, 1, d.nProt);
    AddNode(g, tcStr, "EP05", "dhEntrega", 25, 25, 1, DataHoraComFuso(d.dhEntrega, d.UF, "dhEntrega"),
            "Data de emissão");
    AddNode(g, tcStr, "EP04", "nDoc", 2, 20, 1, d.nDoc);
    AddNode(g, tcStr, "EP06", "xNome", 2, 60, 1, d.xNome);
    AddNode(g, tcDe6, "EP07", "latitude", 1, 10, 0, d.latitude);
    AddNode(g, tcDe6, "EP08", "longitude", 1, 11, 0, d.longitude);
    AddNode(g, tcStr, "EP09", "hashEntrega", 28, 28, 1, d.hashEntrega);
    AddNode(g, tcStr, "EP10", "dhHashEntrega", 25, 25, 1, DataHoraComFuso(d.dhHashEntrega, d.UF, "dhHashEntrega"),
            "Data de emissão");
    GerarInfEntrega(g, d.infEntrega);
}

void TEventoCTe::GerarEvIECTe(xml::TXmlNode det, const TInfEvento& ev)
{
    const TDetEvento& d = ev.detEvento;
    xml::TXmlNode g = CreateElement(det, "evIECTe");
    GerarDescEvento(g, "EP02", ev);
    AddNode(g, tcStr, "EP03", "nProt", 15, 15, 1, d.nProt);
    AddNode(g, tcStr, "EP05", "dhTentativaEntrega", 25, 25, 1,
            DataHoraComFuso(d.dhTentativaEntrega, d.UF, "dhTentativaEntrega"), "Data de emissão");
    AddNode(g, tcInt, "EP04", "nTentativa", 3, 3, 0, d.nTentativa);
    AddNode(g, tcStr, "EP06", "tpMotivo", 1, 1, 1, TpMotivoCTeToStr(d.tpMotivo));
    if (d.tpMotivo == TtpMotivo::tmOutro) AddNode(g, tcStr, "EP07", "xJustMotivo", 25, 250, 0, d.xJustMotivo);
    AddNode(g, tcDe6, "EP08", "latitude", 1, 10, 0, d.latitude);
    AddNode(g, tcDe6, "EP09", "longitude", 1, 11, 0, d.longitude);
    AddNode(g, tcStr, "EP10", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega);
    AddNode(g, tcStr, "EP11", "dhHashTentativaEntrega", 25, 25, 0,
            DataHoraComFuso(d.dhHashTentativaEntrega, d.UF, "dhHashTentativaEntrega"));
    GerarInfEntrega(g, d.infEntrega);
}

void TEventoCTe::GerarInfEntrega(xml::TXmlNode grupo, const TInfEntregaCollection& lista)
{
    for (const TInfEntregaCollectionItem& e : lista) {
        xml::TXmlNode inf = CreateElement(grupo, "infEntrega");
        AddNode(inf, tcStr, "EP12", "chNFe", 44, 44, 1, e.chNFe);
    }
    AlertaOcorrencias(lista.Count(), kMaximoEntregas, "infEntrega");
}

// --- Payment link ------------------------------------------------------------------------------------------

void TEventoCTe::GerarEvVincPgto(xml::TXmlNode det, const TInfEvento& ev)
{
    xml::TXmlNode g = CreateElement(det, "evVincPgto");
    GerarDescEvento(g, "EP02", ev);
    AddNode(g, tcStr, "EP03", "nProt", 15, 15, 1, ev.detEvento.nProt);
    GerarPgtoEvento(g, ev.detEvento.pgto);
}

void TEventoCTe::GerarPgtoEvento(xml::TXmlNode grupo, const Tpgto& pgto)
{
    xml::TXmlNode g = CreateElement(grupo, "pgto");
    g.SetAttribute("nPag", std::to_string(pgto.nPag));
    g.SetAttribute("idTransacao", pgto.idTransacao);
    AddNode(g, tcStr, "#44", "tpMeioPgto", 2, 2, 1, pgto.tpMeioPgto, "Meio de pagamento utilizado");
    AddNode(g, tcStr, "#44", "CNPJReceb", 14, 14, 1, pgto.CNPJReceb, "CNPJ do recebedor do pagamento");
    AddNode(g, tcStr, "#44", "CNPJBasePSP", 8, 8, 1, pgto.CNPJBasePSP, "CNPJ base da instituição financeira");
}

}  // namespace cte
