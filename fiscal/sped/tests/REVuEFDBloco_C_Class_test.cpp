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

const std::string kChave = "35230111222333000181550010000001231000001234";

// A model 55 exit document of 10 January 2023 with every amount zero.
TRegistroC100& NotaSaida(TBloco_C& b, TREVuCodSit sit = TREVuCodSit::sdRegular, const char* modelo = "55")
{
    TRegistroC100& r = b.RegistroC100New();
    r.IND_OPER = TREVuIndOper::tpSaidaPrestacao;
    r.IND_EMIT = TREVuIndEmit::edEmissaoPropria;
    r.COD_PART = "C1";
    r.COD_MOD = modelo;
    r.COD_SIT = sit;
    r.SER = "1";
    r.NUM_DOC = "123";
    r.CHV_NFE = kChave;
    r.DT_DOC = EncodeDate(2023, 1, 10);
    r.DT_E_S = EncodeDate(2023, 1, 10);
    r.IND_PGTO = TREVuIndPgto::tpVista;
    r.IND_FRT = TREVuIndFrt::tfPorContaEmitente;
    return r;
}

// --- The structure of the block ---------------------------------------------------------------------

TEST(EFDBlocoC, WithoutDataTwoLinesAndTheListsKeepTheirRecords)
{
    TBlocoC b;
    b.RegistroC001().IND_MOV = TREVuIndMov::imSemDados;
    NotaSaida(b);
    b.RegistroC800New().NUM_CFE = "1";
    EXPECT_EQ(b.Escreve(), (std::vector<std::string>{"|C001|1|", "|C990|2|"}));
    EXPECT_EQ(b.RegistroC001().RegistroC100.Count(), 1);
    EXPECT_EQ(b.RegistroC001().RegistroC800.Count(), 1);
    EXPECT_EQ(b.RegistroC100Count, 0);
}

