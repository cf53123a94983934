// The frame of the event document: the root, infEvento with its author and dates, the group of the
// event type and the file names.
#include "fiscal/cte/eventos/REVuCTeEnvEvento.h"

#include "fiscal/cte/model/dcteProcCTe.h"

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace cte {

namespace {
using T = TREVuTipoEvento;
constexpr auto tcStr = TREVuTipoCampo::tcStr;
constexpr auto tcInt = TREVuTipoCampo::tcInt;
}  // namespace

TEventoCTe::TEventoCTe() { Opcoes(); }

TEventoCTe::~TEventoCTe() = default;

bool TEventoCTe::GerarXml()
{
    bool ok = false;
    VersaoDF = StrToVersaoCTe(ok, Versao);
    ListaDeAlertas.Clear();
    Document() = xml::TXmlDocument();

    xml::TXmlNode raiz = CreateElement({}, "eventoCTe", kCTeNamespace);
    raiz.SetAttribute("versao", Versao);
    // Only the first event goes: the authority takes one event per message.
    if (Evento.Count() > 0) {
        TInfEventoCollectionItem& item = Evento[0];
        GerarInfEvento(raiz, item.InfEvento);
        if (!item.signature.URI.empty()) GerarSignature(raiz, item.signature);
    }

    std::string texto = Document().Xml();
    std::erase_if(texto, [](char c) { return c == '\r' || c == '\n'; });
    XmlEnvio = std::move(texto);
    return true;
}

xml::TXmlNode TEventoCTe::GerarInfEvento(xml::TXmlNode raiz, TInfEvento& ev)
{
    const int digitosSeq = VersaoDF == TVersaoCTe::ve400 ? 3 : 2;
    ev.Id = "ID" + ev.TipoEvento() + OnlyNumber(ev.chCTe) + PadLeft(std::to_string(ev.nSeqEvento), digitosSeq, '0');
    if (ev.Id.size() < 54) wAlerta("HP07", "ID", "", "ID de Evento inválido");

    xml::TXmlNode inf = CreateElement(raiz, "infEvento");
    inf.SetAttribute("Id", ev.Id);
    AddNode(inf, tcInt, "HP08", "cOrgao", 1, 2, 1, ev.cOrgao());
    AddNode(inf, tcStr, "HP09", "tpAmb", 1, 1, 1, TpAmbToStr(ev.tpAmb), "Identificação do Ambiente");

    std::string autor = OnlyNumber(ev.CNPJ);
    if (autor.empty()) autor = ExtrairCNPJCPFChaveAcesso(ev.chCTe);
    if (autor.size() == 14) {
        AddNode(inf, tcStr, "HP10", "CNPJ", 14, 14, 1, autor, "CNPJ(MF)");
        if (!ValidarCNPJDFe(autor)) wAlerta("HP10", "CNPJ", "CNPJ(MF)", kAlertaInvalido);
    } else {
        AddNode(inf, tcStr, "HP11", "CPF", 11, 11, 1, autor, "CPF");
        if (!ValidarCPFDFe(autor)) wAlerta("HP11", "CPF", "CPF", kAlertaInvalido);
    }

    AddNode(inf, tcStr, "HP12", "chCTe", 44, 44, 1, ev.chCTe, "Chave do DFe");
    if (!ValidarChave(ev.chCTe)) wAlerta("HP12", "chCTe", "", "Chave de CT-e inválida");
    AddNode(inf, tcStr, "HP13", "dhEvento", 1, 50, 1, DataHoraComFuso(ev.dhEvento, CUFtoUF(ev.cOrgao()), "dhEvento"));
    AddNode(inf, tcInt, "HP14", "tpEvento", 6, 6, 1, ev.TipoEvento());
    AddNode(inf, tcInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento);
    GerarDetEvento(inf, ev);
    return inf;
}

void TEventoCTe::GerarDetEvento(xml::TXmlNode infEvento, const TInfEvento& ev)
{
    xml::TXmlNode det = CreateElement(infEvento, "detEvento");
    det.SetAttribute("versaoEvento", Versao);
    switch (ev.tpEvento) {
    case T::teCCe: GerarEvCCeCTe(det, ev); break;
    case T::teCancelamento: GerarEvCancCTe(det, ev); break;
    case T::teEPEC: GerarEvEPECCTe(det, ev); break;
    case T::teMultiModal: GerarEvRegMultimodal(det, ev); break;
    case T::tePrestDesacordo: GerarEvPrestDesacordo(det, ev); break;
    case T::teGTV: GerarEvGTV(det, ev); break;
    case T::teComprEntrega: GerarEvCECTe(det, ev); break;
    case T::teCancComprEntrega: GerarEvCancCECTe(det, ev); break;
    case T::teCancPrestDesacordo: GerarEvCancPrestDesacordo(det, ev); break;
    case T::teInsucessoEntregaCTe: GerarEvIECTe(det, ev); break;
    case T::teCancInsucessoEntregaCTe: GerarEvCancIECTe(det, ev); break;
    case T::teVinculoPgto: GerarEvVincPgto(det, ev); break;
    case T::teCancVinculoPgto: GerarEvCancVincPgto(det, ev); break;
    default: break;
    }
}

void TEventoCTe::GerarDescEvento(xml::TXmlNode grupo, std::string_view id, const TInfEvento& ev)
{
    AddNode(grupo, tcStr, id, "descEvento", 4, 60, 1, ev.DescEvento());
}

// --- Shared by the groups ----------------------------------------------------------------------------

void TEventoCTe::GerarIE(xml::TXmlNode grupo, std::string_view id, const std::string& ie, const std::string& uf)
{
    if (ie.empty()) return;
    const std::string valor = Trim(ie) == "ISENTO" ? Trim(ie) : OnlyNumber(ie);
    AddNode(grupo, tcStr, id, "IE", 0, 14, 0, valor, "Inscrição Estadual");
    if (!ValidarIEDFe(valor, uf)) wAlerta(id, "IE", "Inscrição Estadual", kAlertaInvalido);
}

void TEventoCTe::GerarUF(xml::TXmlNode grupo, std::string_view id, std::string_view tag, const std::string& uf)
{
    AddNode(grupo, tcStr, id, tag, 2, 2, 1, uf, "Sigla da UF");
    if (!ValidarSiglaUF(uf)) wAlerta(id, tag, "Sigla da UF", kAlertaInvalido);
}

void TEventoCTe::AlertaOcorrencias(int quantidade, int maximo, std::string_view tag)
{
    if (quantidade > maximo)
        wAlerta("#1", tag, "", "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo));
}

std::string TEventoCTe::DataHoraComFuso(TDateTime data, const std::string& uf, std::string_view tag)
{
    if (data.Value() == 0) return {};
    // The zone comes from the options with the event's own state: nothing process-wide is read.
    TDFeFusoHorario fuso = Opcoes().FusoHorario;
    if (!uf.empty()) fuso.UF = uf;
    std::string offset;
    try {
        offset = FusoHorarioTexto(fuso, data);
    } catch (const Exception& e) {
        // A bad fixed offset is a setting's fault: the date-time goes without it, and that is noted.
        wAlerta("", tag, "Fuso horário", e.Message());
    }
    return FormatarCampoXml(TREVuTipoCampo::tcDatHor, data, 0, 1).Texto + offset;
}

// --- File names --------------------------------------------------------------------------------------

std::string TEventoCTe::ObterNomeArquivo(TREVuTipoEvento tipo) const
{
    const auto chave = [this]() -> std::string {
        if (Evento.Count() == 0) throw EventoException("Obter nome do arquivo de Evento não Implementado!");
        return Evento[0].InfEvento.chCTe;
    };
    const std::string lote = std::to_string(idLote);
    switch (tipo) {
    case T::teCCe: return lote + "-cce.xml";
    case T::teCancelamento:
    case T::teCancSubst: return lote + "-can-eve.xml";
    case T::teManifDestConfirmacao:
    case T::teManifDestCiencia:
    case T::teManifDestDesconhecimento:
    case T::teManifDestOperNaoRealizada: return lote + "-man-des.xml";
    case T::teEPEC: return chave() + "-ped-epec.xml";
    case T::tePedProrrog1:
    case T::tePedProrrog2: return chave() + "-ped-prorr.xml";
    case T::teCanPedProrrog1:
    case T::teCanPedProrrog2: return chave() + "-can-prorr.xml";
    case T::teComprEntregaCTe: return chave() + "-comp-entr.xml";
    case T::teCancComprEntregaCTe: return chave() + "-can-entr.xml";
    default: throw EventoException("Obter nome do arquivo de Evento não Implementado!");
    }
}

}  // namespace cte
