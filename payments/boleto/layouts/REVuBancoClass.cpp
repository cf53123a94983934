#include "payments/boleto/layouts/REVuBancoClass.h"

#include "payments/boleto/layouts/REVuBanco.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_set>

namespace {

// Day 0 of the due-date factor (factor 1000).
const TDateTime kDataBaseFator = EncodeDate(2000, 7, 3);

void ExigirDigitos(const std::string& texto, std::size_t tamanho, const char* oque) {
    if (texto.size() != tamanho || !SoDigitos(texto))
        throw EREVuBoleto(std::string(oque) + " deve ter " + std::to_string(tamanho) + " dígitos: \"" + texto + "\"");
}

void ExigirPreenchido(const std::string& valor, const char* mensagem) {
    if (valor.empty()) throw EREVuBoleto(mensagem);
}

}  // namespace

// A half stays a half: 0.125 held as 0.12499999... rounds as 0.125 does.
double ArredondarABNT(double valor, int casas) {
    return RoundTo(RoundTo(valor, 9, TRoundingMode::HalfUp), casas, TRoundingMode::HalfEven);
}

std::string OutrosMotivos(std::string_view codigo) {
    // A longer code stays whole: "10 - Outros Motivos" for motive 100 would name another motive.
    const std::string texto(codigo);
    return (texto.size() < 2 ? PadLeft(texto, 2, '0') : texto) + " - Outros Motivos";
}

std::string OutrosMotivos(int codigo) { return OutrosMotivos(std::to_string(codigo)); }

const TOcorrenciaRetorno* OcorrenciaDoCodigo(std::span<const TOcorrenciaRetorno> tabela, int codigo) {
    for (const auto& o : tabela)
        if (o.codigo == codigo) return &o;
    return nullptr;
}

const TOcorrenciaRetorno* OcorrenciaDoTipo(std::span<const TOcorrenciaRetorno> tabela, TREVuTipoOcorrencia tipo) {
    for (const auto& o : tabela)
        if (o.tipo == tipo) return &o;
    return nullptr;
}

TREVuTipoOcorrencia TipoDaOcorrencia(std::span<const TOcorrenciaRetorno> tabela, int codigo) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(tabela, codigo);
    return o ? o->tipo : TREVuTipoOcorrencia::toRetornoOutrasOcorrencias;
}

std::string CodigoDaOcorrencia(std::span<const TOcorrenciaRetorno> tabela, TREVuTipoOcorrencia tipo) {
    const TOcorrenciaRetorno* o = OcorrenciaDoTipo(tabela, tipo);
    return o ? PadLeft(std::to_string(o->codigo), 2, '0') : std::string();
}

std::string DescricaoDaOcorrencia(std::span<const TOcorrenciaRetorno> tabela, TREVuTipoOcorrencia tipo) {
    const TOcorrenciaRetorno* o = OcorrenciaDoTipo(tabela, tipo);
    return o ? std::string(o->descricao) : std::string();
}

std::string MetodoNaoImplementado(std::string_view classe, std::string_view operacao) {
    return "ESSE METODO " + std::string(classe) + " " + std::string(operacao) + " NÃO ESTÁ IMPLEMENTADO NESSA CLASSE";
}

std::string CalcularDigitosASBACE(std::string_view chave) {
    if (chave.empty()) throw EConvertError("Chave ASBACE vazia");
    for (char c : chave)
        if (c < '0' || c > '9') throw EConvertError("'" + std::string(chave) + "' não é um número válido");
    int soma = 0, peso = 2;
    for (auto it = chave.rbegin(); it != chave.rend(); ++it) {
        int produto = (*it - '0') * peso;
        if (produto > 9) produto -= 9;
        soma += produto;
        peso = peso == 2 ? 1 : 2;
    }
    int d1 = soma % 10 == 0 ? 0 : 10 - soma % 10;
    // A remainder of 1 has no second digit: the first is raised until one exists (at most ten tries).
    for (;;) {
        const std::string base = std::string(chave) + static_cast<char>('0' + d1);
        soma = 0;
        peso = 2;
        for (auto it = base.rbegin(); it != base.rend(); ++it) {
            soma += (*it - '0') * peso;
            peso = peso == 7 ? 2 : peso + 1;
        }
        const int resto = soma % 11;
        if (resto != 1) return std::string(1, static_cast<char>('0' + d1)) + (resto == 0 ? '0' : static_cast<char>('0' + 11 - resto));
        d1 = (d1 + 1) % 10;
    }
}

std::string ExibirASBACE(std::string_view chave) {
    if (chave.empty()) return std::string(6, ' ');
    std::string saida;
    for (std::size_t i = 0; i < chave.size(); i += 4) {
        if (!saida.empty()) saida += ' ';
        saida += chave.substr(i, 4);
    }
    return saida;
}

