// Images, logos and page-mode helpers of the receipt printer, as each command set sends them.

#include "devices/posprinter/REVuPosPrinter.h"

#include "devices/posprinter/REVuImage.h"
#include "devices/tests/DeviceTestSupport.h"
#include "devices/tests/PosPrinterTestSupport.h"
#include "platform/crypto/Digest.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

using namespace postest;

namespace pos_imagens_teste {

using M = TREVuPosPrinterModelo;

namespace {

// Three rows of 8 dots: "10000001", "11111111" and a blank one.
const std::string kRaster = Bytes("81 FF 00");
// Its 24-dot column band: columns 0 and 7 both rows, the others the second row only.
const std::string kBanda = Bytes("C0 00 00") + Bytes("40 00 00 40 00 00 40 00 00 40 00 00 40 00 00 40 00 00") +
                           Bytes("C0 00 00");
// Its 8-dot column band, as the FS q logo store takes it.
const std::string kBanda8 = Bytes("C0 40 40 40 40 40 40 C0");

std::string Colunas(bool comLF) { return Bytes("1B 33 10 1B 2A 21 08 00") + kBanda + (comLF ? Bytes("0A") : "") + Bytes("1B 32"); }

// The FS q store of the raster: 8 columns, one byte high, padded to 8 × 1 × 8 bytes.
std::string Legado() { return Bytes("1C 71 01 08 00 01 00") + kBanda8 + std::string(56, '\0'); }

std::string Enviado(M modelo, const std::function<void(TREVuPosPrinter&)>& acao, uint8_t kc1 = 32, uint8_t kc2 = 32)
{
    TPrinterOnFake p(modelo);
    p.pos.ConfigLogo.KeyCode1 = kc1;
    p.pos.ConfigLogo.KeyCode2 = kc2;
    p.Pronta();
    acao(p.pos);
    return p.fake->Sent;
}

} // namespace

TEST(PosPrinterImagens, RasterImagesComeOutAsEachSetsBytes)
{
    const std::string epsonRaster = Bytes("1D 28 4C 0D 00 30 70 30 01 01 31 08 00 03 00") + kRaster +
                                    Bytes("1D 28 4C 02 00 30 32");
    struct TCase {
        M modelo;
        uint8_t kc2;
        std::string bytes;
    };
    const TCase cases[] = {
        {M::ppEscPosEpson, 32, epsonRaster},        {M::ppEscPosEpson, 0, Colunas(true)},
        {M::ppEscDiebold, 32, epsonRaster},         {M::ppEscZJiang, 32, epsonRaster},
        {M::ppEscGPrinter, 0, Colunas(true)},       {M::ppEscDatecs, 32, epsonRaster},
        {M::ppEscBematech, 32, Colunas(true)},      {M::ppEscVox, 32, Colunas(true)},
        {M::ppCustomPos, 32, Colunas(true)},        {M::ppEscPosStar, 32, Colunas(false)},
        {M::ppEscSunmi, 32, Colunas(false)},        {M::ppEscDaruma, 32, ""},
        {M::ppEscEpsonP2, 32, ""},                  {M::ppTexto, 32, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.modelo) + " KeyCode2 " + std::to_string(c.kc2));
        EXPECT_EQ(Hex(Enviado(c.modelo, [](TREVuPosPrinter& p) { p.ImprimirImagemRasterStr(kRaster, 8, 3); }, 32,
                              c.kc2)),
                  Hex(c.bytes));
    }
}

TEST(PosPrinterImagens, ColumnImagesCountEveryColumnTheyCarry)
{
    // 12 dots wide: the band carries 16 columns (whole bytes), and so must its count.
    const std::string s = Enviado(M::ppEscPosStar, [](TREVuPosPrinter& p) {
        p.ImprimirImagemRasterStr(Bytes("FF F0 FF F0 FF F0"), 12, 3);
    });
    EXPECT_EQ(Hex(s.substr(0, 8)), Hex(Bytes("1B 33 10 1B 2A 21 10 00")));
    EXPECT_EQ(s.size(), 8u + 16 * 3 + 2);
}

