// What the C6 and Pefisa layouts share: their digit and free field, occurrence tables, CNAB 400
// records and the rejection texts both banks read.

#include "payments/boleto/bancos/REVuBancoDetalhe710.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/bancos/REVuBancoBradesco.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClass.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <span>
#include <vector>

namespace {

using campos::Brancos;
using campos::Data6;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using Oc = TREVuTipoOcorrencia;

// No date of these records goes before 2000.
const TDateTime kDesde2000 = EncodeDate(2000, 1, 1);

// One code of the two banks' tables: the type each reads it as (toTipoOcorrenciaNenhum where the
// bank has no such code) and its text.
struct TCodigo710 {
    int codigo;
    Oc c6;
    Oc pefisa;
    const char* descricao;
};

const TCodigo710 kOcorrenciasDetalhe710[] = {
    {2, Oc::toRetornoRegistroConfirmado, Oc::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, Oc::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {4, Oc::toRetornoAlteracaoDadosNovaEntrada, Oc::toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados (Entrada)"},
    {5, Oc::toRetornoAlteracaoDadosBaixa, Oc::toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados (Baixa)"},
    {6, Oc::toRetornoLiquidado, Oc::toRetornoLiquidado, "06-Liquidação Normal"},
    {7, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, "07-Liquidação após Baixa"},
    {8, Oc::toRetornoLiquidadoEmCartorio, Oc::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, Oc::toRetornoBaixaSimples, Oc::toRetornoBaixaSimples, "09-Baixa Simples"},
    {10, Oc::toRetornoBaixadoViaArquivo, Oc::toRetornoBaixadoViaArquivo, "10-Baixa comandada do cliente arquivo"},
    {12, Oc::toRetornoAbatimentoConcedido, Oc::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, Oc::toRetornoAbatimentoCancelado, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, Oc::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, Oc::toRetornoBaixaRejeitada, Oc::toRetornoBaixaRejeitada, "15-Baixa rejeitada"},
    {16, Oc::toRetornoInstrucaoRejeitada, Oc::toRetornoInstrucaoRejeitada, "16-Instrução rejeitada"},
    {17, Oc::toRetornoAlteracaoDadosRejeitados, Oc::toRetornoAlteracaoDadosRejeitados, "17-Alterações de dados rejeitados"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, Oc::toRetornoRecebimentoInstrucaoProtestar,
     "19-Confirma instrução de protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, Oc::toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirma instrução de sustação de protesto"},
    {21, Oc::toRetornoRecebimentoInstrucaoNaoProtestar, Oc::toRetornoConfInstrucaoNaoProtestar,
     "21-Confirma instrução de não protestar"},
    {23, Oc::toRetornoEncaminhadoACartorio, Oc::toRetornoEncaminhadoACartorio, "23-Protesto enviado a cartório"},
    {32, Oc::toRetornoBaixaPorProtesto, Oc::toRetornoBaixaPorProtesto, "32-Baixa por ter sido protestado"},
    {35, Oc::toRetornoAlegacaoDoSacado, Oc::toRetornoAlegacaoDoSacado, "35-Alegações do sacado"},
    {36, Oc::toRetornoCustasEdital, Oc::toRetornoCustasEdital, "36-Custas de Edital"},
    {37, Oc::toRetornoCustasSustacaoJudicial, Oc::toRetornoCustasSustacaoJudicial, "37-Custas de sustação judicial"},
    {38, Oc::toRetornoTituloSustadoJudicialmente, Oc::toRetornoSustadoJudicial, "38-Título sustado judicialmente"},
    {65, Oc::toRetornoChequePendenteCompensacao, Oc::toRetornoChequePendenteCompensacao,
     "65-Pagamento com Cheque - Aguardando compensação"},
    {69, Oc::toRetornoChequeDevolvido, Oc::toRetornoChequeDevolvido, "69-Cancelamento de Liquidação por Cheque Devolvido"},
    {71, Oc::toRetornoDevolvidoPeloCartorio, Oc::toRetornoEstornoProtesto, "71-Protesto cancelado pelo Cartório"},
    {72, Oc::toTipoOcorrenciaNenhum, Oc::toRetornoBaixaAutomatica, ""},
    {74, Oc::toTipoOcorrenciaNenhum, Oc::toRetornoConfirmacaoCancelamentoBaixaAutomatica, ""},
    {75, Oc::toRetornoLiquidadoParcialmente, Oc::toRetornoLiquidadoParcialmente, "75-Pagamento Parcial"},
    {90, Oc::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
     Oc::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "90-Instrução de Protesto Rejeitada"},
    {95, Oc::toRetornoAlteracaoUsoCedente, Oc::toRetornoAlteracaoUsoCedente, "95-Troca Uso Empresa"},
    {96, Oc::toRetornoTarifaExtratoPosicao, Oc::toRetornoTarifaExtratoPosicao, "96-Emissão Extrato Mov. Carteira"},
    {97, Oc::toRetornoDespesasSustacaoProtesto, Oc::toRetornoCustasSustacao, "97-Tarifa de sustação de protesto"},
    {98, Oc::toRetornoDespesasProtesto, Oc::toRetornoTarifaInstrucao, "98-Tarifa de protesto"},
    {99, Oc::toRetornoCustasProtesto, Oc::toRetornoCustasProtesto, "99-Custas de protesto"},
};

const TCodigo710 kRemessa[] = {
    {2, Oc::toRemessaBaixar, Oc::toRemessaBaixar, nullptr},
    {4, Oc::toRemessaConcederAbatimento, Oc::toRemessaConcederAbatimento, nullptr},
    {5, Oc::toRemessaCancelarAbatimento, Oc::toRemessaCancelarAbatimento, nullptr},
    {6, Oc::toRemessaAlterarVencimento, Oc::toRemessaAlterarVencimento, nullptr},
    {7, Oc::toRemessaAlterarUsoEmpresa, Oc::toRemessaAlterarUsoEmpresa, nullptr},
    {9, Oc::toRemessaProtestar, Oc::toRemessaProtestar, nullptr},
    {10, Oc::toRemessaNaoProtestar, Oc::toTipoOcorrenciaNenhum, nullptr},
    {18, Oc::toRemessaCancelarInstrucaoProtestoBaixa, Oc::toRemessaCancelarInstrucaoProtestoBaixa, nullptr},
    {19, Oc::toRemessaCancelarInstrucaoProtesto, Oc::toRemessaCancelarInstrucaoProtesto, nullptr},
    {31, Oc::toRemessaOutrasOcorrencias, Oc::toRemessaOutrasAlteracoes, nullptr},
    {34, Oc::toRemessaBaixaporPagtoDiretoCedente, Oc::toTipoOcorrenciaNenhum, nullptr},
    {90, Oc::toRemessaOutrasAlteracoes, Oc::toTipoOcorrenciaNenhum, nullptr},
};

// The rows of one bank in a table of both.
std::vector<TOcorrenciaRetorno> DoBanco(std::span<const TCodigo710> tabela, bool c6) {
    std::vector<TOcorrenciaRetorno> linhas;
    for (const auto& c : tabela) {
        const Oc tipo = c6 ? c.c6 : c.pefisa;
        if (tipo != Oc::toTipoOcorrenciaNenhum) linhas.push_back({c.codigo, tipo, c.descricao});
    }
    return linhas;
}

std::span<const TOcorrenciaRetorno> Ocorrencias(bool c6) {
    static const std::vector<TOcorrenciaRetorno> doC6 = DoBanco(kOcorrenciasDetalhe710, true);
    static const std::vector<TOcorrenciaRetorno> daPefisa = DoBanco(kOcorrenciasDetalhe710, false);
    return c6 ? doC6 : daPefisa;
}

std::span<const TOcorrenciaRetorno> Remessa(bool c6) {
    static const std::vector<TOcorrenciaRetorno> doC6 = DoBanco(kRemessa, true);
    static const std::vector<TOcorrenciaRetorno> daPefisa = DoBanco(kRemessa, false);
    return c6 ? doC6 : daPefisa;
}

std::string DocumentoBeneficiario(const TREVuCedente& c) {
    return CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário");
}

// A further discount: its cents when above 0, else 13 blanks.
std::string DescontoOuBrancos(Currency valor, std::string_view campo) {
    return valor > Currency() ? CampoValor(valor, 13, campo) : Brancos(13);
}

// The minimum or maximum of a divergent payment: blanks without an amount; its cents when it is
// above 0, otherwise the percentage x 100.
std::string LimitePagamento(Currency valor, Currency percentual, std::string_view campo) {
    if (valor == Currency()) return Brancos(13);
    return CampoValor(valor > Currency() ? valor : percentual, 13, campo);
}

std::string NumeroDocumento(const TREVuTitulo& t) { return t.NumeroDocumento.empty() ? t.SeuNumero : t.NumeroDocumento; }

}  // namespace

TREVuBancoDetalhe710::TREVuBancoDetalhe710(TREVuBanco& owner, TBanco710 banco)
    : TREVuBancoClass(owner), m_banco710(banco) {
    m_digito = 0;
    m_tamanhoMaximoNossoNum = 10;
    m_tamanhoAgencia = 4;
    m_tamanhoCarteira = 2;
    m_layoutVersaoArquivo = 22;
    m_layoutVersaoLote = 0;
    m_densidadeGravacao.clear();
    m_codParametroMovimento.clear();
    m_moduloMultiplicadorInicial = 2;
    m_moduloMultiplicadorFinal = 7;
}

std::string TREVuBancoDetalhe710::DefineDigitoNossoNumero() { return DigitoModulo11(Modulo().ModuloFinal(), "P"); }

std::string TREVuBancoDetalhe710::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoNumero(OnlyNumber(c.CodigoCedente), 12, "Código do cedente") +
           CampoNumero(ATitulo.NossoNumero(), 10, "Nosso número") + CampoNumero(ATitulo.Carteira(), 2, "Carteira") +
           (c.ResponEmissao == TREVuResponEmissao::tbCliEmite ? "4" : "3");
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoDetalhe710::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(Ocorrencias(m_banco710 == TBanco710::C6), CodOcorrencia);
}

std::string TREVuBancoDetalhe710::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(Ocorrencias(m_banco710 == TBanco710::C6), TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoDetalhe710::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    // A type without a code of its own has no text: its code "02" would call it a confirmed entry.
    return DescricaoDaOcorrencia(Ocorrencias(m_banco710 == TBanco710::C6), TipoOcorrencia);
}

TREVuTipoOcorrencia TREVuBancoDetalhe710::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(Remessa(m_banco710 == TBanco710::C6), CodOcorrencia);
    return o ? o->tipo : Oc::toRemessaRegistrar;
}

std::string TREVuBancoDetalhe710::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(Remessa(m_banco710 == TBanco710::C6), TipoOcorrencia);
    return codigo.empty() ? "01" : codigo;
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

std::string TREVuBancoDetalhe710::DataOuBrancos(TDateTime data) {
    return campos::DataDefinida(data) && data.Value() >= kDesde2000.Value() ? Data6(data) : Brancos(6);
}

std::string TREVuBancoDetalhe710::MontarHeader(int NumeroRemessa, const std::string& conta) {
    const TREVuCedente& c = Cedente();
    return "01REMESSA01" "COBRANCA" + Brancos(7) + CampoNumero(c.CodigoCedente, 12, "Código do cedente") + Brancos(8) +
           CampoTexto(c.Nome, 30) + CampoNumero(IntToStr(m_numero), 3, "Número do banco") + Brancos(15) +
           FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(8) + PadRight(conta, 12) + Brancos(266) +
           CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") + "000001";
}

std::string TREVuBancoDetalhe710::MontarDetalhe(TREVuTitulo& ATitulo, const TCamposBanco& banco, int sequencia) {
    TREVuTitulo& t = ATitulo;
    const TREVuCedente& c = Cedente();
    const TREVuSacado& s = t.Sacado();
    const bool limites = t.Emissao().ValorMinPagamento != Currency() && t.Emissao().ValorMaxPagamento != Currency();
    const bool parciais = t.Emissao().QtdePagamentoParcial != 0 &&
                          (banco.parciaisSempre || t.TipoPagamento != TTipo_Pagamento::tpNao_Aceita_Valor_Divergente);
    const long long multa = std::llrint(TREVuBancoBradesco::CalcularPercentualMulta(t));
    return "10" + DefineTipoInscricao() + DocumentoBeneficiario(c) + PadRight(banco.conta, 12) + Brancos(8) +
           CampoTexto(t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero, 25) + "0" +
           CampoNumero(t.NossoNumero(), 10, "Nosso número") +
           CampoDigito(CalcularDigitoVerificador(t), "Dígito do nosso número") + Brancos(8) +
           PadRight(banco.bancoCobranca, 3) + Brancos(21) + CampoNumero(t.Carteira(), 2, "Carteira") +
           TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal().Tipo) + CampoTexto(NumeroDocumento(t), 10) +
           Data6(t.Vencimento()) + CampoValor(t.ValorDocumento(), 13, "Valor do documento") + Brancos(8) +
           PadLeft(TextoRemessa(DefineEspecieDoc(t)), 2, ' ') + PadRight(banco.aceite, 1) + Data6(t.DataDocumento) +
           DefineInstrucaoProtestoCNAB400(t) + CampoDecimal(JurosDia(t), 13, "Juros por dia") +
           PadRight(banco.dataDesconto, 6) + CampoValor(t.ValorDesconto, 13, "Valor do desconto") +
           DataOuZeros(t.DataMulta, "ddmmyy", kDesde2000) + Brancos(7) +
           CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + DefineTipoSacado(t) +
           CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
           CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Bairro, 12) +
           // The CEP's digits: "01234-567" as it stands would lose its last digit.
           CampoTexto(OnlyNumber(s.CEP), 8) + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
           CampoTexto(banco.mensagem, 30) + (t.PercentualMulta > 0 ? "2" : "0") +
           CampoNumero(std::to_string(multa), 2, "Percentual de multa") + " " +
           DataOuZeros(t.DataMoraJuros, "ddmmyy", kDesde2000) +
           CampoNumero(IntToStr(t.DiasDeProtesto()), 2, "Dias de protesto") + " " +
           CampoNumero(IntToStr(sequencia), 6, "Sequência do registro") +
           // From 401: the beneficiary, the payer's e-mail, further discounts and divergent payments.
           PadLeft(DefineTipoInscricao(), 2, '0') + DocumentoBeneficiario(c) + CampoTexto(c.Nome, 40) +
           CampoTexto(c.Logradouro + " " + c.NumeroRes + " " + c.Complemento, 40) + CampoTexto(c.Cidade, 15) +
           CampoTexto(c.UF, 2) + CampoTexto(OnlyNumber(c.CEP), 8) + CampoTexto(s.Email, 120) +
           DataOuBrancos(t.Emissao().DataDesconto2) +
           DescontoOuBrancos(t.Emissao().ValorDesconto2, "Valor do segundo desconto") +
           DataOuBrancos(t.Emissao().DataDesconto3) +
           DescontoOuBrancos(t.Emissao().ValorDesconto3, "Valor do terceiro desconto") +
           DefineTipoPagamento(t.TipoPagamento) +
           (limites ? (t.Emissao().PercentualMinPagamento > Currency() ? "P" : "V") : " ") +
           LimitePagamento(t.Emissao().ValorMinPagamento, t.Emissao().PercentualMinPagamento,
                           "Valor mínimo de pagamento") +
           LimitePagamento(t.Emissao().ValorMaxPagamento, t.Emissao().PercentualMaxPagamento,
                           "Valor máximo de pagamento") +
           " " +
           (parciais ? CampoNumero(IntToStr(t.Emissao().QtdePagamentoParcial), 2, "Quantidade de pagamentos parciais")
                     : Brancos(2));
}

