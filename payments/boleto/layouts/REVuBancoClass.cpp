#include "REVuBancoClass.h"

#include "REVuBanco.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace {

// Day 0 of the due-date factor (factor 1000).
const TDateTime kDataBaseFator = EncodeDate(2000, 7, 3);

// A rate or amount in a binary float rounded on its decimal value: the noise below the ninth
// decimal is dropped first, so a half stays a half.
double ArredondarABNT(double valor, int casas) {
    return RoundTo(RoundTo(valor, 9, TRoundingMode::HalfUp), casas, TRoundingMode::HalfEven);
}

void ExigirDigitos(const std::string& texto, std::size_t tamanho, const char* oque) {
    if (texto.size() != tamanho || !SoDigitos(texto))
        throw EREVuBoleto(std::string(oque) + " deve ter " + std::to_string(tamanho) + " dígitos: \"" + texto + "\"");
}

void ExigirPreenchido(const std::string& valor, const char* mensagem) {
    if (valor.empty()) throw EREVuBoleto(mensagem);
}

}  // namespace

bool SoDigitos(std::string_view texto) noexcept {
    if (texto.empty()) return false;
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

TREVuBancoClass::TREVuBancoClass(TREVuBanco& owner) : m_banco(owner) {}

TREVuBancoClass::~TREVuBancoClass() = default;

TREVuBoleto& TREVuBancoClass::Boleto() const noexcept { return m_banco.REVuBoleto(); }

TREVuCedente& TREVuBancoClass::Cedente() const noexcept { return m_banco.REVuBoleto().Cedente(); }

std::string TREVuBancoClass::GetLocalPagamento() { return "Pagar preferencialmente nas agencias do " + m_nome; }

std::string TREVuBancoClass::CalcularDigitoCodigoBarras(const std::string& CodigoBarras) {
    // Letters would enter the sum by their character codes and give a digit no bank accepts.
    ExigirDigitos(CodigoBarras, 43, "Código de barras sem o dígito");
    m_modulo.CalculoPadrao();
    m_modulo.Documento = CodigoBarras;
    m_modulo.Calcular();
    const int digito = m_modulo.DigitoFinal();
    return digito == 0 ? "1" : std::to_string(digito);
}

std::string TREVuBancoClass::CalcularFatorVencimento(TDateTime DataVencimento) {
    if (DataVencimento.Value() == 0) return "0000";
    const auto dias = static_cast<long long>(std::floor(DataVencimento.Value())) -
                      static_cast<long long>(std::floor(kDataBaseFator.Value()));
    long long fator = dias % 9000 + 1000;
    if (fator < 0) fator = 0;
    return PadLeft(std::to_string(fator), 4, '0');
}

std::string TREVuBancoClass::FormatarValorMoraJuros(int TamanhoCampo, TREVuTitulo& ATitulo) {
    long long fatorCasas = 100;
    if (m_casasDecimaisMoraJuros <= 0) fatorCasas = 1;
    else if (m_casasDecimaisMoraJuros <= 9) fatorCasas = static_cast<long long>(std::pow(10, m_casasDecimaisMoraJuros));
    const double valor = ArredondarABNT(ATitulo.ValorMoraJuros * static_cast<double>(fatorCasas), 0);
    return CampoNumero(std::to_string(static_cast<long long>(valor)), TamanhoCampo, "Juros de mora");
}

std::string TREVuBancoClass::MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.Carteira() + ATitulo.NossoNumero();
}

std::string TREVuBancoClass::DefineDigitoNossoNumero() { return std::to_string(m_modulo.DigitoFinal()); }

std::string TREVuBancoClass::DefineCampoLivreCodigoBarras(TREVuTitulo&) { return {}; }

void TREVuBancoClass::DefineNossoNumeroEDigito(TREVuTitulo& ATitulo, std::string& ANossoNumero,
                                               std::string& ADigito) {
    ANossoNumero = "0";
    ADigito = "0";
    if (Cedente().ResponEmissao == TREVuResponEmissao::tbBancoEmite) {
        ANossoNumero = StringOfChar('0', CalcularTamMaximoNossoNumero(ATitulo.Carteira(), ATitulo.NossoNumero(), ""));
        return;
    }
    ANossoNumero = ATitulo.NossoNumero();
    ADigito = ANossoNumero.empty() ? "0" : CalcularDigitoVerificador(ATitulo);
}

int TREVuBancoClass::DefineTamanhoConta() { return m_tamanhoConta; }

int TREVuBancoClass::DefineTamanhoAgencia() { return m_tamanhoAgencia; }

