#include "fiscal/common/dfe/REVuXmlBase.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

constexpr std::string_view kNsDSig = "http://www.w3.org/2000/09/xmldsig#";
constexpr std::string_view kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr std::string_view kExcC14N = "http://www.w3.org/2001/10/xml-exc-c14n#";
constexpr std::string_view kEnveloped = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
constexpr std::string_view kRsaSha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
constexpr std::string_view kSha1 = "http://www.w3.org/2000/09/xmldsig#sha1";
constexpr std::string_view kRsaSha256 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
constexpr std::string_view kSha256 = "http://www.w3.org/2001/04/xmlenc#sha256";
constexpr std::string_view kRsaSha512 = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512";
constexpr std::string_view kSha512 = "http://www.w3.org/2001/04/xmlenc#sha512";

std::string S(std::string_view v) { return std::string(v); }

std::string Replace(std::string_view s, std::string_view from, std::string_view to)
{
    return StringReplace(s, from, to, rfReplaceAll);
}

bool IsDigits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "%02d" and "%04d" of the parts of a date, written digit by digit (printf for anything else).
std::string Pad2(int v)
{
    if (v >= 0 && v <= 99) return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}
std::string Pad4(int v)
{
    if (v >= 0 && v <= 9999)
        return {static_cast<char>('0' + v / 1000), static_cast<char>('0' + v / 100 % 10),
                static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
    char b[16];
    std::snprintf(b, sizeof b, "%04d", v);
    return b;
}

// Trim without a copy (the same blanks: every character up to the space).
void AparaNoLugar(std::string& s)
{
    std::size_t fim = s.size();
    while (fim > 0 && static_cast<unsigned char>(s[fim - 1]) <= ' ') --fim;
    s.resize(fim);
    std::size_t inicio = 0;
    while (inicio < s.size() && static_cast<unsigned char>(s[inicio]) <= ' ') ++inicio;
    s.erase(0, inicio);
}

// `s` left-padded with "0" to `minimo` characters, in place.
void ZeroFillNoLugar(std::string& s, int minimo)
{
    if (minimo <= 0) return;
    bool ascii = true;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    const int n = ascii ? static_cast<int>(s.size()) : Length(s);
    if (n < minimo) s.insert(0, static_cast<std::size_t>(minimo - n), '0');
}


// The raw value of c.RoundTo(casas, HalfUp) for casas below 4 (halves away from zero), in 64 bits:
// every amount of a document goes through here, and the general rounding divides in 128 bits.
int64_t ArredondadoMeioAcima(Currency c, int casas)
{
    if (casas >= 4) return c.Raw();
    int64_t unidade = 1;
    for (int i = casas; i < 4; ++i) unidade *= 10;
    const int64_t raw = c.Raw();
    int64_t q = raw / unidade;
    const int64_t r = raw % unidade;
    if ((r < 0 ? -r : r) * 2 >= unidade) q += raw < 0 ? -1 : 1;
    int64_t out = 0;
    if (__builtin_mul_overflow(q, unidade, &out)) return c.RoundTo(casas, TRoundingMode::HalfUp).Raw();
    return out;
}

// FloatToStrFixed(d, casas) with "." of the run-time, written directly: the shortest decimal text
// that reads back as `d`, rounded half up on its decimal digits; `zero` tells whether that rounding
// is zero (RoundTo(d, casas) == 0). Unit prices are doubles, two in every item.
std::string FixoDeDouble(double d, int casas, bool& zero)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    const bool negativo = !s.empty() && s.front() == '-';
    if (negativo) s.remove_prefix(1);
    const std::size_t ponto = s.find('.');
    std::string_view inteiro = s.substr(0, ponto);
    const std::string_view fracao = ponto == std::string_view::npos ? std::string_view() : s.substr(ponto + 1);
    while (!inteiro.empty() && inteiro.front() == '0') inteiro.remove_prefix(1);
    const std::size_t n = static_cast<std::size_t>(casas);
    // The digits without the point, `n` of them after it.
    std::string digitos(inteiro);
    digitos.append(fracao.substr(0, n));
    digitos.append(n - std::min(n, fracao.size()), '0');
    if (fracao.size() > n && fracao[n] >= '5') {
        std::size_t i = digitos.size();
        while (i > 0 && digitos[i - 1] == '9') digitos[--i] = '0';
        if (i == 0) digitos.insert(digitos.begin(), '1');
        else ++digitos[i - 1];
    }
    if (digitos.size() <= n) digitos.insert(0, n + 1 - digitos.size(), '0');
    zero = digitos.find_first_not_of('0') == std::string::npos;
    std::string out = negativo && !zero ? "-" : "";
    out.append(digitos, 0, digitos.size() - n);
    if (n > 0) {
        out += '.';
        out.append(digitos, digitos.size() - n, n);
    }
    return out;
}

