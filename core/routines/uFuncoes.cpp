#include "core/routines/uFuncoes.h"

#include "core/screens/uMensagemLogic.h"

#include "platform/crypto/Digest.h"
#include "platform/ui/MessageSeam.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <map>
#include <regex>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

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

std::string TiraAcentos(std::string_view texto) { return RemoveAccents(texto); }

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

std::string GeraMD5Hex(std::string_view texto)
{
    std::string ascii;
    for (char32_t c : Utf8ToCodePoints(texto)) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return UpperCase(crypto::ToHex(crypto::MD5(ascii)));
}

std::string NomeProdutoANP(std::string_view codigo)
{
    static const std::map<std::string, std::string, std::less<>> produtos{
        {"810201001", "ÁLCOOL METÍLICO"},
        {"820101001", "BIODIESEL B100"},
        {"820101010", "BIODIESEL FORA DE ESPECIFICAÇÃO"},
        {"610101009", "BRIGHT STOCK"},
        {"210202003", "BUTADIENO"},
        {"210202001", "BUTANO"},
        {"210202002", "BUTANO ESPECIAL"},
        {"620501002", "CICLO DIESEL"},
        {"620501001", "CICLO OTTO"},
        {"610101005", "CILINDRO I"},
        {"610101006", "CILINDRO II"},
        {"620601003", "CORRENTE DE MOTOSSERRA"},
        {"340101002", "DERIVADOS LEVES INTERMEDIÁRIOS"},
        {"560101002", "DERIVADOS PESADOS INTERMEDIÁRIOS"},
        {"820101026", "DIESEL B S1800 PARA GERAÇÃO DE ENERGIA ELÉTRICA"},
        {"820101032", "DIESEL B S50 PARA GERAÇÃO DE ENERGIA ELÉTRICA"},
        {"820101027", "DIESEL B S500 PARA GERAÇÃO DE ENERGIA ELÉTRICA"},
        {"820101004", "DIESEL B10"},
        {"820101005", "DIESEL B15"},
        {"820101022", "DIESEL B2 ESPECIAL - 200 PPM ENXOFRE"},
        {"820101014", "DIESEL B20 S1800 - ADITIVADO"},
        {"820101006", "DIESEL B20 S1800 - COMUM"},
        {"820101031", "DIESEL B20 S50 ADITIVADO"},
        {"820101030", "DIESEL B20 S50 COMUM"},
        {"820101016", "DIESEL B20 S500 - ADITIVADO"},
        {"820101008", "DIESEL B4 S500 - COMUM"},
        {"820101017", "DIESEL MARÍTIMO - DMA B2"},
        {"820101018", "DIESEL MARÍTIMO - DMA B5"},
        {"820101019", "DIESEL MARÍTIMO - DMB B2"},
        {"820101020", "DIESEL MARÍTIMO - DMB B5"},
        {"820101021", "DIESEL NÁUTICO B2 ESPECIAL - 200 PPM ENXOFRE"},
        {"420201001", "DMA - MGO"},
        {"420201003", "DMB - MDO"},
        {"620101002", "ENGRENAGENS E SISTEMAS CIRCULATÓRIOS"},
        {"620101007", "ESTAMPAGEM"},
        {"210301001", "ETANO"},
        {"810102001", "ETANOL ANIDRO"},
        {"810102004", "ETANOL ANIDRO COM CORANTE"},
        {"810102002", "ETANOL ANIDRO FORA DE ESPECIFICAÇÃO"},
        {"810102003", "ETANOL ANIDRO PADRÃO"},
        {"810101002", "ETANOL HIDRATADO ADITIVADO"},
        {"810101001", "ETANOL HIDRATADO COMUM"},
        {"810101003", "ETANOL HIDRATADO FORA DE ESPECIFICAÇÃO"},
        {"210301002", "ETENO"},
        {"210302004", "GÁS ÁCIDO"},
        {"820101025", "DIESEL B30"},
        {"820101007", "DIESEL B4 S1800 - ADITIVADO"},
        {"820101002", "DIESEL B4 S1800 - COMUM"},
        {"820101009", "DIESEL B4 S500 - ADITIVADO"},
        {"820101015", "DIESEL B20 S500 - COMUM"},
    };
    const auto it = produtos.find(codigo);
    return it == produtos.end() ? std::string("OUTROS") : it->second;
}

