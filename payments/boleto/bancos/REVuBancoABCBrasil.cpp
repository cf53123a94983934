// Banco ABC Brasil: identity, the nosso-número digit, free field and printed fields, and the code
// tables both of its formats share (occurrences, rejection, tariff and liquidation reasons).

#include "payments/boleto/bancos/REVuBancoABCBrasil.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoABCBrasil, cobBancoABCBrasil);

namespace {

using Oc = TREVuTipoOcorrencia;

// A return code and the type it reads as in CNAB 400 and in CNAB 240.
struct TOcorrenciaABC {
    int codigo;
    Oc c400;
    Oc c240;
};

const TOcorrenciaABC kOcorrenciasABCBrasil[] = {
    {1, Oc::toRetornoTituloNaoExiste, Oc::toRetornoTituloNaoExiste},
    {2, Oc::toRetornoRegistroConfirmado, Oc::toRetornoRegistroConfirmado},
    {3, Oc::toRetornoRegistroRecusado, Oc::toRetornoRegistroRecusado},
    {4, Oc::toRetornoTransferenciaCarteiraEntrada, Oc::toRetornoTransferenciaCarteiraEntrada},
    {5, Oc::toRetornoTransferenciaCarteiraBaixa, Oc::toRetornoTransferenciaCarteiraBaixa},
    {6, Oc::toRetornoLiquidado, Oc::toRetornoLiquidado},
    {7, Oc::toRetornoRecebimentoInstrucaoConcederDesconto, Oc::toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, Oc::toRetornoRecebimentoInstrucaoCancelarDesconto, Oc::toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, Oc::toRetornoBaixaAutomatica, Oc::toRetornoBaixaAutomatica},
    {10, Oc::toRetornoBaixadoInstAgencia, Oc::toRetornoBaixadoInstAgencia},
    {11, Oc::toRetornoTituloEmSer, Oc::toRetornoTituloEmSer},
    {12, Oc::toRetornoAbatimentoConcedido, Oc::toRetornoAbatimentoConcedido},
    {13, Oc::toRetornoAbatimentoCancelado, Oc::toRetornoAbatimentoCancelado},
    {14, Oc::toRetornoVencimentoAlterado, Oc::toRetornoVencimentoAlterado},
    {15, Oc::toRetornoProtestado, Oc::toRetornoProtestado},
    {16, Oc::toRetornoTituloJaBaixado, Oc::toRetornoTituloJaBaixado},
    {17, Oc::toRetornoLiquidadoEmCartorio, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, Oc::toRetornoRecebimentoInstrucaoProtestar},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, Oc::toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, Oc::toRetornoEncaminhadoACartorio, Oc::toRetornoEncaminhadoACartorio},
    {22, Oc::toRetornoRetiradoDeCartorio, Oc::toRetornoRetiradoDeCartorio},
    {23, Oc::toRetornoEntradaEmCartorio, Oc::toRetornoEntradaEmCartorio},
    {24, Oc::toRetornoCustasCartorio, Oc::toRetornoRetiradoDeCartorio},
    {25, Oc::toRetornoRecebimentoInstrucaoProtestar, Oc::toRetornoBaixaPorProtesto},
    {26, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, Oc::toRetornoInstrucaoRejeitada},
    {27, Oc::toRetornoAlteracaoUsoCedente, Oc::toRetornoAlteracaoUsoCedente},
    {28, Oc::toRetornoDebitoTarifas, Oc::toRetornoDebitoTarifas},
    {29, Oc::toRetornoOcorrenciasDoSacado, Oc::toRetornoOcorrenciasDoSacado},
    {30, Oc::toRetornoAlteracaoDadosRejeitados, Oc::toRetornoAlteracaoDadosRejeitados},
    {35, Oc::toRetornoOutrasOcorrencias, Oc::toRetornoTituloDDAReconhecidoPagador},
    {36, Oc::toRetornoOutrasOcorrencias, Oc::toRetornoTituloDDANaoReconhecidoPagador},
    {37, Oc::toRetornoOutrasOcorrencias, Oc::toRetornoTituloDDARecusadoCIP},
    {51, Oc::toRetornoTituloDDAReconhecidoPagador, Oc::toRetornoOutrasOcorrencias},
    {52, Oc::toRetornoTituloDDANaoReconhecidoPagador, Oc::toRetornoOutrasOcorrencias},
    {53, Oc::toRetornoTituloDDARecusadoCIP, Oc::toRetornoTituloDDARecusadoCIP},
    {94, Oc::toRemessaAlterarVencSustarProtesto, Oc::toRemessaAlterarVencSustarProtesto},
    {96, Oc::toRemessaAlterarSeuNumero, Oc::toRemessaAlterarSeuNumero},
    {98, Oc::toRetornoConfirmacaoAlteracaoJurosMora, Oc::toRetornoConfirmacaoAlteracaoJurosMora},
};