// The fixed-decimal text of a value with `casas` places and "." as separator; false when the value
// is not a number. Currency and integers are exact; a double is rounded on its decimal value.
bool DecimalFixo(const Variant& valor, int casas, std::string& texto, bool& zero)
{
    try {
        switch (valor.Type()) {
        case TVarType::Currency:
        case TVarType::Integer:
        case TVarType::Boolean:
        case TVarType::Null: {
            const int64_t raw = ArredondadoMeioAcima(valor.AsCurrency(), casas);
            zero = raw == 0;
            const uint64_t mag = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
            // Written from the right into a buffer: one text per field, no pieces joined.
            char buf[48];
            char* fim = buf + sizeof buf;
            char* p = fim;
            for (int i = casas; i > 4; --i) *--p = '0';
            uint64_t frac = mag % 10000;
            for (int i = 4; i > 0; --i, frac /= 10)
                if (i <= casas) *--p = static_cast<char>('0' + frac % 10);
            if (casas > 0) *--p = '.';
            uint64_t inteiro = mag / 10000;
            do {
                *--p = static_cast<char>('0' + inteiro % 10);
                inteiro /= 10;
            } while (inteiro);
            if (raw < 0) *--p = '-';
            texto.assign(p, fim);
            return true;
        }
        default: {
            const double d = valor.AsFloat();
            if (!std::isfinite(d)) return false;
            texto = FixoDeDouble(d, casas, zero);
            return true;
        }
        }
    } catch (const Exception&) {
        return false;
    }
}

// The decimal text of a value into `texto` (see FormatarCampoXml).
void FormatarDecimal(const Variant& valor, int casas, char decimalChar, bool suprimir, bool& zero, std::string& texto)
{
    zero = false;
    if (!DecimalFixo(valor, casas, texto, zero)) {
        zero = true;
        texto = "0.00";
        return;
    }
    // Both writers put the point `casas` places from the end.
    const std::size_t fim = static_cast<std::size_t>(casas) + 1;
    const auto ponto = casas > 0 && texto.size() >= fim && texto[texto.size() - fim] == '.' ? texto.size() - fim
                                                                                             : texto.find('.');
    if (ponto != std::string::npos) {
        if (suprimir && texto.find_first_not_of('0', ponto + 1) == std::string::npos) texto.resize(ponto);
        else texto[ponto] = decimalChar;
    }
}

