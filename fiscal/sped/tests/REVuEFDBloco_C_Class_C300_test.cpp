#include "fiscal/sped/efd/REVuEFDBloco_C_Class.h"

#include "fiscal/sped/tests/REVuEFDBloco_C_TestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace blococ_teste;

namespace {

// --- C300 to C495 -----------------------------------------------------------------------------------

TEST(EFDBlocoC, FiscalPrinterNumbersByPeriod)
{
    const struct {
        TDateTime Inicio;
        const char* Coo;
        const char* NumDoc;
    } cases[] = {
        {EncodeDate(2013, 9, 1), "001234", "000123"},
        {EncodeDate(2013, 10, 1), "000001234", "000000123"},
    };
    for (const auto& c : cases) {
        TBlocoC b(nullptr, c.Inicio);
        b.RegistroC400New().ECF_FAB = "BE0123";
        TRegistroC405& z = b.RegistroC405New();
        z.DT_DOC = EncodeDate(2013, 10, 5);
        z.CRO = 7;
        z.CRZ = 12;
        z.NUM_COO_FIN = 1234;
        z.GT_FIN = Currency::Parse("1500.5");
        TRegistroC460& d = b.RegistroC460New();
        d.COD_MOD = "2D";
        d.COD_SIT = TREVuCodSit::sdCancelado;
        d.NUM_DOC = "123";
        d.DT_DOC = EncodeDate(2013, 10, 5);
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(Do(linhas, "C405"), std::vector<std::string>{L({"C405", "05102013", "007", "000012", c.Coo,
                                                                  "1500,50", "0,00"})});
        EXPECT_EQ(Do(linhas, "C460"),
                  std::vector<std::string>{L({"C460", "2D", "02", c.NumDoc, "05102013", "", "", "", "", ""})});
    }
}

TEST(EFDBlocoC, UnderAFiscalPrinterDocumentTheItemsComeBeforeTheFuelReceipt)
{
    TDono dono;
    dono.Events.OnBeforeWriteRegistroC465 = [](std::string& l) { l = "|ANTES C465"; };
    dono.Events.OnWriteRegistroC460 = [](std::string& l) { l += "|X"; };
    TBlocoC b(&dono, EncodeDate(2023, 1, 1), V::vlVersao116, TREVuIndPerfil::pfPerfilA);
    b.RegistroC400New();
    b.RegistroC405New();
    b.RegistroC420New().NR_TOT = 3;
    b.RegistroC460New();
    b.RegistroC465New();
    b.registroC470New();
    b.registroC480New();
    b.RegistroC460New();  // no C465: its Before still fires
    const std::vector<std::string> linhas = b.Escreve();
    EXPECT_EQ(Codigos(linhas), (std::vector<std::string>{"C001", "C400", "C405", "C420", "C460", "C470", "C480",
                                                         "ANTES C465", "C465", "C460", "ANTES C465", "C990"}));
    EXPECT_EQ(Do(linhas, "C420").at(0), "|C420||0,00|03||");
    EXPECT_EQ(Do(linhas, "C460").at(0).substr(Do(linhas, "C460").at(0).size() - 3), "|X|");
    EXPECT_EQ(linhas.back(), "|C990|10|");
}

TEST(EFDBlocoC, C425ItemsAreLookedUpIn0200)
{
    TBlocoC b(nullptr, EncodeDate(2023, 1, 1), V::vlVersao116, TREVuIndPerfil::pfPerfilB);
    b.Bloco0.Registro0200New().COD_ITEM = "001";
    b.RegistroC400New();
    b.RegistroC405New();
    b.RegistroC420New();
    b.RegistroC425New().COD_ITEM = "001";
    b.RegistroC425New().COD_ITEM = "002";
    b.RegistroC425New().COD_ITEM = "003";
    const std::vector<std::string> linhas = b.Escreve();
    EXPECT_EQ(b.Erros, (std::vector<std::string>{"(C-C425) ITENS: O código do item \"002\" não existe no registro 0200!",
                                                 "(C-C425) ITENS: O código do item \"003\" não existe no registro 0200!"}));
    EXPECT_EQ(Do(linhas, "C425").size(), 3u);
}

TEST(EFDBlocoC, ProfileChecksOfTheConsumerGroupsReportOncePerList)
{
    auto msg = [](const char* codigo, const char* perfil) {
        return std::string("O Registro") + codigo + ", não deve ser gerado em movimentações de saída, no " + perfil +
               ", conforme ATO COTEPE 09/08";
    };
    const struct {
        const char* Caso;
        TREVuIndPerfil Perfil;
        std::vector<std::string> Erros;
    } cases[] = {
        {"profile A", TREVuIndPerfil::pfPerfilA,
         {msg("C300", "PerfilA"), msg("C310", "PerfilA"), msg("C320", "PerfilA"), msg("C321", "PerfilA"),
          msg("C310", "PerfilA"), "O RegistroC425, não é obrigatório no PerfilA."}},
        {"profile B", TREVuIndPerfil::pfPerfilB,
         {msg("C350", "PerfilB"), msg("C370", "PerfilB"), msg("C390", "PerfilB"), msg("C460", "PerfilB"),
          msg("C470", "PerfilB"), msg("C465", "PerfilB")}},
        {"profile C", TREVuIndPerfil::pfPerfilC, {}},
    };
    for (const auto& c : cases) {
        TBlocoC b(nullptr, EncodeDate(2023, 1, 1), V::vlVersao116, c.Perfil);
        b.Bloco0.Registro0200New().COD_ITEM = "001";
        b.RegistroC300New();
        b.RegistroC310New();
        b.RegistroC310New();
        b.RegistroC320New();
        b.RegistroC321New();
        b.RegistroC330New();
        b.RegistroC300New();
        b.RegistroC310New();
        b.RegistroC350New();
        b.RegistroC370New();
        b.RegistroC380New();
        b.RegistroC390New();
        b.RegistroC350New();
        b.RegistroC400New();
        b.RegistroC405New();
        b.RegistroC420New();
        b.RegistroC425New().COD_ITEM = "001";
        b.RegistroC425New().COD_ITEM = "001";
        b.RegistroC460New();
        b.RegistroC465New();
        b.registroC470New();
        b.registroC470New();
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(b.Erros, c.Erros) << c.Caso;
        EXPECT_EQ(Do(linhas, "C300").size(), 2u) << c.Caso;
        EXPECT_EQ(b.RegistroC310Count, 3) << c.Caso;
        EXPECT_EQ(b.RegistroC470Count, 2) << c.Caso;
    }
}

TEST(EFDBlocoC, TheBahiaCheckOfC495)
{
    const std::string mensagem = "A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este registro "
                                 "devem apresentar o registro C425.";
    const struct {
        TDateTime Inicio;
        const char* UF;
        int Registros;
        bool Erro;
    } cases[] = {
        {EncodeDate(2014, 1, 1), "BA", 2, true},
        {EncodeDate(2013, 12, 1), "BA", 1, false},
        {EncodeDate(2014, 1, 1), "SP", 1, false},
        {EncodeDate(2014, 1, 1), "BA", 0, false},
    };
    for (const auto& c : cases) {
        TBlocoC b(nullptr, c.Inicio, V::vlVersao107, TREVuIndPerfil::pfPerfilA, c.UF);
        for (int i = 0; i < c.Registros; ++i) b.RegistroC495New().ALIQ_ICMS = 17;
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(b.Erros, c.Erro ? std::vector<std::string>{mensagem} : std::vector<std::string>{}) << c.UF;
        EXPECT_EQ(static_cast<int>(Do(linhas, "C495").size()), c.Registros) << c.UF;
        EXPECT_EQ(b.RegistroC495Count, c.Registros);
    }
}

} // namespace
