#include "fiscal/cte/conversions/dcteConversaoCTe.h"

#include "fiscal/common/dfe/REVuDFeTabelas.h"
#include "fiscal/common/dfe/dfeConversao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace dcte_conversao_teste {

namespace {

using namespace cte;

// A lenient pair seen through ordinals, with the code of every value in declaration order.
struct Leniente {
    const char* Nome;
    std::function<std::string(int)> W;
    std::function<int(bool&, const std::string&)> R;
    std::vector<std::string> Codigos;
};

#define L(E, w, r) \
    [](int i) { return w(static_cast<E>(i)); }, [](bool& ok, const std::string& s) { return int(r(ok, s)); }

const std::vector<Leniente>& Tabelas()
{
    static const std::vector<Leniente> t{
        {"TpCTe", L(TdcteTipoCTe, TpCTeToStr, StrToTpCTe), {"0", "1", "2", "3", "4", "5", "6"}},
        {"TpCT", L(TdcteTipoCTe, TpCTToStr, StrToTpCTe), {"0", "1", "2", "3", "4", "5", "6"}},
        {"TpServ", L(TdcteTipoServico, TpServToStr, StrToTpServ), {"0", "1", "2", "3", "4", "6", "7", "8", "9"}},
        {"ForPag", L(TdcteFormaPagamento, ForPagToStr, StrToForPag), {"0", "1", "2"}},
        {"Retira", L(TdcteRetira, RetiraToStr, StrToRetira), {"0", "1"}},
        {"Toma", L(TdcteTomador, TomaToStr, StrToToma), {"0", "1", "2", "3", "4"}},
        {"Lotacao", L(TdcteLotacao, LotacaoToStr, StrToLotacao), {"0", "1"}},
        {"Direc", L(TdcteDirecao, DirecToStr, StrToDirec), {"N", "L", "S", "O"}},
        {"TpTraf", L(TdcteTipoTrafego, TpTrafToStr, StrToTpTraf), {"0", "1", "2", "3"}},
        {"TpPer", L(TdcteTipoDataPeriodo, TpPerToStr, StrToTpPer), {"0", "1", "2", "3", "4", "-1"}},
        {"TpHor", L(TdcteTipoHorarioIntervalo, TpHorToStr, StrToTpHor), {"0", "1", "2", "3", "4", "-1"}},
        {"TpDoc", L(TdcteTipoDocumento, TpDocToStr, StrToTpDoc), {"00", "10", "59", "65", "99"}},
        {"TpDocAnt", L(TdcteTipoDocumentoAnterior, TpDocAntToStr, StrToTpDocAnt),
         {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "99"}},
        {"TpPropriedade", L(TdcteTipoPropriedade, TpPropriedadeToStr, StrToTpPropriedade), {"P", "T"}},
        {"TrafegoMutuo", L(TdcteTrafegoMutuo, TrafegoMutuoToStr, StrToTrafegoMutuo), {"1", "2"}},
        {"IndNegociavel", L(TdfeindNegociavel, IndNegociavelToStr, StrToIndNegociavel), {"0", "1"}},
        {"TpVeic", L(TdcteTipoVeiculo, TpVeicToStr, StrToTpVeic), {"0", "1"}},
        {"RespSeg", L(TdcteRspSeg, RespSegToStr, StrToRespSeg), {"0", "1", "2", "3", "4", "5"}},
        {"TpEspecie", L(TEspecie, TpEspecieToStr, StrToTpEspecie), {"1", "2", "3", "4"}},
        {"CInfManu", L(TpInfManu, CInfManuToStr, StrToCInfManu),
         {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "99"}},
        {"UniAP", L(TpUniMed, UniAPToStr, StrToUniAP), {"1", "2", "3", "4", "5"}},
        {"TpFretamento", L(TtpFretamento, TpFretamentoToStr, StrToTpFretamento), {"", "1", "2"}},
        {"TpComp", L(TtpComp, TpCompToStr, StrToTpComp), {"1", "2", "3", "4", "5", "6"}},
        {"TpNumerario", L(TtpNumerario, TpNumerarioToStr, StrToTpNumerario), {"1", "2"}},
        {"CRTCTe", L(TCRT, CRTCTeToStr, StrToCRTCTe), {"", "1", "2", "3", "4"}},
        {"TpMotivoCTe", L(TtpMotivo, TpMotivoCTeToStr, StrToTpMotivoCTe), {"1", "2", "3", "4"}},
        {"TpPrest", L(TtpPrest, TpPrestToStr, StrToTpPrest), {"1", "2"}},
        {"VersaoCTe", L(TVersaoCTe, VersaoCTeToStr, StrToVersaoCTe), {"2.00", "3.00", "4.00"}},
    };
    return t;
}
#undef L

std::string Minusculas(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(ConversaoCTe, LenientTablesWriteTheLayoutCodesAndReadThemBack)
{
    for (const auto& t : Tabelas()) {
        SCOPED_TRACE(t.Nome);
        const int n = static_cast<int>(t.Codigos.size());
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(t.W(i), t.Codigos[static_cast<std::size_t>(i)]) << "ordinal " << i;
            for (const std::string& codigo : {t.Codigos[static_cast<std::size_t>(i)],
                                              Minusculas(t.Codigos[static_cast<std::size_t>(i)])}) {
                bool ok = false;
                EXPECT_EQ(t.R(ok, codigo), i) << "\"" << codigo << "\"";
                EXPECT_TRUE(ok) << "\"" << codigo << "\"";
            }
        }
        // A value past the declared ones has no code.
        EXPECT_EQ(t.W(n), "");
        // A code outside the table: the first value, not found.
        bool ok = true;
        EXPECT_EQ(t.R(ok, "x9"), 0);
        EXPECT_FALSE(ok);
    }
}

TEST(ConversaoCTe, CodesOutsideTheLenientTablesAndTheirTwoCodesOfHandling)
{
    bool ok = true;
    EXPECT_EQ(TpServToStr(TdcteTipoServico::tsTranspPessoas), "6");
    EXPECT_EQ(StrToTpServ(ok, "5"), TdcteTipoServico::tsNormal);
    EXPECT_FALSE(ok);

    ok = false;
    EXPECT_EQ(StrToDirec(ok, "l"), TdcteDirecao::drLeste);
    EXPECT_TRUE(ok);

    // An empty text is a code only where the table has one.
    ok = true;
    EXPECT_EQ(StrToTpCTe(ok, ""), TdcteTipoCTe::tcNormal);
    EXPECT_FALSE(ok);
    ok = false;
    EXPECT_EQ(StrToCRTCTe(ok, ""), TCRT::crtNenhum);
    EXPECT_TRUE(ok);

    struct Manu {
        TpInfManu Valor;
        const char* Dois;  // layouts 3.00 and 4.00
        const char* Um;    // layout 2.00
    };
    const Manu manus[] = {
        {TpInfManu::imCEEAV, "01", "1"}, {TpInfManu::imAAGA, "09", "9"},   {TpInfManu::imPI965, "10", ""},
        {TpInfManu::imPI967, "12", ""},  {TpInfManu::imPI970, "15", ""},   {TpInfManu::imOUTRO, "99", "99"},
    };
    for (const auto& m : manus) {
        EXPECT_EQ(CInfManuToStr(m.Valor), m.Dois);
        EXPECT_EQ(CInfManuV2ToStr(m.Valor), m.Um) << m.Dois;
    }
    // Only the two-digit codes are read.
    ok = true;
    EXPECT_EQ(StrToCInfManu(ok, "7"), TpInfManu::imCEEAV);
    EXPECT_FALSE(ok);
}

TEST(ConversaoCTe, StrictTablesRaiseForACodeOutsideThemAndNeverTouchOk)
{
    struct Estrita {
        const char* Nome;
        std::function<std::string(int)> W;
        std::function<int(bool&, const std::string&)> R;
        std::vector<std::string> Codigos;
    };
    const Estrita tabelas[] = {
        {"TdcteModeloNF", [](int i) { return ModeloNFToStr(static_cast<TdcteModeloNF>(i)); },
         [](bool& ok, const std::string& s) { return int(StrToModeloNF(ok, s)); }, {"01", "04"}},
        {"TclassDuto", [](int i) { return ClassDutoToStr(static_cast<TclassDuto>(i)); },
         [](bool& ok, const std::string& s) { return int(StrToClassDuto(ok, s)); }, {"", "1", "2", "3"}},
        {"TtpContratacao", [](int i) { return TpContratacaoToStr(static_cast<TtpContratacao>(i)); },
         [](bool& ok, const std::string& s) { return int(StrToTpContratacao(ok, s)); }, {"", "1", "2", "3"}},
    };
    for (const auto& t : tabelas) {
        SCOPED_TRACE(t.Nome);
        for (std::size_t i = 0; i < t.Codigos.size(); ++i) {
            EXPECT_EQ(t.W(static_cast<int>(i)), t.Codigos[i]);
            bool ok = false;
            EXPECT_EQ(t.R(ok, t.Codigos[i]), static_cast<int>(i));
            EXPECT_FALSE(ok) << "ok was written";
        }
        // "1" is not "01", and blanks count.
        for (const std::string bad : {"1", " 1", "9"}) {
            if (std::find(t.Codigos.begin(), t.Codigos.end(), bad) != t.Codigos.end()) continue;
            bool ok = true;
            try {
                t.R(ok, bad);
                ADD_FAILURE() << "\"" << bad << "\" was read";
            } catch (const EREVuException& e) {
                EXPECT_EQ(e.Message(), std::string("Valor string inválido para ") + t.Nome + ": " + bad);
            }
            EXPECT_TRUE(ok) << "ok was written";
        }
    }
}

TEST(ConversaoCTe, VersionsModelsAndPrefixes)
{
    struct Versao {
        double Numero;
        TVersaoCTe Valor;
        bool Ok;
    };
    const Versao versoes[] = {{2, TVersaoCTe::ve200, true}, {3, TVersaoCTe::ve300, true},
                              {4, TVersaoCTe::ve400, true}, {3.5, TVersaoCTe::ve200, false},
                              {3.0001, TVersaoCTe::ve200, false}, {0, TVersaoCTe::ve200, false}};
    for (const auto& v : versoes) {
        bool ok = !v.Ok;
        EXPECT_EQ(DblToVersaoCTe(ok, v.Numero), v.Valor) << v.Numero;
        EXPECT_EQ(ok, v.Ok) << v.Numero;
        if (v.Ok) {
            EXPECT_EQ(VersaoCTeToDbl(v.Valor), v.Numero);
        }
    }
    EXPECT_EQ(VersaoCTeToDbl(static_cast<TVersaoCTe>(3)), 0);

    EXPECT_EQ(VersaoModalToStr(TVersaoCTe::ve400, TModal::mdDutoviario), "4.00");
    EXPECT_EQ(VersaoModalToStr(TVersaoCTe::ve300, TModal::mdRodoviario), "3.00");
    EXPECT_EQ(VersaoModalToStr(TVersaoCTe::ve200, TModal::mdMultimodal), "2.00");
    EXPECT_EQ(VersaoModalToStr(static_cast<TVersaoCTe>(7), TModal::mdAereo), "2.00");
    EXPECT_EQ(VersaoModalToStr(TVersaoCTe::ve400, static_cast<TModal>(6)), "");

    struct Modelo {
        TModeloCTe Valor;
        const char* Codigo;
        const char* Prefixo;
        TModeloCTe Lido;  // what the code reads as
    };
    const Modelo modelos[] = {
        {TModeloCTe::moCTe, "57", "CTe", TModeloCTe::moCTe},
        {TModeloCTe::moGTVe, "64", "GTVe", TModeloCTe::moGTVe},
        {TModeloCTe::moCTeOS, "67", "CTeOS", TModeloCTe::moCTeOS},
        {TModeloCTe::moCTeSimp, "57", "CTeSimp", TModeloCTe::moCTe},
    };
    for (const auto& m : modelos) {
        EXPECT_EQ(ModeloCTeToStr(m.Valor), m.Codigo);
        EXPECT_EQ(ModeloCTeToPrefixo(m.Valor), m.Prefixo);
        bool ok = false;
        EXPECT_EQ(StrToModeloCTe(ok, m.Codigo), m.Lido) << m.Prefixo;
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_EQ(StrToModeloCTe(ok, "58"), TModeloCTe::moCTe);
    EXPECT_FALSE(ok);
}

TEST(ConversaoCTe, LayoutsGiveTheirServiceAndSchema)
{
    struct Layout {
        TLayOutCTe Valor;
        const char* Servico;
        TSchemaCTe Schema;
    };
    const Layout layouts[] = {
        {TLayOutCTe::LayCTeRecepcao, "CTeRecepcao", TSchemaCTe::schCTe},
        {TLayOutCTe::LayCTeRetRecepcao, "CTeRetRecepcao", TSchemaCTe::schconsReciCTe},
        {TLayOutCTe::LayCTeCancelamento, "CTeCancelamento", TSchemaCTe::schcancCTe},
        {TLayOutCTe::LayCTeInutilizacao, "CTeInutilizacao", TSchemaCTe::schInutCTe},
        {TLayOutCTe::LayCTeConsulta, "CTeConsultaProtocolo", TSchemaCTe::schconsSitCTe},
        {TLayOutCTe::LayCTeStatusServico, "CTeStatusServico", TSchemaCTe::schconsStatServCTe},
        {TLayOutCTe::LayCTeCadastro, "CTeConsultaCadastro", TSchemaCTe::schconsCad},
        {TLayOutCTe::LayCTeEvento, "RecepcaoEvento", TSchemaCTe::schEventoCTe},
        {TLayOutCTe::LayCTeEventoAN, "RecepcaoEventoAN", TSchemaCTe::schEventoCTe},
        {TLayOutCTe::LayCTeDistDFeInt, "CTeDistribuicaoDFe", TSchemaCTe::schdistDFeInt},
        {TLayOutCTe::LayCTeRecepcaoOS, "CTeRecepcaoOS", TSchemaCTe::schCTeOS},
        {TLayOutCTe::LayCTeRecepcaoSinc, "CTeRecepcaoSinc", TSchemaCTe::schCTe},
        {TLayOutCTe::LayCTeRecepcaoGTVe, "CTeRecepcaoGTVe", TSchemaCTe::schGTVe},
        {TLayOutCTe::LayCTeURLQRCode, "", TSchemaCTe::schErro},
        {TLayOutCTe::LayURLConsultaCTe, "", TSchemaCTe::schErro},
        {TLayOutCTe::LayCTeRecepcaoSimp, "CTeRecepcaoSimp", TSchemaCTe::schCTeSimp},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.Servico);
        EXPECT_EQ(LayOutCTeToServico(l.Valor), l.Servico);
        EXPECT_EQ(LayOutCTeToSchema(l.Valor), l.Schema);
        if (*l.Servico == '\0') continue;
        bool ok = false;
        EXPECT_EQ(ServicoToLayOutCTe(ok, Minusculas(l.Servico)), l.Valor);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_EQ(ServicoToLayOutCTe(ok, "MDFeRecepcao"), TLayOutCTe::LayCTeRecepcao);
    EXPECT_FALSE(ok);
}

TEST(ConversaoCTe, SchemaNamesDropTheirPrefix)
{
    EXPECT_EQ(SchemaCTeToStr(TSchemaCTe::schCTe), "CTe");
    EXPECT_EQ(SchemaCTeToStr(TSchemaCTe::schcteModalRodoviario), "cteModalRodoviario");
    EXPECT_EQ(SchemaCTeToStr(TSchemaCTe::schevCCeCTe), "evCCeCTe");
    EXPECT_EQ(SchemaCTeToStr(TSchemaCTe::schevCancVincPgto), "evCancVincPgto");
    // Every value has a name of its own (a missing row would shift the later ones).
    std::vector<std::string> nomes;
    for (int i = 0; i <= static_cast<int>(TSchemaCTe::schevCancVincPgto); ++i)
        nomes.push_back(SchemaCTeToStr(static_cast<TSchemaCTe>(i)));
    EXPECT_EQ(nomes[static_cast<std::size_t>(TSchemaCTe::schcteModalRodoviarioOS)], "cteModalRodoviarioOS");
    EXPECT_EQ(nomes[static_cast<std::size_t>(TSchemaCTe::schevIECTe)], "evIECTe");
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(std::adjacent_find(nomes.begin(), nomes.end()), nomes.end());
    EXPECT_EQ(SchemaCTeToStr(static_cast<TSchemaCTe>(33)), "");
}

TEST(ConversaoCTe, EventCodesReadThroughTheSharedTableAndTheRegistry)
{
    struct Evento {
        const char* Codigo;
        TREVuTipoEvento Valor;
    };
    const Evento eventos[] = {
        {"-99999", TREVuTipoEvento::teNaoMapeado},
        {"110110", TREVuTipoEvento::teCCe},
        {"110111", TREVuTipoEvento::teCancelamento},
        {"110113", TREVuTipoEvento::teEPEC},
        {"110160", TREVuTipoEvento::teMultiModal},
        {"110170", TREVuTipoEvento::teGTV},
        {"110180", TREVuTipoEvento::teComprEntrega},
        {"110181", TREVuTipoEvento::teCancComprEntrega},
        {"610110", TREVuTipoEvento::tePrestDesacordo},
        {"310610", TREVuTipoEvento::teMDFeAutorizado2},
        {"310611", TREVuTipoEvento::teMDFeCancelado2},
        {"610111", TREVuTipoEvento::teCancPrestDesacordo},
        {"110190", TREVuTipoEvento::teInsucessoEntregaCTe},
        {"110191", TREVuTipoEvento::teCancInsucessoEntregaCTe},
        {"510630", TREVuTipoEvento::teRegistroPassagemMDFe},
    };
    for (const auto& e : eventos) {
        bool ok = false;
        EXPECT_EQ(StrToTpEventoCTe(ok, e.Codigo), e.Valor) << e.Codigo;
        EXPECT_TRUE(ok) << e.Codigo;
        // The same code as every document writes it.
        EXPECT_EQ(TpEventoDFeToStr(e.Valor), e.Codigo);
        // Registered when the program starts: code shared by all documents reads it by the name.
        ok = false;
        EXPECT_EQ(StrToTpEventoDFe(ok, e.Codigo, "cte"), e.Valor) << e.Codigo;
        EXPECT_TRUE(ok) << e.Codigo;
    }
    // 110112 is an event of the NF-e and the MDF-e, not of the CT-e.
    bool ok = true;
    EXPECT_EQ(StrToTpEventoCTe(ok, "110112"), TREVuTipoEvento::teNaoMapeado);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "CTe"), TREVuTipoEvento::teNaoMapeado);
    EXPECT_FALSE(ok);
}

}  // namespace

}  // namespace dcte_conversao_teste