std::string TREVuBancoDetalhe710::MontarRegistroMensagem(TREVuTitulo& ATitulo, const std::string& mensagem,
                                                         int sequencia) {
    return "2" + CampoTexto(mensagem, 320) + Brancos(44) + CampoTexto(NumeroDocumento(ATitulo), 10) +
           Data6(ATitulo.Vencimento()) + CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento") +
           CampoNumero(IntToStr(sequencia), 6, "Sequência do registro");
}

void TREVuBancoDetalhe710::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    // Both records are built before either is added: a refused field appends nothing.
    const int linhas = aRemessa.Count();
    const std::string detalhe = MontarDetalhe(ATitulo, CamposBanco(ATitulo), linhas + 1);
    const std::string mensagem = MontaInstrucoesCNAB400(ATitulo, linhas + 1);
    aRemessa.Add(detalhe);
    if (!mensagem.empty()) aRemessa.Add(mensagem);
}

std::vector<int> TREVuBancoDetalhe710::LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const {
    if (ALayout == TREVuLayoutRemessa::c240) return TREVuBancoClass::LargurasRegistroRemessa(ALayout);
    return {400, 710};
}

double TREVuBancoDetalhe710::JurosDia(const TREVuTitulo& ATitulo) {
    const double juros = ATitulo.ValorMoraJuros;
    if (juros <= 0) return 0;
    const double documento = ATitulo.ValorDocumento().ToDouble();
    switch (ATitulo.CodigoMoraJuros) {
    case TREVuCodigoJuros::cjTaxaMensal: return ArredondarABNT(documento * juros / 30.0 / 100.0, 2);
    case TREVuCodigoJuros::cjValorMensal: return ArredondarABNT(juros / 30.0, 2);
    case TREVuCodigoJuros::cjTaxaDiaria: return ArredondarABNT(documento * juros / 100.0, 2);
    default: return juros;
    }
}

