#include "devices/posprinter/REVuPosPrinterModelos.h"

#include "devices/tests/PosPrinterTestSupport.h"
#include "devices/posprinter/REVuPosPrinter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace postest;

namespace pos_printer_modelos_teste {

using M = TREVuPosPrinterModelo;
using P = TREVuPosPaginaCodigo;

namespace {

const std::string kDarumaConfig = "1B C6 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX1XXXXXXXXX'";

struct TInitCase {
    M modelo;
    P pagina;
    uint8_t espaco;
    const char* esperado;   // the initialisation in front of the first text
};

const TInitCase kInits[] = {
    {M::ppTexto, P::pc850, 0, ""},
    {M::ppEscPosEpson, P::pc850, 0, "1B 32 1B 74 02"},
    {M::ppEscPosEpson, P::pc437, 30, "1B 33 1E 1B 74 00"},
    {M::ppEscPosEpson, P::pc852, 0, "1B 32 1B 74 12"},
    {M::ppEscPosEpson, P::pc860, 0, "1B 32 1B 74 03"},
    {M::ppEscPosEpson, P::pc1252, 0, "1B 32 1B 74 10"},
    {M::ppEscPosEpson, P::pcUTF8, 0, "1B 32"},
    {M::ppEscPosEpson, P::pcNone, 0, "1B 32"},
    {M::ppEscBematech, P::pc850, 0, "1D F9 20 00 1B 32 1B 74 02"},
    {M::ppEscBematech, P::pc860, 0, "1D F9 20 00 1B 32 1B 74 04"},
    {M::ppEscBematech, P::pcUTF8, 8, "1D F9 20 00 1B 33 08 1B 74 08"},
    {M::ppEscBematech, P::pc852, 0, "1D F9 20 00 1B 32"},
    {M::ppEscVox, P::pc437, 0, "1D F9 20 00 1B 32 1B 74 03"},
    {M::ppEscDaruma, P::pc850, 0, "1B C6 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX1XXXXXXXXX' 1B 32"},
    {M::ppEscDiebold, P::pc850, 0, "1B 32 1B 74 02"},
    {M::ppEscEpsonP2, P::pc850, 5, "1B 30 05"},
    {M::ppCustomPos, P::pc850, 0, "1B 32 1B 74 02"},
    {M::ppEscPosStar, P::pc850, 0, "1B 32 1C 2E 1B 74 02"},
    {M::ppEscPosStar, P::pcUTF8, 0, "1B 32 1C 2E"},
    {M::ppEscZJiang, P::pc850, 0, "1B 32 1B 74 02"},
    {M::ppEscGPrinter, P::pc850, 0, "1B 32 1B 74 02"},
    {M::ppEscDatecs, P::pc850, 0, "1B 32 1B 74 02"},
    {M::ppEscSunmi, P::pc1252, 0, "1B 32 1C 2E 1B 74 10"},
};

struct TTagCase {
    M modelo;
    const char* texto;
    const char* esperado;
    std::function<void(TREVuPosPrinter&)> setup = {};
};

// Bold, centring, an EAN-13 among dashes, a QR code, the cut and the drawer pulse in one text.
const char* const kRecibo =
    "<n>b</n></ce>c<ean13>789-1234-56789</ean13><qrcode>AB</qrcode></corte></abre_gaveta>";
#define EAN13_ESCPOS "1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '789123456789' "
#define QR_EPSON                                                                                                  \
    "1D 28 6B 04 00 31 41 32 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 1D 28 6B 05 00 31 50 30 'AB' " \
    "1D 28 6B 03 00 31 51 30 "

const TTagCase kTags[] = {
    // The receipt on every model.
    {M::ppTexto, kRecibo, "'b' 'c' '789123456789' 'AB'"},
    {M::ppEscPosEpson, kRecibo, "1B 21 08 'b' 1B 21 00 1B 61 01 'c' " EAN13_ESCPOS QR_EPSON "1D 56 00 1B 70 00 32 C8"},
    {M::ppEscGPrinter, kRecibo, "1B 21 08 'b' 1B 21 00 1B 61 01 'c' " EAN13_ESCPOS QR_EPSON "1D 56 00 1B 70 00 32 C8"},
    {M::ppEscPosStar, kRecibo, "1B 21 08 'b' 1B 21 00 1B 61 01 'c' " EAN13_ESCPOS QR_EPSON "1D 56 00 10 14 01 00 06"},
    {M::ppEscDatecs, kRecibo,
     "1B 21 08 'b' 1B 21 00 1B 61 01 'c' " EAN13_ESCPOS "1D 53 00 1D 51 06 04 01 02 00 'AB' 1D 56 00 1B 70 00 32 C8"},
    {M::ppEscZJiang, kRecibo,
     "1B 21 08 'b' 1B 21 00 1B 61 01 'c' " EAN13_ESCPOS "1B 5A 00 4C 04 02 00 'AB' 1D 56 01 1B 70 00 32 C8"},
    {M::ppEscDiebold, kRecibo,
     "1B 21 08 'b' 1B 21 00 1B 61 01 'c' " EAN13_ESCPOS
     "1B 28 6B 03 00 31 42 31 1B 28 6B 03 00 31 43 04 1B 28 6B 03 00 31 45 30 1B 28 6B 05 00 31 50 30 'AB' "
     "1B 28 6B 03 00 31 51 30 1D 56 00 1B 70 00 32 C8"},
    {M::ppCustomPos, kRecibo,
     "1B 21 08 'b' 1B 21 00 1B 61 01 'c' " EAN13_ESCPOS
     "1D 28 6B 03 00 31 41 00 1D 28 6B 03 00 31 42 04 1D 28 6B 03 00 31 45 00 1D 28 6B 05 00 31 50 31 'AB' "
     "1D 28 6B 03 00 31 51 31 1B 69 1B 70 00 32 C8"},
    {M::ppEscSunmi, kRecibo,
     "1B 21 08 'b' 1B 21 00 1B 61 01 'c' " EAN13_ESCPOS
     "1D 28 6B 04 00 31 41 00 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 1D 28 6B 05 00 31 50 30 'AB' "
     "1D 28 6B 03 00 31 51 30 1D 56 00 1B 70 00 32 C8"},
    {M::ppEscBematech, kRecibo,
     "1B 45 'b' 1B 46 1B 61 01 'c' " EAN13_ESCPOS "1D 6B 51 00 08 00 01 02 00 'AB' 1B 77 1B 76 C8"},
    {M::ppEscVox, kRecibo,
     "1B 45 'b' 1B 46 1B 61 01 'c' " EAN13_ESCPOS "1D 6F 00 04 00 02 1D 6B 0B 4C 41 2C 'AB' 00 1B 77 1B 76 6E C8"},
    {M::ppEscDaruma, kRecibo,
     "1B 45 'b' 1B 46 1B 6A 01 'c' 1B 62 01 02 32 00 '789123456789' 00 1B 81 04 00 04 00 'AB' 1B 6D 1B 70"},
    // EpsonP2 has no alignment, cut or drawer and no barcodes: their codes print as text.
    {M::ppEscEpsonP2, kRecibo, "1B 47 'b' 1B 48 'c' '789-1234-56789' 'AB'"},

    // Every font change restates the whole state on the ESC ! sets.
    {M::ppEscPosEpson, "<e><s>x</e></s>", "1B 21 20 1B 21 A0 'x' 1B 21 80 1B 21 00"},
    {M::ppEscPosEpson, "<in><n>x</n></in>", "1D 42 01 1B 21 08 1D 42 01 'x' 1B 21 00 1D 42 01 1D 42 00"},
    {M::ppEscPosEpson, "</fb>x</fa></fn>", "1B 4D 01 'x' 1B 4D 00 1B 21 00"},
    {M::ppCustomPos, "<s><a>x</a></s>", "1B 21 80 1B 21 90 'x' 1B 21 80 1B 21 00"},
    {M::ppEscSunmi, "</fb>x</fa><c>y</c>", "1B 21 01 'x' 1B 21 00 1B 21 01 'y' 1B 21 00"},
    {M::ppEscBematech, "<e>x</e><a>y</a><c>z</c></fn>",
     "1B 57 01 'x' 1B 57 00 1B 64 01 'y' 1B 64 00 1B 0F 'z' 1B 48 1B 21 00 1B 48 1B 35"},
    {M::ppEscDaruma, "<a>x</a><i>y</i></fb></fa></ad>", "1B 77 01 'x' 1B 77 00 1B 34 01 'y' 1B 34 00 1B 0F 14 1B 6A 02"},
    {M::ppEscEpsonP2, "<e>x</e><i>y</i><c>z</c>", "1B 57 31 'x' 1B 57 30 1B 34 'y' 1B 35 0F 'z' 12"},

    // Code 128 subsets: prefixed on full ESC/POS, plain where only Code 128 is known.
    {M::ppEscPosEpson, "<code128b>AB1</code128b>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '{BAB1'"},
    {M::ppEscPosStar, "<code128a>AB1</code128a>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '{AAB1'"},
    {M::ppEscBematech, "<code128b>AB1</code128b>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 03 'AB1'"},
    {M::ppEscDiebold, "<code128>AB1</code128>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 03 'AB1'"},
    {M::ppEscPosEpson, "<code128c>12345</code128c>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '{C' 01 17 2D"},
    {M::ppEscPosEpson, "<code128>{Cxy</code128>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 04 '{Cxy'"},
    {M::ppEscDaruma, "<code39>ab-12</code39><inter>123</inter>",
     "1B 62 06 02 32 00 '-12' 00 1B 62 04 02 32 00 '0123' 00"},
    {M::ppEscPosEpson, "<barra_largura>9</barra_largura><barra_altura>300</barra_altura>"
                       "<barra_mostrar>1</barra_mostrar><upca>12</upca>",
     "1D 77 04 1D 68 FF 1D 48 02 1D 6B 41 0B '00000000012'"},
    {M::ppEscDaruma, "<barra_largura>9</barra_largura><barra_altura>20</barra_altura><ean8>1</ean8>",
     "1B 62 02 05 32 00 '0000001' 00"},

    // QR settings by tags, clamped.
    {M::ppEscPosEpson, "<qrcode_tipo>1</qrcode_tipo><qrcode_largura>99</qrcode_largura>"
                       "<qrcode_error>3</qrcode_error><qrcode>A</qrcode>",
     "1D 28 6B 04 00 31 41 31 00 1D 28 6B 03 00 31 43 10 1D 28 6B 03 00 31 45 33 1D 28 6B 04 00 31 50 30 'A' "
     "1D 28 6B 03 00 31 51 30"},
    {M::ppEscBematech, "<qrcode_error>2</qrcode_error><qrcode_largura>3</qrcode_largura><qrcode>A</qrcode>",
     "1D 6B 51 02 06 00 01 01 00 'A'"},
    {M::ppEscVox, "<qrcode_error>1</qrcode_error><qrcode>A</qrcode>", "1D 6F 00 04 00 02 1D 6B 0B 4D 41 2C 'A' 00"},
    {M::ppEscZJiang, "<qrcode_largura>12</qrcode_largura><qrcode_error>3</qrcode_error><qrcode>A</qrcode>",
     "1B 5A 00 48 08 01 00 'A'"},
    {M::ppEscDatecs, "<qrcode_largura>16</qrcode_largura><qrcode_error>2</qrcode_error><qrcode>A</qrcode>",
     "1D 53 00 1D 51 06 0E 03 01 00 'A'"},
    {M::ppCustomPos, "<qrcode_tipo>1</qrcode_tipo><qrcode_largura>1</qrcode_largura><qrcode>A</qrcode>",
     "1D 28 6B 03 00 31 41 01 1D 28 6B 03 00 31 42 02 1D 28 6B 03 00 31 45 00 1D 28 6B 04 00 31 50 31 'A' "
     "1D 28 6B 03 00 31 51 31"},
    {M::ppEscDaruma, "<qrcode_largura>9</qrcode_largura><qrcode_error>3</qrcode_error><qrcode>A</qrcode>",
     "1B 81 03 00 07 48 'A'"},

    // Drawers, cuts, beeps and resets.
    {M::ppEscPosEpson, "<abre_gaveta>2</abre_gaveta><abre_gaveta>x</abre_gaveta>", "1B 70 01 32 C8 1B 70 00 32 C8"},
    {M::ppEscBematech, "<abre_gaveta>2</abre_gaveta>", "1B 80 C8"},
    {M::ppEscPosStar, "</abre_gaveta>", "10 14 01 01 06", [](TREVuPosPrinter& p) { p.ConfigGaveta.SinalInvertido = true; }},
    {M::ppEscPosEpson, "</abre_gaveta>", "1B 70 00 0A 14",
     [](TREVuPosPrinter& p) { p.ConfigGaveta.TempoON = 10, p.ConfigGaveta.TempoOFF = 20; }},
    {M::ppEscPosEpson, "</corte_parcial>", "20 0A 20 0A 1D 56 01", [](TREVuPosPrinter& p) { p.LinhasEntreCupons = 2; }},
    {M::ppCustomPos, "</corte>", "20 0A 1B 69", [](TREVuPosPrinter& p) { p.LinhasEntreCupons = 1; }},
    {M::ppEscBematech, "</corte>", "1B 6D", [](TREVuPosPrinter& p) { p.TipoCorte = TREVuPosTipoCorte::ctParcial; }},
    {M::ppEscPosEpson, "</corte>", "20 0A 20 0A",
     [](TREVuPosPrinter& p) { p.LinhasEntreCupons = 2, p.CortaPapel = false; }},
    {M::ppEscPosEpson, "</beep>", "1B 28 41 05 00 61 64 01 32 32"},
    {M::ppEscPosStar, "</beep>", "1B 1D 07 01 02 05"},
    {M::ppEscDatecs, "</beep>", "07"},
    {M::ppEscSunmi, "</beep>", "1B 1D 07 31 02 05"},
    {M::ppEscBematech, "</beep>", "1B 28 41 04 00 01 02 01 00"},
    {M::ppCustomPos, "</beep>", ""},
    {M::ppEscPosEpson, "</zera></reset></lf></cr></pular_linhas>", "1B 40 1B 32 1B 74 02 1B 40 20 0A 0D"},
    {M::ppEscSunmi, "</zera>", "1B 40 1B 4D 00 1B 32 1C 2E 1B 74 02"},

    // Logos.
    {M::ppEscPosEpson, "</logo>", "1D 28 4C 06 00 30 45 20 20 01 01"},
    {M::ppEscPosEpson, "<logo_kc1>49</logo_kc1><logo_kc2>0</logo_kc2><logo_fatorx>2</logo_fatorx></logo>", "1C 70 01 01"},
    {M::ppEscPosEpson, "</logo>", "1C 70 01 00", [](TREVuPosPrinter& p) { p.ConfigLogo.KeyCode1 = '1', p.ConfigLogo.KeyCode2 = 0; }},
    {M::ppEscPosEpson, "<logo_imprimir>0</logo_imprimir></logo>", ""},
    {M::ppEscBematech, "<logo_kc1>49</logo_kc1><logo_kc2>53</logo_kc2><logo_fatory>2</logo_fatory></logo>", "1C 70 0F 02"},
    {M::ppEscDiebold, "<logo_kc1>49</logo_kc1><logo_kc2>53</logo_kc2></logo>", "1D 30 39 09"},
    {M::ppEscDaruma, "</logo>", "16 08 16 09"},
    {M::ppEscSunmi, "</logo>", ""},

    // Page mode.
    {M::ppEscPosEpson, "<mp>x</mp>", "1B 4C 'x' 1B 0C 1B 53"},
    {M::ppEscPosEpson, "<mp_direcao>1</mp_direcao><mp_esquerda>10</mp_esquerda><mp_topo>2</mp_topo>"
                       "<mp_largura>512</mp_largura><mp_altura>300</mp_altura><mp_espaco>24</mp_espaco></mp_configurar>",
     "1B 54 03 1B 33 18 1B 57 0A 00 02 00 00 02 2C 01"},
    {M::ppEscPosEpson, "<mp_pos>100</mp_pos><mp_pos>300,2</mp_pos>", "1B 24 64 00 1D 24 00 00 1B 24 2C 01 1D 24 02 00"},
    {M::ppEscZJiang, "<mp>x</mp></mp_configurar>", "'x'"},
    {M::ppCustomPos, "<mp_pos>1,1</mp_pos>", "1B 24 01 00 1D 24 01 00"},
};

} // namespace

TEST(PosPrinterModelos, FirstTextCarriesTheInitialisationOfItsModelAndCodePage)
{
    for (const auto& c : kInits) {
        SCOPED_TRACE(EnumName(c.modelo) + " page " + std::to_string(static_cast<int>(c.pagina)) + " spacing " +
                     std::to_string(c.espaco));
        TPrinterOnFake p(c.modelo);
        p.pos.PaginaDeCodigo = c.pagina;
        p.pos.EspacoEntreLinhas = c.espaco;
        p.pos.Ativar();
        p.pos.Imprimir("x");
        EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes(c.esperado) + "x"));
        EXPECT_TRUE(p.pos.Inicializada());
    }
}

