#include "core/routines/uValidacoes.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(uValidacoesTest, CPFAndCNPJ)
{
    const struct { bool Got; bool Expected; const char* What; } cases[] = {
        {ValidaCPF("11144477735"), true, "valid CPF"},
        {ValidaCPF("111444777350000"), true, "only the first 11 characters count"},
        {ValidaCPF("11144477736"), false, "wrong digit"},
        {ValidaCPF("11111111111"), false, "eleven ones"},
        {ValidaCPF("00000000000"), false, "eleven zeros"},
        {ValidaCPF("111.444.777-35"), false, "with points and dash"},
        {ValidaCPF("1114447773"), false, "ten digits"},
        {ValidaCPF(""), false, "empty"},
        {ValidaCNPJ("11222333000181"), true, "valid CNPJ"},
        {ValidaCNPJ("11.222.333/0001-81"), true, "typed with separators"},
        {ValidaCNPJ("12ABC34501DE35"), true, "alphanumeric"},
        {ValidaCNPJ("12abc34501de35"), true, "alphanumeric in lower case"},
        {ValidaCNPJ("12.ABC.345/01DE-36"), false, "alphanumeric, wrong digit"},
        {ValidaCNPJ("12ABC34501DEA5"), false, "a letter as 13th character"},
        {ValidaCNPJ("11222333000182"), false, "wrong digit"},
        {ValidaCNPJ("00000000000000"), false, "fourteen zeros"},
        {ValidaCNPJ("1122233300018"), false, "thirteen characters"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.What;
    EXPECT_EQ(SomenteAlfanumericos("12.abc/3-ç"), "12ABC3");
    EXPECT_EQ(DigitoCNPJ("112223330001", 12), 8);
    EXPECT_EQ(DigitoCNPJ("1122233300018", 13), 1);
    EXPECT_EQ(DigitoCNPJ("12ABC34501DE", 12), 3);
}

TEST(uValidacoesTest, StateRegistrationOfEveryState)
{
    const struct { const char* UF; const char* Valida; const char* Invalida; } cases[] = {
        {"AC", "0100482300112", "0100482300113"}, {"AL", "240000048", "240000049"},
        {"AP", "030123459", "030123458"},         {"AM", "041558146", "041558149"},
        {"BA", "012345663", "012345673"},         {"CE", "060000015", "060000016"},
        {"DF", "0730000100109", "0730000100119"}, {"ES", "999999990", "999999991"},
        {"GO", "109876547", "109876548"},         {"MA", "120000385", "120000386"},
        {"MT", "00130000019", "00130000018"},     {"MS", "283456787", "283456789"},
        {"MG", "062.307.904/0081", "0623079040091"}, {"PA", "159999995", "159999996"},
        {"PB", "160000017", "160000015"},         {"PR", "1234567850", "1234567860"},
        {"PE", "18100100000049", "18100100000048"}, {"PI", "193016567", "193016568"},
        {"RJ", "99999993", "99999994"},           {"RN", "200400401", "200400402"},
        {"RS", "224/3658792", "2243658793"},      {"RO", "00000000625213", "00000000625214"},
        {"rr", "240066281", "240066282"},         {"SC", "251040852", "251040853"},
        {"SP", "110.042.490.114", "110042491114"}, {"SE", "271234563", "271234564"},
        {"TO", "29010227836", "29010227837"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ValidaInscricaoEstadual(c.Valida, c.UF)) << c.UF << " " << c.Valida;
        try {
            ValidaInscricaoEstadual(c.Invalida, c.UF);
            ADD_FAILURE() << c.UF << " " << c.Invalida << " should fail";
        } catch (const EAbort& e) {
            EXPECT_EQ(e.Message(), "Inscrição estadual inválida!") << c.UF;
        }
    }
    EXPECT_TRUE(ValidaInscricaoEstadual("isento", "SP"));
    EXPECT_THROW(ValidaInscricaoEstadual("283456789", "MS"), EAbort) << "MS is checked like every state";
}

TEST(uValidacoesTest, AccessKey)
{
    const std::string valida = "35240111222333000181550010000001231100000128";
    const struct { std::string Chave; bool Valida; const char* What; } cases[] = {
        {valida, true, "valid key"},
        {valida.substr(0, 43) + "9", false, "wrong check digit"},
        {valida.substr(0, 43), false, "43 digits"},
        {valida + "0", false, "45 digits"},
        {std::string(44, '0'), false, "weighted sum 0"},
        {valida.substr(0, 10) + "A" + valida.substr(11), false, "a letter"},
        {valida.substr(0, 43) + " ", false, "a blank in place of the last digit"},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidaChaveAcesso(c.Chave), c.Valida) << c.What;
}

TEST(uValidacoesTest, DisplayForms)
{
    const struct { std::string Got; const char* Expected; } cases[] = {
        {FormataCPFCNPJ("11144477735"), "111.444.777-35"},
        {FormataCPFCNPJ("11222333000181"), "11.222.333/0001-81"},
        {FormataCPFCNPJ("12ABC34501DE35"), "12.ABC.345/01DE-35"},
        {FormataCPFCNPJ("112223330001"), ""},
        {FormataTelefone("1133334444"), "(11) 3333-4444"},
        {FormataTelefone("(11) 3333-4444"), "(11) 3333-4444"},
        {FormataTelefone("11 3333 4444"), "(11) 3333-4444"},
        {FormataTelefone("33334444"), "3333-4444"},
        {FormataTelefone("11987654321"), "(11)9 8765-4321"},
        {FormataTelefone("123456789012345"), "123456789012345"},
        {FormataTelefone("abc"), ""},
        {MascaraTelefone("1234567"), "(999) 9999-9999;0;_"},
        {MascaraTelefone("(11) 3333-4444"), "(99) 9999-9999;0;_"},
        {MascaraTelefone(""), ""},
        {FormataMascara("(99) 9999-9999;0;_", "11333"), "(11) 333 -    "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected);
}

} // namespace
