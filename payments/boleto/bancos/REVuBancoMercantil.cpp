#include "payments/boleto/bancos/REVuBancoMercantil.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoMercantil, cobBancoMercantil);

namespace {

using campos::Brancos;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;

using enum TREVuTipoOcorrencia;

// `texto` filled with `preenche` on the right to `largura`; a longer text is refused.
std::string CampoDireita(const std::string& texto, int largura, char preenche, std::string_view campo) {
    const std::string limpo = TextoRemessa(texto);
    if (Length(limpo) > largura)
        throw EREVuBoleto(std::string(campo) + " não cabe em " + std::to_string(largura) + " posições: \"" + limpo + "\"");
    return PadRight(limpo, largura, preenche);
}

struct TOcorrencia {
    int codigo;
    TREVuTipoOcorrencia tipo;
    const char* texto;
};

const TOcorrencia kRetorno[] = {
    {2, toRetornoRegistroConfirmado, "Entrada confirmada"},
    {3, toRetornoRegistroRecusado, "Entrada rejeitada"},
    {4, toRetornoBaixaTransferenciaParaDesconto, "Transferência de contrato"},
    {6, toRetornoLiquidado, "Liquidado"},
    {9, toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, toRetornoBaixadoViaArquivo, "Baixa pedido do cedente"},
    {12, toRetornoAbatimentoConcedido, "Abatimento/Desconto concedido"},
    {13, toRetornoAbatimentoCancelado, "Abatimento/Desconto cancelado"},
    {14, toRetornoVencimentoAlterado, "Alteração de vencimento"},
    {15, toRetornoLiquidadoEmCartorio, "Liquidado em cartório"},
    {16, toRetornoChequePendenteCompensacao, "Liquidado com cheque a compensar"},
    {19, toRetornoProtestado, "Alteração de instrução protesto"},
    {22, toRetornoAlteracaoSeuNumero, "Alteração de seu número"},
    {23, toRetornoDebitoEmConta, "Liquidado por débito em conta"},
    {24, toRetornoLiquidadoPorConta, "Liquidado pelo Banco Correspondente"},
    {31, toRetornoBaixadoFrancoPagamento, "Baixa franco de pagamento"},
    {55, toRetornoAlteracaoInstrucao, "Instrução codificada"},
    {56, toRetornoSustacaoSolicitada, "Sustar protesto e manter em carteira"},
    {65, toRetornoSegundaViaInstrumentoProtesto, "Emissão de Segunda via de aviso"},
    {83, toRetornoTarifaInstrucao, "Cobrança automática de tarifas"},
    {85, toRetornoBaixaPorProtesto, "Baixa de título protestado"},
};

std::string CodigoRemessa(TREVuTipoOcorrencia tipo) {
    switch (tipo) {
    case toRemessaBaixar: return "02";
    case toRemessaConcederAbatimento: return "04";
    case toRemessaCancelarAbatimento: return "05";
    case toRemessaAlterarVencimento: return "06";
    case toRemessaAlterarNumeroControle: return "08";
    case toRemessaProtestar: return "09";
    case toRemessaCancelarInstrucaoProtestoBaixa: return "18";
    case toRemessaCancelarInstrucaoProtesto: return "19";
    case toRemessaOutrasOcorrencias: return "31";
    default: return "01";
    }
}

}  // namespace

TREVuBancoMercantil::TREVuBancoMercantil(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_numero = 389;
    m_digito = 1;
    m_nome = "Banco Mercantil";
    m_tamanhoMaximoNossoNum = 6;
    m_tamanhoCarteira = 2;
}

std::string TREVuBancoMercantil::Modalidade() {
    const std::string modalidade = Trim(Cedente().Modalidade);
    return Length(modalidade) == 2 ? modalidade : "22";
}

