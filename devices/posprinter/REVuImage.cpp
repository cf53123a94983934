#include "devices/posprinter/REVuImage.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace {

uint32_t LerLE32(const std::string& s, size_t at)
{
    if (at + 4 > s.size())
        return 0;
    const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

int LerSLE32(const std::string& s, size_t at) { return static_cast<int32_t>(LerLE32(s, at)); }

uint32_t LerLE16(const std::string& s, size_t at)
{
    if (at + 2 > s.size())
        return 0;
    return static_cast<unsigned char>(s[at]) | static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 8;
}

void Gravar16(std::string& s, uint32_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

void Gravar32(std::string& s, uint32_t v)
{
    Gravar16(s, v & 0xFFFF);
    Gravar16(s, v >> 16);
}

int BytesPorLinha(int width) { return static_cast<int>((static_cast<int64_t>(width) + 7) / 8); }

} // namespace

TREVuBitmap TREVuBitmap::Make(int w, int h, uint32_t colour, int bitsPerPixel)
{
    TREVuBitmap b;
    b.Width = std::max(w, 0);
    b.Height = std::max(h, 0);
    b.BitsPerPixel = bitsPerPixel;
    b.Pixels.assign(static_cast<size_t>(b.Width) * b.Height, colour);
    return b;
}

TREVuBitmap TREVuBitmap::LoadFromBMP(const std::string& bytes)
{
    if (!CheckMonoBMPStream(bytes, false) || bytes.size() < 54)
        throw EREVuImage("Imagem não é BMP");
    const uint32_t offset = LerLE32(bytes, 10);
    const uint32_t headerSize = LerLE32(bytes, 14);
    const int w = LerSLE32(bytes, 18);
    const int hRaw = LerSLE32(bytes, 22);
    const int bpp = static_cast<int>(LerLE16(bytes, 28));
    const uint32_t compression = LerLE32(bytes, 30);
    if (compression != 0 || w <= 0 || hRaw == 0 || w > 65535 || hRaw > 65535 || hRaw < -65535 ||
        (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        throw EREVuImage("Formato de BMP não suportado");
    const bool deCimaParaBaixo = hRaw < 0;
    const int h = deCimaParaBaixo ? -hRaw : hRaw;
    std::vector<uint32_t> paleta;
    if (bpp <= 8) {
        uint32_t n = LerLE32(bytes, 46);
        if (n == 0)
            n = 1u << bpp;
        const size_t at = 14 + headerSize;
        for (uint32_t i = 0; i < n && at + i * 4 + 3 < bytes.size(); ++i) {
            const auto c = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i * 4 + k])); };
            paleta.push_back(c(2) | c(1) << 8 | c(0) << 16);   // stored B, G, R
        }
    }
    const size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
    // A header promising more pixels than the file holds is refused before anything is allocated.
    if (offset > bytes.size() || stride * static_cast<size_t>(h) > bytes.size() - offset)
        throw EREVuImage("Formato de BMP não suportado");
    TREVuBitmap b = Make(w, h, 0xFFFFFF, bpp == 1 ? 1 : 24);
    for (int y = 0; y < h; ++y) {
        const size_t linha = offset + stride * static_cast<size_t>(deCimaParaBaixo ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            uint32_t cor = 0xFFFFFF;
            if (bpp <= 8) {
                const size_t bit = static_cast<size_t>(x) * bpp;
                const size_t at = linha + bit / 8;
                if (at < bytes.size()) {
                    const unsigned v = static_cast<unsigned char>(bytes[at]);
                    const unsigned idx = (v >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                    cor = idx < paleta.size() ? paleta[idx] : (idx ? 0xFFFFFF : 0);
                }
            } else {
                const size_t at = linha + static_cast<size_t>(x) * (bpp / 8);
                if (at + 2 < bytes.size()) {
                    const auto c = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + k])); };
                    cor = c(2) | c(1) << 8 | c(0) << 16;
                }
            }
            b.SetPixel(x, y, cor);
        }
    }
    return b;
}

