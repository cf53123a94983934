#include "fiscal/mdfe/conversions/dmdfeConversaoMDFe.h"

#include "fiscal/common/dfe/REVuDFeTabelas.h"
#include "fiscal/common/dfe/dfeConversao.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace mdfe {

REVU_DFE_LENIENTE(TTpEmitenteMDFe, TpEmitenteMDFeToStr, StrToTpEmitenteMDFe,
    {teTransportadora, "1"}, {teTranspCargaPropria, "2"}, {teTranspCTeGlobalizado, "3"})
REVU_DFE_LENIENTE(TModalMDFe, ModalMDFeToStr, StrToModalMDFe,
    {moRodoviario, "1"}, {moAereo, "2"}, {moAquaviario, "3"}, {moFerroviario, "4"})
REVU_DFE_LENIENTE(TTransportadorMDFe, TransportadorMDFeToStr, StrToTransportadorMDFe,
    {ttNenhum, "0"}, {ttETC, "1"}, {ttTAC, "2"}, {ttCTC, "3"})
REVU_DFE_LENIENTE(TRspSegMDFe, RspSegMDFeToStr, StrToRspSegMDFe, {rsEmitente, "1"}, {rsTomadorServico, "2"})
REVU_DFE_LENIENTE(TCarga, TCargaToStr, StrToTCarga,
    {tcGranelSolido, "01"}, {tcGranelLiquido, "02"}, {tcFrigorificada, "03"}, {tcConteinerizada, "04"},
    {tcCargaGeral, "05"}, {tcNeogranel, "06"}, {tcPerigosaGranelSolido, "07"}, {tcPerigosaGranelLiquido, "08"},
    {tcPerigosaCargaFrigorificada, "09"}, {tcPerigosaConteinerizada, "10"}, {tcPerigosaCargaGeral, "11"},
    {tcGranelPressurizada, "12"})
REVU_DFE_LENIENTE(TIndPag, TIndPagToStr, StrToTIndPag, {ipVista, "0"}, {ipPrazo, "1"})
REVU_DFE_LENIENTE(TComp, TCompToStr, StrToTComp,
    {tcValePedagio, "01"}, {tcImpostos, "02"}, {tcDespesas, "03"}, {tcFrete, "04"}, {tcOutros, "99"})
REVU_DFE_LENIENTE(TtpValePed, TtpValePedToStr, StrToTtpValePed,
    {tvpNenhum, ""}, {tvpTAG, "01"}, {tvpCupom, "02"}, {tvpCartao, "03"}, {tvpLeituraPlaca, "04"})
REVU_DFE_LENIENTE(TcategCombVeic, TcategCombVeicToStr, StrToTcategCombVeic,
    {tcNenhum, ""}, {tcVeicCom2Eixos, "02"}, {tcVeicCom3Eixos, "04"}, {tcVeicCom4Eixos, "06"},
    {tcVeicCom5Eixos, "07"}, {tcVeicCom6Eixos, "08"}, {tcVeicCom7Eixos, "10"}, {tcVeicCom8Eixos, "11"},
    {tcVeicCom9Eixos, "12"}, {tcVeicCom10Eixos, "13"}, {tcVeicComAcima10Eixos, "14"})
REVU_DFE_LENIENTE(TtpAntecip, TtpAntecipToStr, StrToTtpAntecip,
    {taNenhum, ""}, {taNaoPermiteAntecipar, "0"}, {taPermiteAntecipar, "1"}, {taPermiteAnteciparComConfirmacao, "2"})
REVU_DFE_LENIENTE(TIndicador, IndAltoDesempToStr, StrToIndAltoDesemp, {tiSim, "1"}, {tiNao, ""})

std::string RspSegMDFeToDesc(TRspSegMDFe v)
{
    using enum TRspSegMDFe;
    static constexpr auto kTabela = Leniente<TRspSegMDFe>({{rsEmitente, "EMITENTE"}, {rsTomadorServico, "TOMADOR SERVICO"}});
    return kTabela.ToStr(v);
}

