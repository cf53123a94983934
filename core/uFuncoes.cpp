#include "uFuncoes.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <regex>

namespace {

constexpr std::array<const char*, 9> kCentenas{"CEM", "DUZENTOS", "TREZENTOS", "QUATROCENTOS", "QUINHENTOS",
                                               "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};
constexpr std::array<const char*, 8> kDezenas{"VINTE", "TRINTA", "QUARENTA", "CINQUENTA",
                                              "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
constexpr std::array<const char*, 10> kDez{"DEZ", "ONZE", "DOZE", "TREZE", "QUATORZE",
                                           "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
constexpr std::array<const char*, 9> kUnidades{"UM", "DOIS", "TRES", "QUATRO", "CINCO", "SEIS", "SETE", "OITO", "NOVE"};
constexpr std::array<const char*, 12> kMeses{
    " de Janeiro de ", " de Fevereiro de ", " de Março de ", " de Abril de ", " de Maio de ", " de Junho de ",
    " de Julho de ", " de Agosto de ", " de Setembro de ", " de Outubro de ", " de Novembro de ", " de Dezembro de "};

// The fixed addend of EmbaralhaTexto; the PAF-ECF auxiliary file written with it depends on it.
constexpr int kAddendoEmbaralha = 7;

} // namespace

std::string CentenaPorExtenso(std::string_view centena)
{
    const std::string t = PadLeft(centena, 3, '0');
    const int a = t[0] - '0', b = t[1] - '0', c = t[2] - '0';
    std::string r;
    if (a > 0) r = (a == 1 && t > "100") ? std::string("CENTO") : kCentenas[static_cast<std::size_t>(a - 1)];
    if (b == 1) {
        if (!r.empty()) r += " E ";
        r += kDez[static_cast<std::size_t>(c)];
        return r;
    }
    if (!r.empty() && b > 0) r += " E ";
    if (b > 1) r += kDezenas[static_cast<std::size_t>(b - 2)];
    if (c > 0) {
        if (!r.empty()) r += " E ";
        r += kUnidades[static_cast<std::size_t>(c - 1)];
    }
    return r;
}

std::string ValorPorExtenso(bool moeda, double valor)
{
    if (valor == 0.0) return "ZERO";
    const Currency v = Currency::FromDouble(valor < 0 ? -valor : valor).RoundTo(2, TRoundingMode::HalfUp);
    std::string s = FormatCurr("0.00", v);
    s = s.size() > 15 ? s.substr(s.size() - 15) : PadLeft(s, 15, '0');
    const int64_t inteiro = v.Trunc();
    const bool fracao = s.substr(13, 2) != "00";

    std::string r;
    const std::string bilhoes = CentenaPorExtenso(s.substr(0, 3));
    if (s.substr(0, 3) == "001") r = bilhoes + " BILHAO";
    else if (!bilhoes.empty()) r = bilhoes + " BILHOES";
    const std::string milhoes = CentenaPorExtenso(s.substr(3, 3));
    if (!milhoes.empty()) r += (r.empty() ? "" : ", ") + milhoes + (s.substr(3, 3) == "001" ? " MILHAO" : " MILHOES");
    const std::string milhares = CentenaPorExtenso(s.substr(6, 3));
    if (!milhares.empty()) r += (r.empty() ? "" : ", ") + milhares + " MIL";
    const std::string unidades = CentenaPorExtenso(s.substr(9, 3));
    if (!unidades.empty()) r += (r.empty() ? "" : (fracao ? ", " : " E ")) + unidades;

    const std::string palavra = moeda ? (inteiro == 1 ? "REAL" : "REAIS") : "";
    r += s.substr(6, 6) == "000000" ? " DE " + palavra : " " + palavra;
    if (inteiro == 0) r.clear();

    const std::string centavos = CentenaPorExtenso("0" + s.substr(13, 2));
    if (!centavos.empty()) {
        if (!r.empty()) r += " E ";
        r += centavos + " " + (moeda ? (centavos == "UM" ? "CENTAVO" : "CENTAVOS") : "");
    }
    return r;
}

std::string DataPorExtenso(TDateTime data)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(data, y, m, d);
    return std::to_string(d) + kMeses[static_cast<std::size_t>(m - 1)] + std::to_string(y);
}

TDateTime MontaDataVencimento(std::string_view dia, std::string_view mes, std::string_view ano, TDateTime referencia)
{
    std::string m(mes), a(ano);
    if (Trim(m).empty()) {
        m = FormatDateTime("mm", referencia);
        a = FormatDateTime("yyyy", referencia);
    }
    int d = StrToIntDef(Trim(dia), 0);
    const int ultimo = DaysInAMonth(YearOf(referencia), MonthOf(referencia));
    if (d > ultimo) d = ultimo;
    return StrToDate(std::to_string(d) + "/" + Trim(m) + "/" + Trim(a));
}

Currency CalculaJuros(Currency dias, Currency valor, Currency taxaMensal, bool jurosSimples)
{
    if (dias.Sign() <= 0) return Currency();
    const Currency taxaDiaria = Currency::DivideInt(Currency::DivideInt(taxaMensal, 100, TRoundingMode::HalfEven), 30,
                                                    TRoundingMode::HalfEven);
    if (jurosSimples)
        return Currency::Multiply(Currency::Multiply(valor, taxaDiaria, TRoundingMode::HalfEven), dias,
                                  TRoundingMode::HalfEven);
    // Compound: every started day earns the daily rate on the balance reached so far.
    const int64_t diasIniciados = dias.Round(TRoundingMode::Up);
    Currency saldo = valor;
    for (int64_t i = 0; i < diasIniciados; ++i) saldo += Currency::Multiply(saldo, taxaDiaria, TRoundingMode::HalfEven);
    return saldo - valor;
}

std::string CopiaDoFim(std::string_view texto, int index, int count)
{
    const int n = Length(texto);
    const int ultimo = n - index + 1;      // position of the first character taken, read from the end
    const int primeiro = ultimo - count + 1;
    if (ultimo < 1 || count <= 0) return {};
    const int inicio = primeiro < 1 ? 1 : primeiro;
    return Copy(texto, inicio, ultimo - inicio + 1);
}

void FiltraLinhasArquivo(const std::string& arquivo, std::string_view prefixo)
{
    TStringList linhas;
    linhas.LoadFromFile(arquivo);
    const TTextEncoding encoding = linhas.LoadedEncoding();
    for (int i = linhas.Count() - 1; i >= 0; --i)
        if (Copy(linhas[i], 1, 2) != prefixo) linhas.Delete(i);
    linhas.SaveToFile(arquivo, encoding);
}

std::string AspasSQL(std::string_view texto) { return QuotedStr(texto); }

std::string TiraAcentos(std::string_view texto)
{
    static const std::u32string com = U"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ";
    static const std::u32string sem = U"aaeouaoaeioucuAAEOUAOAEIOUCU";
    std::string r;
    for (char32_t c : Utf8ToCodePoints(texto)) {
        const std::size_t p = com.find(c);
        r += CodePointToUtf8(p == std::u32string::npos ? c : sem[p]);
    }
    return r;
}

std::string TrocaBarraPorPonto(std::string_view texto) { return StringReplace(texto, "/", ".", rfReplaceAll); }
std::string TrocaVirgulaPorPonto(std::string_view texto) { return StringReplace(texto, ",", ".", rfReplaceAll); }

std::string PrimeiraPalavra(std::string_view texto)
{
    const std::size_t p = texto.find(' ');
    return p == std::string_view::npos ? std::string() : std::string(texto.substr(0, p + 1));
}

std::string SomenteNumeros(std::string_view texto) { return OnlyNumber(texto); }

std::string SomenteLetras(std::string_view texto)
{
    std::string r;
    for (char c : texto)
        if (c >= 'A' && c <= 'Z') r += c;
    return r;
}

bool ValidaPadraoAlfanumerico(std::string_view texto)
{
    static const std::regex padrao("^[a-zA-Z0-9]{1,50}$");
    return std::regex_match(texto.begin(), texto.end(), padrao);
}

std::string TiraPontos(std::string_view texto)
{
    if (texto.empty()) return "0";
    return StringReplace(texto, ".", "", rfReplaceAll);
}

std::string PreencheTexto(int tamanho, std::string_view preenche, std::string_view lado, std::string_view valor)
{
    std::string v = Trim(valor) == "?" ? std::string(100, '?') : std::string(valor);
    v = Copy(v, 1, tamanho);
    if (!preenche.empty())
        while (Length(v) < tamanho) v = lado == "D" ? v + std::string(preenche) : std::string(preenche) + v;
    return Copy(v, 1, tamanho);
}

std::string EmbaralhaTexto(std::string_view texto)
{
    std::string r(texto);
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = static_cast<char>(static_cast<unsigned char>(r[i]) + static_cast<int>(i) + kAddendoEmbaralha);
    return r;
}

std::string DesembaralhaTexto(std::string_view texto)
{
    std::string r(texto);
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = static_cast<char>(static_cast<unsigned char>(r[i]) - static_cast<int>(i) - kAddendoEmbaralha);
    return r;
}