bool SoDigitos(std::string_view texto) noexcept {
    if (texto.empty()) return false;
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string CodigoEmissao240(TREVuResponEmissao emissao) {
    switch (emissao) {
    case TREVuResponEmissao::tbCliEmite: return "22";
    case TREVuResponEmissao::tbBancoReemite: return "41";
    case TREVuResponEmissao::tbBancoNaoReemite: return "52";
    default: return "11";
    }
}

TREVuBancoClass::TREVuBancoClass(TREVuBanco& owner) : m_banco(owner) {}

TREVuBancoClass::~TREVuBancoClass() = default;

TREVuBancoClass::TRestaurarIdentidade::TRestaurarIdentidade(TREVuBancoClass& layout)
    : m_layout(layout), m_numero(layout.m_numero), m_digito(layout.m_digito),
      m_numeroCorrespondente(layout.m_numeroCorrespondente), m_nome(layout.m_nome),
      m_tamanhoMaximoNossoNum(layout.m_tamanhoMaximoNossoNum), m_tamanhoAgencia(layout.m_tamanhoAgencia),
      m_tamanhoConta(layout.m_tamanhoConta), m_tamanhoCarteira(layout.m_tamanhoCarteira) {}

TREVuBancoClass::TRestaurarIdentidade::~TRestaurarIdentidade() {
    m_layout.m_numero = m_numero;
    m_layout.m_digito = m_digito;
    m_layout.m_numeroCorrespondente = m_numeroCorrespondente;
    m_layout.m_nome = std::move(m_nome);
    m_layout.m_tamanhoMaximoNossoNum = m_tamanhoMaximoNossoNum;
    m_layout.m_tamanhoAgencia = m_tamanhoAgencia;
    m_layout.m_tamanhoConta = m_tamanhoConta;
    m_layout.m_tamanhoCarteira = m_tamanhoCarteira;
}

void TREVuBancoClass::ConferirBancoRetorno(const std::string& numeroNoArquivo) const {
    if (StrToIntDef(Trim(numeroNoArquivo), -1) != m_numero)
        throw EREVuBoleto(Boleto().NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);
}

int TREVuBancoClass::RestoModulo11(const std::string& documento, int pesoInicial, int pesoFinal) {
    // A letter would enter the sum by its character code.
    if (!SoDigitos(documento)) throw EREVuBoleto("Cálculo do dígito sobre \"" + documento + "\": apenas dígitos");
    m_modulo.CalculoPadrao();
    m_modulo.MultiplicadorInicial = pesoInicial;
    m_modulo.MultiplicadorFinal = pesoFinal;
    m_modulo.Documento = documento;
    m_modulo.Calcular();
    return m_modulo.ModuloFinal();
}

std::string TREVuBancoClass::DigitoModulo10(const std::string& documento) {
    if (!SoDigitos(documento)) throw EREVuBoleto("Cálculo do dígito sobre \"" + documento + "\": apenas dígitos");
    m_modulo.CalculoPadrao();
    m_modulo.FormulaDigito = TREVuCalcDigFormula::frModulo10;
    m_modulo.MultiplicadorInicial = 1;
    m_modulo.MultiplicadorFinal = 2;
    m_modulo.MultiplicadorAtual = 2;
    m_modulo.Documento = documento;
    m_modulo.Calcular();
    return std::to_string(m_modulo.DigitoFinal());
}

std::string TREVuBancoClass::DigitoModulo11(int resto, std::string_view seUm) {
    if (resto == 0) return "0";
    if (resto == 1) return std::string(seUm);
    return std::to_string(11 - resto);
}

std::string TREVuBancoClass::DigitoRestoModulo11(const std::string& documento, std::string_view seDez) {
    const int resto = RestoModulo11(documento, 9, 2);
    return resto == 10 ? std::string(seDez) : std::to_string(resto);
}

std::string TREVuBancoClass::MontarCodigoBarrasConvenio(TREVuTitulo& ATitulo, const std::string& convenioENossoNumero,
                                                        const std::string& carteira) {
    return MontarCodigoBarrasCampoLivre(ATitulo, "000000" + convenioENossoNumero + carteira);
}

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

std::string TREVuBancoClass::CodigoMovimento240(TREVuTipoOcorrencia tipo) {
    using enum TREVuTipoOcorrencia;
    switch (tipo) {
    case toRemessaBaixar: return "02";
    case toRemessaConcederAbatimento: return "04";
    case toRemessaCancelarAbatimento: return "05";
    case toRemessaAlterarVencimento: return "06";
    case toRemessaConcederDesconto: return "07";
    case toRemessaCancelarDesconto: return "08";
    case toRemessaProtestar: return "09";
    default: return "01";
    }
}

std::string TREVuBancoClass::CodigoComando400(TREVuTipoOcorrencia tipo) {
    using enum TREVuTipoOcorrencia;
    switch (tipo) {
    case toRemessaBaixar: return "02";
    case toRemessaConcederAbatimento: return "04";
    case toRemessaCancelarAbatimento: return "05";
    case toRemessaAlterarVencimento: return "06";
    case toRemessaAlterarControleParticipante: return "07";
    case toRemessaAlterarNumeroControle: return "08";
    case toRemessaProtestar: return "09";
    case toRemessaCancelarInstrucaoProtestoBaixa:
    case toRemessaCancelarInstrucaoProtesto: return "10";
    case toRemessaDispensarJuros: return "11";
    case toRemessaAlterarNomeEnderecoSacado: return "12";
    case toRemessaOutrasOcorrencias: return "31";
    case toRemessaCancelarDesconto: return "32";
    default: return "01";
    }
}

TREVuTipoOcorrencia TREVuBancoClass::TipoComando400(int codigo) {
    using enum TREVuTipoOcorrencia;
    switch (codigo) {
    case 10: return toRemessaCancelarInstrucaoProtestoBaixa;
    case 11: return toRemessaDispensarJuros;
    case 12: return toRemessaAlterarNomeEnderecoSacado;
    case 31: return toRemessaOutrasOcorrencias;
    case 32: return toRemessaCancelarDesconto;
    default: return TipoComandoBasico400(codigo);
    }
}

TREVuTipoOcorrencia TREVuBancoClass::TipoComandoBasico400(int codigo) {
    using enum TREVuTipoOcorrencia;
    switch (codigo) {
    case 2: return toRemessaBaixar;
    case 4: return toRemessaConcederAbatimento;
    case 5: return toRemessaCancelarAbatimento;
    case 6: return toRemessaAlterarVencimento;
    case 7: return toRemessaAlterarControleParticipante;
    case 8: return toRemessaAlterarNumeroControle;
    case 9: return toRemessaProtestar;
    default: return toRemessaRegistrar;
    }
}

std::string TREVuBancoClass::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia) { return "01"; }

