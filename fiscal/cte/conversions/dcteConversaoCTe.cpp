#include "fiscal/cte/conversions/dcteConversaoCTe.h"

#include "fiscal/common/dfe/REVuDFeTabelas.h"
#include "fiscal/common/dfe/REVuTiposEventoTabela.h"
#include "fiscal/common/dfe/dfeConversao.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace cte {

REVU_DFE_LENIENTE(TdcteTipoCTe, TpCTeToStr, StrToTpCTe,
    {tcNormal, "0"}, {tcComplemento, "1"}, {tcAnulacao, "2"}, {tcSubstituto, "3"}, {tcGTVe, "4"},
    {tcCTeSimp, "5"}, {tcSubstCTeSimpl, "6"})
std::string TpCTToStr(TdcteTipoCTe v) { return TpCTeToStr(v); }
REVU_DFE_LENIENTE(TdcteTipoServico, TpServToStr, StrToTpServ,
    {tsNormal, "0"}, {tsSubcontratacao, "1"}, {tsRedespacho, "2"}, {tsIntermediario, "3"}, {tsMultimodal, "4"},
    {tsTranspPessoas, "6"}, {tsTranspValores, "7"}, {tsExcessoBagagem, "8"}, {tsGTV, "9"})
REVU_DFE_LENIENTE(TdcteFormaPagamento, ForPagToStr, StrToForPag, {fpPago, "0"}, {fpAPagar, "1"}, {fpOutros, "2"})
REVU_DFE_LENIENTE(TdcteRetira, RetiraToStr, StrToRetira, {rtSim, "0"}, {rtNao, "1"})
REVU_DFE_LENIENTE(TdcteTomador, TomaToStr, StrToToma,
    {tmRemetente, "0"}, {tmExpedidor, "1"}, {tmRecebedor, "2"}, {tmDestinatario, "3"}, {tmOutros, "4"})
REVU_DFE_LENIENTE(TdcteLotacao, LotacaoToStr, StrToLotacao, {ltNao, "0"}, {ltSim, "1"})
REVU_DFE_LENIENTE(TdcteDirecao, DirecToStr, StrToDirec, {drNorte, "N"}, {drLeste, "L"}, {drSul, "S"}, {drOeste, "O"})
REVU_DFE_LENIENTE(TdcteTipoTrafego, TpTrafToStr, StrToTpTraf,
    {ttProprio, "0"}, {ttMutuo, "1"}, {ttRodoferroviario, "2"}, {ttRodoviario, "3"})
REVU_DFE_LENIENTE(TdcteTipoDataPeriodo, TpPerToStr, StrToTpPer,
    {tdSemData, "0"}, {tdNaData, "1"}, {tdAteData, "2"}, {tdApartirData, "3"}, {tdNoPeriodo, "4"},
    {tdNaoInformado, "-1"})
REVU_DFE_LENIENTE(TdcteTipoHorarioIntervalo, TpHorToStr, StrToTpHor,
    {thSemHorario, "0"}, {thNoHorario, "1"}, {thAteHorario, "2"}, {thApartirHorario, "3"}, {thNoIntervalo, "4"},
    {thNaoInformado, "-1"})
REVU_DFE_LENIENTE(TdcteTipoDocumento, TpDocToStr, StrToTpDoc,
    {tdDeclaracao, "00"}, {tdDutoviario, "10"}, {tdCFeSAT, "59"}, {tdNFCe, "65"}, {tdOutros, "99"})
REVU_DFE_LENIENTE(TdcteTipoDocumentoAnterior, TpDocAntToStr, StrToTpDocAnt,
    {daCTRC, "00"}, {daCTAC, "01"}, {daACT, "02"}, {daNF7, "03"}, {daNF27, "04"}, {daCAN, "05"}, {daCTMC, "06"},
    {daATRE, "07"}, {daDTA, "08"}, {daCAI, "09"}, {daCCPI, "10"}, {daCA, "11"}, {daTIF, "12"}, {daBL, "13"},
    {daOutros, "99"})
REVU_DFE_LENIENTE(TdcteTipoPropriedade, TpPropriedadeToStr, StrToTpPropriedade, {tpProprio, "P"}, {tpTerceiro, "T"})
REVU_DFE_LENIENTE(TdcteTrafegoMutuo, TrafegoMutuoToStr, StrToTrafegoMutuo, {tmOrigem, "1"}, {tmDestino, "2"})
REVU_DFE_LENIENTE(TdfeindNegociavel, IndNegociavelToStr, StrToIndNegociavel,
    {inNaoNegociavel, "0"}, {inNegociavel, "1"})