std::string TREVuBancoDetalhe710::DefineTipoPagamento(TTipo_Pagamento TipoPagamento) {
    switch (TipoPagamento) {
    case TTipo_Pagamento::tpAceita_Qualquer_Valor: return "1";
    case TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo: return "2";
    case TTipo_Pagamento::tpSomente_Valor_Minimo: return "4";
    default: return "3";
    }
}

// --- Return texts ------------------------------------------------------------------------------------

namespace {

struct TTexto {
    int codigo;
    const char* texto;
};

// The texts of the reasons the occurrences list as their own (code 0 has a text by occurrence).
const TTexto kMotivos[] = {
    {9000, "9000-Data vencimento menor que o prazo de aceitação do título"},
    {9001, "9001-Pagador bloqueado para registro"},
    {9002, "9002-Data de vencimento posterior ao prazo máximo permitido"},
    {9003, "9003-Data de emissão posterior à data de vencimento"},
    {9004, "9004-Valor do título menor que o mínimo permitido"},
    {9005, "9005-Valor do título maior que o máximo permitido"},
    {9006, "9006-Espécie do título inválida"},
    {9007, "9007-Tipo de inscrição do pagador inválido"},
    {9008, "9008-CPF/CNPJ do pagador inválido"},
    {9009, "9009-Nome do pagador não informado"},
    {9010, "9010-Endereço do pagador não informado"},
    {9011, "9011-Cidade do pagador não informada"},
    {9012, "9012-UF do pagador inválida"},
    {9013, "9013-CEP do pagador não informado"},
    {9014, "9014-Data de vencimento inválida"},
    {9015, "9015-Data de emissão inválida"},
    {9016, "9016-Valor do título inválido"},
    {9017, "9017-Carteira inválida"},
    {9018, "9018-Código do beneficiário inválido"},
    {9019, "9019-Conta do beneficiário inválida"},
    {9020, "9020-Nosso número inválido ou já utilizado"},
    {9021, "9021-Dígito do nosso número inválido"},
    {9022, "9022-Número do documento não informado"},
    {9023, "9023-Título já registrado"},
    {9052, "9052-Data de desconto 2 inválida"},
    {9081, "9081-Valor de juros inválido"},
    {9084, "9084-Data de juros inválida"},
    {9085, "9085-Código de multa inválido"},
    {9086, "9086-Valor de multa inválido"},
    {9087, "9087-Data de multa inválida"},
    {9089, "9089-Quantidade de dias de protesto inválida"},
    {9090, "9090-Código de protesto inválido"},
    {9091, "9091-Valor de abatimento inválido"},
    {9092, "9092-Valor de abatimento maior ou igual ao valor do título"},
    {9093, "9093-Valor de desconto maior ou igual ao valor do título"},
    {9097, "9097-Tipo de pagamento inválido"},
    {9098, "9098-Valor mínimo de pagamento inválido"},
    {9099, "9099-Valor máximo de pagamento inválido"},
    {9100, "9100-Valor mínimo de pagamento maior que o máximo"},
    {9101, "9101-Quantidade de pagamentos parciais inválida"},
    {9103, "9103-E-mail do pagador inválido"},
    {9104, "9104-Data de desconto 3 inválida"},
    {9105, "9105-Crédito retido"},
    {9106, "9106-Beneficiário não habilitado para a carteira"},
    {9108, "9108-Título sem instrução de protesto"},
    {9109, "9109-Protesto sustado"},
    {9110, "9110-Protesto pendente de confirmação do cartório"},
    {9113, "9113-Valor do desconto 2 inválido"},
    {9114, "9114-Valor do desconto 3 inválido"},
    {9201, "9201-Liquidação em cartório"},
    {9202, "9202-Baixa por decurso de prazo"},
    {9203, "9203-Baixa por protesto"},
    {9204, "9204-Tarifa de sustação de protesto"},
    {9205, "9205-Tarifa de protesto"},
    {9206, "9206-Custas de protesto"},
    {9207, "9207-Custas de edital"},
    {9208, "9208-Custas de sustação judicial"},
    {9210, "9210-Liquidação após a baixa"},
    {9213, "9213-Tarifa de extrato de posição"},
    {9216, "9216-Liquidação por boleto"},
    {9217, "9217-Liquidação por PIX"},
    {9218, "9218-Liquidação em agência"},
    {9219, "9219-Liquidação por canais digitais"},
    {9222, "9222-Tarifa de manutenção de título"},
    {9223, "9223-Liquidação por STR"},
    {9230, "9230-Dados do sacador/avalista inválidos"},
    {9232, "9232-CPF/CNPJ do sacador/avalista inválido"},
    {9233, "9233-Nome do sacador/avalista não informado"},
    {9234, "9234-Endereço do sacador/avalista não informado"},
    {9235, "9235-CEP do sacador/avalista inválido"},
    {9236, "9236-Cidade ou UF do sacador/avalista inválida"},
    {9237, "9237-Baixa solicitada pelo beneficiário"},
    {9238, "9238-Pagador Rejeita Boleto"},
    {9239, "9239-Pagador Aceita Boleto"},
    {9240, "9240-Chave de acesso da NF-e inválida"},
    {9250, "9250-Endereço do beneficiário não informado"},
    {9251, "9251-Cidade do beneficiário não informada"},
    {9252, "9252-UF do beneficiário inválida"},
    {9253, "9253-Alteração de dados não permitida para o título"},
    {9254, "9254-CEP do beneficiário inválido"},
    {9255, "9255-CPF/CNPJ do beneficiário inválido"},
    {9258, "9258-Nome do beneficiário não informado"},
    {9259, "9259-Data do desconto 2 posterior ao vencimento"},
    {9260, "9260-Data do desconto 3 posterior ao vencimento"},
    {9261, "9261-Data do desconto 3 anterior à do desconto 2"},
    {9262, "9262-Valor do desconto 2 maior que o do desconto 1"},
    {9263, "9263-Valor do desconto 3 maior que o do desconto 2"},
    {9264, "9264-Tipo de valor mínimo/máximo inválido"},
    {9265, "9265-Percentual mínimo de pagamento inválido"},
    {9266, "9266-Percentual máximo de pagamento inválido"},
    {9267, "9267-Pagamento parcial não permitido para o tipo de pagamento"},
    {9999, "9999-Cep do sacado inválido"},
};

// The reasons valid under every occurrence.
const TTexto kMotivosGerais[] = {
    {9024, "9024-Registro em duplicidade no arquivo"},
    {9025, "9025-Data de desconto posterior ao vencimento"},
    {9026, "9026-Valor de desconto inválido"},
    {9027, "9027-Código de desconto inválido"},
    {9028, "9028-Código de juros inválido"},
    {9029, "9029-Ocorrência não permitida para o título"},
    {9030, "9030-Título não encontrado"},
    {9031, "9031-Título já baixado"},
    {9032, "9032-Título já liquidado"},
    {9033, "9033-Título em cartório"},
    {9034, "9034-Instrução não permitida para a carteira"},
    {9035, "9035-O código do registro está diferente de 1"},
    {9036, "9036-Tipo de inscrição do beneficiário inválido"},
    {9037, "9037-CPF/CNPJ do beneficiário não confere com o cadastro"},
    {9038, "9038-Conta do beneficiário não confere com o cadastro"},
    {9040, "9040-Sequência do registro inválida"},
    {9041, "9041-Número da remessa inválido"},
    {9042, "9042-Remessa já processada"},
    {9045, "9045-Data de geração do arquivo inválida"},
    {9046, "9046-Header do arquivo inválido"},
    {9047, "9047-Trailer do arquivo inválido"},
    {9049, "9049-Seu número não informado"},
    {9050, "9050-Nosso número não informado"},
    {9051, "9051-Nosso número fora da faixa do beneficiário"},
    {9052, "9052-Data de desconto inválida"},
    {9053, "9053-Data de vencimento não informada"},
    {9054, "9054-Novo vencimento igual ao atual"},
    {9055, "9055-Novo vencimento anterior à data atual"},
    {9056, "9056-Título sem abatimento a cancelar"},
    {9057, "9057-Título sem protesto a sustar"},
    {9058, "9058-Título já protestado"},
    {9059, "9059-Código de ocorrência inválida ou inexistente"},
    {9060, "9060-Movimento não permitido para a carteira"},
    {9062, "9062-Data de juros anterior ao vencimento"},
    {9063, "9063-Data de multa anterior ao vencimento"},
    {9064, "9064-Percentual de multa inválido"},
    {9065, "9065-Taxa de juros acima da permitida"},
    {9066, "9066-Multa acima da permitida"},
    {9067, "9067-Dias de protesto fora do prazo permitido"},
    {9068, "9068-Dias de protesto não informados"},
    {9070, "9070-Espécie do título não permite protesto"},
    {9071, "9071-CEP do pagador não atendido para protesto"},
    {9072, "9072-Endereço do pagador incompleto para protesto"},
    {9073, "9073-Alteração de valor não permitida"},
    {9074, "9074-Alteração de seu número não permitida"},
    {9075, "9075-Título em processo de baixa"},
    {9078, "9078-Uso da empresa inválido"},
    {9079, "9079-Carteira não cadastrada para o beneficiário"},
    {9083, "9083-Banco de cobrança direta inválido"},
    {9107, "9107-Título com pagamento pendente de compensação"},
    {9224, "9224-Título vencido além do prazo de pagamento"},
};

// The reasons each occurrence lists as its own, by code (texts in kMotivos).
const int kAlegacao[] = {9238, 9239};
const int kAlteracaoRejeitada[] = {9052, 9104, 9113, 9114, 9230, 9250, 9251, 9252, 9253, 9254, 9255,
                                   9258, 9259, 9260, 9261, 9262, 9263, 9264, 9265, 9266, 9267};
const int kBaixaPorProtesto[] = {9203};
const int kBaixaSimples[] = {9202, 9237};
const int kCustasEdital[] = {9207};
const int kCustasProtesto[] = {9206};
const int kCustasSustacaoJudicial[] = {9208};
const int kDespesasProtesto[] = {9205};
const int kDespesasSustacao[] = {9204};
const int kProtestoRejeitado[] = {9108, 9109, 9110};
const int kLiquidado[] = {9105, 9210, 9216, 9217, 9218, 9219, 9223};
const int kLiquidadoCartorio[] = {9201};
const int kLiquidadoParcialmente[] = {9105, 9216, 9217, 9218, 9219, 9223};
const int kRecusado[] = {9000, 9001, 9002, 9003, 9004, 9005, 9006, 9007, 9008, 9009, 9010, 9011, 9012, 9013,
                         9014, 9015, 9016, 9017, 9018, 9019, 9020, 9021, 9022, 9023, 9052, 9081, 9084, 9085,
                         9086, 9087, 9089, 9090, 9091, 9092, 9093, 9097, 9098, 9099, 9100, 9101, 9103, 9104,
                         9106, 9230, 9232, 9233, 9234, 9235, 9236, 9240, 9250, 9251, 9252, 9254, 9255, 9258,
                         9259, 9260, 9261, 9262, 9263, 9264, 9265, 9266, 9267, 9999};
const int kTarifaExtrato[] = {9213, 9222};

std::span<const int> MotivosDe(Oc tipo) {
    switch (tipo) {
    case Oc::toRetornoAlegacaoDoSacado: return kAlegacao;
    case Oc::toRetornoAlteracaoDadosRejeitados: return kAlteracaoRejeitada;
    case Oc::toRetornoBaixaPorProtesto: return kBaixaPorProtesto;
    case Oc::toRetornoBaixaSimples: return kBaixaSimples;
    case Oc::toRetornoCustasEdital: return kCustasEdital;
    case Oc::toRetornoCustasProtesto: return kCustasProtesto;
    case Oc::toRetornoCustasSustacaoJudicial: return kCustasSustacaoJudicial;
    case Oc::toRetornoDespesasProtesto: return kDespesasProtesto;
    case Oc::toRetornoDespesasSustacaoProtesto: return kDespesasSustacao;
    case Oc::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente: return kProtestoRejeitado;
    case Oc::toRetornoLiquidado: return kLiquidado;
    case Oc::toRetornoLiquidadoEmCartorio: return kLiquidadoCartorio;
    case Oc::toRetornoLiquidadoParcialmente: return kLiquidadoParcialmente;
    case Oc::toRetornoRegistroRecusado: return kRecusado;
    case Oc::toRetornoTarifaExtratoPosicao: return kTarifaExtrato;
    default: return {};
    }
}

const char* TextoDe(std::span<const TTexto> tabela, int codigo) {
    for (const auto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return nullptr;
}

}  // namespace

const char* TREVuBancoDetalhe710::MotivoRejeicao(TREVuTipoOcorrencia tipo, int codigo) {
    if (codigo == 0) {
        if (tipo == Oc::toRetornoBaixadoViaArquivo) return "0000-Baixa comandada cliente arquivo";
        if (tipo == Oc::toRetornoTituloSustadoJudicialmente) return "0000-Título sustado judicialmente";
    }
    for (int c : MotivosDe(tipo))
        if (c == codigo) return TextoDe(kMotivos, codigo);
    return TextoDe(kMotivosGerais, codigo);
}