struct TCodigoTipo {
    Oc tipo;
    const char* codigo;
};

// The codes of the types read back. The rows of each format come first: a type two codes read
// as (19 and 25 in CNAB 400, for one) is written back with the code of its format's row.
const TCodigoTipo kCodigos240[] = {
    {Oc::toRetornoBaixaPorProtesto, "25"},
    {Oc::toRetornoInstrucaoRejeitada, "26"},
    {Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17"},
    {Oc::toRetornoRetiradoDeCartorio, "24"},
};
const TCodigoTipo kCodigos400[] = {
    {Oc::toRetornoCustasCartorio, "24"},
    {Oc::toRetornoLiquidadoEmCartorio, "17"},
    {Oc::toRetornoRecebimentoInstrucaoProtestar, "25"},
    {Oc::toRetornoRecebimentoInstrucaoSustarProtesto, "26"},
};
const TCodigoTipo kCodigos[] = {
    {Oc::toRetornoTituloNaoExiste, "01"},
    {Oc::toRetornoRegistroConfirmado, "02"},
    {Oc::toRetornoRegistroRecusado, "03"},
    {Oc::toRetornoTransferenciaCarteiraEntrada, "04"},
    {Oc::toRetornoTransferenciaCarteiraBaixa, "05"},
    {Oc::toRetornoLiquidado, "06"},
    {Oc::toRetornoRecebimentoInstrucaoConcederDesconto, "07"},
    {Oc::toRetornoRecebimentoInstrucaoCancelarDesconto, "08"},
    {Oc::toRetornoBaixaAutomatica, "09"},
    {Oc::toRetornoTituloEmSer, "11"},
    {Oc::toRetornoAbatimentoConcedido, "12"},
    {Oc::toRetornoAbatimentoCancelado, "13"},
    {Oc::toRetornoVencimentoAlterado, "14"},
    {Oc::toRetornoRecebimentoInstrucaoProtestar, "19"},
    {Oc::toRetornoRecebimentoInstrucaoSustarProtesto, "20"},
    {Oc::toRetornoEntradaEmCartorio, "23"},
    {Oc::toRetornoAlteracaoUsoCedente, "27"},
    {Oc::toRetornoDebitoTarifas, "28"},
    {Oc::toRetornoOcorrenciasDoSacado, "29"},
    {Oc::toRetornoAlteracaoDadosRejeitados, "30"},
    {Oc::toRetornoTituloDDARecusadoCIP, "53"},
    {Oc::toRemessaAlterarVencSustarProtesto, "94"},
    {Oc::toRemessaAlterarSeuNumero, "96"},
    {Oc::toRetornoConfirmacaoAlteracaoJurosMora, "98"},
};

const motivos240::TTexto kDescricoes[] = {
    {1, "01-Título Não Existe"},
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, "09-Baixa"},
    {11, "11-Títulos em Carteira (Em Ser)"},
    {12, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Remessa a Cartório (Aponte em Cartório)"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {29, "29-Ocorrências do Sacado"},
    {30, "30-Alteração de Dados Rejeitada"},
    {53, "53-Título DDA recusado pela CIP"},
    {94, "94-Confirma Recebimento de Instrução de Sustar e Alterar Vencimento"},
    {96, "96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’"},
    {98, "98-Confirma Recebimento de Instrução de Alteração de Mora"},
};

struct TMotivo {
    const char* codigo;
    const char* texto;
};

// The rejection reasons of the returns, by reason code.
const TMotivo kRejeicoes[] = {
    {"01", "BANCO INVÁLIDO"},
    {"02", "CÓDIGO DO REGISTRO DETALHE INVÁLIDO"},
    {"03", "CÓDIGO DO SEGMENTO INVÁLIDO"},
    {"04", "CÓDIGO DE MOVIMENTO NÃO PERMITIDO PARA A CARTEIRA"},
    {"05", "CÓDIGO DE MOVIMENTO INVÁLIDO"},
    {"06", "TIPO/NÚMERO DE INSCRIÇÃO DO CEDENTE INVÁLIDOS"},
    {"07", "AGÊNCIA/CONTA/DV INVÁLIDO"},
    {"08", "NOSSO NÚMERO INVÁLIDO/DV INVÁLIDO"},
    {"09", "NOSSO NÚMERO DUPLICADO"},
    {"10", "CARTEIRA INVÁLIDA"},
    {"11", "FORMA DE CADASTRAMENTO DO TÍTULO INVÁLIDA"},
    {"12", "TIPO DE DOCUMENTO INVÁLIDO"},
    {"13", "IDENTIFICAÇÃO DA EMISSÃO DO BOLETO INVÁLIDA"},
    {"14", "IDENTIFICAÇÃO DA DISTRIBUIÇÃO DO BOLETO INVÁLIDA"},
    {"15", "CARACTERÍSTICAS DA COBRANÇA INCOMPATÍVEIS"},
    {"16", "DATA DE VENCIMENTO INVÁLIDA OU IGUAL A ATUAL"},
    {"17", "DATA DE VENCIMENTO ANTERIOR À DATA DE EMISSÃO"},
    {"18", "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"},
    {"19", "TÍTULO A CARGO DE BANCO CORRESPONDENTE COM VENCIMENTO INFERIOR AO PRAZO MÍNIMO"},
    {"20", "VALOR DO TÍTULO INVÁLIDO"},
    {"21", "ESPÉCIE DO TÍTULO INVÁLIDA"},
    {"22", "ESPÉCIE DO TÍTULO NÃO PERMITIDA PARA A CARTEIRA"},
    {"23", "ACEITE INVÁLIDO"},
    {"24", "DATA DE EMISSÃO INVÁLIDA"},
    {"25", "DATA DE EMISSÃO POSTERIOR À DATA DE ENTRADA"},
    {"26", "CÓDIGO DE JUROS DE MORA INVÁLIDO"},
    {"27", "VALOR/TAXA DE JUROS DE MORA INVÁLIDO"},
    {"28", "CÓDIGO DO DESCONTO INVÁLIDO"},
    {"29", "VALOR DO DESCONTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {"30", "DESCONTO A CONCEDER NÃO CONFERE"},
    {"31", "CONCESSÃO DE DESCONTO - JÁ EXISTE DESCONTO ANTERIOR"},
    {"32", "VALOR DO IOF INVÁLIDO"},
    {"33", "VALOR DO ABATIMENTO INVÁLIDO"},
    {"34", "VALOR DO ABATIMENTO MAIOR OU IGUAL AO VALOR DO TÍTULO"},
    {"35", "ABATIMENTO A CONCEDER NÃO CONFERE"},
    {"36", "CONCESSÃO DE ABATIMENTO - JÁ EXISTE ABATIMENTO ANTERIOR"},
    {"37", "CÓDIGO PARA PROTESTO INVÁLIDO"},
    {"38", "PRAZO PARA PROTESTO INVÁLIDO"},
    {"39", "PEDIDO DE PROTESTO NÃO PERMITIDO PARA O TÍTULO"},
    {"40", "TÍTULO COM ORDEM DE PROTESTO EMITIDA"},
    {"41", "PEDIDO DE CANCELAMENTO/SUSTAÇÃO PARA TÍTULO SEM INSTRUÇÃO DE PROTESTO"},
    {"42", "CÓDIGO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {"43", "PRAZO PARA BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {"44", "CÓDIGO DA MOEDA INVÁLIDO"},
    {"45", "NOME DO SACADO NÃO INFORMADO"},
    {"46", "TIPO/NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDOS"},
    {"47", "ENDEREÇO DO SACADO NÃO INFORMADO"},
    {"48", "CEP INVÁLIDO"},
    {"49", "CEP SEM PRAÇA DE COBRANÇA (NÃO LOCALIZADO)"},
    {"50", "CEP REFERENTE A UM BANCO CORRESPONDENTE"},
    {"51", "CEP INCOMPATÍVEL COM A UNIDADE DA FEDERAÇÃO"},
    {"52", "UNIDADE DA FEDERAÇÃO INVÁLIDA"},
    {"53", "TIPO/NÚMERO DE INSCRIÇÃO DO SACADOR/AVALISTA INVÁLIDOS"},
    {"54", "SACADOR/AVALISTA NÃO INFORMADO"},
    {"55", "NOSSO NÚMERO NO BANCO CORRESPONDENTE NÃO INFORMADO"},
    {"56", "CÓDIGO DO BANCO CORRESPONDENTE NÃO INFORMADO"},
    {"57", "CÓDIGO DA MULTA INVÁLIDO"},
    {"58", "DATA DA MULTA INVÁLIDA"},
    {"59", "VALOR/PERCENTUAL DA MULTA INVÁLIDO"},
    {"60", "MOVIMENTO PARA TÍTULO NÃO CADASTRADO"},
    {"61", "ALTERAÇÃO DA AGÊNCIA COBRADORA/DV INVÁLIDA"},
    {"62", "TIPO DE IMPRESSÃO INVÁLIDO"},
    {"63", "ENTRADA PARA TÍTULO JÁ CADASTRADO"},
    {"64", "NÚMERO DA LINHA INVÁLIDO"},
    {"65", "CÓDIGO DO BANCO PARA DÉBITO INVÁLIDO"},
    {"66", "AGÊNCIA/CONTA/DV PARA DÉBITO INVÁLIDO"},
    {"67", "DADOS PARA DÉBITO INCOMPATÍVEIS COM A IDENTIFICAÇÃO DA EMISSÃO DO BOLETO"},
    {"68", "DÉBITO AUTOMÁTICO AGENDADO"},
    {"69", "DÉBITO NÃO AGENDADO - ERRO NOS DADOS DA REMESSA"},
    {"70", "DÉBITO NÃO AGENDADO - SACADO NÃO CONSTA DO CADASTRO DE AUTORIZANTE"},
    {"71", "DÉBITO NÃO AGENDADO - CEDENTE NÃO AUTORIZADO PELO SACADO"},
    {"72", "DÉBITO NÃO AGENDADO - CEDENTE NÃO PARTICIPA DO DÉBITO AUTOMÁTICO"},
    {"73", "DÉBITO NÃO AGENDADO - CÓDIGO DE MOEDA DIFERENTE DE REAL (R$)"},
    {"74", "DÉBITO NÃO AGENDADO - DATA DE VENCIMENTO INVÁLIDA"},
    {"75", "DÉBITO NÃO AGENDADO, CONFORME SEU PEDIDO, TÍTULO NÃO REGISTRADO"},
    {"76", "DÉBITO NÃO AGENDADO, TIPO/NÚMERO DE INSCRIÇÃO DO DEBITADO INVÁLIDO"},
    {"78", "DATA INFERIOR OU IGUAL AO VENCIMENTO PARA DÉBITO AUTOMÁTICO"},
    {"79", "DATA DE JUROS DE MORA INVÁLIDA"},
    {"80", "DATA DO DESCONTO INVÁLIDA"},
    {"81", "TENTATIVAS DE DÉBITO ESGOTADAS - BAIXADO"},
    {"82", "TENTATIVAS DE DÉBITO ESGOTADAS - PENDENTE"},
    {"83", "LIMITE EXCEDIDO"},
    {"84", "NÚMERO DE AUTORIZAÇÃO INEXISTENTE"},
    {"85", "TÍTULO COM PAGAMENTO VINCULADO"},
    {"86", "SEU NÚMERO INVÁLIDO"},
    {"87", "E-MAIL/SMS ENVIADO"},
    {"AA", "SERVIÇO DE COBRANÇA INVÁLIDO"},
    {"AB", "SERVIÇO DE COBRANÇA NÃO ACEITO PARA O BANCO COBRADOR"},
    {"AC", "NOSSO NÚMERO NO BANCO CORRESPONDENTE INVÁLIDO"},
    {"AD", "CARTEIRA DO BANCO CORRESPONDENTE INVÁLIDA"},
    {"AE", "TÍTULO NÃO POSSUI ABATIMENTO"},
    {"AF", "CARTEIRA DO BANCO CORRESPONDENTE NÃO PERMITIDA"},
    {"AG", "MOVIMENTO NÃO PERMITIDO - TÍTULO À VISTA OU CONTRA APRESENTAÇÃO"},
    {"AH", "SERVIÇO DE COBRANÇA DO TÍTULO NÃO ACEITO PARA O CEDENTE"},
    {"AI", "NOSSA CARTEIRA INVÁLIDA"},
    {"AJ", "MODALIDADE COM BANCOS CORRESPONDENTES INVÁLIDA"},
    {"AK", "TÍTULO PERTENCE A OUTRO CLIENTE"},
    {"AL", "SACADO IMPEDIDO DE ENTRAR NESTA COBRANÇA"},
    {"AM", "TIPO DE COBRANÇA DO BANCO CORRESPONDENTE INVÁLIDO"},
    {"AN", "CÓDIGO DA MOEDA INCOMPATÍVEL COM O VALOR DO TÍTULO"},
    {"AO", "VALOR DO TÍTULO NÃO NUMÉRICO OU ZERADO"},
    {"AP", "CÓDIGO DE PROTESTO INCOMPATÍVEL COM A ESPÉCIE DO TÍTULO"},
    {"AQ", "PRAZO DE PROTESTO INFERIOR AO MÍNIMO PERMITIDO"},
    {"AR", "DATA DO DESCONTO POSTERIOR AO VENCIMENTO"},
    {"AS", "VALOR DO ABATIMENTO NÃO PERMITIDO PARA A CARTEIRA"},
    {"AU", "DATA DA OCORRÊNCIA INVÁLIDA"},
    {"AV", "VALOR DA TARIFA DE COBRANÇA INVÁLIDO"},
    {"AX", "TÍTULO EM PAGAMENTO PARCIAL"},
    {"AY", "TÍTULO EM ABERTO E VENCIDO PARA ACATAR PROTESTO"},
    {"AZ", "SEU NÚMERO DUPLICADO"},
    {"BC", "ANÁLISE GERENCIAL - SACADO NÃO APROVADO"},
    {"BD", "ANÁLISE GERENCIAL - SACADO INVÁLIDO"},
    {"BE", "ANÁLISE GERENCIAL - SACADO BLOQUEADO"},
    {"BF", "ANÁLISE GERENCIAL - SACADO COM RESTRIÇÃO"},
    {"BG", "ANÁLISE GERENCIAL - SACADO EM ANÁLISE"},
    {"BH", "ANÁLISE GERENCIAL - SACADO SEM LIMITE"},
    {"BI", "ANÁLISE GERENCIAL - CEDENTE COM RESTRIÇÃO"},
    {"CB", "TÍTULO POSSUI PROTESTO EFETIVADO"},
    {"CC", "TÍTULO POSSUI INSTRUÇÃO DE PROTESTO"},
    {"CD", "TÍTULO COM ORDEM DE PROTESTO SUSTADA"},
    {"CE", "TÍTULO AGUARDANDO INSTRUÇÃO DE PROTESTO"},
    {"CF", "TÍTULO COM ORDEM DE SUSTAÇÃO DE PROTESTO"},
    {"CG", "TÍTULO EM CARTÓRIO"},
    {"CH", "TÍTULO COM INSTRUÇÃO DE BAIXA"},
    {"CJ", "TÍTULO SEM INSTRUÇÃO DE PROTESTO"},
    {"CK", "TÍTULO COM ORDEM DE PROTESTO NÃO EFETIVADA"},
    {"CL", "TÍTULO COM DESCONTO CONCEDIDO"},
    {"CM", "TÍTULO COM ABATIMENTO CONCEDIDO"},
    {"CN", "TÍTULO COM PAGAMENTO PARCIAL"},
    {"CO", "TÍTULO COM VENCIMENTO ALTERADO"},
    {"CS", "TÍTULO BLOQUEADO PARA INSTRUÇÕES"},
    {"CT", "TÍTULO JÁ BAIXADO"},
    {"CW", "TÍTULO JÁ LIQUIDADO"},
    {"DA", "ANÁLISE DE CRÉDITO NÃO APROVADA"},
    {"DB", "ANÁLISE DE CRÉDITO EM ANDAMENTO"},
    {"DC", "ANÁLISE DE CRÉDITO - CEDENTE SEM LIMITE"},
    {"DD", "ANÁLISE DE CRÉDITO - TÍTULO COM PRAZO SUPERIOR AO PERMITIDO"},
    {"DE", "ANÁLISE DE CRÉDITO - VALOR SUPERIOR AO PERMITIDO"},
    {"DF", "ANÁLISE DE CRÉDITO - SACADO NÃO APROVADO"},
    {"DG", "ANÁLISE DE CRÉDITO - SACADO SEM LIMITE"},
    {"DH", "ANÁLISE DE CRÉDITO - SACADO BLOQUEADO"},
    {"DI", "ANÁLISE DE CRÉDITO - SACADO COM RESTRIÇÃO"},
    {"DJ", "ANÁLISE DE CRÉDITO - CONCENTRAÇÃO EXCEDIDA"},
    {"DM", "ANÁLISE DE CRÉDITO - CEDENTE BLOQUEADO"},
    {"DN", "ANÁLISE DE CRÉDITO - DOCUMENTAÇÃO PENDENTE"},
    {"DO", "ANÁLISE DE CRÉDITO - OPERAÇÃO VENCIDA"},
    {"DP", "ANÁLISE DE CRÉDITO - GARANTIA INSUFICIENTE"},
    {"DT", "ANÁLISE DE CRÉDITO - TÍTULO RECUSADO"},
    {"EB", "ENDEREÇO DO SACADO COM MAIS DE 38 CARACTERES"},
    {"G1", "ENDEREÇO DO SACADOR INCOMPLETO ( LEI 12.039)"},
    {"G2", "NOME DO SACADOR INCOMPLETO ( LEI 12.039)"},
    {"G3", "CNPJ/CPF DO SACADOR INCOMPLETO ( LEI 12.039)"},
    {"G4", "CIDADE/UF DO SACADOR INCOMPLETA ( LEI 12.039)"},
    {"HA", "TÍTULO SEM ACEITE DO SACADO"},
    {"HB", "TÍTULO AGUARDANDO ACEITE DO SACADO"},
    {"HC", "TÍTULO COM ACEITE RECUSADO PELO SACADO"},
    {"HD", "TÍTULO COM ACEITE"},
};

const char* MotivoRejeicao(const std::string& codigo) {
    for (const auto& m : kRejeicoes)
        if (codigo == m.codigo) return m.texto;
    return nullptr;
}

template <std::size_t N>
const char* CodigoDe(const TCodigoTipo (&tabela)[N], Oc tipo) {
    for (const auto& c : tabela)
        if (c.tipo == tipo) return c.codigo;
    return nullptr;
}

// The bank's tariff reasons besides the common ones of 01 to 13 and 16 to 20.
const motivos240::TTexto kTarifasMesAnterior[] = {
    {96, "Tarifa Sobre Instruções – Mês anterior"},
    {97, "Tarifa Sobre Baixas – Mês Anterior"},
    {98, "Tarifa Sobre Entrada de Títulos – Mês Anterior"},
    {99, "Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
};

const char* Tarifa(int codigo) {
    if ((codigo >= 1 && codigo <= 13) || (codigo >= 16 && codigo <= 20)) return motivos240::Tarifa(codigo);
    return motivos240::TextoDe(kTarifasMesAnterior, codigo);
}

const char* Liquidacao(int codigo) {
    if (codigo == 3) return "No Próprio Banco";
    return codigo >= 1 && codigo <= 15 ? motivos240::Liquidacao(codigo) : nullptr;
}

std::string NossoNumero10(TREVuTitulo& t) { return CampoNumero(t.NossoNumero(), 10, "Nosso Número"); }

}  // namespace

TREVuBancoABCBrasil::TREVuBancoABCBrasil(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 2;
    m_nome = "ABC Brasil";
    m_numero = 246;
    m_tamanhoMaximoNossoNum = 10;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 8;
    m_tamanhoCarteira = 3;
}

std::string TREVuBancoABCBrasil::GetLocalPagamento() { return "Pagavel em toda rede bancaria"; }

std::string TREVuBancoABCBrasil::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo10(Cedente().Agencia() + ATitulo.Carteira() + NossoNumero10(ATitulo));
}

std::string TREVuBancoABCBrasil::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoNumero(c.Agencia(), 4, "Agência") + CampoNumero(ATitulo.Carteira(), 3, "Carteira") +
           CampoNumero(c.Operacao, 7, "Operação") + NossoNumero10(ATitulo) + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoABCBrasil::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + ATitulo.Carteira() + "/" + NossoNumero10(ATitulo) + "-" +
           CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoABCBrasil::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + c.CodigoCedente;
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoABCBrasil::CodOcorrenciaToTipo(int CodOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    for (const auto& o : kOcorrenciasABCBrasil)
        if (o.codigo == CodOcorrencia) return c240 ? o.c240 : o.c400;
    return Oc::toRetornoOutrasOcorrencias;
}

std::string TREVuBancoABCBrasil::CodigoDoTipo(TREVuTipoOcorrencia TipoOcorrencia) const {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const char* codigo = c240 ? CodigoDe(kCodigos240, TipoOcorrencia) : CodigoDe(kCodigos400, TipoOcorrencia);
    if (!codigo) codigo = CodigoDe(kCodigos, TipoOcorrencia);
    return codigo ? codigo : "";
}

std::string TREVuBancoABCBrasil::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    std::string codigo = CodigoDoTipo(TipoOcorrencia);
    if (codigo.empty()) throw Exception("Tipo de Ocorrência de Retorno não suportada!");
    return codigo;
}

std::string TREVuBancoABCBrasil::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const char* texto = motivos240::TextoDe(kDescricoes, StrToInt(TipoOcorrenciaToCod(TipoOcorrencia)));
    return texto ? texto : "";
}

std::string TREVuBancoABCBrasil::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                                const std::string& CodMotivo) {
    const std::string ocorrencia = TipoOcorrenciaToCod(TipoOcorrencia);
    std::string codigo = UpperCase(Trim(CodMotivo));
    if (Length(codigo) == 1) codigo = "0" + codigo;
    const int numero = SoDigitos(codigo) ? StrToIntDef(codigo, -1) : -1;
    const char* texto = nullptr;
    if (ocorrencia == "02" || ocorrencia == "03" || ocorrencia == "26" || ocorrencia == "30")
        texto = MotivoRejeicao(codigo);
    else if (ocorrencia == "28")
        texto = Tarifa(numero);
    else if (ocorrencia == "06" || ocorrencia == "09" || ocorrencia == "17")
        texto = Liquidacao(numero);
    // Every reason gets a text of its own: one its group does not list is named as such, never
    // with the text of the reason before it.
    return texto ? texto : OutrosMotivos(codigo);
}