int CodigoTecla(std::string_view nome)
{
    static const std::map<std::string, int, std::less<>> teclas = [] {
        std::map<std::string, int, std::less<>> t{
            {"LBUTTON", 1}, {"RBUTTON", 2}, {"CANCEL", 3}, {"MBUTTON", 4}, {"XBUTTON1", 5}, {"XBUTTON2", 6},
            {"BACK", 8}, {"TAB", 9}, {"CLEAR", 12}, {"RETURN", 13}, {"SHIFT", 16}, {"CONTROL", 17}, {"MENU", 18},
            {"PAUSE", 19}, {"CAPITAL", 20}, {"KANA", 21}, {"HANGUL", 21}, {"JUNJA", 23}, {"FINAL", 24},
            {"HANJA", 25}, {"KANJI", 25}, {"ESCAPE", 27}, {"CONVERT", 28}, {"NONCONVERT", 29}, {"ACCEPT", 30},
            {"MODECHANGE", 31}, {"SPACE", 32}, {"PRIOR", 33}, {"NEXT", 34}, {"END", 35}, {"HOME", 36},
            {"LEFT", 37}, {"UP", 38}, {"RIGHT", 39}, {"DOWN", 40}, {"SELECT", 41}, {"PRINT", 42},
            {"EXECUTE", 43}, {"SNAPSHOT", 44}, {"INSERT", 45}, {"DELETE", 46}, {"HELP", 47}, {"LWIN", 91},
            {"RWIN", 92}, {"APPS", 93}, {"SLEEP", 95}, {"MULTIPLY", 106}, {"ADD", 107}, {"SEPARATOR", 108},
            {"SUBTRACT", 109}, {"DECIMAL", 110}, {"DIVIDE", 111}, {"NUMLOCK", 144}, {"SCROLL", 145},
            {"LSHIFT", 160}, {"RSHIFT", 161}, {"LCONTROL", 162}, {"RCONTROL", 163}, {"LMENU", 164},
            {"RMENU", 165}, {"BROWSER_BACK", 166}, {"BROWSER_FORWARD", 167}, {"BROWSER_REFRESH", 168},
            {"BROWSER_STOP", 169}, {"BROWSER_SEARCH", 170}, {"BROWSER_FAVORITES", 171}, {"BROWSER_HOME", 172},
            {"VOLUME_MUTE", 173}, {"VOLUME_DOWN", 174}, {"VOLUME_UP", 175}, {"MEDIA_NEXT_TRACK", 176},
            {"MEDIA_PREV_TRACK", 177}, {"MEDIA_STOP", 178}, {"MEDIA_PLAY_PAUSE", 179}, {"LAUNCH_MAIL", 180},
            {"LAUNCH_MEDIA_SELECT", 181}, {"LAUNCH_APP1", 182}, {"LAUNCH_APP2", 183}, {"OEM_1", 186},
            {"OEM_PLUS", 187}, {"OEM_COMMA", 188}, {"OEM_MINUS", 189}, {"OEM_PERIOD", 190}, {"OEM_2", 191},
            {"OEM_3", 192}, {"OEM_4", 219}, {"OEM_5", 220}, {"OEM_6", 221}, {"OEM_7", 222}, {"OEM_8", 223},
            {"OEM_102", 226}, {"PROCESSKEY", 231}, {"ATTN", 246}, {"CRSEL", 247}, {"EXSEL", 248},
            {"EREOF", 249}, {"PLAY", 250}, {"ZOOM", 251}, {"NONAME", 252}, {"PA1", 253}, {"OEM_CLEAR", 254},
            {"UNDEFINED", 255}, {"UNKNOWN", 0},
            // The portable key set.
            {"LCL_ALT", 18}, {"LCL_AT", 259}, {"LCL_BACKSLASH", 220}, {"LCL_CALL", 257}, {"LCL_CAPSLOCK", 20},
            {"LCL_CLOSE_BRAKET", 221}, {"LCL_COMMA", 188}, {"LCL_ENDCALL", 258}, {"LCL_EQUAL", 187},
            {"LCL_LALT", 164}, {"LCL_MINUS", 189}, {"LCL_OPEN_BRAKET", 219}, {"LCL_POINT", 190},
            {"LCL_POWER", 256}, {"LCL_QUOTE", 222}, {"LCL_RALT", 165}, {"LCL_SEMI_COMMA", 186},
            {"LCL_SLASH", 191}, {"LCL_TILDE", 192}};
        for (int i = 0; i <= 9; ++i) {
            t.emplace(std::string(1, static_cast<char>('0' + i)), '0' + i);
            t.emplace("NUMPAD" + std::to_string(i), 96 + i);
        }
        for (char c = 'A'; c <= 'Z'; ++c) t.emplace(std::string(1, c), c);
        for (int i = 1; i <= 24; ++i) t.emplace("F" + std::to_string(i), 111 + i);
        return t;
    }();
    const auto it = teclas.find(nome);
    return it == teclas.end() ? 0 : it->second;
}

std::string NomeComputador()
{
    char nome[256] = {};
    if (gethostname(nome, sizeof nome - 1) != 0) return {};
    return Copy(nome, 1, 15);
}

void CarregaImagemURL(const std::string& url, QLabel* imagem, bool mostraEspera, ui::IMessageSeam* seam,
                      net::THttpOptions opcoes)
{
  if (url.empty()) return;
  // Every step undone on the way out, also when the download throws.
  struct TRestaura {
    ui::IMessageSeam* espera;
    ~TRestaura()
    {
      if (QApplication::instance()) QApplication::restoreOverrideCursor();
      if (espera) espera->CloseWait();
      LiberaTecladoMouse();
    }
  };
  ui::IMessageSeam* espera = mostraEspera ? seam : nullptr;
  if (espera) espera->ShowWait("Carregando imagem...");
  BloqueiaTecladoMouse();
  if (QApplication::instance()) QApplication::setOverrideCursor(Qt::WaitCursor);
  TRestaura restaura{espera};

  opcoes.MaxResponseBytes = std::min(opcoes.MaxResponseBytes, kLimiteImagemURL);
  net::THttpClient cliente(std::move(opcoes));
  const std::string dados = cliente.Get(url).Body;
  if (dados.empty() || !imagem) return;

  std::string caminho = url.substr(0, url.find_first_of("?#"));
  const size_t barra = caminho.find_last_of('/');
  if (barra != std::string::npos) caminho.erase(0, barra + 1);
  const size_t ponto = caminho.find_last_of('.');
  const std::string ext = ponto == std::string::npos ? std::string() : LowerCase(caminho.substr(ponto));
  const char* formato = ext == ".png" ? "PNG" : ext == ".gif" ? "GIF" : (ext == ".jpg" || ext == ".jpeg") ? "JPEG" : nullptr;
  if (!formato) return;
  QImage img;
  if (!img.loadFromData(reinterpret_cast<const uchar*>(dados.data()), static_cast<int>(dados.size()), formato)) return;
  imagem->setPixmap(QPixmap::fromImage(img));
}
