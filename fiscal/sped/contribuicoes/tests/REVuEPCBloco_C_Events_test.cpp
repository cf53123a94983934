#include "fiscal/sped/contribuicoes/REVuEPCBloco_C_Events.h"

#include "fiscal/sped/contribuicoes/tests/TBlocoCTeste.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace contribuicoes;

// A reduction's PIS of an item: 10,00 at 1,65%, its base `base`.
TRegistroC481& ItemPis(TBloco_C& b, const Variant& base)
{
    TRegistroC481& r = b.RegistroC481New();
    r.VL_ITEM = Currency(10);
    r.VL_BC_PIS = base;
    r.ALIQ_PIS = 1.65;
    r.VL_PIS = Currency::FromDouble(0.17);
    r.COD_ITEM = "P1";
    return r;
}

void Reducao(TBloco_C& b)
{
    b.RegistroC405New().DT_DOC = EncodeDate(2023, 1, 31);
}

TEST(EPCBlocoCEventos, AHandlerDecidesWhichZerosOfC481AreWrittenEmpty)
{
    enum class THandler { Nenhum, FlagsFalsos, BaseNula };
    const struct {
        const char* Caso;
        THandler Handler;
        Variant Base;
        const char* Linha;
    } cases[] = {
        {"no handler, unset base", THandler::Nenhum, Variant(), "|C481|01|10,00||1,6500|||0,17|P1||"},
        {"no handler, zero base", THandler::Nenhum, 0.0, "|C481|01|10,00|0,00|1,6500|||0,17|P1||"},
        {"flags left False, unset base", THandler::FlagsFalsos, Variant(),
         "|C481|01|10,00|0,00|1,6500|0,000|0,0000|0,17|P1||"},
        {"ANullVL_BC_PIS, zero base", THandler::BaseNula, 0.0, "|C481|01|10,00||1,6500|0,000|0,0000|0,17|P1||"},
        {"ANullVL_BC_PIS, base 10", THandler::BaseNula, 10.0, "|C481|01|10,00|10,00|1,6500|0,000|0,0000|0,17|P1||"},
    };
    for (const auto& c : cases) {
        TBlocoCTeste b;
        if (c.Handler == THandler::FlagsFalsos)
            b.OnBeforeWriteRegistroC481 = [](TRegistroC481&, bool&, bool&, bool&, bool&, bool&) {};
        if (c.Handler == THandler::BaseNula)
            b.OnBeforeWriteRegistroC481 = [](TRegistroC481&, bool& nuloBase, bool&, bool&, bool&, bool&) {
                nuloBase = true;
            };
        b.RegistroC010New();
        b.RegistroC400New();
        Reducao(b);
        ItemPis(b, c.Base);
        EXPECT_EQ(TBlocoCTeste::Do(b.Passagem(), "C481"), Linhas{c.Linha}) << c.Caso;
        EXPECT_EQ(b.RegistroC481Count, 1) << c.Caso;
    }
}

TEST(EPCBlocoCEventos, FlagsKeepTheirValueUntilTheNextReductionAndTheRecordCanBeChanged)
{
    TBlocoCTeste b;
    std::vector<std::array<bool, 5>> recebidos;
    int chamadas = 0;
    b.OnBeforeWriteRegistroC481 = [&](TRegistroC481& r, bool& base, bool& aliq, bool& quant, bool& aliqQuant,
                                      bool& valor) {
        recebidos.push_back({base, aliq, quant, aliqQuant, valor});
        if (++chamadas == 1) valor = true;
        if (r.COD_ITEM == "P9") r.VL_ITEM = Currency(99);
    };
    b.RegistroC010New();
    b.RegistroC400New();
    Reducao(b);
    ItemPis(b, 10.0).VL_PIS = 0.0;
    ItemPis(b, 10.0).VL_PIS = Variant();
    Reducao(b);
    ItemPis(b, 10.0).VL_PIS = 0.0;
    ItemPis(b, 10.0).COD_ITEM = "P9";
    EXPECT_EQ(TBlocoCTeste::Do(b.Passagem(), "C481"),
              (Linhas{"|C481|01|10,00|10,00|1,6500|0,000|0,0000||P1||", "|C481|01|10,00|10,00|1,6500|0,000|0,0000||P1||",
                      "|C481|01|10,00|10,00|1,6500|0,000|0,0000|0,00|P1||",
                      "|C481|01|99,00|10,00|1,6500|0,000|0,0000|0,17|P9||"}));
    const std::array<bool, 5> falsos{};
    const std::array<bool, 5> valorNulo{false, false, false, false, true};
    EXPECT_EQ(recebidos, (std::vector<std::array<bool, 5>>{falsos, valorNulo, falsos, falsos}));
}

