#include "fiscal/common/dfe/dfeConversao.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One lenient reading: the code, the value it gives and whether it was found.
struct ReadCase {
    const char* Nome;
    std::function<int(bool&)> Read;
    int Want;
    bool WantOk;
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.Nome; }

template <class E>
std::function<int(bool&)> L(E (*f)(bool&, std::string_view), const char* s)
{
    return [f, s](bool& ok) { return static_cast<int>(f(ok, s)); };
}

class LenientReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(LenientReadTest, GivesValueAndFlag)
{
    const ReadCase& c = GetParam();
    bool ok = !c.WantOk;
    EXPECT_EQ(c.Read(ok), c.Want);
    EXPECT_EQ(ok, c.WantOk);
}

INSTANTIATE_TEST_SUITE_P(Tables, LenientReadTest, testing::Values(
    ReadCase{"TpAmb 2", L(StrToTpAmb, "2"), int(TREVuTipoAmbiente::taHomologacao), true},
    ReadCase{"TpAmb blank 2", L(StrToTpAmb, " 2"), int(TREVuTipoAmbiente::taProducao), false},
    ReadCase{"Orig empty", L(StrToOrig, ""), int(TOrigemMercadoria::oeVazio), true},
    ReadCase{"CSTICMS 90", L(StrToCSTICMS, "90"), int(TCSTIcms::cst90), true},
    ReadCase{"CSTICMS 91", L(StrToCSTICMS, "91"), int(TCSTIcms::cstICMSOutraUF), true},
    ReadCase{"CSTICMS 60REP", L(StrToCSTICMS, "60REP"), int(TCSTIcms::cstRep60), true},
    ReadCase{"CSTICMS sn", L(StrToCSTICMS, "sn"), int(TCSTIcms::cstICMSSN), true},
    ReadCase{"CSTICMS 10PART", L(StrToCSTICMS, "10PART"), int(TCSTIcms::cstPart10), true},
    ReadCase{"CSTICMS 74 not in table", L(StrToCSTICMS, "74"), int(TCSTIcms::cstVazio), false},
    ReadCase{"RegTrib 7", L(StrToRegTribISSQN, "7"), int(TRegTribISSQN::RTISSNenhum), false},
    ReadCase{"RegTrib 6", L(StrToRegTribISSQN, "6"), int(TRegTribISSQN::RTISSMEEPP), true},
    ReadCase{"CSOSN 900", L(StrToCSOSNIcms, "900"), int(TCSOSNIcms::csosn900), true},
    ReadCase{"PIS 75", L(StrToCSTPISDFe, "75"), int(TCSTPis::pis75), true},
    ReadCase{"PIS 10", L(StrToCSTPISDFe, "10"), int(TCSTPis::pis01), false},
    ReadCase{"COFINS 98", L(StrToCSTCOFINS, "98"), int(TCSTCofins::cof98), true},
    ReadCase{"Situacao 4", L(StrToSituacaoDFe, "4"), int(TSituacaoDFe::snEncerrado), true},
    ReadCase{"Situacao 5", L(StrToSituacaoDFe, "5"), int(TSituacaoDFe::snAutorizado), false},
    ReadCase{"Modal 06", L(StrToTpModal, "06"), int(TModal::mdMultimodal), true},
    ReadCase{"Integra empty", L(StrToTpIntegra, ""), int(TtpIntegra::tiNaoInformado), true},
    ReadCase{"Indicador 0", L(StrToIndicador, "0"), int(TIndicador::tiNao), true},
    ReadCase{"IndicadorEx x", L(StrToIndicadorEx, "x"), int(TIndicadorEx::tieNenhum), false},
    ReadCase{"TpNF 1", L(StrToTpNF, "1"), int(TTipoNFe::tnSaida), true},
    ReadCase{"TpEmis 9", L(StrToTpEmisDFe, "9"), int(TREVuTipoEmissao::teOffLine), true},
    ReadCase{"UnidMed 05", L(StrToUnidMed, "05"), int(TUnidMed::uMMBTU), true}),
    [](const auto& info) {
        std::string n = info.param.Nome;
        for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Every value of a lenient table comes back from the code it writes (where the code is its own).
TEST(DfeConversao, TablesRoundTrip)
{
    struct Table {
        const char* Nome;
        int Count;
        std::function<std::string(int)> W;
        std::function<int(bool&, const std::string&)> R;
        std::vector<int> Fora;  // ordinals not in the table (written as "")
        std::vector<int> Compartilham;  // ordinals that write another value's code
    };
#define T(E, w, r) [](int i) { return w(static_cast<E>(i)); }, [](bool& ok, const std::string& s) { return int(r(ok, s)); }
    const Table tables[] = {
        {"TpImp", 6, T(TREVuTipoImpressao, TpImpToStr, StrToTpImp), {}, {}},
        {"TpEmis", 9, T(TREVuTipoEmissao, TpEmisDFeToStr, StrToTpEmisDFe), {}, {}},
        {"TpAmb", 2, T(TREVuTipoAmbiente, TpAmbToStr, StrToTpAmb), {}, {}},
        {"ProcEmi", 5, T(TREVuProcessoEmissao, ProcEmiDFeToStr, StrToProcEmiDFe), {}, {}},
        {"Orig", 11, T(TOrigemMercadoria, OrigToStr, StrToOrig), {}, {}},
        {"CSOSN", 11, T(TCSOSNIcms, CSOSNIcmsToStr, StrToCSOSNIcms), {}, {}},
        {"CSTICMS", 34, T(TCSTIcms, CSTICMSToStr, StrToCSTICMS), {25, 26, 27, 28, 29, 30, 31, 32},
         {15, 17, 18, 19, 20, 33}},
        {"PIS", 33, T(TCSTPis, CSTPISDFeToStr, StrToCSTPISDFe), {}, {}},
        {"COFINS", 33, T(TCSTCofins, CSTCOFINSToStr, StrToCSTCOFINS), {}, {}},
        {"Rodado", 7, T(TTipoRodado, TpRodadoToStr, StrToTpRodado), {}, {}},
        {"Carroceria", 6, T(TTipoCarroceria, TpCarroceriaToStr, StrToTpCarroceria), {}, {}},
        {"RegTrib", 7, T(TRegTribISSQN, RegTribISSQNToStr, StrToRegTribISSQN), {}, {}},
        {"UnidTransp", 7, T(TUnidTransp, UnidTranspToStr, StrToUnidTransp), {}, {}},
        {"UnidCarga", 4, T(TUnidCarga, UnidCargaToStr, StrToUnidCarga), {}, {}},
        {"IndIEDest", 3, T(TindIEDest, IndIEDestToStr, StrToIndIEDest), {}, {}},
        {"IndIncentivo", 2, T(TindIncentivo, IndIncentivoToStr, StrToIndIncentivo), {}, {}},
        {"TpProp", 3, T(TtpProp, TpPropToStr, StrToTpProp), {}, {}},
        {"UnidMed", 6, T(TUnidMed, UnidMedToStr, StrToUnidMed), {}, {}},
        {"Modal", 6, T(TModal, TpModalToStr, StrToTpModal), {}, {}},
        {"Navegacao", 2, T(TTipoNavegacao, TpNavegacaoToStr, StrToTpNavegacao), {}, {}},
        {"Integra", 3, T(TtpIntegra, TpIntegraToStr, StrToTpIntegra), {}, {}},
        {"Indicador", 2, T(TIndicador, IndicadorToStr, StrToIndicador), {}, {}},
        {"IndicadorEx", 3, T(TIndicadorEx, IndicadorExToStr, StrToIndicadorEx), {}, {}},
        {"TpNF", 2, T(TTipoNFe, TpNFToStr, StrToTpNF), {}, {}},
    };
#undef T
    auto has = [](const std::vector<int>& v, int i) { return std::find(v.begin(), v.end(), i) != v.end(); };
    for (const auto& t : tables) {
        for (int i = 0; i < t.Count; ++i) {
            const std::string code = t.W(i);
            if (has(t.Fora, i)) {
                EXPECT_EQ(code, "") << t.Nome << " ordinal " << i;
                continue;
            }
            if (has(t.Compartilham, i)) continue;
            bool ok = false;
            EXPECT_EQ(t.R(ok, code), i) << t.Nome << " code \"" << code << "\"";
            EXPECT_TRUE(ok) << t.Nome << " code \"" << code << "\"";
        }
    }
}

TEST(DfeConversao, CSTWritesVariantsWithTheirBaseCode)
{
    EXPECT_EQ(CSTICMSToStr(TCSTIcms::cstICMSOutraUF), "90");
    EXPECT_EQ(CSTICMSToStr(TCSTIcms::cstRep60), "60");
    EXPECT_EQ(CSTICMSToStr(TCSTIcms::cst74), "");
    EXPECT_EQ(OrigToStr(TOrigemMercadoria::oeVazio), "");
    EXPECT_EQ(RegTribISSQNToStr(TRegTribISSQN::RTISSNenhum), "0");
}

TEST(DfeConversao, LastMatchWinsBothWays)
{
    const std::string_view codes1[] = {"A", "a"};
    const int values1[] = {1, 2};
    bool ok = false;
    EXPECT_EQ(DfeStrToEnumerado(ok, "a", codes1, values1), 2);
    EXPECT_TRUE(ok);
    const std::string_view codes2[] = {"X", "Y"};
    const int values2[] = {5, 5};
    EXPECT_EQ(DfeEnumeradoToStr(5, codes2, values2), "Y");
    const int values3[] = {9, 4};
    EXPECT_EQ(DfeStrToEnumerado(ok, "Q", codes2, values3), 9);
    EXPECT_FALSE(ok);
}

TEST(DfeConversao, StateCodes)
{
    struct Case {
        const char* UF;
        int Codigo;
    } cases[] = {{"AC", 12}, {"SP", 35}, {"DF", 53}, {"RS", 43}, {"TO", 17}, {"RO", 11}};
    for (const auto& c : cases) {
        EXPECT_EQ(UFtoCUF(c.UF), c.Codigo) << c.UF;
        EXPECT_EQ(CUFtoUF(c.Codigo), c.UF) << c.Codigo;
    }
    EXPECT_EQ(UFtoCUF("sp"), -1);
    EXPECT_EQ(UFtoCUF(" SP"), -1);
    EXPECT_EQ(UFtoCUF("EX"), -1);
    EXPECT_EQ(CUFtoUF(99), "");
    // Every code of the table goes back to its state.
    for (int c = 0; c < 100; ++c) {
        const std::string uf = CUFtoUF(c);
        if (!uf.empty()) {
            EXPECT_EQ(UFtoCUF(uf), c) << uf;
        }
    }
}

TEST(DfeConversao, EventDescriptions)
{
    struct Case {
        TREVuTipoEvento V;
        const char* Desc;
    } cases[] = {
        {TREVuTipoEvento::teCCe, "CCe"},
        {TREVuTipoEvento::teNaoMapeado, "NaoMapeado"},
        {TREVuTipoEvento::teManifDestCiencia, "ManifDestCiencia"},
        {TREVuTipoEvento::teCancSubst, "CancelamentoPorSubstituicao"},
        {TREVuTipoEvento::teautorizadoRedespIntermed, "AutorizadoRedespIntermed"},
        {TREVuTipoEvento::teVinculoPgto, "VinculoPagamento"},
        {TREVuTipoEvento::teInclusaoDFe, ""},
        {TREVuTipoEvento::teCancInsucessoEntregaNFe, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TpEventoToDescStr(c.V), c.Desc) << c.Desc;
    int sem = 0;
    for (int i = 0; i < kTiposEventoCount; ++i)
        if (TpEventoToDescStr(static_cast<TREVuTipoEvento>(i)).empty()) ++sem;
    EXPECT_EQ(sem, 11);
    EXPECT_EQ(TpEventoDFeToStr(TREVuTipoEvento::teCancSubst), "110112");
    EXPECT_EQ(TpEventoDFeToStr(TREVuTipoEvento::teEncerramento), "110112");
}

TEST(DfeConversao, SchemaNames)
{
    struct Case {
        const char* Nome;
        TSchemaDFe Want;
    } cases[] = {
        {"procNFe_v4.00.xsd", TSchemaDFe::schprocNFe},
        {"resNFe_v1.01.xsd", TSchemaDFe::schresNFe},
        {"schresEvento", TSchemaDFe::schresEvento},
        {"procEventoNFe_v1.00.xsd", TSchemaDFe::schprocEventoNFe},
        {"PROCCTEOS_v4.xsd", TSchemaDFe::schprocCTeOS},
        {"procCTeSimp_v4.00.xsd", TSchemaDFe::schprocCTeSimp},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToSchemaDFe(c.Nome), c.Want) << c.Nome;
    const std::pair<const char*, const char*> refused[] = {
        {"xyz_v1.xsd", "\"schxyz\" não é um valor TSchemaDFe válido."},
        {"", "\"sch\" não é um valor TSchemaDFe válido."},
    };
    for (const auto& [nome, msg] : refused) {
        try {
            StrToSchemaDFe(nome);
            ADD_FAILURE() << "accepted " << nome;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), msg);
        }
    }
}

TREVuTipoEvento LeitorA(bool& ok, std::string_view s)
{
    ok = s == "110110";
    return ok ? TREVuTipoEvento::teCCe : TREVuTipoEvento::teNaoMapeado;
}
TREVuTipoEvento LeitorB(bool& ok, std::string_view)
{
    ok = true;
    return TREVuTipoEvento::teCancelamento;
}

TEST(DfeConversao, RegistryKeepsFirstReaderOfAName)
{
    ClearStrToTpEventoDFe();
    RegisterStrToTpEventoDFe(LeitorA, "nfe");
    RegisterStrToTpEventoDFe(LeitorB, "NFe");
    RegisterStrToTpEventoDFe(LeitorB, "CTe");
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, "110110", "Nfe"), TREVuTipoEvento::teCCe);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTpEventoDFe(ok, "999999", "NFE"), TREVuTipoEvento::teNaoMapeado);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToTpEventoDFe(ok, "110110", "cte"), TREVuTipoEvento::teCancelamento);
    ok = true;
    EXPECT_EQ(StrToTpEventoDFe(ok, "110110", "MDFe"), TREVuTipoEvento::teNaoMapeado);
    EXPECT_FALSE(ok);
    ClearStrToTpEventoDFe();
}

} // namespace