std::string TREVuBitmap::SaveToBMP() const
{
    const int bpp = BitsPerPixel == 1 ? 1 : 24;
    const uint32_t stride = ((static_cast<uint32_t>(Width) * bpp + 31) / 32) * 4;
    const uint32_t paleta = bpp == 1 ? 8 : 0;
    const uint32_t offset = 54 + paleta;
    const uint32_t tamanho = stride * static_cast<uint32_t>(Height);
    std::string s = "BM";
    Gravar32(s, offset + tamanho);
    Gravar32(s, 0);
    Gravar32(s, offset);
    Gravar32(s, 40);
    Gravar32(s, static_cast<uint32_t>(Width));
    Gravar32(s, static_cast<uint32_t>(Height));
    Gravar16(s, 1);
    Gravar16(s, static_cast<uint32_t>(bpp));
    Gravar32(s, 0);
    Gravar32(s, tamanho);
    Gravar32(s, 2835);
    Gravar32(s, 2835);
    Gravar32(s, bpp == 1 ? 2 : 0);
    Gravar32(s, 0);
    if (bpp == 1) {
        Gravar32(s, 0x00000000);
        Gravar32(s, 0x00FFFFFF);
    }
    for (int y = Height - 1; y >= 0; --y) {
        std::string linha(stride, '\0');
        for (int x = 0; x < Width; ++x) {
            const uint32_t c = Pixel(x, y);
            if (bpp == 1) {
                uint8_t r, g, b;
                SplitRGB(c, r, g, b);
                if (static_cast<int>(0.3 * r + 0.59 * g + 0.11 * b) > 127)
                    linha[x / 8] = static_cast<char>(linha[x / 8] | (0x80 >> (x % 8)));
            } else {
                linha[x * 3] = static_cast<char>((c >> 16) & 0xFF);
                linha[x * 3 + 1] = static_cast<char>((c >> 8) & 0xFF);
                linha[x * 3 + 2] = static_cast<char>(c & 0xFF);
            }
        }
        s += linha;
    }
    return s;
}

bool CheckMonoBMPStream(const std::string& AStream, bool ACheckMono)
{
    if (AStream.size() < 2 || AStream.compare(0, 2, "BM") != 0)
        return false;
    if (!ACheckMono)
        return true;
    return LerLE16(AStream, 26) == 1 && LerLE16(AStream, 28) == 1;
}

void MonoBMPStreamToRasterStr(const std::string& AStream, bool AInvert, int& AWidth, int& AHeight,
                              std::string& ARasterStr)
{
    ARasterStr.clear();
    AWidth = 0;
    if (!CheckMonoBMPStream(AStream, true))
        throw EREVuImage("Imagem não é BMP Monocromática");
    const int64_t inicio = LerLE32(AStream, 10);
    int64_t tamanho = LerLE32(AStream, 34);
    const int largura = LerSLE32(AStream, 18);
    AHeight = LerSLE32(AStream, 22);
    if (AHeight < 1)
        throw EREVuImage(Format("Altura do Bitmap [%d] inválida", {AHeight}));
    // A width the header cannot honour is refused like a broken header.
    if (largura < 1)
        throw EREVuImage("Imagem não é BMP Monocromática");
    const int64_t bytes = BytesPorLinha(largura);
    const int64_t larguraBytes = bytes * 8;
    const uint8_t mascara =
        larguraBytes != largura ? static_cast<uint8_t>((1u << (larguraBytes - largura)) - 1) : 0;
    const int64_t tamStream = static_cast<int64_t>(AStream.size());
    if (tamanho == 0)
        tamanho = tamStream - inicio;
    if (tamanho <= 0)
        return;
    const int64_t bits = tamanho * 8;
    const int64_t linha = ((bits / AHeight) + 7) / 8;
    if (bits % AHeight != 0)
        tamanho = linha * AHeight;
    if (linha < 1)
        return;
    // Rows wider than what the file stores for each come from a broken header; taking them would
    // make a tiny file claim an enormous raster.
    if (bytes > linha)
        throw EREVuImage("Imagem não é BMP Monocromática");
    AWidth = static_cast<int>(larguraBytes);
    const int64_t ultimo = std::min(tamStream - 1, inicio + tamanho - 1);
    // The BMP keeps the bottom row first: walking its rows backwards gives the top row first.
    int64_t inicioLinha = ultimo - linha + 1;
    while (inicioLinha >= inicio) {
        for (int64_t i = 0; i < bytes; ++i) {
            const int64_t at = inicioLinha + i;
            uint8_t b = at < tamStream ? static_cast<uint8_t>(AStream[static_cast<size_t>(at)]) : 0;
            if (i == bytes - 1)
                b |= mascara;
            if (AInvert)
                b ^= 0xFF;
            ARasterStr += static_cast<char>(b);
        }
        inicioLinha -= linha;
    }
}