TEST(EPCBlocoCEventos, TheCofinsAndConsolidationHandlersAndTheirOtherNames)
{
    TBlocoCTeste b;
    TEventsBloco_C eventos(b);
    std::vector<std::string> chamados;
    b.OnBeforeWriteRegistroC491 = [&](TRegistroC491&, bool&, bool&, bool&, bool&, bool&) { chamados.push_back("velho"); };
    b.OnAfterWriteRegistroC491() = [&](TRegistroC491&, bool&, bool&, bool&, bool&, bool& valor) {
        chamados.push_back("C491");
        valor = true;
    };
    eventos.OnBeforeWriteRegistroC495() = [&](TRegistroC495& r, bool& base, bool&, bool&, bool&, bool&) {
        chamados.push_back("C495");
        base = true;
        r.COD_CTA = "CTA";
    };
    eventos.OnBeforeWriteRegistroC485() = [&](TRegistroC485&, bool&, bool& aliq, bool&, bool&, bool&) {
        chamados.push_back("C485");
        aliq = true;
    };
    EXPECT_TRUE(static_cast<bool>(b.OnBeforeWriteRegistroC495));
    EXPECT_TRUE(static_cast<bool>(eventos.OnBeforeWriteRegistroC491()));
    EXPECT_FALSE(static_cast<bool>(eventos.OnBeforeWriteRegistroC481()));

    b.RegistroC010New();
    b.RegistroC400New();
    Reducao(b);
    b.RegistroC485New().VL_ITEM = Currency(10);
    b.RegistroC490New();
    TRegistroC491& c491 = b.RegistroC491New();
    c491.COD_ITEM = "P1";
    c491.CFOP = 5102;
    c491.VL_ITEM = Currency(10);
    TRegistroC495& c495 = b.RegistroC495New();
    c495.COD_ITEM = "P1";
    c495.CFOP = 5102;
    c495.VL_ITEM = Currency(10);
    c495.VL_BC_COFINS = 10.0;
    const Linhas linhas = b.Passagem();
    EXPECT_EQ(chamados, (std::vector<std::string>{"C485", "C491", "C495"}));
    EXPECT_EQ(TBlocoCTeste::Do(linhas, "C485"), Linhas{"|C485|01|10,00|0,00||0,000|0,0000|0,00|||"});
    EXPECT_EQ(TBlocoCTeste::Do(linhas, "C491"), Linhas{"|C491|P1|01|5102|10,00|0,00|0,0000|0,000|0,0000|||"});
    EXPECT_EQ(TBlocoCTeste::Do(linhas, "C495"), Linhas{"|C495|P1|01|5102|10,00|10,00|0,0000|0,000|0,0000|0,00|CTA|"});

    b.LimpaRegistros();
    EXPECT_TRUE(static_cast<bool>(b.OnBeforeWriteRegistroC485)) << "the handlers outlive the records";
}

TEST(EPCBlocoCEventos, AHandlerThatFailsStopsThePassBeforeTheLine)
{
    TBlocoCTeste b;
    b.OnBeforeWriteRegistroC481 = [](TRegistroC481& r, bool&, bool&, bool&, bool&, bool&) {
        if (r.COD_ITEM == "P2") throw Exception("falhou");
    };
    b.RegistroC010New();
    b.RegistroC400New();
    Reducao(b);
    ItemPis(b, 10.0);
    ItemPis(b, 10.0).COD_ITEM = "P2";
    EXPECT_THROW(b.Passagem(), Exception);
    EXPECT_EQ(TBlocoCTeste::Do(b.Novas(), "C481").size(), 1u);
    EXPECT_EQ(b.RegistroC481Count, 0);
}

}  // namespace
