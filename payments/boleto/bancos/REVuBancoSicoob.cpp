// Sicoob: identity, nosso número and its digit, barcode and printed fields, and the bank's
// occurrence, command and motive tables.

#include "payments/boleto/bancos/REVuBancoSicoob.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <span>

REVU_REGISTRAR_BANCO(TREVuBancoSicoob, cobBancoob, cobBancoSicoob);

namespace {

using Oc = TREVuTipoOcorrencia;

std::string SemZerosAEsquerda(const std::string& texto) {
    const std::string t = Trim(texto);
    const std::size_t i = t.find_first_not_of('0');
    return i == std::string::npos ? std::string() : t.substr(i);
}

using motivos240::TextoDe;
using motivos240::TTexto;

// Return codes as read.
const TOcorrenciaRetorno kLeitura[] = {
    {2, Oc::toRetornoRegistroConfirmado, nullptr},
    {3, Oc::toRetornoRegistroRecusado, nullptr},
    {4, Oc::toRetornoTransferenciaCarteiraEntrada, nullptr},
    {5, Oc::toRetornoTransferenciaCarteiraBaixa, nullptr},
    {6, Oc::toRetornoLiquidado, nullptr},
    {7, Oc::toRetornoRecebimentoInstrucaoConcederDesconto, nullptr},
    {8, Oc::toRetornoRecebimentoInstrucaoCancelarDesconto, nullptr},
    {9, Oc::toRetornoBaixaSimples, nullptr},
    {10, Oc::toRetornoBaixaSolicitada, nullptr},
    {11, Oc::toRetornoTituloEmSer, nullptr},
    {12, Oc::toRetornoAbatimentoConcedido, nullptr},
    {13, Oc::toRetornoAbatimentoCancelado, nullptr},
    {14, Oc::toRetornoVencimentoAlterado, nullptr},
    {15, Oc::toRetornoLiquidadoEmCartorio, nullptr},
    {17, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, nullptr},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, nullptr},
    {21, Oc::toRetornoRecebimentoInstrucaoProtestar, nullptr},
    {23, Oc::toRetornoEncaminhadoACartorio, nullptr},
    {24, Oc::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, nullptr},
    {25, Oc::toRetornoBaixaPorProtesto, nullptr},
    {26, Oc::toRetornoInstrucaoRejeitada, nullptr},
    {27, Oc::toRetornoDadosAlterados, nullptr},
    {28, Oc::toRetornoDebitoTarifas, nullptr},
    {30, Oc::toRetornoAlteracaoDadosRejeitados, nullptr},
    {33, Oc::toRetornoAcertoDadosRateioCredito, nullptr},
    {37, Oc::toRetornoEmailSMSRejeitado, nullptr},
    {38, Oc::toRetornoAlterarPrazoLimiteRecebimento, nullptr},
    {39, Oc::toRetornoDispensarPrazoLimiteRecebimento, nullptr},
    {40, Oc::toRetornoRecebimentoInstrucaoAlterarTipoCobranca, nullptr},
    {42, Oc::toRetornoRecebimentoInstrucaoAlterarTipoCobranca, nullptr},
    {43, Oc::toRetornoRecebimentoInstrucaoAlterarTipoCobranca, nullptr},
    {44, Oc::toRetornoChequeDevolvido, nullptr},
    {45, Oc::toRetornoChequeCompensado, nullptr},
    {48, Oc::toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, nullptr},
    {50, Oc::toRetornoTituloPagoEmCheque, nullptr},
    {51, Oc::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, nullptr},
    {52, Oc::toRetornoTarifaMensalBaixasCarteira, nullptr},
    {53, Oc::toRetornoTarifaMensalBaixasBancosCorrespCarteira, nullptr},
    {54, Oc::toRetornoBaixaTituloNegativadoSemProtesto, nullptr},
    {55, Oc::toRetornoConfirmacaoPedidoDispensaMulta, nullptr},
    {56, Oc::toRetornoConfirmacaoPedidoCobrancaMulta, nullptr},
    {60, Oc::toRetornoJurosDispensados, nullptr},
    {80, Oc::toRetornoConfirmacaoRecebPedidoNegativacao, nullptr},
    {98, Oc::toRetornoProtestado, nullptr},
    {99, Oc::toRetornoRegistroRecusado, nullptr},
};

