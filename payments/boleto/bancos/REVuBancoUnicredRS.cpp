// Unicred RS: identity, the nosso-número digit, free field and printed fields, the field codes of
// the remittance records, and the occurrence, command and motive tables.

#include "payments/boleto/bancos/REVuBancoUnicredRS.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "payments/boleto/layouts/REVuBancoMotivosBradesco.h"
#include "platform/rtl/SysUtils.h"

#include <span>

REVU_REGISTRAR_BANCO(TREVuBancoUnicredRS, cobUnicredRS);

namespace {

using Oc = TREVuTipoOcorrencia;
using motivos240::TextoDe;
using motivos240::TTexto;

const TOcorrenciaRetorno kOcorrenciasUnicredRS[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação Normal"},
    {9, Oc::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, Oc::toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, Oc::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, Oc::toRetornoAcertoControleParticipante, "21-Confirma Recebimento de Instrução de Não Protestar"},
    {24, Oc::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {27, Oc::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {30, Oc::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, Oc::toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
    {33, Oc::toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
};

// --- CNAB 400 motives ------------------------------------------------------------------------------
// Most of them are Bradesco's rows (the bank's CNAB 400 return follows Bradesco's): each type names
// the codes it describes, the type of the Bradesco table they are read from, and its own texts,
// which come first. Any other motive of a listed type, or of another type, is "NN - Outros Motivos".

const int kAlteracaoRejeitada[] = {1, 4, 5, 8, 15, 16, 17, 18, 24, 29, 30, 31, 33, 34, 38, 39, 40, 42, 60, 85};
const int kBaixaRejeitada[] = {4, 7, 8, 10, 15, 40, 60, 77, 85};
const int kBaixadoViaArquivo[] = {0, 10};
const int kInstrucaoRejeitada[] = {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29,
                                   30, 31, 33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 60, 85, 86};
const int kLiquidado[] = {0, 15, 42};
const int kLiquidadoEmCartorio[] = {0, 15};
const int kZero[] = {0};
const int kRegistroRecusado[] = {2, 3, 4, 5, 7, 8, 9, 10, 16, 18, 20, 21, 22, 24, 38, 44, 45, 46, 47, 48, 63};

const TTexto kBaixadoInstAgencia[] = {{0, "00-Baixado comandada"}};
const TTexto kCEPIrregular[] = {{0, "00-CEP invalido"}};
// Bradesco's text names its own telephone service.
const TTexto kInstrucaoRejeitadaProprios[] = {{28, "28-Código de desconto inválido"}};

struct TMotivos400 {
    Oc tipo;
    std::span<const int> codigos;
    Oc tipoBradesco;
    std::span<const TTexto> proprios;
};

const TMotivos400 kMotivos400[] = {
    {Oc::toRetornoAlteracaoOutrosDadosRejeitada, kAlteracaoRejeitada, Oc::toRetornoAlteracaoOutrosDadosRejeitada, {}},
    {Oc::toRetornoBaixadoInstAgencia, kZero, Oc::toRetornoBaixadoInstAgencia, kBaixadoInstAgencia},
    {Oc::toRetornoBaixadoViaArquivo, kBaixadoViaArquivo, Oc::toRetornoBaixadoViaArquivo, {}},
    {Oc::toRetornoBaixaRejeitada, kBaixaRejeitada, Oc::toRetornoBaixaRejeitada, {}},
    {Oc::toRetornoEntradaRejeitaCEPIrregular, kZero, Oc::toRetornoEntradaRejeitaCEPIrregular, kCEPIrregular},
    {Oc::toRetornoInstrucaoRejeitada, kInstrucaoRejeitada, Oc::toRetornoComandoRecusado, kInstrucaoRejeitadaProprios},
    {Oc::toRetornoLiquidado, kLiquidado, Oc::toRetornoLiquidado, {}},
    {Oc::toRetornoLiquidadoEmCartorio, kLiquidadoEmCartorio, Oc::toRetornoLiquidadoEmCartorio, {}},
    {Oc::toRetornoRegistroConfirmado, kZero, Oc::toRetornoRegistroConfirmado, {}},
    {Oc::toRetornoRegistroRecusado, kRegistroRecusado, Oc::toRetornoRegistroRecusado, {}},
};

std::string Motivo400(Oc tipo, int codigo) {
    for (const auto& m : kMotivos400) {
        if (m.tipo != tipo) continue;
        bool listado = false;
        for (int c : m.codigos) listado = listado || c == codigo;
        if (!listado) break;
        if (const char* proprio = TextoDe(m.proprios, codigo)) return proprio;
        const std::string numero = PadLeft(IntToStr(codigo), 2, '0');
        const char* texto = MotivoBradesco(m.tipoBradesco, numero);
        if (!texto) break;
        // Some of Bradesco's texts carry no code; Unicred's always begin with it.
        const std::string t(texto);
        return t.empty() || t[0] < '0' || t[0] > '9' ? numero + "-" + t : t;
    }
    return OutrosMotivos(codigo);
}

}  // namespace

TREVuBancoUnicredRS::TREVuBancoUnicredRS(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_nome = "UNICRED";
    m_numero = 91;
    m_digito = 4;
    m_tamanhoMaximoNossoNum = 10;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 3;
    m_codParametroMovimento = "113";
    m_moduloMultiplicadorInicial = 0;
    m_moduloMultiplicadorFinal = 7;
}

std::string TREVuBancoUnicredRS::CarteiraNossoNumero(TREVuTitulo& ATitulo) {
    return Copy(PadLeft(Trim(ATitulo.Carteira()), 3, '0'), 2, 2);
}

std::string TREVuBancoUnicredRS::MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) {
    return CarteiraNossoNumero(ATitulo) + ATitulo.NossoNumero();
}

std::string TREVuBancoUnicredRS::DefineDigitoNossoNumero() {
    return Modulo().ModuloFinal() == 1 ? "0" : std::to_string(Modulo().DigitoFinal());
}

std::string TREVuBancoUnicredRS::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoNumero(OnlyNumber(c.Agencia()), m_tamanhoAgencia, "Agência") +
           CampoNumero(RightStr(c.Conta() + c.ContaDigito, 10), 10, "Conta do beneficiário") +
           CampoNumero(ATitulo.NossoNumero(), 10, "Nosso Número") +
           CampoDigito(CalcularDigitoVerificador(ATitulo), "Dígito do nosso número");
}

std::string TREVuBancoUnicredRS::DefineCodigoMoraJuros(TREVuTitulo& ATitulo) {
    switch (ATitulo.CodigoMoraJuros) {
    case TREVuCodigoJuros::cjValorDia: return "1";
    case TREVuCodigoJuros::cjTaxaMensal: return "2";
    case TREVuCodigoJuros::cjTaxaDiaria: return "4";
    default: return "5";
    }
}

std::string TREVuBancoUnicredRS::DefineCodigoDesconto(TREVuTitulo& ATitulo) {
    return ATitulo.CodigoDesconto == TREVuCodigoDesconto::cdSemDesconto ? "0" : "1";
}

std::string TREVuBancoUnicredRS::DefineCodigoMulta(TREVuTitulo& ATitulo) { return CodigoMultaToCod(ATitulo.CodigoMulta); }

std::string TREVuBancoUnicredRS::CodigoMultaToCod(TREVuCodigoMulta ACodigoMulta) {
    switch (ACodigoMulta) {
    case TREVuCodigoMulta::cmValorFixo: return "1";
    case TREVuCodigoMulta::cmPercentual: return "2";
    default: return "3";
    }
}

int TREVuBancoUnicredRS::DefineTamanhoConta() { return 12; }

std::string TREVuBancoUnicredRS::DefineCodBeneficiarioHeader() { return Cedente().CodigoCedente; }

std::string TREVuBancoUnicredRS::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return CarteiraNossoNumero(ATitulo) + "/" + ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoUnicredRS::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasUnicredRS, CodOcorrencia);
}