// --- Versions -------------------------------------------------------------------------------------

std::string VersaoMDFeToStr(TVersaoMDFe v)
{
    using enum TVersaoMDFe;
    static constexpr auto kTabela = Leniente<TVersaoMDFe>({{ve100, "1.00"}, {ve300, "3.00"}});
    return kTabela.ToStr(v);
}

double VersaoMDFeToDbl(TVersaoMDFe v)
{
    switch (v) {
    case TVersaoMDFe::ve100: return 1;
    case TVersaoMDFe::ve300: return 3;
    }
    return 0;
}

TVersaoMDFe DblToVersaoMDFe(bool& ok, double d)
{
    ok = true;
    if (d == 1) return TVersaoMDFe::ve100;
    if (d == 3) return TVersaoMDFe::ve300;
    ok = false;
    return TVersaoMDFe::ve100;
}

std::string VersaoModalMDFe(TVersaoMDFe v, TModalMDFe modal)
{
    const int m = static_cast<int>(modal);
    if (m < static_cast<int>(TModalMDFe::moRodoviario) || m > static_cast<int>(TModalMDFe::moFerroviario)) return "";
    return VersaoMDFeToStr(v);
}

// --- Layouts and schemas --------------------------------------------------------------------------

namespace {

struct TLayoutLinha {
    TLayOutMDFe Layout;
    std::string_view Servico;
    TSchemaMDFe Schema;
};

// One row per layout, in declaration order; the two portal addresses have no service name.
constexpr TLayoutLinha kLayouts[] = {
    {TLayOutMDFe::LayMDFeRecepcao, "MDFeRecepcao", TSchemaMDFe::schMDFe},
    {TLayOutMDFe::LayMDFeRetRecepcao, "MDFeRetRecepcao", TSchemaMDFe::schconsReciMDFe},
    {TLayOutMDFe::LayMDFeConsulta, "MDFeConsultaProtocolo", TSchemaMDFe::schconsSitMDFe},
    {TLayOutMDFe::LayMDFeStatusServico, "MDFeStatusServico", TSchemaMDFe::schconsStatServMDFe},
    {TLayOutMDFe::LayMDFeEvento, "RecepcaoEvento", TSchemaMDFe::schEventoMDFe},
    {TLayOutMDFe::LayMDFeConsNaoEnc, "MDFeConsNaoEnc", TSchemaMDFe::schconsMDFeNaoEnc},
    {TLayOutMDFe::LayMDFeDistDFeInt, "MDFeDistDFeInt", TSchemaMDFe::schdistDFeInt},
    {TLayOutMDFe::LayMDFeRecepcaoSinc, "MDFeRecepcaoSinc", TSchemaMDFe::schMDFe},
    {TLayOutMDFe::LayMDFeURLQRCode, "", TSchemaMDFe::schErro},
    {TLayOutMDFe::LayURLConsultaMDFe, "", TSchemaMDFe::schErro},
};
static_assert(std::size(kLayouts) == static_cast<std::size_t>(TLayOutMDFe::LayURLConsultaMDFe) + 1);

// The service names are those of the first eight rows: the portal addresses neither write nor read one.
constexpr std::size_t kServicosCount = 8;
constexpr auto kServicos = [] {
    std::array<std::string_view, kServicosCount> r{};
    for (std::size_t i = 0; i < kServicosCount; ++i) r[i] = kLayouts[i].Servico;
    return r;
}();
constexpr auto kServicoValores = [] {
    std::array<int, kServicosCount> r{};
    for (std::size_t i = 0; i < kServicosCount; ++i) r[i] = static_cast<int>(kLayouts[i].Layout);
    return r;
}();

constexpr std::string_view kSchemas[] = {
    "schErro", "schMDFe", "schEventoMDFe", "schconsReciMDFe", "schconsSitMDFe", "schconsStatServMDFe",
    "schmdfeModalAereo", "schmdfeModalAquaviario", "schmdfeModalFerroviario", "schmdfeModalRodoviario",
    "schevCancMDFe", "schevEncMDFe", "schevIncCondutorMDFe", "schdistDFeInt", "schconsMDFeNaoEnc",
    "schevInclusaoDFeMDFe", "schevPagtoOperMDFe", "schevConfirmaServMDFe", "schevAlteracaoPagtoServMDFe"};
static_assert(std::size(kSchemas) == static_cast<std::size_t>(TSchemaMDFe::schevAlteracaoPagtoServMDFe) + 1);

}  // namespace

