#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"

#include "fiscal/nfe/events/DEDiVAzEnvEventoInternal.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/model/ProcNFe.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr int kMaximoEventos = 20;

bool ManifestacaoDestinatario(TREVuTipoEvento tipo)
{
    using enum TREVuTipoEvento;
    return tipo == teManifDestConfirmacao || tipo == teManifDestCiencia || tipo == teManifDestDesconhecimento ||
           tipo == teManifDestOperNaoRealizada;
}

// "ID" + type code + the key's digits + the sequence in at least two digits.
std::string IdDoEvento(const TInfEvento& ev)
{
    std::string seq = std::to_string(ev.nSeqEvento);
    if (seq.size() < 2) seq = PadLeft(seq, 2, '0');
    return "ID" + ev.TipoEvento() + OnlyNumber(ev.chNFe) + seq;
}

// Keeps the accents of one event's detail and puts the option back as it was afterwards, so that
// no event decides how the next one is written.
class TAcentosDoEvento {
public:
    TAcentosDoEvento(TREVuXmlWriterOptions& opcoes, TREVuTipoEvento tipo)
        : m_opcoes(opcoes), m_retirarAcentos(opcoes.RetirarAcentos)
    {
        if (EventoNFeMantemAcentos(tipo)) m_opcoes.RetirarAcentos = false;
    }
    ~TAcentosDoEvento() { m_opcoes.RetirarAcentos = m_retirarAcentos; }
    TAcentosDoEvento(const TAcentosDoEvento&) = delete;
    TAcentosDoEvento& operator=(const TAcentosDoEvento&) = delete;

private:
    TREVuXmlWriterOptions& m_opcoes;
    bool m_retirarAcentos;
};

} // namespace

// --- Event-type rules --------------------------------------------------------------------------------

bool EventoNFeMantemAcentos(TREVuTipoEvento tipo)
{
    using enum TREVuTipoEvento;
    return tipo == teAtorInteressadoNFe || tipo == teCancConcFinanceira ||
           (EventoNFeReforma(tipo) && tipo != teCancGenerico);
}

bool EventoNFeComDetalhe(TREVuTipoEvento tipo)
{
    using enum TREVuTipoEvento;
    switch (tipo) {
    case teCCe: case teCancelamento: case teCancSubst: case teEPECNFe: case tePedProrrog1: case tePedProrrog2:
    case teCanPedProrrog1: case teCanPedProrrog2: case teManifDestConfirmacao: case teManifDestCiencia:
    case teManifDestDesconhecimento: case teManifDestOperNaoRealizada: case teComprEntregaNFe:
    case teCancComprEntregaNFe: case teAtorInteressadoNFe: case teInsucessoEntregaNFe:
    case teCancInsucessoEntregaNFe: case teConcFinanceira: case teCancConcFinanceira:
        return true;
    default:
        return EventoNFeReforma(tipo);
    }
}

std::string UFDoOrgaoEvento(int cOrgao)
{
    if (cOrgao == 90 || cOrgao == 91) return "DF";
    return CUFtoUF(cOrgao);
}

// --- The batch ----------------------------------------------------------------------------------------

TEventoNFe::TEventoNFe() = default;
TEventoNFe::~TEventoNFe() = default;

bool TEventoNFe::GerarXml()
{
    ListaDeAlertas.Clear();
    Document() = xml::TXmlDocument();

    xml::TXmlNode envEvento = CreateElement({}, "envEvento", kNFeNamespace);
    envEvento.SetAttribute("versao", Versao);
    AddNode(envEvento, tcInt64, "HP03", "idLote", 1, 15, 1, static_cast<long long>(idLote), "Identificador do lote");

    for (int i = 0; i < Evento.Count(); ++i) GerarEvento(envEvento, Evento[i]);
    if (Evento.Count() > kMaximoEventos) AlertaOcorrencias(*this, "#1", "evento", kMaximoEventos);

    std::string texto = Document().Xml();
    std::erase_if(texto, [](char c) { return c == '\r' || c == '\n'; });
    XmlEnvio = std::move(texto);
    return true;
}

