#include "fiscal/common/utils/REVuExtenso.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// |v| rounded to `casas` places by the ABNT rule (half to even unless digits follow the half),
// split into its whole part and its fraction in units of the last place. Works on the shortest
// decimal text of v, so 2.675 is seen as written.
void ArredondaABNT(double v, int casas, long long& inteiro, long long& fracao)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t ponto = s.find('.');
    const std::string_view parteInteira = s.substr(0, ponto);
    std::string decimais = ponto == std::string_view::npos ? std::string() : std::string(s.substr(ponto + 1));
    decimais.resize(std::max<std::size_t>(decimais.size(), static_cast<std::size_t>(casas) + 1), '0');

    long long i = 0;
    for (char c : parteInteira) i = i * 10 + (c - '0');
    long long f = 0;
    for (int k = 0; k < casas; ++k) f = f * 10 + (decimais[static_cast<std::size_t>(k)] - '0');
    const char primeiro = decimais[static_cast<std::size_t>(casas)];
    const bool seguem = decimais.find_first_not_of('0', static_cast<std::size_t>(casas) + 1) != std::string::npos;
    const long long ultimo = casas > 0 ? f % 10 : i % 10;
    const bool sobe = primeiro > '5' || (primeiro == '5' && (seguem || ultimo % 2 == 1));
    if (sobe) {
        long long escala = 1;
        for (int k = 0; k < casas; ++k) escala *= 10;
        if (++f == escala) {
            f = 0;
            ++i;
        }
    }
    const int sinal = v < 0 ? -1 : 1;
    inteiro = sinal * i;
    fracao = sinal * f;
}

} // namespace

void TREVuExtensoIdiomaClass::Iniciar()
{
    Clear();
    CarregarPalavras();
}

void TREVuExtensoIdiomaClass::Clear()
{
    m_formato = TREVuExtensoFormato::extPadrao;
    StrZero.clear();
    StrInteiro.clear();
    StrInteiros.clear();
    StrDecimal.clear();
    StrDecimais.clear();
    Conjuncao.clear();
    Preposicao.clear();
    ZeroAEsquerda = true;
}

void TREVuExtensoIdiomaClass::SetFormato(TREVuExtensoFormato f)
{
    if (f == m_formato) return;
    m_formato = f;
    CarregarFormato();
}

void TREVuExtensoIdiomaClass::CarregarFormato()
{
    switch (m_formato) {
    case TREVuExtensoFormato::extPadrao: CarregarPadrao(); break;
    case TREVuExtensoFormato::extDolar: CarregarDolar(); break;
    case TREVuExtensoFormato::extQuilo: CarregarQuilo(); break;
    }
}

std::string TREVuExtensoIdiomaClass::GrupoPorExtenso(int grupo) const
{
    const int c = grupo / 100, d = grupo / 10 % 10;
    int u = grupo % 10;
    const std::string e = " " + Conjuncao + " ";
    std::string r;
    if (c > 0) r = (c == 1 && d == 0 && u == 0) ? m_centenas[0] : m_centenas[static_cast<std::size_t>(c)];
    if (d > 0) {
        if (!r.empty()) r += e;
        if (d == 1) {
            r += m_dezenas1[static_cast<std::size_t>(u)];
            u = 0;
        } else {
            r += m_dezenas[static_cast<std::size_t>(d - 2)];
        }
    }
    if (u > 0) {
        if (!r.empty()) r += e;
        r += m_unidades[static_cast<std::size_t>(u - 1)];
    }
    return r;
}