std::string TREVuBancoUnicredRS::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasUnicredRS, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoUnicredRS::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasUnicredRS, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return o ? o->descricao : std::string();
}

TREVuTipoOcorrencia TREVuBancoUnicredRS::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 3: return Oc::toRemessaProtestoFinsFalimentares;
    case 18: return Oc::toRemessaCancelarInstrucaoProtestoBaixa;
    case 19: return Oc::toRemessaCancelarInstrucaoProtesto;
    case 22: return Oc::toRemessaTransfCessaoCreditoIDProd10;
    case 23: return Oc::toRemessaTransferenciaCarteira;
    case 24: return Oc::toRemessaDevTransferenciaCarteira;
    case 31: return Oc::toRemessaOutrasOcorrencias;
    case 68: return Oc::toRemessaAcertarRateioCredito;
    case 69: return Oc::toRemessaCancelarRateioCredito;
    default: return TipoComandoBasico400(CodOcorrencia);
    }
}

std::string TREVuBancoUnicredRS::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    switch (TipoOcorrencia) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaCancelarAbatimento: return "05";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaProtestar: return "09";
    default: break;
    }
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) {
        switch (TipoOcorrencia) {
        case Oc::toRemessaCancelarInstrucaoProtestoBaixa: return "25";
        case Oc::toRemessaCancelarInstrucaoProtesto: return "11";
        case Oc::toRemessaAlterarControleParticipante: return "22";
        case Oc::toRemessaAlterarDadosPagador: return "23";
        default: return "01";
        }
    }
    switch (TipoOcorrencia) {
    case Oc::toRemessaCancelarInstrucaoProtestoBaixa: return "18";
    case Oc::toRemessaCancelarInstrucaoProtesto: return "19";
    case Oc::toRemessaAlterarNumeroControle: return "08";
    case Oc::toRemessaOutrasOcorrencias: return "31";
    case Oc::toRemessaNaoProtestar: return "10";
    case Oc::toRemessaPedidoNegativacao: return "45";
    case Oc::toRemessaExcluirNegativacaoBaixar: return "46";
    case Oc::toRemessaExcluirNegativacaoManterEmCarteira: return "47";
    default: return "01";
    }
}