std::string TREVuBancoMercantil::MontarNossoNumeroComposto(TREVuTitulo& ATitulo) {
    return Copy(PadRight(Cedente().Agencia(), 4, '0'), 1, 4) + Modalidade() + ATitulo.Carteira() +
           Copy(PadRight(ATitulo.NossoNumero(), 6, '0'), 1, 6) + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoMercantil::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    const std::string base = Cedente().Agencia() + Modalidade() + ATitulo.Carteira() +
                             Copy(PadRight(ATitulo.NossoNumero(), 6, '0'), 1, 6);
    if (!SoDigitos(base))
        throw EREVuBoleto("Agência, modalidade, carteira e nosso número devem ter apenas dígitos para o cálculo do dígito: \"" +
                          base + "\"");
    TREVuCalcDigito& modulo = Modulo();
    modulo.CalculoPadrao();
    modulo.MultiplicadorAtual = 2;
    modulo.Documento = base;
    modulo.Calcular();
    return std::to_string(modulo.DigitoFinal());
}

std::string TREVuBancoMercantil::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const int64_t centavos = ATitulo.ValorDocumento().ToScaled(2, TRoundingMode::HalfEven);
    if (centavos < 0 || centavos > 9999999999LL)
        throw EREVuBoleto("Valor do documento fora do código de barras: " + ATitulo.ValorDocumento().ToString());
    const std::string a = IntToStr(m_numero) + "9" + CalcularFatorVencimento(ATitulo.Vencimento()) +
                          PadLeft(std::to_string(centavos), 10, '0');
    const std::string livre = MontarNossoNumeroComposto(ATitulo) +
                              CampoDireita(Cedente().CodigoCedente, 9, '0', "Código do cedente") +
                              (ATitulo.ValorDesconto > Currency() ? "0" : "2");
    if (Length(livre) != 25 || !SoDigitos(livre))
        throw EREVuBoleto("Campo livre do código de barras deve ter 25 dígitos: \"" + livre + "\"");
    const std::string digito = CalcularDigitoCodigoBarras(a + livre);
    return IntToStr(m_numero) + "9" + digito + a.substr(4) + livre;
}

std::string TREVuBancoMercantil::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return Copy(MontarNossoNumeroComposto(ATitulo), 5, 11);
}

std::string TREVuBancoMercantil::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& cedente = Cedente();
    return cedente.Agencia() + "-" + cedente.AgenciaDigito + "/" + cedente.CodigoCedente;
}

void TREVuBancoMercantil::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& cedente = Cedente();
    const std::string linha =
        "01REMESSA01" + PadRight("COBRANCA", 15, ' ') + CampoDireita(OnlyNumber(cedente.Agencia()), 4, ' ', "Agência") +
        CampoNumero(LetrasEDigitosMaiusculos(cedente.CNPJCPF()), 15, "CNPJ/CPF do beneficiário") + " " +
        CampoTexto(cedente.Nome, 30) + "389" + PadRight("BANCO MERCANTIL", 15, ' ') +
        FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(281) + "01600   " +
        CampoNumero(IntToStr(NumeroRemessa), 5, "Número da remessa") + "000001";
    aRemessa.Add(AnsiUpperCase(linha));
}

