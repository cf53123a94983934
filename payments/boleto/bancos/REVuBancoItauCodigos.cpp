// Itaú's code tables: remittance and return occurrences, occurrence and motive descriptions and
// the settlement channels of CNAB 400 returns.

#include "payments/boleto/bancos/REVuBancoItau.h"

#include "payments/boleto/REVuBoleto.h"
#include "platform/rtl/SysUtils.h"

namespace {

using enum TREVuTipoOcorrencia;

struct TOcorrencia {
    int codigo;
    TREVuTipoOcorrencia tipo;
    const char* descricao;
};

// Codes read and written in CNAB 400 only.
const TOcorrencia k400[] = {
    {7, toRetornoLiquidadoParcialmente, "07-Liquidação Parcial – Cobrança Inteligente"},
    {59, toRetornoBaixaCreditoCCAtravesSispag, "59-Baixa Por Crédito em C/C Através do Sispag"},
    {64, toRetornoEntradaConfirmadaRateioCredito, "64-Entrada Confirmada com Rateio de Crédito"},
    {65, toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque – Aguardando Compensação"},
    {69, toRetornoChequeDevolvido, "69-Cheque Devolvido"},
    {71, toRetornoEntradaRegistradaAguardandoAvaliacao, "71-Entrada Registrada Aguardando Avaliação"},
    {72, toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp,
     "72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente"},
    {73, toRetornoConfirmacaoEntradaCobrancaSimples,
     "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
    // The bank reports these two negativação answers under codes 74 and 75 of CNAB 400; the
    // program writes them back under the same codes.
    {74, toRetornoConfRecPedidoNegativacao, "74-Confirmação de Recebimento de Pedido de Negativação"},
    {75, toRetornoConfEntradaNegativacao, "75-Confirmação de Entrada em Negativação"},
    {76, toRetornoChequeCompensado, "76-Cheque Compensado"},
};

// Codes of CNAB 240 only.
const TOcorrencia k240[] = {
    {94, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, "94-Confirma Recebimento de Instrução de não Negativar"},
};

// Codes of both layouts.
const TOcorrencia kComum[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
    {5, toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados – Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, toRetornoBaixaSimples, "09-Baixa Simples"},
    {10, toRetornoBaixaPorTerSidoLiquidado, "10-Baixa Por Ter Sido Liquidado"},
    {11, toRetornoTituloEmSer, "11-Em Ser"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, toRetornoBaixaRejeitada, "15-Baixas Rejeitadas"},
    {16, toRetornoInstrucaoRejeitada, "16-Instruções Rejeitadas"},
    {17, toRetornoAlteracaoDadosRejeitados, "17-Alteração/Exclusão de Dados Rejeitados"},
    {18, toRetornoCobrancaContratual, "18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
    {21, toRetornoRecebimentoInstrucaoNaoProtestar, "21-Confirma Recebimento de Instrução de Não Protestar"},
    {23, toRetornoEncaminhadoACartorio, "23-Título Enviado A Cartório/Tarifa"},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
     "24-Instrução de Protesto Rejeitada / Sustada / Pendente"},
    {25, toRetornoAlegacaoDoSacado, "25-Alegações do Pagador"},
    {26, toRetornoTarifaAvisoCobranca, "26-Tarifa de Aviso de Cobrança"},
    {27, toRetornoTarifaExtratoPosicao, "27-Tarifa de Extrato Posição"},
    {28, toRetornoTarifaDeRelacaoDasLiquidacoes, "28-Tarifa de Relação das Liquidações"},
    {29, toRetornoTarifaDeManutencaoDeTitulosVencidos, "29-Tarifa de Manutenção de Títulos Vencidos"},
    {30, toRetornoDebitoTarifas, "30-Débito Mensal de Tarifas"},
    {32, toRetornoBaixaPorProtesto, "32-Baixa Por Ter Sido Protestado"},
    {33, toRetornoCustasProtesto, "33-Custas de Protesto"},
    {34, toRetornoCustasSustacao, "34-Custas de Sustação"},
    {35, toRetornoCustasCartorioDistribuidor, "35-Custas de Cartório Distribuidor"},
    {36, toRetornoCustasEdital, "36-Custas de Edital"},
    {37, toRetornoTarifaEmissaoBoletoEnvioDuplicata, "37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
    {38, toRetornoTarifaInstrucao, "38-Tarifa de Instrução"},
    {39, toRetornoTarifaOcorrencias, "39-Tarifa de Ocorrências"},
    {40, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata,
     "40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio de Duplicata"},
    {41, toRetornoDebitoMensalTarifasExtradoPosicao, "41-Débito Mensal de Tarifas – Extrato de Posição"},
    {42, toRetornoDebitoMensalTarifasOutrasInstrucoes, "42-Débito Mensal de Tarifas – Outras Instruções"},
    {43, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos,
     "43-Débito Mensal de Tarifas – Manutenção de Títulos Vencidos"},
    {44, toRetornoDebitoMensalTarifasOutrasOcorrencias, "44-Débito Mensal de Tarifas – Outras Ocorrências"},
    {45, toRetornoDebitoMensalTarifasProtestos, "45-Débito Mensal de Tarifas – Protesto"},
    {46, toRetornoDebitoMensalTarifasSustacaoProtestos, "46-Débito Mensal de Tarifas – Sustação de Protesto"},
    {47, toRetornoBaixaTransferenciaParaDesconto, "47-Baixa com Transferência para Desconto"},
    {48, toRetornoCustasSustacaoJudicial, "48-Custas de Sustação Judicial"},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira,
     "51-Tarifa Mensal Referente a Entradas Bancos Correspondentes na Carteira"},
    {52, toRetornoTarifaMensalBaixasCarteira, "52-Tarifa Mensal Baixas na Carteira"},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira, "53-Tarifa Mensal Baixas Bancos Correspondentes na Carteira"},
    {54, toRetornoTarifaMensalLiquidacoesCarteira, "54-Tarifa Mensal de Liquidações na Carteira"},
    {55, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira,
     "55-Tarifa Mensal de Liquidações Bancos Correspondentes na Carteira"},
    {56, toRetornoCustasIrregularidade, "56-Custas de Irregularidade"},
    {57, toRetornoInstrucaoCancelada, "57-Instrução Cancelada"},
    {60, toRetornoEntradaRejeitadaCarne, "60-Entrada Rejeitada Carnê"},
    {61, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos, "61-Tarifa Emissão Aviso de Movimentação de Títulos"},
    {62, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos,
     "62-Débito Mensal de Tarifa – Aviso de Movimentação de Títulos"},
    {63, toRetornoTituloSustadoJudicialmente, "63-Título Sustado Judicialmente"},
    {74, toRetornoInstrucaoNegativacaoExpressaRejeitada, "74-Instrução de Negativação Expressa Rejeitada"},
    {75, toRetornoConfRecebimentoInstEntradaNegativacaoExpressa,
     "75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
    {77, toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa,
     "77-Confirmação de Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
    {78, toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa,
     "78-Confirmação de Recebimento de Instrução de Cancelamento da Negativação Expressa"},
    {79, toRetornoNegativacaoExpressaInformacional, "79-Negativação Expressa Informacional"},
    {80, toRetornoConfEntradaNegativacaoExpressaTarifa, "80-Confirmação de Entrada em Negativação Expressa – Tarifa"},
    {82, toRetornoConfCancelamentoNegativacaoExpressaTarifa,
     "82-Confirmação do Cancelamento da Negativação Expressa – Tarifa"},
    {83, toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa,
     "83-Confirmação da Exclusão/Cancelamento da Negativação Expressa por Liquidação – Tarifa"},
    {85, toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica,
     "85-Tarifa Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {86, toRetornoTarifaEmailCobrancaAtivaEletronica, "86-Tarifa Email Cobrança Ativa Eletrônica"},
    {87, toRetornoTarifaSMSCobrancaAtivaEletronica, "87-Tarifa SMS Cobrança Ativa Eletrônica"},
    {88, toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,
     "88-Tarifa Mensal Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    {89, toRetornoTarifaMensalEmailCobrancaAtivaEletronica, "89-Tarifa Mensal Email Cobrança Ativa Eletrônica"},
    {90, toRetornoTarifaMensalSMSCobrancaAtivaEletronica, "90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
    {91, toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa,
     "91-Tarifa Mensal de Exclusão de Entrada em Negativação Expressa"},
    {92, toRetornoTarifaMensalCancelamentoNegativacaoExpressa,
     "92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
    {93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao,
     "93-Tarifa Mensal de Exclusão/Cancelamento de Negativação Expressa por Liquidação"},
};

template <std::size_t N>
const TOcorrencia* PorCodigo(const TOcorrencia (&tabela)[N], int codigo) {
    for (const auto& o : tabela)
        if (o.codigo == codigo) return &o;
    return nullptr;
}

template <std::size_t N>
const TOcorrencia* PorTipo(const TOcorrencia (&tabela)[N], TREVuTipoOcorrencia tipo) {
    for (const auto& o : tabela)
        if (o.tipo == tipo) return &o;
    return nullptr;
}

struct TMotivo {
    TREVuTipoOcorrencia tipo;
    int codigo;
    const char* texto;
};

// Motives by occurrence; a rejected carnê entry shares the list of a rejected entry.
const TMotivo kMotivos[] = {
    {toRetornoAlegacaoDoSacado, 1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
    {toRetornoAlegacaoDoSacado, 1321, "SOLICITA A DISPENSA DOS JUROS DE MORA"},
    {toRetornoAlegacaoDoSacado, 1339, "NÃO RECEBEU A MERCADORIA"},
    {toRetornoAlegacaoDoSacado, 1347, "A MERCADORIA CHEGOU ATRASADA"},
    {toRetornoAlegacaoDoSacado, 1354, "A MERCADORIA CHEGOU AVARIADA"},
    {toRetornoAlegacaoDoSacado, 1362, "A MERCADORIA CHEGOU INCOMPLETA"},
    {toRetornoAlegacaoDoSacado, 1370, "A MERCADORIA NÃO CONFERE COM O PEDIDO"},
    {toRetornoAlegacaoDoSacado, 1388, "A MERCADORIA ESTÁ À DISPOSIÇÃO"},
    {toRetornoAlegacaoDoSacado, 1396, "DEVOLVEU A MERCADORIA"},
    {toRetornoAlegacaoDoSacado, 1404, "NÃO RECEBEU A FATURA"},
    {toRetornoAlegacaoDoSacado, 1842, "BOLETO DDA, DIVIDA NÃO RECONHECIDA PELO PAGADOR"},
    {toRetornoAlteracaoDadosRejeitados, 2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 4, "SIGLA DO ESTADO INVÁLIDA"},
    {toRetornoAlteracaoDadosRejeitados, 5, "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 6, "VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
    {toRetornoBaixaRejeitada, 1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
    {toRetornoBaixaRejeitada, 4, "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
    {toRetornoBaixaRejeitada, 5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {toRetornoBaixaRejeitada, 6, "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoBaixaRejeitada, 7, "COBRANÇA PRAZO CURTO – SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoBaixaRejeitada, 8, "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
    {toRetornoBaixaRejeitada, 10, "VALOR DO TITULO FAZ PARTE DE GARANTIA DE EMPRESTIMO"},
    {toRetornoBaixaRejeitada, 11, "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"},
    {toRetornoChequeDevolvido, 11, "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 12, "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 13, "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 14, "PRÁTICA ESPÚRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoCobrancaContratual, 16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {toRetornoCobrancaContratual, 40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
    {toRetornoCobrancaContratual, 41, "AUTOMATICAMENTE REJEITADA"},
    {toRetornoCobrancaContratual, 42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
    {toRetornoRegistroRecusado, 3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {toRetornoRegistroRecusado, 4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {toRetornoRegistroRecusado, 5, "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {toRetornoRegistroRecusado, 7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {toRetornoRegistroRecusado, 8, "NOME DO PAGADOR -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 9, "AGENCIA/CONTA -AGÊNCIA ENCERRADA"},
    {toRetornoRegistroRecusado, 10, "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 11, "CEP -CEP NÃO NUMÉRICO OU CEP INVÁLIDO"},
    {toRetornoRegistroRecusado, 12, "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {toRetornoRegistroRecusado, 13, "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {toRetornoRegistroRecusado, 14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {toRetornoRegistroRecusado, 15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {toRetornoRegistroRecusado, 99, "REGISTRO DESCONHECIDO – REGISTRO NÃO ACEITO PELO BANCO"},
    {toRetornoInstrucaoCancelada, 1156, "NÃO PROTESTAR"},
    {toRetornoInstrucaoCancelada, 2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
    {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6007, "INCLUSÃO BLOQUEADA FACE A DETERMINAÇÃO JUDICIAL"},
    {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6015, "INCONSISTÊNCIAS NAS INFORMAÇÕES DE ENDEREÇO"},
    {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6023, "CANCELADO A PEDIDO DO AFIANÇADO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 1610, "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3103, "INSUFICIÊNCIA DE DADOS NO MODELO DA CARTA"},
    {toRetornoInstrucaoRejeitada, 1, "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {toRetornoInstrucaoRejeitada, 3, "CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {toRetornoInstrucaoRejeitada, 6, "NOSSO NÚMERO IGUAL A ZEROS"},
    {toRetornoInstrucaoRejeitada, 23, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {toRetornoInstrucaoRejeitada, 26, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {toRetornoNegativacaoExpressaInformacional, 6049, "INFORMAÇÃO DOS CORREIOS – MUDOU-SE"},
    {toRetornoNegativacaoExpressaInformacional, 6056, "INFORMAÇÃO DOS CORREIOS – AUSENTE"},
    {toRetornoNegativacaoExpressaInformacional, 6064, "INFORMAÇÃO DOS CORREIOS – FALECIDO"},
    {toRetornoRegistroConfirmado, 1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
    {toRetornoRegistroConfirmado, 2, "ESTADO SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
    {toRetornoRegistroConfirmado, 3,
     "BOLETO NÃO LIQUIDADO NO DESCONTO DE DUPLICATAS E TRANSFERIDO PARA COBRANÇA SIMPLES"},
};

struct TLiquidacao {
    const char* codigo;
    const char* descricao;
};

const TLiquidacao kLiquidacoes[] = {
    {"AA", "CAIXA ELETRÔNICO BANCO ITAÚ"},
    {"AC", "PAGAMENTO EM CARTÓRIO AUTOMATIZADO"},
    {"AO", "ACERTO ONLINE"},
    {"BC", "BANCOS CORRESPONDENTES"},
    {"BF", "ITAÚ BANKFONE"},
    {"BL", "ITAÚ BANKLINE"},
    {"B0", "OUTROS BANCOS – RECEBIMENTO OFF-LINE"},
    {"B1", "OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
    {"B2", "OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
    {"B3", "OUTROS BANCOS – PELO AUTO ATENDIMENTO"},
    {"B4", "OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"},
    {"B5", "OUTROS BANCOS – CORRESPONDENTE"},
    {"B6", "OUTROS BANCOS – TELEFONE"},
    {"B7", "OUTROS BANCOS – ARQUIVO ELETRÔNICO"},
    {"CC", "AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"},
    {"CI", "CORRESPONDENTE ITAÚ"},
    {"CK", "SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"},
    {"CP", "AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO"},
    {"DG", "AGÊNCIA ITAÚ – CAPTURADO EM OFF-LINE"},
    {"LC", "PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE"},
    {"EA", "TERMINAL DE CAIXA"},
    {"Q0", "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA INDICADA"},
    {"RA", "DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA"},
    {"ST", "PAGAMENTO VIA SELTEC"},
};

std::string DoisDigitos(int codigo) { return PadLeft(std::to_string(codigo), 2, '0'); }

}  // namespace

TREVuTipoOcorrencia TREVuBancoItau::CodOcorrenciaToTipo(int CodOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const TOcorrencia* o = c240 ? PorCodigo(k240, CodOcorrencia) : PorCodigo(k400, CodOcorrencia);
    if (!o) o = PorCodigo(kComum, CodOcorrencia);
    return o ? o->tipo : toRetornoOutrasOcorrencias;
}

std::string TREVuBancoItau::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const TOcorrencia* o = c240 ? PorTipo(k240, TipoOcorrencia) : PorTipo(k400, TipoOcorrencia);
    if (!o) o = PorTipo(kComum, TipoOcorrencia);
    return o ? DoisDigitos(o->codigo) : "02";
}

std::string TREVuBancoItau::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const TOcorrencia* o = c240 ? PorTipo(k240, TipoOcorrencia) : PorTipo(k400, TipoOcorrencia);
    if (!o) o = PorTipo(kComum, TipoOcorrencia);
    return o ? o->descricao : kComum[0].descricao;
}

std::string TREVuBancoItau::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const TREVuTipoOcorrencia grupo =
        TipoOcorrencia == toRetornoEntradaRejeitadaCarne ? toRetornoRegistroRecusado : TipoOcorrencia;
    for (const auto& m : kMotivos)
        if (m.tipo == grupo && m.codigo == CodMotivo) return m.texto;
    return OutrosMotivos(Copy(DoisDigitos(CodMotivo), 1, 2));
}

TREVuTipoOcorrencia TREVuBancoItau::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return toRemessaBaixar;
    case 4: return toRemessaConcederAbatimento;
    case 5: return toRemessaCancelarAbatimento;
    case 6: return toRemessaAlterarVencimento;
    case 7: return toRemessaAlterarUsoEmpresa;
    case 8: return toRemessaAlterarSeuNumero;
    case 9: return toRemessaProtestar;
    case 10: return toRemessaCancelarInstrucaoProtesto;
    case 11: return toRemessaProtestoFinsFalimentares;
    case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
    case 30: return toRemessaExcluirSacadorAvalista;
    case 31: return toRemessaOutrasAlteracoes;
    case 34: return toRemessaBaixaporPagtoDiretoCedente;
    case 35: return toRemessaCancelarInstrucao;
    case 37: return toRemessaAlterarVencimentoSustarProtesto;
    case 38: return toRemessaCedenteDiscordaSacado;
    case 47: return toRemessaCedenteSolicitaDispensaJuros;
    case 49: return toRemessaAlterarOutrosDados;
    case 71: return toRemessaHibrido;
    default: return toRemessaRegistrar;
    }
}

std::string TREVuBancoItau::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    struct TCodigo {
        TREVuTipoOcorrencia tipo;
        const char* c240;
        const char* c400;
    };
    static const TCodigo kCodigos[] = {
        {toRemessaBaixar, "02", "02"},
        {toRemessaConcederAbatimento, "04", "04"},
        {toRemessaCancelarAbatimento, "05", "05"},
        {toRemessaAlterarVencimento, "06", "06"},
        {toRemessaProtestar, "01", "09"},
        {toRemessaSustarProtesto, "18", "18"},
        {toRemessaCancelarInstrucaoProtesto, "10", "01"},
        {toRemessaAlterarSeuNumero, "01", "08"},
        {toRemessaAlterarUsoEmpresa, "01", "07"},
        {toRemessaNaoProtestar, "01", "10"},
        {toRemessaProtestoFinsFalimentares, "01", "11"},
        {toRemessaBaixaporPagtoDiretoCedente, "01", "34"},
        {toRemessaCancelarInstrucao, "01", "35"},
        {toRemessaAlterarVencSustarProtesto, "01", "37"},
        {toRemessaCedenteDiscordaSacado, "01", "38"},
        {toRemessaCedenteSolicitaDispensaJuros, "01", "47"},
        {toRemessaOutrasAlteracoes, "01", "31"},
        {toRemessaHibrido, "01", "71"},
    };
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    for (const auto& c : kCodigos)
        if (c.tipo == TipoOcorrencia) return c240 ? c.c240 : c.c400;
    return "01";
}

std::string TREVuBancoItau::CodigoLiquidacao_Descricao(const std::string& CodLiquidacao) {
    const std::string codigo = UpperCase(Trim(CodLiquidacao));
    for (const auto& l : kLiquidacoes)
        if (codigo == l.codigo) return l.descricao;
    return {};
}