// The occurrences with a code of their own when written back; every other one is "02".
const TOcorrenciaRetorno kCodigoProprio[] = {
    {3, Oc::toRetornoRegistroRecusado, nullptr},
    {4, Oc::toRetornoTransferenciaCarteiraEntrada, nullptr},
    {5, Oc::toRetornoTransferenciaCarteiraBaixa, nullptr},
    {6, Oc::toRetornoLiquidado, nullptr},
    {7, Oc::toRetornoBaixaTransferenciaParaDesconto, nullptr},
    {9, Oc::toRetornoBaixaSimples, nullptr},
    {10, Oc::toRetornoBaixaSolicitada, nullptr},
    {11, Oc::toRetornoTituloEmSer, nullptr},
    {12, Oc::toRetornoAbatimentoConcedido, nullptr},
    {13, Oc::toRetornoAbatimentoCancelado, nullptr},
    {14, Oc::toRetornoVencimentoAlterado, nullptr},
    {15, Oc::toRetornoLiquidadoEmCartorio, nullptr},
    {17, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, nullptr},
    {20, Oc::toRetornoDebitoEmConta, nullptr},
    {21, Oc::toRetornoNomeSacadoAlterado, nullptr},
    {22, Oc::toRetornoEnderecoSacadoAlterado, nullptr},
    {23, Oc::toRetornoEncaminhadoACartorio, nullptr},
    {24, Oc::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, nullptr},
    {25, Oc::toRetornoBaixaPorProtesto, nullptr},
    {26, Oc::toRetornoInstrucaoRejeitada, nullptr},
    {27, Oc::toRetornoDadosAlterados, nullptr},
    {28, Oc::toRetornoDebitoTarifas, nullptr},
    {30, Oc::toRetornoAlteracaoDadosRejeitados, nullptr},
    {33, Oc::toRetornoAcertoDadosRateioCredito, nullptr},
    {37, Oc::toRetornoEmailSMSRejeitado, nullptr},
    {38, Oc::toRetornoAlterarPrazoLimiteRecebimento, nullptr},
    {39, Oc::toRetornoDispensarPrazoLimiteRecebimento, nullptr},
    {48, Oc::toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, nullptr},
    {50, Oc::toRetornoTituloPagoEmCheque, nullptr},
    {51, Oc::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, nullptr},
    {52, Oc::toRetornoTarifaMensalBaixasCarteira, nullptr},
    {53, Oc::toRetornoTarifaMensalBaixasBancosCorrespCarteira, nullptr},
    {54, Oc::toRetornoBaixaTituloNegativadoSemProtesto, nullptr},
    {55, Oc::toRetornoConfirmacaoPedidoDispensaMulta, nullptr},
    {56, Oc::toRetornoConfirmacaoPedidoCobrancaMulta, nullptr},
    {80, Oc::toRetornoConfirmacaoRecebPedidoNegativacao, nullptr},
    {96, Oc::toRetornoDespesasProtesto, nullptr},
    {97, Oc::toRetornoDespesasSustacaoProtesto, nullptr},
    {98, Oc::toRetornoDebitoCustasAntecipadas, nullptr},
};