// The date and time of a value, or false for a value that is not one.
bool DataDe(const Variant& valor, TDateTime& dt)
{
    try {
        dt = valor.AsDateTime();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// --- Reading helpers ----------------------------------------------------------------------------

// A part of a date or time: at most nine digits, so it fits an int whatever the text holds.
int Num(std::string_view s, std::string_view texto)
{
    int v = 0;
    if (s.empty() || s.size() > 9) throw EConvertError("'" + S(texto) + "' não é uma data ou hora válida");
    for (char c : s) {
        if (c < '0' || c > '9') throw EConvertError("'" + S(texto) + "' não é uma data ou hora válida");
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string_view Sub(std::string_view s, std::size_t pos, std::size_t n)
{
    return pos < s.size() ? s.substr(pos, n) : std::string_view{};
}

TDateTime Data(int y, int m, int d, std::string_view texto)
{
    TDateTime out;
    if (!TryEncodeDate(y, m, d, out)) throw EConvertError("'" + S(texto) + "' não é uma data válida");
    return out;
}

TDateTime Hora(int h, int n, int s, std::string_view texto)
{
    TDateTime out;
    if (!TryEncodeTime(h, n, s, 0, out)) throw EConvertError("'" + S(texto) + "' não é uma hora válida");
    return out;
}

// "HH:NN[:SS]" by positions (seconds 0 when absent or not numeric).
TDateTime HoraPorPosicao(std::string_view t, std::size_t ph, std::size_t pn, std::size_t ps, std::string_view texto)
{
    const int h = Num(Sub(t, ph, 2), texto);
    const int n = Num(Sub(t, pn, 2), texto);
    const std::string_view ss = Sub(t, ps, 2);
    const int s = IsDigits(ss) ? Num(ss, texto) : 0;
    return Hora(h, n, s, texto);
}

// A number read leniently: "." and "," both decimal separators, only the last one counts. False for
// a text that is no number.
bool Decimal(std::string_view texto, int casas, bool floatIsIntString, Variant& valor)
{
    std::string s(texto);
    valor = Variant(Currency());
    if (s.empty()) return true;
    if (floatIsIntString) {
        bool neg = !s.empty() && s[0] == '-';
        if (neg) s.erase(0, 1);
        if (!IsDigits(s)) return false;
        if (static_cast<int>(s.size()) <= casas) s.insert(0, static_cast<std::size_t>(casas) - s.size() + 1, '0');
        s.insert(s.size() - static_cast<std::size_t>(casas), ".");
        if (neg) s.insert(0, "-");
    } else {
        const auto last = s.find_last_of(".,");
        if (last != std::string::npos) {
            std::string out;
            for (std::size_t i = 0; i < s.size(); ++i) {
                if (s[i] == '.' || s[i] == ',') {
                    if (i == last) out += '.';
                } else {
                    out += s[i];
                }
            }
            s = out;
        }
    }
    // Only a plain decimal number is accepted: optional sign, digits, one point.
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    std::size_t digits = 0, decimals = 0;
    bool ponto = false;
    for (; i < s.size(); ++i) {
        if (s[i] == '.' && !ponto) ponto = true;
        else if (s[i] >= '0' && s[i] <= '9') {
            ++digits;
            if (ponto) ++decimals;
        } else return false;
    }
    if (digits == 0) return false;
    Currency c;
    if (decimals <= 4 && Currency::TryParse(s, c)) {
        valor = Variant(c);
        return true;
    }
    double d = 0;
    if (!TryStrToFloat(s, d, TFormatSettings::Invariant())) return false;
    valor = Variant(d);
    return true;
}

} // namespace

// --- Signature ------------------------------------------------------------------------------------

void TSignature::Clear() { *this = TSignature(); }

void TSignature::Assign(const TSignature& source) { *this = source; }

std::string TSignature::GerarXML() const
{
    std::string x;
    x += "<Signature xmlns=\"" + S(kNsDSig) + "\"" + IdSignature + ">";
    x += "<SignedInfo>";
    x += "<CanonicalizationMethod Algorithm=\"" + S(kC14N) + "\" />";
    x += "<SignatureMethod Algorithm=\"" + S(kRsaSha1) + "\" />";
    x += "<Reference URI=\"" + URI + "\">";
    x += "<Transforms>";
    x += "<Transform Algorithm=\"" + S(kEnveloped) + "\" />";
    x += "<Transform Algorithm=\"" + S(kC14N) + "\" />";
    x += "</Transforms>";
    x += "<DigestMethod Algorithm=\"" + S(kSha1) + "\"/>";
    x += "<DigestValue>" + DigestValue + "</DigestValue>";
    x += "</Reference></SignedInfo>";
    x += "<SignatureValue" + IdSignatureValue + ">" + SignatureValue + "</SignatureValue>";
    x += "<KeyInfo><X509Data><X509Certificate>" + X509Certificate + "</X509Certificate></X509Data></KeyInfo>";
    x += "</Signature>";
    return x;
}

std::string GerarSignatureModelo(std::string_view uri, bool incluirCertificado, std::string_view idSignature,
                                 crypto::TSSLDgst digest, std::string_view idSignatureValue, bool exclusive)
{
    std::string_view metodo = kRsaSha1, resumo = kSha1;
    if (digest == crypto::TSSLDgst::dgstSHA256) {
        metodo = kRsaSha256;
        resumo = kSha256;
    } else if (digest == crypto::TSSLDgst::dgstSHA512) {
        metodo = kRsaSha512;
        resumo = kSha512;
    }
    const std::string c14n = S(exclusive ? kExcC14N : kC14N);
    const std::string ref = uri.empty() ? std::string() : "#" + S(uri);
    std::string x;
    x += "<Signature xmlns=\"" + S(kNsDSig) + "\"" + S(idSignature) + ">";
    x += "<SignedInfo>";
    x += "<CanonicalizationMethod Algorithm=\"" + c14n + "\" />";
    x += "<SignatureMethod Algorithm=\"" + S(metodo) + "\" />";
    x += "<Reference URI=\"" + ref + "\">";
    x += "<Transforms>";
    x += "<Transform Algorithm=\"" + S(kEnveloped) + "\" />";
    x += "<Transform Algorithm=\"" + c14n + "\" />";
    x += "</Transforms>";
    x += "<DigestMethod Algorithm=\"" + S(resumo) + "\" />";
    x += "<DigestValue></DigestValue>";
    x += "</Reference></SignedInfo>";
    x += "<SignatureValue" + S(idSignatureValue) + "></SignatureValue>";
    x += "<KeyInfo>";
    if (incluirCertificado) x += "<X509Data><X509Certificate></X509Certificate></X509Data>";
    x += "</KeyInfo>";
    x += "</Signature>";
    return x;
}

void LerSignature(xml::TXmlNode node, TSignature& signature)
{
    if (!node) return;
    const xml::TXmlNode ref = node.FindPath("SignedInfo/Reference");
    if (ref) {
        signature.URI = Trim(ref.Attribute("URI"));
        signature.DigestValue = ObterConteudoTag(ref.FindChild("DigestValue"), TREVuTipoCampo::tcStr).AsString();
    }
    signature.SignatureValue = ObterConteudoTag(node.FindChild("SignatureValue"), TREVuTipoCampo::tcStr).AsString();
    signature.X509Certificate =
        ObterConteudoTag(node.FindPath("KeyInfo/X509Data/X509Certificate"), TREVuTipoCampo::tcStr).AsString();
}

// --- Written form ---------------------------------------------------------------------------------

int CasasDecimais(TREVuTipoCampo tipo)
{
    switch (tipo) {
    case TREVuTipoCampo::tcDe1: return 1;
    case TREVuTipoCampo::tcDe2: return 2;
    case TREVuTipoCampo::tcDe3: return 3;
    case TREVuTipoCampo::tcDe4: return 4;
    case TREVuTipoCampo::tcDe5: return 5;
    case TREVuTipoCampo::tcDe6: return 6;
    case TREVuTipoCampo::tcDe7: return 7;
    case TREVuTipoCampo::tcDe8: return 8;
    case TREVuTipoCampo::tcDe10: return 10;
    default: return 0;
    }
}

bool EhDecimal(TREVuTipoCampo tipo) { return CasasDecimais(tipo) > 0; }

TREVuCampoXml FormatarCampoXml(TREVuTipoCampo tipo, const Variant& valor, int minimo, int ocorrencias,
                               char decimalChar, bool suprimirDecimais)
{
    using enum TREVuTipoCampo;
    TREVuCampoXml r;
    const bool opcional = ocorrencias != 1;
    auto texto = [&]() {
        try {
            return valor.AsString(TFormatSettings::Invariant());
        } catch (const Exception&) {
            return std::string();
        }
    };
    switch (tipo) {
    case tcStr:
        r.Texto = texto();
        AparaNoLugar(r.Texto);
        r.Vazio = r.Texto.empty();
        break;
    case tcStrOrig:
        r.Texto = texto();
        r.Vazio = r.Texto.empty();
        break;
    case tcNumStr:
        r.Texto = Trim(texto());
        r.Vazio = r.Texto.empty();
        ZeroFillNoLugar(r.Texto, minimo);
        break;
    case tcEsp:
        r.Texto = Trim(texto());
        r.Vazio = r.Texto.empty();
        r.ConteudoInvalido = !IsDigits(r.Texto);
        break;
    case tcInt:
    case tcInt64: {
        std::string t;
        try {
            t = tipo == tcInt ? std::to_string(valor.AsInteger()) : std::to_string(valor.AsInt64());
        } catch (const Exception&) {
            t = "0";
        }
        r.Vazio = t == "0" && opcional;
        r.Texto = std::move(t);
        ZeroFillNoLugar(r.Texto, minimo);
        break;
    }
    case tcDe1: case tcDe2: case tcDe3: case tcDe4: case tcDe5: case tcDe6: case tcDe7: case tcDe8: case tcDe10: {
        bool zero = false;
        FormatarDecimal(valor, CasasDecimais(tipo), decimalChar, suprimirDecimais, zero, r.Texto);
        ZeroFillNoLugar(r.Texto, minimo);
        r.Vazio = zero && opcional;
        break;
    }
    case tcDat: case tcDatCFe: case tcDatHor: case tcDatHorCFe: case tcDatVcto: case tcDatUSA: case tcDatBol:
    case tcHor: case tcHorCFe: {
        TDateTime dt;
        if (!DataDe(valor, dt)) dt = TDateTime();
        int y, mo, d, h, mi, s, ms;
        DecodeDateTime(dt, y, mo, d, h, mi, s, ms);
        const bool semData = std::floor(dt.Value()) == 0.0;
        const bool semHora = h == 0 && mi == 0 && s == 0;
        switch (tipo) {
        case tcDat: r.Texto = Pad4(y) + "-" + Pad2(mo) + "-" + Pad2(d); break;
        case tcDatCFe: r.Texto = Pad4(y) + Pad2(mo) + Pad2(d); break;
        case tcDatHor: r.Texto = Pad4(y) + "-" + Pad2(mo) + "-" + Pad2(d) + "T" + Pad2(h) + ":" + Pad2(mi) + ":" + Pad2(s); break;
        case tcDatHorCFe: r.Texto = Pad4(y) + Pad2(mo) + Pad2(d) + Pad2(h) + Pad2(mi) + Pad2(s); break;
        case tcDatVcto: r.Texto = Pad2(d) + "/" + Pad2(mo) + "/" + Pad4(y); break;
        case tcDatUSA: r.Texto = Pad2(mo) + "/" + Pad2(d) + "/" + Pad4(y); break;
        case tcDatBol: r.Texto = Pad2(d) + Pad2(mo) + Pad4(y); break;
        case tcHor: r.Texto = Pad2(h) + ":" + Pad2(mi) + ":" + Pad2(s); break;
        default: r.Texto = Pad2(h) + Pad2(mi) + Pad2(s); break;
        }
        r.Vazio = (tipo == tcHor || tipo == tcHorCFe) ? semHora : semData;
        break;
    }
    case tcBool:
    case tcBoolStr: {
        bool b = false;
        try {
            b = valor.AsBoolean();
        } catch (const Exception&) {
            b = false;
        }
        r.Texto = b ? "true" : "false";
        break;
    }
    }
    return r;
}

std::string FormatarFusoHorario(int minutos)
{
    const char sinal = minutos < 0 ? '-' : '+';
    const int m = minutos < 0 ? -minutos : minutos;
    return std::string(1, sinal) + Pad2(m / 60) + ":" + Pad2(m % 60);
}

// --- Reading --------------------------------------------------------------------------------------

TREVuDataHoraXml LerDataHoraXml(std::string_view entrada)
{
    const std::string texto = Trim(entrada);
    TREVuDataHoraXml r;
    if (texto.empty()) return r;
    const auto sep = texto.find_first_of("T ");
    std::string data = texto.substr(0, sep == std::string::npos ? texto.size() : sep);
    std::string hora = sep == std::string::npos ? std::string() : texto.substr(sep + 1);
    if (data.size() > 10) data.resize(10);
    for (char& c : data)
        if (c == '-') c = '/';
    int y = 0, m = 0, d = 0;
    if (data.size() == 8 && IsDigits(data)) {
        y = Num(data.substr(0, 4), texto);
        m = Num(data.substr(4, 2), texto);
        d = Num(data.substr(6, 2), texto);
    } else {
        const auto partes = SplitString(data, '/');
        if (partes.size() < 2 || partes.size() > 3) throw EConvertError("'" + texto + "' não é uma data válida");
        y = Num(partes[0], texto);
        m = Num(partes[1], texto);
        d = partes.size() == 3 ? Num(partes[2], texto) : 1;
    }
    if (y == 0) return r;
    TDateTime dt = Data(y, m, d, texto);
    if (!hora.empty()) {
        // The zone: "Z" or a sign followed by hh:mm after the time.
        std::size_t fim = hora.find_first_of("+- Z");
        std::string zona = fim == std::string::npos ? std::string() : hora.substr(fim);
        hora.resize(fim == std::string::npos ? hora.size() : fim);
        const auto ponto = hora.find_first_of(".,");
        if (ponto != std::string::npos) hora.resize(ponto);
        if (!hora.empty()) {
            const auto partes = SplitString(hora, ':');
            if (partes.size() < 2 || partes.size() > 3) throw EConvertError("'" + texto + "' não é uma hora válida");
            const int h = Num(partes[0], texto), n = Num(partes[1], texto);
            const int s = partes.size() == 3 && IsDigits(partes[2]) ? Num(partes[2], texto) : 0;
            dt = TDateTime(dt.Value() + Hora(h, n, s, texto).Value());
        }
        zona = Trim(zona);
        if (zona == "Z") {
            r.TemFuso = true;
        } else if (zona.size() >= 3 && (zona[0] == '+' || zona[0] == '-')) {
            const std::string z = zona.substr(1);
            int zh = 0, zm = 0;
            if (z.size() == 5 && z[2] == ':') {
                zh = Num(z.substr(0, 2), texto);
                zm = Num(z.substr(3, 2), texto);
            } else if (z.size() == 4 && IsDigits(z)) {
                zh = Num(z.substr(0, 2), texto);
                zm = Num(z.substr(2, 2), texto);
            } else if (z.size() == 2 && IsDigits(z)) {
                zh = Num(z, texto);
            } else {
                throw EConvertError("'" + texto + "' tem um fuso horário inválido");
            }
            r.TemFuso = true;
            r.FusoMinutos = (zona[0] == '-' ? -1 : 1) * (zh * 60 + zm);
        }
    }
    r.DataHora = dt;
    return r;
}

Variant LerCampoXml(std::string_view entrada, TREVuTipoCampo tipo, bool floatIsIntString)
{
    using enum TREVuTipoCampo;
    const std::string texto = Trim(entrada);
    switch (tipo) {
    case tcStr: case tcEsp: case tcStrOrig: case tcNumStr:
        return Variant(texto);
    case tcInt:
    case tcInt64: {
        const std::string digitos = OnlyNumber(texto);
        int64_t v = 0;
        if (digitos.empty() || !TryStrToInt64(digitos, v)) v = 0;
        if (tipo == tcInt && v > INT32_MAX) v = 0;
        return tipo == tcInt ? Variant(static_cast<int>(v)) : Variant(static_cast<long long>(v));
    }
    case tcDe1: case tcDe2: case tcDe3: case tcDe4: case tcDe5: case tcDe6: case tcDe7: case tcDe8: case tcDe10: {
        Variant v;
        Decimal(texto, CasasDecimais(tipo), floatIsIntString, v);
        return v;
    }
    case tcDat: case tcDatHor: case tcDatCFe: case tcDatHorCFe:
        return Variant(LerDataHoraXml(texto).DataHora);
    case tcHor:
        if (texto.empty()) return Variant(TDateTime());
        return Variant(HoraPorPosicao(texto, 0, 3, 6, texto));
    case tcHorCFe:
        if (texto.empty()) return Variant(TDateTime());
        return Variant(HoraPorPosicao(texto, 0, 2, 4, texto));
    case tcDatVcto:
    case tcDatUSA:
    case tcDatBol: {
        if (texto.empty()) return Variant(TDateTime());
        int d, m, y;
        if (tipo == tcDatBol) {
            d = Num(Sub(texto, 0, 2), texto);
            m = Num(Sub(texto, 2, 2), texto);
            y = Num(Sub(texto, 4, 4), texto);
        } else {
            const std::string data = texto.substr(0, texto.find_first_of("T "));
            const auto partes = SplitString(Replace(data, "-", "/"), '/');
            if (partes.size() != 3) throw EConvertError("'" + texto + "' não é uma data válida");
            const int a = Num(partes[0], texto), b = Num(partes[1], texto);
            d = tipo == tcDatVcto ? a : b;
            m = tipo == tcDatVcto ? b : a;
            y = Num(partes[2], texto);
        }
        return Variant(Data(y, m, d, texto));
    }
    case tcBool:
    case tcBoolStr: {
        // xs:boolean: "true" and "1" are true.
        const std::string t = LowerCase(texto);
        return Variant(t == "true" || t == "1");
    }
    }
    return Variant(texto);
}

Variant LerValorXml(std::string_view entrada, TREVuTipoCampo tipo)
{
    using enum TREVuTipoCampo;
    const std::string texto = Trim(entrada);
    switch (tipo) {
    case tcInt:
    case tcInt64: {
        if (texto.empty()) return tipo == tcInt ? Variant(0) : Variant(0LL);
        if (!IsDigits(texto)) throw EConvertError("\"" + texto + "\" não é um número inteiro sem sinal");
        const uint64_t limite = tipo == tcInt ? uint64_t{INT32_MAX} : uint64_t{INT64_MAX};
        uint64_t v = 0;
        for (char c : texto) {
            const auto d = static_cast<uint64_t>(c - '0');
            if (v > (limite - d) / 10) throw EConvertError("\"" + texto + "\" é grande demais para este campo");
            v = v * 10 + d;
        }
        return tipo == tcInt ? Variant(static_cast<int>(v)) : Variant(static_cast<long long>(v));
    }
    case tcDe1: case tcDe2: case tcDe3: case tcDe4: case tcDe5: case tcDe6: case tcDe7: case tcDe8: case tcDe10: {
        Variant v;
        if (!Decimal(texto, CasasDecimais(tipo), false, v)) throw EConvertError("\"" + texto + "\" não é um número");
        return v;
    }
    case tcDat: case tcDatHor: case tcDatCFe: case tcDatHorCFe: {
        const TDateTime d = LerDataHoraXml(texto).DataHora;
        if (!texto.empty() && d.Value() == 0) throw EConvertError("\"" + texto + "\" é uma data zerada");
        return Variant(d);
    }
    case tcBool:
    case tcBoolStr: {
        const std::string t = LowerCase(texto);
        if (!t.empty() && t != "true" && t != "false" && t != "1" && t != "0")
            throw EConvertError("\"" + texto + "\" não é verdadeiro nem falso");
        return Variant(t == "true" || t == "1");
    }
    default:
        return LerCampoXml(texto, tipo);
    }
}

Variant ObterValorTag(xml::TXmlNode node, TREVuTipoCampo tipo)
{
    return LerValorXml(node ? node.Text() : std::string(), tipo);
}

Variant LerValorEsquema(std::string_view entrada, TREVuTipoCampo tipo, bool negativo)
{
    if (EhDecimal(tipo)) {
        const std::string texto = Trim(entrada);
        // The schemas' decimal form: [-]digits[.digits]. The lenient reading would take "1,50" for
        // 1.5 and "1.234,56" for 1234.56, and keep a sign no decimal type allows.
        std::size_t i = negativo && !texto.empty() && texto[0] == '-' ? 1 : 0;
        const std::size_t inicio = i;
        while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') ++i;
        bool valido = i > inicio;
        if (valido && i < texto.size() && texto[i] == '.') {
            const std::size_t decimais = ++i;
            while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') ++i;
            valido = i > decimais;
        }
        if (!texto.empty() && (!valido || i != texto.size())) {
            if (!texto.empty() && texto[0] == '-' && !negativo)
                throw EConvertError("\"" + texto + "\" é negativo, e este campo não aceita sinal");
            if (texto.find(',') != std::string::npos)
                throw EConvertError("\"" + texto + "\" não é um número decimal com ponto (\".\") e sem vírgula");
            throw EConvertError("\"" + texto + "\" não é um número decimal");
        }
    }
    return LerValorXml(entrada, tipo);
}

std::string MensagemElementoInvalido(std::string_view caminho, std::string_view motivo)
{
    return "Elemento " + std::string(caminho) + " inválido: " + std::string(motivo);
}

Variant ObterValorElemento(xml::TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo, bool negativo)
{
    const xml::TXmlNode no = pai ? pai.FindChild(nome) : xml::TXmlNode();
    try {
        return LerValorEsquema(no ? no.Text() : std::string(), tipo, negativo);
    } catch (const Exception& e) {
        throw EConvertError(MensagemElementoInvalido((pai ? pai.Name() + "/" : std::string()) + std::string(nome), e.Message()));
    }
}

Variant ObterConteudoTag(xml::TXmlNode node, TREVuTipoCampo tipo, bool floatIsIntString)
{
    return LerCampoXml(node ? node.Text() : std::string(), tipo, floatIsIntString);
}

TREVuDataHoraXml ObterDataHoraTag(xml::TXmlNode node)
{
    return LerDataHoraXml(node ? node.Text() : std::string());
}

std::string ObterConteudoAtributo(xml::TXmlNode node, std::string_view nome)
{
    if (!node || !node.HasAttribute(nome)) return "";
    return Trim(node.Attribute(nome));
}

std::string ObterCNPJCPFTag(xml::TXmlNode node)
{
    if (!node) return "";
    std::string r = ObterConteudoTag(node.FindChild("CNPJ"), TREVuTipoCampo::tcStr).AsString();
    if (Trim(r).empty()) r = ObterConteudoTag(node.FindChild("CPF"), TREVuTipoCampo::tcStr).AsString();
    return r;
}

// --- Text routines --------------------------------------------------------------------------------

std::string RemoverAcentos(std::string_view texto)
{
    static constexpr std::u32string_view com = U"ÀÁÂÃÄÅàáâãäåÈÉÊËèéêëÌÍÎÏìíîïÒÓÔÕÖòóôõöÙÚÛÜùúûüÇçÑñÝýÿ";
    static constexpr std::string_view sem = "AAAAAAaaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcNnYyy";
    static_assert(com.size() == sem.size());
    // Most texts of a document are plain ASCII: nothing to replace.
    if (std::all_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(texto);
    std::string out;
    out.reserve(texto.size());
    for (char32_t cp : Utf8ToCodePoints(texto)) {
        const auto i = com.find(cp);
        if (i != std::u32string_view::npos) out += sem[i];
        else out += CodePointToUtf8(cp);
    }
    return out;
}

namespace {

std::string ColapsarEspacos(std::string s)
{
    while (s.find("  ") != std::string::npos) s = Replace(s, "  ", " ");
    return s;
}

std::string TrocarQuebras(std::string s, std::string_view quebra)
{
    s = Replace(s, "\r\n", "\n");
    s = Replace(s, "\r", "\n");
    if (quebra != "\n") s = Replace(s, "\n", quebra);
    return s;
}

// True when no step of FiltrarValorXml would change `s`: plain ASCII without control characters
// (no accents, no line breaks), no double blank when blanks are collapsed, nothing to trim. Most
// values of a document are such texts.
bool JaFiltrado(std::string_view s, bool removerEspacos)
{
    if (!s.empty() && (s.front() == ' ' || s.back() == ' ')) return false;
    char anterior = 0;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x80 || (removerEspacos && c == ' ' && anterior == ' ')) return false;
        anterior = c;
    }
    return true;
}

std::string EscaparXml(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

void FiltrarValorXmlNoLugar(bool removerEspacos, std::string& s, bool removerAcentos, bool substituirQuebras,
                            std::string_view quebraDeLinha)
{
    if (JaFiltrado(s, removerEspacos)) return;
    if (removerAcentos) s = RemoverAcentos(s);
    if (removerEspacos) s = ColapsarEspacos(std::move(s));
    if (substituirQuebras) s = TrocarQuebras(std::move(s), quebraDeLinha);
    s = Trim(s);
}

std::string FiltrarValorXml(bool removerEspacos, std::string_view texto, bool removerAcentos,
                            bool substituirQuebras, std::string_view quebraDeLinha)
{
    std::string s(texto);
    FiltrarValorXmlNoLugar(removerEspacos, s, removerAcentos, substituirQuebras, quebraDeLinha);
    return s;
}

std::string FiltrarValorXmlGerador(bool removerEspacos, std::string_view texto, bool removerAcentos,
                                   bool substituirQuebras, std::string_view quebraDeLinha)
{
    std::string s(texto);
    if (removerAcentos) s = RemoverAcentos(s);
    s = EscaparXml(s);
    if (removerEspacos) s = ColapsarEspacos(std::move(s));
    if (substituirQuebras) s = TrocarQuebras(std::move(s), quebraDeLinha);
    return Trim(s);
}

std::string RemoverEspacosEntreTags(std::string_view xml)
{
    std::string s = TrocarQuebras(std::string(xml), "\n");
    s = Replace(s, "\n", "");
    std::string antes;
    do {
        antes = s;
        s = Replace(s, " <", "<");
        s = Replace(s, "> ", ">");
    } while (s != antes);
    return s;
}

std::string ConverterTagsEmEntidades(std::string_view xml) { return Replace(Replace(xml, "<", "&lt;"), ">", "&gt;"); }

std::string ConverterEntidadesEmTags(std::string_view xml)
{
    return Replace(Replace(Replace(xml, "&lt;", "<"), "&gt;", ">"), "&quot;", "\"");
}

std::string IncluirCDATA(std::string_view texto) { return "<![CDATA[" + S(texto) + "]]>"; }

std::string RemoverCDATA(std::string_view texto) { return Replace(Replace(texto, "<![CDATA[", ""), "]]>", ""); }

std::string RemoverPrefixos(std::string_view xml, const std::vector<std::string>& prefixos)
{
    std::string s(xml);
    for (const auto& p : prefixos) {
        if (p.empty()) continue;
        s = Replace(s, "<" + p, "<");
        s = Replace(s, "</" + p, "</");
    }
    return s;
}

std::string RemoverPrefixosDesnecessarios(std::string_view xml)
{
    static const std::vector<std::string> prefixos{"ns1:", "ns2:", "ns3:", "ns4:", "ns5:", "tc:",
                                                   "ii:",  "p1:",  "nfse:", "m:",  "s01:"};
    return RemoverPrefixos(xml, prefixos);
}

std::string LimparQuebrasLinhaXml(std::string_view xml)
{
    std::string s = Replace(xml, "\n", "");
    for (const char* br : {"<br >", "<br>", "</br>"}) s = Replace(s, br, ";");
    for (const char* lixo : {"&#xD;", "&#xd;", "&amp;lt;", "&amp;gt;", "&#13;", "\t"}) s = Replace(s, lixo, "");
    s = Replace(s, "\n", "");
    return Replace(s, "\r", "");
}

std::string NormalizarBoolStr(std::string_view texto) { return LowerCase(texto) == "true" ? "True" : "False"; }
