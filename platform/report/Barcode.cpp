#include "platform/report/Barcode.h"

#include <qrencode.h>

#include <cctype>
#include <memory>

namespace report {

namespace {

bool AllDigits(std::string_view s)
{
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

void Append(std::vector<bool>& m, bool bar, int count)
{
    for (int i = 0; i < count; ++i) m.push_back(bar);
}

// Widths of bar, space, bar, ... in modules.
void AppendWidths(std::vector<bool>& m, std::string_view widths)
{
    bool bar = true;
    for (char w : widths) {
        Append(m, bar, w - '0');
        bar = !bar;
    }
}

// Bar and space widths of the Code 128 symbols 0 to 106 (106: stop, with its final bar).
constexpr const char* kCode128[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

constexpr int kStartB = 104, kStartC = 105, kCodeB = 100, kCodeC = 99, kStop = 106;

// The digits of interleaved 2 of 5: narrow (0) and wide (1) elements of each digit.
constexpr const char* kITF[10] = {"00110", "10001", "01001", "11000", "00101",
                                  "10100", "01100", "00011", "10010", "01010"};

// EAN-13: the left-hand odd-parity (L) patterns; R is L inverted, G is R reversed.
constexpr const char* kEanL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                   "0110001", "0101111", "0111011", "0110111", "0001011"};
// Parity of the left six digits by the first digit: L (0) or G (1).
constexpr const char* kEanParity[10] = {"000000", "001011", "001101", "001110", "010011",
                                        "011001", "011100", "010101", "010110", "011010"};

size_t DigitRun(std::string_view s, size_t from)
{
    size_t n = 0;
    while (from + n < s.size() && std::isdigit(static_cast<unsigned char>(s[from + n]))) ++n;
    return n;
}

} // namespace

TBarcodePattern EncodeITF(std::string_view digits)
{
    if (!AllDigits(digits)) throw EReportError("Código de barras ITF aceita apenas dígitos: \"" + std::string(digits) + "\"");
    if (digits.size() % 2 != 0) throw EReportError("Código de barras ITF precisa de um número par de dígitos: \"" + std::string(digits) + "\"");
    TBarcodePattern p;
    p.HumanText = std::string(digits);
    AppendWidths(p.Modules, "1111"); // start: narrow bar, space, bar, space
    for (size_t i = 0; i < digits.size(); i += 2) {
        const char* bars = kITF[digits[i] - '0'];
        const char* spaces = kITF[digits[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
            Append(p.Modules, true, bars[k] == '1' ? 3 : 1);
            Append(p.Modules, false, spaces[k] == '1' ? 3 : 1);
        }
    }
    Append(p.Modules, true, 3); // stop: wide bar, narrow space, narrow bar
    Append(p.Modules, false, 1);
    Append(p.Modules, true, 1);
    return p;
}

TBarcodePattern EncodeCode128(std::string_view text)
{
    if (text.empty()) throw EReportError("Código de barras Code 128 vazio");
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
            throw EReportError("Código de barras Code 128 com caractere inválido: \"" + std::string(text) + "\"");
    std::vector<int> values;
    bool setC = false;
    size_t i = 0;
    auto wantC = [&](size_t at) {
        size_t run = DigitRun(text, at);
        return run >= 4 || (run >= 2 && at + run == text.size() && run % 2 == 0 && (at == 0 || setC));
    };
    if (wantC(0)) { values.push_back(kStartC); setC = true; }
    else values.push_back(kStartB);
    while (i < text.size()) {
        if (setC) {
            if (DigitRun(text, i) >= 2) {
                values.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
                i += 2;
                continue;
            }
            values.push_back(kCodeB);
            setC = false;
            continue;
        }
        size_t run = DigitRun(text, i);
        if (run >= 4) {
            if (run % 2 != 0) { // one digit in set B keeps the run even
                values.push_back(text[i] - 32);
                ++i;
            }
            values.push_back(kCodeC);
            setC = true;
            continue;
        }
        values.push_back(text[i] - 32);
        ++i;
    }
    int check = values[0];
    for (size_t k = 1; k < values.size(); ++k) check += values[k] * static_cast<int>(k);
    values.push_back(check % 103);
    values.push_back(kStop);
    TBarcodePattern p;
    p.HumanText = std::string(text);
    for (int v : values) AppendWidths(p.Modules, kCode128[v]);
    return p;
}

int EAN13CheckDigit(std::string_view twelve)
{
    int sum = 0;
    for (size_t i = 0; i < 12 && i < twelve.size(); ++i) sum += (twelve[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

TBarcodePattern EncodeEAN13(std::string_view digits)
{
    if (!AllDigits(digits) || (digits.size() != 12 && digits.size() != 13))
        throw EReportError("EAN-13 precisa de 12 ou 13 dígitos: \"" + std::string(digits) + "\"");
    std::string d(digits.substr(0, 12));
    char check = static_cast<char>('0' + EAN13CheckDigit(d));
    if (digits.size() == 13 && digits[12] != check)
        throw EReportError("Dígito verificador do EAN-13 inválido: \"" + std::string(digits) + "\"");
    d += check;
    TBarcodePattern p;
    p.HumanText = d;
    AppendWidths(p.Modules, "111");
    const char* parity = kEanParity[d[0] - '0'];
    for (int i = 1; i <= 6; ++i) {
        std::string l = kEanL[d[static_cast<size_t>(i)] - '0'];
        std::string code = l;
        if (parity[i - 1] == '1') { // G: the R pattern reversed
            std::string r;
            for (char c : l) r += c == '1' ? '0' : '1';
            code.assign(r.rbegin(), r.rend());
        }
        for (char c : code) p.Modules.push_back(c == '1');
    }
    for (bool b : {false, true, false, true, false}) p.Modules.push_back(b);
    for (int i = 7; i <= 12; ++i)
        for (char c : std::string(kEanL[d[static_cast<size_t>(i)] - '0'])) p.Modules.push_back(c == '0');
    for (bool b : {true, false, true}) p.Modules.push_back(b);
    return p;
}

TBarcodePattern EncodeBarcode(TBarcodeKind kind, std::string_view text)
{
    switch (kind) {
    case TBarcodeKind::ITF: return EncodeITF(text);
    case TBarcodeKind::EAN13: return EncodeEAN13(text);
    default: return EncodeCode128(text);
    }
}

TQRMatrix EncodeQRCode(std::string_view text, TQRLevel level)
{
    if (text.empty()) throw EReportError("QR Code vazio");
    QRecLevel l = level == TQRLevel::L ? QR_ECLEVEL_L : level == TQRLevel::Q ? QR_ECLEVEL_Q : level == TQRLevel::H ? QR_ECLEVEL_H : QR_ECLEVEL_M;
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0, l), QRcode_free);
    if (!code) throw EReportError("Texto grande demais para um QR Code (" + std::to_string(text.size()) + " bytes)");
    TQRMatrix m;
    m.Size = code->width;
    m.Modules.resize(static_cast<size_t>(m.Size) * static_cast<size_t>(m.Size));
    for (size_t i = 0; i < m.Modules.size(); ++i) m.Modules[i] = (code->data[i] & 1) != 0;
    return m;
}

} // namespace report