std::string TREVuBancoUnicredRS::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    if (Boleto().LayoutRemessa != TREVuLayoutRemessa::c240) return Motivo400(TipoOcorrencia, CodMotivo);
    if (TipoOcorrencia == Oc::toRetornoRegistroConfirmado)
        return CodMotivo == 0 ? "00-Ocorrencia aceita" : OutrosMotivos(CodMotivo);
    if (TipoOcorrencia != Oc::toRetornoRegistroRecusado) return {};
    // The bank writes the first code apart from its text.
    const std::string texto = CodMotivo == 1 ? MotivoRegistro240(CodMotivo, " - ", " - ")
                                             : MotivoRegistro240(CodMotivo, "-", "–");
    return texto.empty() ? OutrosMotivos(CodMotivo) : texto;
}

std::string TREVuBancoUnicredRS::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                                const std::string& CodMotivo) {
    const std::string codigo = Trim(CodMotivo);
    if (SoDigitos(codigo)) return CodMotivoRejeicaoToDescricao(TipoOcorrencia, StrToIntDef(codigo, 0));
    // A code of letters is listed nowhere: the types that are described give it as unlisted.
    if (CodMotivoRejeicaoToDescricao(TipoOcorrencia, -1).empty()) return {};
    return OutrosMotivos(codigo);
}

// The rejection motives of Unicred's CNAB 240 returns, which its readers describe in their own
// style around the same texts. The bank's wording where it has its own, else the common one.
std::string TREVuBancoUnicredRS::MotivoRegistro240(int codigo, std::string_view hifen, std::string_view travessao) {
    static const int kCodigos[] = {1,  4,  5,  6,  7,  8,  9,  10, 12, 15, 16, 17, 18, 20, 24, 25, 26, 27, 28, 29, 30,
                                   33, 34, 37, 38, 39, 40, 41, 45, 46, 47, 48, 52, 57, 58, 59, 60, 63, 79, 80, 86};
    static const TTexto kProprios[] = {
        {15, "Data de Vencimento inferior a 5 dias uteis para remessa gráfica"},
        {27, "Valor de juros inválido"},
        {28, "Código de Desconto inválido"},
        {29, "Valor de Desconto inválido"},
        {57, "Código de Multa inválido"},
        {58, "Data de Multa inválido"},
        {59, "Valor / percentual de Multa inválido"},
        {79, "Data de Juros inválida"},
        {80, "Data de Desconto inválida"},
    };
    bool listado = false;
    for (int c : kCodigos) listado = listado || c == codigo;
    if (!listado) return {};
    const char* texto = TextoDe(kProprios, codigo);
    if (!texto) texto = motivos240::Registro(codigo);
    const bool comTravessao = TextoDe(kProprios, codigo) && codigo != 15;
    return PadLeft(IntToStr(codigo), 2, '0') + std::string(comTravessao ? travessao : hifen) + texto;
}