REVU_DFE_LENIENTE(TdcteTipoVeiculo, TpVeicToStr, StrToTpVeic, {tvTracao, "0"}, {tvReboque, "1"})
REVU_DFE_LENIENTE(TdcteRspSeg, RespSegToStr, StrToRespSeg,
    {rsRemetente, "0"}, {rsExpedidor, "1"}, {rsRecebedor, "2"}, {rsDestinatario, "3"}, {rsEmitenteCTe, "4"},
    {rsTomadorServico, "5"})
REVU_DFE_LENIENTE(TEspecie, TpEspecieToStr, StrToTpEspecie,
    {teNumerario, "1"}, {teCheque, "2"}, {teMoeda, "3"}, {teOutros, "4"})
REVU_DFE_LENIENTE(TpInfManu, CInfManuToStr, StrToCInfManu,
    {imCEEAV, "01"}, {imAPCDEA, "02"}, {imSAC, "03"}, {imAPDENR, "04"}, {imAPQI, "05"}, {imGSR, "06"},
    {imNR, "07"}, {imAPCC, "08"}, {imAAGA, "09"}, {imPI965, "10"}, {imPI966, "11"}, {imPI967, "12"},
    {imPI968, "13"}, {imPI969, "14"}, {imPI970, "15"}, {imOUTRO, "99"})
REVU_DFE_LENIENTE(TpUniMed, UniAPToStr, StrToUniAP,
    {umKG, "1"}, {umKGG, "2"}, {umLitros, "3"}, {umTI, "4"}, {umUnidades, "5"})
REVU_DFE_LENIENTE(TtpFretamento, TpFretamentoToStr, StrToTpFretamento,
    {tfNenhum, ""}, {tfEventual, "1"}, {tpContinuo, "2"})
REVU_DFE_LENIENTE(TtpComp, TpCompToStr, StrToTpComp,
    {tcCustodia, "1"}, {tcEmbarque, "2"}, {tcTempodeespera, "3"}, {tcMalote, "4"}, {tcAdValorem, "5"},
    {tcOutros, "6"})
REVU_DFE_LENIENTE(TtpNumerario, TpNumerarioToStr, StrToTpNumerario, {tnNacional, "1"}, {tnEstrangeiro, "2"})
REVU_DFE_LENIENTE(TCRT, CRTCTeToStr, StrToCRTCTe,
    {crtNenhum, ""}, {crtSimplesNacional, "1"}, {crtSimplesExcessoReceita, "2"}, {crtRegimeNormal, "3"},
    {crtSimplesNacionalMEI, "4"})
REVU_DFE_LENIENTE(TtpMotivo, TpMotivoCTeToStr, StrToTpMotivoCTe,
    {tmNaoEncontrado, "1"}, {tmRecusa, "2"}, {tmInexistente, "3"}, {tmOutro, "4"})
REVU_DFE_LENIENTE(TtpPrest, TpPrestToStr, StrToTpPrest, {tpTotal, "1"}, {tpParcial, "2"})
REVU_DFE_LENIENTE(TVersaoCTe, VersaoCTeToStr, StrToVersaoCTe, {ve200, "2.00"}, {ve300, "3.00"}, {ve400, "4.00"})

std::string CInfManuV2ToStr(TpInfManu v)
{
    using enum TpInfManu;
    static constexpr auto kTabela = Leniente<TpInfManu>({{imCEEAV, "1"}, {imAPCDEA, "2"}, {imSAC, "3"},
        {imAPDENR, "4"}, {imAPQI, "5"}, {imGSR, "6"}, {imNR, "7"}, {imAPCC, "8"}, {imAAGA, "9"}, {imOUTRO, "99"}});
    return kTabela.ToStr(v);
}

// Writing knows the simplified CT-e's "57"; reading cannot tell it from a CT-e's, so its table
// leaves it out and "57" reads as moCTe.
std::string ModeloCTeToStr(TModeloCTe v)
{
    using enum TModeloCTe;
    static constexpr auto kTabela =
        Leniente<TModeloCTe>({{moCTe, "57"}, {moGTVe, "64"}, {moCTeOS, "67"}, {moCTeSimp, "57"}});
    return kTabela.ToStr(v);
}

