#include "fiscal/common/validators/REVuValidador.h"

#include "fiscal/common/validators/REVuValidadorIE.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool AllDigits(std::string_view s) { return std::all_of(s.begin(), s.end(), IsDigit); }
bool AllSame(std::string_view s) { return !s.empty() && s.find_first_not_of(s[0]) == std::string_view::npos; }

// A text filled with zeros in front to n characters, or cut to its first n.
std::string Fill(std::string_view s, std::size_t n)
{
    if (s.size() >= n) return std::string(s.substr(0, n));
    return std::string(n - s.size(), '0') + std::string(s);
}

std::string Digit(int d) { return std::string(1, static_cast<char>('0' + d)); }

const char* NomeDocto(TREVuValTipoDocto t)
{
    static constexpr std::array<const char*, 17> nomes{
        "CPF", "CNPJ", "UF", "Inscrição Estadual", "Número de Cheque", "PIS", "CEP", "Número de Cartão",
        "SUFRAMA", "GTIN", "Renavam", "E-Mail", "Carteira Nacional de Habilitação", "Prefixo do Código GTIN",
        "CAEPF", "Placa", "Número Cartão Nacional do SUS"};
    const auto i = static_cast<std::size_t>(t);
    return i < nomes.size() ? nomes[i] : "";
}

bool UFConhecida(std::string_view uf)
{
    static constexpr std::string_view ufs =
        ",AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,MG,PA,PB,PR,PE,PI,RJ,RN,RS,RO,RR,SC,SP,SE,TO,EX,";
    if (uf.find(',') != std::string_view::npos) return false;
    return ufs.find("," + std::string(uf) + ",") != std::string_view::npos;
}

struct TFaixaCEP {
    const char* De;
    const char* Ate;
    const char* UF;
};

constexpr TFaixaCEP kFaixasCEP[] = {
    {"01000000", "19999999", "SP"}, {"20000000", "28999999", "RJ"}, {"29000000", "29999999", "ES"},
    {"30000000", "39999999", "MG"}, {"40000000", "48999999", "BA"}, {"49000000", "49999999", "SE"},
    {"50000000", "56999999", "PE"}, {"57000000", "57999999", "AL"}, {"58000000", "58999999", "PB"},
    {"59000000", "59999999", "RN"}, {"60000000", "63999999", "CE"}, {"64000000", "64999999", "PI"},
    {"65000000", "65999999", "MA"}, {"66000000", "68899999", "PA"}, {"68900000", "68999999", "AP"},
    {"69000000", "69299999", "AM"}, {"69300000", "69399999", "RR"}, {"69400000", "69899999", "AM"},
    {"69900000", "69999999", "AC"}, {"70000000", "72799999", "DF"}, {"72800000", "72999999", "GO"},
    {"73000000", "73699999", "DF"}, {"73700000", "76799999", "GO"}, {"76800000", "76999999", "RO"},
    {"77000000", "77999999", "TO"}, {"78000000", "78899999", "MT"}, {"79000000", "79999999", "MS"},
    {"80000000", "87999999", "PR"}, {"88000000", "89999999", "SC"}, {"90000000", "99999999", "RS"},
};

// GS1 prefix ranges handed out to member organisations and the reserved ranges.
constexpr std::pair<int, int> kPrefixosGTIN[] = {
    {0, 139},   {200, 380}, {383, 383}, {385, 385}, {387, 387}, {389, 389}, {400, 440}, {450, 489},
    {490, 509}, {520, 521}, {528, 531}, {535, 535}, {539, 549}, {560, 560}, {569, 579}, {590, 590},
    {594, 594}, {599, 601}, {603, 604}, {608, 609}, {611, 611}, {613, 613}, {615, 616}, {618, 629},
    {640, 649}, {690, 709}, {729, 746}, {750, 750}, {754, 755}, {759, 771}, {773, 773}, {775, 775},
    {777, 780}, {784, 784}, {786, 786}, {789, 790}, {800, 850}, {858, 860}, {865, 865}, {867, 880},
    {884, 885}, {888, 888}, {890, 890}, {893, 893}, {896, 896}, {899, 919}, {930, 951}, {955, 955},
    {958, 958}, {960, 969}, {977, 984}, {990, 999},
};