void TEventoNFe::GerarEvento(xml::TXmlNode envEvento, TInfEventoCollectionItem& item)
{
    TInfEvento& ev = item.InfEvento;
    ev.id = IdDoEvento(ev);
    if (Length(ev.id) < 54) wAlerta("HP07", "ID", "Identificador do evento", "ID de Evento inválido");

    // Parsed from text, the element keeps a namespace declaration of its own even though envEvento
    // declares the same one: each evento must still be valid when cut out of the batch and signed.
    xml::TXmlNode evento = envEvento.AppendXml("<evento xmlns=\"" + std::string(kNFeNamespace) + "\"/>");
    evento.SetAttribute("versao", Versao);

    xml::TXmlNode infEvento = CreateElement(evento, "infEvento");
    infEvento.SetAttribute("Id", ev.id);
    const int cOrgao = ev.cOrgao();
    AddNode(infEvento, tcInt, "HP08", "cOrgao", 1, 2, 1, cOrgao, "Código do órgão de recepção do evento");
    AddNode(infEvento, tcStr, "HP09", "tpAmb", 1, 1, 1, TpAmbToStr(ev.tpAmb), "Identificação do ambiente");
    GerarAutor(infEvento, ev);
    AddNode(infEvento, tcStr, "HP12", "chNFe", 44, 44, 1, ev.chNFe, "Chave de acesso da NF-e");
    if (!ValidarChave(ev.chNFe)) wAlerta("HP12", "chNFe", "Chave de acesso da NF-e", "Chave de NF-e inválida");
    AddNode(infEvento, tcStr, "HP13", "dhEvento", 1, 50, 1,
            DataHoraComFuso(ev.dhEvento, UFDoOrgaoEvento(cOrgao), "dhEvento"), "Data e hora do evento");
    AddNode(infEvento, tcInt, "HP14", "tpEvento", 6, 6, 1, ev.TipoEvento(), "Tipo do evento");
    AddNode(infEvento, tcInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento, "Sequencial do evento");
    AddNode(infEvento, tcStr, "HP16", "verEvento", 1, 4, 1, Versao, "Versão do evento");
    GerarDetEvento(infEvento, ev);

    if (!item.signature.URI.empty()) GerarSignature(evento, item.signature);
}

void TEventoNFe::GerarAutor(xml::TXmlNode infEvento, const TInfEvento& ev)
{
    std::string documento = OnlyNumber(ev.CNPJ);
    if (documento.empty()) documento = OnlyNumber(ExtrairCNPJCPFChaveAcesso(ev.chNFe));
    // The series 910 to 969 are those of individuals, whose CPF may come zero-filled to 14 digits;
    // the recipient's manifestations are made by the recipient, whose document is kept whole.
    const long long serie = ExtrairSerieChaveAcesso(ev.chNFe);
    if (documento.size() == 14 && serie >= 910 && serie <= 969 && !ManifestacaoDestinatario(ev.tpEvento))
        documento = documento.substr(3);
    GerarCNPJouCPF(*this, infEvento, "HP10", "HP11", documento);
}

