// The motive texts of Cresol SC/RS's returns, by occurrence type. Where Cresol gives a motive
// Bradesco's words, the text is read from Bradesco's table.

#include "payments/boleto/bancos/REVuBancoCresolSCRS.h"

#include "payments/boleto/layouts/REVuBancoMotivosBradesco.h"
#include "platform/rtl/SysUtils.h"

#include <span>

namespace {

using T = TREVuTipoOcorrencia;

// A motive: a code of digits stands for the number the return's text reads as, one with letters
// for that exact text.
struct TMotivo {
    const char* codigo;
    const char* texto;
};

const TMotivo kAbatimentoCancelado[] = {{"0", "00-Ocorrência aceita, abatimento cancelado"}};
const TMotivo kAbatimentoConcedido[] = {{"0", "00-Ocorrência aceita, abatimento concedido"}};

// The entries confirmed or refused, and the instructions and changes refused.
const TMotivo kEntrada[] = {
    {"A1", "A1-Rejeição da alteração do número controle do participante"},
    {"A2", "A2-Rejeição da alteração dos dados do sacado"},
    {"A3", "A3-Rejeição da alteração dos dados do sacador/avalista"},
    {"A4", "A4-Sacado DDA"},
    {"A5", "A5-Registro Rejeitado - Título já Liquidado"},
    {"A6", "A6-Código do Convenente Inválido ou Encerrado"},
    {"A7", "A7-Título se já encontra na situação Pretendida"},
    {"A8", "A8-Valor do Abatimento inválido para cancelamento"},
    {"A9", "A9-Não autoriza pagamento parcial"},
    {"B1", "B1-Autoriza recebimento parcial"},
    {"0", "00-Ocorrência aceita, entrada confirmada"},
    {"1", "01-Código do Banco Inválido"},
    {"2", "02-Código do Registro Detalhe Inválido"},
    {"3", "03-Código do Segmento Inválido"},
    {"4", "04-Código de Movimento não Permitido para a Carteira"},
    {"5", "05-Código de Movimento Inválido"},
    {"6", "06-Tipo/Número de Inscrição do Beneficiário Inválidos"},
    {"7", "07-Agência/Conta/Dígito Inválidos"},
    {"8", "08-Nosso Número Inválido"},
    {"9", "09-Nosso Número Duplicado"},
    {"10", "10-Carteira Inválida"},
    {"11", "11-Forma de Cadastramento do Título Inválida"},
    {"12", "12-Tipo de Documento Inválido"},
    {"13", "13-Identificação da Emissão do Boleto Inválida"},
    {"14", "14-Identificação da Distribuição do Boleto Inválida"},
    {"15", "15-Características da Cobrança Incompatíveis"},
    {"16", "16-Data de Vencimento Inválida"},
    {"17", "17-Data de Vencimento Anterior à Data de Emissão"},
    {"18", "18-Vencimento Fora do Prazo de Operação"},
    {"19", "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {"20", "20-Valor do Título Inválido"},
    {"21", "21-Espécie do Título Inválida"},
    {"22", "22-Espécie do Título não Permitida para a Carteira"},
    {"23", "23-Aceite Inválido"},
    {"24", "24-Data da Emissão Inválida"},
    {"25", "25-Data da Emissão Posterior à Data de Entrada"},
    {"26", "26-Código de Juros de Mora Inválido"},
    {"27", "27-Valor/Taxa de Juros de Mora Inválido"},
    {"28", "28-Código do Desconto Inválido"},
    {"29", "29-Valor do Desconto Maior ou Igual ao Valor do Título"},
    {"30", "30-Desconto a Conceder não Confere"},
    {"31", "31-Concessão de Desconto - Já Existe Desconto Anterior"},
    {"32", "32-Valor do IOF Inválido"},
    {"33", "33-Valor do Abatimento Inválido"},
    {"34", "34-Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {"35", "35-Valor a Conceder não Confere"},
    {"36", "36-Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {"37", "37-Código para Protesto Inválido"},
    {"38", "38-Prazo para Protesto Inválido"},
    {"39", "39-Pedido de Protesto não Permitido para o Título"},
    {"40", "40-Título com Ordem de Protesto Emitida"},
    {"41", "41-Pedido de Cancelamento/Sustação para Título sem Instrução de Protesto"},
    {"42", "42-Código para Baixa/Devolução Inválido"},
    {"43", "43-Prazo para Baixa/Devolução Inválido"},
    {"44", "44-Código da Moeda Inválido"},
    {"45", "45-Nome do Sacado não Informado"},
    {"46", "46-Tipo/Número de Inscrição do Sacado Inválidos"},
    {"47", "47-Endereço do Sacado não Informado"},
    {"48", "48-CEP Inválido"},
    {"49", "49-CEP sem Praça de Cobrança"},
    {"50", "50-CEP Referente a um Banco Correspondente"},
    {"51", "51-CEP incompatível com a Unidade da Federação"},
    {"52", "52-Registro de Título já liquidado Cart. 17"},
    {"53", "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {"54", "54-Sacador/Avalista não Informado"},
    {"55", "55-Nosso Número no Banco Correspondente não Informado"},
    {"56", "56-Código do Banco Correspondente não Informado"},
    {"57", "57-Código da Multa Inválido"},
    {"58", "58-Data da Multa Inválida"},
    {"59", "59-Valor/Percentual da Multa Inválido"},
    {"60", "60-Movimento para Título não Cadastrado"},
    {"61", "61-Alteração da Agência Cobradora Inválida"},
    {"62", "62-Tipo de Impressão Inválido"},
    {"63", "63-Entrada para Título já Cadastrado"},
    {"64", "64-Número da Linha Inválido"},
    {"65", "65-Código do Banco para Débito Inválido"},
    {"66", "66-Agência/Conta/Dígito para Débito Inválidos"},
    {"67", "67-Dados para Débito Incompatíveis com a Identificação da Emissão do Boleto"},
    {"68", "68-Débito Automático Agendado"},
    {"69", "69-Débito não Agendado - Erro nos Dados da Remessa"},
    {"70", "70-Débito não Agendado - Sacado não Consta do Cadastro de Autorizante"},
    {"71", "71-Débito não Agendado - Cedente não Autorizado pelo Sacado"},
    {"72", "72-Débito não Agendado - Cedente não Participa da Modalidade Débito Automático"},
    {"73", "73-Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
    {"74", "74-Débito não Agendado - Data de Vencimento Inválida"},
    {"75", "75-Débito não Agendado, Conforme seu Pedido, Título não Registrado"},
    {"76", "76-Débito não Agendado, Tipo/Número de Inscrição do Debitado Inválido"},
    {"77", "77-Transferência para Desconto Não Permitida para a Carteira do Título"},
    {"78", "78-Data Inferior ou Igual ao Vencimento para Débito Automático"},
    {"79", "79-Data de Juros de Mora Inválida"},
    {"80", "80-Data do Desconto Inválida"},
    {"81", "81-Tentativas de Débito Esgotadas - Baixado"},
    {"82", "82-Tentativas de Débito Esgotadas - Pendente"},
    {"83", "83-Limite Excedido"},
    {"84", "84-Número de Autorização Inexistente"},
    {"85", "85-Título com Pagamento Vinculado"},
    {"86", "86-Seu Número Inválido"},
    {"87", "87-e-mail/SMS enviado"},
    {"88", "88-e-mail Lido"},
    {"89", "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
    {"90", "90-e-mail devolvido - caixa postal cheia"},
    {"91", "91-e-mail/número do celular do sacado não informado"},
    {"92", "92-Sacado optante por Boleto Eletrônico - e-mail não enviado"},
    {"93", "93-Código para emissão de boleto não permite envio de e-mail"},
    {"94", "94-Código da Carteira inválido para envio de e-mail"},
    {"95", "95-Contrato não permite o envio de e-mail"},
    {"96", "96-Número de contrato inválido"},
    {"97", "97-Rejeição da alteração do prazo limite de recebimento"},
    {"98", "98-Rejeição de dispensa de prazo limite de recebimento"},
    {"99", "99-Rejeição da alteração do número do título dado pelo cedente"},
};

const TMotivo kLiquidado[] = {
    {"0", "00-Ocorrência aceita, liquidação normal"},
    {"1", "01-Por Saldo"},
    {"2", "02-Por Conta"},
    {"3", "03-Liquidação no Guichê de Caixa em Dinheiro"},
    {"4", "04-Compensação Eletrônica"},
    {"5", "05-Compensação Convencional"},
    {"6", "06-Por Meio Eletrônico"},
    {"7", "07-Após Feriado Local"},
    {"8", "08-Em Cartório"},
    {"9", "09-Comandada Banco"},
    {"10", "10-Comandada Cliente Arquivo"},
    {"11", "11-Comandada Cliente On-line"},
    {"12", "12-Decurso Prazo - Cliente"},
    {"13", "13-Decurso Prazo - Banco"},
    {"14", "14-Protestado"},
    {"15", "15-Título Excluído"},
    {"30", "30-Liquidação no Guichê de Caixa em Cheque"},
    {"31", "31-Liquidação em banco correspondente"},
    {"32", "32-Liquidação Terminal de Auto-Atendimento"},
    {"33", "33-Liquidação na Internet (Home banking)"},
    {"34", "34-Liquidado Office Banking"},
    {"35", "35-Liquidado Correspondente em Dinheiro"},
    {"36", "36-Liquidado Correspondente em Cheque"},
    {"37", "37-Liquidado por meio de Central de Atendimento (Telefone)"},
};

// Bradesco's table gives the other motives of a refused write-off, in Cresol's words too.
const TMotivo kBaixaRejeitada[] = {{"0", "00-Ocorrência aceita, baixa rejeitada"}};

const TMotivo kDebitoTarifas[] = {
    {"1", "01-Tarifa de Extrato de Posição"},
    {"2", "02-Tarifa de Manutenção de Título Vencido"},
    {"3", "03-Tarifa de Sustação"},
    {"4", "04-Tarifa de Protesto"},
    {"5", "05-Tarifa de Outras Instruções"},
    {"6", "06-Tarifa de Outras Ocorrências"},
    {"7", "07-Tarifa de Envio de Duplicata ao Sacado"},
    {"8", "08-Custas de Protesto"},
    {"9", "09-Custas de Sustação de Protesto"},
    {"10", "10-Custas do Cartório Distribuidor"},
    {"11", "11-Custas de Edital"},
    {"12", "12-Tarifa Sobre Devolução de Título Vencido"},
    {"13", "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {"14", "14-Tarifa Sobre Reapresentação Automática"},
    {"15", "15-Tarifa Sobre Rateio de Crédito"},
    {"16", "16-Tarifa Sobre Informações Via Fax"},
    {"17", "17-Tarifa Sobre Prorrogação de Vencimento"},
    {"18", "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
    {"19", "19-Tarifa Sobre Arquivo Mensal (em Ser)"},
    {"20", "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
};

// Bradesco's table gives 81 and 82.
const TMotivo kDesagendamento[] = {
    {"83", "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {"84", "84-Cancelado pelo sacado e baixado, conforme negociação"},
};

const TMotivo kEntradaEmCartorio[] = {
    {"G2", "G2-Título aceito: sem a assinatura do sacado"},
    {"G3", "G3-Título aceito: rasurado ou rasgado"},
    {"G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
    {"G6", "G6-Título aceito: sem endosso ou cedente irregular"},
    {"G7", "G7-Título aceito: valor por extenso diferente do valor numérico"},
};

const TMotivo kCEPIrregular[] = {{"48", "48-CEP irregular"}};
const TMotivo kLiquidadoEmCartorio[] = {{"0", "00-Ocorrência aceita, liquidação em cartório"}};
const TMotivo kOcorrenciasDoSacado[] = {
    {"M2", "M2-Não reconhecimento da dívida pelo sacado"},
    {"78", "78-Sacado alega que faturamento e indevido"},
    {"116", "116-Sacado aceita/reconhece o faturamento"},
};
const TMotivo kProtestar[] = {{"A", "A-Aceito"}, {"D", "D-Desprezado"}};
const TMotivo kSustarProtesto[] = {{"0", "00-Ocorrência aceita, sustação de protesto"}};
const TMotivo kVencimentoAlterado[] = {{"0", "00-Ocorrência aceita, vencimento alterado"}};
const TMotivo kNegativacaoRejeitada[] = {{"S1", "S1 – Rejeitado pela empresa de negativação parceira."}};
const TMotivo kExclusaoNegativacao[] = {
    {"N1", "N1-Decurso de Prazo"},
    {"N2", "N2-Determinação Judicial"},
    {"N3", "N3-Solicitação de Empresa Conveniada"},
    {"N4", "N4-Devolução de Comunicado pelos Correios"},
    {"N5", "N5-Diversos"},
};
const TMotivo kInfOutrosMotivos[] = {
    {"N4", "N4-Devolução de Comunicado pelos Correios"},
    {"N5", "N5-Diversos"},
};

// The motives of an occurrence type, whether Bradesco's table completes them, and whether a motive
// it does not list is "other" or "unidentified".
struct TGrupo {
    std::span<const TMotivo> motivos;
    bool bradesco = false;
    bool identificados = true;
};

TGrupo GrupoDe(T tipo) {
    switch (tipo) {
    case T::toRetornoAbatimentoCancelado: return {kAbatimentoCancelado};
    case T::toRetornoAbatimentoConcedido: return {kAbatimentoConcedido};
    case T::toRetornoAlteracaoDadosRejeitados:
    case T::toRetornoAlteracaoOutrosDadosRejeitada:
    case T::toRetornoComandoRecusado:
    case T::toRetornoInstrucaoRejeitada:
    case T::toRetornoRegistroConfirmado:
    case T::toRetornoRegistroRecusado: return {kEntrada};
    case T::toRetornoBaixadoInstAgencia: return {{}, true};
    case T::toRetornoBaixadoViaArquivo:
    case T::toRetornoLiquidado:
    case T::toRetornoLiquidadoAposBaixaOuNaoRegistro: return {kLiquidado};
    case T::toRetornoBaixaRejeitada: return {kBaixaRejeitada, true};
    case T::toRetornoDebitoTarifas: return {kDebitoTarifas};
    case T::toRetornoDesagendamentoDebitoAutomatico: return {kDesagendamento, true};
    case T::toRetornoEntradaEmCartorio: return {kEntradaEmCartorio};
    case T::toRetornoEntradaRejeitaCEPIrregular: return {kCEPIrregular};
    case T::toRetornoLiquidadoEmCartorio: return {kLiquidadoEmCartorio};
    case T::toRetornoOcorrenciasDoSacado: return {kOcorrenciasDoSacado};
    case T::toRetornoRecebimentoInstrucaoProtestar: return {kProtestar};
    case T::toRetornoRecebimentoInstrucaoSustarProtesto: return {kSustarProtesto};
    case T::toRetornoVencimentoAlterado: return {kVencimentoAlterado};
    case T::toRetornoEntradaNegativacaoRejeitada:
    case T::toRetornoExclusaoNegativacaoRejeitada: return {kNegativacaoRejeitada, false, false};
    case T::toRetornoExcusaoNegativacaoOutrosMotivos: return {kExclusaoNegativacao};
    case T::toRetornoOcorrenciaInfOutrosMotivos: return {kInfOutrosMotivos};
    default: return {{}, false, false};
    }
}

}  // namespace

std::string TREVuBancoCresolSCRS::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                              const std::string& CodMotivo) {
    const TGrupo grupo = GrupoDe(TipoOcorrencia);
    const int numero = SoDigitos(CodMotivo) ? StrToIntDef(CodMotivo, -1) : -1;
    for (const TMotivo& m : grupo.motivos) {
        const bool igual = SoDigitos(m.codigo) ? numero == StrToInt(m.codigo) : CodMotivo == m.codigo;
        if (igual) return m.texto;
    }
    if (grupo.bradesco)
        if (const char* texto = MotivoBradesco(TipoOcorrencia, CodMotivo)) return texto;
    const std::string codigo = PadLeft(Copy(CodMotivo, 1, 2), 2, '0');
    return codigo + (grupo.identificados ? " - Outros Motivos" : " - Motivos não identificados");
}
