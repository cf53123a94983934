#include "fiscal/sped/contribuicoes/REVuEPCBloco_D_Class.h"

#include "fiscal/common/registers/REVuTXTClass.h"
#include "fiscal/sped/contribuicoes/tests/TBlocoTeste.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace contribuicoes;

struct TBlocoD : TBlocoTeste<TBloco_D> {
    using TBlocoTeste<TBloco_D>::TBlocoTeste;

    Linhas Escreve()
    {
        WriteRegistroD001();
        WriteRegistroD990();
        return Novas();
    }

    // A transport document of model 57 numbered 10, every amount zero.
    TRegistroD100& Documento()
    {
        TRegistroD100& r = RegistroD100New();
        r.IND_OPER = "0";
        r.COD_PART = "P1";
        r.COD_MOD = "57";
        r.SER = "1";
        r.NUM_DOC = "10";
        r.DT_DOC = EncodeDate(2023, 1, 5);
        return r;
    }

    // A communication document as kD500 writes it (without the key before April 2025).
    TRegistroD500& Comunicacao()
    {
        TRegistroD500& r = RegistroD500New();
        r.IND_EMIT = TREVuIndEmit::iedfTerceiro;
        r.COD_PART = "P2";
        r.COD_MOD = "21";
        r.COD_SIT = TREVuCodSit::sdfEspecial;
        r.SER = "U";
        r.NUM_DOC = 123;
        r.DT_DOC = EncodeDate(2025, 4, 10);
        r.VL_DOC = Currency(50);
        r.VL_SERV = Currency(50);
        r.VL_PIS = Currency::Parse("0.33");
        r.VL_COFINS = Currency::Parse("1.52");
        r.CHV_DOC_E = "K";
        return r;
    }
};

const std::string kD500 =
    "|D500|0|1|P2|21|08|U|000|000000123|10042025||50,00|0,00|50,00|0,00|0,00|0,00|0,00|0,00||0,33|1,52|";

// Field `n` (from 1, after the register code) of `linha`.
std::string Campo(const std::string& linha, int n)
{
    size_t inicio = linha.find('|', 1);
    for (int i = 1; i < n; ++i)
        inicio = linha.find('|', inicio + 1);
    return linha.substr(inicio + 1, linha.find('|', inicio + 1) - inicio - 1);
}

TEST(EPCBlocoD, WithoutDataTwoLinesWhateverItHolds)
{
    TBlocoD b;
    b.RegistroD001New().IND_MOV = TREVuIndMov::imSemDados;
    b.RegistroD010New().CNPJ = "11222333000181";
    b.Documento();
    EXPECT_EQ(b.Escreve(), (Linhas{"|D001|1|", "|D990|2|"}));
    EXPECT_EQ(b.RegistroD010Count + b.RegistroD100Count, 0);

    TBlocoD vazio;  // with data and no establishment
    EXPECT_EQ(vazio.Escreve(), (Linhas{"|D001|0|", "|D990|2|"}));
}

TEST(EPCBlocoD, EstablishmentsWithTheirDocumentsAndCounts)
{
    TBlocoD b;
    b.RegistroD010New().CNPJ = "11222333000181";
    b.Documento();
    b.Documento().NUM_DOC = "11";
    b.RegistroD010New().CNPJ = "123";
    for (const char* n : {"20", "21", "22"})
        b.Documento().NUM_DOC = n;
    const Linhas linhas = b.Escreve();
    EXPECT_EQ(TBlocoD::Codigos(linhas),
              (Linhas{"D001", "D010", "D100", "D100", "D010", "D100", "D100", "D100", "D990"}));
    EXPECT_EQ(linhas[4], "|D010|00000000000123|");
    EXPECT_EQ(linhas[8], "|D990|9|");
    EXPECT_EQ(b.RegistroD010Count, 2);
    EXPECT_EQ(b.RegistroD100Count, 5);
    EXPECT_EQ(b.Erros, Linhas{"(D-010) ESTABELECIMENTO: O CNPJ \"123\" digitado é inválido!"});

    b.LimpaRegistros();
    EXPECT_EQ(b.RegistroD010Count + b.RegistroD100Count + b.RegistroD990().QTD_LIN_D + b.Conteudo.Count(), 0);
}