// Characters an e-mail address may not hold (a space, accented letters and signs).
constexpr std::string_view kEmailProibidos =
    " àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*,;:\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³";

std::string OnlyAlnum(std::string_view s)
{
    std::string r;
    for (char c : s)
        if (IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) r += c;
    return r;
}

} // namespace

TREVuValidador::TREVuValidador() = default;

std::string TREVuValidador::Normalizar() const
{
    if (TipoDocto == TREVuValTipoDocto::docEmail) return Trim(m_documento);
    std::string r;
    for (char c : m_documento)
        if (IgnorarChar.find(c) == std::string::npos) r += c;
    return Trim(UpperCase(r));
}

void TREVuValidador::SetDocumento(std::string_view value)
{
    if (value == m_documento) return;
    m_documento = std::string(value);
    m_msgErro = "Função Validar não foi chamada";
    m_digitoCalculado.clear();
    m_doctoValidado = Normalizar();
}

void TREVuValidador::FillTo(std::size_t n)
{
    if (AjustarTamanho) m_doctoValidado = Fill(m_doctoValidado, n);
}

void TREVuValidador::Falha(std::string msg, std::string_view sufixo)
{
    if (ExibeDigitoCorreto && !sufixo.empty()) msg += std::string(sufixo) + m_digitoCalculado;
    m_msgErro = std::move(msg);
}

bool TREVuValidador::Validar()
{
    m_msgErro.clear();
    m_digitoCalculado.clear();
    m_doctoValidado = Normalizar();

    if (m_doctoValidado.empty()) {
        if (PermiteVazio) return true;
        m_msgErro = std::string(NomeDocto(TipoDocto)) + " não pode ser vazio.";
    } else {
        switch (TipoDocto) {
        case TREVuValTipoDocto::docCPF: ValidarCPF(); break;
        case TREVuValTipoDocto::docCNPJ: ValidarCNPJ(); break;
        case TREVuValTipoDocto::docUF: ValidarUF(); break;
        case TREVuValTipoDocto::docInscEst: ValidarIE(); break;
        case TREVuValTipoDocto::docNumCheque: ValidarCheque(); break;
        case TREVuValTipoDocto::docPIS: ValidarPIS(); break;
        case TREVuValTipoDocto::docCEP: ValidarCEP(); break;
        case TREVuValTipoDocto::docCartaoCredito: ValidarCartao(); break;
        case TREVuValTipoDocto::docSuframa: ValidarSuframa(); break;
        case TREVuValTipoDocto::docGTIN: ValidarGTIN(); break;
        case TREVuValTipoDocto::docRenavam: ValidarRenavam(); break;
        case TREVuValTipoDocto::docEmail: ValidarEmail(); break;
        case TREVuValTipoDocto::docCNH: ValidarCNH(); break;
        case TREVuValTipoDocto::docPrefixoGTIN: ValidarPrefixoGTIN(); break;
        case TREVuValTipoDocto::docCAEPF: ValidarCAEPF(); break;
        case TREVuValTipoDocto::docPlacaMercosul: ValidarPlaca(); break;
        case TREVuValTipoDocto::docCNS: ValidarCNS(); break;
        default: throw Exception("Tipo de documento informado inválido!");
        }
    }
    if (m_msgErro.empty()) return true;
    if (OnMsgErro) OnMsgErro(m_msgErro);
    if (RaiseExcept) throw Exception(m_msgErro);
    return false;
}