TEST(PosPrinterImagens, LogosAreStoredAndErasedAsEachSetAllows)
{
    const std::string epsonGrava = Bytes("1D 28 4C 0F 00 30 43 30 20 20 01 08 00 03 00 31") + kRaster + Bytes("01");
    const std::string apagaLegado = Bytes("1C 71 01 01 00 01 00") + std::string(8, '\0');
    struct TCase {
        M modelo;
        uint8_t kc1, kc2;
        std::string grava;   // bytes, or the message when it starts with "!"
        std::string apaga;
    };
    const TCase cases[] = {
        {M::ppEscPosEpson, 32, 32, epsonGrava, Bytes("1D 28 4C 04 00 30 42 20 20")},
        {M::ppEscPosEpson, '1', 0, Legado(), apagaLegado},
        {M::ppEscPosEpson, 2, 0, "!REVuPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\"",
         "!REVuPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\""},
        {M::ppEscPosEpson, 31, 32, "!KeyCode1 deve estar entre 32 a 126", "!KeyCode1 deve estar entre 32 a 126"},
        {M::ppEscBematech, 1, 0, Legado(), apagaLegado},
        {M::ppEscBematech, 32, 32, "!Bematech apenas aceitas KeyCode1=1, KeyCode2=0",
         "!Bematech apenas aceitas KeyCode1=1, KeyCode2=0"},
        {M::ppEscVox, 1, 0, Legado(), apagaLegado},
        {M::ppEscZJiang, 32, 32, "!EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0",
         "!EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0"},
        {M::ppEscZJiang, 1, 0, Legado(), apagaLegado},
        {M::ppCustomPos, 1, 0, "!Comando GravarLogoRasterStr ainda não suportado na CustomPos",
         "!Comando ApagarLogo ainda não suportado na CustomPos"},
        {M::ppEscSunmi, 32, 32, "", ""},
        {M::ppEscDaruma, 32, 32, "", ""},
    };
    // 1-bit BMP bytes of the raster: 8 × 3, white set, rows stored bottom first.
    TREVuBitmap bmp = TREVuBitmap::Make(8, 3, 0xFFFFFF, 1);
    for (int x = 0; x < 8; ++x)
        bmp.SetPixel(x, 1, 0);
    bmp.SetPixel(0, 0, 0);
    bmp.SetPixel(7, 0, 0);
    const std::string stream = bmp.SaveToBMP();
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.modelo) + " KeyCodes " + std::to_string(c.kc1) + "," + std::to_string(c.kc2));
        const auto confere = [&](const std::string& esperado, const std::function<void(TREVuPosPrinter&)>& acao) {
            if (!esperado.empty() && esperado[0] == '!')
                EXPECT_EQ(devtest::MessageOf([&] { Enviado(c.modelo, acao, c.kc1, c.kc2); }), esperado.substr(1));
            else
                EXPECT_EQ(Hex(Enviado(c.modelo, acao, c.kc1, c.kc2)), Hex(esperado));
        };
        confere(c.grava, [&](TREVuPosPrinter& p) { p.GravarLogoStream(stream); });
        confere(c.apaga, [](TREVuPosPrinter& p) { p.ApagarLogo(); });
    }
}

TEST(PosPrinterImagens, TheKeyCodesGivenToALogoCallStay)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    p.Pronta();
    p.pos.ImprimirLogo(-1, -1, 2, -1);
    EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes("1D 28 4C 06 00 30 45 20 20 02 01")));
    p.fake->Sent.clear();
    p.pos.ImprimirLogo(48, 49);
    EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes("1D 28 4C 06 00 30 45 30 31 02 01"))) << "FatorX 2 stays for later logos";
    EXPECT_TRUE(p.Logged("ImprimirLogo( 48, 49, -1, -1 )"));

    p.fake->Sent.clear();
    p.pos.ApagarLogo(-1, 50);
    EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes("1D 28 4C 04 00 30 42 30 32")));
}

TEST(PosPrinterImagens, A24BitFileIsRefusedForPrintingButConvertedForLogosAndTheBmpTag)
{
    const std::string rgb = FixturePath("rgb12x2.bmp");
    // Its raster by luminosity: "CA 00" and "FF F0" (see the image routines' test).
    const std::string raster = Bytes("CA 00 FF F0");

    TPrinterOnFake p(M::ppEscPosEpson);
    p.Pronta();
    EXPECT_FALSE(p.pos.ValidaLogoBmp(rgb));
    p.pos.ImprimirImagemArquivo(rgb);
    EXPECT_EQ(p.fake->Sent, "");
    EXPECT_TRUE(p.Logged("ImprimirImagemArquivo( " + rgb + " ) é inválido"));

    p.pos.GravarLogoArquivo(rgb);
    EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes("1D 28 4C 10 00 30 43 30 20 20 01 0C 00 02 00 31") + raster + Bytes("01")));

    p.fake->Sent.clear();
    p.pos.Imprimir("<bmp>" + rgb + "</bmp>");
    EXPECT_EQ(Hex(p.fake->Sent),
              Hex(Bytes("1D 28 4C 0E 00 30 70 30 01 01 31 0C 00 02 00") + raster + Bytes("1D 28 4C 02 00 30 32")));

    // A 1-bit file prints from its bits.
    const std::string mono = FixturePath("mono10x3.bmp");
    EXPECT_TRUE(p.pos.ValidaLogoBmp(mono));
    EXPECT_FALSE(p.pos.ValidaLogoBmp("  "));
    EXPECT_FALSE(p.pos.ValidaLogoBmp(FixturePath("nada.bmp")));
    p.fake->Sent.clear();
    p.pos.ImprimirImagemArquivo(mono);
    EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes("1D 28 4C 10 00 30 70 30 01 01 31 10 00 03 00 F8 00 80 40 00 00") +
                                     Bytes("1D 28 4C 02 00 30 32")));
}

