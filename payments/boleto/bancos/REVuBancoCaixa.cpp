// The Caixa layout: identity, check digits, barcode, remittance writers, return readers and the
// bank's code tables.

#include "payments/boleto/bancos/REVuBancoCaixa.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <iterator>
#include <span>

REVU_REGISTRAR_BANCO(TREVuCaixaEconomica, cobCaixaEconomica);

namespace {

using campos::Brancos;
using campos::Campo;
using campos::TRegistroRetorno;
using campos::Data;
using campos::LetrasEDigitosMaiusculos;
using campos::NumeroDe;
using campos::Zeros;

using enum TREVuTipoOcorrencia;

const char* const kCarteiraInvalida = "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"";

// --- Fields ----------------------------------------------------------------------------------------

// Text left, blanks on the right, cut to `n`; control characters are dropped so that a value can
// never break a record.
std::string Esq(std::string_view texto, int n) { return CampoTexto(texto, n); }
// Text left, zeros on the right, cut to `n`.
std::string EsqZeros(std::string_view texto, int n) { return PadRight(TextoRemessa(texto), n, '0'); }
// Text right, zeros on the left; a longer text keeps its first `n` characters.
std::string DirZeros(std::string_view texto, int n) { return PadLeft(TextoRemessa(texto), n, '0'); }
std::string DirZeros(int64_t numero, int n) { return PadLeft(std::to_string(numero), n, '0'); }

// A rate or a value given as a double (interest, fine) x 100, a half to even.
int64_t Centesimos(double valor) {
    return Currency::FromDouble(valor).ToScaled(2, TRoundingMode::HalfEven);
}

std::string Data8(TDateTime t) { return FormatDateTime("ddmmyyyy", t); }
std::string Data6(TDateTime t) { return FormatDateTime("ddmmyy", t); }
bool TemData(TDateTime t) { return t.Value() > 0; }

// The last 4 characters of `texto`, filled with zeros on the left when it is shorter, so that a
// short agency keeps every record at its width.
std::string Ultimos4(std::string_view texto) { return PadLeft(RightStr(TextoRemessa(texto), 4), 4, '0'); }

// --- Code tables -----------------------------------------------------------------------------------

struct TOcorrencia {
    int codigo;
    TREVuTipoOcorrencia tipo;
    const char* descricao;  // nullptr: read only, the type has no code back in this layout
};

const TOcorrencia kRetorno240[] = {
    {1, toRetornoSolicitacaoImpressaoTituloConfirmada, "01-Solicitação de Impressão de Títulos Confirmada"},
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {6, toRetornoLiquidado, "06-Liquidação"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, toRetornoBaixado, "09-Baixa"},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, toRetornoRecebimentoInstrucaoCancelarAbatimento,
     "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, nullptr},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório"},
    {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por ter sido protestado)"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Dados Rejeitada"},
    {35, toRetornoConfirmacaoInclusaoBancoSacado, "35-Confirmação de Inclusão Banco de Sacado"},
    {36, toRetornoConfirmacaoAlteracaoBancoSacado, "36-Confirmação de Alteração Banco de Sacado"},
    {37, toRetornoConfirmacaoExclusaoBancoSacado, "37-Confirmação de Exclusão Banco de Sacado"},
    {38, toRetornoEmissaoBloquetoBancoSacado, "38-Emissão de Bloquetos de Banco de Sacado"},
    {39, toRetornoManutencaoSacadoRejeitada, "39-Manutenção de Sacado Rejeitada"},
    {40, toRetornoEntradaTituloBancoSacadoRejeitada, "40-Entrada de Título via Banco de Sacado Rejeitada"},
    {41, toRetornoManutencaoBancoSacadoRejeitada, "41-Manutenção de Banco de Sacado Rejeitada"},
    {44, toRetornoBaixaOuLiquidacaoEstornada, "44-Estorno de Baixa / Liquidação"},
    {45, toRetornoRecebimentoInstrucaoAlterarDados, "45-Alteração de Dados"},
    {46, toRetornoLiquidadoOnLine, "46-Liquidação On-line"},
    {47, toRetornoEstornoLiquidacaoOnLine, "47-Estorno de Liquidação On-line"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP"},
    {61, toRetornoConfirmacaoAlteracaoValorNominal, "61-Confirmação de Alteração do Valor Nominal do Título"},
    {62, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,
     "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
};

const TOcorrencia kRetorno400[] = {
    {1, toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
    {2, toRetornoBaixaManualConfirmada, "02-Baixa Manual Confirmada"},
    {3, toRetornoAbatimentoConcedido, "03-Abatimento Concedido"},
    {4, toRetornoAbatimentoCancelado, "04-Abatimento Cancelado"},
    {5, toRetornoVencimentoAlterado, "05-Vencimento Alterado"},
    {6, toRetornoAlteracaoUsoCedente, "06-Uso da Empresa Alterado"},
    {7, toRetornoPrazoProtestoAlterado, "07-Prazo de Protesto Alterado"},
    {8, toRetornoPrazoDevolucaoAlterado, "08-Prazo de Devolução Alterado"},
    {9, toRetornoDadosAlterados, "09-Alteração Confirmada"},
    {10, toRetornoAlteracaoReemissaoBloquetoConfirmada, "10-Alteração com Reemissão de Bloqueto Confirmada"},
    {11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,
     "11-Alteração da Opção de Protesto para Devolução Confirmada"},
    {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,
     "12-Alteração da Opção de Devolução para Protesto Confirmada"},
    {20, toRetornoTituloEmSer, "20-Em Ser"},
    {21, toRetornoLiquidado, "21-Liquidação"},
    {22, toRetornoLiquidadoEmCartorio, "22-Liquidação em Cartório"},
    {23, toRetornoBaixadoPorDevolucao, "23-Baixa por Devolução"},
    {25, toRetornoBaixaPorProtesto, "25-Baixa por Protesto"},
    {26, toRetornoEncaminhadoACartorio, "26-Título Enviado para Cartório"},
    {27, toRetornoProtestoSustado, "27-Sustação de Protesto"},
    {28, toRetornoEstornoProtesto, "28-Estorno de Protesto"},
    {29, toRetornoProtestoOuSustacaoEstornado, "29-Estorno de Sustação de Protesto"},
    {30, toRetornoRecebimentoInstrucaoAlterarDados, "30-Alteração de Título"},
    {31, toRetornoTarifaDeManutencaoDeTitulosVencidos, "31-Tarifa sobre Título Vencido"},
    {32, toRetornoOutrasTarifasAlteracao, "32-Outras Tarifas de Alteração"},
    {33, toRetornoEstornoBaixaLiquidacao, "33-Estorno de Baixa / Liquidação"},
    {34, toRetornoDebitoTarifas, "34-Tarifas Diversas"},
    {51, toRetornoTituloDDAReconhecidoPagador, nullptr},
    {52, toRetornoTituloDDANaoReconhecidoPagador, nullptr},
    {53, toRetornoTituloDDARecusadoCIP, nullptr},
    {99, toRetornoRegistroRecusado, "99-Rejeição do Título"},
};

struct TRemessa {
    int codigo;
    TREVuTipoOcorrencia tipo;
};

// Movement codes of the CNAB 240 segments, both ways unless marked.
const TRemessa kRemessa240[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtestoBaixa},
    {11, toRemessaCancelarInstrucaoProtesto},
    {12, toRemessaAlterarJurosMora},
    {13, toRemessaDispensarJuros},
    {14, toRemessaAlterarMulta},
    {15, toRemessaDispensarMulta},
    {16, toRemessaAlterarDesconto},
    {17, toRemessaNaoConcederDesconto},
    {18, toRemessaAlterarValorAbatimento},
    {31, toRemessaAlterarNomeEnderecoSacado},
    {33, toRemessaAlterarDadosRateioCredito},
    {34, toRemessaPedidoCancelamentoDadosRateioCredito},
    {37, toRemessaAlterarDadosPagador},
    {47, toRemessaAlterarValorTitulo},
};

// Movement codes of the CNAB 400 detail (its own table).
const TRemessa kRemessa400[] = {
    {2, toRemessaBaixar},
    {3, toRemessaConcederAbatimento},
    {4, toRemessaCancelarAbatimento},
    {5, toRemessaAlterarVencimento},
    {6, toRemessaAlterarUsoEmpresa},
    {7, toRemessaAlterarPrazoProtesto},
    {8, toRemessaAlterarPrazoDevolucao},
    {9, toRemessaAlterarOutrosDados},
    {10, toRemessaAlterarDadosEmissaoBloqueto},
    {11, toRemessaAlterarProtestoDevolucao},
    {12, toRemessaAlterarDevolucaoProtesto},
    {13, toRemessaAlterarValorTitulo},
};

struct TTexto {
    int codigo;
    const char* texto;
};

// CNAB 240 rejection motives.
const TTexto kMotivos240[] = {
    {1, "01-Código do Banco Inválido"},
    {2, "02-Código do Registro Detalhe Inválido"},
    {3, "03-Código do Segmento Inválido"},
    {4, "04-Código de Movimento Não Permitido para Carteira"},
    {5, "05-Código de Movimento Inválido"},
    {6, "06-Tipo/Número de Inscrição do Cedente Inválidos"},
    {7, "07-Agência/Conta/DV Inválido"},
    {8, "08-Nosso Número Inválido"},
    {9, "09-Nosso Número Duplicado"},
    {10, "10-Carteira Inválida"},
    {11, "11-Forma de Cadastramento do Título Inválido"},
    {12, "12-Tipo de Documento Inválido"},
    {13, "13-Identificação da Emissão do Bloqueto Inválida"},
    {14, "14-Identificação da Distribuição do Bloqueto Inválida"},
    {15, "15-Características da Cobrança Incompatíveis"},
    {16, "16-Data de Vencimento Inválida"},
    {17, "17-Data de Vencimento Anterior à Data de Emissão"},
    {18, "18-Vencimento Fora do Prazo de Operação"},
    {19, "19-Título a Cargo de Bco Correspondentes c/ Vencto Inferior a XX Dias"},
    {20, "20-Valor do Título Inválido"},
    {21, "21-Espécie do Título Inválida"},
    {22, "22-Espécie do Título Não Permitida para a Carteira"},
    {23, "23-Aceite Inválido"},
    {24, "24-Data da Emissão Inválida"},
    {25, "25-Data da Emissão Posterior à Data de Entrada"},
    {26, "26-Código de Juros de Mora Inválido"},
    {27, "27-Valor/Taxa de Juros de Mora Inválido"},
    {28, "28-Código do Desconto Inválido"},
    {29, "29-Valor do Desconto Maior ou Igual ao Valor do Título"},
    {30, "30-Desconto a Conceder Não Confere"},
    {31, "31-Concessão de Desconto - Já Existe Desconto Anterior"},
    {32, "32-Valor do IOF Inválido"},
    {33, "33-Valor do Abatimento Inválido"},
    {34, "34-Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {35, "35-Abatimento a Conceder Não Confere"},
    {36, "36-Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {37, "37-Código para Protesto Inválido"},
    {38, "38-Prazo para Protesto Inválido"},
    {39, "39-Pedido de Protesto Não Permitido para o Título"},
    {40, "40-Título com Ordem de Protesto Emitida"},
    {41, "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
    {42, "42-Código para Baixa/Devolução Inválido"},
    {43, "43-Prazo para Baixa/Devolução Inválido"},
    {44, "44-Código da Moeda Inválido"},
    {45, "45-Nome do Sacado Não Informado"},
    {46, "46-Tipo/Número de Inscrição do Sacado Inválidos"},
    {47, "47-Endereço do Sacado Não Informado"},
    {48, "48-CEP Inválido"},
    {49, "49-CEP Sem Praça de Cobrança"},
    {50, "50-CEP Referente a um Banco Correspondente"},
    {51, "51-CEP Incompatível com a Unidade da Federação"},
    {52, "52-Unidade da Federação Inválida"},
    {53, "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {54, "54-Sacador/Avalista Não Informado"},
    {55, "55-Nosso Número no Banco Correspondente Não Informado"},
    {56, "56-Código do Banco Correspondente Não Informado"},
    {57, "57-Código da Multa Inválido"},
    {58, "58-Data da Multa Inválida"},
    {59, "59-Valor/Percentual da Multa Inválido"},
    {60, "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n"
         "\"Cedente não cadastrado\" ou\r\n"
         "\"Agência Cedente não cadastrada ou desativada\""},
    {61, "61-Alteração da Agência Cobradora/DV Inválida"},
    {62, "62-Tipo de Impressão Inválido"},
    {63, "63-Entrada para Título já Cadastrado"},
    {64, "64-Número da Linha Inválido"},
    {65, "65-Código do Banco para Débito Inválido"},
    {66, "66-Agência/Conta/DV para Débito Inválido"},
    {67, "67-Dados para Débito Incompatível com a Identificação da Emissão do Bloqueto"},
    {68, "68-Débito Automático Agendado"},
    {69, "69-Débito Não Agendado - Erro nos Dados da Remessa"},
    {70, "70-Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"},
    {71, "71-Débito Não Agendado - Cedente Não Autorizado pelo Sacado"},
    {72, "72-Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"},
    {73, "73-Código do Cedente inválido"},
    {74, "74-Data de Desconto Inválida"},
    {75, "75-Data de Juros de Mora Inválida"},
    {76, "76-Valor do Título Excede o Limite Permitido"},
    {77, "77-Código de Baixa/Devolução Incompatível com o Protesto"},
    {78, "78-Número de Dias para Baixa/Devolução Inválido"},
    {79, "79-Data de Juros de Mora Anterior ao Vencimento"},
    {80, "80-Número de Dias para Protesto Incompatível com o Prazo de Baixa"},
    {81, "81-Literal REMESSA-TESTE - Válido só p/ fase testes"},
    {82, "82-Literal REMESSA-TESTE - Obrigatório p/ fase testes"},
    {83, "83-Tipo/Número de Inscrição do Cedente Não Confere com o Cadastro"},
    {84, "84-Nome do Cedente Não Confere com o Cadastro"},
    {85, "85-Número Sequencial do Registro no Lote Inválido"},
    {86, "86-Lote de Serviço Inválido"},
    {87, "87-Quantidade de Registros no Lote Não Confere"},
    {88, "88-Número da remessa menor/igual remessa anterior"},
    {89, "89-Versão do Layout do Arquivo Inválida"},
    {90, "90-Versão do Layout do Lote Inválida"},
    {91, "91-Data de Geração do Arquivo Inválida"},
    {92, "92-Tipo de Operação Inválido"},
    {93, "93-Tipo de Serviço Inválido"},
    {94, "94-Forma de Lançamento Inválida"},
    {95, "95-Endereço de E-mail do Sacado Inválido"},
    {96, "96-Número de Celular do Sacado Inválido"},
    {97, "97-Mensagem do Título Inválida"},
    {98, "98-Valor Mínimo/Máximo de Pagamento Inválido"},
    {99, "99-Código de DDD inválido"},
};

// CNAB 240 write-off and liquidation channels.
const TTexto kCanais240[] = {
    {2, "02-Casa Lotérica"},           {3, "03-Agências CAIXA"},          {4, "04-Compensação Eletrônica"},
    {5, "05-Compensação Convencional"}, {6, "06-Internet Banking"},        {7, "07-Correspondente Bancário"},
    {8, "08-Em Cartório"},             {9, "09-Comandada Banco"},         {10, "10-Comandada Cliente via Arquivo"},
    {11, "11-Comandada Cliente On-line"}, {12, "12-Decurso Prazo - Cliente"}, {13, "13-Decurso Prazo - Banco"},
    {14, "14-Protestado"},
};

// CNAB 240 tariffs Caixa names its own way; the others are the common coded table's.
const TTexto kTarifas240[] = {
    {12, "12-Redisponibilização de Arquivo Retorno Eletrônico"},
    {15, "15-Banco de Sacados"},
    {17, "17-Entrega Aviso Disp Bloqueto via e-amail ao sacado (s/ emissão Bloqueto)"},
    {18, "18-Emissão de Bloqueto Pré-impresso CAIXA matricial"},
    {19, "19-Emissão de Bloqueto Pré-impresso CAIXA A4"},
    {20, "20-Emissão de Bloqueto Padrão CAIXA"},
    {21, "21-Emissão de Bloqueto/Carnê"},
    {31, "31-Emissão de Aviso de Vencido"},
    {42, "42-Alteração cadastral de dados do título - sem emissão de aviso"},
    {45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
};

// CNAB 400 channels.
const TTexto kCanais400[] = {
    {2, "02-Unidade Lotérica"},        {3, "03-Agências CAIXA"},        {4, "04-Compensação Eletrônica"},
    {6, "06-Internet Banking"},        {7, "07-Correspondente CAIXAqui"}, {8, "08-Em Cartório"},
    {9, "09-Comandada Banco"},         {10, "10-Comandada Cliente via Arquivo"},
    {11, "11-Comandada Cliente On-line"},
};

// CNAB 400 rejection motives (no code in front).
const TTexto kMotivos400[] = {
    {1, "Remessa sem registro tipo 0"},
    {2, "Identificação inválida da Empresa na CAIXA"},
    {3, "Número inválido da Remessa"},
    {4, "Beneficiário não pertence à Cobrança Eletrônica"},
    {5, "Código da Remessa inválido"},
    {6, "Literal da Remessa inválida"},
    {7, "Código de Serviço inválido"},
    {8, "Literal de Serviço inválido"},
    {9, "Código do Banco inválido"},
    {10, "Nome do Banco inválido"},
    {11, "Data de Gravação inválida"},
    {12, "Número de Registro inválido"},
    {13, "Tipo de Inscrição da Empresa inválido"},
    {14, "Número de Inscrição da Empresa inválido"},
    {15, "Código da Taxa de Permanência inválido"},
    {16, "Taxa de Permanência inválida"},
    {17, "Identificação na CAIXA inválida (Nosso Número)"},
    {18, "Código da Carteira inválido"},
    {19, "Código da Ocorrência inválido"},
    {20, "Número do Documento inválido"},
    {21, "Data de Vencimento inválida"},
    {22, "Valor Nominal do Título inválido"},
    {23, "Código do Banco Cobrador inválido"},
    {24, "Nosso Número inválido para Cobrança Registrada emissão Beneficiário (14)"},
    {25, "Dígito do Nosso Número não confere"},
    {26, "Espécie do Título inválida"},
    {27, "Código do Aceite inválido"},
    {28, "Data de Emissão inválida"},
    {29, "Primeira Instrução inválida"},
    {30, "Segunda Instrução inválida"},
    {31, "Juros de Mora inválido"},
    {32, "Data Limite para Desconto inválida"},
    {33, "Valor do Desconto inválido"},
    {34, "Valor do IOF inválido"},
    {35, "Valor do Abatimento inválido"},
    {36, "Tipo de Inscrição do Pagador inválido"},
    {37, "Número de Inscrição do Pagador inválido"},
    {38, "Nome do Pagador inválido"},
    {39, "Endereço do Pagador inválido"},
    {40, "Bairro do Pagador inválido"},
    {41, "CEP do Pagador inválido"},
    {42, "Cidade do Pagador inválida"},
    {43, "UF do Pagador inválida"},
    {44, "Data da Multa inválida"},
    {45, "Valor da Multa inválido"},
    {46, "Nome do Sacador/Avalista inválido"},
    {47, "Terceira Instrução inválida"},
    {48, "Número de Dias para Protesto/Devolução inválido"},
    {49, "Código da Moeda inválido"},
    {50, "Número Sequencial do Registro inválido"},
    {51, "Título já cadastrado"},
    {52, "Título não cadastrado"},
    {53, "“USO DA EMPRESA” obrigatório"},
    {54, "Remessa sem registro tipo 9"},
    {55, "Registro tipo 2 sem o registro tipo 1 do título"},
    {56, "Identificacao inválida da empresa na CAIXA"},
    {57, "Identificacao inválida da empresa na CAIXA"},
    {58, "Identificacao inválida da empresa na CAIXA"},
    {59, "Identificacao inválida da empresa na CAIXA"},
    {60, "Valor do Título acima do limite permitido"},
    {61, "Vencimento fora do prazo de operação"},
    {62, "Data de Emissão posterior à Data de Entrada"},
    {63, "Desconto a conceder maior ou igual ao valor do título"},
    {64, "Abatimento maior ou igual ao valor do título"},
    {65, "Instrução não permitida para o título"},
    {66, "Título em processo de protesto"},
    {67, "Título baixado ou liquidado"},
    {68, "Alteração não permitida para o título"},
    {69, "E-mail do Pagador inválido"},
    {70, "Número de celular do Pagador inválido"},
    {71, "Reenvio de SMS diferente de SMS ou SMS e postagem inválido"},
};

// CNAB 400 tariff events.
const TTexto kTarifas400[] = {
    {1, "01-Entrada de Título"},
    {2, "02-Pedido de Baixa"},
    {3, "03-Concessão de Abatimento"},
    {4, "04-Cancelamento de Abatimento"},
    {5, "05-Alteração de Vencimento"},
    {6, "06-Alteração do uso da Empresa"},
    {7, "07-Alteração do Prazo de Protesto"},
    {8, "08-Alteração do Prazo de Devolução"},
    {9, "09-Alteração de outros dados"},
    {10, "10-Alt de dados c/ emissão / emissão de bloqueto"},
    {11, "11-Alteração da opção de Protesto para Devolução"},
    {12, "12-Alteração da opção de Devolução para Protesto"},
};

const char* const kLiquidacao[] = {
    "Casa Lotérica", "Agências CAIXA", "Compensação Eletrônica", "Compensação Convencional", "Internet Banking",
    "Correspondente Bancário", "Em Cartório", "Comandada Banco", "Comandada Cliente via Arquivo",
    "Comandada Cliente On-line", "Decurso Prazo - Cliente", "Decurso Prazo - Banco", "Protestado",
};

template <std::size_t N>
const char* Procurar(const TTexto (&tabela)[N], int codigo) {
    for (const TTexto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return nullptr;
}

template <std::size_t N>
std::string ComOutros(const TTexto (&tabela)[N], int codigo) {
    const char* texto = Procurar(tabela, codigo);
    // Caixa names a longer code by its first two digits.
    return texto ? std::string(texto) : OutrosMotivos(PadLeft(std::to_string(codigo), 2, '0'));
}

template <std::size_t N>
std::string SemOutros(const TTexto (&tabela)[N], int codigo) {
    const char* texto = Procurar(tabela, codigo);
    return texto ? std::string(texto) : std::string();
}

// A CNAB 240 tariff: Caixa's own text, else the common coded table's, else "NN - Outros Motivos".
std::string Tarifa240(int codigo) {
    if (!Procurar(kTarifas240, codigo))
        if (const char* comum = motivos240::TextoDe(motivos240::TarifasComCodigo(), codigo)) return comum;
    return ComOutros(kTarifas240, codigo);
}

// The CNAB 240 document-kind code, compared without regard to case; 99 for any other kind.
std::string EspecieDoc240(const std::string& especie) {
    static const char* const kEspecies[] = {"CH", "DM", "DMI", "DS",  "DSI", "DR", "LC", "NCC", "NCE",
                                            "NCI", "NCR", "NP", "NPR", "TM", "TS",  "NS", "RC",  "FAT",
                                            "ND",  "AP",  "ME", "PC",  "NF", "DD",  "CPR"};
    const std::string chave = UpperCase(Trim(especie));
    for (std::size_t i = 0; i < std::size(kEspecies); ++i)
        if (chave == kEspecies[i]) return DirZeros(static_cast<int64_t>(i + 1), 2);
    return "99";
}

// The CNAB 400 document-kind code, compared exactly; "00" for any other kind.
std::string EspecieDoc400(const std::string& especie) {
    static const TTexto kEspecies[] = {{1, "DM"}, {2, "NP"}, {3, "DS"}, {5, "NS"}, {6, "LC"}, {9, "OU"}};
    for (const TTexto& t : kEspecies)
        if (especie == t.texto) return DirZeros(t.codigo, 2);
    return "00";
}

std::string Aceite(const TREVuTitulo& t) { return t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N"; }

}  // namespace

// --- Identity ----------------------------------------------------------------------------------------

TREVuCaixaEconomica::TREVuCaixaEconomica(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_numero = 104;
    m_digito = 0;
    m_nome = "Caixa Economica Federal";
    m_tamanhoAgencia = 5;
    m_tamanhoMaximoNossoNum = 15;
    m_tamanhoCarteira = 2;
    m_layoutVersaoArquivo = 50;
    m_layoutVersaoLote = 30;
    m_codigosMoraAceitos = "123";
    OrientacoesBanco().Clear();
    OrientacoesBanco().Add("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                           "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                           "Ouvidoria: 0800 725 7474 - www.caixa.gov.br");
}

std::string TREVuCaixaEconomica::GetLocalPagamento() { return "Preferencialmente nas Casas Lotéricas até o valor limite"; }

std::string TREVuCaixaEconomica::DefineAceiteSimNao(TREVuTitulo& ATitulo) { return Aceite(ATitulo); }

void TREVuCaixaEconomica::EhObrigatorioAgenciaDV() {}

// --- Check digits and the nosso número ---------------------------------------------------------------

// Modulo 11 with weights 2 to 9 from the right: 11 minus the remainder, "0" for 10 and 11.
std::string TREVuCaixaEconomica::DigitoCaixa(const std::string& ADigitos) {
    RestoModulo11(ADigitos);
    return std::to_string(Modulo().DigitoFinal());
}

bool TREVuCaixaEconomica::CodigoCedenteDe7() const noexcept {
    return (m_layoutVersaoArquivo == 107 && m_layoutVersaoLote == 67) || m_layoutVersaoArquivo == 7;
}

std::string TREVuCaixaEconomica::DefineModalidadeCarteira(TREVuTitulo& ATitulo) {
    return std::to_string(DefineCodigoModalidade(ATitulo.Carteira(), ATitulo));
}

int TREVuCaixaEconomica::DefineCodigoModalidade(const std::string& ACarteira, TREVuTitulo& ATitulo) {
    const bool cedente = ATitulo.CarteiraEnvio == TREVuCarteiraEnvio::tceCedente;
    if (ACarteira == "RG") return cedente ? 14 : 11;
    if (ACarteira == "SR") return cedente ? 24 : 21;
    throw Exception(kCarteiraInvalida);
}

std::string TREVuCaixaEconomica::MontarNossoNumeroCompleto(TREVuTitulo& ATitulo) {
    const std::string modalidade = DefineModalidadeCarteira(ATitulo);
    return modalidade + PadLeft(OnlyNumber(ATitulo.NossoNumero()), 15, '0');
}

std::string TREVuCaixaEconomica::FormatarCodigoCedente() {
    return PadLeft(Cedente().CodigoCedente, CodigoCedenteDe7() ? 7 : 6, '0');
}

std::string TREVuCaixaEconomica::ModalidadeToCarteira(int ACodigo) {
    if (ACodigo == 11 || ACodigo == 14) return "RG";
    if (ACodigo == 21 || ACodigo == 24) return "SR";
    throw Exception("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\"");
}

std::string TREVuCaixaEconomica::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoCaixa(MontarNossoNumeroCompleto(ATitulo));
}

std::string TREVuCaixaEconomica::CalcularDVCedente(TREVuTitulo&) { return DigitoCaixa(FormatarCodigoCedente()); }

std::string TREVuCaixaEconomica::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return MontarNossoNumeroCompleto(ATitulo) + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuCaixaEconomica::MontarCampoCodigoCedente(TREVuTitulo& ATitulo) {
    return RightStr(Cedente().Agencia(), 4) + "/" + Cedente().CodigoCedente + "-" + CalcularDVCedente(ATitulo);
}

std::string TREVuCaixaEconomica::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const std::string n = MontarNossoNumeroCompleto(ATitulo);
    const std::string codigo = FormatarCodigoCedente();
    std::string campoLivre = codigo.size() == 7 ? codigo : codigo + CalcularDVCedente(ATitulo);
    campoLivre += n.substr(2, 3) + n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) + n.substr(8, 9);
    campoLivre += DigitoCaixa(campoLivre);
    return MontarCodigoBarrasCampoLivre(ATitulo, campoLivre);
}

// --- Code tables -------------------------------------------------------------------------------------

std::span<const TOcorrencia> TabelaRetorno(const TREVuBoleto& boleto) {
    if (boleto.LayoutRemessa == TREVuLayoutRemessa::c240) return kRetorno240;
    return kRetorno400;
}

TREVuTipoOcorrencia TREVuCaixaEconomica::CodOcorrenciaToTipo(int CodOcorrencia) {
    for (const TOcorrencia& o : TabelaRetorno(Boleto()))
        if (o.codigo == CodOcorrencia) return o.tipo;
    return toTipoOcorrenciaNenhum;
}

std::string TREVuCaixaEconomica::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    for (const TOcorrencia& o : TabelaRetorno(Boleto()))
        if (o.tipo == TipoOcorrencia && o.descricao) return DirZeros(o.codigo, 2);
    return "";
}

std::string TREVuCaixaEconomica::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const int codigo = StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0);
    for (const TOcorrencia& o : TabelaRetorno(Boleto()))
        if (o.codigo == codigo && o.descricao) return o.descricao;
    return "";
}

std::string TREVuCaixaEconomica::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) {
        switch (TipoOcorrencia) {
        case toRetornoAlteracaoOutrosDadosRejeitada:
        case toRetornoInstrucaoRejeitada:
        case toRetornoRegistroConfirmado:
        case toRetornoRegistroRecusado: return ComOutros(kMotivos240, CodMotivo);
        case toRetornoBaixado:
        case toRetornoLiquidado: return ComOutros(kCanais240, CodMotivo);
        case toRetornoDebitoTarifas: return Tarifa240(CodMotivo);
        default: return "";
        }
    }
    switch (TipoOcorrencia) {
    case toRetornoBaixado:
    case toRetornoLiquidado: return ComOutros(kCanais400, CodMotivo);
    case toRetornoRegistroRecusado: return SemOutros(kMotivos400, CodMotivo);
    case toRetornoTarifaDeManutencaoDeTitulosVencidos: return SemOutros(kTarifas400, CodMotivo);
    default: return "";
    }
}

