#include "fiscal/common/dfe/REVuDFeConversao.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// One strict enumeration seen through ordinals: its routines and the ordinals whose written code
// belongs to another value too (they cannot come back by their code).
struct StrictEnum {
    const char* Nome;
    int Count;
    std::function<std::string(int)> ToStr;
    std::function<int(const std::string&)> StrTo;  // empty: the enumeration has no reader
    std::set<int> Compartilhados;
};

std::ostream& operator<<(std::ostream& os, const StrictEnum& e) { return os << e.Nome; }

template <class E>
std::function<std::string(int)> W(std::string (*f)(E))
{
    return [f](int i) { return f(static_cast<E>(i)); };
}
template <class E>
std::function<int(const std::string&)> R(E (*f)(std::string_view))
{
    return [f](const std::string& s) { return static_cast<int>(f(s)); };
}

const std::vector<StrictEnum>& Enums()
{
    static const std::vector<StrictEnum> enums{
        {"TREVuTipoImpressao", 6, W(TREVuTipoImpressaoToStr), R(StrToTREVuTipoImpressao), {}},
        {"TREVuTipoAmbiente", 2, W(TREVuTipoAmbienteToStr), R(StrToTREVuTipoAmbiente), {}},
        {"TREVuProcessoEmissao", 5, W(TREVuProcessoEmissaoToStr), R(StrToTREVuProcessoEmissao), {}},
        {"TModal", 6, W(TModalToStr), R(StrToTModal), {}},
        {"TIndicador", 2, W(TIndicadorToStr), R(StrToTIndicador), {}},
        {"TIndicadorEx", 3, W(TIndicadorExToStr), R(StrToTIndicadorEx), {}},
        {"TTipoNFe", 2, W(TTipoNFeToStr), {}, {}},
        {"TOrigemMercadoria", 11, W(TOrigemMercadoriaToStr), {}, {}},
        // The variants write their base CST's code.
        {"TCSTIcms", 34, W(TCSTIcmsToStr), R(StrToTCSTIcms), {15, 17, 18, 19, 20, 33}},
        {"TCSOSNIcms", 11, W(TCSOSNIcmsToStr), {}, {}},
        {"TCSTPis", 33, W(TCSTPisToStr), {}, {}},
        {"TCSTCofins", 33, W(TCSTCofinsToStr), {}, {}},
        {"TTipoRodado", 7, W(TTipoRodadoToStr), R(StrToTTipoRodado), {}},
        {"TTipoCarroceria", 6, W(TTipoCarroceriaToStr), R(StrToTTipoCarroceria), {}},
        {"TtpIntegra", 3, W(TtpIntegraToStr), {}, {}},
        {"TUnidTransp", 7, W(TUnidTranspToStr), R(StrToTUnidTransp), {}},
        {"TUnidCarga", 4, W(TUnidCargaToStr), R(StrToTUnidCarga), {}},
        {"TtpProp", 3, W(TtpPropToStr), R(StrToTtpProp), {}},
        {"TUnidMed", 6, W(TUnidMedToStr), R(StrToTUnidMed), {}},
        {"TTipoNavegacao", 2, W(TTipoNavegacaoToStr), R(StrToTTipoNavegacao), {}},
        {"TindIEDest", 3, W(TindIEDestToStr), R(StrToTindIEDest), {}},
        {"TRegTribISSQN", 7, W(TRegTribISSQNToStr), {}, {}},
        {"TindIncentivo", 2, W(TindIncentivoToStr), {}, {}},
        {"TtpEnteGov", 7, W(TtpEnteGovToStr), R(StrToTtpEnteGov), {}},
        {"TtpOperGov", 5, W(TtpOperGovToStr), R(StrToTtpOperGov), {}},
        {"TCSTIBSCBS", 19, W(TCSTIBSCBSToStr), R(StrToTCSTIBSCBS), {}},
        {"TcCredPres", 14, W(TcCredPresToStr), R(StrToTcCredPres), {}},
        {"TIndAceitacao", 2, W(TIndAceitacaoToStr), R(StrToTIndAceitacao), {}},
    };
    return enums;
}

class StrictEnumTest : public testing::TestWithParam<StrictEnum> {};