TEST(EFDBlocoC, TwoPassesWriteOneOpeningBothBatchesAndCountOverBoth)
{
    TBlocoC b;
    NotaSaida(b).NUM_DOC = "1";
    b.RegistroC190New().CFOP = "5102";
    b.WriteRegistroC001();
    EXPECT_EQ(b.RegistroC001().RegistroC100.Count(), 0) << "the first batch is freed once written";
    NotaSaida(b).NUM_DOC = "2";
    b.RegistroC190New().CFOP = "5102";
    NotaSaida(b).NUM_DOC = "3";
    b.WriteRegistroC001();
    b.WriteRegistroC990();

    const std::vector<std::string> linhas = b.Linhas();
    EXPECT_EQ(Codigos(linhas), (std::vector<std::string>{"C001", "C100", "C190", "C100", "C190", "C100", "C990"}));
    std::vector<std::string> numeros;
    for (const std::string& l : Do(linhas, "C100")) numeros.push_back(Campos(l)[6]);
    EXPECT_EQ(numeros, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(b.RegistroC100Count, 3);
    EXPECT_EQ(b.RegistroC190Count, 2);
    EXPECT_EQ(linhas.back(), "|C990|7|");
}

TEST(EFDBlocoC, LimpaRegistrosLeavesTheBlockAsNew)
{
    TBlocoC b;
    NotaSaida(b);
    b.Escreve();
    NotaSaida(b);
    b.LimpaRegistros();
    EXPECT_EQ(b.RegistroC001().IND_MOV, TREVuIndMov::imSemDados);
    EXPECT_EQ(b.RegistroC001().RegistroC100.Count(), 0);
    EXPECT_EQ(b.RegistroC100Count, 0);
    EXPECT_EQ(b.RegistroC990().QTD_LIN_C, 0);
    EXPECT_EQ(b.Conteudo.Count(), 0);
    EXPECT_EQ(b.Escreve(), (std::vector<std::string>{"|C001|1|", "|C990|2|"})) << "the opening is written again";
}

TEST(EFDBlocoC, EveryGroupIsWrittenDepthFirstInItsOrder)
{
    TBlocoC b(nullptr, EncodeDate(2023, 1, 1), V::vlVersao116, TREVuIndPerfil::pfPerfilC);
    NotaSaida(b);
    b.RegistroC101New();
    b.RegistroC105New().UF = "RJ";
    b.RegistroC110New();
    b.RegistroC116New();
    b.RegistroC111New();
    b.RegistroC140New();
    b.RegistroC141New();
    b.RegistroC170New();
    b.RegistroC179New();
    b.RegistroC171New();
    b.RegistroC170New();
    b.RegistroC190New();
    b.RegistroC191New();
    b.RegistroC195New();
    b.RegistroC197New();
    TRegistroC500& conta = b.RegistroC500New();
    conta.COD_MOD = "06";
    conta.COD_CONS = "01";
    b.RegistroC595New();
    b.RegistroC597New();
    b.RegistroC590New();
    b.RegistroC591New();
    b.RegistroC510New();
    b.RegistroC400New();
    b.RegistroC405New();
    b.RegistroC490New();
    b.RegistroC410New();
    b.RegistroC860New();
    b.RegistroC800New().DT_DOC = EncodeDate(2023, 1, 5);
    b.RegistroC810New();
    b.RegistroC700New();
    b.RegistroC495New();

    const std::vector<std::string> linhas = b.Escreve();
    EXPECT_EQ(Codigos(linhas),
              (std::vector<std::string>{"C001", "C100", "C101", "C105", "C110", "C111", "C116", "C140", "C141", "C170",
                                        "C171", "C179", "C170", "C190", "C191", "C195", "C197", "C400", "C405", "C410",
                                        "C490", "C495", "C500", "C510", "C590", "C591", "C595", "C597", "C700", "C800",
                                        "C810", "C815", "C860", "C990"}));
    EXPECT_EQ(linhas.back(), "|C990|34|");
    EXPECT_EQ(b.Erros, std::vector<std::string>{});
    const TRegistroC001& c001 = b.RegistroC001();
    EXPECT_EQ(c001.RegistroC100.Count() + c001.RegistroC300.Count() + c001.RegistroC350.Count() +
                  c001.RegistroC400.Count() + c001.RegistroC495.Count() + c001.RegistroC500.Count() +
                  c001.RegistroC600.Count() + c001.RegistroC700.Count() + c001.RegistroC800.Count() +
                  c001.RegistroC860.Count(),
              0)
        << "all ten lists are emptied by the walk";
    EXPECT_EQ(b.RegistroC170Count, 2);
    EXPECT_EQ(b.RegistroC810Count, 1) << "C815 counts as its item";
    EXPECT_EQ(b.RegistroC800Count, 1);
    EXPECT_EQ(b.RegistroC860Count, 1);
}

TEST(EFDBlocoC, WritingWhatReadsBlock0WithoutItRaisesInsteadOfCrashing)
{
    TBlocoC b;
    b.Bloco_0 = nullptr;
    NotaSaida(b);
    b.WriteRegistroC001();  // a document alone reads nothing of block 0
    NotaSaida(b);
    b.RegistroC170New();  // its line depends on the layout version
    EXPECT_THROW(b.WriteRegistroC001(), EREVuSPEDFiscalException);
}

// --- Adding without a parent ------------------------------------------------------------------------

TEST(EFDBlocoC, AddingWithoutTheParentRaisesAndAttachesNothing)
{
    const struct {
        const char* Caso;
        void (*Prepara)(TBloco_C&);
        void (*Adiciona)(TBloco_C&);
        const char* Mensagem;  // nullptr: the list's index error
    } cases[] = {
        {"C105 without C100", [](TBloco_C&) {}, [](TBloco_C& b) { b.RegistroC105New(); },
         "O registro C105 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {"C110 without C100", [](TBloco_C&) {}, [](TBloco_C& b) { b.RegistroC110New(); },
         "O registro C110 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {"C310 without C300", [](TBloco_C&) {}, [](TBloco_C& b) { b.RegistroC310New(); },
         "O registro C310 deve ser filho do registro C300, e não existe nenhum C300 pai!"},
        {"C321 without C300", [](TBloco_C&) {}, [](TBloco_C& b) { b.RegistroC321New(); },
         "O registro C321 deve ser filho de um registro C320 filho de um registro C300, e não existe nenhum C300 "
         "pai!"},
        {"C321 without C320", [](TBloco_C& b) { b.RegistroC300New(); }, [](TBloco_C& b) { b.RegistroC321New(); },
         "O registro C321 deve ser filho do registro C320, e não existe nenhum C320 pai!"},
        {"C330 without C320", [](TBloco_C& b) { b.RegistroC300New(); }, [](TBloco_C& b) { b.RegistroC330New(); },
         "O registro C330 deve ser filho do registro C321 filho de um registro C320, e não existe nenhum C320 pai!"},
        {"C330 without C321",
         [](TBloco_C& b) {
             b.RegistroC300New();
             b.RegistroC320New();
         },
         [](TBloco_C& b) { b.RegistroC330New(); },
         "O registro C330 deve ser filho do registro C321, e não existe nenhum C321 pai!"},
        {"C111 without C100", [](TBloco_C&) {}, [](TBloco_C& b) { b.RegistroC111New(); }, nullptr},
        {"C111 without C110", [](TBloco_C& b) { b.RegistroC100New(); }, [](TBloco_C& b) { b.RegistroC111New(); },
         nullptr},
        {"C480 without C470",
         [](TBloco_C& b) {
             b.RegistroC400New();
             b.RegistroC405New();
             b.RegistroC460New();
         },
         [](TBloco_C& b) { b.registroC480New(); }, nullptr},
        {"C857 without C855", [](TBloco_C& b) { b.RegistroC800New(); }, [](TBloco_C& b) { b.RegistroC857New(); },
         nullptr},
    };
    for (const auto& c : cases) {
        TBlocoC b;
        c.Prepara(b);
        try {
            c.Adiciona(b);
            ADD_FAILURE() << c.Caso << ": nothing raised";
        } catch (const EListError&) {
            EXPECT_EQ(c.Mensagem, nullptr) << c.Caso;
        } catch (const EREVuSPEDFiscalException& e) {
            ASSERT_NE(c.Mensagem, nullptr) << c.Caso;
            EXPECT_EQ(e.Message(), c.Mensagem) << c.Caso;
            const std::string caso = c.Caso;
            EXPECT_TRUE(caso.rfind("C105", 0) == 0 || caso.rfind("C110", 0) == 0)
                << c.Caso << ": only C105 and C110 raise the block's exception";
        } catch (const Exception& e) {
            ASSERT_NE(c.Mensagem, nullptr) << c.Caso;
            EXPECT_EQ(e.Message(), c.Mensagem) << c.Caso;
        }
        // Nothing attached: the block writes exactly what was prepared.
        const std::vector<std::string> linhas = b.Escreve();
        for (const char* codigo : {"C105", "C110", "C111", "C310", "C321", "C330", "C480", "C857"})
            EXPECT_EQ(Do(linhas, codigo), std::vector<std::string>{}) << c.Caso;
    }
}

// --- C100 -------------------------------------------------------------------------------------------

TEST(EFDBlocoC, C100LinesByModelAndSituation)
{
    const std::string z = "0,00";
    const struct {
        const char* Caso;
        TREVuCodSit Situacao;
        const char* Modelo;
        std::string Linha;
    } cases[] = {
        {"regular 55: the (c) amounts as zero", TREVuCodSit::sdRegular, "55",
         L({"C100", "1", "0", "C1", "55", "00", "1", "123", kChave, "10012023", "10012023", z, "0", z, z, z, "0", z, z,
            z, z, z, z, z, z, "", "", "", ""})},
        {"cancelled 55: dates, IND_PGTO, IND_FRT and the (c) amounts empty", TREVuCodSit::sdCancelado, "55",
         L({"C100", "1", "0", "C1", "55", "02", "1", "123", kChave, "", "", "", "", "", "", "", "", "", "", "", "", "",
            "", "", "", "", "", "", ""})},
        {"denied: as cancelled", TREVuCodSit::sdDoctoDenegado, "55",
         L({"C100", "1", "0", "C1", "55", "04", "1", "123", kChave, "", "", "", "", "", "", "", "", "", "", "", "", "",
            "", "", "", "", "", "", ""})},
        {"complementary 07: as regular", TREVuCodSit::sdExtempCompl, "55",
         L({"C100", "1", "0", "C1", "55", "07", "1", "123", kChave, "10012023", "10012023", z, "0", z, z, z, "0", z, z,
            z, z, z, z, z, z, "", "", "", ""})},
        {"regular 65: the ST amounts and VL_IPI empty", TREVuCodSit::sdRegular, "65",
         L({"C100", "1", "0", "C1", "65", "00", "1", "123", kChave, "10012023", "10012023", z, "0", z, z, z, "0", z, z,
            z, z, z, "", "", "", "", "", "", ""})},
        {"cancelled 65", TREVuCodSit::sdCancelado, "65",
         L({"C100", "1", "0", "C1", "65", "02", "1", "123", kChave, "", "", "", "", "", "", "", "", "", "", "", "", "",
            "", "", "", "", "", "", ""})},
    };
    for (const auto& c : cases) {
        TBlocoC b;
        NotaSaida(b, c.Situacao, c.Modelo);
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(Do(linhas, "C100"), std::vector<std::string>{c.Linha}) << c.Caso;
        EXPECT_EQ(b.Erros, std::vector<std::string>{}) << c.Caso;
    }
}

TEST(EFDBlocoC, C100AmountsThatAreNotZeroAreWrittenForACancelledDocumentToo)
{
    TBlocoC b;
    TRegistroC100& r = NotaSaida(b, TREVuCodSit::sdCancelado);
    r.VL_DOC = Currency::Parse("100.5");
    r.VL_IPI = Currency::Parse("7.25");
    r.VL_PIS = Currency::Parse("1.65");
    const std::vector<std::string> campos = Campos(Do(b.Escreve(), "C100").at(0));
    EXPECT_EQ(campos.at(10), "100,50");  // VL_DOC
    EXPECT_EQ(campos.at(23), "7,25");    // VL_IPI
    EXPECT_EQ(campos.at(24), "1,65");    // VL_PIS
}

TEST(EFDBlocoC, C100FreightAndPaymentCodesByPeriod)
{
    using F = TREVuIndFrt;
    using P = TREVuIndPgto;
    const struct {
        TDateTime Inicio;
        F Frete;
        P Pagamento;
        const char* CodFrete;
        const char* CodPagamento;
        bool Erro;  // the payment value has no code in the period
    } cases[] = {
        {EncodeDate(2011, 12, 31), F::tfProprioPorContaRemetente, P::tpPrazo, "1", "1", false},
        {EncodeDate(2012, 1, 1), F::tfProprioPorContaRemetente, P::tpPrazo, "0", "1", false},
        {EncodeDate(2018, 1, 1), F::tfProprioPorContaRemetente, P::tpVista, "3", "0", false},
        {EncodeDate(2011, 12, 31), F::tfPorContaTerceiros, P::tpVista, "0", "0", false},
        {EncodeDate(2017, 12, 31), F::tfProprioPorContaDestinatario, P::tpOutros, "1", "2", false},
        {EncodeDate(2018, 1, 1), F::tfProprioPorContaDestinatario, P::tpNenhum, "4", "", false},
        {EncodeDate(2023, 1, 1), F::tfSemCobrancaFrete, P::tpPrazo, "9", "1", false},
        {EncodeDate(2023, 1, 1), F::tfNenhum, P::tpPrazo, "", "1", false},
        {EncodeDate(2012, 6, 30), F::tfPorContaEmitente, P::tpSemPagamento, "0", "9", false},
        {EncodeDate(2012, 7, 1), F::tfPorContaEmitente, P::tpSemPagamento, "0", "", true},
        {EncodeDate(2012, 6, 30), F::tfPorContaEmitente, P::tpOutros, "0", "", true},
    };
    for (const auto& c : cases) {
        TBlocoC b(nullptr, c.Inicio);
        TRegistroC100& r = NotaSaida(b);
        r.IND_FRT = c.Frete;
        r.IND_PGTO = c.Pagamento;
        const std::vector<std::string> campos = Campos(Do(b.Escreve(), "C100").at(0));
        const std::string caso = FormatDateTime("yyyy-mm-dd", c.Inicio) + " frete " + std::to_string(Ord(c.Frete)) +
                                 " pagamento " + std::to_string(Ord(c.Pagamento));
        EXPECT_EQ(campos.at(15), c.CodFrete) << caso;
        EXPECT_EQ(campos.at(11), c.CodPagamento) << caso;
        EXPECT_EQ(campos.size(), 28u) << caso;
        EXPECT_EQ(b.Erros,
                  c.Erro ? std::vector<std::string>{"(C-C100) Nota: 123, Série: 1: o indicador do tipo de pagamento não "
                                                    "tem código no período do arquivo, o campo IND_PGTO foi deixado "
                                                    "vazio!"}
                         : std::vector<std::string>{})
            << caso;
    }
}

TEST(EFDBlocoC, AModel55WithoutAKeyGivesOneFiveLineMessage)
{
    const std::string mensagem = "(C-C100) Nota: 123\r\n"
                                 "         Série: 1\r\n"
                                 "         Emitida no dia: 10/01/2023\r\n"
                                 "         Modelo: 55\r\n"
                                 "         ChaveNF:  \r\n";
    const struct {
        const char* Caso;
        const char* Modelo;
        TREVuCodSit Situacao;
        const char* Chave;
        bool Erro;
    } cases[] = {
        {"55 regular with a blank key", "55", TREVuCodSit::sdRegular, " ", true},
        {"55 regular with a key", "55", TREVuCodSit::sdRegular, "3523", false},
        {"55 voided number without a key", "55", TREVuCodSit::sdDoctoNumInutilizada, "", false},
        {"01 without a key", "01", TREVuCodSit::sdRegular, "", false},
    };
    for (const auto& c : cases) {
        TBlocoC b;
        NotaSaida(b, c.Situacao, c.Modelo).CHV_NFE = c.Chave;
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(b.Erros, c.Erro ? std::vector<std::string>{mensagem} : std::vector<std::string>{}) << c.Caso;
        EXPECT_EQ(Do(linhas, "C100").size(), 1u) << c.Caso << ": the line is written all the same";
    }
}

TEST(EFDBlocoC, DirectionAndProfileChecksReportOncePerGroup)
{
    const std::string c120 = "O RegistroC120, não deve ser gerado em movimentações de saída, no PerfilA e no PerfilB, "
                             "conforme ATO COTEPE 09/08";
    const std::string c130 = "O RegistroC130, não deve ser gerado em movimentações de entrada, no PerfilA e no "
                             "PerfilB, conforme ATO COTEPE 09/08";
    const std::string c180 =
        "O RegistroC180, não deve ser gerado em movimentações de saída ou PerfilC, conforme ATO COTEPE 09/08";
    const std::string c181 =
        "O RegistroC181, não deve ser gerado em movimentações de saída ou PerfilC, conforme ATO COTEPE 09/08";
    const struct {
        const char* Caso;
        TREVuIndOper Operacao;
        TREVuIndPerfil Perfil;
        std::vector<std::string> Erros;
    } cases[] = {
        {"exits", TREVuIndOper::tpSaidaPrestacao, TREVuIndPerfil::pfPerfilB, {c120, c180, c181, c120, c180, c181}},
        {"entries", TREVuIndOper::tpEntradaAquisicao, TREVuIndPerfil::pfPerfilB, {c130, c130}},
        {"entries of profile C", TREVuIndOper::tpEntradaAquisicao, TREVuIndPerfil::pfPerfilC,
         {c130, c180, c181, c130, c180, c181}},
    };
    for (const auto& c : cases) {
        TBlocoC b(nullptr, EncodeDate(2023, 1, 1), V::vlVersao116, c.Perfil);
        for (int doc = 0; doc < 2; ++doc) {
            NotaSaida(b).IND_OPER = c.Operacao;
            b.RegistroC120New();
            b.RegistroC120New();
            b.RegistroC130New();
            b.RegistroC170New();
            b.RegistroC180New();
            b.RegistroC180New();
            b.RegistroC181New();
        }
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(b.Erros, c.Erros) << c.Caso;
        EXPECT_EQ(Do(linhas, "C120").size(), 4u) << c.Caso << ": the lines are written all the same";
        EXPECT_EQ(Do(linhas, "C180").size(), 4u) << c.Caso;
    }
}

TEST(EFDBlocoC, ChildFieldsAndGroupsGatedByVersionPeriodAndState)
{
    const struct {
        const char* Caso;
        TDateTime Inicio;
        V Versao;
        const char* UF;
        void (*Adiciona)(TBloco_C&);
        const char* Codigo;
        std::vector<std::size_t> Campos;  // fields after the code of each line written
    } cases[] = {
        // 9 and 10 fields counting the register's own code.
        {"C113 under 010", EncodeDate(2016, 1, 1), V::vlVersao109, "SP", [](TBloco_C& b) { b.RegistroC113New(); },
         "C113", {8}},
        {"C113 under 011", EncodeDate(2016, 1, 1), V::vlVersao110, "SP", [](TBloco_C& b) { b.RegistroC113New(); },
         "C113", {9}},
        {"C176 in 2016", EncodeDate(2016, 12, 1), V::vlVersao112, "SP", [](TBloco_C& b) { b.RegistroC176New(); },
         "C176", {8}},
        {"C176 from 2017 under 012", EncodeDate(2017, 1, 1), V::vlVersao111, "SP",
         [](TBloco_C& b) { b.RegistroC176New(); }, "C176", {25}},
        {"C176 from 2017 under 013", EncodeDate(2017, 1, 1), V::vlVersao112, "SP",
         [](TBloco_C& b) { b.RegistroC176New(); }, "C176", {26}},
        {"C177 outside Pernambuco", EncodeDate(2023, 1, 1), V::vlVersao116, "SP",
         [](TBloco_C& b) { b.RegistroC177New(); }, "C177", {}},
        {"C177 in Pernambuco under 013", EncodeDate(2023, 1, 1), V::vlVersao112, "PE",
         [](TBloco_C& b) { b.RegistroC177New().COD_INF_ITEM = "X"; }, "C177", {1}},
        {"C177 in Pernambuco under 012", EncodeDate(2018, 1, 1), V::vlVersao111, "PE",
         [](TBloco_C& b) { b.RegistroC177New().QT_SELO_IPI = 5; }, "C177", {2}},
        {"C191 under 012", EncodeDate(2018, 1, 1), V::vlVersao111, "SP", [](TBloco_C& b) { b.RegistroC191New(); },
         "C191", {}},
        {"C191 under 013", EncodeDate(2018, 1, 1), V::vlVersao112, "SP", [](TBloco_C& b) { b.RegistroC191New(); },
         "C191", {3}},
        {"C170 under 012", EncodeDate(2018, 1, 1), V::vlVersao111, "SP", [](TBloco_C&) {}, "C170", {36}},
        {"C170 under 013", EncodeDate(2018, 1, 1), V::vlVersao112, "SP", [](TBloco_C&) {}, "C170", {37}},
    };
    for (const auto& c : cases) {
        TBlocoC b(nullptr, c.Inicio, c.Versao, TREVuIndPerfil::pfPerfilA, c.UF);
        NotaSaida(b);
        b.RegistroC110New();
        b.RegistroC170New();
        b.RegistroC190New();
        c.Adiciona(b);
        const std::vector<std::string> linhas = Do(b.Escreve(), c.Codigo);
        std::vector<std::size_t> campos;
        for (const std::string& l : linhas) campos.push_back(Campos(l).size());
        EXPECT_EQ(campos, c.Campos) << c.Caso;
        const int linhasEscritas = static_cast<int>(c.Campos.size());
        if (std::string(c.Codigo) == "C177") {
            EXPECT_EQ(b.RegistroC177Count, linhasEscritas) << c.Caso;
        } else if (std::string(c.Codigo) == "C191") {
            EXPECT_EQ(b.RegistroC191Count, linhasEscritas) << c.Caso;
        }
    }
}

TEST(EFDBlocoC, C170PercentageRatesByPeriodWhateverTheMask)
{
    const struct {
        TDateTime Inicio;
        const char* Mascara;
        const char* Aliquota;
    } cases[] = {
        {EncodeDate(2011, 12, 1), "#0.00", "1,65"},
        {EncodeDate(2012, 1, 1), "#0.00", "1,6500"},
        {EncodeDate(2011, 12, 1), "#", "1,65"},
        {EncodeDate(2012, 1, 1), "#", "1,6500"},
    };
    for (const auto& c : cases) {
        TBlocoC b(nullptr, c.Inicio, V::vlVersao104);
        b.CurMascara = c.Mascara;
        NotaSaida(b);
        TRegistroC170& item = b.RegistroC170New();
        item.ALIQ_PIS_PERC = Currency::Parse("1.65");
        item.ALIQ_COFINS_PERC = Currency::Parse("1.65");
        const std::vector<std::string> campos = Campos(Do(b.Escreve(), "C170").at(0));
        const std::string caso = FormatDateTime("yyyy-mm-dd", c.Inicio) + " mask " + c.Mascara;
        EXPECT_EQ(campos.at(25), c.Aliquota) << caso;  // ALIQ_PIS_PERC
        EXPECT_EQ(campos.at(31), c.Aliquota) << caso;  // ALIQ_COFINS_PERC
        EXPECT_EQ(campos.at(26), "") << caso << ": QUANT_BC_PIS zero is empty";
    }
}

TEST(EFDBlocoC, C170LineOfAnItem)
{
    TBlocoC b(nullptr, EncodeDate(2023, 1, 1), V::vlVersao116);
    NotaSaida(b);
    TRegistroC170& i = b.RegistroC170New();
    i.NUM_ITEM = "1";
    i.COD_ITEM = "001";
    i.QTD = 2.5;
    i.UNID = "UN";
    i.VL_ITEM = Currency::Parse("10");
    i.IND_MOV = TREVuIndMovFisica::mfSim;
    i.CST_ICMS = "0";
    i.CFOP = "5102";
    i.IND_APUR = TREVuApuracaoIPI::iaNenhum;
    i.CST_PIS = "1";
    i.VL_BC_PIS = Currency::Parse("10");
    i.ALIQ_PIS_PERC = Currency::Parse("1.65");
    i.VL_PIS = Currency::Parse("0.17");
    i.QUANT_BC_COFINS = 3;
    i.ALIQ_COFINS_R = 0.5;
    const std::string z = "0,00";
    EXPECT_EQ(Do(b.Escreve(), "C170"),
              std::vector<std::string>{L({"C170", "1", "001", "", "2,50000", "UN", "10,00", z, "0", "000", "5102", "",
                                          z, z, z, z, z, z, "", "", "", z, z, z, "01", "10,00", "1,6500", "", "",
                                          "0,17", "", "", "", "3,000", "0,5000", "", "", ""})});
}

// --- Events and the C100 check ----------------------------------------------------------------------

TEST(EFDBlocoC, AnEmptiedC170LineIsDroppedItsChildrenKeptAndCounted)
{
    TDono dono;
    dono.Events.OnWriteRegistroC170 = [](std::string& linha) { linha.clear(); };
    TBlocoC b(&dono);
    NotaSaida(b);
    b.RegistroC170New();
    b.RegistroC171New().NUM_TANQUE = "1";
    b.RegistroC170New();
    const std::vector<std::string> linhas = b.Escreve();
    EXPECT_EQ(Codigos(linhas), (std::vector<std::string>{"C001", "C100", "C171", "C990"}));
    EXPECT_EQ(b.RegistroC170Count, 2);
    EXPECT_EQ(linhas.back(), "|C990|6|");
}

TEST(EFDBlocoC, BeforeAndAfterEventsAddUncountedLinesOncePerParent)
{
    TDono dono;
    dono.Events.OnBeforeWriteRegistroC120 = [](std::string& linha) { linha = "|ANTES C120"; };
    dono.Events.OnAfterWriteRegistroC170 = [](std::string& linha) { linha = "|DEPOIS C170"; };
    dono.Events.OnWriteRegistroC111 = [](std::string& linha) { linha += "|X"; };
    TBlocoC b(&dono);
    NotaSaida(b);  // no C120, no C170
    NotaSaida(b);
    b.RegistroC170New();
    b.RegistroC171New();
    b.RegistroC110New();
    b.RegistroC111New().NUM_PROC = "9";
    const std::vector<std::string> linhas = b.Escreve();
    EXPECT_EQ(linhas, (std::vector<std::string>{"|C001|0|", Do(linhas, "C100").at(0), "|ANTES C120|", "|DEPOIS C170|",
                                                Do(linhas, "C100").at(1), "|C110|||", "|C111|9|0|X|", "|ANTES C120|",
                                                Do(linhas, "C170").at(0), Do(linhas, "C171").at(0), "|DEPOIS C170|",
                                                "|C990|8|"}));
    EXPECT_EQ(b.RegistroC120Count, 0);
}

TEST(EFDBlocoC, TheCheckEventSkipsDocumentsAndItsFlagIsNotReset)
{
    const struct {
        const char* Caso;
        TCheckRegistroEvent Handler;
        std::vector<std::string> Numeros;
    } cases[] = {
        {"set on the first and left", [](TRegistroC100& r, bool& abortar) { if (r.NUM_DOC == "1") abortar = true; },
         {}},
        {"set on the second only", [](TRegistroC100& r, bool& abortar) { abortar = r.NUM_DOC == "2"; }, {"1", "3"}},
        {"never set", [](TRegistroC100&, bool&) {}, {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        TDono dono;
        dono.Checks.OnCheckRegistroC100 = c.Handler;
        TBlocoC b(&dono);
        for (const char* n : {"1", "2", "3"}) {
            NotaSaida(b).NUM_DOC = n;
            b.RegistroC190New();
        }
        const std::vector<std::string> linhas = b.Escreve();
        std::vector<std::string> numeros;
        for (const std::string& l : Do(linhas, "C100")) numeros.push_back(Campos(l).at(6));
        EXPECT_EQ(numeros, c.Numeros) << c.Caso;
        EXPECT_EQ(b.RegistroC100Count, static_cast<int>(c.Numeros.size())) << c.Caso;
        EXPECT_EQ(b.RegistroC190Count, static_cast<int>(c.Numeros.size())) << c.Caso << ": children skipped too";
        EXPECT_EQ(linhas.back(), "|C990|" + std::to_string(2 + 2 * c.Numeros.size()) + "|") << c.Caso;
    }
}

} // namespace
