#include "devices/posprinter/REVuPosPrinterTags.h"

#include "devices/tests/PosPrinterTestSupport.h"
#include "devices/posprinter/REVuPosPrinter.h"
#include "platform/rtl/StringList.h"

#include <gtest/gtest.h>

using namespace postest;

namespace pos_printer_tags_teste {

using M = TREVuPosPrinterModelo;
using F = TREVuPosTipoFonte;

TEST(PosPrinterTags, BarcodeContentIsCleanedForItsSymbology)
{
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"<ean13>", "789-123 4567-8", "078912345678"},
        {"<ean13>", "78912345678951", "789123456789"},
        {"<ean8>", "12", "0000012"},
        {"<upca>", "1-2", "00000000012"},
        {"<upce>", "a1b2", "12"},
        {"<inter>", "12 3", "0123"},
        {"<inter>", "1234", "1234"},
        {"<code39>", "ab CD-12$%*+./#", " CD-12$%*+./"},
        {"<code93>", "A\xC3\xA7z", "Az"},
        {"<codabar>", "A1:b$e+Z", "A1:b$+"},
        {"<code128>", "any <text>", "any <text>"},
        {"<msi>", "1.2", "12"},
        {"<code128>", std::string(300, 'x'), std::string(255, 'x')},
    };
    for (const auto& [tag, code, expected] : cases) {
        SCOPED_TRACE(std::string(tag) + " " + code);
        EXPECT_EQ(AjustarCodBarras(code, tag), expected);
    }
}

TEST(PosPrinterTags, UnsupportedTagsDegradeToPlainText)
{
    struct TCase {
        M modelo;
        const char* texto;
        std::string esperado;
    };
    const TCase cases[] = {
        {M::ppEscPosEpson, "<i>word</i>", "word"},
        {M::ppEscPosEpson, "<msi>123</msi>", "123"},
        {M::ppEscEpsonP2, "<ean13>12</ean13><ce>mid</ce><in>x</in>", "12midx"},
        {M::ppEscBematech, "<code128c>12</code128c><mp>", "12"},
        {M::ppEscDiebold, "<code128c>12</code128c>", "12"},
        {M::ppEscSunmi, "<logo_kc1>1</logo_kc1></logo>", "1"},
        {M::ppCustomPos, "<mp_topo>9</mp_topo></beep>", "9"},
        // Tags nobody registered reach the printer as they were written, in lower case.
        {M::ppEscPosEpson, "</ff><XYZ>", "</ff><xyz>"},
        {M::ppEscPosEpson, "a < b > c", "a < b > c"},
        {M::ppEscPosEpson, "<ignorar_tags><n>x</n></ignorar_tags>", "<n>x</n>"},
        // A block never closed loses its tag only.
        {M::ppEscPosEpson, "<ean13>12", "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.modelo) + ": " + c.texto);
        TPrinterOnFake p(c.modelo);
        p.Pronta();
        p.pos.Imprimir(c.texto);
        EXPECT_EQ(p.fake->Sent, c.esperado);
        EXPECT_EQ(p.pos.FonteStatus, TREVuPosFonte{F::ftNormal});
    }
}

TEST(PosPrinterTags, TagsKeepTheFontStateAndColumnsInStep)
{
    struct TCase {
        std::string texto;
        TREVuPosFonte fonte;
        std::string saida;
    };
    const TCase cases[] = {
        {"<c></linha_simples>", {F::ftNormal, F::ftCondensado}, std::string(64, '-')},
        {"<e></linha_dupla>", {F::ftNormal, F::ftExpandido}, std::string(24, '=')},
        {"<e><c></e></linha_simples>", {F::ftNormal, F::ftCondensado}, std::string(64, '-')},
        {"<n><s></fb><ce>abc</ce>", {F::ftNormal, F::ftNegrito, F::ftSublinhado, F::ftFonteB},
         std::string(22, ' ') + "abc" + std::string(23, ' ')},
        {"<n><in></fb></fn><ad>abc</ad>", {F::ftNormal}, std::string(45, ' ') + "abc"},
        {"<n></fb></zera>", {F::ftNormal, F::ftFonteB}, ""},
        {"<n></reset><ae>abc</ae>", {F::ftNormal}, "abc" + std::string(45, ' ')},
        {"<ce>" + std::string(50, 'x') + "</ce>", {F::ftNormal}, std::string(48, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texto);
        TPrinterOnFake p(M::ppTexto);
        p.pos.SetModelo(M::ppEscPosEpson);
        p.Pronta();
        p.pos.Imprimir(c.texto);
        EXPECT_EQ(p.pos.FonteStatus, c.fonte);
        const std::string& sent = p.fake->Sent;
        ASSERT_GE(sent.size(), c.saida.size());
        EXPECT_EQ(sent.substr(sent.size() - c.saida.size()), c.saida);
    }
}

TEST(PosPrinterTags, StateTagsFollowAlignmentPageModeAndInitialisation)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    p.Pronta();
    p.pos.Imprimir("</ad><mp>");
    EXPECT_EQ(p.pos.Alinhamento, TREVuPosTipoAlinhamento::alDireita);
    EXPECT_TRUE(p.pos.ModoPagina);
    p.pos.Imprimir("</mp></ce></reset>");
    EXPECT_EQ(p.pos.Alinhamento, TREVuPosTipoAlinhamento::alCentro);
    EXPECT_FALSE(p.pos.ModoPagina);
    p.fake->Sent.clear();
    p.pos.Imprimir("</zera>x");
    EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes("1B 40 1B 32 1B 74 02 'x'"))) << "the reset tag carries the initialisation";
    EXPECT_TRUE(p.pos.Inicializada());
}

