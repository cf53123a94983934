// Bradesco's occurrence codes of returns, movement codes of remittances and motive texts.

#include "REVuBancoBradesco.h"

#include "payments/boleto/REVuBoleto.h"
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

// A motive of an occurrence type: a code of digits is compared as a number, one with letters
// as text.
struct TMotivo {
    T tipo;
    const char* codigo;
    const char* descricao;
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

const TMotivo kMotivos[] = {
    {T::toRetornoAbatimentoCancelado, "P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"},
    {T::toRetornoAbatimentoConcedido, "P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"},
    {T::toRetornoVencimentoAlterado, "P8", "P8-Alteração não Permitida - QR CODE Pago ou Cancelado"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "01", "01-Código do Banco inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "04", "04-Código de ocorrência não permitido para a carteira"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "05", "05-Código da ocorrência não numérico"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "08", "08-Nosso número inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "15", "15-Característica da cobrança incompatível"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "16", "16-Data de vencimento inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "17", "17-Data de vencimento anterior a data de emissão"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "18", "18-Vencimento fora do prazo de operação"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "24", "24-Data de emissão Inválida"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "26", "26-Código de juros de mora inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "27", "27-Valor/taxa de juros de mora inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "28", "28-Código de desconto inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "29", "29-Valor do desconto maior/igual ao valor do Título"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "30", "30-Desconto a conceder não confere"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "31", "31-Concessão de desconto já existente ( Desconto anterior )"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "32", "32-Valor do IOF inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "33", "33-Valor do abatimento inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "34", "34-Valor do abatimento maior/igual ao valor do Título"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "38", "38-Prazo para protesto inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "39", "39-Pedido de protesto não permitido para o Título"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "40", "40-Título com ordem de protesto emitido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "42", "42-Código para baixa/devolução inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "46", "46-Tipo/número de inscrição do pagador inválidos"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "48", "48-Cep Inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "53", "53-Tipo/Número de inscrição do beneficiário final inválidos"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "54", "54-Beneficiário Final não informado"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "57", "57-Código da multa inválido"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "58", "58-Data da multa inválida"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "60", "60-Movimento para Título não cadastrado"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "79", "79-Data de Juros de mora Inválida"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "80", "80-Data do desconto inválida"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "85", "85-Título com Pagamento Vinculado."},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "88", "88-E-mail Pagador não lido no prazo 5 dias"},
    {T::toRetornoAlteracaoOutrosDadosRejeitada, "91", "91-E-mail Pagador não recebido"},
    {T::toRetornoBaixaRejeitada, "04", "04-Codigo de ocorrencia nao permitido para a carteira"},
    {T::toRetornoBaixaRejeitada, "07", "07-Agencia\\Conta\\Digito invalidos"},
    {T::toRetornoBaixaRejeitada, "08", "08-Nosso numero invalido"},
    {T::toRetornoBaixaRejeitada, "10", "10-Carteira invalida"},
    {T::toRetornoBaixaRejeitada, "15", "15-Carteira\\Agencia\\Conta\\Nosso Numero invalidos"},
    {T::toRetornoBaixaRejeitada, "40", "40-Titulo com ordem de protesto emitido"},
    {T::toRetornoBaixaRejeitada, "42", "42-Codigo para baixa/devolucao via Telebradesco invalido"},
    {T::toRetornoBaixaRejeitada, "60", "60-Movimento para titulo nao cadastrado"},
    {T::toRetornoBaixaRejeitada, "77", "70-Transferencia para desconto nao permitido para a carteira"},
    {T::toRetornoBaixaRejeitada, "85", "85-Titulo com pagamento vinculado"},
    {T::toRetornoComandoRecusado, "01", "01-Código do Banco inválido"},
    {T::toRetornoComandoRecusado, "02", "02-Código do registro detalhe inválido"},
    {T::toRetornoComandoRecusado, "04", "04-Código de ocorrência não permitido para a carteira"},
    {T::toRetornoComandoRecusado, "05", "05-Código de ocorrência não numérico"},
    {T::toRetornoComandoRecusado, "07", "07-Agência/Conta/dígito inválidos"},
    {T::toRetornoComandoRecusado, "08", "08-Nosso número inválido"},
    {T::toRetornoComandoRecusado, "10", "10-Carteira inválida"},
    {T::toRetornoComandoRecusado, "15", "15-Características da cobrança incompatíveis"},
    {T::toRetornoComandoRecusado, "16", "16-Data de vencimento inválida"},
    {T::toRetornoComandoRecusado, "17", "17-Data de vencimento anterior a data de emissão"},
    {T::toRetornoComandoRecusado, "18", "18-Vencimento fora do prazo de operação"},
    {T::toRetornoComandoRecusado, "20", "20-Valor do título inválido"},
    {T::toRetornoComandoRecusado, "21", "21-Espécie do Título inválida"},
    {T::toRetornoComandoRecusado, "22", "22-Espécie não permitida para a carteira"},
    {T::toRetornoComandoRecusado, "24", "24-Data de emissão inválida"},
    {T::toRetornoComandoRecusado, "28", "28-Código de desconto via Telebradesco inválido"},
    {T::toRetornoComandoRecusado, "29", "29-Valor do desconto maior/igual ao valor do Título"},
    {T::toRetornoComandoRecusado, "30", "30-Desconto a conceder não confere"},
    {T::toRetornoComandoRecusado, "31", "31-Concessão de desconto - Já existe desconto anterior"},
    {T::toRetornoComandoRecusado, "33", "33-Valor do abatimento inválido"},
    {T::toRetornoComandoRecusado, "34", "34-Valor do abatimento maior/igual ao valor do Título"},
    {T::toRetornoComandoRecusado, "36", "36-Concessão abatimento - Já existe abatimento anterior"},
    {T::toRetornoComandoRecusado, "38", "38-Prazo para protesto inválido"},
    {T::toRetornoComandoRecusado, "39", "39-Pedido de protesto não permitido para o Título"},
    {T::toRetornoComandoRecusado, "40", "40-Título com ordem de protesto emitido"},
    {T::toRetornoComandoRecusado, "41", "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {T::toRetornoComandoRecusado, "42", "42-Código para baixa/devolução inválido"},
    {T::toRetornoComandoRecusado, "45", "45-Nome do Pagador não informado"},
    {T::toRetornoComandoRecusado, "46", "46-Tipo/número de inscrição do Pagador inválidos"},
    {T::toRetornoComandoRecusado, "47", "47-Endereço do Pagador não informado"},
    {T::toRetornoComandoRecusado, "48", "48-CEP Inválido"},
    {T::toRetornoComandoRecusado, "50", "50-CEP referente a um Banco correspondente"},
    {T::toRetornoComandoRecusado, "53", "53-Tipo de inscrição do Beneficiário Final inválidos"},
    {T::toRetornoComandoRecusado, "60", "60-Movimento para Título não cadastrado"},
    {T::toRetornoComandoRecusado, "85", "85-Título com pagamento vinculado"},
    {T::toRetornoComandoRecusado, "86", "86-Seu número inválido"},
    {T::toRetornoComandoRecusado, "94", "94-Título Penhorado – Instrução Não Liberada pela Agência"},
    {T::toRetornoRegistroConfirmado, "00", "00-Ocorrencia aceita"},
    {T::toRetornoRegistroConfirmado, "01", "01-Codigo de banco inválido"},
    {T::toRetornoRegistroConfirmado, "04", "04-Cod. movimentacao nao permitido p/ a carteira"},
    {T::toRetornoRegistroConfirmado, "15", "15-Caracteristicas de Cobranca Imcompativeis"},
    {T::toRetornoRegistroConfirmado, "17", "17-Data de vencimento anterior a data de emissão"},
    {T::toRetornoRegistroConfirmado, "21", "21-Espécie do Título inválido"},
    {T::toRetornoRegistroConfirmado, "24", "24-Data da emissão inválida"},
    {T::toRetornoRegistroConfirmado, "38", "38-Prazo para protesto inválido"},
    {T::toRetornoRegistroConfirmado, "39", "39-Pedido para protesto não permitido para título"},
    {T::toRetornoRegistroConfirmado, "43", "43-Prazo para baixa e devolução inválido"},
    {T::toRetornoRegistroConfirmado, "45", "45-Nome do Pagador inválido"},
    {T::toRetornoRegistroConfirmado, "46", "46-Tipo/num. de inscrição do Pagador inválidos"},
    {T::toRetornoRegistroConfirmado, "47", "47-Endereço do Pagador não informado"},
    {T::toRetornoRegistroConfirmado, "48", "48-CEP invalido"},
    {T::toRetornoRegistroConfirmado, "50", "50-CEP referente a Banco correspondente"},
    {T::toRetornoRegistroConfirmado, "53", "53-Nº de inscrição do Beneficiário Final inválidos (CPF/CNPJ)"},
    {T::toRetornoRegistroConfirmado, "54", "54-Beneficiário Final não informado"},
    {T::toRetornoRegistroConfirmado, "67", "67-Débito automático agendado"},
    {T::toRetornoRegistroConfirmado, "68", "68-Débito não agendado - erro nos dados de remessa"},
    {T::toRetornoRegistroConfirmado, "69", "69-Débito não agendado - Pagador não consta no cadastro de autorizante"},
    {T::toRetornoRegistroConfirmado, "70", "70-Débito não agendado - Cedente não autorizado pelo Pagador"},
    {T::toRetornoRegistroConfirmado, "71", "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {T::toRetornoRegistroConfirmado, "72", "72-Débito não agendado - Código de moeda diferente de R$"},
    {T::toRetornoRegistroConfirmado, "73", "73-Débito não agendado - Data de vencimento inválida"},
    {T::toRetornoRegistroConfirmado, "75", "75-Débito não agendado - Tipo do número de inscrição do pagador debitado inválido"},
    {T::toRetornoRegistroConfirmado, "76", "76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno para as empresas cadastradas nessa condição"},
    {T::toRetornoRegistroConfirmado, "86", "86-Seu número do documento inválido"},
    {T::toRetornoRegistroConfirmado, "89", "89-Email pagador nao enviado - Titulo com debito automatico"},
    {T::toRetornoRegistroConfirmado, "90", "90-Email pagador nao enviado - Titulo com cobranca sem registro"},
    {T::toRetornoRegistroConfirmado, "P1", "P1-Registrado com QR CODE PIX"},
    {T::toRetornoRegistroConfirmado, "P2", "P2-Registrado sem QR CODE PIX"},
    {T::toRetornoRegistroConfirmado, "P3", "P3-Chave Pix Inválida"},
    {T::toRetornoRegistroConfirmado, "P4", "P4-Chave Pix sem Cadastro no DICT"},
    {T::toRetornoRegistroConfirmado, "P5", "P5-Chave Pix não Compatível CNPJ/CPF ou Agência/Conta Informada"},
    {T::toRetornoRegistroConfirmado, "P6", "P6-Identificador (TXID) em Duplicidade"},
    {T::toRetornoRegistroConfirmado, "P7", "P7-Identificador (TXID) Inválido ou Não Encontrado"},
    {T::toRetornoRegistroConfirmado, "P8", "P8-Alteração Não Permitida - QR CODE concluído, removido pelo PSP ou removido pelo usuário recebedor"},
    {T::toRetornoRegistroRecusado, "02", "02-Codigo do registro detalhe invalido"},
    {T::toRetornoRegistroRecusado, "03", "03-Codigo da Ocorrencia Invalida"},
    {T::toRetornoRegistroRecusado, "04", "04-Codigo da Ocorrencia nao permitida para a carteira"},
    {T::toRetornoRegistroRecusado, "05", "05-Codigo de Ocorrencia nao numerico"},
    {T::toRetornoRegistroRecusado, "07", "Agencia\\Conta\\Digito invalido"},
    {T::toRetornoRegistroRecusado, "08", "Nosso numero invalido"},
    {T::toRetornoRegistroRecusado, "09", "Nosso numero duplicado"},
    {T::toRetornoRegistroRecusado, "10", "Carteira invalida"},
    {T::toRetornoRegistroRecusado, "13", "Idetificacao da emissao do boleto invalida"},
    {T::toRetornoRegistroRecusado, "16", "Data de vencimento invalida"},
    {T::toRetornoRegistroRecusado, "18", "Vencimento fora do prazo de operacao"},
    {T::toRetornoRegistroRecusado, "20", "Valor do titulo invalido"},
    {T::toRetornoRegistroRecusado, "21", "Especie do titulo invalida"},
    {T::toRetornoRegistroRecusado, "22", "Especie nao permitida para a carteira"},
    {T::toRetornoRegistroRecusado, "24", "Data de emissao invalida"},
    {T::toRetornoRegistroRecusado, "28", "Codigo de desconto invalido"},
    {T::toRetornoRegistroRecusado, "38", "Prazo para protesto invalido"},
    {T::toRetornoRegistroRecusado, "44", "Agencia cedente nao prevista"},
    {T::toRetornoRegistroRecusado, "45", "Nome cedente nao informado"},
    {T::toRetornoRegistroRecusado, "46", "Tipo/numero inscricao pagador invalido"},
    {T::toRetornoRegistroRecusado, "47", "Endereco pagador nao informado"},
    {T::toRetornoRegistroRecusado, "48", "CEP invalido"},
    {T::toRetornoRegistroRecusado, "50", "CEP irregular - Banco correspondente"},
    {T::toRetornoRegistroRecusado, "63", "Entrada para titulo ja cadastrado"},
    {T::toRetornoRegistroRecusado, "65", "Limite excedido"},
    {T::toRetornoRegistroRecusado, "66", "Numero autorizacao inexistente"},
    {T::toRetornoRegistroRecusado, "68", "Debito nao agendado - Erro nos dados da remessa"},
    {T::toRetornoRegistroRecusado, "69", "Debito nao agendado - Pagador nao consta no cadastro de autorizante"},
    {T::toRetornoRegistroRecusado, "70", "Debito nao agendado - Cedente nao autorizado pelo pagador"},
    {T::toRetornoRegistroRecusado, "71", "Debito nao agendado - Cedente nao participa de debito automatico"},
    {T::toRetornoRegistroRecusado, "72", "Debito nao agendado - Codigo de moeda diferente de R$"},
    {T::toRetornoRegistroRecusado, "73", "Debito nao agendado - Data de vencimento invalida"},
    {T::toRetornoRegistroRecusado, "74", "Debito nao agendado - Conforme seu pedido titulo nao registrado"},
    {T::toRetornoRegistroRecusado, "75", "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"},
    {T::toRetornoBaixadoInstAgencia, "00", "00-Baixado conforme instrucoes na agencia"},
    {T::toRetornoBaixadoInstAgencia, "14", "14-Titulo protestado"},
    {T::toRetornoBaixadoInstAgencia, "15", "15-Titulo excluido"},
    {T::toRetornoBaixadoInstAgencia, "16", "16-Titulo baixado pelo banco por decurso de prazo"},
    {T::toRetornoBaixadoInstAgencia, "20", "20-Titulo baixado e transferido para desconto"},
    {T::toRetornoBaixadoViaArquivo, "00", "00-Ocorrencia aceita"},
    {T::toRetornoBaixadoViaArquivo, "10", "10=Baixa comandada pelo cliente"},
    {T::toRetornoDesagendamentoDebitoAutomatico, "81", "81-Tentativas esgotadas, baixado"},
    {T::toRetornoDesagendamentoDebitoAutomatico, "82", "82-Tentativas esgotadas, pendente"},
    {T::toRetornoDesagendamentoDebitoAutomatico, "83", "83-Cancelado pelo Pagador e Mantido Pendente, conforme negociação"},
    {T::toRetornoDesagendamentoDebitoAutomatico, "84", "84-Cancelado pelo Pagador e baixado, conforme negociação"},
    {T::toRetornoEntradaRejeitaCEPIrregular, "48", "48-CEP invalido"},
    {T::toRetornoLiquidado, "00", "00-Titulo pago com dinheiro"},
    {T::toRetornoLiquidado, "15", "15-Titulo pago com cheque"},
    {T::toRetornoLiquidado, "42", "42-Rateio nao efetuado"},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "00", "00-Pago com dinheiro"},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "15", "15-Pago com cheque"},
    {T::toRetornoLiquidadoEmCartorio, "00", "00-Pago com dinheiro"},
    {T::toRetornoLiquidadoEmCartorio, "15", "15-Pago com cheque"},
    {T::toRetornoOcorrenciasDoSacado, "78", "78-Pagador alega que faturamento e indevido"},
    {T::toRetornoOcorrenciasDoSacado, "116", "116-Pagador aceita/reconhece o faturamento"},
    {T::toRetornoDebitoTarifas, "02", "02-Tarifa de permanência título cadastrado"},
    {T::toRetornoDebitoTarifas, "03", "03-Tarifa de sustação/exclusão de negativação"},
    {T::toRetornoDebitoTarifas, "04", "04-Tarifa de protesto"},
    {T::toRetornoDebitoTarifas, "05", "05-Tarifa de outras instruções"},
    {T::toRetornoDebitoTarifas, "06", "06-Tarifa de outras ocorrências"},
    {T::toRetornoDebitoTarifas, "08", "08-Custas de protesto"},
    {T::toRetornoDebitoTarifas, "12", "12-Tarifa de registro"},
    {T::toRetornoDebitoTarifas, "13", "13-Tarifa titulo pago no Bradesco"},
    {T::toRetornoDebitoTarifas, "14", "14-Tarifa titulo pago compensação"},
    {T::toRetornoDebitoTarifas, "15", "15-Tarifa título baixado não pago"},
    {T::toRetornoDebitoTarifas, "16", "16-Tarifa alteração de vencimento"},
    {T::toRetornoDebitoTarifas, "17", "17-Tarifa concessão abatimento"},
    {T::toRetornoDebitoTarifas, "18", "18-Tarifa cancelamento de abatimento"},
    {T::toRetornoDebitoTarifas, "19", "19-Tarifa concessão desconto"},
    {T::toRetornoDebitoTarifas, "20", "20-Tarifa cancelamento desconto"},
    {T::toRetornoDebitoTarifas, "21", "21-Tarifa título pago CICS"},
    {T::toRetornoDebitoTarifas, "22", "22-Tarifa título pago Internet"},
    {T::toRetornoDebitoTarifas, "23", "23-Tarifa título pago terminal gerencial serviços"},
    {T::toRetornoDebitoTarifas, "24", "24-Tarifa título pago Pag-Contas"},
    {T::toRetornoDebitoTarifas, "25", "25-Tarifa título pago Fone Fácil"},
    {T::toRetornoDebitoTarifas, "26", "26-Tarifa título débito postagem"},
    {T::toRetornoDebitoTarifas, "27", "27-Tarifa impressão de títulos pendentes"},
    {T::toRetornoDebitoTarifas, "28", "28-Tarifa título pago BDN"},
    {T::toRetornoDebitoTarifas, "29", "29-Tarifa título pago terminal multifunção"},
    {T::toRetornoDebitoTarifas, "30", "30-Impressão de títulos baixados"},
    {T::toRetornoDebitoTarifas, "31", "31-Impressão de títulos pagos"},
    {T::toRetornoDebitoTarifas, "32", "32-Tarifa título pago Pagfor"},
    {T::toRetornoDebitoTarifas, "33", "33-Tarifa reg/pgto – guichê caixa"},
    {T::toRetornoDebitoTarifas, "34", "34-Tarifa título pago retaguarda"},
    {T::toRetornoDebitoTarifas, "35", "35-Tarifa título pago subcentro"},
    {T::toRetornoDebitoTarifas, "36", "36-Tarifa título pago cartão de crédito"},
    {T::toRetornoDebitoTarifas, "37", "37-Tarifa título pago compensação eletrônica"},
    {T::toRetornoDebitoTarifas, "38", "38-Tarifa título baixado pago em cartório"},
    {T::toRetornoDebitoTarifas, "39", "39-Tarifa título baixado acerto banco"},
    {T::toRetornoDebitoTarifas, "40", "40-Baixa registro em duplicidade"},
    {T::toRetornoDebitoTarifas, "41", "41-Tarifa título baixado decurso prazo"},
    {T::toRetornoDebitoTarifas, "42", "42-Tarifa título baixado judicialmente"},
    {T::toRetornoDebitoTarifas, "43", "43-Tarifa título baixado via remessa"},
    {T::toRetornoDebitoTarifas, "44", "44-Tarifa título baixado rastreamento"},
    {T::toRetornoDebitoTarifas, "45", "45-Tarifa título baixado conforme pedido"},
    {T::toRetornoDebitoTarifas, "46", "46-Tarifa título baixado protestado"},
    {T::toRetornoDebitoTarifas, "47", "47-Tarifa título baixado para devolução"},
    {T::toRetornoDebitoTarifas, "48", "48-Tarifa título baixado franco pagamento"},
    {T::toRetornoDebitoTarifas, "49", "49-Tarifa título baixado sustado/retirado de cartório"},
    {T::toRetornoDebitoTarifas, "50", "50-Tarifa título baixado sustado sem remessa a cartório"},
    {T::toRetornoDebitoTarifas, "51", "51-Tarifa título transferido para desconto"},
    {T::toRetornoDebitoTarifas, "52", "52-Cobrado baixa manual"},
    {T::toRetornoDebitoTarifas, "53", "53-Baixa por acerto cliente"},
    {T::toRetornoDebitoTarifas, "54", "54-Tarifa baixa por contabilidade"},
    {T::toRetornoDebitoTarifas, "55", "55-BIFAX"},
    {T::toRetornoDebitoTarifas, "56", "56-Consulta informações via internet"},
    {T::toRetornoDebitoTarifas, "57", "57-Arquivo retorno via internet"},
    {T::toRetornoDebitoTarifas, "58", "58-Tarifa emissão papeleta"},
    {T::toRetornoDebitoTarifas, "59", "59-Tarifa fornecimento papeleta semipreenchida"},
    {T::toRetornoDebitoTarifas, "60", "60-Acondicionador de papeletas"},
    {T::toRetornoDebitoTarifas, "61", "61-Acondicionador de papeletas personalizado"},
    {T::toRetornoDebitoTarifas, "62", "62-Papeleta formulário branco"},
    {T::toRetornoDebitoTarifas, "63", "63-Formulário A4 serrilhado"},
    {T::toRetornoDebitoTarifas, "64", "64-Fornecimento de software de transmissão"},
    {T::toRetornoDebitoTarifas, "65", "65-Fornecimento de software de consulta"},
    {T::toRetornoDebitoTarifas, "66", "66-Fornecimento de microcomputador completo"},
    {T::toRetornoDebitoTarifas, "67", "67-Fornecimento de modem"},
    {T::toRetornoDebitoTarifas, "68", "68-Fornecimento de máquinas óticas"},
    {T::toRetornoDebitoTarifas, "69", "69-Fornecimento de impressoras"},
    {T::toRetornoDebitoTarifas, "70", "70-Reativação de título"},
    {T::toRetornoDebitoTarifas, "71", "71-Alteração de produto negociado"},
    {T::toRetornoDebitoTarifas, "72", "72-Tarifa emissão de contra recibo"},
    {T::toRetornoDebitoTarifas, "73", "73-Tarifa emissão 2ª via papeleta"},
    {T::toRetornoDebitoTarifas, "74", "74-Tarifa regravação arquivo retorno"},
    {T::toRetornoDebitoTarifas, "75", "75-Tarifa arquivo retorno formatado"},
    {T::toRetornoDebitoTarifas, "76", "76-Tarifa arquivo retorno em papel"},
    {T::toRetornoDebitoTarifas, "77", "77-Tarifa de aviso ao pagador"},
    {T::toRetornoDebitoTarifas, "78", "78-Tarifa de aviso de vencimento"},
    {T::toRetornoDebitoTarifas, "79", "79-Tarifa de reemissão de aviso"},
    {T::toRetornoDebitoTarifas, "80", "80-Tarifa de instrução de protesto"},
    {T::toRetornoDebitoTarifas, "81", "81-Tarifa de sustação de protesto"},
    {T::toRetornoDebitoTarifas, "82", "82-Tarifa de cancelamento de protesto"},
    {T::toRetornoDebitoTarifas, "83", "83-Tarifa de envio a cartório"},
    {T::toRetornoDebitoTarifas, "84", "84-Tarifa de devolução de cartório"},
    {T::toRetornoDebitoTarifas, "85", "85-Sem uso"},
    {T::toRetornoDebitoTarifas, "86", "86-Tarifa de postagem"},
    {T::toRetornoDebitoTarifas, "87", "87-Tarifa de correspondência registrada"},
    {T::toRetornoDebitoTarifas, "88", "88-Tarifa de envio por e-mail"},
    {T::toRetornoDebitoTarifas, "89", "89-Tarifa de envio por SMS"},
    {T::toRetornoDebitoTarifas, "90", "90-Tarifa de negativação"},
    {T::toRetornoDebitoTarifas, "91", "91-Tarifa de exclusão de negativação"},
    {T::toRetornoDebitoTarifas, "92", "92-Tarifa de manutenção de negativação"},
    {T::toRetornoDebitoTarifas, "93", "93-Tarifa de alteração de dados do pagador"},
    {T::toRetornoDebitoTarifas, "94", "94-Tarifa de alteração de seu número"},
    {T::toRetornoDebitoTarifas, "95", "95-Tarifa de alteração de outros dados"},
    {T::toRetornoDebitoTarifas, "96", "96-Tarifa de consulta de título"},
    {T::toRetornoDebitoTarifas, "97", "97-Tarifa de segunda via de arquivo"},
    {T::toRetornoDebitoTarifas, "98", "98-Tarifa de rateio de crédito"},
    {T::toRetornoDebitoTarifas, "99", "99-TR Tít. Baixado por decurso prazo"},
    {T::toRetornoDebitoTarifas, "100", "100-Arquivo Retorno Antecipado"},
    {T::toRetornoDebitoTarifas, "101", "101-Tarifa de registro via internet"},
    {T::toRetornoDebitoTarifas, "102", "102-Tarifa de registro via arquivo"},
    {T::toRetornoDebitoTarifas, "103", "103-Tarifa de registro via Bradesco Net Empresa"},
    {T::toRetornoDebitoTarifas, "104", "104-Tarifa título pago via PIX"},
    {T::toRetornoDebitoTarifas, "105", "105-Tarifa de registro com QR Code PIX"},
    {T::toRetornoDebitoTarifas, "106", "106-Tarifa de cancelamento de QR Code PIX"},
    {T::toRetornoDebitoTarifas, "107", "107-Tarifa de alteração de QR Code PIX"},
    {T::toRetornoDebitoTarifas, "110", "110-Tarifa reg/pagto Bradesco Expresso"},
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

TREVuTipoOcorrencia TREVuBancoBradesco::CodOcorrenciaToTipo(int CodOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const TOcorrenciaBanco* o = c240 ? PorCodigo(k240, CodOcorrencia) : PorCodigo(k400, CodOcorrencia);
    if (!o) o = PorCodigo(kAmbos, CodOcorrencia);
    return o ? o->tipo : T::toRetornoOutrasOcorrencias;
}

std::string TREVuBancoBradesco::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const TOcorrenciaBanco* o = c240 ? PorTipo(k240, TipoOcorrencia) : PorTipo(k400, TipoOcorrencia);
    if (!o) o = PorTipo(kAmbos, TipoOcorrencia);
    return o ? PadLeft(std::to_string(o->codigo), 2, '0') : "02";
}

std::string TREVuBancoBradesco::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const int codigo = StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0);
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const TOcorrenciaBanco* o = c240 ? PorCodigo(k240, codigo) : PorCodigo(k400, codigo);
    if (!o) o = PorCodigo(kAmbos, codigo);
    return o ? o->descricao : std::string();
}

std::string TREVuBancoBradesco::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                             const std::string& CodMotivo) {
    const std::string texto = UpperCase(Trim(CodMotivo));
    const int numero = SoDigitos(texto) ? StrToIntDef(texto, 999) : 999;
    for (const auto& m : kMotivos) {
        if (m.tipo != TipoOcorrencia) continue;
        if (SoDigitos(m.codigo) ? StrToIntDef(m.codigo, -1) == numero : texto == m.codigo) return m.descricao;
    }
    return OutrosMotivos(CodMotivo);
}

TREVuTipoOcorrencia TREVuBancoBradesco::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    for (const auto& m : kRemessaVolta)
        if (m.codigo == CodOcorrencia) return m.tipo;
    return T::toRemessaRegistrar;
}

std::string TREVuBancoBradesco::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    for (const auto& m : kRemessa)
        if (m.tipo == TipoOcorrencia) return c240 ? m.c240 : m.c400;
    return "01";
}
