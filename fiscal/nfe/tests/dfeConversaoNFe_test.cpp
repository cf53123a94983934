#include "fiscal/nfe/conversions/dfeConversaoNFe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace dfe_conversao_nfe_teste {

namespace {

// A lenient enumeration seen through ordinals; `Extra` lists ordinals beyond the declared ones
// that are in its table (255 "not informed"), `Repete` a value written once but read from two codes.
struct Lenient {
    const char* Nome;
    int Count;
    std::function<std::string(int)> W;
    std::function<int(bool&, const std::string&)> R;
    std::vector<int> Extra;
};

#define L(E, w, r) \
    [](int i) { return w(static_cast<E>(i)); }, [](bool& ok, const std::string& s) { return int(r(ok, s)); }

const std::vector<Lenient>& Tables()
{
    static const std::vector<Lenient> t{
        {"IndPag", 4, L(TdfeIndicadorPagamento, IndPagToStr, StrToIndPag), {}},
        {"DeterminacaoBaseIcms", 5, L(TdfeDeterminacaoBaseIcms, DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms), {}},
        {"DeterminacaoBaseIcmsST", 7, L(TdfeDeterminacaoBaseIcmsST, DeterminacaoBaseIcmsSTToStr, StrToDeterminacaoBaseIcmsST), {255}},
        {"MotivoDesoneracaoICMS", 14, L(TdfeMotivoDesoneracaoICMS, MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS), {255}},
        {"CstIpi", 14, L(TdfeCstIpi, CstIpiToStr, StrToCstIpi), {}},
        {"IndicadorProcesso", 6, L(TdfeIndicadorProcesso, IndicadorProcessoToStr, StrToIndicadorProcesso), {}},
        {"CRT", 4, L(TdfeCRT, CRTToStr, StrToCRT), {}},
        {"IndicadorTotal", 2, L(TdfeIndicadorTotal, IndicadorTotalToStr, StrToIndicadorTotal), {}},
        {"ECFModRef", 4, L(TdfeECFModRef, ECFModRefToStr, StrToECFModRef), {}},
        {"ISSQNcSitTrib", 5, L(TdfeISSQNcSitTrib, ISSQNcSitTribToStr, StrToISSQNcSitTrib), {}},
        {"DestinoOperacao", 3, L(TdfeDestinoOperacao, DestinoOperacaoToStr, StrToDestinoOperacao), {}},
        {"ConsumidorFinal", 2, L(TdfeConsumidorFinal, ConsumidorFinalToStr, StrToConsumidorFinal), {}},
        {"PresencaComprador", 7, L(TdfePresencaComprador, PresencaCompradorToStr, StrToPresencaComprador), {}},
        {"FormaPagamento", 24, L(TdfeFormaPagamento, FormaPagamentoToStr, StrToFormaPagamento), {}},
        {"BandeiraCartao", 28, L(TdfeBandeiraCartao, BandeiraCartaoToStr, StrToBandeiraCartao), {255}},
        {"TipoViaTransp", 13, L(TdfeTipoViaTransp, TipoViaTranspToStr, StrToTipoViaTransp), {}},
        {"TipoIntermedio", 3, L(TdfeTipoIntermedio, TipoIntermedioToStr, StrToTipoIntermedio), {}},
        {"IndISS", 7, L(TdfeindISS, IndISSToStr, StrToIndISS), {}},
        {"TipoAutor", 7, L(TdfeTipoAutor, TipoAutorToStr, StrToTipoAutor), {}},
        {"IndOperacao", 3, L(TdfeIndOperacao, IndOperacaoToStr, StrToIndOperacao), {}},
        {"IndSomaPISST", 3, L(TIndSomaPISST, IndSomaPISSTToStr, StrToIndSomaPISST), {}},
        {"IndSomaCOFINSST", 3, L(TIndSomaCOFINSST, IndSomaCOFINSSTToStr, StrToIndSomaCOFINSST), {}},
        {"FinalidadeNFe", 6, L(TdfeFinalidadeNFe, FinalidadeNFeToStr, StrToFinalidadeNFe), {}},
        {"ModeloDF", 2, L(TdfeModeloDF, ModeloDFToStr, StrToModeloDF), {}},
        {"TipoOperacao", 4, L(TdfeTipoOperacao, TipoOperacaoToStr, StrToTipoOperacao), {}},
        {"CondicaoVeiculo", 3, L(TdfeCondicaoVeiculo, CondicaoVeiculoToStr, StrToCondicaoVeiculo), {}},
        {"TipoArma", 2, L(TdfeTipoArma, TipoArmaToStr, StrToTipoArma), {}},
        {"IndEscala", 3, L(TdfeIndEscala, IndEscalaToStr, StrToIndEscala), {}},
        {"ModalidadeFrete", 6, L(TdfeModalidadeFrete, ModalidadeFreteToStr, StrToModalidadeFrete), {}},
        {"Autorizacao", 3, L(TAutorizacao, AutorizacaoToStr, StrToAutorizacao), {}},
        {"IndIntermed", 3, L(TindIntermed, IndIntermedToStr, StrToIndIntermed), {}},
        {"TpAto", 6, L(TtpAto, TpAtoToStr, StrToTpAto), {}},
        {"IndImport", 2, L(TindImport, IndImportToStr, StrToIndImport), {}},
        {"MotRedAdRem", 2, L(TmotRedAdRem, MotRedAdRemToStr, StrToMotRedAdRem), {}},
        {"TpMotivo", 4, L(TtpMotivo, TpMotivoToStr, StrToTpMotivo), {}},
    };
    return t;
}
#undef L

TEST(ConversaoNFe, LenientTablesRoundTripEveryValue)
{
    for (const auto& t : Tables()) {
        std::vector<int> ordinals;
        for (int i = 0; i < t.Count; ++i) ordinals.push_back(i);
        ordinals.insert(ordinals.end(), t.Extra.begin(), t.Extra.end());
        std::vector<std::string> seen;
        for (int i : ordinals) {
            const std::string code = t.W(i);
            EXPECT_EQ(std::count(seen.begin(), seen.end(), code), 0) << t.Nome << " repeats \"" << code << "\"";
            seen.push_back(code);
            bool ok = false;
            EXPECT_EQ(t.R(ok, code), i) << t.Nome << " code \"" << code << "\"";
            EXPECT_TRUE(ok) << t.Nome << " code \"" << code << "\"";
        }
        bool ok = true;
        t.R(ok, "zz");
        EXPECT_FALSE(ok) << t.Nome;
    }
}

TEST(ConversaoNFe, LenientRulesOfChosenTables)
{
    bool ok = false;
    EXPECT_EQ(StrToCRT(ok, ""), TdfeCRT::crtRegimeNormal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToCRT(ok, "3"), TdfeCRT::crtRegimeNormal);
    EXPECT_EQ(CRTToStr(TdfeCRT::crtRegimeNormal), "3");
    EXPECT_EQ(IndicadorTotalToStr(TdfeIndicadorTotal::itSomaTotalNFe), "1");
    EXPECT_EQ(IndicadorTotalToStr(TdfeIndicadorTotal::itNaoSomaTotalNFe), "0");
    EXPECT_EQ(StrToIndEscala(ok, "s"), TdfeIndEscala::ieRelevante);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToModeloDF(ok, "57"), TdfeModeloDF::moNFe);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToFormaPagamento(ok, "99"), TdfeFormaPagamento::fpOutro);
    EXPECT_EQ(StrToFormaPagamento(ok, "91"), TdfeFormaPagamento::fpPagamentoPosterior);
    EXPECT_EQ(FormaPagamentoToStr(TdfeFormaPagamento::fpPagamentoInstantaneoEstatico), "20");
    EXPECT_EQ(StrToMotivoDesoneracaoICMS(ok, "16"), TdfeMotivoDesoneracaoICMS::mdiOlimpiadaRio2016);
    EXPECT_EQ(StrToMotivoDesoneracaoICMS(ok, "13"), TdfeMotivoDesoneracaoICMS::mdiTaxi);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TipoAutorToStr(TdfeTipoAutor::taEmpresaSucessora), "8");
    EXPECT_EQ(TipoAutorToStr(TdfeTipoAutor::taOutros), "9");
    EXPECT_EQ(StrToIndPag(ok, "3"), TdfeIndicadorPagamento::ipVista);
    EXPECT_FALSE(ok);
    EXPECT_EQ(CstIpiToStr(TdfeCstIpi::ipi99), "99");
    EXPECT_EQ(ISSQNcSitTribToStr(TdfeISSQNcSitTrib::ISSQNcSitTribISENTA), "I");
}