TEST(PosPrinterModelos, TaggedTextsGiveTheGoldenBytesOfEachModel)
{
    for (const auto& c : kTags) {
        SCOPED_TRACE(EnumName(c.modelo) + ": " + c.texto);
        TPrinterOnFake p(c.modelo);
        if (c.setup)
            c.setup(p.pos);
        p.Pronta();
        p.pos.Imprimir(c.texto);
        EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes(c.esperado)));
    }
}

TEST(PosPrinterModelos, EachModelNamesItsSetAndItsColumns)
{
    struct TCase {
        M modelo;
        const char* nome;
        int condensada, expandida;
    };
    const TCase cases[] = {
        {M::ppTexto, "Texto", 48, 48},          {M::ppEscPosEpson, "EscPosEpson", 64, 24},
        {M::ppEscBematech, "EscBematech", 64, 24}, {M::ppEscDaruma, "EscDaruma", 57, 24},
        {M::ppEscVox, "EscElgin", 64, 24},      {M::ppEscDiebold, "EscDiebold", 64, 24},
        {M::ppEscEpsonP2, "EscEpsonP2", 64, 24}, {M::ppCustomPos, "EscCustomPos", 64, 24},
        {M::ppEscPosStar, "EscPosStar", 64, 24}, {M::ppEscZJiang, "EscZJiang", 64, 24},
        {M::ppEscGPrinter, "EscGPrinter", 64, 24}, {M::ppEscDatecs, "EscDatecs", 64, 24},
        {M::ppEscSunmi, "EscSunmi", 64, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.modelo));
        TREVuPosPrinter pos;
        pos.SetModelo(c.modelo);
        EXPECT_EQ(pos.Modelo(), c.modelo);
        EXPECT_EQ(pos.PosPrinter().ModeloStr(), c.nome);
        EXPECT_EQ(pos.ColunasFonteCondensada(), c.condensada);
        EXPECT_EQ(pos.ColunasFonteExpandida(), c.expandida);
    }
}

}  // namespace pos_printer_modelos_teste