const TTexto kDescricoes[] = {
    {2, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
    {3, "03-COMANDO RECUSADO"},
    {4, "04-TRANSFERENCIA DE CARTEIRA - ENTRADA"},
    {5, "05-LIQUIDAÇÃO SEM REGISTRO"},
    {6, "06-LIQUIDAÇÃO NORMAL"},
    {9, "09-BAIXA DE TÍTULO"},
    {10, "10-BAIXA SOLICITADA"},
    {11, "11-TÍTULOS EM SER"},
    {12, "12-ABATIMENTO CONCEDIDO"},
    {13, "13-ABATIMENTO CANCELADO"},
    {14, "14-ALTERAÇÃO DE VENCIMENTO"},
    {15, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {17, "17-LIQUIDAÇÃO APÓS BAIXA OU LIQUIDAÇÃO TÍTULO NÃO REGISTRADO"},
    {19, "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
    {20, "20-DÉBITO EM CONTA"},
    {21, "21-ALTERAÇÃO DE NOME DO SACADO"},
    {22, "22-ALTERAÇÃO DE ENDEREÇO SACADO"},
    {23, "23-ENCAMINHADO A PROTESTO"},
    {24, "24-SUSTAR PROTESTO"},
    {25, "25-BAIXADO E PROTESTADO"},
    {26, "26-INSTRUÇÃO REJEITADA"},
    {27, "27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
    {28, "28-DÉBITO DE TARIFAS/CUSTAS"},
    {30, "30-ALTERAÇÃO DADOS REJEITADA"},
    {33, "33-CONFIRMAÇÃO DA ALTERAÇÃO DOS DADOS DO RATEIO DE CRÉDITO"},
    {37, "37-ENVIO DE E-MAIL/SMS REJEITADO"},
    {38, "38-CONFIRMAÇÃO DE ALTERAÇÃO DO PRAZO LIMITE DE RECEBIMENTO"},
    {39, "39-CONFIRMAÇÃO DE DISPENSA DE PRAZO LIMITE DE RECEBIMENTO"},
    {48, "48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA"},
    {50, "50-TÍTULO PAGO COM CHEQUE PENDENTE DE LIQUIDAÇÃO"},
    {51, "51-TÍTULO DDA RECONHECIDO PELO PAGADOR"},
    {52, "52-TÍTULO DDA NÃO RECONHECIDO PELO PAGADOR"},
    {53, "53-TÍTULO DDA RECUSADO PELO CIP"},
    {54, "54-CONFIRMAÇÃO DA INSTRUÇÃO DE BAIXA/CANCELAMENTO DE TÍTULO NEGATIVADO SEM PROTESTO"},
    {55, "55-CONFIRMAÇÃO DE PEDIDO DE DISPENSA DE MULTA"},
    {56, "56-CONFIRMAÇÃO DO PEDIDO DE COBRANÇA DE MULTA"},
    {80, "80-CONFIRMAÇÃO DA INSTRUÇÃO DE NEGATIVAÇÃO"},
    {96, "96-DESPESAS DE PROTESTO"},
    {97, "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
    {98, "98-DESPESAS DE CUSTAS ANTECIPADAS"},
};

// Registration and rejection motives of Sicoob beyond the common ones.
const TTexto kMotivosRegistroSicoob[] = {
    {0, "Outros Motivos"},
    {96, "Número de contrato inválido"},
    {97, "Rejeição da alteração do prazo limite de recebimento"},
    {98, "Rejeição de dispensa de prazo limite de recebimento"},
    {99, "Rejeição da alteração do número do título dado pelo Beneficiário"},
    {101, "Rejeição da alteração do número de controle do participante"},
    {102, "Rejeição da alteração dos dados do Pagador"},
    {103, "Rejeição da alteração dos dados do Sacador/Avalista"},
    {104, "Pagador DDA"},
    {105, "Registro Rejeitado - Título já Liquidado"},
    {106, "Código do Convenente Inválido ou Encerrado"},
    {107, "Título já se encontra na situação Pretendida"},
    {108, "Título com Abatimento Inválido para Cancelamento"},
    {109, "Não autoriza pagamento parcial"},
    {201, "Autoriza recebimento parcial"},
    {202, "Quantidade de Pagamentos Parciais Inválida"},
    {203, "Valor Nominal Inválido"},
    {204, "Valor Máximo/Percentual Inválido"},
    {205, "Valor Mínimo/Percentual Inválido"},
};

bool Em(Oc tipo, std::initializer_list<Oc> tipos) { return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end(); }

}  // namespace

// --- Identity, nosso número and barcode ----------------------------------------------------------

TREVuBancoSicoob::TREVuBancoSicoob(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 0;
    m_nome = "SICOOB";
    m_numero = 756;
    m_tamanhoMaximoNossoNum = 9;
    m_tamanhoCarteira = 1;
    m_tamanhoConta = 12;
    m_codigosMoraAceitos = "0123";
    m_layoutVersaoArquivo = 81;
    m_layoutVersaoLote = 40;
}

int TREVuBancoSicoob::CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string&,
                                                   const std::string&) {
    const int carteira = StrToIntDef(Trim(Carteira), 0);
    if (carteira >= 1 && carteira <= 5) m_tamanhoMaximoNossoNum = m_layoutVersaoArquivo == 810 ? 8 : 7;
    else if (carteira == 9) m_tamanhoMaximoNossoNum = 9;
    else m_tamanhoMaximoNossoNum = 7;
    return m_tamanhoMaximoNossoNum;
}

std::string TREVuBancoSicoob::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    if (m_layoutVersaoArquivo == 810) return {};
    const std::string& nossoNumero = ATitulo.NossoNumero();
    const std::string numero = m_layoutVersaoArquivo == -81 ? PadLeft(Copy(nossoNumero, 1, 6), 7, '0')
                                                            : PadLeft(SemZerosAEsquerda(nossoNumero), 7, '0');
    const TREVuCedente& c = Cedente();
    const std::string texto = CampoNumero(c.Agencia(), 4, "Agência") +
                              CampoNumero(c.CodigoCedente, 10, "Código do beneficiário") +
                              CampoNumero(numero, 7, "Nosso Número");
    static constexpr int kPesos[] = {3, 1, 9, 7};
    int soma = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) soma += (texto[i] - '0') * kPesos[i % 4];
    const int digito = 11 - soma % 11;
    return digito >= 10 ? "0" : std::to_string(digito);
}

std::string TREVuBancoSicoob::NossoNumeroComDigito(TREVuTitulo& ATitulo) {
    return SemZerosAEsquerda(ATitulo.NossoNumero()) + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoSicoob::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const std::string& carteira = ATitulo.Carteira();
    if (carteira != "1" && carteira != "3" && carteira != "9")
        throw Exception("Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\".");
    const TREVuCedente& c = Cedente();
    const std::string numero = NossoNumeroComDigito(ATitulo);
    const std::string modalidade = CampoNumero(Trim(c.Modalidade), 2, "Modalidade");
    std::string cauda;
    if (carteira == "9") {
        const std::string codigo = Trim(c.CodigoTransmissao).empty() ? c.CodigoCedente : c.CodigoTransmissao;
        cauda = CampoNumero(Trim(codigo), 9, "Código do beneficiário") + PadLeft(Copy(numero, 1, 9), 9, '0') +
                modalidade;
    } else {
        cauda = modalidade + CampoNumero(Trim(c.CodigoCedente), 7, "Código do beneficiário") +
                PadLeft(Copy(numero, 1, 8), 8, '0') +
                CampoNumero(IntToStr(std::max(ATitulo.Parcela(), 1)), 3, "Parcela");
    }
    return MontarCodigoBarrasCampoLivre(ATitulo, carteira + CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência") + cauda);
}

std::string TREVuBancoSicoob::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    const std::string& codigo = c.CodigoCedente;
    return c.Agencia() + "/" + Copy(codigo, 1, Length(codigo) - 1) + "-" + RightStr(codigo, 1);
}

std::string TREVuBancoSicoob::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    const std::string& nossoNumero = ATitulo.NossoNumero();
    if (m_layoutVersaoArquivo == 810) return nossoNumero;
    return PadLeft(SemZerosAEsquerda(nossoNumero), m_tamanhoMaximoNossoNum, '0') + "-" +
           CalcularDigitoVerificador(ATitulo);
}

