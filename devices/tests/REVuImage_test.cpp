// The image routines on small BMP pictures made by fixtures/make_bmp_fixtures.py (python3-pil).

#include "devices/posprinter/REVuImage.h"

#include "devices/tests/DeviceTestSupport.h"
#include "devices/tests/PosPrinterTestSupport.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <functional>

using namespace postest;

namespace image_teste {

std::string Fixture(const std::string& nome)
{
    return ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/devices/tests/fixtures/" + nome);
}

// A BMP whose 32-bit little-endian field at `at` is replaced by `value`.
std::string ComCampo(std::string bmp, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bmp;
}

TEST(Image, MonoBmpToRasterTakesTheTopRowFirstAndClearsThePadding)
{
    // Rows of the 10-pixel picture: five black dots; a dot at each end; nothing.
    const std::string raster = Bytes("F8 00 80 40 00 00");
    struct TCase {
        const char* nome;
        std::string bmp;
    };
    const TCase cases[] = {
        {"1-bit BMP of 10 pixels", Fixture("mono10x3.bmp")},
        {"image size 0 in the header: read to the end of the stream", Fixture("mono10x3-size0.bmp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        int w = 0, h = 0;
        std::string r;
        MonoBMPStreamToRasterStr(c.bmp, true, w, h, r);
        EXPECT_EQ(w, 16);
        EXPECT_EQ(h, 3);
        EXPECT_EQ(Hex(r), Hex(raster)) << "two bytes a row, the last six bits 0";
    }
    // Without inversion the stored bits come out as they are, padding bits set.
    int w = 0, h = 0;
    std::string r;
    MonoBMPStreamToRasterStr(Fixture("mono10x3.bmp"), false, w, h, r);
    EXPECT_EQ(Hex(r), Hex(Bytes("07 FF 7F BF FF FF")));
}

TEST(Image, StreamsThatAreNoOneBitBmpAreRefused)
{
    struct TCase {
        const char* nome;
        std::string bmp;
        const char* mensagem;
    };
    const TCase cases[] = {
        {"4-bit BMP", Fixture("gray8x2-4bit.bmp"), "Imagem não é BMP Monocromática"},
        {"24-bit BMP", Fixture("rgb12x2.bmp"), "Imagem não é BMP Monocromática"},
        {"no BM at the start", "XX" + Fixture("mono10x3.bmp").substr(2), "Imagem não é BMP Monocromática"},
        {"empty", "", "Imagem não é BMP Monocromática"},
        {"height 0", ComCampo(Fixture("mono10x3.bmp"), 22, 0), "Altura do Bitmap [0] inválida"},
        {"a width beyond the stored rows", ComCampo(Fixture("mono10x3.bmp"), 18, 0x7FFFFFFF),
         "Imagem não é BMP Monocromática"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(devtest::MessageOf([&] {
                      int w = 0, h = 0;
                      std::string r;
                      MonoBMPStreamToRasterStr(c.bmp, true, w, h, r);
                  }),
                  c.mensagem);
    }
    EXPECT_TRUE(CheckMonoBMPStream(Fixture("gray8x2-4bit.bmp"), false)) << "it is a BMP, only not 1-bit";
    EXPECT_FALSE(CheckMonoBMPStream(Fixture("gray8x2-4bit.bmp"), true));
}

TEST(Image, AnyBitmapPrintsWherePixelsAreNoLighterThan127)
{
    // Row 0: black, grey 127, grey 130, white, red (76), green (150), blue (28), then white;
    // row 1 black: 12 dots and 4 bits of padding.
    const TREVuBitmap bmp = TREVuBitmap::LoadFromBMP(Fixture("rgb12x2.bmp"));
    int w = 0, h = 0;
    std::string r;
    ImageToRasterStr(bmp, true, w, h, r, 127);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(Hex(r), Hex(Bytes("CA 00 FF F0")));

    // A monochrome bitmap goes through its BMP bits, inverted whatever the caller asked.
    const TREVuBitmap mono = TREVuBitmap::LoadFromBMP(Fixture("mono10x3.bmp"));
    ASSERT_EQ(mono.BitsPerPixel, 1);
    ImageToRasterStr(mono, false, w, h, r, 127);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(Hex(r), Hex(Bytes("F8 00 80 40 00 00")));
}

TEST(Image, RasterRowsAsTextAndBack)
{
    const std::string raster = Bytes("F8 00 80 40 00 00");
    EXPECT_EQ(devtest::MessageOf([&] {
                  TStringList l;
                  RasterStrToAscII(raster, 0, false, l);
              }),
              "RasterStrToAscII: AWidth é obrigatório");

    TStringList linhas;
    RasterStrToAscII(raster + Bytes("FF"), 12, false, linhas);
    ASSERT_EQ(linhas.Count(), 3) << "the byte that fills no row is dropped";
    EXPECT_EQ(linhas[0], "1111100000000000") << "a width of 12 gives rows of 16 characters";
    EXPECT_EQ(linhas[1], "1000000001000000");
    RasterStrToAscII(Bytes("F0"), 8, true, linhas);
    EXPECT_EQ(linhas[0], "00001111") << "inverted";

    struct TCase {
        const char* nome;
        std::vector<std::string> linhas;
        int largura;
        std::string raster;
    };
    const TCase cases[] = {
        {"a single row of 10: padded to 16", {"1100000011"}, 10, Bytes("C0 C0")},
        {"rows of 8 used as they are", {"10000001", "01111110"}, 8, Bytes("81 7E")},
        {"a shorter second row is padded too", {"111111111", "1"}, 9, Bytes("FF 80 80 00")},
        {"characters other than 1 are blanks", {"1x1.1 11"}, 8, Bytes("AB")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        TStringList l;
        for (const auto& s : c.linhas)
            l.Add(s);
        int w = 0, h = 0;
        std::string r;
        AscIIRowsToRasterStr(l, w, h, r);
        EXPECT_EQ(w, c.largura);
        EXPECT_EQ(h, static_cast<int>(c.linhas.size()));
        EXPECT_EQ(Hex(r), Hex(c.raster));
    }
}

TEST(Image, RowsBecomeColumnBands)
{
    // 20 rows of 8 pixels, only column 0 dark and row 19 fully dark.
    TStringList l;
    for (int i = 0; i < 20; ++i)
        l.Add(i == 19 ? "11111111" : "10000000");
    int w = 0, h = 0;
    std::vector<std::string> bandas;
    AscIIRowsToColumns(l, w, h, bandas, 3);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 20);
    ASSERT_EQ(bandas.size(), 1u) << "one band of 24 dots";
    std::string esperado = Bytes("FF FF F0");   // column 0: all 20 rows, the last 4 dots 0
    for (int c = 1; c < 8; ++c)
        esperado += Bytes("00 00 10");          // the other columns: row 19 only
    EXPECT_EQ(Hex(bandas[0]), Hex(esperado));

    struct TCase {
        const char* nome;
        int bytesPorColuna;
        size_t bandas;
        size_t bytesPorBanda;
    };
    const TCase cases[] = {
        {"8-dot bands", 1, 3, 8},
        {"0 bytes a column: the whole height", 0, 1, 24},
        {"more bytes than rows: the whole height", 30, 1, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        AscIIRowsToColumns(l, w, h, bandas, c.bytesPorColuna);
        EXPECT_EQ(bandas.size(), c.bandas);
        EXPECT_EQ(bandas.back().size(), c.bytesPorBanda);
    }
    // From a raster: the same bands as from its rows.
    std::vector<std::string> doRaster;
    RasterStrToColumns(Bytes("80 80 FF"), 8, doRaster, 1);
    ASSERT_EQ(doRaster.size(), 1u);
    EXPECT_EQ(Hex(doRaster[0]), Hex(Bytes("E0 20 20 20 20 20 20 20")));
}

TEST(Image, SplitRGBTakesRedFromTheLowByte)
{
    uint8_t r = 0, g = 0, b = 0;
    SplitRGB(0x00123456, r, g, b);
    EXPECT_EQ(r, 0x56);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x12);
}

TEST(Image, QrBitmapDecodesToItsText)
{
    const std::string texto = "https://quelvar.example/nfce?p=35201234567890123456650010000000011000000010|2|1";
    TREVuBitmap qr;
    DesenharQRCodeBitmap(texto, qr, TQRCodeEncoding::qrUTF8NoBOM);
    ASSERT_GT(qr.Width, 21);
    EXPECT_EQ(qr.Width, qr.Height);
    EXPECT_EQ(qr.Pixel(0, 0), 0xFFFFFFu) << "one module of quiet zone";
    EXPECT_EQ(qr.Pixel(1, 1), 0x000000u) << "the finder pattern starts inside it";

    // The reader wants room and size: each module becomes 8 × 8 pixels inside a white margin.
    const int escala = 8, margem = 4;
    TREVuBitmap grande = TREVuBitmap::Make((qr.Width + 2 * margem) * escala, (qr.Height + 2 * margem) * escala);
    for (int y = 0; y < qr.Height; ++y)
        for (int x = 0; x < qr.Width; ++x)
            for (int dy = 0; dy < escala; ++dy)
                for (int dx = 0; dx < escala; ++dx)
                    grande.SetPixel((x + margem) * escala + dx, (y + margem) * escala + dy, qr.Pixel(x, y));
    const std::string arquivo = devtest::OutputDir() + "/qrcode.bmp";
    WriteFileBytes(arquivo, grande.SaveToBMP());
    int status = -1;
    const std::string lido = quelvar::testing::Run("zbarimg -q --raw " + quelvar::testing::Quote(arquivo), &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lido, texto + "\n");
}

TEST(Image, BitmapsSurviveTheirBmpFile)
{
    EXPECT_EQ(devtest::MessageOf([] { TREVuBitmap::LoadFromBMP(ComCampo(Fixture("rgb12x2.bmp"), 22, 60000)); }),
              "Formato de BMP não suportado")
        << "a height the file does not hold";

    TREVuBitmap b = TREVuBitmap::Make(3, 2);
    b.SetPixel(0, 0, 0x0000FF);
    b.SetPixel(2, 1, 0x123456);
    const TREVuBitmap lida = TREVuBitmap::LoadFromBMP(b.SaveToBMP());
    EXPECT_EQ(lida.Width, 3);
    EXPECT_EQ(lida.Height, 2);
    EXPECT_EQ(lida.Pixels, b.Pixels);
}

} // namespace image_teste