void TREVuValidador::ValidarCPF()
{
    FillTo(11);
    const std::string& d = m_doctoValidado;
    if (d.size() != 11 || !AllDigits(d)) {
        m_msgErro = "CPF deve ter 11 dígitos. (Apenas números)";
        return;
    }
    if (AllSame(d)) {
        m_msgErro = "CPF inválido !";
        return;
    }
    m_modulo.MultiplicadorInicial = 2;
    m_modulo.MultiplicadorFinal = 11;
    m_modulo.MultiplicadorAtual = 0;
    m_modulo.FormulaDigito = TREVuCalcDigFormula::frModulo11;
    m_modulo.Documento = d.substr(0, 9);
    m_modulo.Calcular();
    const std::string d1 = Digit(m_modulo.DigitoFinal());
    m_modulo.Documento = d.substr(0, 9) + d1;
    m_modulo.Calcular();
    m_digitoCalculado = d1 + Digit(m_modulo.DigitoFinal());
    if (m_digitoCalculado != d.substr(9, 2)) Falha("CPF inválido.", ".. Dígito calculado: ");
}

// The two check digits of a CNPJ-style number: the standard calculation over the first twelve
// characters, then over those twelve followed by the first digit.
static std::pair<int, int> DigitosCNPJ(TREVuCalcDigito& calc, const std::string& d)
{
    calc.CalculoPadrao();
    calc.Documento = d.substr(0, 12);
    calc.Calcular();
    const int d1 = calc.DigitoFinal();
    calc.Documento = d.substr(0, 12) + Digit(d1);
    calc.Calcular();
    return {d1, calc.DigitoFinal()};
}

void TREVuValidador::ValidarCNPJ()
{
    FillTo(14);
    const std::string& d = m_doctoValidado;
    const bool alnum = std::all_of(d.begin(), d.end(), [](char c) { return IsDigit(c) || IsUpperLetter(c); });
    if (d.size() != 14 || !alnum) {
        m_msgErro = "CNPJ deve ter 14 dígitos. (Apenas letras e números)";
        return;
    }
    if (d == "00000000000000") {
        m_msgErro = "CNPJ inválido.";
        return;
    }
    const auto [d1, d2] = DigitosCNPJ(m_modulo, d);
    m_digitoCalculado = Digit(d1) + Digit(d2);
    if (m_digitoCalculado != d.substr(12, 2)) Falha("CNPJ inválido.", ".. Digito calculado: ");
}

void TREVuValidador::ValidarUF()
{
    if (!UFConhecida(m_doctoValidado)) m_msgErro = "UF inválido: " + m_doctoValidado;
}

void TREVuValidador::ValidarIE()
{
    TIEResultado r = ValidarRegraIE(m_doctoValidado, Complemento, AjustarTamanho, ExibeDigitoCorreto);
    m_msgErro = std::move(r.MsgErro);
    m_digitoCalculado = std::move(r.DigitoCalculado);
    m_doctoValidado = std::move(r.DoctoValidado);
}

void TREVuValidador::ValidarCheque()
{
    const std::string& d = m_doctoValidado;
    if (!AllDigits(d)) {
        m_msgErro = "Digite apenas os números do Cheque";
        return;
    }
    m_modulo.CalculoPadrao();
    m_modulo.Documento = d.substr(0, d.size() - 1);
    m_modulo.Calcular();
    m_digitoCalculado = Digit(m_modulo.DigitoFinal());
    if (m_digitoCalculado != d.substr(d.size() - 1)) Falha("Número de Cheque inválido.", ".. Dígito correto: ");
}

void TREVuValidador::ValidarPIS()
{
    FillTo(11);
    const std::string& d = m_doctoValidado;
    if (d.size() != 11 || !AllDigits(d)) {
        m_msgErro = "PIS deve ter 11 dígitos. (Apenas números)";
        return;
    }
    m_modulo.CalculoPadrao();
    m_modulo.FormulaDigito = TREVuCalcDigFormula::frModulo10PIS;
    m_modulo.Documento = d.substr(0, 10);
    m_modulo.Calcular();
    m_digitoCalculado = Digit(m_modulo.DigitoFinal());
    if (m_digitoCalculado != d.substr(10, 1)) Falha("PIS inválido.", ".. Dígito calculado: ");
}

