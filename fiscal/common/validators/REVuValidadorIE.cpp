#include "fiscal/common/validators/REVuValidadorIE.h"

#include "fiscal/common/validators/REVuValidador.h"

#include "platform/rtl/SysUtils.h"

#include <array>
#include <vector>

namespace {

// Weight rows, indexed by the position counted from the right (k = 1 is the last character).
constexpr int kPesos[14][14] = {
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6},   {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5},
    {2, 0, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6},   {0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0},   {0, 2, 3, 4, 5, 6, 7, 0, 0, 8, 9, 0, 0, 0},
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5},   {0, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 8},
    {0, 0, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7},   {0, 0, 2, 1, 2, 1, 2, 1, 2, 1, 1, 2, 1, 0},
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2, 3, 0}, {0, 0, 0, 0, 10, 8, 7, 6, 5, 4, 3, 1, 0, 0},
    {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 3, 0, 0},  {0, 0, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 6, 7},
};

struct TDigitoIE {
    std::string Tipo = "E";  // letters A, B, C, D, E
    int Modulo = 11;
    int Linha = 1;           // weight row, 1-based; 0 = no such digit
};

// One layout of a state's registration: the rule of every character, from the first
// ("d" any digit, "X"/"Y" the check digits, a fixed character, "a-b" a range, "a,b,c" a list).
struct TLayoutIE {
    std::vector<std::string> Padrao;
    TDigitoIE DV1;
    TDigitoIE DV2{"E", 11, 0};
    int V10 = 0;
    int V11 = 0;
};

std::vector<std::string> P(std::initializer_list<const char*> regras) { return {regras.begin(), regras.end()}; }
std::vector<std::string> Digits(int n, std::vector<std::string> tail)
{
    std::vector<std::string> r(static_cast<std::size_t>(n), "d");
    r.insert(r.end(), tail.begin(), tail.end());
    return r;
}

// The layout of `uf` for the registration `d`, after the state's own fills; empty Padrao for a
// state without a description ("EX").
TLayoutIE Layout(const std::string& uf, std::string& d)
{
    TLayoutIE l;
    const std::size_t n = d.size();
    if (uf == "AC") {
        if (n == 9) l.Padrao = P({"0", "1", "d", "d", "d", "d", "d", "d", "X"});
        else {
            l.Padrao = P({"0", "1", "d", "d", "d", "d", "d", "d", "d", "d", "d", "X", "Y"});
            l.DV1 = {"E", 11, 2};
            l.DV2 = {"E", 11, 1};
        }
    } else if (uf == "AL") {
        l.Padrao = P({"2", "4", "d", "d", "d", "d", "d", "d", "X"});
        l.DV1 = {"BD", 11, 1};
    } else if (uf == "AP") {
        l.Padrao = P({"0", "3", "d", "d", "d", "d", "d", "d", "X"});
        l.DV1 = {"CE", 11, 1};
        if (d >= "030170010" && d <= "030190229") l.V11 = 1;
        else if (d >= "030190230") l.DV1.Tipo = "E";
    } else if (uf == "AM" || uf == "ES" || uf == "SC" || uf == "SE") {
        l.Padrao = Digits(8, {"X"});
    } else if (uf == "BA") {
        if (d.size() < 9) d = std::string(9 - d.size(), '0') + d;
        const int m = std::string("0123458").find(d[1]) != std::string::npos ? 10 : 11;
        l.Padrao = Digits(7, {"Y", "X"});
        l.DV1 = {"E", m, 2};
        l.DV2 = {"E", m, 3};
    } else if (uf == "CE") {
        l.Padrao = P({"0", "d", "d", "d", "d", "d", "d", "d", "X"});
    } else if (uf == "DF") {
        l.Padrao = P({"0", "7,8", "d", "d", "d", "d", "d", "d", "d", "d", "d", "X", "Y"});
        l.DV1 = {"E", 11, 2};
        l.DV2 = {"E", 11, 1};
    } else if (uf == "GO") {
        l.Padrao = P({"1,2", "d", "d", "d", "d", "d", "d", "d", "X"});
        if (d >= "101031050" && d <= "101199979") l.V10 = 1;
    } else if (uf == "MA") {
        l.Padrao = P({"1", "2", "d", "d", "d", "d", "d", "d", "X"});
    } else if (uf == "MT") {
        if (d.size() == 9) d = "00" + d;
        l.Padrao = Digits(10, {"X"});
    } else if (uf == "MS") {
        l.Padrao = P({"2,5", "0,8", "d", "d", "d", "d", "d", "d", "X"});
    } else if (uf == "MG") {
        l.Padrao = Digits(11, {"X", "Y"});
        l.DV1 = {"AE", 10, 10};
        l.DV2 = {"E", 11, 11};
    } else if (uf == "PA") {
        l.Padrao = P({"1,7", "5,6,7,8,9", "d", "d", "d", "d", "d", "d", "X"});
    } else if (uf == "PB") {
        l.Padrao = P({"1", "6", "d", "d", "d", "d", "d", "d", "X"});
    } else if (uf == "PR") {
        l.Padrao = Digits(8, {"X", "Y"});
        l.DV1 = {"E", 11, 9};
        l.DV2 = {"E", 11, 8};
    } else if (uf == "PE") {
        if (n == 14) {
            l.Padrao = P({"1", "8", "1-9", "d", "d", "d", "d", "d", "d", "d", "d", "d", "d", "X"});
            l.DV1 = {"E", 11, 7};
            l.V11 = 1;
        } else {
            l.Padrao = Digits(7, {"X", "Y"});
            l.DV1 = {"E", 11, 14};
            l.DV2 = {"E", 11, 7};
        }
    } else if (uf == "PI") {
        l.Padrao = P({"1", "9", "d", "d", "d", "d", "d", "d", "X"});
    } else if (uf == "RJ") {
        l.Padrao = P({"1,7,8,9", "d", "d", "d", "d", "d", "d", "X"});
        l.DV1 = {"E", 11, 8};
    } else if (uf == "RN") {
        if (n == 9) {
            l.Padrao = P({"2", "0", "d", "d", "d", "d", "d", "d", "X"});
            l.DV1 = {"BD", 11, 1};
        } else {
            l.Padrao = P({"2", "0", "d", "d", "d", "d", "d", "d", "d", "X"});
            l.DV1 = {"BD", 11, 11};
        }
    } else if (uf == "RS") {
        l.Padrao = Digits(9, {"X"});
    } else if (uf == "RO") {
        if (n == 9) {
            l.Padrao = P({"1-9", "d", "d", "d", "d", "d", "d", "d", "X"});
            l.DV1 = {"E", 11, 4};
        } else {
            l.Padrao = Digits(13, {"X"});
        }
        l.V11 = 1;
    } else if (uf == "RR") {
        l.Padrao = P({"2", "4", "d", "d", "d", "d", "d", "d", "X"});
        l.DV1 = {"D", 9, 5};
    } else if (uf == "SP") {
        if (!d.empty() && d[0] == 'P') {
            l.Padrao = P({"P", "d", "d", "d", "d", "d", "d", "d", "d", "X", "d", "d", "d"});
            l.DV1 = {"D", 11, 12};
        } else {
            l.Padrao = Digits(8, {"X", "d", "d", "Y"});
            l.DV1 = {"D", 11, 12};
            l.DV2 = {"D", 11, 13};
        }
    } else if (uf == "TO") {
        if (n == 11) {
            l.Padrao = P({"2", "9", "0,9", "1,2,3,9", "d", "d", "d", "d", "d", "d", "X"});
            l.DV1 = {"E", 11, 6};
        } else {
            l.Padrao = Digits(8, {"X"});
        }
    }
    return l;
}

