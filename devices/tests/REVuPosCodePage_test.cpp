#include "devices/posprinter/REVuPosCodePage.h"

#include "devices/tests/PosPrinterTestSupport.h"
#include "devices/posprinter/REVuPosPrinter.h"

#include <gtest/gtest.h>

using namespace postest;

namespace pos_code_page_teste {

using M = TREVuPosPrinterModelo;
using P = TREVuPosPaginaCodigo;

TEST(PosPrinterCodePage, AccentedTextComesOutInTheChosenCodePage)
{
    const std::string texto = "Ação é ü €";
    const std::pair<P, std::string> cases[] = {
        {P::pc850, Bytes("'A' 87 C6 'o' 20 82 20 81 20 '?'")},
        {P::pc437, Bytes("'A' 87 '?' 'o' 20 82 20 81 20 '?'")},
        {P::pc860, Bytes("'A' 87 84 'o' 20 82 20 81 20 '?'")},
        {P::pc852, Bytes("'A' 87 '?' 'o' 20 82 20 81 20 '?'")},
        {P::pc1252, Bytes("'A' E7 E3 'o' 20 E9 20 FC 20 80")},
        {P::pcUTF8, texto},
        {P::pcNone, "Acao e u  "},
    };
    for (const auto& [pagina, esperado] : cases) {
        SCOPED_TRACE(static_cast<int>(pagina));
        EXPECT_EQ(Hex(CodificarPaginaCodigo(texto, pagina)), Hex(esperado));
    }
}

TEST(PosPrinterCodePage, WithoutACodePageOnlyPlainAsciiAndLineBreaksRemain)
{
    const std::pair<std::string, std::string> cases[] = {
        {"ÁÉÍÓÚ áéíóú ÃÕ ãõ Çç Ññ Üü", "AEIOU aeiou AO ao Cc Nn Uu"},
        {"a\tb\x1B" "c\x7F" "d", "a b c d"},
        {"l1\r\nl2\bx", "l1\r\nl2\bx"},
        {"º ª °", "     "},
        {"bad \xC3 byte", "bad   byte"},
    };
    for (const auto& [entrada, esperado] : cases) {
        SCOPED_TRACE(testing::PrintToString(entrada));
        EXPECT_EQ(TrocarAcentos(entrada), esperado);
    }
    // Through the printer: the text is converted, the command bytes made from tags are not.
    TPrinterOnFake p(M::ppEscPosEpson);
    p.pos.PaginaDeCodigo = P::pcNone;
    p.Pronta();
    p.pos.Imprimir("<n>Pão</n>");
    EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes("1B 21 08 'Pao' 1B 21 00")));
    p.fake->Sent.clear();
    p.pos.PaginaDeCodigo = P::pc850;
    p.pos.Imprimir("<n>Pão</n>", false, true, false);
    EXPECT_EQ(Hex(p.fake->Sent), Hex(Bytes("1B 21 08 'P' C3 A3 'o' 1B 21 00"))) << "CodificarPagina off";
}

}  // namespace pos_code_page_teste