std::string TREVuCaixaEconomica::CodigoLiquidacao_Descricao(int CodLiquidacao) {
    if (CodLiquidacao < 2 || CodLiquidacao > 14) return "";
    return kLiquidacao[CodLiquidacao - 2];
}

TREVuTipoOcorrencia TREVuCaixaEconomica::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    if (CodOcorrencia == 48) return toRemessaAlterarValorMinimo;
    for (const TRemessa& r : kRemessa240)
        if (r.codigo == CodOcorrencia) return r.tipo;
    return toRemessaRegistrar;
}

std::string TREVuCaixaEconomica::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    if (TipoOcorrencia == toRemessaAlterarPrazoDevolucao) return "31";
    for (const TRemessa& r : kRemessa240)
        if (r.tipo == TipoOcorrencia) return DirZeros(r.codigo, 2);
    return "01";
}

// --- CNAB 240 remittance -----------------------------------------------------------------------------

namespace {

std::string Inscricao(const TREVuCedente& c) { return c.TipoInscricao == TREVuPessoa::pFisica ? "1" : "2"; }

// Issue and distribution code; the bank has none for pre-printed boletos, which get blanks so
// that the record keeps its width.
std::string ResponEmissao240(TREVuResponEmissao r) {
    switch (r) {
    case TREVuResponEmissao::tbCliEmite: return "20";
    case TREVuResponEmissao::tbBancoEmite: return "11";
    case TREVuResponEmissao::tbBancoReemite: return "41";
    case TREVuResponEmissao::tbBancoNaoReemite: return "50";
    default: return "  ";
    }
}

std::string ResponEmissao400(TREVuResponEmissao r) {
    switch (r) {
    case TREVuResponEmissao::tbCliEmite: return "20";
    case TREVuResponEmissao::tbBancoEmite: return "11";
    default: return "  ";
    }
}

std::string Agencia5(const TREVuCedente& c) { return DirZeros(OnlyNumber(c.Agencia()), 5); }
std::string AgenciaDigito(const TREVuCedente& c) { return EsqZeros(c.AgenciaDigito, 1); }

}  // namespace