bool Aceita(const std::string& regra, char c)
{
    if (regra == "d" || regra == "X" || regra == "Y") return c >= '0' && c <= '9';
    if (regra.size() == 3 && regra[1] == '-') return c >= regra[0] && c <= regra[2];
    if (regra.find(',') != std::string::npos) {
        for (std::size_t i = 0; i < regra.size(); i += 2)
            if (regra[i] == c) return true;
        return false;
    }
    return regra.size() == 1 && regra[0] == c;
}

// The text a failed position reports.
std::string TextoRegra(const std::string& regra) { return (regra == "d" || regra == "X" || regra == "Y") ? "0-9" : regra; }

// The check digit of `d` (right-aligned in 14) by one digit's kind, modulus and weight row.
int CalcularDigito(const std::string& d, const TDigitoIE& dv, int v10, int v11)
{
    const int* pesos = kPesos[dv.Linha - 1];
    const bool a = dv.Tipo.find('A') != std::string::npos;
    int soma = 0;
    for (std::size_t i = 0; i < d.size(); ++i) {
        const char c = d[i];
        if (c < '0' || c > '9') continue;
        const std::size_t k = d.size() - i;  // 1 = last character
        const int produto = (c - '0') * pesos[k - 1];
        soma += produto;
        if (a) soma += produto / 10;
    }
    if (!a) {
        if (dv.Tipo.find('B') != std::string::npos) soma *= 10;
        else if (dv.Tipo.find('C') != std::string::npos) soma += 5 + 4 * v11;
    }
    int digito = soma % dv.Modulo;
    if (dv.Tipo.find('E') != std::string::npos) digito = dv.Modulo - digito;
    if (digito == 10) digito = v10;
    if (digito == 11) digito = v11;
    return digito;
}

constexpr std::string_view kUFsIE[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                       "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                       "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};

} // namespace