std::string TREVuBancoClass::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    return MontarCodigoBarrasCampoLivre(ATitulo, DefineCampoLivreCodigoBarras(ATitulo));
}

std::string TREVuBancoClass::MontarCodigoBarrasCampoLivre(TREVuTitulo& ATitulo, const std::string& campoLivre) {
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
    throw EREVuBoleto("CNAB 400 não implementado.");
}

std::string TREVuBancoClass::GerarRegistroTransacao240(TREVuTitulo&) { throw EREVuBoleto("CNAB 240 não implementado."); }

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

std::string TREVuBancoClass::PastaArquivoRemessa() const {
    const TREVuBoleto& boleto = Boleto();
    return IncludeTrailingPathDelimiter(boleto.DirArqRemessa.empty() ? ExecutableDir()
                                                                     : ResolvePath(boleto.DirArqRemessa));
}

std::string TREVuBancoClass::NomeArquivoRemessaLivre(const std::string& prefixo, int digitos, const std::string& sufixo,
                                                     int primeiro, bool semContadorAntes) {
    digitos = std::clamp(digitos, 1, 7);
    primeiro = std::clamp(primeiro, 0, 1);
    // The folder is read once: a seven-digit counter over a crowded folder must not cost one look-up
    // on the disk per number tried.
    const std::filesystem::path caminho(prefixo);
    const std::filesystem::path pasta = caminho.has_parent_path() ? caminho.parent_path() : std::filesystem::path(".");
    std::unordered_set<std::string> existentes;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec))
        existentes.insert(it->path().filename().string());
    const std::string inicio = caminho.filename().string();
    const auto livre = [&](const std::string& nome) { return existentes.count(inicio + nome) == 0; };
    if (semContadorAntes && livre(sufixo)) return prefixo + sufixo;
    long long limite = 1;
    for (int i = 0; i < digitos; ++i) limite *= 10;
    for (long long sequencia = primeiro; sequencia < limite; ++sequencia) {
        const std::string nome = PadLeft(std::to_string(sequencia), digitos, '0') + sufixo;
        if (livre(nome)) return prefixo + nome;
    }
    throw EREVuBoleto("Os nomes de arquivo de remessa do dia estão esgotados (" +
                      PadLeft(std::to_string(primeiro), digitos, '0') + " a " + std::to_string(limite - 1) + ") em " +
                      prefixo);
}

std::string TREVuBancoClass::CalcularNomeArquivoRemessa() {
    const std::string pasta = PastaArquivoRemessa();
    if (!Boleto().NomeArqRemessa.empty()) return pasta + Boleto().NomeArqRemessa;
    return NomeArquivoRemessaLivre(pasta + "cb" + FormatDateTime("ddmm", Date()), m_digitosSequencialArquivoRemessa,
                                   ".rem");
}

std::vector<std::pair<int, int>> TREVuBancoClass::CamposCaixaPreservada(const std::string&) const { return {}; }

std::vector<int> TREVuBancoClass::LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const {
    return {ALayout == TREVuLayoutRemessa::c240 ? 240 : 400};
}