std::string TREVuCaixaEconomica::GerarRegistroHeader240(int NumeroRemessa) {
    // Each file starts its own batch: totals left by an earlier file (or by a remittance that
    // stopped on an error) must not be carried into this one.
    m_qtRegLote = 0;
    m_valorTotalDocs = Currency();

    const TREVuCedente& c = Cedente();
    const std::string codigo = FormatarCodigoCedente();
    const TDateTime agora = Boleto().Agora();
    const std::string banco = DirZeros(m_numero, 3);

    std::string arquivo = banco + "0000" + "0" + Brancos(9) + Inscricao(c) + DirZeros(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14) +
                          Zeros(20) + Agencia5(c) + AgenciaDigito(c) + EsqZeros(codigo, 7) + Zeros(6) + "0" +
                          Esq(c.Nome, 30) + Esq("CAIXA ECONOMICA FEDERAL", 30) + Brancos(10) + "1" + Data8(agora) +
                          FormatDateTime("hhnnss", agora) + DirZeros(NumeroRemessa, 6) +
                          DirZeros(m_layoutVersaoArquivo, 3) + "00000" + Brancos(20) +
                          Esq(Boleto().Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO", 20) + Brancos(29);
    std::string lote = banco + "0001" + "1" + "R" + "01" + "00" + DirZeros(m_layoutVersaoLote, 3) + " " + Inscricao(c) +
                       DirZeros(LetrasEDigitosMaiusculos(c.CNPJCPF()), 15) + EsqZeros(codigo, 7) + Zeros(13) + Agencia5(c) +
                       AgenciaDigito(c) + (codigo.size() == 6 ? codigo : Zeros(6)) + Zeros(7) + "0" + Esq(c.Nome, 30) +
                       Brancos(40) + Brancos(40) + DirZeros(NumeroRemessa, 8) + Data8(agora) + Zeros(8) + Brancos(33);
    return arquivo + "\r\n" + lote;
}

std::string TREVuCaixaEconomica::MontarMensagemSegmentoR(TREVuTitulo& ATitulo) {
    const TStringList& m = ATitulo.Mensagem;
    if (m.Count() == 0) return Brancos(80);
    return Esq(m[0], 40) + (m.Count() > 1 ? Esq(m[1], 40) : Brancos(40));
}

std::string TREVuCaixaEconomica::MontarMensagemSegmentoS(TREVuTitulo& ATitulo) {
    const TStringList& m = ATitulo.Mensagem;
    if (m.Count() <= 2) return Brancos(200);
    std::string texto;
    for (int i = 2; i < m.Count() && i < 7; ++i) texto += Esq(m[i], 40);
    return PadRight(texto, 200);
}

std::string TREVuCaixaEconomica::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const std::string modalidade = DefineModalidadeCarteira(ATitulo);
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = ATitulo.Sacado();
    const std::string banco = DirZeros(m_numero, 3);
    const std::string codigo = FormatarCodigoCedente();
    const std::string movimento = TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo);
    auto inicio = [&](const char* segmento) {
        return banco + "0001" + "3" + DirZeros(++m_qtRegLote, 5) + segmento + " " + movimento;
    };
    // The counters move only once every field of the title has been built.
    const int qtAntes = m_qtRegLote;
    try {
        const std::string nosso =
            Trim(ATitulo.NossoNumero()).empty() ? Zeros(15) : MontarNossoNumeroCompleto(ATitulo).substr(2, 15);
        const bool juros = ATitulo.ValorMoraJuros > 0;
        const std::string codigoMora =
            !ATitulo.CodigoMora().empty() ? ATitulo.CodigoMora().substr(0, 1) : (juros ? "1" : "3");
        const bool desconto = ATitulo.ValorDesconto > Currency();
        const bool protesto = TemData(ATitulo.DataProtesto()) && ATitulo.DiasDeProtesto() > 0;
        const bool baixa = TemData(ATitulo.DataBaixa) && ATitulo.DataBaixa > ATitulo.Vencimento();
        const bool codigoBaixa1 = !TemData(ATitulo.DataProtesto()) ||
                                  !(ATitulo.DataProtesto() > ATitulo.Vencimento()) || baixa;

        std::string p = inicio("P") + Agencia5(c) + AgenciaDigito(c) + EsqZeros(codigo, 7) + Zeros(10) + modalidade +
                        nosso + "1" + "1" + "2" + ResponEmissao240(c.ResponEmissao) + Esq(ATitulo.NumeroDocumento, 11) +
                        Brancos(4) + Data8(ATitulo.Vencimento()) +
                        CampoValor(ATitulo.ValorDocumento(), 15, "Valor do documento") + "00000" + "0" +
                        Esq(EspecieDoc240(ATitulo.EspecieDoc), 2) + Aceite(ATitulo) + Data8(ATitulo.DataDocumento) +
                        codigoMora +
                        (juros && TemData(ATitulo.DataMoraJuros) ? Data8(ATitulo.DataMoraJuros) : Zeros(8)) +
                        (juros ? DirZeros(Centesimos(ATitulo.ValorMoraJuros), 15) : Zeros(15)) +
                        (desconto ? (ATitulo.TipoDesconto == TREVuTipoDesconto::tdPercentualAteDataInformada ? "2" : "1")
                                  : "0") +
                        (desconto && TemData(ATitulo.DataDesconto) ? Data8(ATitulo.DataDesconto) : Zeros(8)) +
                        (desconto ? CampoValor(ATitulo.ValorDesconto, 15, "Valor do desconto") : Zeros(15)) +
                        CampoValor(ATitulo.ValorIOF, 15, "Valor do IOF") +
                        CampoValor(ATitulo.ValorAbatimento, 15, "Valor do abatimento") +
                        Esq(!ATitulo.SeuNumero.empty() ? ATitulo.SeuNumero : ATitulo.NumeroDocumento, 25) +
                        (protesto ? "1" : "3") + (protesto ? DirZeros(ATitulo.DiasDeProtesto(), 2) : "00") +
                        (codigoBaixa1 ? "1" : "2") +
                        (baixa ? DirZeros(DaysBetween(ATitulo.Vencimento(), ATitulo.DataBaixa), 3) : "000") + "09" +
                        Zeros(10) + " ";

        const auto& a = s.SacadoAvalista;
        std::string q = inicio("Q") + (s.Pessoa == TREVuPessoa::pJuridica ? "2" : "1") +
                        DirZeros(LetrasEDigitosMaiusculos(s.CNPJCPF), 15) + Esq(s.NomeSacado, 40) +
                        Esq(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + Esq(s.Bairro, 15) +
                        DirZeros(OnlyNumber(s.CEP), 8) + Esq(s.Cidade, 15) + Esq(s.UF, 2) +
                        (a.NomeAvalista.empty() ? "0" : (a.Pessoa == TREVuPessoa::pJuridica ? "2" : "1")) +
                        DirZeros(LetrasEDigitosMaiusculos(a.CNPJCPF), 15) + Esq(a.NomeAvalista, 40) +
                        (m_layoutVersaoArquivo == 50 ? Brancos(3) : Zeros(3)) + Brancos(28);

        const bool multa = ATitulo.PercentualMulta > 0;
        std::string r = inicio("R") + "0" + Zeros(8) + Zeros(15) + "0" + Zeros(8) + Zeros(15) +
                        (multa ? (ATitulo.MultaValorFixo ? "1" : "2") : "0") +
                        (multa ? Data8(TemData(ATitulo.DataMulta) ? ATitulo.DataMulta : IncDay(ATitulo.Vencimento()))
                               : Zeros(8)) +
                        (multa ? DirZeros(Centesimos(ATitulo.PercentualMulta), 15) : Zeros(15)) + Brancos(10) +
                        MontarMensagemSegmentoR(ATitulo) + Esq(s.Email, 50) + Brancos(11);

        std::string texto = p + "\r\n" + q + "\r\n" + r;
        if (ATitulo.Mensagem.Count() > 0)
            texto += "\r\n" + inicio("S").substr(0, 13) + "S" + " " + movimento + (ATitulo.Verso ? "2" : "3") +
                     MontarMensagemSegmentoS(ATitulo) + Brancos(22);
        m_valorTotalDocs += ATitulo.ValorDocumento();
        return texto;
    } catch (...) {
        m_qtRegLote = qtAntes;
        throw;
    }
}