TIEResultado ValidarRegraIE(std::string d, std::string_view complemento, bool ajustarTamanho, bool exibeDigitoCorreto)
{
    TIEResultado r;
    r.DoctoValidado = d;
    if (UpperCase(Trim(d)) == "ISENTO") return r;
    if (complemento.empty()) {
        r.MsgErro = "Informe a UF no campo Complemento";
        return r;
    }
    const std::string uf(complemento);
    bool conhecida = false;
    for (auto u : kUFsIE) conhecida = conhecida || u == uf;
    if (!conhecida) {
        r.MsgErro = "UF inválido: " + uf;
        return r;
    }
    bool caracteresOk = d.size() >= 2 && ((d[0] >= '0' && d[0] <= '9') || d[0] == 'P');
    for (std::size_t i = 1; caracteresOk && i < d.size(); ++i) caracteresOk = d[i] >= '0' && d[i] <= '9';
    if (!caracteresOk) {
        r.MsgErro = "Caracteres inválidos na Inscrição Estadual";
        return r;
    }

    std::string msg;
    if (uf == "GO") {
        const int prefixo = (d[0] - '0') * 10 + (d[1] - '0');
        if (!(prefixo == 10 || prefixo == 11 || (prefixo >= 20 && prefixo <= 29)))
            msg = "Prefixo IE Inválido 10 ou 11 / 20 a 29";
    }
    const TLayoutIE l = Layout(uf, d);
    const std::size_t tamanho = l.Padrao.size();
    if (ajustarTamanho) d = d.size() >= tamanho ? d.substr(0, tamanho) : std::string(tamanho - d.size(), '0') + d;

    if (tamanho == 0 || tamanho != d.size()) {
        msg = Format("Tamanho inválido: Esperado %d caracteres, mas foram digitados somente %d caracteres.",
                     {static_cast<int>(tamanho), static_cast<int>(d.size())});
    } else {
        bool padraoOk = true;
        char dvx = 0, dvy = 0;
        for (std::size_t i = 0; i < tamanho; ++i) {
            if (!Aceita(l.Padrao[i], d[i])) {
                msg = Format("Dígito %d deveria ser %s ", {static_cast<int>(i + 1), TextoRegra(l.Padrao[i])});
                padraoOk = false;
                break;
            }
            if (l.Padrao[i] == "X") dvx = d[i];
            if (l.Padrao[i] == "Y") dvy = d[i];
        }
        if (padraoOk) {
            const int d1 = CalcularDigito(d, l.DV1, l.V10, l.V11);
            r.DigitoCalculado = std::to_string(d1);
            bool ok = r.DigitoCalculado.size() == 1 && r.DigitoCalculado[0] == dvx;
            if (ok && l.DV2.Linha > 0) {
                const int d2 = CalcularDigito(d, l.DV2, l.V10, l.V11);
                r.DigitoCalculado = std::to_string(d2);
                ok = r.DigitoCalculado.size() == 1 && r.DigitoCalculado[0] == dvy;
            }
            if (!ok) {
                msg = "Dígito verificador inválido.";
                if (exibeDigitoCorreto) msg += ".. Calculado: " + r.DigitoCalculado;
            }
        }
    }
    r.DoctoValidado = Trim(d);
    if (!msg.empty()) r.MsgErro = "Insc.Estadual inválida para " + uf + " " + msg;
    return r;
}

std::string MascaraIE(std::string_view ie, std::string_view ufIn)
{
    const std::string uf = UpperCase(ufIn);
    const std::size_t n = ie.size();
    if (uf == "AC") return "**.***.***/***-**";
    if (uf == "AL" || uf == "AP" || uf == "ES" || uf == "MA" || uf == "PI") return "*********";
    if (uf == "AM" || uf == "GO" || uf == "MS" || uf == "SE") return "**.***.***-*";
    if (uf == "BA") return "*******-**";
    if (uf == "CE" || uf == "PB" || uf == "RR") return "********-*";
    if (uf == "DF") return "***********-**";
    if (uf == "MT") return "**********-*";
    if (uf == "MG") return "***.***.***/****";
    if (uf == "PA") return "**-******-*";
    if (uf == "PR") return "***.*****-**";
    if (uf == "PE") return n > 9 ? "**.*.***.*******-*" : "*******-**";
    if (uf == "RJ") return "**.***.**-*";
    if (uf == "RN") return n > 9 ? "**.*.***.***-*" : "**.***.***-*";
    if (uf == "RS") return "***/*******";
    if (uf == "RO") return "*************-*";
    if (uf == "SC") return "***.***.***";
    if (uf == "SP") return (n >= 2 && ie[0] == 'P') ? "*-********.*/***" : "***.***.***.***";
    if (uf == "TO") return n == 11 ? "**.**.******-*" : "**.***.***-*";
    return std::string(n, '*');
}

std::string FormatarIE(std::string_view ie, std::string_view uf)
{
    if (UpperCase(Trim(ie)) == "ISENTO") return std::string(ie);
    std::string alnum;
    for (char c : ie)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) alnum += c;
    return FormatarMascara(alnum, MascaraIE(alnum, uf));
}