std::string LayOutMDFeToServico(TLayOutMDFe v)
{
    return DfeEnumeradoToStr(static_cast<int>(v), kServicos, kServicoValores);
}

TLayOutMDFe ServicoToLayOutMDFe(bool& ok, std::string_view s)
{
    return static_cast<TLayOutMDFe>(DfeStrToEnumerado(ok, s, kServicos, kServicoValores));
}

TSchemaMDFe LayOutMDFeToSchema(TLayOutMDFe v)
{
    for (std::size_t i = 0; i < kServicosCount; ++i)
        if (kLayouts[i].Layout == v) return kLayouts[i].Schema;
    return TSchemaMDFe::schErro;
}

std::string SchemaMDFeToStr(TSchemaMDFe v)
{
    const auto i = static_cast<std::size_t>(v);
    if (i >= std::size(kSchemas)) return "";
    return std::string(kSchemas[i].substr(3));
}

// --- Events ---------------------------------------------------------------------------------------

namespace {

// The MDF-e's events, in the order of its table; their codes are those of the shared event table.
constexpr TREVuTipoEvento kEventosMDFe[] = {
    TREVuTipoEvento::teNaoMapeado, TREVuTipoEvento::teCancelamento, TREVuTipoEvento::teEncerramento,
    TREVuTipoEvento::teInclusaoCondutor, TREVuTipoEvento::teInclusaoDFe, TREVuTipoEvento::tePagamentoOperacao,
    TREVuTipoEvento::teEncerramentoFisco, TREVuTipoEvento::teRegistroPassagemBRId,
    TREVuTipoEvento::teConfirmaServMDFe, TREVuTipoEvento::teAlteracaoPagtoServMDFe};
constexpr std::size_t kEventosCount = std::size(kEventosMDFe);

// The codes of the MDF-e's events as the shared table writes them, beside their values; built in
// place once, so that the views keep pointing at their texts.
struct TTabelaEventos {
    TTabelaEventos()
    {
        for (std::size_t i = 0; i < kEventosCount; ++i) {
            Textos[i] = TpEventoDFeToStr(kEventosMDFe[i]);
            Codigos[i] = Textos[i];
            Valores[i] = static_cast<int>(kEventosMDFe[i]);
        }
    }
    TTabelaEventos(const TTabelaEventos&) = delete;
    TTabelaEventos& operator=(const TTabelaEventos&) = delete;

    std::array<std::string, kEventosCount> Textos;
    std::array<std::string_view, kEventosCount> Codigos;
    std::array<int, kEventosCount> Valores{};
};

const TTabelaEventos& TabelaEventos()
{
    static const TTabelaEventos tabela;
    return tabela;
}

}  // namespace

TREVuTipoEvento StrToTpEventoMDFe(bool& ok, std::string_view s)
{
    const TTabelaEventos& t = TabelaEventos();
    return static_cast<TREVuTipoEvento>(DfeStrToEnumerado(ok, s, t.Codigos, t.Valores));
}

void RegistrarStrToTpEventoMDFe() { RegisterStrToTpEventoDFe(&StrToTpEventoMDFe, "MDFe"); }

namespace {
// Registered while the program's static objects are built, before main runs.
const bool kRegistrado = (RegistrarStrToTpEventoMDFe(), true);
}  // namespace

}  // namespace mdfe
