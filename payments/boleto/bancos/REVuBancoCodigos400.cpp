// The code tables shared by the CNAB 400 layouts of Inter, BS2 and Vortx.

#include "payments/boleto/bancos/REVuBancoCodigos400.h"

#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoClass.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace codigos400 {

namespace {

using enum TREVuTipoOcorrencia;

struct TCodigo {
    int codigo;
    TREVuTipoOcorrencia tipo;
};

const TCodigo kOcorrenciasCodigos400[] = {
    {3, toRetornoRegistroRecusado},
    {4, toRetornoAlteracaoDadosNovaEntrada},
    {5, toRetornoAlteracaoDadosBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoBaixaSimples},
    {7, toRetornoLiquidadoParcialmente},
    {8, toRetornoLiquidadoEmCartorio},
    {10, toRetornoBaixaPorTerSidoLiquidado},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {17, toRetornoAlteracaoDadosRejeitados},
    {18, toRetornoCobrancaContratual},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoRecebimentoInstrucaoNaoProtestar},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
    {25, toRetornoAlegacaoDoSacado},
    {26, toRetornoTarifaAvisoCobranca},
    {27, toRetornoTarifaExtratoPosicao},
    {28, toRetornoTarifaDeRelacaoDasLiquidacoes},
    {29, toRetornoTarifaDeManutencaoDeTitulosVencidos},
    {30, toRetornoDebitoTarifas},
    {32, toRetornoBaixaPorProtesto},
    {33, toRetornoCustasProtesto},
    {34, toRetornoCustasSustacao},
    {35, toRetornoCustasCartorioDistribuidor},
    {36, toRetornoCustasEdital},
    {37, toRetornoTarifaEmissaoBoletoEnvioDuplicata},
    {38, toRetornoTarifaInstrucao},
    {39, toRetornoTarifaOcorrencias},
    {40, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata},
    {41, toRetornoDebitoMensalTarifasExtradoPosicao},
    {42, toRetornoDebitoMensalTarifasOutrasInstrucoes},
    {43, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
    {44, toRetornoDebitoMensalTarifasOutrasOcorrencias},
    {45, toRetornoDebitoMensalTarifasProtestos},
    {46, toRetornoDebitoMensalTarifasSustacaoProtestos},
    {47, toRetornoBaixaTransferenciaParaDesconto},
    {48, toRetornoCustasSustacaoJudicial},
    {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
    {52, toRetornoTarifaMensalBaixasCarteira},
    {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
    {54, toRetornoTarifaMensalLiquidacoesCarteira},
    {55, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira},
    {56, toRetornoCustasIrregularidade},
    {57, toRetornoInstrucaoCancelada},
    {59, toRetornoBaixaCreditoCCAtravesSispag},
    {60, toRetornoEntradaRejeitadaCarne},
    {61, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos},
    {62, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos},
    {63, toRetornoTituloSustadoJudicialmente},
    {64, toRetornoEntradaConfirmadaRateioCredito},
    {65, toRetornoChequePendenteCompensacao},
    {69, toRetornoChequeDevolvido},
    {71, toRetornoEntradaRegistradaAguardandoAvaliacao},
    {72, toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp},
    {73, toRetornoConfirmacaoEntradaCobrancaSimples},
    {74, toRetornoInstrucaoNegativacaoExpressaRejeitada},
    {75, toRetornoConfRecebimentoInstEntradaNegativacaoExpressa},
    {76, toRetornoChequeCompensado},
    {77, toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa},
    {78, toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa},
    {79, toRetornoNegativacaoExpressaInformacional},
    {80, toRetornoConfEntradaNegativacaoExpressaTarifa},
    {82, toRetornoConfCancelamentoNegativacaoExpressaTarifa},
    {83, toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa},
    {85, toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {86, toRetornoTarifaEmailCobrancaAtivaEletronica},
    {87, toRetornoTarifaSMSCobrancaAtivaEletronica},
    {88, toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica},
    {89, toRetornoTarifaMensalEmailCobrancaAtivaEletronica},
    {90, toRetornoTarifaMensalSMSCobrancaAtivaEletronica},
    {91, toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa},
    {92, toRetornoTarifaMensalCancelamentoNegativacaoExpressa},
    {93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao},
};

const TCodigo kRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaCancelarInstrucaoProtesto},
    {11, toRemessaProtestoFinsFalimentares},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {30, toRemessaExcluirSacadorAvalista},
    {31, toRemessaOutrasAlteracoes},
    {34, toRemessaBaixaporPagtoDiretoCedente},
    {35, toRemessaCancelarInstrucao},
    {37, toRemessaAlterarVencimentoSustarProtesto},
    {38, toRemessaCedenteDiscordaSacado},
    {47, toRemessaCedenteSolicitaDispensaJuros},
};

struct TMotivo {
    TREVuTipoOcorrencia tipo;
    int codigo;
    const char* texto;
};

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
    {toRetornoAlegacaoDoSacado, 1412, "A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL"},
    {toRetornoAlegacaoDoSacado, 1420, "O PEDIDO DE COMPRA FOI CANCELADO"},
    {toRetornoAlegacaoDoSacado, 1438, "A DUPLICATA FOI CANCELADA"},
    {toRetornoAlegacaoDoSacado, 1446, "QUE NADA DEVE OU COMPROU"},
    {toRetornoAlegacaoDoSacado, 1453, "QUE MANTÉM ENTENDIMENTOS COM O SACADOR"},
    {toRetornoAlegacaoDoSacado, 1461, "QUE PAGARÁ O TÍTULO EM"},
    {toRetornoAlegacaoDoSacado, 1479, "QUE PAGOU O TÍTULO DIRETAMENTE AO CEDENTE EM"},
    {toRetornoAlegacaoDoSacado, 1487, "QUE PAGARÁ O TÍTULO DIRETAMENTE AO CEDENTE"},
    {toRetornoAlegacaoDoSacado, 1495, "QUE O VENCIMENTO CORRETO É"},
    {toRetornoAlegacaoDoSacado, 1503, "QUE TEM DESCONTO OU ABATIMENTO DE"},
    {toRetornoAlegacaoDoSacado, 1719, "SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"},
    {toRetornoAlegacaoDoSacado, 1727, "SACADO ESTÁ EM REGIME DE CONCORDATA"},
    {toRetornoAlegacaoDoSacado, 1735, "SACADO ESTÁ EM REGIME DE FALÊNCIA"},
    {toRetornoAlegacaoDoSacado, 1750, "SACADO SE RECUSA A PAGAR JUROS BANCÁRIOS"},
    {toRetornoAlegacaoDoSacado, 1768, "SACADO SE RECUSA A PAGAR COMISSÃO DE PERMANÊNCIA"},
    {toRetornoAlegacaoDoSacado, 1776, "NÃO FOI POSSÍVEL A ENTREGA DO BLOQUETO AO SACADO"},
    {toRetornoAlegacaoDoSacado, 1784, "BLOQUETO NÃO ENTREGUE, MUDOU-SE/DESCONHECIDO"},
    {toRetornoAlegacaoDoSacado, 1792, "BLOQUETO NÃO ENTREGUE, CEP ERRADO/INCOMPLETO"},
    {toRetornoAlegacaoDoSacado, 1800, "BLOQUETO NÃO ENTREGUE, NÚMERO NÃO EXISTE/ENDEREÇO INCOMPLETO"},
    {toRetornoAlegacaoDoSacado, 1818, "BLOQUETO NÃO RETIRADO PELO SACADO. REENVIADO PELO CORREIO"},
    {toRetornoAlegacaoDoSacado, 1826, "ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO"},

    {toRetornoAlteracaoDadosRejeitados, 2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 4, "SIGLA DO ESTADO INVÁLIDA"},
    {toRetornoAlteracaoDadosRejeitados, 5, "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 6, "VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
    {toRetornoAlteracaoDadosRejeitados, 8, "NOME DO SACADO COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 9, "AGÊNCIA/CONTA INCORRETA"},
    {toRetornoAlteracaoDadosRejeitados, 11, "CEP INVÁLIDO"},
    {toRetornoAlteracaoDadosRejeitados, 13, "SEU NÚMERO COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADA"},
    {toRetornoAlteracaoDadosRejeitados, 21, "AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO"},
    {toRetornoAlteracaoDadosRejeitados, 53, "INSTRUÇÃO COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 54, "DATA DE VENCIMENTO PARA BANCOS CORRESPONDENTES INFERIOR AO ACEITO PELO BANCO"},
    {toRetornoAlteracaoDadosRejeitados, 55, "ALTERAÇÕES IGUAIS PARA O MESMO CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {toRetornoAlteracaoDadosRejeitados, 56, "CNPJ/CPF INVÁLIDO, NÃO NUMÉRICO OU ZERADO"},
    {toRetornoAlteracaoDadosRejeitados, 57, "PRAZO DE VENCIMENTO INFERIOR A 15 DIAS"},
    {toRetornoAlteracaoDadosRejeitados, 60, "VALOR DE IOF - ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE MOEDA VARIÁVEL"},
    {toRetornoAlteracaoDadosRejeitados, 61, "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"},
    {toRetornoAlteracaoDadosRejeitados, 66, "ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE NOTAS DE SEGUROS - MOEDA VARIÁVEL"},
    {toRetornoAlteracaoDadosRejeitados, 81, "ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO"},

    {toRetornoBaixaRejeitada, 1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
    {toRetornoBaixaRejeitada, 4, "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
    {toRetornoBaixaRejeitada, 5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {toRetornoBaixaRejeitada, 6, "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoBaixaRejeitada, 7, "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoBaixaRejeitada, 8, "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},

    {toRetornoChequeDevolvido, 11, "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 12, "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 13, "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 14, "PRÁTICA ESPÚRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 20, "FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 21,
     "CONTRA-ORDEM, REVOGAÇÃO OU OPOSIÇÃO AO PAGAMENTO PELO EMITENTE OU PORTADOR - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 22, "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURA - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 23,
     "CHEQUE DE ÓRGÃO DA ADMINISTRAÇÃO PÚBLICA EM DESACORDO COM OS REQUISITOS LEGAIS - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 24,
     "BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL DO BRASIL - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 25, "CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 28,
     "CONTRA-ORDEM OU OPOSIÇÃO AO PAGAMENTO POR FURTO OU ROUBO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 29,
     "CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 30, "FURTO OU ROUBO DE MALOTES - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 31, "ERRO FORMAL DE PREENCHIMENTO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 32,
     "AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 33, "DIVERGÊNCIA DE ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 34,
     "CHEQUE APRESENTADO POR BANCO DIFERENTE DO INDICADO NO CRUZAMENTO EM PRETO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 35, "CHEQUE FRAUDADO OU COM ADULTERAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 36, "CHEQUE EMITIDO COM MAIS DE UM ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 40, "MOEDA INVÁLIDA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 41, "CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 42,
     "CHEQUE NÃO COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE FOI APRESENTADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 43,
     "CHEQUE DEVOLVIDO ANTERIORMENTE, PERSISTINDO O MOTIVO DA DEVOLUÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 44, "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 45,
     "CHEQUE DE ENTIDADE OBRIGADA A MOVIMENTAR RECURSOS POR ORDEM BANCÁRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 48,
     "CHEQUE ACIMA DO VALOR ESTABELECIDO SEM IDENTIFICAÇÃO DO BENEFICIÁRIO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 49,
     "REMESSA NULA, REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO SEM DIREITO A ELA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},

    {toRetornoCobrancaContratual, 16, "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {toRetornoCobrancaContratual, 40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
    {toRetornoCobrancaContratual, 41, "AUTOMATICAMENTE REJEITADA"},
    {toRetornoCobrancaContratual, 42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},

    {toRetornoRegistroRecusado, 3, "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {toRetornoRegistroRecusado, 4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {toRetornoRegistroRecusado, 5, "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {toRetornoRegistroRecusado, 7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {toRetornoRegistroRecusado, 8, "NOME DO SACADO -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 9, "AGENCIA/CONTA -AGÊNCIA ENCERRADA"},
    {toRetornoRegistroRecusado, 10, "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 11, "CEP -CEP NÃO NUMÉRICO"},
    {toRetornoRegistroRecusado, 12, "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {toRetornoRegistroRecusado, 13, "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {toRetornoRegistroRecusado, 14, "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {toRetornoRegistroRecusado, 15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {toRetornoRegistroRecusado, 18, "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {toRetornoRegistroRecusado, 19, "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
    {toRetornoRegistroRecusado, 21, "AG. COBRADORA -CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE OU AGÊNCIA NÃO CADASTRADA"},
    {toRetornoRegistroRecusado, 22, "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {toRetornoRegistroRecusado, 26, "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
    {toRetornoRegistroRecusado, 27, "CNPJ INAPTO -CNPJ DO CEDENTE INAPTO"},
    {toRetornoRegistroRecusado, 29, "CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
    {toRetornoRegistroRecusado, 30, "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
    {toRetornoRegistroRecusado, 31, "AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {toRetornoRegistroRecusado, 35, "VALOR DO IOF -IOF MAIOR QUE 5%"},
    {toRetornoRegistroRecusado, 36, "QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {toRetornoRegistroRecusado, 37, "CNPJ/CPF DO SACADO -NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {toRetornoRegistroRecusado, 42, "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
    {toRetornoRegistroRecusado, 52, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {toRetornoRegistroRecusado, 53, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM"},
    {toRetornoRegistroRecusado, 54, "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {toRetornoRegistroRecusado, 55, "DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
    {toRetornoRegistroRecusado, 56, "DT VENCTO/BCO CORRESP -VENCIMENTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {toRetornoRegistroRecusado, 57, "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BANCO DO BRASIL COM VENCIMENTO INFERIOR A 8 DIAS"},
    {toRetornoRegistroRecusado, 60, "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
    {toRetornoRegistroRecusado, 61, "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {toRetornoRegistroRecusado, 63, "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO"},
    {toRetornoRegistroRecusado, 64, "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {toRetornoRegistroRecusado, 65, "TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)"},
    {toRetornoRegistroRecusado, 66, "DATA DE VENCTO -INVÁLIDA OU FORA DO PRAZO DE OPERAÇÃO (MÍNIMO/MÁXIMO)"},
    {toRetornoRegistroRecusado, 67, "VALOR/QTIDADE -VALOR DO TÍTULO OU QUANTIDADE DE MOEDA INVÁLIDO"},
    {toRetornoRegistroRecusado, 68, "CARTEIRA -CARTEIRA INVÁLIDA OU NÃO CADASTRADA NO INTERCÂMBIO DA CARTEIRA"},
    {toRetornoRegistroRecusado, 69, "CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 70, "AGÊNCIA/CONTA -CEDENTE NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 78, "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 80, "AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR QUE O PERMITIDO"},
    {toRetornoRegistroRecusado, 81, "AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA OU NÃO PERTENCE AO BANCO"},
    {toRetornoRegistroRecusado, 82, "DESCONTO/ABATIMENTO -NÃO PERMITIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 83, "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES DO RATEIO"},
    {toRetornoRegistroRecusado, 84, "AGÊNCIA/CONTA -CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE CRÉDITO DO CEDENTE"},
    {toRetornoRegistroRecusado, 85, "AGÊNCIA/CONTA -CONTA DO CEDENTE É CONTRATUAL, RATEIO DE CRÉDITO NÃO PERMITIDO"},
    {toRetornoRegistroRecusado, 86, "TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 87, "AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM AS CONTAS BENEFICIÁRIAS DO RATEIO"},
    {toRetornoRegistroRecusado, 90, "NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA INVÁLIDO OU LINHAS EXCEDIDAS"},
    {toRetornoRegistroRecusado, 91, "DADOS DA LINHA -COBRANÇA MENSAGEM - DADOS DA LINHA INVÁLIDOS"},
    {toRetornoRegistroRecusado, 92, "TIPO DA LINHA -COBRANÇA MENSAGEM - TIPO DE LINHA INVÁLIDO"},
    {toRetornoRegistroRecusado, 93, "NÚMERO DA NOTA -NÚMERO DA NOTA FISCAL INVÁLIDO"},
    {toRetornoRegistroRecusado, 94, "VALOR DA NOTA -VALOR DA NOTA FISCAL INVÁLIDO"},
    {toRetornoRegistroRecusado, 95, "DATA DA NOTA -DATA DE EMISSÃO DA NOTA FISCAL INVÁLIDA"},
    {toRetornoRegistroRecusado, 96, "CHAVE DE ACESSO -CHAVE DE ACESSO DA NOTA FISCAL ELETRÔNICA INVÁLIDA"},
    {toRetornoRegistroRecusado, 97, "NÚMERO DO TÍTULO -NÚMERO DO TÍTULO JÁ CADASTRADO NO SISTEMA"},
    {toRetornoRegistroRecusado, 98, "NOTA FISCAL -NOTA FISCAL NÃO INFORMADA OU DESLOCADA"},
    {toRetornoRegistroRecusado, 99,
     "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},

    {toRetornoInstrucaoCancelada, 1156, "NÃO PROTESTAR"},
    {toRetornoInstrucaoCancelada, 2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},

    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 1610, "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3111, "SUSTAÇÃO SOLICITADA AG. CEDENTE"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3228, "ATOS DA CORREGEDORIA ESTADUAL"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3244, "PROTESTO SUSTADO / CEDENTE NÃO ENTREGOU A DOCUMENTAÇÃO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3269, "DATA DE EMISSÃO DO TÍTULO INVÁLIDA/IRREGULAR"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3301, "CNPJ/CPF DO SACADO INVÁLIDO/INCORRETO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3319, "SACADOR/AVALISTA É PESSOA FÍSICA"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3327, "CEP DO SACADO INCORRETO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3335, "DEPOSITÁRIA INCOMPATÍVEL COM CEP DO SACADO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3343, "CNPJ/CPF DO SACADOR/AVALISTA INVÁLIDO/INCORRETO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3350, "ENDEREÇO DO SACADO INSUFICIENTE"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3368, "PRAÇA DE PAGAMENTO INCOMPATÍVEL COM O ENDEREÇO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3376, "FALTA NÚMERO/ESPÉCIE DO TÍTULO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3384, "TÍTULO ACEITO SEM ASSINATURA DO SACADOR"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3392, "TÍTULO ACEITO SEM ENDOSSO DO CEDENTE OU IRREGULAR"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3400, "TÍTULO SEM LOCAL OU DATA DE EMISSÃO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3418, "TÍTULO ACEITO COM VALOR POR EXTENSO DIFERENTE DO NUMÉRICO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3426, "TÍTULO ACEITO, DEFINIR ESPÉCIE DA DUPLICATA"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3434, "DATA DE EMISSÃO POSTERIOR AO VENCIMENTO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3442, "TÍTULO ACEITO, DOCUMENTO NÃO PROTESTÁVEL"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3459, "TÍTULO ACEITO, VENCIMENTO POR EXTENSO IRREGULAR"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3467, "TÍTULO ACEITO, FALTA NOME DO FAVORECIDO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3475, "TÍTULO ACEITO, FALTA PRAÇA DE PAGAMENTO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3483, "TÍTULO ACEITO FALTA CPF ASSINANTE CHEQUE"},

    {toRetornoInstrucaoRejeitada, 1, "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {toRetornoInstrucaoRejeitada, 6, "NOSSO NÚMERO IGUAL A ZEROS"},
    {toRetornoInstrucaoRejeitada, 9, "CNPJ/CPF DO SACADOR/AVALISTA INVÁLIDO"},
    {toRetornoInstrucaoRejeitada, 10, "VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO"},
    {toRetornoInstrucaoRejeitada, 14, "REGISTRO EM DUPLICIDADE"},
    {toRetornoInstrucaoRejeitada, 15, "CNPJ/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA"},
    {toRetornoInstrucaoRejeitada, 21, "TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoInstrucaoRejeitada, 22, "TÍTULO BAIXADO OU LIQUIDADO"},
    {toRetornoInstrucaoRejeitada, 23, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {toRetornoInstrucaoRejeitada, 24, "INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 25, "INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 26, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
    {toRetornoInstrucaoRejeitada, 27, "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
    {toRetornoInstrucaoRejeitada, 28, "JÁ EXISTE UMA MESMA INSTRUÇÃO CADASTRADA ANTERIORMENTE PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 29, "VALOR LÍQUIDO + VALOR DO ABATIMENTO DIFERENTE DO VALOR DO TÍTULO REGISTRADO"},
    {toRetornoInstrucaoRejeitada, 30, "EXISTE UMA INSTRUÇÃO DE NÃO PROTESTAR ATIVA PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 31, "EXISTE UMA OCORRÊNCIA DO SACADO QUE BLOQUEIA A INSTRUÇÃO"},
    {toRetornoInstrucaoRejeitada, 32, "DEPOSITÁRIA DO TÍTULO = 9999 OU CARTEIRA NÃO ACEITA PROTESTO"},
    {toRetornoInstrucaoRejeitada, 33, "ALTERAÇÃO DE VENCIMENTO IGUAL À REGISTRADA NO SISTEMA OU QUE TORNA O TÍTULO VENCIDO"},
    {toRetornoInstrucaoRejeitada, 34, "INSTRUÇÃO DE AVISO DE COBRANÇA PARA TÍTULO VENCIDO ANTES DO VENCIMENTO"},
    {toRetornoInstrucaoRejeitada, 35, "SOLICITAÇÃO DE CANCELAMENTO DE INSTRUÇÃO INEXISTENTE"},
    {toRetornoInstrucaoRejeitada, 36, "TÍTULO SOFRENDO ALTERAÇÃO DE CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {toRetornoInstrucaoRejeitada, 37, "INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA"},

    {toRetornoRegistroConfirmado, 1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
};

std::string DoisDigitos(int codigo) { return PadLeft(std::to_string(codigo), 2, '0'); }

}  // namespace

std::string CodigoRemessa(TREVuTipoOcorrencia tipo) {
    if (tipo == toRemessaRegistrar) return "01";
    for (const auto& r : kRemessa)
        if (r.tipo == tipo) return DoisDigitos(r.codigo);
    return {};
}

void RecusarInstrucao(const TREVuTitulo& titulo) {
    throw Exception("Instrução não permitida para o layout deste banco: " +
                    TipoOcorrenciaDescricaoPadrao(titulo.OcorrenciaOriginal().Tipo) + " (título " +
                    titulo.NumeroDocumento + ")");
}

}  // namespace codigos400

using codigos400::kMotivos;
using codigos400::kOcorrenciasCodigos400;
using codigos400::kRemessa;
using enum TREVuTipoOcorrencia;

std::string TREVuBancoCodigos400::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    for (const auto& o : kOcorrenciasCodigos400)
        if (o.tipo == TipoOcorrencia) return codigos400::DoisDigitos(o.codigo);
    return "02";
}

std::string TREVuBancoCodigos400::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    switch (StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), -1)) {
    case 2: return "02-Entrada Confirmada";
    case 3: return "03-Entrada Rejeitada";
    case 6: return "06-Liquidação Normal";
    case 7: return "07-Baixa Simples";
    default: return {};
    }
}

TREVuTipoOcorrencia TREVuBancoCodigos400::CodOcorrenciaToTipo(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6: return toRetornoLiquidado;
    case 7: return toRetornoBaixaSimples;
    default: return toTipoOcorrenciaNenhum;
    }
}

TREVuTipoOcorrencia TREVuBancoCodigos400::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    for (const auto& r : kRemessa)
        if (r.codigo == CodOcorrencia) return r.tipo;
    return toRemessaRegistrar;
}

std::string TREVuBancoCodigos400::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const TREVuTipoOcorrencia grupo =
        TipoOcorrencia == toRetornoEntradaRejeitadaCarne ? toRetornoRegistroRecusado : TipoOcorrencia;
    for (const auto& m : kMotivos)
        if (m.tipo == grupo && m.codigo == CodMotivo) return m.texto;
    return OutrosMotivos(CodMotivo);
}