void TREVuValidador::ValidarCEP()
{
    if (AjustarTamanho) m_doctoValidado = Fill(Trim(m_doctoValidado), 8);
    const std::string& d = m_doctoValidado;
    if (d.size() != 8 || !AllDigits(d)) {
        m_msgErro = "CEP deve ter 8 dígitos. (Apenas números)";
        return;
    }
    Complemento = Trim(Complemento);
    if (!Complemento.empty() && !UFConhecida(Complemento)) {
        m_msgErro = "UF inválido: " + Complemento;
        return;
    }
    for (const auto& f : kFaixasCEP)
        if (d >= f.De && d <= f.Ate && (Complemento.empty() || Complemento == f.UF)) return;
    m_msgErro = Complemento.empty() ? std::string("CEP inválido !") : "CEP inválido para " + Complemento + " !";
}

void TREVuValidador::ValidarCartao()
{
    const std::string& d = m_doctoValidado;
    if (!AllDigits(d)) {
        m_msgErro = "Cartão deve ter apenas Números";
        return;
    }
    int soma = 0;
    for (std::size_t i = 0; i + 1 < d.size(); ++i) {
        const int p = (d[i] - '0') * (i % 2 == 0 ? 2 : 1);
        soma += p / 10 + p % 10;
    }
    m_digitoCalculado = Digit((10 - soma % 10) % 10);
    if (m_digitoCalculado != d.substr(d.size() - 1)) Falha("Numero do Cartão Inválido.", ".. Dígito calculado: ");
}

void TREVuValidador::ValidarSuframa()
{
    const std::string& d = m_doctoValidado;
    if (d.size() <= 8 || !AllDigits(d)) {
        m_msgErro = "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)";
        return;
    }
    m_modulo.CalculoPadrao();
    m_modulo.Documento = d.substr(0, 8);
    m_modulo.Calcular();
    m_digitoCalculado = Digit(m_modulo.DigitoFinal());
    if (m_digitoCalculado != d.substr(8, 1)) Falha("Número SUFRAMA inválido.", " Dígito calculado: ");
}

void TREVuValidador::ValidarGTIN()
{
    const std::string& d = m_doctoValidado;
    if (!AllDigits(d)) {
        m_msgErro = "Código GTIN inválido, o código GTIN deve conter somente números.";
        return;
    }
    if (d.size() != 8 && d.size() != 12 && d.size() != 13 && d.size() != 14) {
        m_msgErro = "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.";
        return;
    }
    const std::string corpo = Fill(d.substr(0, d.size() - 1), 13);
    int soma = 0;
    for (std::size_t p = 0; p < corpo.size(); ++p) soma += (corpo[p] - '0') * (p % 2 == 0 ? 3 : 1);
    m_digitoCalculado = Digit((10 - soma % 10) % 10);
    if (m_digitoCalculado != d.substr(d.size() - 1)) Falha("Código GTIN inválido.", " Dígito calculado: ");
}

void TREVuValidador::ValidarPrefixoGTIN()
{
    ValidarGTIN();
    if (!m_msgErro.empty()) return;
    const std::string d = Fill(Trim(m_doctoValidado), 14);
    const std::string prefixo = d.compare(0, 6, "000000") != 0 ? d.substr(1, 3) : d.substr(6, 3);
    const int p = std::stoi(prefixo);
    for (const auto& [de, ate] : kPrefixosGTIN)
        if (p >= de && p <= ate) return;
    m_msgErro = Format("Prefixo \"%d\" do GTIN \"%s\" informado inválido", {p, m_documento});
}

void TREVuValidador::ValidarRenavam()
{
    FillTo(11);
    const std::string& d = m_doctoValidado;
    if (d.size() != 11 || !AllDigits(d)) {
        m_msgErro = "RENAVAM deve ter 11 dígitos. (Apenas números)";
        return;
    }
    static constexpr std::string_view pesos = "3298765432";
    int soma = 0;
    for (std::size_t i = 0; i < 10; ++i) soma += (d[i] - '0') * (pesos[i] - '0');
    int digito = (soma * 10) % 11;
    if (digito == 10) digito = 0;
    m_digitoCalculado = Digit(digito);
    if (m_digitoCalculado != d.substr(10, 1)) Falha("RENAVAM inválido.", ".. Dígito calculado: ");
}