TEST(EPCBlocoD, CancelledDocumentsWriteTheirZeroAmountsEmpty)
{
    struct Caso {
        TREVuCodSit situacao;
        const char* linha;
    } casos[] = {
        {TREVuCodSit::sdfRegular, "|D100|0|0|P1|57|00|1||10||05012023||||0,00|0,00|0|0,00|0,00|0,00|0,00|||"},
        {TREVuCodSit::sdfExtRegular, "|D100|0|0|P1|57|01|1||10||05012023||||0,00|0,00|0|0,00|0,00|0,00|0,00|||"},
        {TREVuCodSit::sdfCancelado, "|D100|0|0|P1|57|02|1||10||05012023||||||0|||||||"},
        {TREVuCodSit::sdfExtCancelado, "|D100|0|0|P1|57|03|1||10||05012023||||||0|||||||"},
        {TREVuCodSit::sdfDenegado, "|D100|0|0|P1|57|04|1||10||05012023||||||0|||||||"},
        {TREVuCodSit::sdfInutilizado, "|D100|0|0|P1|57|05|1||10||05012023||||||0|||||||"},
    };
    for (const Caso& c : casos) {
        TBlocoD b;
        b.RegistroD010New();
        b.Documento().COD_SIT = c.situacao;
        EXPECT_EQ(TBlocoD::Do(b.Escreve(), "D100"), Linhas{c.linha}) << Ord(c.situacao);
    }

    // A cancelled document keeps an amount it holds.
    TBlocoD b;
    b.RegistroD010New();
    TRegistroD100& r = b.Documento();
    r.COD_SIT = TREVuCodSit::sdfCancelado;
    r.VL_DOC = Currency(10);
    EXPECT_EQ(TBlocoD::Do(b.Escreve(), "D100"), Linhas{"|D100|0|0|P1|57|02|1||10||05012023||||10,00||0|||||||"});
}

TEST(EPCBlocoD, FreightCodeByThePeriod)
{
    struct Caso {
        TDateTime inicio;
        TREVuIndFrt frete;
        const char* codigo;
    } casos[] = {
        {EncodeDate(2012, 6, 1), TREVuIndFrt::tfPorContaTerceiros, "0"},
        {EncodeDate(2012, 7, 1), TREVuIndFrt::tfPorContaTerceiros, "2"},
        {EncodeDate(2012, 6, 1), TREVuIndFrt::tfPorContaEmitente, "1"},
        {EncodeDate(2012, 7, 1), TREVuIndFrt::tfPorContaEmitente, "0"},
        {EncodeDate(2012, 6, 1), TREVuIndFrt::tfPorContaDestinatario, "2"},
        {EncodeDate(2012, 7, 1), TREVuIndFrt::tfPorContaDestinatario, "1"},
        {EncodeDate(2012, 6, 1), TREVuIndFrt::tfProprioPorContaEmitente, ""},
        {EncodeDate(2012, 7, 1), TREVuIndFrt::tfProprioPorContaEmitente, "3"},
        {EncodeDate(2012, 6, 1), TREVuIndFrt::tfSemCobrancaFrete, "9"},
        {EncodeDate(2012, 7, 1), TREVuIndFrt::tfSemCobrancaFrete, "9"},
        {EncodeDate(2012, 6, 1), TREVuIndFrt::tfNenhum, ""},
    };
    for (const Caso& c : casos) {
        TBlocoD b(c.inicio);
        b.RegistroD010New();
        b.Documento().IND_FRT = c.frete;
        const Linhas d100 = TBlocoD::Do(b.Escreve(), "D100");
        ASSERT_EQ(d100.size(), 1u);
        EXPECT_EQ(Campo(d100[0], 16), c.codigo) << DateToStr(c.inicio) << " " << Ord(c.frete);
    }
}

TEST(EPCBlocoD, CommunicationDocumentsCarryTheKeyFromApril2025)
{
    struct Caso {
        TDateTime inicio;
        std::string linha;
    } casos[] = {
        {EncodeDate(2025, 3, 1), kD500},
        {EncodeDate(2025, 4, 1), kD500 + "K|"},
        {EncodeDate(2026, 1, 1), kD500 + "K|"},
    };
    for (const Caso& c : casos) {
        TBlocoD b(c.inicio);
        b.RegistroD010New();
        b.Comunicacao();
        const Linhas d500 = TBlocoD::Do(b.Escreve(), "D500");
        EXPECT_EQ(d500, Linhas{c.linha}) << DateToStr(c.inicio);
    }
    TBlocoD marco(EncodeDate(2025, 3, 1)), abril(EncodeDate(2025, 4, 1));
    for (TBlocoD* b : {&marco, &abril}) {
        b->RegistroD010New();
        b->Comunicacao().CHV_DOC_E.clear();
    }
    EXPECT_EQ(TBlocoD::Campos(TBlocoD::Do(marco.Escreve(), "D500").at(0)), 21);
    EXPECT_EQ(TBlocoD::Campos(TBlocoD::Do(abril.Escreve(), "D500").at(0)), 22);
}