TModeloCTe StrToModeloCTe(bool& ok, std::string_view s)
{
    using enum TModeloCTe;
    static constexpr auto kTabela = Leniente<TModeloCTe>({{moCTe, "57"}, {moGTVe, "64"}, {moCTeOS, "67"}});
    return kTabela.StrTo(ok, s);
}

// --- Strict pairs ---------------------------------------------------------------------------------

namespace {
constexpr TDfeTabelaEstrita<TdcteModeloNF, 2> kModeloNF("TdcteModeloNF", {"01", "04"});
constexpr TDfeTabelaEstrita<TclassDuto, 4> kClassDuto("TclassDuto", {"", "1", "2", "3"});
constexpr TDfeTabelaEstrita<TtpContratacao, 4> kTpContratacao("TtpContratacao", {"", "1", "2", "3"});
static_assert(kModeloNF.Count() == static_cast<std::size_t>(TdcteModeloNF::moNFProdutor) + 1);
static_assert(kClassDuto.Count() == static_cast<std::size_t>(TclassDuto::tcdOleoduto) + 1);
static_assert(kTpContratacao.Count() == static_cast<std::size_t>(TtpContratacao::tcCapacidadeSaida) + 1);
}  // namespace

std::string ModeloNFToStr(TdcteModeloNF v) { return kModeloNF.ToStr(v); }
TdcteModeloNF StrToModeloNF(bool&, std::string_view s) { return kModeloNF.StrTo(s); }
std::string ClassDutoToStr(TclassDuto v) { return kClassDuto.ToStr(v); }
TclassDuto StrToClassDuto(bool&, std::string_view s) { return kClassDuto.StrTo(s); }
std::string TpContratacaoToStr(TtpContratacao v) { return kTpContratacao.ToStr(v); }
TtpContratacao StrToTpContratacao(bool&, std::string_view s) { return kTpContratacao.StrTo(s); }

// --- Versions and models --------------------------------------------------------------------------

TVersaoCTe DblToVersaoCTe(bool& ok, double d)
{
    ok = true;
    if (d == 2) return TVersaoCTe::ve200;
    if (d == 3) return TVersaoCTe::ve300;
    if (d == 4) return TVersaoCTe::ve400;
    ok = false;
    return TVersaoCTe::ve200;
}

double VersaoCTeToDbl(TVersaoCTe v)
{
    switch (v) {
    case TVersaoCTe::ve200: return 2;
    case TVersaoCTe::ve300: return 3;
    case TVersaoCTe::ve400: return 4;
    }
    return 0;
}

std::string VersaoModalToStr(TVersaoCTe v, TModal modal)
{
    const int m = static_cast<int>(modal);
    if (m < static_cast<int>(TModal::mdRodoviario) || m > static_cast<int>(TModal::mdMultimodal)) return "";
    switch (v) {
    case TVersaoCTe::ve300: return "3.00";
    case TVersaoCTe::ve400: return "4.00";
    default: return "2.00";
    }
}

std::string ModeloCTeToPrefixo(TModeloCTe m)
{
    switch (m) {
    case TModeloCTe::moGTVe: return "GTVe";
    case TModeloCTe::moCTeOS: return "CTeOS";
    case TModeloCTe::moCTeSimp: return "CTeSimp";
    default: return "CTe";
    }
}

// --- Layouts and schemas --------------------------------------------------------------------------