void TREVuValidador::ValidarEmail()
{
    const std::string& e = m_documento;
    if (Length(e) < 8) {
        m_msgErro = "e-mail não pode conter menos do que 8 caracteres!";
        return;
    }
    const std::size_t arroba = e.find('@');
    bool ok = arroba != std::string::npos && e.find('@', arroba + 1) == std::string::npos;
    ok = ok && e.find('.') != std::string::npos && e.find("..") == std::string::npos;
    ok = ok && e.front() != '.' && e.front() != '@' && e.back() != '.' && e.back() != '@';
    ok = ok && arroba > 0 && e[arroba - 1] != '.' && arroba + 1 < e.size() && e[arroba + 1] != '.';
    ok = ok && e.find('.', arroba + 1) != std::string::npos;
    if (ok) {
        const std::u32string proibidos = Utf8ToCodePoints(kEmailProibidos);
        for (char32_t c : Utf8ToCodePoints(e))
            if (proibidos.find(c) != std::u32string::npos) ok = false;
    }
    if (!ok) m_msgErro = "e-mail inválido!";
}

void TREVuValidador::ValidarCNH()
{
    const std::string& d = m_doctoValidado;
    if (d.size() != 11 || !AllDigits(d)) {
        m_msgErro = "C.N.H. deve ter 11 dígitos. (Apenas números)";
        return;
    }
    if (AllSame(d)) {
        m_msgErro = "C.N.H. não deve conter números repetidos !";
        return;
    }
    int s1 = 0, s2 = 0;
    for (int i = 0; i < 9; ++i) {
        s1 += (d[i] - '0') * (9 - i);
        s2 += (d[i] - '0') * (i + 1);
    }
    int d1 = s1 % 11, correcao = 0;
    if (d1 == 10) {
        d1 = 0;
        correcao = -2;
    }
    int d2 = s2 % 11 + correcao;
    if (d2 < 0) d2 += 11;
    if (d2 > 9) d2 = 0;
    m_digitoCalculado = Digit(d1) + Digit(d2);
    if (m_digitoCalculado != d.substr(9, 2)) m_msgErro = "C.N.H. Inválida !!";
}

void TREVuValidador::ValidarCAEPF()
{
    FillTo(14);
    const std::string& d = m_doctoValidado;
    if (d.size() != 14 || !AllDigits(d)) {
        m_msgErro = "CAEPF deve ter 14 dígitos. (Apenas números)";
        return;
    }
    if (d == "00000000000000") {
        m_msgErro = "CAEPF inválido.";
        return;
    }
    const auto [d1, d2] = DigitosCNPJ(m_modulo, d);
    int v = d1 * 10 + d2 + 12;
    if (v >= 100) v -= 100;
    m_digitoCalculado = Digit(v / 10) + Digit(v % 10);
    if (m_digitoCalculado != d.substr(12, 2)) Falha("CAEPF inválido.", ".. Digito calculado: ");
}

void TREVuValidador::ValidarPlaca()
{
    const std::string& d = m_doctoValidado;
    const bool alnum = std::all_of(d.begin(), d.end(), [](char c) { return IsDigit(c) || IsUpperLetter(c); });
    if (d.size() != 7 || !alnum) m_msgErro = "Placa deve ter 7 dígitos. (Somente letras e números)";
}

void TREVuValidador::ValidarCNS()
{
    FillTo(15);
    const std::string& d = m_doctoValidado;
    if (Length(d) != 15) {
        m_msgErro = "O número do Cartão Nacional do SUS deve ter 15 dígitos";
        return;
    }
    bool ok = false;
    if (d[0] == '1' || d[0] == '2') {
        const std::string base = d.substr(0, 11);
        m_modulo.MultiplicadorInicial = 5;
        m_modulo.MultiplicadorFinal = 15;
        m_modulo.MultiplicadorAtual = 0;
        m_modulo.FormulaDigito = TREVuCalcDigFormula::frModulo11;
        m_modulo.Documento = base;
        m_modulo.Calcular();
        const int s = m_modulo.SomaDigitos();
        const std::string esperado = (11 - s % 11 == 10) ? base + "001" + std::to_string(11 - (s + 2) % 11)
                                                         : base + "000" + Digit(m_modulo.DigitoFinal());
        ok = d == esperado;
    } else if (d[0] == '7' || d[0] == '8' || d[0] == '9') {
        m_modulo.MultiplicadorInicial = 1;
        m_modulo.MultiplicadorFinal = 15;
        m_modulo.MultiplicadorAtual = 0;
        m_modulo.FormulaDigito = TREVuCalcDigFormula::frModulo11;
        m_modulo.Documento = d;
        m_modulo.Calcular();
        ok = m_modulo.ModuloFinal() == 0;
    }
    if (!ok) m_msgErro = "O número do Cartão Nacional do SUS informado é inválido!";
}

