// Santander's code tables: return occurrences, remittance commands and motive texts, by layout.

#include "payments/boleto/bancos/REVuBancoSantander.h"

#include "payments/boleto/REVuBoleto.h"
#include "platform/rtl/SysUtils.h"

namespace {

using T = TREVuTipoOcorrencia;

struct TCodigo {
    int codigo;
    T tipo;
};

// Return codes read alike in both layouts.
const TCodigo kComuns[] = {
    {1, T::toRetornoTituloNaoExiste}, {2, T::toRetornoRegistroConfirmado}, {3, T::toRetornoRegistroRecusado},
    {4, T::toRetornoTransferenciaCarteiraEntrada}, {5, T::toRetornoTransferenciaCarteiraBaixa},
    {6, T::toRetornoLiquidado}, {7, T::toRetornoLiquidadoPorConta}, {8, T::toRetornoLiquidadoSaldoRestante},
    {9, T::toRetornoBaixaAutomatica}, {10, T::toRetornoBaixadoInstAgencia}, {11, T::toRetornoTituloEmSer},
    {12, T::toRetornoAbatimentoConcedido}, {13, T::toRetornoAbatimentoCancelado},
    {14, T::toRetornoVencimentoAlterado}, {15, T::toRetornoProtestado}, {16, T::toRetornoTituloJaBaixado},
    {19, T::toRetornoRecebimentoInstrucaoProtestar}, {20, T::toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, T::toRetornoEncaminhadoACartorio}, {22, T::toRetornoRetiradoDeCartorio},
    {23, T::toRetornoEntradaEmCartorio}, {27, T::toRetornoAlteracaoUsoCedente}, {28, T::toRetornoDebitoTarifas},
    {29, T::toRetornoOcorrenciasDoSacado}, {30, T::toRetornoAlteracaoDadosRejeitados}, {32, T::toRetornoIOFInvalido},
    {38, T::toRetornoRecebimentoInstrucaoNaoProtestar}, {61, T::toRetornoConfirmacaoAlteracaoValorNominal},
};
const TCodigo k240[] = {
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro}, {24, T::toRetornoRetiradoDeCartorio},
    {25, T::toRetornoBaixaPorProtesto}, {26, T::toRetornoInstrucaoRejeitada},
    {35, T::toRetornoTituloDDAReconhecidoPagador}, {36, T::toRetornoTituloDDANaoReconhecidoPagador},
    {37, T::toRetornoTituloDDARecusadoCIP}, {91, T::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
    {92, T::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
};
const TCodigo k400[] = {
    {17, T::toRetornoLiquidadoEmCartorio}, {24, T::toRetornoCustasCartorio},
    {25, T::toRetornoRecebimentoInstrucaoProtestar}, {26, T::toRetornoRecebimentoInstrucaoSustarProtesto},
    {51, T::toRetornoTituloDDAReconhecidoPagador}, {52, T::toRetornoTituloDDANaoReconhecidoPagador},
    {53, T::toRetornoTituloDDARecusadoCIP}, {62, T::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual},
    {63, T::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual},
};

// Occurrence type to code: {type, CNAB 240 code, CNAB 400 code}.
struct TCodigoTipo {
    T tipo;
    const char* c240;
    const char* c400;
};
const TCodigoTipo kCodigos[] = {
    {T::toRetornoTituloNaoExiste, "01", "01"},
    {T::toRetornoRegistroRecusado, "03", "03"},
    {T::toRetornoTransferenciaCarteiraEntrada, "04", "04"},
    {T::toRetornoTransferenciaCarteiraBaixa, "05", "05"},
    {T::toRetornoLiquidado, "06", "06"},
    {T::toRetornoLiquidadoPorConta, "07", "07"},
    {T::toRetornoLiquidadoSaldoRestante, "08", "08"},
    {T::toRetornoBaixaAutomatica, "09", "09"},
    {T::toRetornoBaixadoInstAgencia, "10", "10"},
    {T::toRetornoTituloEmSer, "11", "11"},
    {T::toRetornoAbatimentoConcedido, "12", "12"},
    {T::toRetornoAbatimentoCancelado, "13", "13"},
    {T::toRetornoVencimentoAlterado, "14", "14"},
    {T::toRetornoProtestado, "15", "15"},
    {T::toRetornoTituloJaBaixado, "16", "16"},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17", "02"},
    {T::toRetornoLiquidadoEmCartorio, "02", "17"},
    {T::toRetornoRecebimentoInstrucaoProtestar, "19", "25"},
    {T::toRetornoRecebimentoInstrucaoSustarProtesto, "20", "26"},
    {T::toRetornoEncaminhadoACartorio, "21", "21"},
    {T::toRetornoRetiradoDeCartorio, "24", "22"},
    {T::toRetornoEntradaEmCartorio, "23", "23"},
    {T::toRetornoCustasCartorio, "02", "24"},
    {T::toRetornoBaixaPorProtesto, "25", "02"},
    {T::toRetornoInstrucaoRejeitada, "26", "02"},
    {T::toRetornoAlteracaoUsoCedente, "27", "27"},
    {T::toRetornoDebitoTarifas, "28", "28"},
    {T::toRetornoOcorrenciasDoSacado, "29", "29"},
    {T::toRetornoAlteracaoDadosRejeitados, "30", "30"},
    {T::toRetornoIOFInvalido, "32", "32"},
    {T::toRetornoTituloDDAReconhecidoPagador, "35", "51"},
    {T::toRetornoTituloDDANaoReconhecidoPagador, "36", "52"},
    {T::toRetornoTituloDDARecusadoCIP, "37", "53"},
    {T::toRetornoRecebimentoInstrucaoNaoProtestar, "38", "38"},
    {T::toRetornoConfirmacaoAlteracaoValorNominal, "61", "61"},
    {T::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual, "91", "62"},
    {T::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual, "92", "63"},
};

struct TTexto {
    int codigo;
    const char* texto;
};
const TTexto kDescricoesComuns[] = {
    {1, "01-Título Não Existe"}, {2, "02-Entrada Tít.Confirmada"}, {3, "03-Entrada Tít.Rejeitada"},
    {4, "04-Transf. de Carteira/Entrada"}, {5, "05-Transf. de Carteira/Baixa"}, {6, "06-Liquidação"},
    {7, "07-Liquidação por Conta"}, {8, "08-Liquidação por Saldo"}, {9, "09-Baixa Automática"},
    {10, "10-Tít.Baix.Conf.Instrução"}, {11, "11-Em Ser"}, {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"}, {14, "14-Prorrogação de Vencimento"}, {15, "15-Confirmação de Protesto"},
    {16, "16-Tít.Já Baixado/Liquidado"}, {19, "19-Recebimento da Instrução Protesto"},
    {20, "20-Recebimento da Instrução Não Protestar"}, {21, "21-Tít. Enviado a Cartório"},
    {22, "22-Tít. Retirado de Cartório"}, {23, "23-Remessa a Cartório"}, {27, "27-Confirmação alt.de outros dados"},
    {28, "28-Débito de tarifas e custas"}, {29, "29-Ocorrência do sacado"}, {30, "30-Alteração de dados rejeitada"},
    {32, "32-Código IOF Inválido"}, {38, "38-Recebimento da Instrução Não Protestar"},
};
// The DDA texts are keyed by the codes the DDA types write in each layout.
const TTexto kDescricoes240[] = {
    {17, "17-Liq. Após Baixa/Liq.Tít. não Registrado"}, {24, "24-Retirada de Cartório/Manutenção em Carteira"},
    {25, "25-Protestado e Baixado"}, {26, "26-Instrução Rejeitada"},
    {35, "35-Título DDA Reconhecido Pelo Sacado"}, {36, "36-Título DDA Não Reconhecido Pelo Sacado"},
    {37, "37-Título DDA Recusado Pela CIP"},
};
const TTexto kDescricoes400[] = {
    {17, "17-Liquidado em Cartório"}, {24, "24-Custas de Cartório"}, {25, "25-Protestar Título"},
    {26, "26-Sustar Protesto"}, {51, "51-Título DDA Reconhecido Pelo Sacado"},
    {52, "52-Título DDA Não Reconhecido Pelo Sacado"}, {53, "53-Título DDA Recusado Pela CIP"},
};

// CNAB 240 rejections (occurrences 03 and refused commands).
const TTexto kRejeicoes240[] = {
    {1, "Codigo do banco invalido"},
    {2, "Codigo do registro detalhe invalido"},
    {3, "Codigo do segmento invalido"},
    {4, "Codigo do movimento nao permitido para a carteira"},
    {5, "Codigo de movimento invalido"},
    {6, "Tipo/numero de inscricao do beneficiário invalidos"},
    {7, "Agencia/Conta/DV invalidos"},
    {8, "Nosso numero invalido"},
    {9, "Nosso numero duplicado"},
    {10, "Carteira invalida"},
    {11, "Forma de cadastramento do titulo invalida"},
    {12, "Tipo de documento invalido"},
    {13, "Identificacao da emissao do boleto invalida"},
    {14, "Identificacao da distribuicao do boleto invalida"},
    {15, "Caracteristicas da cobranca incompativeis"},
    {16, "Data de vencimento invalida"},
    {17, "Data de vencimento anterior a data de emissao"},
    {18, "Vencimento fora do prazo de operacao"},
    {19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, "Valor do titulo invalido"},
    {21, "Especie do titulo invalida"},
    {22, "Especie nao permitida para a carteira"},
    {23, "Aceite invalido"},
    {24, "Data de emissao invalida"},
    {25, "Data de emissao posterior a data de entrada"},
    {26, "Codigo de juros de mora invalido"},
    {27, "Valor/Taxa de juros de mora invalido"},
    {28, "Codigo do desconto invalido"},
    {29, "Valor do desconto maior ou igual ao valor do titulo "},
    {30, "Desconto a conceder nao confere"},
    {31, "Concessao de desconto - ja existe desconto anterior"},
    {32, "Valor do IOF invalido"},
    {33, "Valor do abatimento invalido"},
    {34, "Valor do abatimento maior ou igual ao valor do titulo"},
    {35, "Abatimento a conceder nao confere"},
    {36, "Concessao de abatimento - ja existe abatimento anterior"},
    {37, "Codigo para protesto invalido"},
    {38, "Prazo para protesto invalido"},
    {39, "Pedido de protesto nao permitido para o titulo"},
    {40, "Titulo com ordem de protesto emitida"},
    {41, "Pedido de cancelamento/sustacao para titulo sem instrucao de protesto"},
    {42, "Codigo para baixa/devolucao invalido"},
    {43, "Prazo para baixa/devolucao invalido"},
    {44, "Codigo da moeda invalido"},
    {45, "Nome do pagador nao informado"},
    {46, "Tipo/numero de inscricao do pagador invalidos"},
    {47, "Endereco do pagador nao informado"},
    {48, "CEP invalido"},
    {49, "CEP sem praca de cobranca"},
    {50, "CEP referente a um Banco Correspondente"},
    {51, "CEP incompativel com a unidade da federacao"},
    {52, "Unidade da federacao invalida"},
    {53, "Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, "Sacador/Avalista nao informado"},
    {55, "Nosso numero no Banco Correspondente nao informado"},
    {56, "Codigo do Banco Correspondente nao informado"},
    {57, "Codigo da multa invalido"},
    {58, "Data da multa invalida"},
    {59, "Valor/Percentual da multa invalido"},
    {60, "Movimento para titulo nao cadastrado"},
    {61, "Alteracao de agencia cobradora/dv invalida"},
    {62, "Tipo de impressao invalido"},
    {63, "Entrada para titulo ja cadastrado"},
    {64, "Numero da linha invalido"},
    {65, "A espécie de título não permite a instrução"},
    {72, "Entrada de título Sem Registro"},
    {90, "Identificador/Quantidade de Parcelas de carnê invalido"},
    {92, "Data de Desconto Inválida"},
};
// CNAB 240 settlement channels.
const TTexto kLiquidacoes240[] = {
    {1, "01-Por saldo"}, {2, "02-Por conta"}, {3, "03-No próprio banco"}, {4, "04-Compensação eletrônica"},
    {5, "05-Compensação convencional"}, {6, "06-Arquivo magnético"}, {7, "07-Após feriado local"},
    {8, "08-Em cartório"}, {9, "09-Pagamento Parcial"},
};
// CNAB 400 motives.
const TTexto kMotivos400[] = {
    {1, "001-NOSSO NUMERO NAO NUMERICO"},
    {2, "002-VALOR DO ABATIMENTO NAO NUMERICO"},
    {3, "003-DATA VENCIMENTO NAO NUMERICA"},
    {4, "004-CONTA COBRANCA NAO NUMERICA"},
    {5, "005-CODIGO DA CARTEIRA NAO NUMERICO"},
    {6, "006-CODIGO DA CARTEIRA INVALIDO"},
    {7, "007-ESPECIE DO DOCUMENTO INVALIDA"},
    {8, "008-UNIDADE DE VALOR NAO NUMERICA"},
    {9, "009-UNIDADE DE VALOR INVALIDA"},
    {10, "010-CODIGO PRIMEIRA INSTRUCAO NAO NUMERICA"},
    {11, "011-CODIGO SEGUNDA INSTRUCAO NAO NUMERICA"},
    {12, "012-VALOR DO TITULO EM OUTRA UNIDADE"},
    {13, "013-VALOR DO TITULO NAO NUMERICO"},
    {14, "014-VALOR DE MORA NAO NUMERICO"},
    {15, "015-DATA EMISSAO NÃO NUMERICA"},
    {16, "016-DATA DE VENCIMENTO INVALIDA"},
    {17, "017-CODIGO DA AGENCIA COBRADORA NAO NUMERICA"},
    {18, "018-VALOR DO IOC NAO NUMERICO"},
    {19, "019-NUMERO DO CEP NAO NUMERICO"},
    {20, "020-TIPO INSCRICAO NAO NUMERICO"},
    {21, "021-NUMERO DO CGC OU CPF NAO NUMERICO"},
    {22, "022-CODIGO OCORRENCIA INVALIDO"},
    {24, "024-TOTAL PARCELA NAO NUMERICO"},
    {25, "025-VALOR DESCONTO NAO NUMERICO"},
    {26, "026-CODIGO BANCO COBRADOR INVALIDO"},
    {27, "027-NUMERO PARCELAS CARNE NAO NUMERICO"},
    {28, "028-NUMERO PARCELAS CARNE ZERADO"},
    {29, "029-VALOR DE MORA INVALIDO"},
    {30, "030-DT VENC MENOR DE 15 DIAS DA DT PROCES"},
    {39, "039-PERFIL NAO ACEITA TITULO EM BCO CORRESP"},
    {41, "041-AGENCIA COBRADORA NAO ENCONTRADA"},
    {42, "042-CONTA COBRANCA INVALIDA"},
    {43, "043-NAO BAIXAR,  COMPL. INFORMADO INVALIDO"},
    {44, "044-NAO PROTESTAR, COMPL. INFORMADO INVALIDO"},
    {45, "045-QTD DE DIAS DE BAIXA NAO PREENCHIDO"},
    {46, "046-QTD DE DIAS PROTESTO NAO PREENCHIDO"},
    {47, "047-TOT PARC. INF. NAO BATE C/ QTD PARC GER"},
    {48, "048-CARNE COM PARCELAS COM ERRO"},
    {49, "049-SEU NUMERO NAO CONFERE COM O CARNE"},
    {51, "051-TITULO NAO ENCONTRADO"},
    {52, "052-OCOR.  NAO ACATADA, TITULO  LIQUIDADO"},
    {53, "053-OCOR. NAO ACATADA, TITULO BAIXADO"},
    {54, "054-TITULO COM ORDEM DE PROTESTO JA EMITIDA"},
    {55, "055-OCOR. NAO ACATADA, TITULO JA PROTESTADO"},
    {56, "056-OCOR. NAO ACATADA, TIT. NAO VENCIDO"},
    {57, "057-CEP DO SACADO INCORRETO"},
    {58, "058-CGC/CPF INCORRETO"},
    {59, "059-INSTRUCAO ACEITA SO P/ COBRANCA SIMPLES"},
    {60, "060-ESPECIE DOCUMENTO NAO PROTESTAVEL"},
    {61, "061-CEDENTE SEM CARTA DE PROTESTO"},
    {62, "062-SACADO NAO PROTESTAVEL"},
    {63, "063-CEP NAO ENCONTRADO NA TABELA DE PRACAS"},
    {64, "064-TIPO DE COBRANCA NAO PERMITE PROTESTO"},
    {65, "065-PEDIDO SUSTACAO JA SOLICITADO"},
    {66, "066-SUSTACAO PROTESTO FORA DE PRAZO"},
    {67, "067-CLIENTE NAO TRANSMITE REG. DE OCORRENCIA"},
    {68, "068-TIPO DE VENCIMENTO INVALIDO"},
    {69, "069-PRODUTO DIFERENTE DE COBRANCA SIMPLES"},
    {70, "070-DATA PRORROGACAO MENOR QUE DATA VENCTO"},
    {71, "071-DATA ANTECIPACAO MAIOR QUE DATA VENCTO"},
    {72, "072-DATA DOCUMENTO SUPERIOR A DATA INSTRUCAO"},
    {73, "073-ABATIMENTO MAIOR/IGUAL AO VALOR TITULO"},
    {74, "074-PRIM. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {75, "075-SEG. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {76, "076-TERC. DESCONTO MAIOR/IGUAL VALOR TITULO"},
    {77, "077-DESC. POR ANTEC. MAIOR/IGUAL VLR TITULO"},
    {78, "078-NAO EXISTE ABATIMENTO P/ CANCELAR"},
    {79, "079-NAO EXISTE PRIM. DESCONTO P/ CANCELAR"},
    {80, "080-NAO EXISTE SEG. DESCONTO P/ CANCELAR"},
    {81, "081-NAO EXISTE TERC. DESCONTO P/ CANCELAR"},
    {82, "082-NAO EXISTE DESC. POR ANTEC. P/ CANCELAR"},
    {84, "084-JA EXISTE SEGUNDO DESCONTO"},
    {85, "085-JA EXISTE TERCEIRO DESCONTO"},
    {86, "086-DATA SEGUNDO DESCONTO INVALIDA"},
    {87, "087-DATA TERCEIRO DESCONTO INVALIDA"},
    {89, "089-DATA MULTA MENOR/IGUAL QUE VENCIMENTO"},
    {90, "090-JA EXISTE DESCONTO POR DIA ANTECIPACAO"},
    {91, "091-JA EXISTE CONCESSAO DE DESCONTO"},
    {92, "092-NOSSO NUMERO JA CADASTRADO"},
    {93, "093-VALOR DO TITULO NAO INFORMADO"},
    {94, "094-VALOR TIT. EM OUTRA MOEDA NAO INFORMADO"},
    {95, "095-PERFIL NAO ACEITA VALOR TITULO ZERADO"},
    {96, "096-ESPECIE DOCTO NAO PERMITE PROTESTO"},
    {97, "097-ESPECIE DOCTO NAO PERMITE IOC ZERADO"},
    {98, "098-DATA EMISSAO INVALIDA"},
    {99, "099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO"},
    {100, "100-DATA EMISSAO MAIOR QUE A DATA VENCIMENTO"},
    {101, "101-NOME DO SACADO NAO INFORMADO"},
    {102, "102-ENDERECO DO SACADO NAO INFORMADO"},
    {103, "103-MUNICIPIO DO SACADO NAO INFORMADO"},
    {104, "104-UNIDADE DA FEDERACAO NAO INFORMADA"},
    {105, "105-TIPO INSCRICAO NAO EXISTE"},
    {106, "106-CGC/CPF NAO INFORMADO"},
    {107, "107-UNIDADE DA FEDERACAO INCORRETA"},
    {108, "108-DIGITO CGC/CPF INCORRETO"},
    {109, "109-VALOR MORA TEM QUE SER ZERO (TIT = ZERO)"},
    {110, "110-DATA PRIMEIRO DESCONTO INVALIDA"},
    {111, "111-DATA DE DESCONTO NAO NUMERICA"},
    {112, "112-VALOR DESCONTO NAO INFORMADO"},
    {113, "113-VALOR DESCONTO INVALIDO"},
    {114, "114-VALOR ABATIMENTO NAO INFORMADO"},
    {115, "115-VALOR ABATIMENTO MAIOR VALOR TITULO"},
    {116, "116-DATA MULTA NAO NUMERICA"},
    {117, "117-VALOR DESCONTO MAIOR VALOR TITULO"},
    {118, "118-DATA MULTA NAO INFORMADA"},
    {119, "119-DATA MULTA MAIOR QUE DATA DE VENCIMENTO"},
    {120, "120-PERCENTUAL MULTA NAO NUMERICO"},
    {121, "121-PERCENTUAL MULTA NAO INFORMADO"},
    {122, "122-VALOR IOF MAIOR QUE VALOR TITULO"},
    {123, "123-CEP DO SACADO NAO NUMERICO"},
    {124, "124-CEP SACADO NAO ENCONTRADO"},
    {126, "126-CODIGO P. BAIXA / DEVOL. INVALIDO"},
    {127, "127-CODIGO P. BAIXA / DEVOL. NAO NUMERICO"},
    {128, "128-CODIGO PROTESTO INVALIDO"},
    {129, "129-ESPEC DE DOCUMENTO NAO NUMERICA"},
    {130, "130-FORMA DE CADASTRAMENTO NAO NUMERICA"},
    {131, "131-FORMA DE CADASTRAMENTO INVALIDA"},
    {132, "132-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 3"},
    {133, "133-FORMA CADAST. 2 INVALIDA PARA CARTEIRA 4"},
    {134, "134-CODIGO DO MOV. REMESSA NAO NUMERICO"},
    {135, "135-CODIGO DO MOV. REMESSA INVALIDO"},
    {136, "136-CODIGO BCO NA COMPENSACAO NAO NUMERICO"},
    {138, "138-NUM. LOTE REMESSA(DETALHE) NAO NUMERICO"},
    {140, "140-COD. SEQUEC.DO REG. DETALHE INVALIDO"},
    {141, "141-NUM. SEQ. REG. DO LOTE NAO NUMERICO"},
    {142, "142-NUM.AG.CEDENTE/DIG.NAO NUMERICO"},
    {144, "144-TIPO DE DOCUMENTO NAO NUMERICO"},
    {145, "145-TIPO DE DOCUMENTO INVALIDO"},
    {146, "146-CODIGO P. PROTESTO NAO NUMERICO"},
    {147, "147-QTDE DE DIAS P. PROTESTO INVALIDO"},
    {148, "148-QTDE DE DIAS P. PROTESTO NAO NUMERICO"},
    {149, "149-CODIGO DE MORA INVALIDO"},
    {150, "150-CODIGO DE MORA NAO NUMERICO"},
    {151, "151-VL.MORA IGUAL A ZEROS P. COD.MORA 1"},
    {152, "152-VL. TAXA MORA IGUAL A ZEROS P.COD MORA 2"},
    {154, "154-VL. MORA DIFERENTE DE ZEROS P.COD.MORA 3"},
    {155, "155-VL. TAXA MORA DIF. DE ZEROS P.COD.MORA 3"},
    {156, "156-VL. MORA NAO NUMERICO P. COD MORA 1"},
    {157, "157-VL. TAXA MORA NAO NUMERICO P.COD MORA 2"},
    {158, "158-DATA MORA NAO NUMERICA"},
    {160, "160-CODIGO DO DESCONTO 1 INVALIDO"},
    {161, "161-CODIGO DO DESCONTO 1 NAO NUMERICO"},
    {162, "162-DATA DO DESCONTO 1 INVALIDA"},
    {163, "163-DATA DO DESCONTO 1 NAO NUMERICA"},
    {164, "164-VALOR DO DESCONTO 1 NAO NUMERICO"},
    {165, "165-CODIGO DO DESCONTO 2 INVALIDO"},
    {166, "166-CODIGO DO DESCONTO 2 NAO NUMERICO"},
    {167, "167-DATA DO DESCONTO 2 INVALIDA"},
    {168, "168-DATA DO DESCONTO 2 NAO NUMERICA"},
    {169, "169-VALOR DO DESCONTO 2 NAO NUMERICO"},
    {170, "170-FORMA DE CADASTRAMENTO 2 INV.P.CART.5"},
    {199, "199-TIPO DE INSCRICAO DO AVALISTA INVALIDO"},
    {200, "200-TIPO DE INSCRICAO DO AVALISTA NAO NUMERICO"},
    {201, "201-CGC/CPF DO AVALISTA INVALIDO"},
    {202, "202-CGC/CPF DO AVALISTA NAO NUMERICO"},
    {218, "218-BCO COMPENSACAO NAO NUMERICO (D3Q)"},
    {219, "219-BCO COMPENSACAO INVALIDO (D3Q)"},
    {220, "220-NUM. DO LOTE REMESSA NAO NUMERICO(D3Q)"},
    {221, "221-NUM. SEQ. REG. NO LOTE (D3Q)"},
    {222, "222-TIPO INSC.SACADO NAO NUMERICO (D3Q)"},
    {223, "223-TIPO INSC.SACADO INVALIDO (D3Q)"},
    {224, "224-NUM.INSC.SACADO NAO NUMERICO (D3Q)"},
    {225, "225-DIG.NUM.INSC.SACADO INCORRETO (D3Q)"},
    {226, "226-NUM.BCO COMPENSACAO NAO NUMERICO (D3R)"},
    {228, "228-NUM. DO LOTE REMESSA NAO NUMERICO(D3R)"},
    {229, "229-NUM. SEQ. REG. LOTE NAO NUMERICO (D3R)"},
    {246, "246-COD.BCO COMPENSACAO NAO NUMERICO (D3S)"},
    {247, "247-COD. BANCO COMPENSACAO INVALIDO (D3S)"},
    {248, "248-NUM.LOTE REMESSA NAO NUMERICO (D3S)"},
    {249, "249-NUM.SEQ.DO REG.LOTE NAO NUMERICO (D3S)"},
    {250, "250-NUM.IDENT.DE IMPRESSAO NAO NUMERICO(D3S)"},
    {251, "251-NUM.IDENT.DE IMPRESSAO INVALIDO (D3S)"},
    {252, "252-NUM.LINHA IMPRESSA NAO NUMERICO(D3S)"},
    {253, "253-COD.MSG. P/REC. SAC. NAO NUMERICO (D3S)"},
    {254, "254-COD.MSG.P/REC.SACADO INVALIDO(D3S)"},
    {258, "258-VL.MORA NAO NUMERICO P.COD=4(D3P)"},
    {259, "259-CAD.TXPERM.SK.INV.P.COD.MORA=4(D3P)"},
    {260, "260-VL.TIT(REAL).INV.P.COD.MORA = 1(DEP)"},
    {261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
};

template <std::size_t N>
const TCodigo* Procurar(const TCodigo (&tabela)[N], int codigo) {
    for (const auto& c : tabela)
        if (c.codigo == codigo) return &c;
    return nullptr;
}
template <std::size_t N>
const char* Texto(const TTexto (&tabela)[N], int codigo) {
    for (const auto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return nullptr;
}

}  // namespace

TREVuTipoOcorrencia TREVuBancoSantander::CodOcorrenciaToTipo(int CodOcorrencia) {
    const TCodigo* c = Cnab240() ? Procurar(k240, CodOcorrencia) : Procurar(k400, CodOcorrencia);
    if (!c) c = Procurar(kComuns, CodOcorrencia);
    return c ? c->tipo : T::toRetornoOutrasOcorrencias;
}

std::string TREVuBancoSantander::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    for (const auto& c : kCodigos)
        if (c.tipo == TipoOcorrencia) return Cnab240() ? c.c240 : c.c400;
    return "02";
}

std::string TREVuBancoSantander::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const int codigo = StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0);
    const char* texto = Cnab240() ? Texto(kDescricoes240, codigo) : Texto(kDescricoes400, codigo);
    if (!texto) texto = Texto(kDescricoesComuns, codigo);
    return texto ? texto : "";
}

TREVuTipoOcorrencia TREVuBancoSantander::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return T::toRemessaBaixar;
    case 4: return T::toRemessaConcederAbatimento;
    case 5: return T::toRemessaCancelarAbatimento;
    case 6: return T::toRemessaAlterarVencimento;
    case 7: return T::toRemessaAlterarControleParticipante;
    case 8: return T::toRemessaAlterarNumeroControle;
    case 9: return T::toRemessaProtestar;
    case 10: return T::toRemessaConcederDesconto;
    case 11: return T::toRemessaCancelarDesconto;
    case 18: return T::toRemessaCancelarInstrucaoProtesto;
    case 31: return T::toRemessaAlterarOutrosDados;
    case 47: return T::toRemessaAlteracaoValorNominal;
    case 48: return T::toRemessaAlterarValorMinimo;
    case 49: return T::toRemessaAlterarValorMaximo;
    case 98: return T::toRemessaNaoProtestar;
    default: return T::toRemessaRegistrar;
    }
}

std::string TREVuBancoSantander::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    const bool c240 = Cnab240();
    switch (TipoOcorrencia) {
    case T::toRemessaBaixar: return "02";
    case T::toRemessaConcederAbatimento: return "04";
    case T::toRemessaCancelarAbatimento: return "05";
    case T::toRemessaConcederDesconto: return c240 ? "10" : "01";
    case T::toRemessaCancelarDesconto: return c240 ? "11" : "01";
    case T::toRemessaAlterarVencimento: return "06";
    case T::toRemessaProtestar: return "09";
    case T::toRemessaCancelarInstrucaoProtesto: return "18";
    case T::toRemessaAlterarNumeroControle: return "08";
    case T::toRemessaAlterarControleParticipante: return "07";
    case T::toRemessaNaoProtestar: return "98";
    case T::toRemessaAlterarOutrosDados: return c240 ? "31" : "01";
    case T::toRemessaAlterarValorMinimo: return "48";
    case T::toRemessaAlterarValorMaximo: return "49";
    case T::toRemessaAlteracaoValorNominal: return "47";
    default: return "01";
    }
}

std::string TREVuBancoSantander::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    if (!Cnab240()) {
        const char* texto = Texto(kMotivos400, CodMotivo);
        return texto ? std::string(texto) : OutrosMotivos(PadLeft(std::to_string(CodMotivo), 3, '0'));
    }
    const char* texto = nullptr;
    switch (TipoOcorrencia) {
    case T::toRetornoComandoRecusado:
    case T::toRetornoRegistroRecusado: texto = Texto(kRejeicoes240, CodMotivo); break;
    case T::toRetornoLiquidado:
    case T::toRetornoLiquidadoEmCartorio:
    case T::toRetornoLiquidadoPorConta:
    case T::toRetornoLiquidadoSaldoRestante:
    case T::toRetornoLiquidadoSemRegistro: texto = Texto(kLiquidacoes240, CodMotivo); break;
    default: return OutrosMotivos(CodMotivo);
    }
    return texto ? texto : "";
}