TEST(EPCBlocoD, OwnSituationTablesAndNumbersOfTheGroups)
{
    struct Caso {
        TREVuCodSit situacao;
        const char* d200;
        const char* d500;
    } casos[] = {
        {TREVuCodSit::sdfRegular, "00", "00"},      {TREVuCodSit::sdfExtRegular, "01", "01"},
        {TREVuCodSit::sdfCancelado, "", "02"},      {TREVuCodSit::sdfExtCancelado, "", "03"},
        {TREVuCodSit::sdfDenegado, "", ""},         {TREVuCodSit::sdfInutilizado, "", ""},
        {TREVuCodSit::sdfComplementar, "06", "06"}, {TREVuCodSit::sdfExtComplementar, "07", "07"},
        {TREVuCodSit::sdfEspecial, "08", "08"},
    };
    for (const Caso& c : casos) {
        TBlocoD b;
        b.RegistroD010New();
        TRegistroD200& d200 = b.RegistroD200New();
        d200.COD_MOD = "57";
        d200.COD_SIT = c.situacao;
        b.Comunicacao().COD_SIT = c.situacao;
        const Linhas linhas = b.Escreve();
        EXPECT_EQ(Campo(TBlocoD::Do(linhas, "D200").at(0), 2), c.d200) << Ord(c.situacao);
        EXPECT_EQ(Campo(TBlocoD::Do(linhas, "D500").at(0), 5), c.d500) << Ord(c.situacao);
    }

    // The consolidations with their children; a zero SUB is empty in D300 and D600.
    TBlocoD b;
    b.RegistroD010New().CNPJ = "11222333000181";
    TRegistroD200& d200 = b.RegistroD200New();
    d200.COD_MOD = "57";
    d200.SER = "1";
    d200.NUM_DOC_INI = 1;
    d200.NUM_DOC_FIN = 99;
    d200.CFOP = 5353;
    d200.DT_REF = EncodeDate(2023, 1, 31);
    d200.VL_DOC = Currency(300);
    TRegistroD201& d201 = b.RegistroD201New();
    d201.CST_PIS = TREVuCstPis::stpisValorAliquotaNormal;
    d201.VL_ITEM = d201.VL_BC_PIS = Currency(300);
    d201.ALIQ_PIS = Currency::Parse("1.65");
    d201.VL_PIS = Currency::Parse("4.95");
    b.RegistroD209New().NUM_PROC = "PR";
    TRegistroD300& d300 = b.RegistroD300New();
    d300.COD_MOD = "13";
    d300.NUM_DOC_INI = 5;
    d300.NUM_DOC_FIN = 6;
    d300.CST_PIS = TREVuCstPis::stpisNenhum;
    d300.CST_COFINS = TREVuCstCofins::stcofinsNenhum;
    TRegistroD300& d300b = b.RegistroD300New();
    d300b.COD_MOD = "18";
    d300b.SUB = 7;
    d300b.CST_PIS = TREVuCstPis::stpisNenhum;
    d300b.CST_COFINS = TREVuCstCofins::stcofinsNenhum;
    TRegistroD600& d600 = b.RegistroD600New();
    d600.COD_MOD = "22";
    d600.COD_MUN = 3550308;
    d600.QTD_CONS = 4;
    TRegistroD601& d601 = b.RegistroD601New();
    d601.COD_CLASS = 101;
    d601.VL_ITEM = Currency(10);
    d601.VL_BC_PIS = 0;
    d601.ALIQ_PIS = 1.65;
    b.RegistroD601New();  // nothing assigned
    EXPECT_EQ(b.Escreve(), (Linhas{
                               "|D001|0|",
                               "|D010|11222333000181|",
                               "|D200|57|00|1||000000001|000000099|5353|31012023|300,00|0,00|",
                               "|D201|01|300,00|300,00|1,6500|4,95||",
                               "|D209|PR|1|",
                               "|D300|13|||000005|000006|0000||0,00|0,00||0,00|0,0000|0,00||0,00|0,0000|0,00||",
                               "|D300|18||7|000000|000000|0000||0,00|0,00||0,00|0,0000|0,00||0,00|0,0000|0,00||",
                               "|D600|22|3550308|||0|0000000004|||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                               "|D601|0101|10,00||01|0,00|1,6500|||",
                               "|D601|0000|||01|||||",
                               "|D990|11|",
                           }));
    EXPECT_EQ(b.RegistroD200Count + b.RegistroD201Count + b.RegistroD209Count, 3);
    EXPECT_EQ(b.RegistroD300Count, 2);
    EXPECT_EQ(b.RegistroD601Count, 2);
}

