#include "fiscal/mdfe/eventos/REVuMDFeEventoClass.h"

#include "fiscal/common/dfe/dfeConversao.h"

#include <cctype>
#include <string_view>

namespace mdfe {

namespace {

using T = TREVuTipoEvento;

struct TDescricaoEvento {
    T tipo;
    std::string_view curta;  // descEvento
    std::string_view longa;  // printed on reports; "" when it is the short one
};

// Every event type the MDF-e describes.
constexpr TDescricaoEvento kDescricoes[] = {
    {T::teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {T::teCancelamento, "Cancelamento", "CANCELAMENTO DO MDF-e"},
    {T::teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {T::teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {T::teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {T::teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {T::teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {T::teEPEC, "EPEC", "EPEC"},
    {T::teEPECNFe, "EPEC", "EPEC"},
    {T::teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {T::teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {T::teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {T::teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {T::teRegistroCTe, "CT-e Autorizado para NF-e", ""},
    {T::teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", ""},
    {T::teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", ""},
    {T::teCTeCancelado, "CT-e Cancelado", ""},
    {T::teMDFeCancelado, "MDF-e Cancelado", ""},
    {T::teMDFeCancelado2, "MDF-e Cancelado", ""},
    {T::teVistoriaSuframa, "Vistoria SUFRAMA", ""},
    {T::teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", ""},
    {T::teCTeAutorizado, "CT-e Autorizado", ""},
    {T::teMDFeAutorizado, "MDF-e Autorizado", ""},
    {T::teMDFeAutorizado2, "MDF-e Autorizado", ""},
    {T::teInclusaoDFe, "Inclusao DF-e", "INCLUSAO DF-e"},
    {T::tePagamentoOperacao, "Pagamento Operacao MDF-e", ""},
    {T::teEncerramentoFisco, "Encerramento Fisco", "ENCERRAMENTO FISCO"},
    {T::teConfirmaServMDFe, "Confirmacao Servico Transporte", ""},
    {T::teAlteracaoPagtoServMDFe, "Alteracao Pagamento Servico MDFe", ""},
};

const TDescricaoEvento* Descricao(T tipo)
{
    for (const TDescricaoEvento& d : kDescricoes)
        if (d.tipo == tipo) return &d;
    return nullptr;
}

}  // namespace

std::string DescEventoMDFe(TREVuTipoEvento tipo)
{
    const TDescricaoEvento* d = Descricao(tipo);
    return d ? std::string(d->curta) : std::string();
}

std::string DescricaoTipoEventoMDFe(TREVuTipoEvento tipo)
{
    const TDescricaoEvento* d = Descricao(tipo);
    if (!d) return "Não Definido";
    return std::string(d->longa.empty() ? d->curta : d->longa);
}

std::string TInfEvento::TipoEvento() const
{
    const int i = static_cast<int>(tpEvento);
    if (i < 0 || i >= kTiposEventoCount) return {};
    return TpEventoDFeToStr(tpEvento);
}

int TInfEvento::cOrgao() const
{
    if (m_cOrgao != 0) return m_cOrgao;
    if (chMDFe.size() < 2 || !std::isdigit(static_cast<unsigned char>(chMDFe[0])) ||
        !std::isdigit(static_cast<unsigned char>(chMDFe[1])))
        return 0;
    return (chMDFe[0] - '0') * 10 + (chMDFe[1] - '0');
}

}  // namespace mdfe