std::string TREVuExtensoIdiomaClass::InteiroPorExtenso(long long valor, bool temFracao) const
{
    const int grupos[4] = {static_cast<int>(valor / 1000000000 % 1000), static_cast<int>(valor / 1000000 % 1000),
                           static_cast<int>(valor / 1000 % 1000), static_cast<int>(valor % 1000)};
    std::string r;
    for (int g = 0; g < 4; ++g) {
        if (grupos[g] == 0) continue;
        if (!r.empty()) r += (g == 3 && !temFracao) ? " " + Conjuncao + " " : std::string(", ");
        r += GrupoPorExtenso(grupos[g]);
        if (g < 3) r += " " + (grupos[g] == 1 ? m_gruposSingular[static_cast<std::size_t>(g)]
                                              : m_gruposPlural[static_cast<std::size_t>(g)]);
    }
    if (grupos[2] == 0 && grupos[3] == 0 && !Preposicao.empty()) r += " " + Preposicao;
    r += " " + (valor == 1 ? StrInteiro : StrInteiros);
    return r;
}

std::string TREVuExtensoIdiomaClass::TraduzValor(double aValor)
{
    if (aValor > 999999999999.99) throw Exception("Valor acima do permitido");
    long long inteiro = 0, fracao = 0;
    ArredondaABNT(aValor, m_formato == TREVuExtensoFormato::extQuilo ? 3 : 2, inteiro, fracao);
    std::string r;
    if (inteiro > 0) r = InteiroPorExtenso(inteiro, fracao > 0);
    else if (ZeroAEsquerda) r = StrZero;
    if (fracao > 0) {
        if (!r.empty()) r += " " + Conjuncao + " ";
        r += GrupoPorExtenso(static_cast<int>(fracao)) + " " + (fracao == 1 ? StrDecimal : StrDecimais);
    }
    return r;
}

// --- Portuguese ----------------------------------------------------------------------------------