void TREVuBancoMercantil::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& cedente = Cedente();
    const TREVuSacado& sacado = ATitulo.Sacado();
    const bool multa = ATitulo.PercentualMulta > 0;
    const std::string linha =
        "1" + std::string(multa ? "092" : "000") +
        CampoValor(Currency::FromDouble(ATitulo.PercentualMulta, TRoundingMode::HalfEven), 13, "Multa") +
        FormatDateTime("ddmmyy", IncDay(ATitulo.Vencimento(), 1)) + Brancos(5) +
        CampoNumero(cedente.CodigoCedente, 9, "Código do cedente") + PadLeft(CampoTexto(Trim(ATitulo.SeuNumero), Length(Trim(ATitulo.SeuNumero))), 25, '0') +
        MontarNossoNumeroComposto(ATitulo) + Brancos(5) +
        CampoNumero(LetrasEDigitosMaiusculos(cedente.CNPJCPF()), 15, "CNPJ/CPF do beneficiário") +
        CampoValor(ATitulo.ValorDocumento(), 10, "Valor do documento") + "1" +
        CodigoRemessa(ATitulo.OcorrenciaOriginal().Tipo) + CampoTexto(ATitulo.NumeroDocumento, 10) +
        FormatDateTime("ddmmyy", ATitulo.Vencimento()) + CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento") +
        "389" + "00000" + "01" + DefineAceiteSimNao(ATitulo) + FormatDateTime("ddmmyy", ATitulo.DataDocumento) +
        CampoDireita(ATitulo.Instrucao1, 2, '0', "Instrução 1") + CampoDireita(ATitulo.Instrucao2, 2, '0', "Instrução 2") +
        FormatarValorMoraJuros(13, ATitulo) +
        (ATitulo.DataDesconto.Value() > 0 ? FormatDateTime("ddmmyy", ATitulo.DataDesconto) : Zeros(6)) +
        CampoValor(ATitulo.ValorDesconto, 13, "Valor do desconto") + Zeros(13) + Zeros(13) + DefineTipoSacado(ATitulo) +
        CampoNumero(LetrasEDigitosMaiusculos(sacado.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(sacado.NomeSacado, 40) +
        CampoTexto(sacado.Logradouro + sacado.Numero, 40) + CampoTexto(sacado.Bairro, 12) +
        CampoDireita(OnlyNumber(sacado.CEP), 8, '0', "CEP do pagador") + CampoTexto(sacado.Cidade, 15) +
        CampoTexto(sacado.UF, 2) + CampoTexto(sacado.SacadoAvalista.NomeAvalista, 30) + Brancos(12) + "1" +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro");
    aRemessa.Add(AnsiUpperCase(linha));
}

void TREVuBancoMercantil::GerarRegistroTrailler400(TStringList& aRemessa) {
    aRemessa.Add("9" + Brancos(393) + CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
}

TREVuTipoOcorrencia TREVuBancoMercantil::CodOcorrenciaToTipo(int CodOcorrencia) {
    for (const auto& o : kRetorno)
        if (o.codigo == CodOcorrencia) return o.tipo;
    return toTipoOcorrenciaNenhum;
}

std::string TREVuBancoMercantil::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    for (const auto& o : kRetorno)
        if (o.tipo == TipoOcorrencia) return PadLeft(std::to_string(o.codigo), 2, '0');
    return {};
}

std::string TREVuBancoMercantil::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = TipoOcorrenciaToCod(TipoOcorrencia);
    std::string texto;
    for (const auto& o : kRetorno)
        if (o.tipo == TipoOcorrencia) texto = o.texto;
    return PadLeft(std::to_string(StrToIntDef(codigo, 0)), 2, '0') + "-" + texto;
}

TREVuTipoOcorrencia TREVuBancoMercantil::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return toRemessaBaixar;
    case 4: return toRemessaConcederAbatimento;
    case 5: return toRemessaCancelarAbatimento;
    case 6: return toRemessaAlterarVencimento;
    case 7: return toRemessaAlterarUsoEmpresa;
    case 9: return toRemessaProtestar;
    case 10: return toRemessaNaoProtestar;
    case 18: return toRemessaCancelarInstrucaoProtestoBaixa;
    case 19: return toRemessaCancelarInstrucaoProtesto;
    case 31: return toRemessaOutrasOcorrencias;
    case 34: return toRemessaBaixaporPagtoDiretoCedente;
    case 90: return toRemessaOutrasAlteracoes;
    default: return toRemessaRegistrar;
    }
}

std::string TREVuBancoMercantil::GerarRegistroTransacao240(TREVuTitulo&) {
    throw EREVuBoleto("Remessa CNAB 240 não implementada para o " + m_nome + ".");
}