void SplitRGB(uint32_t AColor, uint8_t& R, uint8_t& G, uint8_t& B)
{
    R = static_cast<uint8_t>(AColor & 0xFF);
    G = static_cast<uint8_t>((AColor >> 8) & 0xFF);
    B = static_cast<uint8_t>((AColor >> 16) & 0xFF);
}

void ImageToRasterStr(const TREVuBitmap& AImage, bool AInvert, int& AWidth, int& AHeight, std::string& ARasterStr,
                      uint8_t ALuminosidade)
{
    if (AImage.BitsPerPixel == 1) {
        MonoBMPStreamToRasterStr(AImage.SaveToBMP(), true, AWidth, AHeight, ARasterStr);
        return;
    }
    ARasterStr.clear();
    AWidth = AImage.Width;
    AHeight = AImage.Height;
    for (int y = 0; y < AImage.Height; ++y) {
        uint8_t byte = 0;
        int n = 0;
        for (int x = 0; x < AImage.Width; ++x) {
            uint8_t r, g, b;
            SplitRGB(AImage.Pixel(x, y), r, g, b);
            bool bit = static_cast<int>(0.3 * r + 0.59 * g + 0.11 * b) > ALuminosidade;
            if (AInvert)
                bit = !bit;
            byte = static_cast<uint8_t>(byte << 1 | (bit ? 1 : 0));
            if (++n == 8) {
                ARasterStr += static_cast<char>(byte);
                byte = 0;
                n = 0;
            }
        }
        if (n > 0)
            ARasterStr += static_cast<char>(byte << (8 - n));
    }
}

void RasterStrToAscII(const std::string& ARasterStr, int AWidth, bool AInvert, TStringList& AStringList)
{
    AStringList.Clear();
    if (AWidth < 1)
        throw EREVuImage("RasterStrToAscII: AWidth é obrigatório");
    const size_t n = static_cast<size_t>(BytesPorLinha(AWidth));
    std::string linha;
    for (size_t i = 0; i + n <= ARasterStr.size(); i += n) {
        linha.clear();
        for (size_t k = 0; k < n; ++k) {
            uint8_t b = static_cast<uint8_t>(ARasterStr[i + k]);
            if (AInvert)
                b ^= 0xFF;
            for (int bit = 7; bit >= 0; --bit)
                linha += (b >> bit) & 1 ? '1' : '0';
        }
        AStringList.Add(linha);
    }
}

void AscIIRowsToRasterStr(const TStringList& ARows, int& AWidth, int& AHeight, std::string& ARasterStr)
{
    ARasterStr.clear();
    AWidth = 0;
    AHeight = ARows.Count();
    if (AHeight == 0)
        return;
    AWidth = static_cast<int>(ARows[0].size());
    const int w8 = BytesPorLinha(AWidth) * 8;
    for (const std::string& row : ARows) {
        std::string r = row;
        if (AWidth % 8 != 0)
            r = (r + std::string(static_cast<size_t>(w8), '0')).substr(0, static_cast<size_t>(w8));
        for (int g = 0; g < w8 / 8; ++g) {
            const size_t at = static_cast<size_t>(g) * 8;
            const std::string grupo = at < r.size() ? r.substr(at, 8) : std::string();
            unsigned v = 0;
            for (char c : grupo)
                v = v << 1 | (c == '1' ? 1u : 0u);
            ARasterStr += static_cast<char>(v & 0xFF);
        }
    }
}

