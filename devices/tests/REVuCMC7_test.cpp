// The CMC7 band: validation and split, bands built from fields and blocks, and the check numbers.
//
// The sample bands were worked out by hand from the clearing rules: the band digits weighted 1,2
// (or 2,1 for bank and branch) with products above 9 summed as digits, and C1, C2, C3 modulo 11
// with weights 2 to 9 from the right (11 − r, 0 for r of 0 or 1). For bank 341, branch 1234,
// clearing house 018, cheque 000123, type 5, account field 0000456789: C1 of "0183411234" is 3,
// C2 of "0000456789" is 7, C3 of "000123" is 6 (3×2 + 2×3 + 1×4 = 16, 16 mod 11 = 5, 11 − 5).

#include "devices/posprinter/REVuCMC7.h"

#include "devices/tests/DeviceTestSupport.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace cmc7_teste {

const std::string kItau = "<34112341<0180001235>200004567897:";

struct TBanda {
    const char* nome;
    std::string banda;
    std::string banco, agencia, comp, numero, conta;
    char tipificacao;
    int c1, c2, c3;
};

TEST(CMC7, ValidBandsAreSplitIntoTheirFields)
{
    const TBanda cases[] = {
        {"Itaú: 6 account digits", kItau, "341", "1234", "018", "000123", "456789", '5', 3, 7, 6},
        {"\"=\" and \"/\" delimiters", "=34112341=0180001235^200004567897/", "341", "1234", "018", "000123", "456789",
         '5', 3, 7, 6},
        {"any last character", "<34112341<0180001235>200004567897X", "341", "1234", "018", "000123", "456789", '5', 3,
         7, 6},
        {"blanks around are trimmed", "  " + kItau + "\r\n", "341", "1234", "018", "000123", "456789", '5', 3, 7, 6},
        {"Caixa: all 10 account digits", "<10405673<0180043215>800123456782:", "104", "0567", "018", "004321",
         "0012345678", '5', 7, 9, 4},
        {"Banco do Brasil: 8 account digits", "<00130011<8888500016>300001234566:", "001", "3001", "888", "850001",
         "00123456", '6', 8, 0, 0},
        {"Bradesco: 7 account digits", "<23722509<0180063757>700100018597:", "237", "2250", "018", "006375",
         "0001859", '7', 1, 7, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        TREVuCMC7 b;
        b.SetCMC7(c.banda);
        EXPECT_EQ(b.CMC7(), Trim(c.banda));
        EXPECT_EQ(b.Banco(), c.banco);
        EXPECT_EQ(b.Agencia(), c.agencia);
        EXPECT_EQ(b.Comp(), c.comp);
        EXPECT_EQ(b.Numero(), c.numero);
        EXPECT_EQ(b.Conta(), c.conta);
        EXPECT_EQ(b.Tipificacao(), c.tipificacao);
        EXPECT_EQ(b.C1(), c.c1);
        EXPECT_EQ(b.C2(), c.c2);
        EXPECT_EQ(b.C3(), c.c3);
    }
    TREVuCMC7 b;
    b.SetCMC7(kItau);
    EXPECT_EQ(b.CMC7Bloco1(), "34112341");
    EXPECT_EQ(b.CMC7Bloco2(), "0180001235");
    EXPECT_EQ(b.CMC7Bloco3(), "200004567897");
    EXPECT_EQ(b.DvCCT(), '1');
    EXPECT_EQ(b.DvBcoAg(), '2');
    EXPECT_EQ(b.DvCMC7(), '7');
}

TEST(CMC7, BadBandsAreRefusedAndLeaveTheComponentCleared)
{
    struct TCase {
        const char* nome;
        std::string banda;
        const char* mensagem;
    };
    const TCase cases[] = {
        {"33 characters", kItau.substr(0, 33), "Banda CMC7 deve ter 34 caracteres"},
        {"a letter at position 2", "<X4112341<0180001235>200004567897:", "Caracter da posição 2 da Banda deve ser numérico"},
        {"a wrong separator at position 10", "<34112341>0180001235>200004567897:",
         "Caracter da posição 10 da Banda deve ser < ou ="},
        {"a wrong first character", "[34112341<0180001235>200004567897:", "Caracter da posição 1 da Banda deve ser < ou ="},
        {"a wrong account check digit", "<34112341<0180001235>200004567898:", "CMC7 Inválido"},
        {"a wrong branch check digit", "<34112349<0180001235>200004567897:", "CMC7 Inválido"},
        {"a wrong bank check digit", "<34112341<0180001235>300004567897:", "CMC7 Inválido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        TREVuCMC7 b;
        b.SetCMC7(kItau);
        EXPECT_EQ(devtest::MessageOf([&] { b.SetCMC7(c.banda); }), c.mensagem);
        EXPECT_EQ(b.CMC7(), "");
        EXPECT_EQ(b.Banco(), "");
        EXPECT_EQ(b.Conta(), "");
        EXPECT_EQ(b.DvCCT(), ' ');
        EXPECT_EQ(b.Tipificacao(), ' ');
        EXPECT_EQ(b.C1(), 0);
        EXPECT_EQ(b.C3(), 0);
    }
    TREVuCMC7 b;
    b.SetCMC7(kItau);
    b.SetCMC7("  ");
    EXPECT_EQ(b.CMC7(), "") << "an empty text clears without an error";
    EXPECT_EQ(b.Numero(), "");
}

TEST(CMC7, BandsBuiltFromFieldsValidate)
{
    struct TCase {
        const char* banco;
        const char* agencia;
        const char* tipo;
        const char* comp;
        const char* cheque;
        const char* conta;
        std::string banda;   // empty: only that it validates
    };
    const TCase cases[] = {
        {"341", "1234", "5", "18", "123", "456789", kItau},
        {" 104 ", "567", "5", "018", "4321", "12345678", "<10405673<0180043215>800123456782:"},
        {"1", "3001", "6", "888", "850001", "123456", "<00130011<8888500016>300001234566:"},
        {"033", "99999", "9", "1234", "12345678", "123456789012", ""},   // over-long fields are cut
        {"756", "0", "7", "0", "0", "0", ""},
        {"237", "2250", "8", "018", "999999", "9999999999", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.banco) + "/" + c.agencia + "/" + c.tipo);
        TREVuCMC7 b;
        b.MontaCMC7(c.banco, c.agencia, c.tipo, c.comp, c.cheque, c.conta);
        EXPECT_EQ(b.CMC7().size(), 34u);
        EXPECT_TRUE(BandaCMC7Valida(b.CMC7()));
        if (!c.banda.empty()) {
            EXPECT_EQ(b.CMC7(), c.banda);
        }
    }

    TREVuCMC7 b;
    b.SetCMC7(kItau);
    for (const char* tipo : {"4", "10", "x", ""}) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(devtest::MessageOf([&] { b.MontaCMC7("341", "1234", tipo, "018", "123", "456789"); }),
                  "Campo Tipificação deve estar na faixa 5..9");
        EXPECT_EQ(b.CMC7(), kItau) << "nothing changes before the band is built";
    }

    TREVuCMC7 blocos;
    blocos.MontaCMC7("34112341", "180001235", "200004567897");
    EXPECT_EQ(blocos.CMC7(), kItau) << "blocks are padded on the left";
    EXPECT_EQ(devtest::MessageOf([&] { blocos.MontaCMC7("34112341", "0180001235", "200004567898"); }), "CMC7 Inválido");
}

TEST(CMC7, BandCheckDigits)
{
    struct TCase {
        const char* digitos;
        int w1, w2;
        char digito;
    };
    const TCase cases[] = {
        {"3411234", 2, 1, '2'},      // 6+4+2+1+4+3+8 = 28
        {"0180001235", 1, 2, '1'},   // 2+8+1+4+3+(10: 1) = 19
        {"0000456789", 1, 2, '7'},   // 4+(10: 1)+6+(14: 5)+8+(18: 9) = 33
        {"99", 2, 1, '2'},           // (18: 9)+9 = 18
        {"5a5", 1, 2, '0'},          // the letter takes position 2, so the second 5 is weighted 1: 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digitos);
        EXPECT_EQ(DigitoBandaCMC7(c.digitos, c.w1, c.w2), c.digito);
    }
}

} // namespace cmc7_teste