std::string TREVuValidador::Formatar()
{
    const std::string d = Normalizar();
    switch (TipoDocto) {
    case TREVuValTipoDocto::docCPF: return FormatarCPF(d);
    case TREVuValTipoDocto::docCNPJ: return FormatarCNPJ(d);
    case TREVuValTipoDocto::docInscEst: return FormatarIE(d, Complemento);
    case TREVuValTipoDocto::docNumCheque: return FormatarCheque(d);
    case TREVuValTipoDocto::docPIS: return FormatarPIS(d);
    case TREVuValTipoDocto::docCEP: return FormatarCEP(d);
    case TREVuValTipoDocto::docSuframa: return FormatarSUFRAMA(d);
    case TREVuValTipoDocto::docCAEPF: return FormatarCAEPF(d);
    case TREVuValTipoDocto::docPlacaMercosul: return FormatarPlaca(d);
    default: return d;
    }
}

// --- One-call routines ---------------------------------------------------------------------------

std::string ValidarDocumento(TREVuValTipoDocto tipo, std::string_view documento, std::string_view complemento)
{
    TREVuValidador v;
    v.RaiseExcept = false;
    v.PermiteVazio = false;
    v.TipoDocto = tipo;
    v.SetDocumento(documento);
    v.Complemento = std::string(complemento);
    return v.Validar() ? std::string() : v.MsgErro();
}

std::string ValidarCPF(std::string_view documento) { return ValidarDocumento(TREVuValTipoDocto::docCPF, documento); }
std::string ValidarCNPJ(std::string_view documento) { return ValidarDocumento(TREVuValTipoDocto::docCNPJ, documento); }
std::string ValidarIE(std::string_view documento, std::string_view uf)
{
    return ValidarDocumento(TREVuValTipoDocto::docInscEst, documento, uf);
}
std::string ValidarGTIN(std::string_view documento) { return ValidarDocumento(TREVuValTipoDocto::docGTIN, documento); }
std::string ValidarPrefixoGTIN(std::string_view documento)
{
    return ValidarDocumento(TREVuValTipoDocto::docPrefixoGTIN, documento);
}
std::string ValidarUF(std::string_view documento) { return ValidarDocumento(TREVuValTipoDocto::docUF, documento); }

