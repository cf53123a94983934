// The bank's occurrence codes of returns and the texts of their motives.

#include "payments/boleto/bancos/REVuBancoAmazonia.h"

#include "payments/boleto/REVuBoleto.h"
#include "platform/rtl/SysUtils.h"

namespace {

using T = TREVuTipoOcorrencia;

struct TOcorrenciaBanco {
    int codigo;
    T tipo;
    const char* descricao;
};

// A motive of an occurrence type; `descricao240`, when set, is its text in CNAB 240 files.
struct TMotivo {
    T tipo;
    int codigo;
    const char* descricao;
    const char* descricao240;
};

const TOcorrenciaBanco k240[] = {
    {2, T::toRetornoRegistroConfirmado, "02 – Entrada confirmada"},
    {3, T::toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
    {4, T::toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
    {5, T::toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
    {6, T::toRetornoLiquidado, "06 – Liquidação"},
    {9, T::toRetornoBaixaAutomatica, "09 – Baixa"},
    {11, T::toRetornoTituloEmSer, "11 – Títulos em Carteira (em ser)"},
    {12, T::toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, T::toRetornoAbatimentoCancelado, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, T::toRetornoVencimentoAlterado, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, T::toRetornoBaixadoFrancoPagamento, "15 – Franco de Pagamento"},
    {17, T::toRetornoLiquidadoSemRegistro, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, T::toRetornoEntradaEmCartorio, "23 – Remessa a Cartório"},
    {24, T::toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, T::toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
    {26, T::toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
    {27, T::toRetornoAlteracaoUsoCedente, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, T::toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
    {29, T::toRetornoOcorrenciasDoSacado, "29 – Ocorrências do Sacado"},
    {30, T::toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
    {44, T::toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido"},
    {50, T::toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"},
};

const TOcorrenciaBanco k400[] = {
    {2, T::toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
    {3, T::toRetornoRegistroRecusado, "03-Comando recusado"},
    {5, T::toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
    {7, T::toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
    {8, T::toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
    {9, T::toRetornoOutrasOcorrencias, "09-Baixa de Título"},
    {10, T::toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {11, T::toRetornoTituloEmSer, "11-Titulos em Ser"},
    {12, T::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, T::toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de recebimento de instruções para protesto"},
    {20, T::toRetornoDebitoEmConta, "20-Débito em Conta"},
    {21, T::toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
    {22, T::toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
    {23, T::toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
    {24, T::toRetornoProtestoSustado, "24-Sustar Protesto"},
    {25, T::toRetornoJurosDispensados, "25-Dispensar Juros"},
    {28, T::toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
    {31, T::toRetornoDescontoConcedido, "31-Conceder desconto"},
    {32, T::toRetornoDescontoCancelado, "32-Não conceder desconto"},
    {33, T::toRetornoDescontoRetificado, "33-Retificar desconto"},
    {34, T::toRetornoAlterarDataDesconto, "34-Alterar data para desconto"},
    {35, T::toRetornoRecebimentoInstrucaoAlterarJuros, "35-Cobrar multa"},
    {36, T::toRetornoRecebimentoInstrucaoDispensarJuros, "36-Dispensar multa"},
    {37, T::toRetornoDispensarIndexador, "37-Dispensar indexador"},
    {38, T::toRetornoDispensarPrazoLimiteRecebimento, "38-Dispensar prazo limite para recebimento"},
    {39, T::toRetornoAlterarPrazoLimiteRecebimento, "39-Alterar prazo limite para recebimento"},
    {44, T::toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
    {46, T::toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
    {72, T::toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
    {96, T::toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    {97, T::toRetornoProtestoSustado, "97-Despesas de Sustação de Protesto"},
    {98, T::toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
};

const TMotivo kMotivos[] = {
    {T::toRetornoBaixado, 0, "00-Solicitada pelo cliente", nullptr},
    {T::toRetornoBaixado, 14, "14-Protestado", nullptr},
    {T::toRetornoBaixado, 15, "15-Protestado", "15-Título Excluído"},
    {T::toRetornoBaixado, 18, "18-Por alteração de carteira", nullptr},
    {T::toRetornoBaixado, 19, "19-Débito automático", nullptr},
    {T::toRetornoBaixado, 31, "31-Liquidado anteriormente", nullptr},
    {T::toRetornoBaixado, 32, "32-Habilitado em processo", nullptr},
    {T::toRetornoBaixado, 33, "33-Incobrável por nosso intermédio", nullptr},
    {T::toRetornoBaixado, 34, "34-Transferido para créditos em liquidação", nullptr},
    {T::toRetornoBaixado, 46, "46-Por alteração da variação", nullptr},
    {T::toRetornoBaixado, 47, "47-Por alteração da variação", nullptr},
    {T::toRetornoBaixado, 51, "51-Acerto", nullptr},
    {T::toRetornoBaixado, 90, "90-Baixa automática", nullptr},
    {T::toRetornoBaixaSolicitada, 0, "00-Solicitada pelo cliente", nullptr},
    {T::toRetornoBaixaSolicitada, 14, "14-Protestado", nullptr},
    {T::toRetornoBaixaSolicitada, 15, "15-Protestado", "15-Título Excluído"},
    {T::toRetornoBaixaSolicitada, 18, "18-Por alteração de carteira", nullptr},
    {T::toRetornoBaixaSolicitada, 19, "19-Débito automático", nullptr},
    {T::toRetornoBaixaSolicitada, 31, "31-Liquidado anteriormente", nullptr},
    {T::toRetornoBaixaSolicitada, 32, "32-Habilitado em processo", nullptr},
    {T::toRetornoBaixaSolicitada, 33, "33-Incobrável por nosso intermédio", nullptr},
    {T::toRetornoBaixaSolicitada, 34, "34-Transferido para créditos em liquidação", nullptr},
    {T::toRetornoBaixaSolicitada, 46, "46-Por alteração da variação", nullptr},
    {T::toRetornoBaixaSolicitada, 47, "47-Por alteração da variação", nullptr},
    {T::toRetornoBaixaSolicitada, 51, "51-Acerto", nullptr},
    {T::toRetornoBaixaSolicitada, 90, "90-Baixa automática", nullptr},
    {T::toRetornoDebitoEmConta, 0, "00-Solicitada pelo cliente", nullptr},
    {T::toRetornoDebitoEmConta, 14, "14-Protestado", nullptr},
    {T::toRetornoDebitoEmConta, 15, "15-Protestado", "15-Título Excluído"},
    {T::toRetornoDebitoEmConta, 18, "18-Por alteração de carteira", nullptr},
    {T::toRetornoDebitoEmConta, 19, "19-Débito automático", nullptr},
    {T::toRetornoDebitoEmConta, 31, "31-Liquidado anteriormente", nullptr},
    {T::toRetornoDebitoEmConta, 32, "32-Habilitado em processo", nullptr},
    {T::toRetornoDebitoEmConta, 33, "33-Incobrável por nosso intermédio", nullptr},
    {T::toRetornoDebitoEmConta, 34, "34-Transferido para créditos em liquidação", nullptr},
    {T::toRetornoDebitoEmConta, 46, "46-Por alteração da variação", nullptr},
    {T::toRetornoDebitoEmConta, 47, "47-Por alteração da variação", nullptr},
    {T::toRetornoDebitoEmConta, 51, "51-Acerto", nullptr},
    {T::toRetornoDebitoEmConta, 90, "90-Baixa automática", nullptr},
    {T::toRetornoLiquidado, 1, "01-Liquidação normal", nullptr},
    {T::toRetornoLiquidado, 2, "02-Liquidação parcial", nullptr},
    {T::toRetornoLiquidado, 3, "03-Liquidação por saldo", nullptr},
    {T::toRetornoLiquidado, 4, "04-Liquidação com cheque a compensar", nullptr},
    {T::toRetornoLiquidado, 5, "05-Liquidação de título sem registro (carteira 7 tipo 4)", nullptr},
    {T::toRetornoLiquidado, 7, "07-Liquidação na apresentação", nullptr},
    {T::toRetornoLiquidado, 9, "09-Liquidação em cartório", nullptr},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 1, "01-Liquidação normal", nullptr},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 2, "02-Liquidação parcial", nullptr},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 3, "03-Liquidação por saldo", nullptr},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 4, "04-Liquidação com cheque a compensar", nullptr},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 5, "05-Liquidação de título sem registro (carteira 7 tipo 4)", nullptr},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 7, "07-Liquidação na apresentação", nullptr},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, 9, "09-Liquidação em cartório", nullptr},
    {T::toRetornoLiquidadoEmCartorio, 1, "01-Liquidação normal", nullptr},
    {T::toRetornoLiquidadoEmCartorio, 2, "02-Liquidação parcial", nullptr},
    {T::toRetornoLiquidadoEmCartorio, 3, "03-Liquidação por saldo", nullptr},
    {T::toRetornoLiquidadoEmCartorio, 4, "04-Liquidação com cheque a compensar", nullptr},
    {T::toRetornoLiquidadoEmCartorio, 5, "05-Liquidação de título sem registro (carteira 7 tipo 4)", nullptr},
    {T::toRetornoLiquidadoEmCartorio, 7, "07-Liquidação na apresentação", nullptr},
    {T::toRetornoLiquidadoEmCartorio, 9, "09-Liquidação em cartório", nullptr},
    {T::toRetornoLiquidadoPorConta, 1, "01-Liquidação normal", nullptr},
    {T::toRetornoLiquidadoPorConta, 2, "02-Liquidação parcial", nullptr},
    {T::toRetornoLiquidadoPorConta, 3, "03-Liquidação por saldo", nullptr},
    {T::toRetornoLiquidadoPorConta, 4, "04-Liquidação com cheque a compensar", nullptr},
    {T::toRetornoLiquidadoPorConta, 5, "05-Liquidação de título sem registro (carteira 7 tipo 4)", nullptr},
    {T::toRetornoLiquidadoPorConta, 7, "07-Liquidação na apresentação", nullptr},
    {T::toRetornoLiquidadoPorConta, 9, "09-Liquidação em cartório", nullptr},
    {T::toRetornoLiquidadoSemRegistro, 1, "01-Liquidação normal", nullptr},
    {T::toRetornoLiquidadoSemRegistro, 2, "02-Liquidação parcial", nullptr},
    {T::toRetornoLiquidadoSemRegistro, 3, "03-Liquidação por saldo", nullptr},
    {T::toRetornoLiquidadoSemRegistro, 4, "04-Liquidação com cheque a compensar", nullptr},
    {T::toRetornoLiquidadoSemRegistro, 5, "05-Liquidação de título sem registro (carteira 7 tipo 4)", nullptr},
    {T::toRetornoLiquidadoSemRegistro, 7, "07-Liquidação na apresentação", nullptr},
    {T::toRetornoLiquidadoSemRegistro, 9, "09-Liquidação em cartório", nullptr},
    {T::toRetornoTituloPagoEmCheque, 1, "01-Liquidação normal", nullptr},
    {T::toRetornoTituloPagoEmCheque, 2, "02-Liquidação parcial", nullptr},
    {T::toRetornoTituloPagoEmCheque, 3, "03-Liquidação por saldo", nullptr},
    {T::toRetornoTituloPagoEmCheque, 4, "04-Liquidação com cheque a compensar", nullptr},
    {T::toRetornoTituloPagoEmCheque, 5, "05-Liquidação de título sem registro (carteira 7 tipo 4)", nullptr},
    {T::toRetornoTituloPagoEmCheque, 7, "07-Liquidação na apresentação", nullptr},
    {T::toRetornoTituloPagoEmCheque, 9, "09-Liquidação em cartório", nullptr},
    {T::toRetornoRegistroConfirmado, 0, "00-Por meio magnético", nullptr},
    {T::toRetornoRegistroConfirmado, 11, "11-Por via convencional", nullptr},
    {T::toRetornoRegistroConfirmado, 16, "16-Por alteração do código do cedente", nullptr},
    {T::toRetornoRegistroConfirmado, 17, "17-Por alteração da variação", nullptr},
    {T::toRetornoRegistroConfirmado, 18, "18-Por alteração de carteira", nullptr},
    {T::toRetornoTipoCobrancaAlterado, 0, "00-Transferência de título de cobrança simples para descontada ou vice-versa", nullptr},
    {T::toRetornoTipoCobrancaAlterado, 52, "52-Reembolso de título vendor ou descontado", nullptr},
    {T::toRetornoDebitoTarifas, 1, "01-Tarifa de Extrato de Posição", nullptr},
    {T::toRetornoDebitoTarifas, 2, "02-Tarifa de Manutenção de Título Vencido", nullptr},
    {T::toRetornoDebitoTarifas, 3, "03-Tarifa de Sustação", nullptr},
    {T::toRetornoDebitoTarifas, 4, "04-Tarifa de Protesto", nullptr},
    {T::toRetornoDebitoTarifas, 5, "05-Tarifa de Outras Instruções", nullptr},
    {T::toRetornoDebitoTarifas, 6, "06-Tarifa de Outras Ocorrências", nullptr},
    {T::toRetornoDebitoTarifas, 7, "07-Tarifa de Envio de Duplicata ao Sacado", nullptr},
    {T::toRetornoDebitoTarifas, 8, "08-Custas de Protesto", nullptr},
    {T::toRetornoDebitoTarifas, 9, "09-Custas de Sustação de Protesto", nullptr},
    {T::toRetornoDebitoTarifas, 10, "10-Custas de Cartório Distribuidor", nullptr},
    {T::toRetornoDebitoTarifas, 11, "11-Custas de Edital", nullptr},
    {T::toRetornoDebitoTarifas, 12, "12-Tarifa Sobre Devolução de Título Vencido", nullptr},
    {T::toRetornoDebitoTarifas, 13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação", nullptr},
    {T::toRetornoDebitoTarifas, 14, "14-Tarifa Sobre Reapresentação Automática", nullptr},
    {T::toRetornoDebitoTarifas, 15, "15-Tarifa Sobre Rateio de Crédito", nullptr},
    {T::toRetornoDebitoTarifas, 16, "16-Tarifa Sobre Informações Via Fax", nullptr},
    {T::toRetornoDebitoTarifas, 17, "17-Tarifa Sobre Prorrogação de Vencimento", nullptr},
    {T::toRetornoDebitoTarifas, 18, "18-Tarifa Sobre Alteração de Abatimento/Desconto", nullptr},
    {T::toRetornoDebitoTarifas, 19, "19-Tarifa Sobre Arquivo mensal (Em Ser)", nullptr},
    {T::toRetornoDebitoTarifas, 20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco", nullptr},
    {T::toRetornoComandoRecusado, 1, "01-Identificação inválida", nullptr},
    {T::toRetornoComandoRecusado, 2, "02-Variação da carteira inválida", nullptr},
    {T::toRetornoComandoRecusado, 3, "03-Valor dos juros por um dia inválido", nullptr},
    {T::toRetornoComandoRecusado, 4, "04-Valor do desconto inválido", nullptr},
    {T::toRetornoComandoRecusado, 5, "05-Espécie de título inválida para carteira", nullptr},
    {T::toRetornoComandoRecusado, 6, "06-Espécie de valor variável inválido", nullptr},
    {T::toRetornoComandoRecusado, 7, "07-Prefixo da agência usuária inválido", nullptr},
    {T::toRetornoComandoRecusado, 8, "08-Valor do título inválido", nullptr},
    {T::toRetornoComandoRecusado, 9, "09-Data de vencimento inválida", nullptr},
    {T::toRetornoComandoRecusado, 10, "10-Fora do prazo", nullptr},
    {T::toRetornoComandoRecusado, 11, "11-Inexistência de margem para desconto", nullptr},
    {T::toRetornoComandoRecusado, 12, "12-O banco não tem agência na praça do sacado", nullptr},
    {T::toRetornoComandoRecusado, 13, "13-Razões cadastrais", nullptr},
    {T::toRetornoComandoRecusado, 14, "14-Sacado interligado com o sacador", nullptr},
    {T::toRetornoComandoRecusado, 15, "15-Título sacado contra órgão do poder público", nullptr},
    {T::toRetornoComandoRecusado, 16, "16-Título preenchido de forma irregular", nullptr},
    {T::toRetornoComandoRecusado, 17, "17-Título rasurado", nullptr},
    {T::toRetornoComandoRecusado, 18, "18-Endereço do sacado não localizado ou incompleto", nullptr},
    {T::toRetornoComandoRecusado, 19, "19-Código do cedente inválido", nullptr},
    {T::toRetornoComandoRecusado, 20, "20-Nome/endereço do cliente não informado", nullptr},
    {T::toRetornoComandoRecusado, 21, "21-Carteira inválida", nullptr},
    {T::toRetornoComandoRecusado, 22, "22-Quantidade de valor variável inválida", nullptr},
    {T::toRetornoComandoRecusado, 23, "23-Faixa de nosso número excedida", nullptr},
    {T::toRetornoComandoRecusado, 24, "24-Valor do abatimento inválido", nullptr},
    {T::toRetornoComandoRecusado, 25, "25-Novo número do título dado pelo cedente inválido", nullptr},
    {T::toRetornoComandoRecusado, 26, "26-Valor do IOF de seguro inválido", nullptr},
    {T::toRetornoComandoRecusado, 27, "27-Nome do sacado/cedente inválido", nullptr},
    {T::toRetornoComandoRecusado, 28, "28-Data do novo vencimento inválida", nullptr},
    {T::toRetornoComandoRecusado, 29, "29-Endereço não informado", nullptr},
    {T::toRetornoComandoRecusado, 30, "30-Registro de título já liquidado", nullptr},
    {T::toRetornoComandoRecusado, 31, "31-Número do borderô inválido", nullptr},
    {T::toRetornoComandoRecusado, 32, "32-Nome da pessoa autorizada inválido", nullptr},
    {T::toRetornoComandoRecusado, 33, "33-Nosso número já existente", nullptr},
    {T::toRetornoComandoRecusado, 34, "34-Número da prestação do contrato inválido", nullptr},
    {T::toRetornoComandoRecusado, 35, "35-Percentual de desconto inválido", nullptr},
    {T::toRetornoComandoRecusado, 36, "36-Dias para fichamento de protesto inválido", nullptr},
    {T::toRetornoComandoRecusado, 37, "37-Data de emissão do título inválida", nullptr},
    {T::toRetornoComandoRecusado, 38, "38-Data do vencimento anterior à data da emissão do título", nullptr},
    {T::toRetornoComandoRecusado, 39, "39-Comando de alteração indevido para a carteira", nullptr},
    {T::toRetornoComandoRecusado, 40, "40-Tipo de moeda inválido", nullptr},
    {T::toRetornoComandoRecusado, 41, "41-Abatimento não permitido", nullptr},
    {T::toRetornoComandoRecusado, 42, "42-CEP/UF inválido ou não compatíveis", nullptr},
    {T::toRetornoComandoRecusado, 43, "43-Código de unidade variável incompatível com a data de emissão", nullptr},
    {T::toRetornoComandoRecusado, 44, "44-Dados para débito ao sacado inválidos", nullptr},
    {T::toRetornoComandoRecusado, 45, "45-Carteira/variação encerrada", nullptr},
    {T::toRetornoComandoRecusado, 46, "46-Convênio encerrado", nullptr},
    {T::toRetornoComandoRecusado, 47, "47-Título tem valor diverso do informado", nullptr},
    {T::toRetornoComandoRecusado, 48, "48-Motivo de baixa inválido para a carteira", nullptr},
    {T::toRetornoComandoRecusado, 49, "49-Abatimento a cancelar não consta do título", nullptr},
    {T::toRetornoComandoRecusado, 50, "50-Comando incompatível com a carteira", nullptr},
    {T::toRetornoComandoRecusado, 51, "51-Codigo do convenente inválido", nullptr},
    {T::toRetornoComandoRecusado, 52, "52-Abatimento igual ou maior que o valor do título", nullptr},
    {T::toRetornoComandoRecusado, 53, "53-Título já se encontra na situação pretendida", nullptr},
    {T::toRetornoComandoRecusado, 54, "54-Título fora do prazo admitido para a conta 1", nullptr},
    {T::toRetornoComandoRecusado, 55, "55-Novo vencimento fora dos limites da carteira", nullptr},
    {T::toRetornoComandoRecusado, 56, "56-Título não pertence ao convenente", nullptr},
    {T::toRetornoComandoRecusado, 57, "57-Variação incompatível com a carteira", nullptr},
    {T::toRetornoComandoRecusado, 58, "58-Impossível a transferência para a carteira indicada", nullptr},
    {T::toRetornoComandoRecusado, 59, "59-Título vencido em transferência para a carteira 51", nullptr},
    {T::toRetornoComandoRecusado, 60, "60-Título com prazo superior a 179 dias em variação única para carteira 51", nullptr},
    {T::toRetornoComandoRecusado, 61, "61-Título já foi fichado para protesto", nullptr},
    {T::toRetornoComandoRecusado, 62, "62-Alteração da situação de débito inválida para o código de responsabilidade", nullptr},
    {T::toRetornoComandoRecusado, 63, "63-DV do nosso número inválido", nullptr},
    {T::toRetornoComandoRecusado, 64, "64-Título não passível de débito/baixa - situação anormal", nullptr},
    {T::toRetornoComandoRecusado, 65, "65-Título com ordem de não protestar - não pode ser encaminhado a cartório", nullptr},
    {T::toRetornoComandoRecusado, 66, "66-Número do documento do sacado (CNPJ/CPF) inválido", nullptr},
    {T::toRetornoComandoRecusado, 67, "66-Título/carne rejeitado", nullptr},
    {T::toRetornoComandoRecusado, 68, "68-Código/data/percentual de multa inválido", nullptr},
    {T::toRetornoComandoRecusado, 69, "69-Valor/percentual de juros inválido", nullptr},
    {T::toRetornoComandoRecusado, 70, "70-Título já se encontra isento de juros", nullptr},
    {T::toRetornoComandoRecusado, 71, "71-Código de juros inválido", nullptr},
    {T::toRetornoComandoRecusado, 72, "72-Prefixo da agência cobradora inválido", nullptr},
    {T::toRetornoComandoRecusado, 73, "73–Numero do controle do participante inválido", nullptr},
    {T::toRetornoComandoRecusado, 74, "74–Cliente não cadastrado no cadastro de desconto/vendor", nullptr},
    {T::toRetornoComandoRecusado, 75, "75–Quantidade de dias do prazo limite para recebimento de título vencido inválida", nullptr},
    {T::toRetornoComandoRecusado, 76, "76–Título excluído automaticamente por decurso de prazo", nullptr},
    {T::toRetornoComandoRecusado, 77, "77–Titulo vencido transferido para a conta 1 – Carteira vinculada", nullptr},
    {T::toRetornoComandoRecusado, 80, "80-Nosso número inválido", nullptr},
    {T::toRetornoComandoRecusado, 81, "81-Data para concessão do desconto inválida", nullptr},
    {T::toRetornoComandoRecusado, 82, "82-CEP do sacado inválido", nullptr},
    {T::toRetornoComandoRecusado, 83, "83-Carteira/variação não localizada no cedente", nullptr},
    {T::toRetornoComandoRecusado, 84, "84-Título não localizado na existência", nullptr},
    {T::toRetornoComandoRecusado, 99, "99-Outros motivos", nullptr},
};

template <std::size_t N>
const TOcorrenciaBanco* PorCodigo(const TOcorrenciaBanco (&tabela)[N], int codigo) {
    for (const auto& o : tabela)
        if (o.codigo == codigo) return &o;
    return nullptr;
}

}  // namespace

TREVuTipoOcorrencia TREVuBancoAmazonia::CodOcorrenciaToTipo(int CodOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const TOcorrenciaBanco* o = c240 ? PorCodigo(k240, CodOcorrencia) : PorCodigo(k400, CodOcorrencia);
    return o ? o->tipo : T::toRetornoOutrasOcorrencias;
}

std::string TREVuBancoAmazonia::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    if (!c240) {
        // Where the bank's codes share a type, the code it answers with is fixed.
        switch (TipoOcorrencia) {
        case T::toRetornoLiquidadoPorConta: return "08";
        case T::toRetornoDespesasSustacaoProtesto: return "97";
        case T::toRetornoProtestoSustado: return "24";
        case T::toRetornoOutrasOcorrencias: return "02";
        default: break;
        }
    }
    auto procurar = [&](const auto& tabela) -> std::string {
        for (const auto& o : tabela)
            if (o.tipo == TipoOcorrencia) return PadLeft(std::to_string(o.codigo), 2, '0');
        return "02";
    };
    return c240 ? procurar(k240) : procurar(k400);
}

std::string TREVuBancoAmazonia::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const int codigo = StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0);
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const TOcorrenciaBanco* o = c240 ? PorCodigo(k240, codigo) : PorCodigo(k400, codigo);
    return o ? o->descricao : std::string();
}

std::string TREVuBancoAmazonia::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    for (const auto& m : kMotivos)
        if (m.tipo == TipoOcorrencia && m.codigo == CodMotivo)
            return c240 && m.descricao240 ? m.descricao240 : m.descricao;
    return {};
}
