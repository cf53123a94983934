// Ailos: identity, the 17-digit nosso número and its digit, barcode and printed fields, and the
// occurrence, command and motive tables of both CNAB layouts.

#include "payments/boleto/bancos/REVuBancoAilos.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <span>

REVU_REGISTRAR_BANCO(TREVuBancoAilos, cobBancoCECRED, cobBancoAilos);

namespace {

using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrencias240[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação"},
    {76, Oc::toRetornoLiquidado, "06-Liquidação"},
    {7, Oc::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, Oc::toRetornoRecebimentoInstrucaoCancelarDesconto,
     "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, Oc::toRetornoBaixado, "09-Baixa"},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, Oc::toRetornoAbatimentoCancelado, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, Oc::toRetornoVencimentoAlterado, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {77, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {22, Oc::toRetornoEntradaEmCartorio, "22-Título Enviado ao Cartório"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório (Aponte em Cartório)"},
    {24, Oc::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, Oc::toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, Oc::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, Oc::toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, Oc::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas"},
    {36, Oc::toRetornoConfirmacaoEmailSMS, "36-Confirmação de envio de e-mail e SMS"},
    {95, Oc::toRetornoConfirmacaoEmailSMS, "36-Confirmação de envio de e-mail e SMS"},
    {37, Oc::toRetornoEmailSMSRejeitado, "37-Envio de e-mail/SMS rejeitado"},
    {96, Oc::toRetornoEmailSMSRejeitado, "37-Envio de e-mail/SMS rejeitado"},
    {42, Oc::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "42-Confirmação da alteração dos dados do Sacado"},
    {46, Oc::toRetornoProtestoOuSustacaoEstornado, "46-Instrução para cancelar protesto confirmada"},
    {51, Oc::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA reconhecido pelo Pagador"},
    {52, Oc::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não reconhecido pelo Pagador"},
    {89, Oc::toRetornoDevolvidoPeloCartorio, "89-Rejeição cartorária"},
    {91, Oc::toRetornoPagadorDDA, "91-Título em aberto não enviado ao pagador"},
    {92, Oc::toRetornoEntradaNegativacaoRejeitada, "92-Inconsistência Negativação Serasa"},
    {93, Oc::toRetornoInclusaoNegativacao, "93-Inclusão Negativação via Serasa"},
    {94, Oc::toRetornoExclusaoNegativacao, "94-Exclusão Negativação Serasa"},
    {97, Oc::toRetornoConfirmacaoInstrucaoAnuencia, "97-Confirmação de instrução automática de anuência"},
};

const TOcorrenciaRetorno kOcorrencias400[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Confirmação de entrada de título"},
    {3, Oc::toRetornoComandoRecusado, "03-Comando recusado (Motivo indicado na posição 087/088)"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação Normal"},
    {7, Oc::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação de recebimento da instrução de desconto"},
    {9, Oc::toRetornoBaixado, "09-Baixa de Título"},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoRecebimentoInstrucaoAlterarVencimento, "14-Alteração de Vencimento do título"},
    {15, Oc::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, Oc::toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
    {17, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro,
     "17-Liquidação após Baixa ou Liquidação de título não registrado"},
    {19, Oc::toRetornoConfInstrucaoProtesto, "19-Confirmação de recebimento de instruções para protesto"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
    {24, Oc::toRetornoConfInstrucaoSustarProtesto, "24-Sustar Protesto"},
    {25, Oc::toRetornoProtestado, "25-Protestado e baixado"},
    {26, Oc::toRetornoInstrucaoRejeitada, "26-Instrução rejeitada"},
    {28, Oc::toRetornoDebitoTarifas, "28–Débito de tarifas/custas"},
};

using motivos240::TextoDe;
using motivos240::TTexto;

const TTexto kBaixado400[] = {{0, "00-Solicitada pelo cliente"}, {15, "15-Protestado"}, {90, "90-Baixa automática"}};
const TTexto kRecusado400[] = {
    {1, "01-Identificação inválida"},
    {4, "04-Valor do desconto inválido"},
    {5, "05-Espécie de título inválida para carteira"},
    {8, "08-Valor do título/apólice inválido"},
    {9, "09-Data de vencimento inválida"},
    {18, "18-Endereço do sacado não localizado ou incompleto"},
    {24, "24-Valor do abatimento inválido"},
    {27, "27-Nome do sacado/cedente inválido ou não informado"},
    {28, "28-Data do novo vencimento inválida"},
    {30, "30-Registro de título já liquidado"},
    {36, "36-Dias para fichamento de protesto inválido"},
    {37, "37-Data de emissão do título inválida"},
    {38, "38-Data do vencimento anterior a data da emissão do título"},
    {39, "39-Comando de alteração indevido para a carteira"},
    {41, "41-Abatimento não permitido"},
    {42, "42-CEP/UF inválido/não compatíveis (ECT)"},
    {52, "52-Abatimento igual ou maior que o valor do título"},
    {68, "68-Código/Data/Percentual de multa inválido"},
    {69, "69-Valor/Percentual de juros inválido"},
    {80, "80-Nosso número inválido"},
    {81, "81-Data para concessão do desconto inválida"},
    {82, "82-CEP do sacado inválido"},
    {84, "84-Título não localizado na existencia"},
    {99, "99-Outros motivos"},
};
const TTexto kLiquidado400[] = {{1, "01-Liquidação normal"}, {9, "09-Liquidação em cartório"}};
const TTexto kConfirmado400[] = {{0, "00-Por meio magnético"}, {50, "50-Sacado DDA"}};

bool Em(Oc tipo, std::initializer_list<Oc> tipos) {
    for (Oc t : tipos)
        if (t == tipo) return true;
    return false;
}

// The digits of `texto` without their leading zeros ("" for none or only zeros).
std::string NumeroSemZeros(const std::string& texto) {
    const std::string digitos = OnlyNumber(texto);
    const std::size_t i = digitos.find_first_not_of('0');
    return i == std::string::npos ? std::string() : digitos.substr(i);
}

// A number without its leading zeros in a field of `largura` digits, refused (naming `campo`)
// when it does not fit; "0" when it has no digits.
std::string NumeroNoCampo(const std::string& texto, int largura, std::string_view campo) {
    return CampoNumero(NumeroSemZeros(texto), largura, campo);
}

}  // namespace

TREVuBancoAilos::TREVuBancoAilos(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 0;
    m_nome = "AILOS";
    m_numero = 85;
    m_tamanhoMaximoNossoNum = 17;
    m_tamanhoConta = 8;
    m_tamanhoAgencia = 4;
    m_tamanhoCarteira = 2;
    m_layoutVersaoArquivo = 87;
    m_layoutVersaoLote = 45;
}

std::string TREVuBancoAilos::MontarNossoNumeroCompleto(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const std::string conta = c.Conta() + c.ContaDigito;
    if (OnlyNumber(conta).empty()) throw EREVuBoleto("Conta do beneficiário sem dígitos: \"" + conta + "\"");
    const std::string& nossoNumero = ATitulo.NossoNumero();
    if (OnlyNumber(nossoNumero).empty()) throw EREVuBoleto("Nosso Número sem dígitos: \"" + nossoNumero + "\"");
    // A longer part keeps its first digits, as the bank's 17 positions do.
    const auto parte = [](const std::string& texto, int largura) {
        const std::string n = NumeroSemZeros(texto);
        return PadLeft(n.empty() ? "0" : n, largura, '0');
    };
    return parte(conta, 8) + parte(nossoNumero, 9);
}

std::string TREVuBancoAilos::GetLocalPagamento() { return "Pagar preferencialmente nas cooperativas do Sistema Ailos."; }

std::string TREVuBancoAilos::DefineCodigoNegativacaoProtesto(TREVuTitulo& ATitulo) {
    switch (ATitulo.CodigoNegativacao) {
    case TREVuCodigoNegativacao::cnProtestarCorrido:
    case TREVuCodigoNegativacao::cnProtestarUteis: return "1";
    case TREVuCodigoNegativacao::cnNegativar: return "2";
    default: return "3";
    }
}

void TREVuBancoAilos::EhObrigatorioContaDV() {}

std::string TREVuBancoAilos::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoRestoModulo11(MontarNossoNumeroCompleto(ATitulo), "1");
}

int TREVuBancoAilos::CalcularTamMaximoNossoNumero(const std::string&, const std::string&, const std::string&) {
    if (Cedente().Conta().empty()) throw Exception("Banco Cecred requer que a Conta seja informada.");
    return 17;
}

std::string TREVuBancoAilos::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const std::string campoLivre = NumeroNoCampo(c.Convenio, 6, "Convênio") +
                                   NumeroNoCampo(c.Conta() + c.ContaDigito, 8, "Conta do beneficiário") +
                                   NumeroNoCampo(ATitulo.NossoNumero(), 9, "Nosso Número") +
                                   PadRight(ATitulo.Carteira(), m_tamanhoCarteira, '0');
    return MontarCodigoBarrasCampoLivre(ATitulo, campoLivre);
}

std::string TREVuBancoAilos::MontarCampoNossoNumero(TREVuTitulo& ATitulo) { return MontarNossoNumeroCompleto(ATitulo); }

std::string TREVuBancoAilos::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + IntToStr(StrToInt64Def(c.Conta(), 0)) + "-" + c.ContaDigito;
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoAilos::CodOcorrenciaToTipo(int CodOcorrencia) {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? TipoDaOcorrencia(kOcorrencias240, CodOcorrencia)
                                                              : TipoDaOcorrencia(kOcorrencias400, CodOcorrencia);
}

std::string TREVuBancoAilos::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? CodigoDaOcorrencia(kOcorrencias240, TipoOcorrencia)
                                                              : CodigoDaOcorrencia(kOcorrencias400, TipoOcorrencia);
}

std::string TREVuBancoAilos::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? DescricaoDaOcorrencia(kOcorrencias240, TipoOcorrencia)
                                                              : DescricaoDaOcorrencia(kOcorrencias400, TipoOcorrencia);
}

TREVuTipoOcorrencia TREVuBancoAilos::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return TipoComando400(CodOcorrencia);
}

std::string TREVuBancoAilos::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) {
        const char* texto = nullptr;
        const char* semTexto = nullptr;
        if (Em(TipoOcorrencia, {Oc::toRetornoInstrucaoRejeitada, Oc::toRetornoRegistroConfirmado,
                                Oc::toRetornoRegistroRecusado})) {
            texto = motivos240::Registro(CodMotivo);
            semTexto = "Ocorrencia(02,03,26)- retorno não mapeado";
        } else if (TipoOcorrencia == Oc::toRetornoDebitoTarifas) {
            texto = CodMotivo == 20 ? "Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco" : motivos240::Tarifa(CodMotivo);
            semTexto = "Tarifas, retorno não mapeado";
        } else if (Em(TipoOcorrencia, {Oc::toRetornoBaixado, Oc::toRetornoLiquidado,
                                       Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro})) {
            texto = motivos240::Liquidacao(CodMotivo);
            semTexto = "Liquidado, retorno não mapeado";
        } else if (TipoOcorrencia == Oc::toRetornoDevolvidoPeloCartorio) {
            texto = motivos240::Cartorio(CodMotivo);
            semTexto = "Devolvido Cartorio, retorno não mapeado";
        } else {
            return {};
        }
        return texto ? PadLeft(IntToStr(CodMotivo), 2, '0') + "-" + texto : semTexto;
    }
    std::span<const TTexto> tabela;
    const char* semTexto = nullptr;
    if (TipoOcorrencia == Oc::toRetornoBaixado) {
        tabela = kBaixado400;
        semTexto = "Baixado, Motivo não mapeado";
    } else if (TipoOcorrencia == Oc::toRetornoComandoRecusado) {
        tabela = kRecusado400;
        semTexto = "Recusado, Motivo não mapeado";
    } else if (Em(TipoOcorrencia, {Oc::toRetornoLiquidado, Oc::toRetornoLiquidadoEmCartorio})) {
        tabela = kLiquidado400;
        semTexto = "Liquidado, retorno não mapeado";
    } else if (TipoOcorrencia == Oc::toRetornoRegistroConfirmado) {
        tabela = kConfirmado400;
        semTexto = "Confirmado, retorno não mapeado";
    } else {
        return {};
    }
    const char* texto = TextoDe(tabela, CodMotivo);
    return texto ? texto : semTexto;
}
