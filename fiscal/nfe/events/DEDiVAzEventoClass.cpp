#include "fiscal/nfe/events/DEDiVAzEventoClass.h"

#include "fiscal/common/dfe/dfeConversao.h"

#include <array>
#include <cctype>

namespace {

constexpr std::string_view kNaoDefinido = "Não Definido";

// One row per type that has a descEvento or a printed text; `descricao` empty: the printed text is
// the descEvento text (or "Não Definido" when that is empty too).
struct TTipoEventoTexto {
    TREVuTipoEvento tipo;
    std::string_view desc;
    std::string_view descricao;
};

using enum TREVuTipoEvento;

constexpr std::array kTextos{
    // The NF-e's own events.
    TTipoEventoTexto{teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    TTipoEventoTexto{teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    TTipoEventoTexto{teCancSubst, "Cancelamento por substituicao", ""},
    TTipoEventoTexto{teEPECNFe, "EPEC", ""},
    TTipoEventoTexto{tePedProrrog1, "Pedido de Prorrogacao", ""},
    TTipoEventoTexto{tePedProrrog2, "Pedido de Prorrogacao", ""},
    TTipoEventoTexto{teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", ""},
    TTipoEventoTexto{teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", ""},
    TTipoEventoTexto{teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    TTipoEventoTexto{teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    TTipoEventoTexto{teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    TTipoEventoTexto{teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    TTipoEventoTexto{teComprEntregaNFe, "Comprovante de Entrega da NF-e", ""},
    TTipoEventoTexto{teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e", ""},
    TTipoEventoTexto{teAtorInteressadoNFe, "Ator interessado na NF-e", ""},
    TTipoEventoTexto{teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", ""},
    TTipoEventoTexto{teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e", ""},
    TTipoEventoTexto{teConcFinanceira, "ECONF", ""},
    TTipoEventoTexto{teCancConcFinanceira, "Cancelamento Conciliação Financeira", ""},
    TTipoEventoTexto{teCancGenerico, "Cancelamento de Evento", "Evento de Cancelamento"},
    TTipoEventoTexto{tePagIntegLibCredPresAdq,
                     "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente", ""},
    TTipoEventoTexto{teImporALCZFM, "Importação em ALC/ZFM não convertida em isenção", ""},
    TTipoEventoTexto{tePerecPerdaRouboFurtoTranspContratFornec,
                     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", ""},
    TTipoEventoTexto{teFornecNaoRealizPagAntec, "Fornecimento não realizado com pagamento antecipado", ""},
    TTipoEventoTexto{teAtualizacaoDataPrevisaoEntrega, "Atualização da Data de Previsão de Entrega", ""},
    TTipoEventoTexto{teSolicApropCredPres, "Solicitação de Apropriação de crédito presumido", ""},
    TTipoEventoTexto{teDestItemConsPessoal, "Destinação de item para consumo pessoal", ""},
    TTipoEventoTexto{tePerecPerdaRouboFurtoTranspContratAqu,
                     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", ""},
    TTipoEventoTexto{teAceiteDebitoApuracaoNotaCredito, "Aceite de débito na apuração por emissão de nota de crédito",
                     ""},
    TTipoEventoTexto{teImobilizacaoItem, "Imobilização de Item", ""},
    TTipoEventoTexto{teSolicApropCredCombustivel, "Solicitação de Apropriação de Crédito de Combustível", ""},
    TTipoEventoTexto{teSolicApropCredBensServicos,
                     "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do "
                     "adquirente",
                     ""},
    TTipoEventoTexto{teManifPedTransfCredIBSSucessao,
                     "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", ""},
    TTipoEventoTexto{teManifPedTransfCredCBSSucessao,
                     "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", ""},
    // Events registered by others on the NF-e, known only from consultations.
    TTipoEventoTexto{teRegistroCTe, "CT-e Autorizado para NF-e", ""},
    TTipoEventoTexto{teCTeCancelado, "CT-e Cancelado", ""},
    TTipoEventoTexto{teMDFeAutorizado, "MDF-e Autorizado", ""},
    TTipoEventoTexto{teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    TTipoEventoTexto{teComprEntrega, "Comprovante de Entrega do CT-e", ""},
    TTipoEventoTexto{teVistoriaSuframa, "Vistoria SUFRAMA", ""},
    TTipoEventoTexto{teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", ""},
    // Events of the other documents that share the enumeration.
    TTipoEventoTexto{teEncerramento, "Encerramento", "ENCERRAMENTO"},
    TTipoEventoTexto{teEPEC, "EPEC", "EPEC"},
    TTipoEventoTexto{teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    TTipoEventoTexto{teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    TTipoEventoTexto{teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    TTipoEventoTexto{teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    TTipoEventoTexto{teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", ""},
    TTipoEventoTexto{teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", ""},
    TTipoEventoTexto{teMDFeCancelado, "MDF-e Cancelado", ""},
    TTipoEventoTexto{teMDFeCancelado2, "MDF-e Cancelado", ""},
    TTipoEventoTexto{teEventoFiscoPP1, "Evento Fisco", ""},
    TTipoEventoTexto{teEventoFiscoPP2, "Evento Fisco", ""},
    TTipoEventoTexto{teEventoFiscoCPP1, "Evento Fisco", ""},
    TTipoEventoTexto{teEventoFiscoCPP2, "Evento Fisco", ""},
    TTipoEventoTexto{teCTeAutorizado, "CT-e Autorizado", ""},
    TTipoEventoTexto{teMDFeAutorizado2, "MDF-e Autorizado", ""},
};

const TTipoEventoTexto* Texto(TREVuTipoEvento tipo)
{
    for (const auto& t : kTextos)
        if (t.tipo == tipo) return &t;
    return nullptr;
}

} // namespace

void TDetEvento::SetxCondUso(std::string_view texto)
{
    m_xCondUso = texto.empty() ? std::string(kCondicoesUsoCCe) : std::string(texto);
}

int TInfEvento::cOrgao() const
{
    if (m_cOrgao != 0) return m_cOrgao;
    if (chNFe.size() < 2 || !std::isdigit(static_cast<unsigned char>(chNFe[0])) ||
        !std::isdigit(static_cast<unsigned char>(chNFe[1])))
        return 0;
    return (chNFe[0] - '0') * 10 + (chNFe[1] - '0');
}

std::string TInfEvento::DescEvento() const
{
    return DescEventoNFe(tpEvento);
}

std::string TInfEvento::TipoEvento() const
{
    return TpEventoDFeToStr(tpEvento);
}

std::string TInfEvento::DescricaoTipoEvento(TREVuTipoEvento tipo)
{
    return DescricaoTipoEventoNFe(tipo);
}

std::string DescEventoNFe(TREVuTipoEvento tipo)
{
    const TTipoEventoTexto* t = Texto(tipo);
    return t ? std::string(t->desc) : std::string();
}

bool EventoNFeReforma(TREVuTipoEvento tipo)
{
    using enum TREVuTipoEvento;
    // The reform events stand together in the enumeration, from the generic cancellation on.
    static_assert(static_cast<int>(teAtualizacaoDataPrevisaoEntrega) - static_cast<int>(teCancGenerico) == 14);
    return static_cast<int>(tipo) >= static_cast<int>(teCancGenerico) &&
           static_cast<int>(tipo) <= static_cast<int>(teAtualizacaoDataPrevisaoEntrega);
}

std::string DescricaoTipoEventoNFe(TREVuTipoEvento tipo)
{
    const TTipoEventoTexto* t = Texto(tipo);
    if (!t) return std::string(kNaoDefinido);
    if (!t->descricao.empty()) return std::string(t->descricao);
    return std::string(t->desc);
}