int TREVuBancoClass::DefineTamanhoNossoNumeroRetorno() { return m_tamanhoMaximoNossoNum; }

void TREVuBancoClass::DefineCanalLiquidacaoRetorno240(const std::string&, TREVuTitulo&) {}

std::string TREVuBancoClass::DefineCodBeneficiarioHeader() { return {}; }

void TREVuBancoClass::EhObrigatorioAgencia() { ExigirPreenchido(Cedente().Agencia(), "Agência não informada"); }

void TREVuBancoClass::EhObrigatorioAgenciaDV() {
    ExigirPreenchido(Cedente().AgenciaDigito, "Dígito da agência não informado");
}

void TREVuBancoClass::EhObrigatorioConta() { ExigirPreenchido(Cedente().Conta(), "Conta não informada"); }

void TREVuBancoClass::EhObrigatorioContaDV() {
    ExigirPreenchido(Cedente().ContaDigito, "Dígito da conta não informado");
}

void TREVuBancoClass::EhObrigatorioNomeBeneficiario() {
    ExigirPreenchido(Cedente().Nome, "Nome do cedente não informado");
}

void TREVuBancoClass::NaoPermiteFiltroWSNenhum() {
    if (Boleto().Configuracoes.WebService.Filtro.indicadorSituacao == TREVuIndicadorSituacaoBoleto::isbNenhum)
        throw EREVuBoleto("IndicadorSituacao não informado");
}

std::string TREVuBancoClass::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    m_modulo.CalculoPadrao();
    if (m_moduloMultiplicadorInicial > 0) m_modulo.MultiplicadorInicial = m_moduloMultiplicadorInicial;
    if (m_moduloMultiplicadorFinal > 0) m_modulo.MultiplicadorFinal = m_moduloMultiplicadorFinal;
    if (m_moduloMultiplicadorAtual > 0) m_modulo.MultiplicadorAtual = m_moduloMultiplicadorAtual;
    const std::string base = MontarBaseDigitoNossoNumero(ATitulo);
    // A carteira such as "SR" would be weighed by its character codes.
    if (!SoDigitos(base))
        throw EREVuBoleto("Nosso número e carteira devem ter apenas dígitos para o cálculo do dígito: \"" + base + "\"");
    m_modulo.Documento = base;
    m_modulo.Calcular();
    return DefineDigitoNossoNumero();
}

int TREVuBancoClass::CalcularTamMaximoNossoNumero(const std::string&, const std::string&, const std::string&) {
    return m_banco.TamanhoMaximoNossoNum();
}

std::string TREVuBancoClass::TipoDescontoToString(TREVuTipoDesconto AValue) {
    return std::to_string(static_cast<int>(AValue));
}

std::string TREVuBancoClass::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia) { return {}; }

TREVuTipoOcorrencia TREVuBancoClass::CodOcorrenciaToTipo(int) { return TREVuTipoOcorrencia::toRemessaRegistrar; }

std::string TREVuBancoClass::TipoOcorrenciaToCod(TREVuTipoOcorrencia) { return {}; }

std::string TREVuBancoClass::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia, int) { return {}; }

std::string TREVuBancoClass::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia, const std::string&) { return {}; }

std::string TREVuBancoClass::CompOcorrenciaOutrosDadosToDescricao(TREVuComplementoOcorrenciaOutrosDados) { return {}; }

std::string TREVuBancoClass::CompOcorrenciaOutrosDadosToCodigo(TREVuComplementoOcorrenciaOutrosDados) { return {}; }

TREVuTipoOcorrencia TREVuBancoClass::CodOcorrenciaToTipoRemessa(int) {
    return TREVuTipoOcorrencia::toRemessaRegistrar;
}

std::string TREVuBancoClass::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia) { return "01"; }

std::string TREVuBancoClass::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const std::string campoLivre = DefineCampoLivreCodigoBarras(ATitulo);
    ExigirDigitos(campoLivre, 25, "Campo livre do código de barras");
    const int64_t centavos = ATitulo.ValorDocumento().ToScaled(2, TRoundingMode::HalfEven);
    if (centavos < 0 || centavos > 9999999999LL)
        throw EREVuBoleto("Valor do documento fora do código de barras: " + ATitulo.ValorDocumento().ToString());
    const std::string codigo = PadLeft(std::to_string(m_numero), 3, '0') + "9" +
                               CalcularFatorVencimento(ATitulo.Vencimento()) +
                               PadLeft(std::to_string(centavos), 10, '0') + campoLivre;
    const std::string digito = CalcularDigitoCodigoBarras(codigo);
    return codigo.substr(0, 4) + digito + codigo.substr(4);
}

