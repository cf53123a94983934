// Unicred ES: identity, the nosso-número digit and printed field, the codes of its records, and
// the occurrence, command, instruction, complement and settlement-channel tables.

#include "payments/boleto/bancos/REVuBancoUnicredES.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoUnicredES, cobUnicredES);

namespace {

using Oc = TREVuTipoOcorrencia;
using motivos240::TextoDe;
using motivos240::TTexto;

const TOcorrenciaRetorno kOcorrenciasUnicredES[] = {
    {1, Oc::toRetornoLiquidadoEmCartorio, "01-Título Protestado Pago em Cartório"},
    {2, Oc::toRetornoRegistroConfirmado, "02-Instrução Confirmada"},
    {3, Oc::toRetornoInstrucaoRejeitada, "03-Instrução Rejeitada"},
    {4, Oc::toRetornoSustadoJudicial, "04-Título protestado sustado judicialmente"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação Normal"},
    {7, Oc::toRetornoLiquidadoEmCartorioEmCondicionalComChequeDoDevedor,
     "07-Título Liquidado em Cartório Com Cheque do Próprio Devedor"},
    {8, Oc::toRetornoProtestoSustadoDefinitivo, "08-Título Protestado Sustado Judicialmente em Definitivo"},
    {9, Oc::toRetornoLiquidadoTituloDescontado, "09-Liquidação de Título Descontado"},
    {10, Oc::toRetornoProtestado, "10-Protesto Solicitado"},
    {11, Oc::toRetornoProtestadoEmCartorio, "11-Protesto em Cartório"},
    {12, Oc::toRetornoSustacaoSolicitada, "12-Sustação Solicitada"},
    {13, Oc::toRetornoTituloDescontado, "13-Título Utilizado Como Garantia em Operação de Desconto"},
    {14, Oc::toRetornoTituloDescontavel, "14-Título Com Desistência de Garantia em Operação de Desconto"},
};

const TTexto kComandos[] = {
    {2, "02-Pedido de Baixa"},
    {4, "04-Concessão de Abatimento"},
    {5, "05-Cancelamento de Abatimento concedido"},
    {6, "06-Alteração de vencimento"},
    {9, "09-Pedido de protesto"},
    {11, "11-Sustar protesto e manter em carteira"},
    {22, "22-Alteração do seu número"},
    {23, "23-Alteração de dados do pagador"},
    {25, "25-Sustar protesto e baixar título"},
    {26, "26-Protesto automático"},
    {40, "40-Alteração de status desconto"},
};

// The instruction a return line answers.
const TTexto kInstrucoes[] = {
    {0, "00 – Sem Tipo de Instrução Origem a informar"},
    {1, "01 - Remessa"},
    {2, "02 - Pedido de Baixa"},
    {4, "04 - Concessão de Abatimento"},
    {5, "05 - Cancelamento de Abatimento"},
    {6, "06 - Alteração de vencimento"},
    {8, "08 - Alteração de Seu Número"},
    {9, "09 – Protestar"},
    {10, "10 - Baixa por Decurso de Prazo – Solicitação CIP"},
    {11, "11 - Sustar Protesto e Manter em Carteira"},
    {25, "25 - Sustar Protesto e Baixar Título"},
    {26, "26 – Protesto automático"},
    {31, "31 - Alteração de outros dados (Alteração de dados do pagador)"},
    {40, "40 - Alteração de Carteira"},
};

// Complements this bank words apart from its CNAB 240 rejection motives.
const TTexto kComplementosProprios[] = {
    {37, "37 - Código para Protesto Inválido; (Protesto via SGR, não é CRA)"},
    {38, "38 - Prazo para Protesto Inválido; (Protesto via SGR, não é CRA)"},
    {41, "41 - Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto ou Instrução de Protesto não "
         "confirmada pelo cartório"},
    {169, "169 - Título com instrução de protesto cancelada pelo apresentante"},
    {170, "170 - Dados do Cedente em branco ou inválido"},
};

// Complements of letters: the title's registration at the interbank register (CIP), discount
// operations and partial payments.
const std::pair<const char*, const char*> kComplementosLetras[] = {
    {"A5", "A5 - Título Liquidado"},
    {"A8", "A8 - Valor do Abatimento Inválido para Cancelamento"},
    {"C0", "C0 – Sistema Intermitente – Entre em contato com sua Cooperativa"},
    {"C1", "C1 – Título já registrado na CIP"},
    {"C3", "C3 – Beneficiário não cadastrado na CIP"},
    {"C4", "C4 – Pagador não cadastrado na CIP"},
    {"C5", "C5 – Título bloqueado na CIP"},
    {"C6", "C6 – Alteração do título não aceita pela CIP"},
    {"C7", "C7 – Título não registrado na CIP"},
    {"C8", "C8 – Título baixado na CIP"},
    {"C9", "C9 – Prazo de registro na CIP expirado"},
    {"C10", "C10 – Dados do título divergentes dos registrados na CIP"},
    {"D0", "D0 – Beneficiário não autorizado a operar com produto Desconto"},
    {"D1", "D1 – Título não elegível para operação de Desconto"},
    {"D2", "D2 – Título já utilizado em operação de Desconto"},
    {"D3", "D3 – Limite da operação de Desconto excedido"},
    {"E0", "E0 – Tipo de pagamento inválido"},
    {"E1", "E1 – Valor mínimo de pagamento inválido"},
    {"E2", "E2 – Valor máximo de pagamento inválido"},
    {"E3", "E3 – Percentual mínimo de pagamento inválido"},
    {"E4", "E4 – Percentual máximo de pagamento inválido"},
    {"E5", "E5 – Tipo de valor mínimo e máximo inválido"},
    {"E6", "E6 – Valor mínimo maior que o valor máximo"},
    {"E7", "E7 – Título não aceita pagamento de valor divergente"},
    {"E8", "E8 – Título não aceita pagamento parcial"},
    {"E9", "E9 – Data limite de pagamento inválida"},
    {"E10", "E10 – Instrução \"Alterar Tipo de Pagamento\" não permitida para o título"},
    {"E11", "E11 – Instrução \"Alterar Valor Mínimo/Máximo\" não permitida para o título"},
    {"E12", "E12 – Tipo de pagamento não permitido para a carteira"},
    {"E13", "E13 – Pagamento parcial não permitido para a espécie do título"},
    {"E14", "E14 – Valor do pagamento parcial inválido"},
    {"E15", "E15 – Pagamento parcial acima do saldo do título"},
    {"E16", "E16 – Título com pagamentos parciais já recebidos"},
    {"E17", "E17 – Quantidade de pagamentos parciais inválida"},
    {"E18", "E18 – Quantidade de pagamentos parciais excedida"},
    {"E19", "E19 – Título sem saldo para pagamento parcial"},
    {"E20", "E20 – Alteração não permitida para título com pagamento parcial"},
    {"E21", "E21 – Modelo de cálculo inválido"},
    {"E22", "E22 – Modelo de cálculo não permitido para a carteira"},
    {"E23", "E23 – Quantidade de pagamentos parciais, deve ser 99"},
    {"E24", "E24 – Autorização de valor divergente inválida"},
    {"E25", "E25 - Modelo de calculo invalido para titulo com pagamentos parciais"},
};

const TTexto kCanais[] = {
    {0, "000 Sem informação relevante"}, {161, "161 Internet Banking"}, {162, "162 ATM"},
    {163, "163 Caixa"},                  {164, "164 Retaguarda"},       {165, "165 Monitor de TED"},
    {166, "166 Compe"},                  {167, "167 DDA"},              {168, "168 Banco Correspondente"},
    {190, "190 Lotérica"},               {234, "234 Agendamento"},      {268, "268 Mobile"},
    {308, "308 Cartório"},               {333, "333 Pix"},
};

}  // namespace

TREVuBancoUnicredES::TREVuBancoUnicredES(TREVuBanco& owner) : TREVuBancoUnicredRS(owner) {
    m_nome = "UNICRED DO BRASIL";
    m_numero = 136;
    m_digito = 8;
    m_tamanhoMaximoNossoNum = 10;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 10;
    m_tamanhoCarteira = 2;
    m_codParametroMovimento = "000";
    m_codigosMoraAceitos = "125";
    m_moduloMultiplicadorFinal = 9;
    m_layoutVersaoLote = 44;
    m_layoutVersaoArquivo = 85;
}

std::string TREVuBancoUnicredES::MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) { return ATitulo.NossoNumero(); }