TEST_P(StrictEnumTest, EveryValueComesBackFromItsCode)
{
    const StrictEnum& e = GetParam();
    std::set<std::string> codes;
    for (int i = 0; i < e.Count; ++i) {
        const std::string code = e.ToStr(i);
        if (e.Compartilhados.count(i)) continue;
        EXPECT_TRUE(codes.insert(code).second) << e.Nome << " ordinal " << i << " repeats code " << code;
        if (e.StrTo) {
            EXPECT_EQ(e.StrTo(code), i) << e.Nome << " code \"" << code << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, StrictEnumTest, testing::ValuesIn(Enums()),
                         [](const auto& info) { return std::string(info.param.Nome); });

TEST(DFeConversao, UnknownCodeRaisesNamingTypeAndCode)
{
    std::vector<std::pair<std::string, std::function<int(const std::string&)>>> readers;
    for (const auto& e : Enums())
        if (e.StrTo) readers.emplace_back(e.Nome, e.StrTo);
    readers.emplace_back("TREVuTipoEmissao", R(StrToTREVuTipoEmissao));
    for (const auto& [nome, read] : readers) {
        try {
            read("x9");
            ADD_FAILURE() << nome << " accepted x9";
        } catch (const EREVuException& ex) {
            EXPECT_EQ(ex.Message(), "Valor string inválido para " + nome + ": x9");
        }
    }
}

// Codes pinned from the tables, where a wrong row would still round-trip.
struct Pin {
    std::string Got;
    const char* Want;
};

TEST(DFeConversao, CodesOfChosenValues)
{
    const Pin pins[] = {
        {TREVuTipoImpressaoToStr(TREVuTipoImpressao::tiMsgEletronica), "5"},
        {TREVuTipoAmbienteToStr(TREVuTipoAmbiente::taHomologacao), "2"},
        {TModalToStr(TModal::mdMultimodal), "06"},
        {TIndicadorToStr(TIndicador::tiSim), "1"},
        {TIndicadorExToStr(TIndicadorEx::tieNenhum), ""},
        {TOrigemMercadoriaToStr(TOrigemMercadoria::oeVazio), ""},
        {TOrigemMercadoriaToStr(TOrigemMercadoria::oeNacionalConteudoImportacaoSuperior70), "8"},
        {TCSTIcmsToStr(TCSTIcms::cstPart90), "90"},
        {TCSTIcmsToStr(TCSTIcms::cstICMSSN), "SN"},
        {TCSTIcmsToStr(TCSTIcms::cstPart20), "20"},
        {TCSOSNIcmsToStr(TCSOSNIcms::csosn103), "103"},
        {TCSTPisToStr(TCSTPis::pis49), "49"},
        {TCSTCofinsToStr(TCSTCofins::cof99), "99"},
        {TUnidMedToStr(TUnidMed::uMMBTU), "05"},
        {TindIEDestToStr(TindIEDest::inNaoContribuinte), "9"},
        {TRegTribISSQNToStr(TRegTribISSQN::RTISSNenhum), "0"},
        {TindIncentivoToStr(TindIncentivo::iiNao), "2"},
        {TtpEnteGovToStr(TtpEnteGov::tcgComiteGestorIBS), "6"},
        {TCSTIBSCBSToStr(TCSTIBSCBS::cst515), "515"},
        {TcCredPresToStr(TcCredPres::cp13), "13"},
        {TREVuTipoEventoToStr(TREVuTipoEvento::teNaoMapeado), "-99999"},
        {TREVuTipoEventoToStr(TREVuTipoEvento::teCTeAutorizado), "000000"},
        {TREVuTipoEventoToStr(TREVuTipoEvento::teCancSubst), "110112"},
        {TREVuTipoEventoToStr(TREVuTipoEvento::teEncerramento), "110112"},
        {TREVuTipoEventoToStr(TREVuTipoEvento::tePrestDesacordo), "610110"},
        {TREVuTipoEventoToStr(TREVuTipoEvento::teEncerramentoFisco), "310112"},
        {TREVuTipoEventoToStr(TREVuTipoEvento::teComprEntregaNFe), "110130"},
        {TREVuTipoEventoToStr(TREVuTipoEvento::teCancVinculoPgto), "110301"},
        {TCSTIcmsToDescricao(TCSTIcms::cst74), "74"},
        {TCSTIcmsToDescricao(TCSTIcms::cstVazio), "VAZIO"},
        {TCSTIcmsToDescricao(TCSTIcms::cstICMSSN), "90 - SIMPLES NACIONAL"},
        {TCSTIcmsToDescricao(TCSTIcms::cst61), "61 - Tributação monofásica sobre combustíveis cobrada anteriormente"},
        {TCSOSNIcmsToGrupoICMSSN(TCSOSNIcms::csosn103), "102"},
        {TCSOSNIcmsToGrupoICMSSN(TCSOSNIcms::csosn400), "102"},
        {TCSOSNIcmsToGrupoICMSSN(TCSOSNIcms::csosn203), "202"},
        {TCSOSNIcmsToGrupoICMSSN(TCSOSNIcms::csosn900), "900"},
        {TCSOSNIcmsToGrupoICMSSN(TCSOSNIcms::csosnVazio), ""},
    };
    for (std::size_t i = 0; i < std::size(pins); ++i) EXPECT_EQ(pins[i].Got, pins[i].Want) << "row " << i;
}

TEST(DFeConversao, EventCodesAreSixDigitsAndOnlyKnownPairsRepeat)
{
    const std::set<std::string> pares{"110112", "110115", "110116", "110117", "240140", "240150", "240170"};
    std::multiset<std::string> codes;
    for (int i = 0; i < kTiposEventoCount; ++i) codes.insert(TREVuTipoEventoToStr(static_cast<TREVuTipoEvento>(i)));
    for (const auto& c : codes) {
        EXPECT_EQ(c.size(), 6u) << c;
        EXPECT_EQ(codes.count(c), pares.count(c) ? 2u : 1u) << c;
    }
}

TEST(DFeConversao, CSTReadsVariantsFromTheirOwnCodes)
{
    struct Case {
        const char* Code;
        TCSTIcms Want;
    } cases[] = {
        {"90", TCSTIcms::cst90},       {"91", TCSTIcms::cstICMSOutraUF}, {"90part", TCSTIcms::cstPart90},
        {"10part", TCSTIcms::cstPart10}, {"41rep", TCSTIcms::cstRep41},  {"60rep", TCSTIcms::cstRep60},
        {"20part", TCSTIcms::cstPart20}, {"SN", TCSTIcms::cstICMSSN},    {"", TCSTIcms::cstVazio},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToTCSTIcms(c.Code), c.Want) << c.Code;
    // Writing a variant and reading its code gives the base CST.
    EXPECT_EQ(StrToTCSTIcms(TCSTIcmsToStr(TCSTIcms::cstPart90)), TCSTIcms::cst90);
}

TEST(DFeConversao, StrictReadersCompareExactly)
{
    const char* refused[] = {"01", " 1", "1 "};
    for (const char* s : refused) EXPECT_THROW(StrToTREVuTipoAmbiente(s), EREVuException) << '"' << s << '"';
    EXPECT_THROW(StrToTCSTIcms("sn"), EREVuException);
    EXPECT_THROW(StrToTCSTIcms("90PART"), EREVuException);
    EXPECT_THROW(StrToTREVuTipoEmissao("0"), EREVuException);
    EXPECT_EQ(StrToTREVuTipoEmissao("9"), TREVuTipoEmissao::teOffLine);
    // The empty text is "not informed" where the table has it.
    EXPECT_EQ(StrToTIndicadorEx(""), TIndicadorEx::tieNenhum);
    EXPECT_EQ(StrToTcCredPres(""), TcCredPres::cpNenhum);
    EXPECT_EQ(StrToTtpEnteGov(""), TtpEnteGov::tcgNenhum);
    EXPECT_THROW(StrToTModal(""), EREVuException);
}

TEST(DFeConversao, GenericLookupsFirstMatchReadsLastMatchWrites)
{
    const std::string_view codes1[] = {"A", "a"};
    const int values1[] = {1, 2};
    bool ok = false;
    EXPECT_EQ(StrToEnumerado(ok, "a", codes1, values1), 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToEnumerado(ok, "b", codes1, values1), 1);
    EXPECT_FALSE(ok);

    const std::string_view codes2[] = {"X", "Y"};
    const int values2[] = {5, 5};
    EXPECT_EQ(EnumeradoToStr(5, codes2, values2), "Y");
    EXPECT_EQ(EnumeradoToStr(6, codes2, values2), "");

    const std::string_view codes3[] = {"Z", "W"};
    const int values3[] = {7, 8};
    EXPECT_EQ(StrToEnumerado(ok, "", codes3, values3), 7);
    EXPECT_FALSE(ok);
}

} // namespace