std::string ValidarEmail(std::string_view emails)
{
    char sep = 0;
    for (char c : {';', ',', '|'})
        if (emails.find(c) != std::string_view::npos) {
            sep = c;
            break;
        }
    if (sep == 0) return ValidarDocumento(TREVuValTipoDocto::docEmail, emails);

    // Split at the separator only; a double quote quotes an item (a doubled quote is one quote).
    std::vector<std::string> itens(1);
    bool quoted = false;
    for (std::size_t i = 0; i < emails.size(); ++i) {
        const char c = emails[i];
        if (c == '"') {
            if (quoted && i + 1 < emails.size() && emails[i + 1] == '"') {
                itens.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == sep && !quoted) {
            itens.emplace_back();
        } else {
            itens.back() += c;
        }
    }
    for (const std::string& item : itens) {
        std::string msg = ValidarDocumento(TREVuValTipoDocto::docEmail, item);
        if (!msg.empty()) return msg;
    }
    return {};
}

std::string ValidarCNPJouCPF(std::string_view documento)
{
    return OnlyAlnum(documento).size() > 11 ? ValidarCNPJ(documento) : ValidarCPF(documento);
}

std::string ApenasCNPJouCPFValido(std::string_view documento)
{
    return ValidarCNPJouCPF(documento).empty() ? OnlyAlnum(documento) : std::string();
}

// --- Display forms -------------------------------------------------------------------------------

std::string FormatarMascara(std::string_view texto, std::string_view mascara)
{
    const std::u32string t = Utf8ToCodePoints(Trim(texto));
    const std::u32string m = Utf8ToCodePoints(mascara);
    std::u32string r(m.size(), U' ');
    std::size_t next = t.size();
    for (std::size_t i = m.size(); i-- > 0;) {
        if (m[i] == U'*') {
            r[i] = next > 0 ? t[--next] : U'0';
        } else {
            r[i] = m[i];
        }
    }
    std::string out;
    for (char32_t c : r) out += CodePointToUtf8(c);
    return out;
}

std::string FormatarCPF(std::string_view documento)
{
    return FormatarMascara(Fill(OnlyNumber(documento), 11), "***.***.***-**");
}

std::string FormatarCNPJ(std::string_view documento)
{
    return FormatarMascara(Fill(OnlyAlnum(documento), 14), "**.***.***/****-**");
}

std::string FormatarCAEPF(std::string_view documento)
{
    return FormatarMascara(Fill(OnlyNumber(documento), 14), "***.***.***/***-**");
}

std::string FormatarCNPJouCPF(std::string_view documento)
{
    const std::string a = OnlyAlnum(documento);
    if (a.size() == 11) return FormatarCPF(a);
    if (a.size() == 14) return FormatarCNPJ(a);
    return std::string(documento);
}

std::string FormatarPlaca(std::string_view placa)
{
    const std::string p = UpperCase(Trim(placa));
    return Copy(p, 1, 3) + "-" + Copy(p, 4, 4);
}

std::string FormatarCheque(std::string_view cheque)
{
    const std::string c = Fill(Trim(cheque), 7);
    return c.substr(0, 6) + "-" + c.substr(6, 1);
}

std::string FormatarPIS(std::string_view pis)
{
    const std::string p = Fill(Trim(pis), 11);
    return p.substr(0, 2) + "." + p.substr(2, 5) + "." + p.substr(7, 3) + "." + p.substr(10, 1);
}

std::string FormatarCEP(std::string_view cep)
{
    std::string c = OnlyNumber(cep);
    if (c.size() < 5) c = Fill(c, 5);
    if (c.size() == 5) c += "000";
    else c = Fill(c, 8);
    return c.substr(0, 5) + "-" + c.substr(5, 3);
}

std::string FormatarCEPInteiro(int cep) { return FormatarCEP(std::to_string(cep)); }

std::string FormatarSUFRAMA(std::string_view suframa) { return std::string(suframa); }

std::string FormatarFone(std::string_view fone, std::string_view ddd)
{
    std::string n = OnlyNumber(fone);
    if (n.empty()) return {};
    const bool comZero = n[0] == '0';
    const std::size_t primeiro = n.find_first_not_of('0');
    n = primeiro == std::string::npos ? std::string("0") : n.substr(primeiro);
    if (n == "0") return {};
    if (n.size() <= 9 && !ddd.empty()) n = std::string(ddd.substr(0, 2)) + n;
    if (n.size() > 12) {
        std::string resto = n.substr(2);
        const std::size_t p = resto.find_first_not_of('0');
        resto = p == std::string::npos ? std::string() : resto.substr(p);
        n = n.substr(0, 2) + resto;
    }
    const std::size_t c = n.size();
    std::string_view mascara;
    if (c < 9) mascara = "****-****";
    else if (c == 9) mascara = "*****-****";
    else if (c == 10) mascara = (comZero && n.substr(1, 2) == "00") ? "****-***-****" : "(**)****-****";
    else if (c == 11) mascara = "(**)*****-****";
    else if (c == 12) mascara = "+**(**)****-****";
    else mascara = "+**(**)*****-****";
    return FormatarMascara(n, mascara);
}