std::string TREVuBancoUnicredES::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoUnicredES::DefineCodigoProtesto(TREVuTitulo& ATitulo) {
    switch (ATitulo.CodigoNegativacao) {
    case TREVuCodigoNegativacao::cnProtestarCorrido: return "1";
    case TREVuCodigoNegativacao::cnProtestarUteis: return "2";
    case TREVuCodigoNegativacao::cnNaoProtestar: return "3";
    case TREVuCodigoNegativacao::cnNegativar: return "4";
    case TREVuCodigoNegativacao::cnNegativarUteis: return "5";
    case TREVuCodigoNegativacao::cnNaoNegativar: return "6";
    default: return "0";
    }
}

std::string TREVuBancoUnicredES::DefineCaucionada(TREVuTitulo& ATitulo) {
    if (m_numero != 136 || m_layoutVersaoArquivo != 85) return " ";
    if (ATitulo.EspecieDoc == "31" || ATitulo.EspecieDoc == "CC") return "N";
    return ATitulo.CaracTitulo == TREVuCaracTitulo::tcCaucionada ? "S" : "N";
}

std::string TREVuBancoUnicredES::CodigoDescontoToCod(TREVuCodigoDesconto ACodigoDesconto) {
    return ACodigoDesconto == TREVuCodigoDesconto::cdValorFixo ? "1" : "0";
}

