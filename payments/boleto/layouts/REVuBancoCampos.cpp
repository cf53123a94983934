#include "payments/boleto/layouts/REVuBancoCampos.h"

#include "payments/boleto/REVuBoletoTipos.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// True when every byte of `s` is below 0x80 (one byte per character), checked eight bytes at a
// time: a return file of many megabytes is read through here.
bool SoAscii(std::string_view s) noexcept {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t oito;
        std::memcpy(&oito, s.data() + i, 8);
        if ((oito & 0x8080808080808080ULL) != 0) return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

}  // namespace

namespace campos {

long long Dia(TDateTime data) { return static_cast<long long>(std::floor(data.Value())); }

long long DiasEntre(TDateTime de, TDateTime ate) { return Dia(ate) - Dia(de); }

std::string DataOuZeros(TDateTime data, std::string_view formato, TDateTime desde) {
    if (!DataDefinida(data) || (DataDefinida(desde) && data.Value() < desde.Value()))
        return Zeros(static_cast<int>(formato.size()));
    return FormatDateTime(std::string(formato), data);
}

std::string Brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

std::string LetrasEDigitosMaiusculos(std::string_view texto) {
    std::string saida;
    for (char c : texto)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) saida += c;
        else if (c >= 'a' && c <= 'z') saida += static_cast<char>(c - 'a' + 'A');
    return saida;
}

std::string Campo(const std::string& linha, int inicio, int n) {
    // Return records are plain ASCII as a rule: a byte per character, no decoding needed.
    const std::size_t fim = std::min(linha.size(), static_cast<std::size_t>(std::max(inicio, 1) - 1 + std::max(n, 0)));
    if (!SoAscii(std::string_view(linha).substr(0, fim))) return Copy(linha, inicio, n);
    const std::size_t de = static_cast<std::size_t>(std::max(inicio, 1) - 1);
    if (de >= linha.size() || n <= 0) return {};
    return linha.substr(de, static_cast<std::size_t>(n));
}

int64_t NumeroDe(const std::string& texto) { return StrToInt64Def(Trim(texto), 0); }

TDateTime Data(const std::string& dia, const std::string& mes, const std::string& ano) {
    int d = 0, m = 0, a = 0;
    if (!TryStrToInt(dia, d) || !TryStrToInt(mes, m) || !TryStrToInt(ano, a)) return TDateTime();
    if (ano.size() == 2) a += a < 50 ? 2000 : 1900;
    TDateTime data;
    if (!TryEncodeDate(a, m, d, data)) return TDateTime();
    return data;
}


}  // namespace campos

// --- Checked fields of a return record ----------------------------------------------------------

namespace campos {

namespace {

bool SoBrancos(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }
bool SoZeros(std::string_view t) { return !t.empty() && t.find_first_not_of('0') == std::string_view::npos; }
bool SoAlgarismos(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// The digits of a field of up to 18 positions as a number (the caller checked them).
int64_t Algarismos(std::string_view t) {
    int64_t v = 0;
    for (char c : t) v = v * 10 + (c - '0');
    return v;
}

}  // namespace

std::string Legivel(std::string_view texto) {
    std::string saida(texto);
    for (char& c : saida)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    return saida;
}

TRegistroRetorno::TRegistroRetorno(const std::string& texto, int linha)
    : m_texto(texto), m_linha(linha), m_ascii(SoAscii(texto)) {}

std::string TRegistroRetorno::Campo(int inicio, int n) const {
    if (!m_ascii) return Copy(m_texto, inicio, n);
    const std::size_t de = static_cast<std::size_t>(std::max(inicio, 1) - 1);
    if (de >= m_texto.size() || n <= 0) return {};
    return m_texto.substr(de, static_cast<std::size_t>(n));
}

void TRegistroRetorno::Recusar(const std::string& motivo) const {
    throw EREVuBoleto("Linha " + std::to_string(m_linha) + ": " + motivo);
}

void TRegistroRetorno::RecusarCampo(int inicio, int n, std::string_view campo, std::string_view oque) const {
    Recusar(std::string(campo) + " (posições " + std::to_string(inicio) + " a " + std::to_string(inicio + n - 1) +
            ") " + std::string(oque) + ": \"" + Legivel(Campo(inicio, n)) + "\"");
}

int64_t TRegistroRetorno::Numero(int inicio, int n, std::string_view campo) const {
    // A record of one byte per character is read in place: a return reads millions of fields.
    const bool emLugar = m_ascii && inicio >= 1 && n > 0 && static_cast<std::size_t>(inicio - 1) < m_texto.size();
    const std::string copia = emLugar ? std::string() : Campo(inicio, n);
    const std::string_view t = emLugar ? std::string_view(m_texto).substr(static_cast<std::size_t>(inicio - 1),
                                                                          static_cast<std::size_t>(n))
                                       : std::string_view(copia);
    if ((emLugar ? static_cast<int>(t.size()) : Length(t)) != n) RecusarCampo(inicio, n, campo, "fora do registro");
    if (SoBrancos(t)) return 0;
    if (!SoAlgarismos(t)) RecusarCampo(inicio, n, campo, "não é um número");
    return Algarismos(t);
}

Currency TRegistroRetorno::Valor(int inicio, int n, std::string_view campo) const {
    return Currency::FromScaled(Numero(inicio, n, campo), 2);
}

TDateTime TRegistroRetorno::DataPartes(int dia, int mes, int ano, int tamanhoAno, std::string_view campo) const {
    const std::string d = Campo(dia, 2), m = Campo(mes, 2), a = Campo(ano, tamanhoAno);
    const std::string junto = d + m + a;
    const int inicio = std::min(dia, ano);
    const int n = std::max(dia + 2, ano + tamanhoAno) - inicio;
    if (Length(junto) != 4 + tamanhoAno) RecusarCampo(inicio, n, campo, "fora do registro");
    if (SoBrancos(junto) || SoZeros(junto)) return TDateTime();
    if (!SoAlgarismos(junto)) RecusarCampo(inicio, n, campo, "não é uma data");
    // Digits only: read as Data reads them, without converting each part once more.
    int64_t anoLido = Algarismos(a);
    if (a.size() == 2) anoLido += anoLido < 50 ? 2000 : 1900;
    TDateTime data;
    if (!TryEncodeDate(static_cast<int>(anoLido), static_cast<int>(Algarismos(m)), static_cast<int>(Algarismos(d)), data) ||
        data.Value() == 0)
        RecusarCampo(inicio, n, campo, "não é uma data");
    return data;
}

TDateTime TRegistroRetorno::Data6(int inicio, std::string_view campo) const {
    return DataPartes(inicio, inicio + 2, inicio + 4, 2, campo);
}

TDateTime TRegistroRetorno::Data8(int inicio, std::string_view campo) const {
    return DataPartes(inicio, inicio + 2, inicio + 4, 4, campo);
}

}  // namespace campos
