// The Sicredi occurrence codes of both layouts, the complements of changes to other data and the
// texts of the return motives.

#include "payments/boleto/bancos/REVuBancoSicredi.h"

#include "payments/boleto/bancos/REVuBancoSicrediCampos.h"

#include "payments/boleto/REVuBoleto.h"
#include "platform/rtl/SysUtils.h"

#include <initializer_list>
#include <utility>

using enum TREVuTipoOcorrencia;

namespace {

struct TCodTipo {
    int codigo;
    TREVuTipoOcorrencia tipo;
};

constexpr TCodTipo kRetorno240[] = {
    {7, toRetornoRecebimentoInstrucaoConcederDesconto}, {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {24, toRetornoRetiradoDeCartorio}, {25, toRetornoBaixaPorProtesto}, {26, toRetornoInstrucaoRejeitada},
    {27, toRetornoAlteracaoUsoCedente}, {36, toRetornoBaixaRejeitada}, {51, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoTituloDDANaoReconhecidoPagador}, {91, toRetornoIntensaoPagamento},
};

constexpr TCodTipo kRetorno400[] = {
    {7, toRetornoIntensaoPagamento}, {10, toRetornoBaixadoInstAgencia}, {15, toRetornoLiquidadoEmCartorio},
    {24, toRetornoEntradaRejeitaCEPIrregular}, {27, toRetornoBaixaRejeitada}, {29, toRetornoRejeicaoSacado},
    {32, toRetornoInstrucaoRejeitada}, {33, toRetornoAlteracaoDadosNovaEntrada}, {34, toRetornoRetiradoDeCartorio},
    {35, toRetornoAceiteSacado},
};

constexpr TCodTipo kRetornoComum[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {6, toRetornoLiquidado},
    {9, toRetornoBaixadoViaArquivo}, {10, toRetornoBaixadoInstAgencia},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento}, {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento}, {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, toRetornoRecebimentoInstrucaoProtestar}, {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, toRetornoEntradaEmCartorio}, {28, toRetornoDebitoTarifas}, {30, toRetornoAlteracaoDadosRejeitados},
    {78, toRetornoConfRecPedidoNegativacao}, {79, toRetornoConfRecPedidoExclusaoNegativacao},
    {80, toRetornoConfEntradaNegativacao}, {81, toRetornoEntradaNegativacaoRejeitada},
    {82, toRetornoConfExclusaoNegativacao}, {83, toRetornoExclusaoNegativacaoRejeitada},
    {84, toRetornoExcusaoNegativacaoOutrosMotivos}, {85, toRetornoOcorrenciaInfOutrosMotivos},
};

struct TCodTexto {
    int codigo;
    const char* texto;
};

constexpr TCodTexto kDescricao240[] = {
    {7, "07-Confirmação do Recebimento da Instrução de desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do desconto"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {36, "36-Baixa Rejeitada"},
    {51, "51-Título Dda Reconhecido Pelo Pagador"},
    {52, "52-Título Dda não Reconhecido Pelo Pagador"},
    {91, "07-Intenção de pagamento"},
};

constexpr TCodTexto kDescricao400[] = {
    {7, "07-Intenção de pagamento"},
    {10, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
    {15, "15-Liquidação em Cartório"},
    {24, "24-Entrada Rejeitada Por Cep Irregular"},
    {27, "27-Baixa Rejeitada"},
    {29, "29-Rejeição do Pagador"},
    {32, "32-Instrução Rejeitada"},
    {33, "33-Confirmação de Pedido de Alteração de Outros Dados"},
    {34, "34-Retirado de Cartório e Manutenção em Carteira"},
    {35, "35-Aceite do Pagador"},
};

constexpr TCodTexto kDescricaoComum[] = {
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {6, "06-Liquidação"},
    {9, "09-Baixa"},
    {12, "12-Confirmação do Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
    {17, "17-Liquidação após Baixa ou Liquidação Título não Registrado"},
    {19, "19-Confirmação do Recebimento Instrução de Protesto"},
    {20, "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Entrada de Título em Cartório"},
    {28, "28-Débito de Tarifas Custas"},
    {30, "30-Alteração Rejeitada"},
    {78, "78-Confirmação de Recebimento de Pedido de Negativação"},
    {79, "79-Confirmação de Recebimento de Pedido Exclusão de Negativação"},
    {80, "80-Confirmação de Entrada de Negativação"},
    {81, "81-Entrada de Negativação Rejeitada"},
    {82, "82-Confirmação de Exclusão de Negativação"},
    {83, "83-Exclusão de Negativação Rejeitada"},
    {84, "84-Exclusão de Negativação por Outros Motivos"},
    {85, "85-Ocorrência Informacional por Outros Motivos"},
};

template <std::size_t N>
const TCodTipo* PorCodigo(const TCodTipo (&tabela)[N], int codigo) {
    for (const auto& l : tabela)
        if (l.codigo == codigo) return &l;
    return nullptr;
}

template <std::size_t N>
const TCodTipo* PorTipo(const TCodTipo (&tabela)[N], TREVuTipoOcorrencia tipo) {
    for (const auto& l : tabela)
        if (l.tipo == tipo) return &l;
    return nullptr;
}

template <std::size_t N>
const char* Texto(const TCodTexto (&tabela)[N], int codigo) {
    for (const auto& l : tabela)
        if (l.codigo == codigo) return l.texto;
    return nullptr;
}

// --- Motives ---------------------------------------------------------------------------------------

struct TMotivo {
    const char* codigo;  // a letter code matched as a whole, or a number matched by its value
    const char* texto;
};

constexpr TMotivo kRejeicao240[] = {
    {"01", "01 - Código do banco inválido"},
    {"02", "02 - Código do registro detalhe inválido"},
    {"03", "03 - Código do segmento inválido"},
    {"04", "04 - Código de movimento não permitido para carteira"},
    {"05", "05 - Código de movimento inválido"},
    {"06", "06 - Tipo/número de inscrição do beneficiário inválidos"},
    {"07", "07 - Agência/conta/DV inválido"},
    {"08", "08 - Nosso número inválido"},
    {"09", "09 - Nosso número duplicado"},
    {"10", "10 - Carteira inválida"},
    {"11", "11 - Forma de cadastramento do título inválida"},
    {"12", "12 - Tipo de documento inválido"},
    {"13", "13 - Identificação da emissão do boleto inválida"},
    {"14", "14 - Identificação da distribuição do boleto inválida"},
    {"15", "15 - Características da cobrança incompatíveis"},
    {"16", "16 - Data de vencimento inválida"},
    {"17", "17 - Data de vencimento anterior à data de emissão"},
    {"18", "18 - Vencimento fora do prazo de operação"},
    {"19", "19 - Título a cargo de banco correspondente com vencimento inferior ao prazo"},
    {"20", "20 - Valor do título inválido"},
    {"21", "21 - Espécie do título inválida"},
    {"22", "22 - Espécie não permitida para a carteira"},
    {"23", "23 - Aceite inválido"},
    {"24", "24 - Data da emissão inválida"},
    {"25", "25 - Data da emissão posterior à data de entrada"},
    {"26", "26 - Código de juros de mora inválido"},
    {"27", "27 - Valor/taxa de juros de mora inválido"},
    {"28", "28 - Código do desconto inválido"},
    {"29", "29 - Valor do desconto maior ou igual ao valor do título"},
    {"30", "30 - Desconto a conceder não confere"},
    {"31", "31 - Concessão de desconto: já existe desconto anterior"},
    {"32", "32 - Valor do IOF inválido"},
    {"33", "33 - Valor do abatimento inválido"},
    {"34", "34 - Valor do abatimento maior ou igual ao valor do título"},
    {"35", "35 - Abatimento a conceder não confere"},
    {"36", "36 - Concessão de abatimento: já existe abatimento anterior"},
    {"37", "37 - Código para protesto inválido"},
    {"38", "38 - Prazo para protesto inválido"},
    {"39", "39 - Pedido de protesto não permitido para o título"},
    {"40", "40 - Título com ordem de protesto emitida"},
    {"41", "41 - Pedido de cancelamento/sustação para título sem instrução de protesto"},
    {"42", "42 - Código para baixa/devolução inválido"},
    {"43", "43 - Prazo para baixa/devolução inválido"},
    {"44", "44 - Código da moeda inválido"},
    {"45", "45 - Nome do pagador não informado"},
    {"46", "46 - Tipo/número de inscrição do pagador inválidos"},
    {"47", "47 - Endereço do pagador não informado"},
    {"48", "48 - CEP inválido"},
    {"49", "49 - CEP sem praça de cobrança"},
    {"50", "50 - CEP referente a um banco correspondente"},
    {"51", "51 - CEP incompatível com a unidade da federação"},
    {"52", "52 - Unidade da federação inválida"},
    {"53", "53 - Tipo/número de inscrição do sacador/avalista inválidos"},
    {"54", "54 - Sacador/avalista não informado"},
    {"55", "55 - Nosso número no banco correspondente não informado"},
    {"56", "56 - Código do banco correspondente não informado"},
    {"57", "57 - Código da multa inválido"},
    {"58", "58 - Data da multa inválida"},
    {"59", "59 - Valor/percentual da multa inválido"},
    {"60", "60 - Movimento para título não cadastrado"},
    {"61", "61 - Alteração da agência cobradora/DV inválida"},
    {"62", "62 - Tipo de impressão inválido"},
    {"63", "63 - Entrada para título já cadastrado"},
    {"64", "64 - Número da linha inválido"},
    {"79", "79 - Data de juros de mora inválida"},
    {"80", "80 - Data do desconto inválida"},
    {"84", "84 - Número de autorização inexistente"},
    {"85", "85 - Título com pagamento vinculado"},
    {"86", "86 - Seu número inválido"},
    {"87", "87 - E-mail/SMS enviado"},
    {"88", "88 - E-mail lido"},
    {"89", "89 - E-mail/SMS devolvido: endereço de e-mail ou número do celular incorreto"},
    {"90", "90 - E-mail devolvido: caixa postal cheia"},
    {"91", "91 - E-mail/número do celular do pagador não informado"},
    {"92", "92 - Pagador optante por boleto eletrônico: e-mail não enviado"},
    {"93", "93 - Código para emissão de boleto não permite envio de e-mail"},
    {"94", "94 - Código da carteira inválido para envio de e-mail"},
    {"95", "95 - Contrato não permite o envio de e-mail"},
    {"96", "96 - Número de contrato inválido"},
    {"97", "97 - Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
    {"98", "98 - Rejeição de dispensa de prazo limite de recebimento"},
    {"99", "99 - Rejeição da alteração do número do título dado pelo beneficiário"},
    {"A1", "A1 - Rejeição da alteração do número controle do participante"},
    {"A2", "A2 - Rejeição da alteração dos dados do sacado"},
    {"A3", "A3 - Rejeição da alteração dos dados do sacador/avalista"},
    {"A4", "A4 - Sacado DDA"},
    {"A5", "A5 - Registro Rejeitado – Título já Liquidado"},
    {"A6", "A6 -  Código do Convenente Inválido ou Encerrado"},
    {"A7", "A7 -  Título já se encontra na situação Pretendida"},
    {"A8", "A8 -  Valor do Abatimento inválido para cancelamento"},
    {"P1", "P1 -  Confirmado COM QrCode"},
    {"P2", "P2 -  Confirmado SEM QrCode"},
    {"P3", "P3 -  Chave Inválida"},
    {"P6", "P6 -  txid em duplicidade/invalido"},
};

constexpr TMotivo kLiquidacao240[] = {
    {"01", "01 - Por saldo"},
    {"02", "02 - Por conta"},
    {"03", "03 - Liquidação no guichê de caixa em dinheiro"},
    {"04", "04 - Compensação eletrônica"},
    {"05", "05 - Compensação convencional"},
    {"06", "06 - Por meio eletrônico"},
    {"07", "07 - Após feriado local"},
    {"08", "08 - Em cartório"},
    {"30", "30 - Liquidação no guichê de caixa em cheque"},
    {"31", "31 - Liquidação em banco correspondente"},
    {"61", "61 - Liquidação PIX "},
};

constexpr TMotivo kBaixa240[] = {
    {"09", "09 - Comandada banco"},
    {"10", "10 - Comandada cliente arquivo"},
    {"11", "11 - Comandada cliente on-line"},
    {"12", "12 - Decurso prazo - cliente"},
    {"13", "13 - Decurso prazo - banco"},
    {"14", "14 - Protestado"},
    {"15", "15 - Título excluído"},
};

constexpr TMotivo kTarifas240[] = {
    {"01", "01 - Tarifa de extrato de posição"},
    {"02", "02 - Tarifa de manutenção de título vencido"},
    {"03", "03 - Tarifa de sustação"},
    {"04", "04 - Tarifa de protesto"},
    {"05", "05 - Tarifa de outras instruções"},
    {"06", "06 - Tarifa de outras ocorrências"},
    {"08", "08 - Custas de protesto"},
    {"09", "09 - Custas de sustação de protesto"},
    {"10", "10 - Custas de cartório distribuidor"},
    {"11", "11 - Custas de edital"},
    {"12", "12 - Tarifa sobre devolução de título vencido"},
    {"13", "13 - Tarifa sobre registro cobrada na baixa/liquidação"},
    {"17", "17 - Tarifa sobre prorrogação de vencimento"},
    {"18", "18 - Tarifa sobre alteração de abatimento/desconto"},
    {"19", "19 - Tarifa sobre arquivo mensal (Em ser)"},
    {"20", "20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco"},
    {"S4", "S4 - Tarifa de Inclusão Negativação"},
    {"S5", "S5 - Tarifa de Exclusão Negativação"},
};

bool EhNumero(const std::string& codigo, int& valor) { return TryStrToInt(Trim(codigo), valor); }

// The row of `codigo`: a letter code matched exactly, a number by its value.
const char* Motivo(std::initializer_list<TMotivo> linhas, const std::string& codigo) {
    int valor = 0;
    const bool numero = EhNumero(codigo, valor);
    for (const auto& l : linhas) {
        int v = 0;
        if (EhNumero(l.codigo, v) ? (numero && v == valor) : codigo == l.codigo) return l.texto;
    }
    return nullptr;
}

template <std::size_t N>
const char* Motivo(const TMotivo (&linhas)[N], const std::string& codigo) {
    int valor = 0;
    const bool numero = EhNumero(codigo, valor);
    for (const auto& l : linhas) {
        int v = 0;
        if (EhNumero(l.codigo, v) ? (numero && v == valor) : codigo == l.codigo) return l.texto;
    }
    return nullptr;
}

std::string Preenchido(const std::string& codigo) { return PadLeft(codigo, 2, '0'); }

std::string Motivo240(TREVuTipoOcorrencia tipo, const std::string& codigo) {
    const std::string outros = Preenchido(codigo) + " - Outros motivos";
    int valor = 0;
    switch (tipo) {
    case toRetornoAlteracaoDadosRejeitados:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroConfirmado:
    case toRetornoRegistroRecusado:
        if (const char* t = Motivo(kRejeicao240, codigo)) return t;
        return EhNumero(codigo, valor) ? outros : std::string();
    case toRetornoBaixado:
    case toRetornoBaixadoViaArquivo:
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro: {
        const char* t = Motivo(kLiquidacao240, codigo);
        if (tipo == toRetornoBaixado || tipo == toRetornoBaixadoViaArquivo)
            if (const char* b = Motivo(kBaixa240, codigo)) t = b;
        return t ? std::string(t) : outros;
    }
    case toRetornoDebitoTarifas:
        if (const char* t = Motivo(kTarifas240, codigo)) return t;
        return outros;
    default:
        return outros;
    }
}

// Texts of the CNAB 400 groups.
constexpr TMotivo kC5 = {"C5", "C5-Título rejeitado pela centralizadora"};
constexpr TMotivo kC6 = {"C6", "C6-Título já liquidado"};
constexpr TMotivo kC7 = {"C7", "C7-Título já baixado"};

constexpr TMotivo kLiquidado400[] = {
    {"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {"C7", "C7-Título já baixado"},
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"},
    {"H6", "H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - Via compensação"},
    {"H8", "H8-Recebimento de liquidação fora da rede Sicredi - Contingência Via Compe"},
    {"X1", "X1-Regularização centralizadora - Rede Sicredi"},
    {"X2", "X2-Regularização centralizadora - Compensação"},
    {"X3", "X3-Regularização centralizadora - Banco correspondente"},
    {"X4", "X4-Regularização centralizadora - VLB Inferior - via Compensação"},
    {"X5", "X5-Regularização centralizadora - VLB Superior - via Compensação"},
    {"X0", "X0-Pago com cheque"},
    {"X6", "X6-Pago com cheque - bloqueado 24 horas"},
    {"X7", "X7-Pago com cheque - bloqueado 48 horas"},
    {"X8", "X8-Pago com cheque - bloqueado 72 horas"},
    {"X9", "X9-Pago com cheque - bloqueado 96 horas"},
    {"XA", "XA-Pago com cheque - bloqueado 120 horas"},
    {"XB", "XB-Pago com cheque - bloqueado 144 horas"},
    {"C6", "C6-Título já Liquidado"},
    {"00", "00-Ocorrência aceita, liquidação normal"},
};

constexpr TMotivo kLiquidadoAposBaixa400[] = {
    {"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
    {"C6", "C6-Título já liquidado"},
    {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - via compensação"},
    {"H6", "H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - via compensação"},
    {"H8", "H8-Recebimento de liquidação fora da rede Sicredi - Contingência via compe"},
    {"C7", "C7-Título já baixado"},
    {"00", "00-Ocorrência aceita, liquidação após baixa"},
};

constexpr TMotivo kTarifas400[] = {
    {"A9", "A9-Tarifa de manutenção de título vencido"},
    {"B1", "B1-Tarifa de baixa da carteira"},
    {"B2", "B2-Não implementado"},
    {"B3", "B3-Tarifa de registro de entrada do título"},
    {"E1", "E1-Não implementado"},
    {"F5", "F5-Tarifa de entrada na rede SICREDI"},
    {"S4", "S4-Tarifa de inclusão negativação"},
    {"S5", "S5-Tarifa de exclusão negativação"},
    {"03", "03-Tarifa de sustação"},
    {"04", "04-Tarifa de protesto"},
    {"08", "08-Tarifa de custas de protesto"},
};

constexpr TMotivo kCartorio400[] = {
    {"G2", "G2-Título aceito: sem a assinatura do sacado"},
    {"G3", "G3-Título aceito: rasurado ou rasgado"},
    {"G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
    {"G6", "G6-Título aceito: sem endosso ou cedente irregular"},
    {"G7", "G7-Título aceito: valor por extenso diferente do valor numérico"},
};

constexpr TMotivo kInstrucaoRejeitada400[] = {
    {"A3", "A3-Cooperativa/agência depositária divergente: atualiza o cadastro de praças da Coop./agência beneficiária"},
    {"A4", "A4-Cedente não cadastrado ou possui CNPJ/CPF inválido"},
    kC5, kC6, kC7,
    {"G4", "G4-Título aceito: Falta título (cooperativa/ag. beneficiária deverá enviá-lo)"},
    {"L6", "L6-Tipo de comando de instrução inválida para beneficiário pessoa física."},
};

constexpr TMotivo kRegistroRecusado400[] = {
    {"A3", "A3-Agência depositária divergente: atualiza o cadastro de praças da agência cedente"},
    {"A4", "A4-Beneficiário não cadastrado ou possui CNPJ/CPF inválido (Título emitido contendo Sacado e Emitente iguais)"},
    kC5, kC6, kC7,
    {"L7", "L7-Não permitido cadastro de boleto com negativação automática e protesto automático simultaneamente"},
};

constexpr TMotivo kNegativacao400[] = {
    {"N1", "N1-Decurso de Prazo"},
    {"N2", "N2-Determinação Judicial"},
    {"N3", "N3-Solicitação de Empresa Conveniada"},
    {"N4", "N4-Devolução de Comunicado pelos Correios"},
    {"N5", "N5-Diversos"},
};

// A numeric rejection row of a CNAB 400 group: the code's standard reason, written "NN-reason".
std::string Rejeicao400(std::initializer_list<int> linhas, const std::string& codigo) {
    int valor = 0;
    if (!EhNumero(codigo, valor)) return {};
    for (int l : linhas)
        if (l == valor)
            if (const char* t = Motivo(kRejeicao240, std::to_string(valor))) {
                const std::string texto = t;
                return texto.substr(0, 2) + "-" + texto.substr(5);
            }
    return {};
}

std::string Motivo400(TREVuTipoOcorrencia tipo, const std::string& codigo) {
    const std::string outros = OutrosMotivos(codigo);
    const char* t = nullptr;
    std::string numerico;
    switch (tipo) {
    case toRetornoAbatimentoCancelado: t = Motivo({{"00", "00-Ocorrência aceita, abatimento cancelado"}}, codigo); break;
    case toRetornoAbatimentoConcedido: t = Motivo({{"00", "00-Ocorrência aceita, abatimento concedido"}}, codigo); break;
    case toRetornoAlteracaoDadosNovaEntrada: t = Motivo({{"H4", "H4-Alteração de Carteira"}}, codigo); break;
    case toRetornoAlteracaoDadosRejeitados:
        t = Motivo({kC5, kC6, kC7}, codigo);
        numerico = Rejeicao400({1, 5, 8, 15, 28, 29, 33, 34, 38, 39, 40, 60}, codigo);
        break;
    case toRetornoBaixadoInstAgencia:
        t = Motivo({{"00", "00-Ocorrência aceita, baixado cfe. instruções na agência"}, {"14", "14-Titulo protestado"}},
                   codigo);
        break;
    case toRetornoBaixadoViaArquivo:
        t = Motivo({{"00", "00-Ocorrência aceita, baixado automaticamente via arquivo"}}, codigo);
        break;
    case toRetornoBaixaRejeitada:
        t = Motivo({{"A1", "A1-Praça do sacado não cadastrada"}, kC6, kC5, kC7,
                    {"00", "00-Ocorrência aceita, baixa rejeitada"}},
                   codigo);
        numerico = Rejeicao400({7, 8, 10, 15, 40, 60}, codigo);
        break;
    case toRetornoDebitoTarifas: t = Motivo(kTarifas400, codigo); break;
    case toRetornoEntradaEmCartorio: t = Motivo(kCartorio400, codigo); break;
    case toRetornoEntradaRejeitaCEPIrregular: t = Motivo({{"48", "48-CEP irregular"}}, codigo); break;
    case toRetornoInstrucaoRejeitada:
        t = Motivo(kInstrucaoRejeitada400, codigo);
        numerico = Rejeicao400({1, 2, 3, 4, 5, 7, 8, 10, 15, 16, 17, 21, 22, 24, 29, 31, 33, 34, 36, 38, 39, 40, 41, 45,
                                46, 47, 60},
                               codigo);
        break;
    case toRetornoLiquidado: t = Motivo(kLiquidado400, codigo); break;
    case toRetornoLiquidadoAposBaixaOuNaoRegistro: t = Motivo(kLiquidadoAposBaixa400, codigo); break;
    case toRetornoLiquidadoEmCartorio:
        t = Motivo({{"00", "00-Ocorrência aceita, liquidação em cartório"}}, codigo);
        break;
    case toRetornoOcorrenciasDoSacado:
        t = Motivo({{"M2", "M2-Não reconhecimento da dívida pelo sacado"}}, codigo);
        break;
    case toRetornoRecebimentoInstrucaoProtestar: t = Motivo({{"A", "A-Aceito"}, {"D", "D-Desprezado"}}, codigo); break;
    case toRetornoRecebimentoInstrucaoSustarProtesto:
        t = Motivo({{"00", "00-Ocorrência aceita, sustação de protesto"}}, codigo);
        break;
    case toRetornoRegistroConfirmado: t = Motivo({{"00", "00-Ocorrência aceita, entrada confirmada"}}, codigo); break;
    case toRetornoRegistroRecusado:
        t = Motivo(kRegistroRecusado400, codigo);
        numerico = Rejeicao400({2, 3, 4, 5, 8, 9, 10, 16, 18, 20, 21, 22, 24, 38, 44, 45, 46, 47, 48, 49, 50, 63}, codigo);
        break;
    case toRetornoVencimentoAlterado: t = Motivo({{"00", "00-Ocorrência aceita, vencimento alterado"}}, codigo); break;
    case toRetornoEntradaNegativacaoRejeitada:
    case toRetornoExclusaoNegativacaoRejeitada:
        t = Motivo({{"S1", "S1 – Rejeitado pela empresa de negativação parceira."}}, codigo);
        return t ? std::string(t) : Preenchido(codigo) + " - Motivos não identificados";
    case toRetornoExcusaoNegativacaoOutrosMotivos: t = Motivo(kNegativacao400, codigo); break;
    case toRetornoOcorrenciaInfOutrosMotivos:
        t = Motivo({kNegativacao400[3], kNegativacao400[4]}, codigo);
        break;
    case toRetornoIntensaoPagamento: t = Motivo({kLiquidado400[2]}, codigo); break;
    default: return Preenchido(codigo) + " - Motivos não identificados";
    }
    if (t) return t;
    return numerico.empty() ? outros : numerico;
}

}  // namespace

TREVuTipoOcorrencia TREVuBancoSicredi::CodOcorrenciaToTipo(int CodOcorrencia) {
    const TCodTipo* linha = EhCnab400() ? PorCodigo(kRetorno400, CodOcorrencia) : PorCodigo(kRetorno240, CodOcorrencia);
    if (!linha) linha = PorCodigo(kRetornoComum, CodOcorrencia);
    return linha ? linha->tipo : toRetornoOutrasOcorrencias;
}

std::string TREVuBancoSicredi::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const TCodTipo* linha = EhCnab400() ? PorTipo(kRetorno400, TipoOcorrencia) : PorTipo(kRetorno240, TipoOcorrencia);
    if (linha) return sicredi::Numero(linha->codigo, 2, "Código de ocorrência");
    // This direction's common table lacks the confirmed entry and the agency write-off.
    if (TipoOcorrencia == toRetornoBaixado) return "09";
    if (TipoOcorrencia != toRetornoRegistroConfirmado && TipoOcorrencia != toRetornoBaixadoInstAgencia)
        if ((linha = PorTipo(kRetornoComum, TipoOcorrencia))) return sicredi::Numero(linha->codigo, 2, "Código de ocorrência");
    return "02";
}

std::string TREVuBancoSicredi::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const int codigo = StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0);
    const char* texto = EhCnab400() ? Texto(kDescricao400, codigo) : Texto(kDescricao240, codigo);
    if (!texto) texto = Texto(kDescricaoComum, codigo);
    return texto ? texto : "";
}

TREVuTipoOcorrencia TREVuBancoSicredi::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return toRemessaBaixar;
    case 4: return toRemessaConcederAbatimento;
    case 5: return toRemessaCancelarAbatimento;
    case 6: return toRemessaAlterarVencimento;
    case 9: return toRemessaProtestar;
    case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
    case 19: return toRemessaCancelarInstrucaoProtesto;
    case 31: return toRemessaOutrasOcorrencias;
    default: return toRemessaRegistrar;
    }
}

std::string TREVuBancoSicredi::CompOcorrenciaOutrosDadosToCodigo(TREVuComplementoOcorrenciaOutrosDados CompOcorrencia) {
    static const char* const kCodigos[] = {"A", "B", "C", "D", "E", "F", "G"};
    const auto i = static_cast<std::size_t>(CompOcorrencia);
    return i < std::size(kCodigos) ? kCodigos[i] : "";
}

std::string TREVuBancoSicredi::CompOcorrenciaOutrosDadosToDescricao(TREVuComplementoOcorrenciaOutrosDados CompOcorrencia) {
    static const char* const kTextos[] = {"Desconto",
                                          "Juros por dia",
                                          "Desconto por dia de antecipação ",
                                          "Data limite para concessão de desconto",
                                          "Cancelamento de protesto automático ",
                                          "Carteira de cobrança",
                                          "Cancelamento de negativação automática"};
    const auto i = static_cast<std::size_t>(CompOcorrencia);
    return i < std::size(kTextos) ? kTextos[i] : "";
}

std::string TREVuBancoSicredi::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                            const std::string& CodMotivo) {
    return EhCnab400() ? Motivo400(TipoOcorrencia, CodMotivo) : Motivo240(TipoOcorrencia, CodMotivo);
}