void TEventoNFe::GerarDetEvento(xml::TXmlNode infEvento, const TInfEvento& ev)
{
    using enum TREVuTipoEvento;
    if (!EventoNFeComDetalhe(ev.tpEvento)) return;

    const TAcentosDoEvento acentos(Opcoes(), ev.tpEvento);
    xml::TXmlNode det = CreateElement(infEvento, "detEvento");
    det.SetAttribute("versao", Versao);
    AddNode(det, tcStr, "HP19", "descEvento", 4, 60, 1, ev.DescEvento(), "Descrição do evento");

    const TDetEvento& d = ev.detEvento;
    switch (ev.tpEvento) {
    case teCCe: GerarCCe(det, d); break;
    case teCancelamento: GerarCancelamento(det, d); break;
    case teManifDestConfirmacao:
    case teManifDestCiencia:
    case teManifDestDesconhecimento:
    case teManifDestOperNaoRealizada: GerarManifestacao(det, d, ev.tpEvento); break;
    case teEPECNFe: GerarEPEC(det, ev); break;
    case tePedProrrog1:
    case tePedProrrog2: GerarPedProrrog(det, d); break;
    case teCanPedProrrog1:
    case teCanPedProrrog2: GerarCanPedProrrog(det, d); break;
    case teCancSubst: GerarCancSubst(det, d); break;
    case teComprEntregaNFe: GerarComprEntrega(det, d); break;
    case teCancComprEntregaNFe: GerarCancComprEntrega(det, d); break;
    case teAtorInteressadoNFe: GerarAtorInteressado(det, d); break;
    case teInsucessoEntregaNFe: GerarInsucessoEntrega(det, d); break;
    case teCancInsucessoEntregaNFe: GerarCancInsucessoEntrega(det, d); break;
    case teConcFinanceira: GerarConcFinanceira(det, d); break;
    case teCancConcFinanceira: GerarCancConcFinanceira(det, d); break;
    default: GerarDetEventoReforma(det, d, ev.tpEvento); break;
    }
}

// --- Shared pieces -------------------------------------------------------------------------------------

void AlertaOcorrencias(TREVuXmlWriter& w, std::string_view id, std::string_view tag, int maximo)
{
    w.wAlerta(id, tag, "", "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo));
}

std::string TEventoNFe::DataHoraComFuso(TDateTime data, std::string_view uf, std::string_view tag)
{
    if (data.Value() == 0) return {};
    TDFeFusoHorario fuso = Opcoes().FusoHorario;
    fuso.UF = std::string(uf);
    std::string zona;
    try {
        zona = FusoHorarioTexto(fuso, data);
    } catch (const Exception& e) {
        // A bad fixed offset is the settings' fault: the date-time goes out without it, noted.
        wAlerta("", tag, "Fuso horário", e.Message());
    }
    return FormatarCampoXml(TREVuTipoCampo::tcDatHor, data, 0, 1).Texto + zona;
}

void GerarCNPJouCPF(TREVuXmlWriter& w, xml::TXmlNode pai, std::string_view idCNPJ, std::string_view idCPF,
                    const std::string& documento)
{
    if (documento.size() == 14) {
        w.AddNode(pai, tcStr, idCNPJ, "CNPJ", 14, 14, 1, documento, "CNPJ");
        if (!ValidarCNPJDFe(documento)) w.wAlerta(idCNPJ, "CNPJ", "CNPJ", kAlertaInvalido);
    } else {
        w.AddNode(pai, tcStr, idCPF, "CPF", 11, 11, 1, documento, "CPF");
        if (!ValidarCPFDFe(documento)) w.wAlerta(idCPF, "CPF", "CPF", kAlertaInvalido);
    }
}

// --- File names ----------------------------------------------------------------------------------------

std::string TEventoNFe::ObterNomeArquivo(TREVuTipoEvento tipo) const
{
    using enum TREVuTipoEvento;
    const std::string lote = std::to_string(idLote);
    const std::string chave = Evento.Count() > 0 ? Evento[0].InfEvento.chNFe : std::string();
    switch (tipo) {
    case teCCe: return lote + "-cce.xml";
    case teCancelamento:
    case teCancSubst: return lote + "-can-eve.xml";
    case teManifDestConfirmacao:
    case teManifDestCiencia:
    case teManifDestDesconhecimento:
    case teManifDestOperNaoRealizada: return lote + "-man-des.xml";
    case teEPECNFe: return chave + "-ped-epec.xml";
    case tePedProrrog1:
    case tePedProrrog2: return chave + "-ped-prorr.xml";
    case teCanPedProrrog1:
    case teCanPedProrrog2: return chave + "-can-prorr.xml";
    case teComprEntregaNFe: return chave + "-comp-entr.xml";
    case teCancComprEntregaNFe: return chave + "-can-entr.xml";
    case teAtorInteressadoNFe: return chave + "-ator-inter.xml";
    default: throw EventoException("Obter nome do arquivo de Evento não Implementado!");
    }
}