TEST(PosPrinterTags, SettingTagsChangeTheConfigurationAndPrintNothing)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    p.Pronta();
    p.pos.Imprimir("<qrcode_largura>99</qrcode_largura><qrcode_error>-4</qrcode_error><qrcode_tipo>x</qrcode_tipo>"
                   "<barra_mostrar>sim</barra_mostrar><barra_altura>abc</barra_altura><mp_direcao>7</mp_direcao>"
                   "<mp_espaco>30</mp_espaco><logo_imprimir>nao</logo_imprimir><logo_fatory>3</logo_fatory>");
    EXPECT_EQ(p.fake->Sent, "");
    EXPECT_EQ(p.pos.ConfigQRCode.LarguraModulo(), 16);
    EXPECT_EQ(p.pos.ConfigQRCode.ErrorLevel(), 0);
    EXPECT_EQ(p.pos.ConfigQRCode.Tipo(), 2);
    EXPECT_TRUE(p.pos.ConfigBarras.MostrarCodigo);
    EXPECT_EQ(p.pos.ConfigBarras.Altura, 0);
    EXPECT_EQ(p.pos.ConfigModoPagina.Direcao, TREVuPosDirecao::dirEsquerdaParaDireita);
    EXPECT_EQ(p.pos.ConfigModoPagina.EspacoEntreLinhas, 30);
    EXPECT_TRUE(p.pos.ConfigLogo.IgnorarLogo);
    EXPECT_EQ(p.pos.ConfigLogo.FatorY, 3);
    p.pos.Imprimir("</logo><logo_imprimir>1</logo_imprimir>");
    EXPECT_EQ(p.fake->Sent, "");
    p.pos.Imprimir("</logo>");
    EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes("1D 28 4C 06 00 30 45 20 20 01 03")));
}

TEST(PosPrinterTags, LongQrDataAndKeyCodeRules)
{
    {
        TPrinterOnFake p(M::ppEscPosEpson);
        p.Pronta();
        p.pos.Imprimir("<qrcode>" + std::string(100, 'q') + "</qrcode>");
        EXPECT_NE(p.fake->Sent.find(Bytes("1D 28 6B 67 00 31 50 30") + std::string(100, 'q')), std::string::npos);
    }
    {
        TPrinterOnFake p(M::ppEscDaruma);
        p.Pronta();
        p.pos.ConfigQRCode.SetLarguraModulo(3);
        p.pos.Imprimir("<qrcode>" + std::string(300, 'q') + "</qrcode>");
        EXPECT_EQ(Hex(p.fake->Sent.substr(0, 6)), Hex(Bytes("1B 81 2E 01 03 4D")));
        EXPECT_EQ(p.pos.ConfigQRCode.LarguraModulo(), 4);
    }
    const std::tuple<M, uint8_t, uint8_t, const char*> keyCodes[] = {
        {M::ppEscPosEpson, 10, 32, "KeyCode1 deve estar entre 32 a 126"},
        {M::ppEscPosEpson, 32, 127, "KeyCode2 deve estar entre 32 a 126"},
        {M::ppEscZJiang, 32, 32, "EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0"},
        {M::ppEscDatecs, 1, 5, "EscDatecs apenas aceitas KeyCode1=1, KeyCode2=0"},
        {M::ppCustomPos, 32, 32, "Custom apenas aceitas KeyCode1=1, KeyCode2=0"},
    };
    for (const auto& [modelo, kc1, kc2, mensagem] : keyCodes) {
        SCOPED_TRACE(mensagem);
        TPrinterOnFake p(modelo);
        p.Pronta();
        p.pos.ConfigLogo.KeyCode1 = kc1;
        p.pos.ConfigLogo.KeyCode2 = kc2;
        EXPECT_EQ(MessageOf([&] { p.pos.Imprimir("</logo>"); }), mensagem);
    }
}

TEST(PosPrinterTags, TheTagListIsRegisteredInOrderAndPrintsLiterally)
{
    TPrinterOnFake p(M::ppEscPosEpson);
    TStringList tags;
    p.pos.RetornarTags(tags, true);
    ASSERT_EQ(tags.Count(), 78);
    EXPECT_EQ(tags[0], "<e> - Liga Expandido");
    EXPECT_GE(tags.IndexOf("<ean13> - Bloco - Cod.Barras EAN13 - 12 numeros e 1 dig.verificador"), 0);
    EXPECT_EQ(tags[tags.Count() - 1], "<ignorar_tags> - Bloco - Ignora todas as Tags contidas no Bloco");
    TStringList names;
    p.pos.RetornarTags(names, false);
    int qrcodes = 0;
    for (const auto& n : names)
        qrcodes += n == "<qrcode>";
    EXPECT_EQ(qrcodes, 2);

    p.Pronta();
    p.pos.ImprimirTags();
    const std::string& sent = p.fake->Sent;
    EXPECT_EQ(Hex(sent.substr(0, 11)), Hex(Bytes("1B 40 1B 32 1B 74 02 1B 21 01 0A")));
    EXPECT_NE(sent.find("\n<e> - Liga Expandido\n"), std::string::npos);
    EXPECT_NE(sent.find("</corte_total> - Efetua Corte Total no papel\n"), std::string::npos);
    EXPECT_EQ(Hex(sent.substr(sent.size() - 3)), Hex(Bytes("1D 56 00")));
}

}  // namespace pos_printer_tags_teste