TEST(PosPrinterImagens, TheBmpTagTakesArtBase64OrAFileName)
{
    const std::string mono = ReadFileBytes(FixturePath("mono10x3.bmp"));
    const std::string monoRaster = Bytes("1D 28 4C 10 00 30 70 30 01 01 31 10 00 03 00 F8 00 80 40 00 00") +
                                   Bytes("1D 28 4C 02 00 30 32");
    struct TCase {
        const char* nome;
        std::string conteudo;
        std::string bytes;   // or the message when it starts with "!"
    };
    const TCase cases[] = {
        {"art that is also Base64 prints as art", "00000000001111111111000000000011",
         Bytes("1D 28 4C 0E 00 30 70 30 01 01 31 20 00 01 00 00 3F F0 03 1D 28 4C 02 00 30 32")},
        {"art of two rows", " 1000000000\n0100000001 ",
         Bytes("1D 28 4C 0E 00 30 70 30 01 01 31 0A 00 02 00 80 00 40 40 1D 28 4C 02 00 30 32")},
        {"Base64 of a 1-bit BMP", crypto::Base64Encode(mono), monoRaster},
        {"a file name", FixturePath("mono10x3.bmp"), monoRaster},
        {"empty", "   ", ""},
        {"a missing file", "/nao/existe.bmp", "!Arquivo: /nao/existe.bmp não encontrado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        TPrinterOnFake p(M::ppEscPosEpson);
        p.Pronta();
        if (!c.bytes.empty() && c.bytes[0] == '!') {
            EXPECT_EQ(devtest::MessageOf([&] { p.pos.Imprimir("<bmp>" + c.conteudo + "</bmp>"); }), c.bytes.substr(1));
            continue;
        }
        p.pos.Imprimir("<bmp>" + c.conteudo + "</bmp>");
        EXPECT_EQ(Hex(p.fake->Sent), Hex(c.bytes));
    }
}

TEST(PosPrinterImagens, HeightsForLayout)
{
    TREVuPosPrinter pos;
    struct TCase {
        size_t caracteres;
        int altura;
    };
    const TCase cases[] = {{0, 248}, {19, 248}, {20, 280}, {37, 280}, {38, 312}, {599, 696}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caracteres);
        EXPECT_EQ(pos.CalcularAlturaQRCodeAlfaNumM(std::string(c.caracteres, 'A')), c.altura);
    }
    EXPECT_EQ(devtest::MessageOf([&] { pos.CalcularAlturaQRCodeAlfaNumM(std::string(600, 'A')); }),
              "QRCode muito grande");

    EXPECT_EQ(pos.CalcularAlturaTexto(3), 186) << "a spacing of 0 counts as 60";
    EXPECT_EQ(pos.CalcularLinhasAltura(186), 93) << "but not when dividing";
    pos.EspacoEntreLinhas = 30;
    EXPECT_EQ(pos.CalcularAlturaTexto(3), 96);
    EXPECT_EQ(pos.CalcularLinhasAltura(16), 0) << "half to even";
    EXPECT_EQ(pos.CalcularLinhasAltura(48), 2) << "half to even";
    EXPECT_EQ(pos.CalcularLinhasAltura(49), 2);
}

TEST(PosPrinterImagens, APageRegionAsTagsSetsTheRegionWhenPrinted)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    const std::string tags = p.pos.ConfigurarRegiaoModoPagina(10, 20, 300, 400, TREVuPosDirecao::dirBaixoParaTopo);
    EXPECT_EQ(tags, "<mp_direcao>3</mp_direcao><mp_esquerda>10</mp_esquerda><mp_topo>20</mp_topo>"
                    "<mp_altura>300</mp_altura><mp_largura>400</mp_largura><mp_espaco>0</mp_espaco>"
                    "</mp_configurar>");
    p.Pronta();
    p.pos.Imprimir(tags);
    EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes("1B 54 01 1B 32 1B 57 0A 00 14 00 90 01 2C 01")));
    EXPECT_EQ(p.pos.ConfigModoPagina.Altura, 300);
    EXPECT_EQ(p.pos.ConfigModoPagina.Largura, 400);
}

} // namespace pos_imagens_teste