std::string TREVuCaixaEconomica::GerarRegistroTrailler240(TStringList& aRemessa) {
    const std::string banco = DirZeros(m_numero, 3);
    // The batch holds every record of the list but the file header, and its own trailer.
    const int registros = RegistrosRemessa(aRemessa);
    const Currency total = m_valorTotalDocs;
    m_qtRegLote = 0;
    m_valorTotalDocs = Currency();
    const std::string lote = banco + "0001" + "5" + Brancos(9) + DirZeros(registros, 6) +
                             DirZeros(aRemessa.Count() - 1, 6) + CampoValor(total, 17, "Valor total do lote") +
                             Zeros(6) + Zeros(17) + Zeros(6) + Zeros(17) + Zeros(6) + Zeros(17) + Brancos(8) +
                             Brancos(117);
    const std::string arquivo =
        banco + "9999" + "9" + Brancos(9) + "000001" + DirZeros(registros + 2, 6) + Zeros(6) + Brancos(205);
    return lote + "\r\n" + arquivo;
}

// --- CNAB 400 remittance -----------------------------------------------------------------------------

void TREVuCaixaEconomica::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    const std::string registro = "01REMESSA01" + Esq("COBRANCA", 15) + Ultimos4(c.Agencia()) +
                                 Esq(FormatarCodigoCedente(), 7) + Brancos(9) + Esq(c.Nome, 30) + "104" +
                                 Esq("C ECON FEDERAL", 15) + Data6(Boleto().Agora()) +
                                 (CodigoCedenteDe7() ? "007" : Brancos(3)) + Brancos(286) +
                                 DirZeros(NumeroRemessa, 5) + "000001";
    aRemessa.Add(AnsiUpperCase(registro));
}