// --- Occurrence, command and motive codes --------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoSicoob::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kLeitura, CodOcorrencia);
}

std::string TREVuBancoSicoob::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kCodigoProprio, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoSicoob::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const char* texto = TextoDe(kDescricoes, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return texto ? texto : "";
}

TREVuTipoOcorrencia TREVuBancoSicoob::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return Oc::toRemessaBaixar;
    case 4: return Oc::toRemessaConcederAbatimento;
    case 5: return Oc::toRemessaCancelarAbatimento;
    case 6: return Oc::toRemessaAlterarVencimento;
    case 8: return Oc::toRemessaAlterarNumeroControle;
    case 9: return Oc::toRemessaProtestar;
    case 10: return Oc::toRemessaCancelarInstrucaoProtestoBaixa;
    case 11: return Oc::toRemessaDispensarJuros;
    case 12: return Oc::toRemessaAlterarDadosPagador;
    case 31: return Oc::toRemessaOutrasOcorrencias;
    case 34: return Oc::toRemessaBaixaporPagtoDiretoCedente;
    default: return Oc::toRemessaRegistrar;
    }
}

std::string TREVuBancoSicoob::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const char* texto = nullptr;
    if (Em(TipoOcorrencia, {Oc::toRetornoAlteracaoDadosRejeitados, Oc::toRetornoInstrucaoRejeitada,
                            Oc::toRetornoRegistroConfirmado, Oc::toRetornoRegistroRecusado})) {
        texto = TextoDe(kMotivosRegistroSicoob, CodMotivo);
        if (!texto) texto = motivos240::Registro(CodMotivo);
    } else if (Em(TipoOcorrencia, {Oc::toRetornoBaixaPorProtesto, Oc::toRetornoBaixaSimples, Oc::toRetornoLiquidado,
                                   Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, Oc::toRetornoTransferenciaCarteira})) {
        texto = motivos240::Liquidacao(CodMotivo);
    } else if (TipoOcorrencia == Oc::toRetornoDebitoTarifas) {
        texto = motivos240::Tarifa(CodMotivo);
    } else {
        return {};
    }
    return texto ? texto : OutrosMotivos(CodMotivo);
}
