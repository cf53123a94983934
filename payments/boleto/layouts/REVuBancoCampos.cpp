#include "REVuBancoCampos.h"

#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace campos {

long long Dia(TDateTime data) { return static_cast<long long>(std::floor(data.Value())); }

std::string Brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

std::string LetrasEDigitosMaiusculos(std::string_view texto) {
    std::string saida;
    for (char c : texto)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) saida += c;
        else if (c >= 'a' && c <= 'z') saida += static_cast<char>(c - 'a' + 'A');
    return saida;
}

std::string Campo(const std::string& linha, int inicio, int n) { return Copy(linha, inicio, n); }

int64_t NumeroDe(const std::string& texto) { return StrToInt64Def(Trim(texto), 0); }

Currency Valor(const std::string& linha, int inicio, int n) {
    return Currency::FromScaled(NumeroDe(Campo(linha, inicio, n)), 2);
}

TDateTime Data(const std::string& dia, const std::string& mes, const std::string& ano) {
    int d = 0, m = 0, a = 0;
    if (!TryStrToInt(dia, d) || !TryStrToInt(mes, m) || !TryStrToInt(ano, a)) return TDateTime();
    if (ano.size() == 2) a += a < 50 ? 2000 : 1900;
    TDateTime data;
    if (!TryEncodeDate(a, m, d, data)) return TDateTime();
    return data;
}

TDateTime Data6(const std::string& linha, int inicio) {
    return Data(Campo(linha, inicio, 2), Campo(linha, inicio + 2, 2), Campo(linha, inicio + 4, 2));
}

TDateTime Data8(const std::string& linha, int inicio) {
    return Data(Campo(linha, inicio, 2), Campo(linha, inicio + 2, 2), Campo(linha, inicio + 4, 4));
}

TDateTime Data8(const std::string& linha, int inicio, bool& vazia) {
    vazia = Campo(linha, inicio, 8) == "00000000";
    return Data8(linha, inicio);
}

TDateTime DataTexto(const std::string& texto, bool& vazia) {
    vazia = texto == "00/00/0000";
    return Data(Campo(texto, 1, 2), Campo(texto, 4, 2), Campo(texto, 7, 4));
}

}  // namespace campos