void TREVuCaixaEconomica::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const std::string modalidade = DefineModalidadeCarteira(ATitulo);
    const int codigoModalidade = DefineCodigoModalidade(ATitulo.Carteira(), ATitulo);
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = ATitulo.Sacado();
    const std::string codigo = FormatarCodigoCedente();
    const std::string agencia4 = Ultimos4(OnlyNumber(c.Agencia()));
    const std::string inscricao = c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02";
    const std::string cnpj = DirZeros(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14);
    const std::string nosso = codigoModalidade == 11 ? Zeros(15) : MontarNossoNumeroCompleto(ATitulo).substr(2, 15);

    const bool juros = ATitulo.ValorMoraJuros > 0;
    const std::string dataJuros = juros && TemData(ATitulo.DataMoraJuros) ? Data6(ATitulo.DataMoraJuros) : "000000";
    // With interest the title's own accepted code wins, as in the CNAB 240 segment; without one
    // the kind of interest gives it.
    std::string codigoJuros = "5";
    if (juros) {
        if (!ATitulo.CodigoMora().empty()) codigoJuros = ATitulo.CodigoMora().substr(0, 1);
        else if (ATitulo.CodigoMoraJuros == TREVuCodigoJuros::cjValorDia) codigoJuros = "1";
        else if (ATitulo.CodigoMoraJuros == TREVuCodigoJuros::cjTaxaMensal) codigoJuros = "3";
    }

    const bool desconto = ATitulo.ValorDesconto > Currency();
    std::string codigoDesconto = "0";
    std::string dataDesconto = "000000";
    if (desconto) {
        const int tipo = static_cast<int>(ATitulo.TipoDesconto);
        codigoDesconto = tipo >= 1 && tipo <= 6 ? std::to_string(tipo) : "1";
        dataDesconto = ATitulo.DataDesconto > EncodeDate(2000, 1, 1) ? Data6(ATitulo.DataDesconto) : "777777";
    }

    std::string movimento = "01";
    for (const TRemessa& r : kRemessa400)
        if (r.tipo == ATitulo.OcorrenciaOriginal().Tipo) movimento = DirZeros(r.codigo, 2);

    const bool protesto = TemData(ATitulo.DataProtesto()) && ATitulo.DataProtesto() > ATitulo.Vencimento();
    const bool baixa = TemData(ATitulo.DataBaixa) && ATitulo.DataBaixa > ATitulo.Vencimento();
    std::string dias = "99";
    if (protesto) dias = DirZeros(DaysBetween(ATitulo.Vencimento(), ATitulo.DataProtesto()), 2);
    else if (baixa) dias = DirZeros(DaysBetween(ATitulo.Vencimento(), ATitulo.DataBaixa), 2);

    const bool multa = ATitulo.PercentualMulta > 0;
    const std::string dataMulta = multa ? (TemData(ATitulo.DataMulta) ? Data6(ATitulo.DataMulta) : dataJuros) : "000000";
    const int64_t valorMulta =
        Currency::Multiply(Currency::FromDouble(ATitulo.PercentualMulta), ATitulo.ValorDocumento(), TRoundingMode::HalfEven)
            .Round(TRoundingMode::HalfEven);

    // Every field is built before the title's instructions change, so a field that does not fit
    // leaves the title as it was.
    const std::string valor = CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento");
    const std::string valorJuros = DirZeros(Centesimos(ATitulo.ValorMoraJuros), 13);
    const std::string valorDesconto = CampoValor(ATitulo.ValorDesconto, 13, "Valor do desconto");
    const std::string valorIOF = CampoValor(ATitulo.ValorIOF, 13, "Valor do IOF");
    const std::string valorAbatimento = CampoValor(ATitulo.ValorAbatimento, 13, "Valor do abatimento");
    ATitulo.Instrucao1 = protesto ? "01" : "02";
    ATitulo.Instrucao2 = "00";

    const std::string detalhe =
        "1" + inscricao + cnpj + (codigo.size() > 6 ? "000" + codigo : agencia4 + codigo) +
        ResponEmissao400(c.ResponEmissao) + "00" + Esq(ATitulo.SeuNumero, 25) + modalidade + nosso + Brancos(2) + " " +
        codigoJuros + dataJuros + codigoDesconto + Brancos(22) + "01" + movimento + Esq(ATitulo.NumeroDocumento, 10) +
        Data6(ATitulo.Vencimento()) + valor + "104" + "00000" + EspecieDoc400(ATitulo.EspecieDoc) + Aceite(ATitulo) +
        Data6(ATitulo.DataDocumento) + DirZeros(ATitulo.Instrucao1, 2) + DirZeros(ATitulo.Instrucao2, 2) + valorJuros +
        dataDesconto + valorDesconto + valorIOF + valorAbatimento + (s.Pessoa == TREVuPessoa::pFisica ? "01" : "02") +
        DirZeros(LetrasEDigitosMaiusculos(s.CNPJCPF), 14) + Esq(s.NomeSacado, 40) +
        Esq(Trim(s.Logradouro) + ", " + Trim(s.Numero) + " " + Trim(s.Complemento), 40) + Esq(s.Bairro, 12) +
        DirZeros(OnlyNumber(s.CEP), 8) + Esq(Trim(s.Cidade), 15) + Esq(s.UF, 2) + dataMulta + DirZeros(valorMulta, 10) +
        Esq(s.SacadoAvalista.NomeAvalista, 22) + DirZeros(ATitulo.Instrucao3, 2) + dias + "1" +
        DirZeros(aRemessa.Count() + 1, 6);
    aRemessa.Add(AnsiUpperCase(detalhe));

    const TStringList& m = ATitulo.Mensagem;
    if (m.Count() == 0) return;
    std::string linhas;
    for (int i = 0; i < 6; ++i) linhas += i < m.Count() ? Esq(m[i], 40) : Brancos(40);
    const std::string mensagem = "2" + inscricao + cnpj + agencia4 + Esq(codigo, 7) + Brancos(3) + Brancos(25) +
                                 modalidade + nosso + Brancos(33) + "01" + movimento + Brancos(29) + "104" + linhas +
                                 Brancos(12) + DirZeros(aRemessa.Count() + 1, 6);
    aRemessa.Add(AnsiUpperCase(mensagem));
}