void TREVuExtensoIdiomaPTBr::CarregarPalavras()
{
    StrZero = "Zero";
    Conjuncao = "e";
    Preposicao = "de";
    m_unidades = {"Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
    m_dezenas1 = {"Dez", "Onze", "Doze", "Treze", "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
    m_dezenas = {"Vinte", "Trinta", "Quarenta", "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
    m_centenas = {"Cem", "Cento", "Duzentos", "Trezentos", "Quatrocentos", "Quinhentos", "Seiscentos", "Setecentos",
                  "Oitocentos", "Novecentos"};
    m_gruposSingular = {"Bilhão", "Milhão", "Mil"};
    m_gruposPlural = {"Bilhões", "Milhões", "Mil"};
    CarregarFormato();
}

void TREVuExtensoIdiomaPTBr::CarregarPadrao()
{
    StrInteiro = "Real";
    StrInteiros = "Reais";
    StrDecimal = "Centavo";
    StrDecimais = "Centavos";
}

void TREVuExtensoIdiomaPTBr::CarregarDolar()
{
    StrInteiro = "Dólar";
    StrInteiros = "Dolares";
    StrDecimal = "Centavo de Dólar";
    StrDecimais = "Centavos de Dólar";
}

void TREVuExtensoIdiomaPTBr::CarregarQuilo()
{
    StrInteiro = "Quilo";
    StrInteiros = "Quilos";
    StrDecimal = "Grama";
    StrDecimais = "Gramas";
}

std::string TREVuExtensoIdiomaPTBr::TraduzValor(double aValor)
{
    std::string r = TREVuExtensoIdiomaClass::TraduzValor(aValor);
    if (Formato() == TREVuExtensoFormato::extPadrao) {
        long long inteiro = 0, fracao = 0;
        ArredondaABNT(aValor, 2, inteiro, fracao);
        if (inteiro >= 1000 && inteiro <= 1999 && r.rfind("Um", 0) == 0) r = "Hum" + r.substr(2);
    }
    return r;
}

// --- Spanish -------------------------------------------------------------------------------------

void TREVuExtensoIdiomaES::CarregarPalavras()
{
    StrZero = "Cero";
    Conjuncao = "y";
    Preposicao = "de";
    m_unidades = {"Uno", "Dos", "Tres", "Cuatro", "Cinco", "Seis", "Siete", "Ocho", "Nueve"};
    m_dezenas1 = {"Diez", "Once", "Doce", "Trece", "Catorce", "Quince", "Dieciséis", "Diecisiete", "Dieciocho", "Diecinueve"};
    m_dezenas = {"Veinte", "Treinta", "Cuarenta", "Cincuenta", "Sesenta", "Setenta", "Ochenta", "Noventa"};
    m_centenas = {"Cien", "Ciento", "Doscientos", "Trescientos", "Cuatrocientos", "Quinientos", "Seiscientos",
                  "Setecientos", "Ochocientos", "Novecientos"};
    m_gruposSingular = {"Mil Millones", "Millones", "Miles"};
    m_gruposPlural = {"Mil Millones", "Millones", "Miles"};
    CarregarFormato();
}

void TREVuExtensoIdiomaES::CarregarPadrao()
{
    StrInteiro = "Real";
    StrInteiros = "Reales";
    StrDecimal = "Centavo";
    StrDecimais = "Centavos";
}

void TREVuExtensoIdiomaES::CarregarDolar()
{
    StrInteiro = "Dólar";
    StrInteiros = "Dolares";
    StrDecimal = "Centavo";
    StrDecimais = "Centavos";
}

void TREVuExtensoIdiomaES::CarregarQuilo()
{
    StrInteiro = "Kilo";
    StrInteiros = "Kilos";
    StrDecimal = "Gramo";
    StrDecimais = "Gramos";
}

// --- English -------------------------------------------------------------------------------------

void TREVuExtensoIdiomaEN::CarregarPalavras()
{
    StrZero = "Zero";
    Conjuncao = "and";
    Preposicao.clear();
    m_unidades = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    m_dezenas1 = {"Ten", "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    m_dezenas = {"Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    m_centenas = {"One hundred", "One hundred", "Two hundred", "Three hundred", "Four hundred", "Five hundred",
                  "Six hundred", "Seven hundred", "Eight hundred", "Nine hundred"};
    m_gruposSingular = {"Billion", "Million", "Thousand"};
    m_gruposPlural = {"Billions", "Millions", "Thousands"};
    CarregarFormato();
}

void TREVuExtensoIdiomaEN::CarregarPadrao()
{
    StrInteiro = "Real";
    StrInteiros = "Reais";
    StrDecimal = "Cent";
    StrDecimais = "Cents";
}

void TREVuExtensoIdiomaEN::CarregarDolar()
{
    StrInteiro = "Dollar";
    StrInteiros = "Dollars";
    StrDecimal = "Cent";
    StrDecimais = "Cents";
}

void TREVuExtensoIdiomaEN::CarregarQuilo()
{
    StrInteiro = "Kilo";
    StrInteiros = "Kilos";
    StrDecimal = "Gram";
    StrDecimais = "Grams";
}

// --- Custom --------------------------------------------------------------------------------------

void TREVuExtensoIdiomaCustom::CarregarPalavras()
{
    StrZero = "Zero";
    Conjuncao = "e";
    Preposicao = "de";
    m_unidades = {"Um", "Dois", "Três", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
    m_dezenas1 = {"Dez", "Onze", "Doze", "Treze", "Quatorze", "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
    m_dezenas = {"Vinte", "Trinta", "Quarenta", "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
    m_centenas = {"Cem", "Cento", "Duzentos", "Trezentos", "Quatrocentos", "Quinhentos", "Seiscentos", "Setecentos",
                  "Oitocentos", "Novecentos"};
    m_gruposSingular = {"Bilhão", "Milhão", "Mil"};
    m_gruposPlural = {"Bilhões", "Milhões", "Mil"};
}

// --- The component -------------------------------------------------------------------------------

namespace {

std::unique_ptr<TREVuExtensoIdiomaClass> NovoIdioma(TREVuExtensoIdioma i)
{
    switch (i) {
    case TREVuExtensoIdioma::idiPortuguesBr: return std::make_unique<TREVuExtensoIdiomaPTBr>();
    case TREVuExtensoIdioma::idiEspanhol: return std::make_unique<TREVuExtensoIdiomaES>();
    case TREVuExtensoIdioma::idiIngles: return std::make_unique<TREVuExtensoIdiomaEN>();
    case TREVuExtensoIdioma::idiCustom: break;
    }
    return std::make_unique<TREVuExtensoIdiomaCustom>();
}

} // namespace

TREVuExtenso::TREVuExtenso() : m_idioma(NovoIdioma(TREVuExtensoIdioma::idiCustom)) {}

void TREVuExtenso::SetValor(double v)
{
    std::string texto = m_idioma->TraduzValor(v);
    m_valor = v;
    m_texto = std::move(texto);
}

std::string& TREVuExtenso::Copia(TNome qual)
{
    switch (qual) {
    case TNome::Moeda: return m_strMoeda;
    case TNome::Moedas: return m_strMoedas;
    case TNome::Centavo: return m_strCentavo;
    case TNome::Centavos: break;
    }
    return m_strCentavos;
}

std::string& TREVuExtenso::NoIdioma(TNome qual)
{
    switch (qual) {
    case TNome::Moeda: return m_idioma->StrInteiro;
    case TNome::Moedas: return m_idioma->StrInteiros;
    case TNome::Centavo: return m_idioma->StrDecimal;
    case TNome::Centavos: break;
    }
    return m_idioma->StrDecimais;
}

std::string TREVuExtenso::StrMoeda() const
{
    return m_tipoIdioma == TREVuExtensoIdioma::idiCustom ? m_strMoeda : m_idioma->StrInteiro;
}
std::string TREVuExtenso::StrMoedas() const
{
    return m_tipoIdioma == TREVuExtensoIdioma::idiCustom ? m_strMoedas : m_idioma->StrInteiros;
}
std::string TREVuExtenso::StrCentavo() const
{
    return m_tipoIdioma == TREVuExtensoIdioma::idiCustom ? m_strCentavo : m_idioma->StrDecimal;
}
std::string TREVuExtenso::StrCentavos() const
{
    return m_tipoIdioma == TREVuExtensoIdioma::idiCustom ? m_strCentavos : m_idioma->StrDecimais;
}

void TREVuExtenso::SetNome(TNome qual, const std::string& v)
{
    const bool sempre = qual == TNome::Centavos && m_tipoIdioma == TREVuExtensoIdioma::idiCustom;
    if (!sempre && NoIdioma(qual) == v) return;
    if (m_tipoIdioma != TREVuExtensoIdioma::idiCustom) SetIdioma(TREVuExtensoIdioma::idiCustom);
    Copia(qual) = v;
    NoIdioma(qual) = v;
    SetValor(0);
}

void TREVuExtenso::SetStrMoeda(const std::string& v) { SetNome(TNome::Moeda, v); }
void TREVuExtenso::SetStrMoedas(const std::string& v) { SetNome(TNome::Moedas, v); }
void TREVuExtenso::SetStrCentavo(const std::string& v) { SetNome(TNome::Centavo, v); }
void TREVuExtenso::SetStrCentavos(const std::string& v) { SetNome(TNome::Centavos, v); }

void TREVuExtenso::SetZeroAEsquerda(bool v)
{
    m_idioma->ZeroAEsquerda = v;
    SetValor(0);
}

void TREVuExtenso::SetFormato(TREVuExtensoFormato f)
{
    m_idioma->SetFormato(f);
    SetValor(0);
}

void TREVuExtenso::SetIdioma(TREVuExtensoIdioma i)
{
    if (i == m_tipoIdioma) return;
    m_idioma = NovoIdioma(i);
    m_tipoIdioma = i;
    SetValor(0);
}

void TREVuExtenso::Clear()
{
    m_valor = 0;
    m_texto.clear();
    m_tipoIdioma = TREVuExtensoIdioma::idiCustom;
    m_idioma = NovoIdioma(TREVuExtensoIdioma::idiCustom);
}

std::string TREVuExtenso::ValorToTexto(double aValor, TREVuExtensoFormato aFormato)
{
    SetFormato(aFormato);
    SetValor(aValor);
    return m_texto;
}