TEST(ConversaoNFe, NotInformedIs255)
{
    const auto st = static_cast<TdfeDeterminacaoBaseIcmsST>(kDfeNaoInformado);
    const auto mot = static_cast<TdfeMotivoDesoneracaoICMS>(kDfeNaoInformado);
    const auto band = static_cast<TdfeBandeiraCartao>(kDfeNaoInformado);
    bool ok = false;
    EXPECT_EQ(StrToDeterminacaoBaseIcmsST(ok, ""), st);
    EXPECT_TRUE(ok);
    EXPECT_EQ(DeterminacaoBaseIcmsSTToStr(st), "");
    EXPECT_EQ(StrToMotivoDesoneracaoICMS(ok, ""), mot);
    EXPECT_EQ(MotivoDesoneracaoICMSToStr(mot), "");
    EXPECT_EQ(StrToBandeiraCartao(ok, ""), band);
    EXPECT_EQ(BandeiraCartaoToStr(band), "");
    EXPECT_EQ(static_cast<int>(band), 255);
}

struct StrictCase {
    const char* Nome;
    std::function<int(const std::string&)> R;
    std::function<std::string(int)> W;
    int Count;
};

TEST(ConversaoNFe, StrictTablesRoundTripAndRaise)
{
#define S(E, w, r) [](const std::string& s) { return int(r(s)); }, [](int i) { return w(static_cast<E>(i)); }
    const StrictCase cases[] = {
        {"TdfeIndicadorPagamento", S(TdfeIndicadorPagamento, IndicadorPagamentoToStr, StrToIndicadorPagamento), 4},
        {"TtpGuia", S(TtpGuia, TpGuiaToStr, StrToTpGuia), 8},
        {"TtpNFDebito", S(TtpNFDebito, TpNFDebitoToStr, StrToTpNFDebito), 9},
        {"TtpNFCredito", S(TtpNFCredito, TpNFCreditoToStr, StrToTpNFCredito), 7},
        {"TTpCredPresIBSZFM", S(TTpCredPresIBSZFM, TpCredPresIBSZFMToStr, StrToTpCredPresIBSZFM), 6},
    };
#undef S
    for (const auto& c : cases) {
        for (int i = 0; i < c.Count; ++i) EXPECT_EQ(c.R(c.W(i)), i) << c.Nome << " ordinal " << i;
        try {
            c.R("X");
            ADD_FAILURE() << c.Nome << " accepted X";
        } catch (const EREVuException& e) {
            EXPECT_EQ(e.Message(), std::string("Valor string inválido para ") + c.Nome + ": X");
        }
    }
    EXPECT_EQ(StrToIndicadorPagamento(""), TdfeIndicadorPagamento::ipNenhum);
    EXPECT_THROW(StrToIndicadorPagamento("3"), EREVuException);
    EXPECT_THROW(StrToIndicadorPagamento(" 0"), EREVuException);
    EXPECT_THROW(StrToTpNFDebito("1"), EREVuException);
    EXPECT_EQ(StrToTpNFDebito("01"), TtpNFDebito::tdTransferenciaCreditoCooperativa);
    EXPECT_EQ(StrToTpGuia(""), TtpGuia::tpgNenhum);
    EXPECT_EQ(TpCredPresIBSZFMToStr(TTpCredPresIBSZFM::tcpSemCredito), "0");
}

} // namespace

}  // namespace dfe_conversao_nfe_teste
