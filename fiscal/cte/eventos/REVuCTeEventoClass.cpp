#include "fiscal/cte/eventos/REVuCTeEventoClass.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

#include <cctype>

namespace cte {

namespace {

using T = TREVuTipoEvento;

struct TDescricaoEvento {
    T tipo;
    std::string_view curta;  // descEvento
    std::string_view longa;  // the description shown to people; "" when it is the short one
};

// Every event type the CT-e describes.
constexpr TDescricaoEvento kDescricoes[] = {
    {T::teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {T::teCancelamento, "Cancelamento", "CANCELAMENTO DO CT-e"},
    {T::teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {T::teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {T::teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {T::teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {T::teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {T::teEPEC, "EPEC", "EPEC"},
    {T::teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {T::teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {T::teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {T::teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {T::teEPECNFe, "EPEC", "EPEC"},
    {T::teRegistroCTe, "CT-e Autorizado para NF-e", ""},
    {T::teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", ""},
    {T::teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", ""},
    {T::teCTeCancelado, "CT-e Cancelado", ""},
    {T::teMDFeCancelado, "MDF-e Cancelado", ""},
    {T::teVistoriaSuframa, "Vistoria SUFRAMA", ""},
    {T::teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", ""},
    {T::teCTeAutorizado, "CT-e Autorizado", ""},
    {T::teMDFeAutorizado, "MDF-e Autorizado", ""},
    {T::tePrestDesacordo, "Prestacao do Servico em Desacordo", "Prestação do Serviço em Desacordo"},
    {T::teGTV, "Informacoes da GTV", "Informações da GTV"},
    {T::teMDFeAutorizado2, "MDF-e Autorizado", ""},
    {T::teMDFeCancelado2, "MDF-e Cancelado", ""},
    {T::teAutCteComplementar, "Autorizado CTe Complementar", ""},
    {T::teCancCteComplementar, "Cancelado CTe Complementar", ""},
    {T::teCTeSubstituicao, "CTe de Substituicao", ""},
    {T::teCTeAnulacao, "CTe de Anulacao", ""},
    {T::teLiberacaoEPEC, "Liberacao de EPEC", ""},
    {T::teLiberacaoPrazoCanc, "Liberacao Prazo Cancelamento", ""},
    {T::teAutorizadoRedespacho, "Autorizado Redespacho", ""},
    {T::teautorizadoRedespIntermed, "Autorizado Redespacho Intermediario", ""},
    {T::teAutorizadoSubcontratacao, "Autorizado Subcontratacao", ""},
    {T::teautorizadoServMultimodal, "Autorizado Servico Vinculado Multimodal", ""},
    {T::teComprEntrega, "Comprovante de Entrega do CT-e", ""},
    {T::teCancComprEntrega, "Cancelamento do Comprovante de Entrega do CT-e", ""},
    {T::teCancPrestDesacordo, "Cancelamento Prestacao do Servico em Desacordo", ""},
    {T::teInsucessoEntregaCTe, "Insucesso na Entrega do CT-e", ""},
    {T::teCancInsucessoEntregaCTe, "Cancelamento do Insucesso de Entrega do CT-e", ""},
    {T::teVinculoPgto, "Vinculacao do Pagamento", ""},
    {T::teCancVinculoPgto, "Cancelamento da vinculacao do pagamento", ""},
};

const TDescricaoEvento* Descricao(T tipo)
{
    for (const TDescricaoEvento& d : kDescricoes)
        if (d.tipo == tipo) return &d;
    return nullptr;
}

}  // namespace

std::string DescEventoCTe(TREVuTipoEvento tipo)
{
    const TDescricaoEvento* d = Descricao(tipo);
    return d ? std::string(d->curta) : std::string();
}

std::string DescricaoTipoEventoCTe(TREVuTipoEvento tipo)
{
    const TDescricaoEvento* d = Descricao(tipo);
    if (!d) return "Não Definido";
    return std::string(d->longa.empty() ? d->curta : d->longa);
}

std::string TipoEventoCTeCodigo(TREVuTipoEvento tipo)
{
    const int i = static_cast<int>(tipo);
    if (i < 0 || i >= kTiposEventoCount) return {};
    return TpEventoDFeToStr(tipo);
}

TREVuTipoEvento LerTipoEventoCTe(std::string_view codigo)
{
    const std::string c = Trim(codigo);
    if (c == "110300") return T::teVinculoPgto;
    if (c == "110301") return T::teCancVinculoPgto;
    bool ok = false;
    const TREVuTipoEvento tipo = StrToTpEventoCTe(ok, c);
    return ok ? tipo : T::teNaoMapeado;
}

void TDetEvento::SetxCondUso(std::string_view) { m_xCondUso = std::string(kCondicaoUsoCCeCTe); }

int TInfEvento::cOrgao() const
{
    if (m_cOrgao != 0) return m_cOrgao;
    if (chCTe.size() < 2 || !std::isdigit(static_cast<unsigned char>(chCTe[0])) ||
        !std::isdigit(static_cast<unsigned char>(chCTe[1])))
        return 0;
    return (chCTe[0] - '0') * 10 + (chCTe[1] - '0');
}

}  // namespace cte