void TREVuCaixaEconomica::GerarRegistroTrailler400(TStringList& aRemessa) {
    aRemessa.Add("9" + Brancos(393) + DirZeros(aRemessa.Count() + 1, 6));
}

// --- Return readers ----------------------------------------------------------------------------------

void TREVuCaixaEconomica::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    const TRegistroRetorno arquivo(ARetorno, 0);
    ConferirBancoRetorno(Campo(arquivo, 1, 3));
    const std::string vazio(240, ' ');
    const TRegistroRetorno lote = ARetorno.Count() > 1 ? TRegistroRetorno(ARetorno, 1) : TRegistroRetorno(vazio, 2);

    const std::string nome = Trim(Campo(arquivo, 73, 30));
    const std::string agencia = Trim(Campo(arquivo, 53, 5));
    // The beneficiary code where the header writer puts it: six characters and the code digit
    // (layout 047), seven characters without a digit (layout 107), else five and the digit.
    const std::string versao = Campo(arquivo, 164, 3);
    const bool v47 = versao == "047", v107 = versao == "107";
    const std::string codigo = Trim(Campo(arquivo, 59, v107 ? 7 : v47 ? 6 : 5));
    const std::string digitoCodigo = v107 ? std::string() : Campo(arquivo, v47 ? 65 : 64, 1);
    boleto.NumeroArquivo = static_cast<int>(arquivo.Numero(158, 6, "número do arquivo"));
    const TDateTime dataArquivo = lote.DataPartes(192, 194, 198, 2, "data de gravação");
    if (dataArquivo.Value() != 0) boleto.DataArquivo = dataArquivo;
    const TDateTime dataCredito = lote.DataPartes(200, 202, 206, 2, "data do crédito");
    if (dataCredito.Value() != 0) boleto.DataCreditoLanc = dataCredito;

    TREVuCedente& cedente = Cedente();
    cedente.TipoInscricao = Campo(arquivo, 18, 1) == "1" ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    const std::string cnpj = cedente.TipoInscricao == TREVuPessoa::pJuridica ? Trim(RightStr(Campo(lote, 19, 15), 14))
                                                                            : Trim(RightStr(Campo(lote, 23, 11), 11));
    ValidarDadosRetorno(agencia, codigo + digitoCodigo, cnpj, true);
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = nome;
        cedente.SetCNPJCPF(cnpj);
        cedente.SetAgencia(agencia);
        cedente.AgenciaDigito = "0";
        cedente.SetConta(codigo);
        cedente.ContaDigito = digitoCodigo;
        cedente.CodigoCedente = codigo + digitoCodigo;
        cedente.TipoInscricao = Campo(lote, 18, 1) == "1" ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    }

    boleto.ListadeBoletos().Clear();
    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno linha(ARetorno, i);
        const std::string segmento = Campo(linha, 14, 1);
        if (segmento == "T") {
            titulo = &boleto.CriarTituloNaLista();
            TREVuTitulo& t = *titulo;
            t.SeuNumero = Trim(Campo(linha, 106, 25));
            t.NumeroDocumento = Campo(linha, 59, 11);
            const std::string ocorrencia = Campo(linha, 16, 2);
            t.OcorrenciaOriginal().Tipo =
                CodOcorrenciaToTipo(static_cast<int>(linha.Numero(16, 2, "código de movimento")));
            const std::string pessoa = Campo(linha, 133, 1);
            if (pessoa == "0") t.Sacado().Pessoa = TREVuPessoa::pOutras;
            else if (pessoa == "1") t.Sacado().Pessoa = TREVuPessoa::pFisica;
            else if (pessoa == "2") t.Sacado().Pessoa = TREVuPessoa::pJuridica;
            t.Sacado().CNPJCPF = Campo(linha, 134, 15);
            t.Sacado().NomeSacado = Campo(linha, 149, 40);
            const TDateTime vencimento = linha.DataPartes(74, 76, 80, 2, "vencimento");
            if (vencimento.Value() != 0) t.SetVencimento(vencimento);
            t.SetValorDocumento(linha.Valor(82, 15, "valor do título"));
            t.ValorDespesaCobranca = linha.Valor(199, 15, "tarifa");
            // The modality tells the carteira, which sets the nosso número's width.
            const int modalidade = static_cast<int>(linha.Numero(40, 2, "modalidade"));
            t.SetCarteira(modalidade != 0 ? ModalidadeToCarteira(modalidade) : std::string());
            t.SetNossoNumeroRetorno(Campo(linha, 42, 15));

            if (ocorrencia == "06" || ocorrencia == "09" || ocorrencia == "17") {
                t.CodigoLiquidacao = Campo(linha, 214, 2);
                t.CodigoLiquidacaoDescricao = CodigoLiquidacao_Descricao(static_cast<int>(NumeroDe(t.CodigoLiquidacao)));
                const int64_t forma = NumeroDe(Campo(linha, 216, 2));
                t.Liquidacao.FormaPagto = forma == 1 ? "Dinheiro" : forma == 2 ? "Cheque" : "";
            } else if (ocorrencia == "02" || ocorrencia == "03" || ocorrencia == "26" || ocorrencia == "30") {
                const int motivo = static_cast<int>(NumeroDe(Campo(linha, 214, 2)));
                if (motivo != 0) {
                    t.MotivoRejeicaoComando.Add(std::to_string(motivo));
                    t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, motivo));
                }
            }
            const int bancoPagador = StrToIntDef(Trim(Campo(linha, 97, 3)), -1);
            t.Liquidacao.Banco = bancoPagador == 0 ? 104 : bancoPagador;
            t.Liquidacao.Agencia = Campo(linha, 100, 5);
            t.Liquidacao.Origem.clear();
        } else if (segmento == "U") {
            if (!titulo) linha.Recusar("segmento U sem o seu segmento T");
            TREVuTitulo& t = *titulo;
            const TDateTime ocorrencia = linha.Data8(138, "data da ocorrência");
            if (ocorrencia.Value() != 0) t.DataOcorrencia = ocorrencia;
            const TDateTime credito = linha.Data8(146, "data do crédito");
            if (credito.Value() != 0) t.DataCredito = credito;
            LerValoresSegmentoU(linha, t);
        } else if (titulo && segmento == "W") {
            TREVuTitulo& t = *titulo;
            const std::string motivo = Campo(linha, 29, 2);
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(
                CodOcorrenciaToTipo(static_cast<int>(linha.Numero(16, 2, "código de movimento"))),
                static_cast<int>(linha.Numero(29, 2, "motivo da ocorrência"))));
        }
    }
}

