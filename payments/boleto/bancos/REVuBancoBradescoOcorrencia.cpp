// Bradesco's occurrence codes of returns and movement codes of remittances; the motive texts are
// in the layout base, shared with HSBC.

#include "payments/boleto/bancos/REVuBancoBradesco.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBancoMotivosBradesco.h"
#include "platform/rtl/SysUtils.h"

namespace {

using T = TREVuTipoOcorrencia;

struct TOcorrenciaBanco {
    int codigo;
    T tipo;
    const char* descricao;
};

struct TMovimentoRemessa {
    T tipo;
    const char* c240;
    const char* c400;
};

struct TMovimentoVolta {
    int codigo;
    T tipo;
};

const TOcorrenciaBanco k240[] = {
    {4, T::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, T::toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {7, T::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, T::toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {15, T::toRetornoBaixadoFrancoPagamento, "15-Franco de Pagamento"},
    {24, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, T::toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, T::toRetornoComandoRecusado, "26-Instrução Rejeitada"},
    {27, T::toRetornoRecebimentoInstrucaoAlterarDados, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {33, T::toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, T::toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {36, T::toRetornoConfirmacaoEmailSMS, "36-Confirmação de Envio de E-mail/SMS"},
    {37, T::toRetornoEmailSMSRejeitado, "37-Envio de E-mail/SMS Rejeitado"},
    {38, T::toRetornoAlterarPrazoLimiteRecebimento, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, T::toRetornoDispensarPrazoLimiteRecebimento, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, T::toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {41, T::toRetornoAcertoControleParticipante, "41-Confirmação da Alteração do Número Controle do Participante"},
    {42, T::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da Alteração dos Dados do Pagador"},
    {43, T::toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Beneficiário Final"},
    {44, T::toRetornoChequeDevolvido, "44-Título Pago com Cheque Devolvido"},
    {45, T::toRetornoChequeCompensado, "45-Título Pago com Cheque Compensado"},
    {46, T::toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, T::toRetornoProtestoImediatoFalencia, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, T::toRemessaTransferenciaCarteira, "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, T::toRetornoTipoCobrancaAlterado, "49-Alteração de Contrato de Cobrança"},
    {50, T::toRetornoChequePendenteCompensacao, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, T::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Pagador"},
    {52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, T::toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    {54, T::toRetornoBaixaTituloNegativadoSemProtesto, "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};

const TOcorrenciaBanco k400[] = {
    {10, T::toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, T::toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {18, T::toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {21, T::toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, T::toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {25, T::toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, T::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {32, T::toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, T::toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, T::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {40, T::toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
    {55, T::toRetornoTituloSustadoJudicialmente, "55-Sustado Judicial"},
    {68, T::toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, T::toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
    {74, T::toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negatativação"},
};

const TOcorrenciaBanco kAmbos[] = {
    {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
    {9, T::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {11, T::toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, T::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {23, T::toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {28, T::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, T::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {35, T::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {66, T::toRetornoLiquidado, "06-Liquidação Normal"},
    {73, T::toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
};

const TMovimentoRemessa kRemessa[] = {
    {T::toRemessaBaixar, "02", "02"},
    {T::toRemessaConcederAbatimento, "04", "04"},
    {T::toRemessaCancelarAbatimento, "05", "05"},
    {T::toRemessaConcederDesconto, "07", "01"},
    {T::toRemessaCancelarDesconto, "08", "01"},
    {T::toRemessaAlterarVencimento, "06", "06"},
    {T::toRemessaProtestar, "09", "09"},
    {T::toRemessaCancelarInstrucaoProtestoBaixa, "10", "18"},
    {T::toRemessaCancelarInstrucaoProtesto, "11", "19"},
    {T::toRemessaDispensarJuros, "13", "01"},
    {T::toRemessaAlterarNomeEnderecoSacado, "31", "01"},
    {T::toRemessaAlterarNumeroControle, "01", "08"},
    {T::toRemessaOutrasOcorrencias, "01", "31"},
    {T::toRemessaAlterarControleParticipante, "01", "07"},
    {T::toRemessaTransferenciaCarteira, "01", "23"},
    {T::toRemessaDevTransferenciaCarteira, "01", "24"},
    {T::toRemessaProtestoFinsFalimentares, "01", "03"},
    {T::toRemessaAlterarValorTitulo, "01", "20"},
    {T::toRemessaDispensarMulta, "15", "01"},
    {T::toRemessaNegativacaoSemProtesto, "45", "01"},
    {T::toRemessaBaixaTituloNegativadoSemProtesto, "46", "01"},
};

const TMovimentoVolta kRemessaVolta[] = {
    {2, T::toRemessaBaixar},
    {3, T::toRemessaProtestoFinsFalimentares},
    {4, T::toRemessaConcederAbatimento},
    {5, T::toRemessaCancelarAbatimento},
    {6, T::toRemessaAlterarVencimento},
    {7, T::toRemessaAlterarControleParticipante},
    {8, T::toRemessaAlterarNumeroControle},
    {9, T::toRemessaProtestar},
    {18, T::toRemessaCancelarInstrucaoProtestoBaixa},
    {19, T::toRemessaCancelarInstrucaoProtesto},
    {22, T::toRemessaTransfCessaoCreditoIDProd10},
    {23, T::toRemessaTransferenciaCarteira},
    {24, T::toRemessaDevTransferenciaCarteira},
    {31, T::toRemessaOutrasOcorrencias},
    {68, T::toRemessaAcertarRateioCredito},
    {69, T::toRemessaCancelarRateioCredito},
};

template <std::size_t N>
const TOcorrenciaBanco* PorCodigo(const TOcorrenciaBanco (&tabela)[N], int codigo) {
    for (const auto& o : tabela)
        if (o.codigo == codigo) return &o;
    return nullptr;
}

template <std::size_t N>
const TOcorrenciaBanco* PorTipo(const TOcorrenciaBanco (&tabela)[N], T tipo) {
    for (const auto& o : tabela)
        if (o.tipo == tipo) return &o;
    return nullptr;
}

}  // namespace

TREVuTipoOcorrencia TipoOcorrenciaBradesco(TREVuLayoutRemessa layout, int codigo) {
    const bool c240 = layout == TREVuLayoutRemessa::c240;
    const TOcorrenciaBanco* o = c240 ? PorCodigo(k240, codigo) : PorCodigo(k400, codigo);
    if (!o) o = PorCodigo(kAmbos, codigo);
    return o ? o->tipo : T::toRetornoOutrasOcorrencias;
}

std::string CodigoOcorrenciaBradesco(TREVuLayoutRemessa layout, TREVuTipoOcorrencia tipo) {
    const bool c240 = layout == TREVuLayoutRemessa::c240;
    const TOcorrenciaBanco* o = c240 ? PorTipo(k240, tipo) : PorTipo(k400, tipo);
    if (!o) o = PorTipo(kAmbos, tipo);
    return o ? PadLeft(std::to_string(o->codigo), 2, '0') : "02";
}

std::string DescricaoOcorrenciaBradesco(TREVuLayoutRemessa layout, TREVuTipoOcorrencia tipo) {
    const int codigo = StrToIntDef(CodigoOcorrenciaBradesco(layout, tipo), 0);
    const bool c240 = layout == TREVuLayoutRemessa::c240;
    const TOcorrenciaBanco* o = c240 ? PorCodigo(k240, codigo) : PorCodigo(k400, codigo);
    if (!o) o = PorCodigo(kAmbos, codigo);
    return o ? o->descricao : std::string();
}

TREVuTipoOcorrencia TREVuBancoBradesco::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoOcorrenciaBradesco(Boleto().LayoutRemessa, CodOcorrencia);
}

std::string TREVuBancoBradesco::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    return CodigoOcorrenciaBradesco(Boleto().LayoutRemessa, TipoOcorrencia);
}

std::string TREVuBancoBradesco::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return DescricaoOcorrenciaBradesco(Boleto().LayoutRemessa, TipoOcorrencia);
}

std::string TREVuBancoBradesco::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                             const std::string& CodMotivo) {
    const char* texto = MotivoBradesco(TipoOcorrencia, CodMotivo);
    return texto ? std::string(texto) : OutrosMotivos(CodMotivo);
}

TREVuTipoOcorrencia TipoRemessaBradesco(int codigo) {
    for (const auto& m : kRemessaVolta)
        if (m.codigo == codigo) return m.tipo;
    return T::toRemessaRegistrar;
}

std::string CodigoRemessaBradesco(TREVuLayoutRemessa layout, TREVuTipoOcorrencia tipo) {
    const bool c240 = layout == TREVuLayoutRemessa::c240;
    for (const auto& m : kRemessa)
        if (m.tipo == tipo) return c240 ? m.c240 : m.c400;
    return "01";
}

TREVuTipoOcorrencia TREVuBancoBradesco::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return TipoRemessaBradesco(CodOcorrencia);
}

std::string TREVuBancoBradesco::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    return CodigoRemessaBradesco(Boleto().LayoutRemessa, TipoOcorrencia);
}