std::string TREVuBancoUnicredES::CodigoMoraJurosToCod(TREVuCodigoJuros ACodigoMoraJuros, Currency AValorMoraJuros) {
    if (AValorMoraJuros == Currency()) return "5";
    switch (ACodigoMoraJuros) {
    case TREVuCodigoJuros::cjValorDia: return "1";
    case TREVuCodigoJuros::cjTaxaMensal: return "2";
    case TREVuCodigoJuros::cjValorMensal: return "3";
    case TREVuCodigoJuros::cjTaxaDiaria: return "4";
    default: return "5";
    }
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoUnicredES::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasUnicredES, CodOcorrencia);
}

std::string TREVuBancoUnicredES::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasUnicredES, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoUnicredES::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    if (const char* comando = TextoDe(kComandos, StrToIntDef(TipoOcorrenciaToCodRemessa(TipoOcorrencia), 0)))
        return comando;
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasUnicredES, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return o ? o->descricao : std::string();
}

TREVuTipoOcorrencia TREVuBancoUnicredES::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return Oc::toRemessaBaixar;
    case 4: return Oc::toRemessaConcederAbatimento;
    case 5: return Oc::toRemessaCancelarAbatimento;
    case 6: return Oc::toRemessaAlterarVencimento;
    case 9: return Oc::toRemessaProtestar;
    case 11: return Oc::toRemessaSustarProtestoManterCarteira;
    case 22: return Oc::toRemessaAlterarSeuNumero;
    case 23: return Oc::toRemessaAlterarDadosPagador;
    case 25: return Oc::toRemessaSustarProtestoBaixarTitulo;
    case 26: return Oc::toRemessaProtestoAutomatico;
    case 40: return Oc::toRemessaAlterarStatusDesconto;
    default: return Oc::toRemessaRegistrar;
    }
}

std::string TREVuBancoUnicredES::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    switch (TipoOcorrencia) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaCancelarAbatimento: return "05";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaProtestar: return "09";
    case Oc::toRemessaAlterarDadosPagador: return "23";
    default: break;
    }
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) {
        switch (TipoOcorrencia) {
        case Oc::toRemessaCancelarInstrucaoProtestoBaixa: return "25";
        case Oc::toRemessaCancelarInstrucaoProtesto: return "11";
        case Oc::toRemessaAlterarControleParticipante: return "22";
        default: return "01";
        }
    }
    switch (TipoOcorrencia) {
    case Oc::toRemessaAlterarSeuNumero: return "22";
    case Oc::toRemessaSustarProtestoBaixarTitulo: return "25";
    case Oc::toRemessaSustarProtestoManterCarteira: return "11";
    case Oc::toRemessaProtestoAutomatico: return "26";
    case Oc::toRemessaAlterarStatusDesconto: return "40";
    default: return "01";
    }
}

std::string TREVuBancoUnicredES::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia, int CodMotivo) {
    const char* texto = TextoDe(kInstrucoes, CodMotivo);
    return texto ? texto : "XX – Evento Não Mapeado";
}

std::string TREVuBancoUnicredES::CodComplementoMovimento(const std::string& ACodMotivo) {
    if (ACodMotivo == "00") return "00 - Sem Complemento a informar";
    if (SoDigitos(ACodMotivo)) {
        const int codigo = StrToIntDef(ACodMotivo, 0);
        if (codigo < 1) return {};
        if (const char* proprio = TextoDe(kComplementosProprios, codigo)) return proprio;
        if (codigo >= 101 && codigo <= 170) {
            const char* texto = motivos240::Cartorio(codigo - 100);
            return texto ? IntToStr(codigo) + " - " + texto : std::string();
        }
        return MotivoRegistro240(codigo, " - ", " – ");
    }
    for (const auto& [letras, texto] : kComplementosLetras)
        if (ACodMotivo == letras) return texto;
    return {};
}

std::string TREVuBancoUnicredES::CodigoLiquidacaoDescricao(int CodLiquidacao) {
    const char* texto = TextoDe(kCanais, CodLiquidacao);
    return texto ? texto : std::string();
}