std::string TREVuBancoClass::MontarCampoNossoNumero(TREVuTitulo& ATitulo) { return ATitulo.NossoNumero(); }

std::string TREVuBancoClass::MontarLinhaDigitavel(const std::string& CodigoBarras, TREVuTitulo*) {
    ExigirDigitos(CodigoBarras, 44, "Código de barras");
    m_modulo.FormulaDigito = TREVuCalcDigFormula::frModulo10;
    m_modulo.MultiplicadorInicial = 1;
    m_modulo.MultiplicadorFinal = 2;
    m_modulo.MultiplicadorAtual = 2;
    auto comDigito = [this](const std::string& campo) {
        m_modulo.Documento = campo;
        m_modulo.Calcular();
        return campo + std::to_string(m_modulo.DigitoFinal());
    };
    const std::string campo1 = comDigito(CodigoBarras.substr(0, 3) + "9" + CodigoBarras.substr(19, 5));
    const std::string campo2 = comDigito(CodigoBarras.substr(24, 10));
    const std::string campo3 = comDigito(CodigoBarras.substr(34, 10));
    auto pontuar = [](const std::string& campo) { return campo.substr(0, 5) + "." + campo.substr(5); };
    return pontuar(campo1) + " " + pontuar(campo2) + " " + pontuar(campo3) + " " + CodigoBarras.substr(4, 1) + " " +
           CodigoBarras.substr(5, 14);
}

std::string TREVuBancoClass::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& cedente = Cedente();
    return cedente.Agencia() + "-" + cedente.AgenciaDigito + "/" + cedente.Conta() + "-" + cedente.ContaDigito;
}

std::string TREVuBancoClass::MontarCampoCarteira(TREVuTitulo& ATitulo) { return ATitulo.Carteira(); }

// A layout without its own detail records would write a file of empty lines, or of headers and
// trailers only, that the bank can only refuse.
void TREVuBancoClass::GerarRegistroTransacao400(TREVuTitulo&, TStringList&) {
    throw EREVuBoleto("Remessa CNAB 400 não implementada para o " + m_nome + ".");
}

std::string TREVuBancoClass::GerarRegistroTransacao240(TREVuTitulo&) {
    throw EREVuBoleto("Remessa CNAB 240 não implementada para o " + m_nome + ".");
}

void TREVuBancoClass::LerRetorno400Transacao4(TREVuTitulo&, const std::string&) {}

double TREVuBancoClass::CalcularPadraoJuros(TREVuTitulo& ATitulo) {
    const bool mensal = ATitulo.CodigoMoraJuros == TREVuCodigoJuros::cjTaxaMensal ||
                        ATitulo.CodigoMoraJuros == TREVuCodigoJuros::cjValorMensal || ATitulo.CodigoMora() == "2" ||
                        ATitulo.CodigoMora() == "B";
    if (mensal) return ATitulo.ValorMoraJuros;
    return ArredondarABNT(ATitulo.ValorMoraJuros / 100.0 * ATitulo.ValorDocumento().ToDouble(), 2);
}

double TREVuBancoClass::CalcularPadraoMulta(TREVuTitulo& ATitulo) {
    return ATitulo.MultaValorFixo ? ATitulo.PercentualMulta * 100 : ATitulo.PercentualMulta;
}

std::string TREVuBancoClass::CalcularNomeArquivoRemessa() {
    const TREVuBoleto& boleto = Boleto();
    const std::string pasta =
        IncludeTrailingPathDelimiter(boleto.DirArqRemessa.empty() ? ExecutableDir() : ResolvePath(boleto.DirArqRemessa));
    if (!boleto.NomeArqRemessa.empty()) return pasta + boleto.NomeArqRemessa;
    const std::string raiz = pasta + "cb" + FormatDateTime("ddmm", Date());
    const int digitos = m_digitosSequencialArquivoRemessa;
    long long limite = 1;
    for (int i = 0; i < digitos && limite < 1000000; ++i) limite *= 10;
    for (long long sequencia = 1; sequencia < limite; ++sequencia) {
        const std::string nome = raiz + PadLeft(std::to_string(sequencia), digitos, '0') + ".rem";
        if (!FileExists(nome)) return nome;
    }
    throw EREVuBoleto("Não há nome livre para o arquivo de remessa em " + pasta);
}

std::vector<std::pair<int, int>> TREVuBancoClass::CamposCaixaPreservada(const std::string&) const { return {}; }

std::vector<int> TREVuBancoClass::LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const {
    return {ALayout == TREVuLayoutRemessa::c240 ? 240 : 400};
}