void TREVuCaixaEconomica::LerRetorno400(TStringList& ARetorno) {
    m_tamanhoMaximoNossoNum = 15;
    TREVuBoleto& boleto = Boleto();
    const TRegistroRetorno cabecalho(ARetorno, 0);
    ConferirBancoRetorno(Campo(cabecalho, 77, 3));

    const std::string nome = Trim(Campo(cabecalho, 47, 30));
    const std::string agencia = Campo(cabecalho, 27, 4);
    const std::string codigo = Trim(Campo(cabecalho, 31, 7));
    boleto.NumeroArquivo = static_cast<int>(cabecalho.Numero(390, 5, "número do arquivo"));
    const TDateTime dataArquivo = cabecalho.Data6(95, "data do arquivo");
    if (dataArquivo.Value() != 0) boleto.DataArquivo = dataArquivo;

    ValidarDadosRetorno(agencia, codigo, "", true);
    TREVuCedente& cedente = Cedente();
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = nome;
        cedente.SetAgencia(agencia);
        cedente.CodigoCedente = codigo;
    }

    boleto.ListadeBoletos().Clear();
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno linha(ARetorno, i);
        const std::string tipo = Campo(linha, 1, 1);
        if (tipo != "1" && tipo != "7") continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = Campo(linha, 32, 25);
        t.NumeroDocumento = Campo(linha, 117, 10);
        t.OcorrenciaOriginal().Tipo =
            CodOcorrenciaToTipo(static_cast<int>(linha.Numero(109, 2, "código de ocorrência")));
        TDateTime data = linha.Data6(111, "data da ocorrência");
        if (data.Value() != 0) t.DataOcorrencia = data;
        data = linha.Data6(147, "vencimento");
        if (data.Value() != 0) t.SetVencimento(data);
        t.SetValorDocumento(linha.Valor(153, 13, "valor do título"));
        t.ValorRecebido = LerValoresRetorno400(linha, t);
        const int modalidade = static_cast<int>(linha.Numero(57, 2, "modalidade"));
        t.SetCarteira(modalidade != 0 ? ModalidadeToCarteira(modalidade) : std::string());
        t.SetNossoNumeroRetorno(Campo(linha, 59, 15));
        t.ValorDespesaCobranca = linha.Valor(176, 13, "tarifa");
        data = linha.Data6(294, "data do crédito");
        if (data.Value() != 0) t.DataCredito = data;
        if (t.OcorrenciaOriginal().Tipo == toRetornoRegistroRecusado) {
            const int motivo = static_cast<int>(linha.Numero(80, 2, "motivo da ocorrência"));
            if (motivo != 0) {
                t.MotivoRejeicaoComando.Add(std::to_string(motivo));
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, motivo));
            }
        }
    }
    m_tamanhoMaximoNossoNum = 15;
}