void AscIIRowsToColumns(const TStringList& ARows, int& AWidth, int& AHeight, std::vector<std::string>& ABands,
                        int ABytesPerCol)
{
    ABands.clear();
    AWidth = 0;
    AHeight = ARows.Count();
    if (AHeight == 0)
        return;
    AWidth = static_cast<int>(ARows[0].size());
    const int w8 = BytesPorLinha(AWidth) * 8;
    if (ABytesPerCol <= 0 || ABytesPerCol > AHeight)
        ABytesPerCol = (AHeight + 7) / 8;
    const int altBanda = 8 * ABytesPerCol;
    const int bandas = (AHeight + altBanda - 1) / altBanda;
    for (int banda = 0; banda < bandas; ++banda) {
        std::string s;
        s.reserve(static_cast<size_t>(w8) * ABytesPerCol);
        for (int col = 0; col < w8; ++col) {
            for (int k = 0; k < ABytesPerCol; ++k) {
                unsigned v = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int row = banda * altBanda + k * 8 + bit;
                    bool dot = false;
                    if (row < AHeight) {
                        const std::string& r = ARows[row];
                        dot = static_cast<size_t>(col) < r.size() && r[static_cast<size_t>(col)] == '1';
                    }
                    v = v << 1 | (dot ? 1u : 0u);
                }
                s += static_cast<char>(v);
            }
        }
        ABands.push_back(std::move(s));
    }
}

void RasterStrToColumns(const std::string& ARasterStr, int AWidth, std::vector<std::string>& ABands, int ABytesPerCol)
{
    TStringList rows;
    RasterStrToAscII(ARasterStr, AWidth, false, rows);
    int w = 0, h = 0;
    AscIIRowsToColumns(rows, w, h, ABands, ABytesPerCol);
}

void DesenharQRCodeBitmap(const std::string& AText, TREVuBitmap& ABitmap, TQRCodeEncoding AEncoding)
{
    using E = TQRCodeEncoding;
    QRcode* qr = nullptr;
    switch (AEncoding) {
    case E::qrAuto:
    case E::qrNumeric:
    case E::qrAlphanumeric:
        // libqrencode picks numeric and alphanumeric segments by itself where the text allows them.
        qr = QRcode_encodeString(AText.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
        break;
    case E::qrISO88591: {
        const std::string latin1 = IsValidUtf8(AText) ? Utf8ToWin1252(AText) : AText;
        qr = QRcode_encodeData(static_cast<int>(latin1.size()), reinterpret_cast<const unsigned char*>(latin1.data()),
                               0, QR_ECLEVEL_L);
        break;
    }
    case E::qrUTF8NoBOM:
    case E::qrUTF8BOM: {
        const std::string data = AEncoding == E::qrUTF8BOM ? "\xEF\xBB\xBF" + AText : AText;
        qr = QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 0,
                               QR_ECLEVEL_L);
        break;
    }
    }
    if (qr == nullptr)
        throw EREVuImage("QRCode muito grande");
    std::unique_ptr<QRcode, void (*)(QRcode*)> guard(qr, QRcode_free);
    const int n = qr->width;
    const int total = n + 2;   // one module of quiet zone on every side
    TREVuBitmap b = TREVuBitmap::Make(total, total, 0xFFFFFF, 24);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (qr->data[y * n + x] & 1)
                b.SetPixel(x + 1, y + 1, 0x000000);
    ABitmap = std::move(b);
}