TEST(EPCBlocoD, AWrongModelIsReportedAndWritten)
{
    struct Caso {
        const char* modelo;
        bool valido;
    } casos[] = {{"", false}, {"8B", true}, {"57", true}, {"7", true}, {"99", false}, {"8b", false}};
    for (const Caso& c : casos) {
        TBlocoD b;
        b.RegistroD010New();
        b.Documento().COD_MOD = c.modelo;
        EXPECT_EQ(Campo(TBlocoD::Do(b.Escreve(), "D100").at(0), 4), c.modelo);
        const Linhas erros =
            c.valido ? Linhas{} : Linhas{"(D-100) O Modelo do Documento \"" + std::string(c.modelo) + "\" é inválido!"};
        EXPECT_EQ(b.Erros, erros) << c.modelo;
    }

    // Each group checks against its own models.
    TBlocoD b;
    b.RegistroD010New();
    b.RegistroD200New().COD_MOD = "21";
    b.RegistroD300New().COD_MOD = "57";
    b.RegistroD350New().COD_MOD = "2E";
    b.RegistroD500New().COD_MOD = "57";
    b.RegistroD600New().COD_MOD = "22";
    b.Escreve();
    EXPECT_EQ(b.Erros, (Linhas{"(D-200) O Modelo do Documento \"21\" é inválido!",
                               "(D-300) O Modelo do Documento \"57\" é inválido!",
                               "(D-500) O Modelo do Documento \"57\" é inválido!"}));
}

TEST(EPCBlocoD, AnOptionalAmountThatIsNoNumberStopsTheBlock)
{
    TBlocoD b;
    b.RegistroD010New();
    TRegistroD350& d350 = b.RegistroD350New();
    d350.COD_MOD = "2E";
    d350.VL_BC_PIS = "dez";
    try {
        b.WriteRegistroD001();
        ADD_FAILURE() << "written";
    } catch (const EREVuTXTClassErro& e) {
        EXPECT_EQ(e.Message(), "Parâmetro \"Value\" não possui um valor numérico.");
    }
    EXPECT_EQ(TBlocoD::Do(b.Novas(), "D350"), Linhas{});
}

TEST(EPCBlocoD, AChildWithoutItsParentNamesBoth)
{
    struct Caso {
        const char* registro;
        TBloco_D* (*semPai)(TBlocoD&);
        void (*adiciona)(TBlocoD&);
        const char* pai;
    } casos[] = {
        {"D100", [](TBlocoD& b) -> TBloco_D* { return &b; }, [](TBlocoD& b) { b.RegistroD100New(); }, "D010"},
        {"D600", [](TBlocoD& b) -> TBloco_D* { return &b; }, [](TBlocoD& b) { b.RegistroD600New(); }, "D010"},
        {"D101",
         [](TBlocoD& b) -> TBloco_D* {
             b.RegistroD010New();
             return &b;
         },
         [](TBlocoD& b) { b.RegistroD101New(); }, "D100"},
        {"D111", [](TBlocoD& b) -> TBloco_D* { return &b; }, [](TBlocoD& b) { b.RegistroD111New(); }, "D100"},
        {"D209",
         [](TBlocoD& b) -> TBloco_D* {
             b.RegistroD010New();
             return &b;
         },
         [](TBlocoD& b) { b.RegistroD209New(); }, "D200"},
        {"D359",
         [](TBlocoD& b) -> TBloco_D* {
             b.RegistroD010New();
             return &b;
         },
         [](TBlocoD& b) { b.RegistroD359New(); }, "D350"},
        {"D505",
         [](TBlocoD& b) -> TBloco_D* {
             b.RegistroD010New();
             return &b;
         },
         [](TBlocoD& b) { b.RegistroD505New(); }, "D500"},
        {"D605",
         [](TBlocoD& b) -> TBloco_D* {
             b.RegistroD010New();
             return &b;
         },
         [](TBlocoD& b) { b.RegistroD605New(); }, "D600"},
    };
    for (const Caso& c : casos) {
        TBlocoD b;
        c.semPai(b);
        try {
            c.adiciona(b);
            ADD_FAILURE() << c.registro << " attached";
        } catch (const EListError& e) {
            ADD_FAILURE() << c.registro << ": " << e.Message();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "O registro " + std::string(c.registro) + " deve ser filho do registro " + c.pai +
                                       ", e não existe nenhum " + c.pai + " pai!");
        }
        EXPECT_EQ(b.Escreve().size(), b.RegistroD001().RegistroD010.Count() + 2u) << c.registro << ": nothing attached";
    }
}

}  // namespace
