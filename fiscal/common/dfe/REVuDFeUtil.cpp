#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "fiscal/common/validators/REVuValidador.h"

#include "platform/crypto/Digest.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), IsDigit);
}

// Digits of a text as a number; any other character is a conversion error.
long long DigitsToNumber(std::string_view s)
{
    if (s.empty() || !AllDigits(s))
        throw EConvertError("'" + std::string(s) + "' não é um número válido");
    long long v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

// Characters [pos, pos+len) of 1-based position, shorter near the end.
std::string_view Mid(std::string_view s, std::size_t pos1, std::size_t len)
{
    if (pos1 == 0 || pos1 > s.size())
        return {};
    return s.substr(pos1 - 1, len);
}

long long MidNumber(std::string_view s, std::size_t pos1, std::size_t len)
{
    const std::string_view part = Mid(s, pos1, len);
    if (part.empty() || !AllDigits(part))
        return 0;
    return DigitsToNumber(part);
}

// `v` with leading zeros, keeping the leftmost digits when it is longer than `width`.
std::string Zeros(long long v, std::size_t width)
{
    std::string s = std::to_string(v < 0 ? 0 : v);
    if (s.size() < width)
        s.insert(0, width - s.size(), '0');
    return s.substr(0, width);
}

std::string LettersAndDigits(std::string_view s)
{
    std::string out;
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

long long PowerOfTen(int n)
{
    long long v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

constexpr std::array<long long, 20> kProibidos8 = {
    0, 11111111, 22222222, 33333333, 44444444, 55555555, 66666666, 77777777, 88888888, 99999999,
    12345678, 23456789, 34567890, 45678901, 56789012, 67890123, 78901234, 89012345, 90123456, 1234567};
constexpr std::array<long long, 20> kProibidos7 = {
    0, 1111111, 2222222, 3333333, 4444444, 5555555, 6666666, 7777777, 8888888, 9999999,
    1234567, 2345678, 3456789, 4567890, 5678901, 6789012, 7890123, 8901234, 9012345, 123456};

// The emitter document of a key already reduced to its digits.
std::string CNPJCPFDaChave(std::string_view chave)
{
    const std::string modelo(Mid(chave, 21, 2));
    const long long serie = MidNumber(chave, 23, 3);
    const long long tpEmis = MidNumber(chave, 35, 1);
    bool cpf = false;
    if (modelo == "55" || modelo == "65") {
        if (tpEmis == 3)
            cpf = Mid(chave, 30, 1) == "2";
        else
            cpf = serie >= 910 && serie <= 969;
    } else if (modelo == "57") {
        cpf = tpEmis == 3;
    } else if (modelo == "58") {
        cpf = serie >= 920 && serie <= 969;
    }
    return std::string(cpf ? Mid(chave, 10, 11) : Mid(chave, 7, 14));
}

bool ChaveValida(std::string_view chave)
{
    try {
        if (chave.size() != 44 || !AllDigits(chave))
            return false;
        int dv = 0;
        if (!CalcularDigitoChave(chave.substr(0, 43), dv) || dv != chave[43] - '0')
            return false;
        if (!ValidarCodigoUF(static_cast<int>(DigitsToNumber(chave.substr(0, 2)))))
            return false;
        if (!ValidarAAMM(chave.substr(2, 4)))
            return false;
        const std::string doc = CNPJCPFDaChave(chave);
        return doc.size() == 11 ? ValidarCPFDFe(doc) : ValidarCNPJDFe(doc);
    } catch (const std::exception&) {
        return false;
    }
}

constexpr std::array<int, 9> kMunicipiosEspeciais = {2201919, 2202251, 2201988, 2611533, 3117836,
                                                     3152131, 4305871, 5203939, 5203962};

// The seventh digit of a municipality code from its first six.
int DigitoMunicipio(std::string_view seis)
{
    int soma = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        int p = (seis[i] - '0') * (i % 2 == 0 ? 1 : 2);
        soma += p > 9 ? p / 10 + p % 10 : p;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

constexpr std::array<int, 254> kPaises = {
    9946, 132,  7560, 175,  230,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,  736,
    779,  809,  9950, 817,  833,  850,  876,  884,  2291, 906,  973,  990,  981,  1015, 1058, 1082, 1112, 310,
    1155, 1198, 1279, 1457, 1414, 1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635, 5118, 7412, 1651, 1694,
    1732, 1775, 8885, 1830, 1872, 1902, 1937, 1961, 1988, 1953, 1996, 2003, 2321, 7838, 2356, 2402, 6874, 2445,
    2399, 2437, 2470, 2461, 2453, 2496, 2518, 7544, 2534, 2550, 2593, 8702, 2674, 2712, 1619, 2755, 2810, 2852,
    2895, 2917, 2933, 2976, 3018, 3050, 3093, 3131, 3174, 1504, 3379, 3255, 3298, 3344, 3310, 3417, 3450, 3514,
    3557, 3573, 3611, 3654, 3727, 3697, 3751, 3794, 3832, 3867, 3913, 3999, 1508, 3964, 4030, 4111, 4200, 4235,
    4260, 4278, 4316, 4340, 4383, 4405, 4421, 4456, 4472, 4499, 4502, 4525, 4553, 4588, 4618, 4642, 4677, 3595,
    4723, 4740, 4766, 4774, 4855, 4880, 4885, 4936, 930,  4995, 4901, 5053, 4944, 4952, 4979, 4985, 5010, 5070,
    5088, 5177, 5215, 5258, 5282, 5312, 5355, 5380, 5428, 5487, 5568, 9970, 5665, 5738, 5754, 5780, 5800, 5452,
    5762, 5860, 5894, 5932, 5991, 6033, 6114, 6076, 9903, 6238, 6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769,
    6858, 6781, 6777, 6904, 6912, 6971, 7102, 7153, 6955, 6980, 6998, 699,  7005, 7200, 7056, 7285, 7358, 7370,
    7315, 7447, 7480, 7501, 7595, 7600, 7641, 7676, 7706, 7722, 7765, 7803, 7919, 7820, 7951, 8001, 8109, 8052,
    8150, 8206, 8230, 8249, 8273, 8281, 8311, 8338, 8451, 8478, 5517, 8486, 8508, 8583, 8630, 8664, 8737, 8907,
    6653, 8958};

constexpr std::pair<int, int> kCListServ[] = {
    {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},   {701, 713},
    {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104}, {1201, 1217}, {1302, 1305},
    {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706}, {1708, 1724}, {1801, 1801}, {1901, 1901},
    {2001, 2003}, {2101, 2101}, {2201, 2201}, {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601},
    {2701, 2701}, {2801, 2801}, {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301},
    {3401, 3401}, {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001}};

int AnoCorrente2(TDateTime hoje) { return YearOf(hoje) % 100; }

bool AnoProximo(int ano2, int corrente2, int margem)
{
    int d = std::abs(ano2 - corrente2);
    d = std::min(d, 100 - d);  // across a century turn
    return d <= margem;
}

} // namespace

// --- Access key ------------------------------------------------------------------------------------

std::string RemoverPrefixoChave(std::string_view chave)
{
    for (std::size_t i = 0; i + 1 < chave.size(); ++i)
        if (IsDigit(chave[i]) && IsDigit(chave[i + 1]))
            return std::string(chave.substr(i));
    return {};
}

std::string GerarChaveAcesso(int cUF, std::string_view cnpjCpf, int serie, TDateTime emissao, long long numero,
                             int tpEmis, long long codigo, int modelo, int digitoSite)
{
    if (codigo == -1)
        codigo = 0;
    else if (codigo == 0)
        codigo = GerarCodigoDFe(numero, 8);
    else if (codigo < -1)
        codigo = 0;

    int ano = 0, mes = 0, dia = 0;
    DecodeDate(emissao, ano, mes, dia);
    std::string doc = LettersAndDigits(cnpjCpf);
    if (doc.size() < 14)
        doc.insert(0, 14 - doc.size(), '0');
    doc = doc.substr(0, 14);

    std::string chave = Zeros(cUF, 2) + Zeros(ano % 100, 2) + Zeros(mes, 2) + doc + Zeros(modelo, 2) +
                        Zeros(serie, 3) + Zeros(numero, 9) + Zeros(tpEmis, 1);
    if (digitoSite == -1)
        chave += Zeros(codigo, 8);
    else
        chave += Zeros(digitoSite, 1) + Zeros(codigo, 7);
    int dv = 0;
    CalcularDigitoChave(chave, dv);
    return chave + std::to_string(dv);
}

long long GerarCodigoDFe(long long numero, int digitos)
{
    const long long limite = PowerOfTen(digitos) - 1;  // draws stay below the all-nines number
    const std::uint64_t teto = UINT64_MAX - UINT64_MAX % static_cast<std::uint64_t>(limite);
    for (;;) {
        const std::string bytes = crypto::RandomBytes(8);
        std::uint64_t v = 0;
        for (unsigned char b : bytes)
            v = (v << 8) | b;
        if (v >= teto)
            continue;  // keeps the draw uniform
        const auto codigo = static_cast<long long>(v % static_cast<std::uint64_t>(limite));
        if (ValidarCodigoDFe(codigo, numero, digitos))
            return codigo;
    }
}

bool ValidarCodigoDFe(long long codigo, long long numero, int digitos)
{
    if (codigo == numero)
        return false;
    const auto& proibidos = digitos == 7 ? kProibidos7 : kProibidos8;
    return std::find(proibidos.begin(), proibidos.end(), codigo) == proibidos.end();
}

std::string FormatarChaveAcesso(std::string_view chave)
{
    std::string s = RemoverPrefixoChave(chave);
    if (s.empty())
        s = std::string(chave);
    std::string out;
    for (std::size_t i = 0; i < s.size(); i += 4) {
        if (!out.empty())
            out += ' ';
        out += s.substr(i, 4);
    }
    return out;
}

int ExtrairUFChaveAcesso(std::string_view chave)
{
    return static_cast<int>(MidNumber(RemoverPrefixoChave(chave), 1, 2));
}

std::string ExtrairModeloChaveAcesso(std::string_view chave)
{
    return std::string(Mid(RemoverPrefixoChave(chave), 21, 2));
}

long long ExtrairSerieChaveAcesso(std::string_view chave)
{
    const std::string s = RemoverPrefixoChave(chave);
    return MidNumber(s, 23, Mid(s, 21, 2) == "59" ? 9 : 3);
}

int ExtrairTipoEmissaoChaveAcesso(std::string_view chave)
{
    const std::string s = RemoverPrefixoChave(chave);
    return Mid(s, 21, 2) == "59" ? 0 : static_cast<int>(MidNumber(s, 35, 1));
}

long long ExtrairCodigoChaveAcesso(std::string_view chave)
{
    const std::string s = RemoverPrefixoChave(chave);
    const std::string_view modelo = Mid(s, 21, 2);
    if (modelo == "59")
        return MidNumber(s, 38, 6);
    if (modelo == "62" || modelo == "66" || modelo == "99")
        return MidNumber(s, 37, 7);
    return MidNumber(s, 36, 8);
}

int ExtrairDigitoChaveAcesso(std::string_view chave)
{
    const std::string s = RemoverPrefixoChave(chave);
    return s.empty() ? 0 : static_cast<int>(MidNumber(s, s.size(), 1));
}

std::string ExtrairCNPJCPFChaveAcesso(std::string_view chave)
{
    return CNPJCPFDaChave(RemoverPrefixoChave(chave));
}

bool ValidarChave(std::string_view chave)
{
    return ChaveValida(RemoverPrefixoChave(chave));
}

bool ValidarChaveNumerica(std::string_view chave)
{
    return ChaveValida(OnlyNumber(chave));
}

bool CalcularDigitoChave(std::string_view chave43, int& digito)
{
    if (chave43.size() != 43 || !AllDigits(chave43))
        return false;
    int soma = 0;
    int peso = 2;
    for (std::size_t i = chave43.size(); i-- > 0;) {
        soma += (chave43[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    digito = resto <= 1 ? 0 : 11 - resto;
    return true;
}

// --- Code checks -----------------------------------------------------------------------------------

bool ValidarCodigoUF(int codigo)
{
    return (codigo >= 11 && codigo <= 17) || (codigo >= 21 && codigo <= 29) || (codigo >= 31 && codigo <= 33) ||
           codigo == 35 || (codigo >= 41 && codigo <= 43) || (codigo >= 50 && codigo <= 53) || codigo == 90 ||
           codigo == 91;
}

bool ValidarSiglaUF(std::string_view sigla)
{
    static constexpr std::array<std::string_view, 28> kSiglas = {
        "AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
        "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};
    return std::find(kSiglas.begin(), kSiglas.end(), sigla) != kSiglas.end();
}

int ValidarCodigoPais(int codigo)
{
    if (codigo < 0)
        throw EConvertError("'" + std::to_string(codigo) + "' não é um código de país válido");
    const std::string s = std::to_string(codigo);
    const std::string quatro = s.size() >= 4 ? s.substr(s.size() - 4) : std::string(4 - s.size(), '0') + s;
    const int ultimos = std::stoi(quatro);
    if (std::find(kPaises.begin(), kPaises.end(), ultimos) != kPaises.end())
        return 1;
    const int r = ((quatro[0] - '0') * 4 + (quatro[1] - '0') * 3 + (quatro[2] - '0') * 2) % 11;
    const int d = quatro[3] - '0';
    if (((r == 0 || r == 1) && d == 0) || 11 - r == d)
        return 0;
    return -1;
}

bool ValidarCodigoMunicipio(int codigo)
{
    if (codigo == 9999999)
        return true;
    for (int especial : kMunicipiosEspeciais)
        if (codigo / 10 == especial / 10)
            return codigo == especial;
    if (codigo < 1000000 || codigo > 9999999)
        return false;
    const std::string s = std::to_string(codigo);
    if (!ValidarCodigoUF(std::stoi(s.substr(0, 2))) || s.substr(2, 4) == "0000")
        return false;
    return DigitoMunicipio(s) == s[6] - '0';
}

std::string CompletarCodigoMunicipio(std::string_view codigo)
{
    if (codigo == "9999999")
        return std::string(codigo);
    if (codigo.size() >= 6) {
        for (int especial : kMunicipiosEspeciais) {
            const std::string e = std::to_string(especial);
            if (codigo.substr(0, 6) == e.substr(0, 6))
                return e;
        }
    }
    if (codigo.size() > 5) {
        const std::string_view seis = codigo.substr(0, 6);
        DigitsToNumber(seis);  // letters are a conversion error
        if (ValidarCodigoUF(static_cast<int>(DigitsToNumber(seis.substr(0, 2)))) && seis.substr(2, 4) != "0000")
            return std::string(seis) + std::to_string(DigitoMunicipio(seis));
    }
    return "Codigo Invalido";
}

bool ValidarAAMM(std::string_view aamm)
{
    if (aamm.size() != 4 || !AllDigits(aamm))
        return false;
    const int mes = (aamm[2] - '0') * 10 + (aamm[3] - '0');
    return mes >= 1 && mes <= 12;
}

bool ValidarCListServ(int codigo)
{
    return std::any_of(std::begin(kCListServ), std::end(kCListServ),
                       [codigo](const auto& faixa) { return codigo >= faixa.first && codigo <= faixa.second; });
}

bool ValidarModeloNFRef(std::string_view modelo, double versao)
{
    const std::string m = Trim(modelo);
    const int n = StrToIntDef(m, -1);
    if (versao < 4.0 - 1e-9)
        return n == 1;
    return n == 1 || n == 2;
}

bool ValidarNRE(std::string_view nre, TDateTime hoje)
{
    if (nre.empty() || nre == "000000000000")
        return true;
    if (nre.size() != 12 || !AllDigits(nre))
        return false;
    const int ano = static_cast<int>(DigitsToNumber(nre.substr(0, 2)));
    const int seq = static_cast<int>(DigitsToNumber(nre.substr(9, 3)));
    return AnoProximo(ano, AnoCorrente2(hoje), 1) && seq >= 1 && seq <= 999;
}

bool ValidarNDraw(std::string_view nDraw, TDateTime hoje)
{
    std::string s = OnlyNumber(nDraw);
    if (s.size() == 11)
        s = s.substr(2);
    if (s.size() != 9)
        return false;
    const int ano = static_cast<int>(DigitsToNumber(s.substr(0, 2)));
    return AnoProximo(ano, AnoCorrente2(hoje), 2) && Modulo11(s.substr(0, 8), 2, 9) == s.substr(8, 1);
}

bool ValidarNRECOPI(std::string_view nRecopi)
{
    const std::string s = OnlyNumber(nRecopi);
    if (s.size() != 20)
        return false;
    return Modulo11(s.substr(0, 18), 1, 18) == s.substr(18, 1) && Modulo11(s.substr(0, 19), 1, 19) == s.substr(19, 1);
}

bool ValidarNVE(std::string_view nve)
{
    if (nve.size() != 6)
        return false;
    auto letra = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    return letra(nve[0]) && letra(nve[1]) && AllDigits(nve.substr(2));
}

bool ValidarISUF(std::string_view isuf)
{
    const std::string s = OnlyNumber(isuf);
    if (s.size() < 9)
        return false;
    int soma = 0;
    for (int i = 0; i < 8; ++i)
        soma += (s[i] - '0') * (9 - i);
    int d = 11 - soma % 11;
    if (d > 9)
        d = 0;
    return d == s[8] - '0';
}

bool ValidarNumeros(std::string_view s)
{
    return !s.empty() && AllDigits(s);
}

bool ValidarCNPJDFe(std::string_view cnpj) { return ValidarCNPJ(cnpj).empty(); }
bool ValidarCPFDFe(std::string_view cpf) { return ValidarCPF(cpf).empty(); }

bool ValidarCNPJouCPFDFe(std::string_view documento)
{
    const std::string doc = LettersAndDigits(documento);
    return doc.size() > 11 ? ValidarCNPJDFe(doc) : ValidarCPFDFe(doc);
}

bool ValidarIEDFe(std::string_view ie, std::string_view uf) { return ValidarIE(ie, uf).empty(); }
bool ValidarGTINDFe(std::string_view gtin) { return ValidarGTIN(gtin).empty(); }
bool ValidarPrefixoGTINDFe(std::string_view gtin) { return ValidarPrefixoGTIN(gtin).empty(); }

// --- Text helpers ----------------------------------------------------------------------------------

namespace {
std::string ZeroFill(std::string_view numero, std::size_t width)
{
    std::string s = Trim(numero);
    if (s.size() < width)
        s.insert(0, width - s.size(), '0');
    return s.substr(0, width);
}
} // namespace

std::string FormatarNumeroDocumentoFiscal(std::string_view numero)
{
    const std::string s = ZeroFill(numero, 9);
    return s.substr(0, 3) + "." + s.substr(3, 3) + "." + s.substr(6, 3);
}

std::string FormatarNumeroDocumentoFiscalNFSe(std::string_view numero)
{
    const std::string s = ZeroFill(numero, 15);
    return s.substr(0, 4) + "." + s.substr(4);
}

std::string AjustarNroLogradouro(bool ajustar, std::string_view numero)
{
    std::string s = Trim(numero);
    if (ajustar && ValidarNumeros(s)) {
        if (s.size() == 1)
            s = "00" + s;
        else if (s.size() == 2)
            s = "0" + s;
    }
    return s;
}

std::string CalcularHashCSRT(std::string_view csrt, std::string_view chave)
{
    return crypto::Base64Encode(crypto::SHA1(std::string(csrt) + std::string(chave)));
}

bool XmlEstaAssinado(std::string_view xml)
{
    return LowerCase(xml).find("<signature") != std::string::npos;
}

std::string ExtraiURI(std::string_view xml, std::string_view docElement, std::string_view idAttr)
{
    if (idAttr.empty())
        idAttr = "Id";
    std::size_t inicio = 0;
    if (!docElement.empty()) {
        inicio = xml.find("<" + std::string(docElement));
        if (inicio == std::string_view::npos)
            return {};
    }
    const std::size_t attr = xml.find(std::string(idAttr) + "=", inicio);
    if (attr == std::string_view::npos)
        return {};
    const std::size_t aspa1 = xml.find('"', attr + 2);
    if (aspa1 == std::string_view::npos)
        throw EREVuDFeException("Não encontrei inicio do URI: aspas inicial");
    const std::size_t aspa2 = xml.find('"', aspa1 + 1);
    if (aspa2 == std::string_view::npos)
        throw EREVuDFeException("Não encontrei inicio do URI: aspas final");
    return std::string(xml.substr(aspa1 + 1, aspa2 - aspa1 - 1));
}

namespace {

// Position of the first element named `tag` (any prefix, any case) at or after `from`; `fim` is
// set past the end of its opening tag.
std::size_t AcharAbertura(const std::string& baixo, const std::string& tag, std::size_t from, std::size_t& fim)
{
    for (std::size_t p = baixo.find('<', from); p != std::string::npos; p = baixo.find('<', p + 1)) {
        std::size_t nome = p + 1;
        if (nome < baixo.size() && (baixo[nome] == '/' || baixo[nome] == '?' || baixo[nome] == '!'))
            continue;
        std::size_t q = nome;
        while (q < baixo.size() && baixo[q] != '>' && baixo[q] != '/' && !std::isspace(static_cast<unsigned char>(baixo[q])))
            ++q;
        std::string_view n(baixo.data() + nome, q - nome);
        if (const auto c = n.find(':'); c != std::string_view::npos)
            n = n.substr(c + 1);
        if (n == tag) {
            const std::size_t gt = baixo.find('>', q);
            if (gt == std::string::npos)
                return std::string::npos;
            fim = gt + 1;
            return p;
        }
    }
    return std::string::npos;
}

// Position of the closing tag of `tag` (any prefix, any case) at or after `from`; `fim` past it.
std::size_t AcharFechamento(const std::string& baixo, const std::string& tag, std::size_t from, std::size_t& fim)
{
    for (std::size_t p = baixo.find("</", from); p != std::string::npos; p = baixo.find("</", p + 2)) {
        const std::size_t gt = baixo.find('>', p);
        if (gt == std::string::npos)
            return std::string::npos;
        std::string_view n(baixo.data() + p + 2, gt - p - 2);
        if (const auto c = n.find(':'); c != std::string_view::npos)
            n = n.substr(c + 1);
        if (Trim(n) == tag) {
            fim = gt + 1;
            return p;
        }
    }
    return std::string::npos;
}

} // namespace

std::string ObterDFeXML(std::string_view xml, std::string_view tag, std::string_view ns)
{
    std::string declaracao;
    if (xml.substr(0, 5) == "<?xml") {
        const std::size_t fim = xml.find("?>");
        if (fim != std::string_view::npos)
            declaracao = std::string(xml.substr(0, fim + 2));
    }
    std::string resultado;
    const std::string tagText(tag);
    const std::size_t direto = xml.find("<" + tagText + " xmlns");
    if (direto != std::string_view::npos) {
        const std::string fecha = "</" + tagText + ">";
        const std::size_t f = xml.find(fecha, direto);
        if (f != std::string_view::npos)
            resultado = std::string(xml.substr(direto, f + fecha.size() - direto));
    }
    if (resultado.empty()) {
        const std::string baixo = LowerCase(xml);
        const std::string tagBaixo = LowerCase(tag);
        std::size_t fimAbre = 0, fimFecha = 0;
        const std::size_t abre = AcharAbertura(baixo, tagBaixo, 0, fimAbre);
        if (abre != std::string::npos) {
            const std::size_t fecha = AcharFechamento(baixo, tagBaixo, fimAbre, fimFecha);
            if (fecha != std::string::npos)
                resultado = "<" + tagText + " xmlns=\"" + std::string(ns) + "\">" +
                            std::string(xml.substr(fimAbre, fecha - fimAbre)) + "</" + tagText + ">";
        }
    }
    if (resultado.empty())
        return {};
    return declaracao + resultado;
}

int PosDesde(std::string_view sub, std::string_view s, int offset)
{
    if (offset < 1)
        offset = 1;
    if (static_cast<std::size_t>(offset) > s.size() + 1)
        return 0;
    const std::size_t p = s.find(sub, static_cast<std::size_t>(offset - 1));
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

bool PareceTextoIni(std::string_view s)
{
    return s.find('[') != std::string_view::npos && s.find(']') != std::string_view::npos &&
           s.find('=') != std::string_view::npos;
}

bool PareceTextoJson(std::string_view s)
{
    const std::string t = Trim(s);
    return !t.empty() && (t.front() == '{' || t.front() == '[');
}

bool PareceNomeArquivo(std::string_view s)
{
    const std::string t = Trim(s);
    return !t.empty() && t.size() <= 254 && t.front() != '<' && !PareceTextoIni(t) && !PareceTextoJson(t);
}

std::string LerIniArquivoOuString(const std::string& textoOuArquivo)
{
    if (PareceTextoIni(textoOuArquivo)) return textoOuArquivo;
    if (!PareceNomeArquivo(textoOuArquivo)) throw Exception("String INI informada não é válida.");
    const std::string arquivo = Trim(textoOuArquivo);
    if (!FileExists(arquivo)) throw Exception("Arquivo: " + arquivo + " não encontrado.");
    return ReadTextFile(arquivo);
}