namespace {

struct TLayoutLinha {
    TLayOutCTe Layout;
    std::string_view Servico;
    TSchemaCTe Schema;
};

// One row per layout, in declaration order.
constexpr TLayoutLinha kLayouts[] = {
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
constexpr std::size_t kLayoutCount = std::size(kLayouts);
static_assert(kLayoutCount == static_cast<std::size_t>(TLayOutCTe::LayCTeRecepcaoSimp) + 1);

constexpr auto kServicos = [] {
    std::array<std::string_view, kLayoutCount> r{};
    for (std::size_t i = 0; i < kLayoutCount; ++i) r[i] = kLayouts[i].Servico;
    return r;
}();
constexpr auto kLayoutValores = [] {
    std::array<int, kLayoutCount> r{};
    for (std::size_t i = 0; i < kLayoutCount; ++i) r[i] = static_cast<int>(kLayouts[i].Layout);
    return r;
}();

constexpr std::string_view kSchemas[] = {
    "schErro", "schCTe", "schCTeOS", "schGTVe", "schcancCTe", "schInutCTe", "schEventoCTe", "schCTeSimp",
    "schconsReciCTe", "schconsSitCTe", "schconsStatServCTe", "schconsCad", "schcteModalAereo",
    "schcteModalAquaviario", "schcteModalDutoviario", "schcteModalFerroviario", "schcteModalRodoviario",
    "schcteMultiModal", "schevEPECCTe", "schevCancCTe", "schevRegMultimodal", "schevCCeCTe", "schdistDFeInt",
    "schcteModalRodoviarioOS", "schevPrestDesacordo", "schevGTV", "schevCECTe", "schevCancCECTe",
    "schevCancPrestDesacordo", "schevIECTe", "schevCancIECTe", "schevVincPgto", "schevCancVincPgto"};
static_assert(std::size(kSchemas) == static_cast<std::size_t>(TSchemaCTe::schevCancVincPgto) + 1);

}  // namespace

std::string LayOutCTeToServico(TLayOutCTe v)
{
    return DfeEnumeradoToStr(static_cast<int>(v), kServicos, kLayoutValores);
}

TLayOutCTe ServicoToLayOutCTe(bool& ok, std::string_view s)
{
    return static_cast<TLayOutCTe>(DfeStrToEnumerado(ok, s, kServicos, kLayoutValores));
}

TSchemaCTe LayOutCTeToSchema(TLayOutCTe v)
{
    for (const auto& linha : kLayouts)
        if (linha.Layout == v) return linha.Schema;
    return TSchemaCTe::schErro;
}

std::string SchemaCTeToStr(TSchemaCTe v)
{
    const auto i = static_cast<std::size_t>(v);
    if (i >= std::size(kSchemas)) return "";
    return std::string(kSchemas[i].substr(3));
}

// --- Events ---------------------------------------------------------------------------------------

namespace {

// The CT-e's events; their codes are those of the shared event table.
constexpr TREVuTipoEvento kEventosCTe[] = {
    TREVuTipoEvento::teNaoMapeado, TREVuTipoEvento::teCCe, TREVuTipoEvento::teCancelamento,
    TREVuTipoEvento::teEPEC, TREVuTipoEvento::teMultiModal, TREVuTipoEvento::teGTV,
    TREVuTipoEvento::teComprEntrega, TREVuTipoEvento::teCancComprEntrega, TREVuTipoEvento::tePrestDesacordo,
    TREVuTipoEvento::teMDFeAutorizado2, TREVuTipoEvento::teMDFeCancelado2, TREVuTipoEvento::teCancPrestDesacordo,
    TREVuTipoEvento::teInsucessoEntregaCTe, TREVuTipoEvento::teCancInsucessoEntregaCTe,
    TREVuTipoEvento::teRegistroPassagemMDFe};
constexpr std::size_t kEventosCount = std::size(kEventosCTe);

#define REVU_EVENTO_CODIGO(nome, codigo, descricao) std::string_view(codigo),
constexpr std::array<std::string_view, kTiposEventoCount> kCodigosEvento{REVU_TIPOS_EVENTO(REVU_EVENTO_CODIGO)};
#undef REVU_EVENTO_CODIGO

constexpr auto kCodigosCTe = [] {
    std::array<std::string_view, kEventosCount> r{};
    for (std::size_t i = 0; i < kEventosCount; ++i) r[i] = kCodigosEvento[static_cast<std::size_t>(kEventosCTe[i])];
    return r;
}();
constexpr auto kValoresCTe = [] {
    std::array<int, kEventosCount> r{};
    for (std::size_t i = 0; i < kEventosCount; ++i) r[i] = static_cast<int>(kEventosCTe[i]);
    return r;
}();

}  // namespace

TREVuTipoEvento StrToTpEventoCTe(bool& ok, std::string_view s)
{
    return static_cast<TREVuTipoEvento>(DfeStrToEnumerado(ok, s, kCodigosCTe, kValoresCTe));
}

void RegistrarStrToTpEventoCTe() { RegisterStrToTpEventoDFe(&StrToTpEventoCTe, "CTe"); }

namespace {
// Registered while the program's static objects are built, before main runs.
const bool kRegistrado = (RegistrarStrToTpEventoCTe(), true);
}  // namespace

}  // namespace cte
