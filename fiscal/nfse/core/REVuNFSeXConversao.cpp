#include "fiscal/nfse/core/REVuNFSeXConversao.h"

#include "platform/rtl/SysUtils.h"

#include <array>
#include <cstddef>

namespace nfse {

namespace {

// Codes by ordinal, read leniently by the shared table routines (last equal code, ASCII case
// ignored; the first value with `ok` false otherwise).
template <class E, std::size_t N>
class TCodigos {
public:
    constexpr explicit TCodigos(const std::array<std::string_view, N>& codigos) : m_codigos(codigos)
    {
        for (std::size_t i = 0; i < N; ++i) m_valores[i] = static_cast<int>(i);
    }
    std::string ToStr(E v) const { return DfeEnumeradoToStr(static_cast<int>(v), m_codigos, m_valores); }
    E StrTo(bool& ok, std::string_view s) const
    {
        return static_cast<E>(DfeStrToEnumerado(ok, s, m_codigos, m_valores));
    }
    static constexpr std::size_t Count() { return N; }

private:
    std::array<std::string_view, N> m_codigos;
    std::array<int, N> m_valores{};
};

template <class E, class... C>
constexpr auto Codigos(C... codigos)
{
    return TCodigos<E, sizeof...(C)>(std::array<std::string_view, sizeof...(C)>{codigos...});
}

template <class E, class... C>
constexpr auto Exatos(std::string_view nome, C... codigos)
{
    return TDfeTabelaEstrita<E, sizeof...(C)>(nome, std::array<std::string_view, sizeof...(C)>{codigos...});
}

// The code at the value's ordinal; "" for a value outside the table (a cast integer).
template <class E, std::size_t N>
std::string CodigoExato(const TDfeTabelaEstrita<E, N>& tabela, E v)
{
    const auto i = static_cast<std::size_t>(v);
    return i < N ? tabela.ToStr(v) : std::string();
}

// The text at the value's ordinal; `fora` outside the table.
template <class E, std::size_t N>
std::string Texto(const std::array<std::string_view, N>& textos, E v, std::string_view fora = {})
{
    const auto i = static_cast<std::size_t>(v);
    return std::string(i < N ? textos[i] : fora);
}

} // namespace

// One code per value, in the enumeration's order; the assertion ties the list to the type.
#define NFSE_CODIGOS(Enum, Ultimo, ToStrName, StrToName, ...)                                              \
    namespace {                                                                                             \
    constexpr auto k##ToStrName = Codigos<Enum>(__VA_ARGS__);                                               \
    static_assert(decltype(k##ToStrName)::Count() == static_cast<std::size_t>(Enum::Ultimo) + 1,            \
                  #Enum ": one code per value");                                                            \
    }                                                                                                       \
    std::string ToStrName(Enum v) { return k##ToStrName.ToStr(v); }                                         \
    Enum StrToName(bool& ok, std::string_view s) { return k##ToStrName.StrTo(ok, s); }

// The same for the exact readings: the type's name goes into the failure's message.
#define NFSE_EXATOS(Enum, Ultimo, ToStrName, StrToName, ...)                                               \
    namespace {                                                                                             \
    constexpr auto k##StrToName = Exatos<Enum>(#Enum, __VA_ARGS__);                                         \
    static_assert(decltype(k##StrToName)::Count() == static_cast<std::size_t>(Enum::Ultimo) + 1,            \
                  #Enum ": one code per value");                                                            \
    }                                                                                                       \
    std::string ToStrName(Enum v) { return CodigoExato(k##StrToName, v); }                                  \
    Enum StrToName(std::string_view s) { return k##StrToName.StrTo(s); }

// --- Municipal layouts ----------------------------------------------------------------------------

NFSE_CODIGOS(TStatusNFSe, snSubstituido, StatusNFSeToStr, StrToStatusNFSe, "1", "2", "3")

#define NFSE_CODIGO_NATUREZA(n) #n,
NFSE_EXATOS(TnfseNaturezaOperacao, noNenhum, NaturezaOperacaoToStr, StrToNaturezaOperacao,
            REVU_NFSE_NATUREZAS(NFSE_CODIGO_NATUREZA) "")
#undef NFSE_CODIGO_NATUREZA

NFSE_CODIGOS(TTipoEmissao, teContigenciaNFSe, TipoEmissaoToStr, StrToTipoEmissao, "N", "C")
NFSE_CODIGOS(TEmpreitadaGlobal, EgOutros, EmpreitadaGlobalToStr, StrToEmpreitadaGlobal, "1", "2")
NFSE_CODIGOS(TVersaoNFSe, ve302, VersaoNFSeToStr, StrToVersaoNFSe,
             "1.00", "1.01", "1.02", "1.03", "2.00", "2.01", "2.02", "2.03", "2.04", "3.02")
NFSE_CODIGOS(TnfseFrete, tfTomador, FreteToStr, StrToFrete, "0", "1")
NFSE_CODIGOS(TnfseCanhoto, tcRodape, CanhotoToStr, StrToCanhoto, "0", "1", "2")
NFSE_CODIGOS(TRegRec, regMEI, RegRecToStr, StrToRegRec, "", "00", "02", "03", "04", "07", "08", "09", "11", "12")
NFSE_CODIGOS(TFrmRec, frmFixoMensal, FrmRecToStr, StrToFrmRec, "", "00", "01", "03", "04", "05", "06", "07")
NFSE_CODIGOS(TOperacao, toIntermediacao, OperacaoToStr, StrToOperacao, "A", "B", "C", "D", "J")
NFSE_CODIGOS(TUnidade, tuQuilo, UnidadeToStr, StrToUnidade, "1", "2", "3", "4", "5", "6", "7")
NFSE_CODIGOS(TtpConsulta, tcPorChave, tpConsultaToStr, StrTotpConsulta, "1", "2", "3", "4", "5", "6", "7")
NFSE_CODIGOS(TTipoLancamento, tlCancelado, TipoLancamentoToStr, StrToTipoLancamento, "N", "T", "P", "R", "C")
NFSE_CODIGOS(TLocalPrestacao, lpForaMunicipio, LocalPrestacaoToStr, StrToLocalPrestacao, "1", "2")

namespace {
constexpr auto kTpPeriodo = Codigos<TtpPeriodo>("1", "2");
constexpr auto kTpRetorno = Codigos<TtpRetorno>("XML", "PDF");
constexpr auto kLogradouroLocalPrestacao =
    Exatos<TLogradouroLocalPrestacaoServico>("TLogradouroLocalPrestacaoServico", "1", "2");
} // namespace

TtpPeriodo StrTotpPeriodo(bool& ok, std::string_view s) { return kTpPeriodo.StrTo(ok, s); }
TtpRetorno StrTotpRetorno(bool& ok, std::string_view s) { return kTpRetorno.StrTo(ok, s); }
TLogradouroLocalPrestacaoServico StrToLogradouroLocalPrestacaoServico(std::string_view s)
{
    return kLogradouroLocalPrestacao.StrTo(s);
}

// --- The national standard ------------------------------------------------------------------------

NFSE_CODIGOS(TtpEmit, teIntermediario, tpEmitToStr, StrTotpEmit, "1", "2", "3")
NFSE_CODIGOS(TOptanteSN, osnOptanteMEEPP, OptanteSNToStr, StrToOptanteSN, "1", "2", "3")
NFSE_CODIGOS(TRegimeApuracaoSN, raFederaisMunicipalforaSN, RegimeApuracaoSNToStr, StrToRegimeApuracaoSN, "1", "2", "3")
NFSE_CODIGOS(TcMotivo, cmOutros, cMotivoToStr, StrTocMotivo, "01", "02", "03", "04", "05", "99")
NFSE_CODIGOS(TmdPrestacao, mpNenhum, mdPrestacaoToStr, StrTomdPrestacao, "0", "1", "2", "3", "4", "")
NFSE_CODIGOS(TvincPrest, vpDesconhecido, vincPrestToStr, StrTovincPrest, "0", "1", "2", "3", "4", "5", "6", "9")
NFSE_CODIGOS(TmecAFComexP, mapsPROEXFinanc, mecAFComexPToStr, StrTomecAFComexP,
             "00", "01", "02", "03", "04", "05", "06", "07", "08")
NFSE_CODIGOS(TmecAFComexT, matsZPE, mecAFComexTToStr, StrTomecAFComexT,
             "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
             "17", "18", "19", "20", "21", "22", "23", "24", "25", "26")
NFSE_CODIGOS(TMovTempBens, mtVincDeclExport, MovTempBensToStr, StrToMovTempBens, "0", "1", "2", "3")
NFSE_CODIGOS(Tcateg, cPermissao, categToStr, StrTocateg, "1", "2", "3", "4", "5")
NFSE_CODIGOS(Tobjeto, oCondutos, objetoToStr, StrToobjeto, "1", "2", "3", "4", "5", "6")
NFSE_CODIGOS(TcategVeic, cvVeiculoIsento, categVeicToStr, StrTocategVeic,
             "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10")
NFSE_CODIGOS(Trodagem, trDupla, rodagemToStr, StrTorodagem, "1", "2")
NFSE_CODIGOS(TtribISSQN, tiNaoIncidencia, tribISSQNToStr, StrTotribISSQN, "1", "2", "3", "4")
NFSE_CODIGOS(TtpImunidade, timFonogramas, tpImunidadeToStr, StrTotpImunidade, "", "0", "1", "2", "3", "4", "5")
NFSE_CODIGOS(TtpRetISSQN, trRetidoPeloIntermediario, tpRetISSQNToStr, StrTotpRetISSQN, "1", "2", "3")
NFSE_CODIGOS(TtpBM, tbNenhum, tpBMToStr, StrTotpBM, "1", "2", "3", "4", "")
NFSE_CODIGOS(TtpSusp, tsProcessoAdm, tpSuspToStr, StrTotpSusp, "", "1", "2")
NFSE_CODIGOS(TCST, cst99, CSTNFSeToStr, StrToCSTNFSe,
             "", "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55",
             "56", "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99")
NFSE_CODIGOS(TCSTPis, cstPis49, CSTPisNFSeToStr, StrToCSTPisNFSe,
             "", "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "49")
NFSE_CODIGOS(TtpRetPisCofins, trPisCsllRetidoCofinsNaoRetido, tpRetPisCofinsToStr, StrTotpRetPisCofins,
             "0", "1", "2", "3", "4", "5", "6", "7", "8", "9")
NFSE_CODIGOS(TindTotTrib, indSim, indTotTribToStr, StrToindTotTrib, "0", "1")
NFSE_CODIGOS(TambGer, agSistemaNacional, ambGerToStr, StrToambGer, "1", "2")
NFSE_CODIGOS(TtpEmis, teProprio, tpEmisNFSeToStr, StrTotpEmisNFSe, "1", "2")
NFSE_CODIGOS(TprocEmi, peAppFisco, procEmiNFSeToStr, StrToprocEmiNFSe, "1", "2", "3")
NFSE_CODIGOS(TNaoNIF, tnnNaoExigencia, NaoNIFToStr, StrToNaoNIF, "0", "1", "2")
NFSE_EXATOS(TcMotivoEmisTI, meEmitidoPorRejeitar, cMotivoEmisTIToStr, StrTocMotivoEmisTI, "", "1", "2", "3", "4")

// teNenhum has no row: "" is no event code.
REVU_DFE_LENIENTE(TtpEvento, tpEventoNFSeToStr, StrTotpEventoNFSe,
    {teCancelamento, "e101101"}, {teCancelamentoSubstituicao, "e105102"}, {teAnaliseParaCancelamento, "e101103"},
    {teCancelamentoDeferido, "e105104"}, {teCancelamentoIndeferido, "e105105"},
    {teConfirmacaoPrestador, "e202201"}, {teConfirmacaoTomador, "e203202"},
    {teConfirmacaoIntermediario, "e204203"}, {teConfirmacaoTacita, "e205204"}, {teRejeicaoPrestador, "e202205"},
    {teRejeicaoTomador, "e203206"}, {teRejeicaoIntermediario, "e204207"}, {teAnulacaoRejeicao, "e205208"},
    {teCancelamentoPorOficio, "e305101"}, {teBloqueioPorOficio, "e305102"}, {teDesbloqueioPorOficio, "e305103"})

namespace {

constexpr std::array<std::string_view, 17> kDescricaoEvento{
    "Cancelamento de NFS-e",
    "Cancelamento de NFS-e por Substituição",
    "Solicitação de Análise Fiscal para Cancelamento de NFS-e",
    "Cancelamento de NFS-e Deferido por Análise Fiscal",
    "Cancelamento de NFS-e Indeferido por Análise Fiscal",
    "Manifestação de NFS-e - Confirmação do Prestador",
    "Manifestação de NFS-e - Confirmação do Tomador",
    "Manifestação de NFS-e - Confirmação do Intermediário",
    "Confirmação Tácita",
    "Manifestação de NFS-e - Rejeição do Prestador",
    "Manifestação de NFS-e - Rejeição do Tomador",
    "Manifestação de NFS-e - Rejeição do Intermediário",
    "Anulação da Rejeição",
    "Cancelamento de NFS-e por Ofício",
    "Bloqueio de NFS-e por Ofício",
    "Desbloqueio de NFS-e por Ofício",
    "",
};
static_assert(kDescricaoEvento.size() == static_cast<std::size_t>(TtpEvento::teNenhum) + 1);

constexpr std::array<std::string_view, 10> kDescricaoRetPisCofins{
    "PIS/COFINS/CSLL Não Retidos",
    "PIS/COFINS Retidos",
    "PIS/COFINS Não Retidos",
    "PIS/COFINS/CSLL Retidos",
    "PIS/COFINS Retidos, CSLL Não Retido",
    "PIS Retido, COFINS/CSLL Não Retido",
    "COFINS Retido, PIS/CSLL Não Retido",
    "PIS Não Retido, COFINS/CSLL Retidos",
    "PIS/COFINS Não Retidos, CSLL Retido",
    "COFINS Não Retido, PIS/CSLL Retidos",
};
static_assert(kDescricaoRetPisCofins.size() ==
              static_cast<std::size_t>(TtpRetPisCofins::trPisCsllRetidoCofinsNaoRetido) + 1);

constexpr std::array<std::string_view, 6> kParamMunic{
    "Aliquota", "HistoricoAliquota", "Convenio", "RegimesEspeciais", "Retencoes", "Beneficios"};
static_assert(kParamMunic.size() == static_cast<std::size_t>(TParamMunic::pmBeneficios) + 1);

} // namespace

std::string tpEventoNFSeDescricao(TtpEvento v) { return Texto(kDescricaoEvento, v); }
std::string tpRetPisCofinsDescricao(TtpRetPisCofins v) { return Texto(kDescricaoRetPisCofins, v, "-"); }
std::string ParamMunicToStr(TParamMunic v) { return Texto(kParamMunic, v); }

// --- The tax-reform group -------------------------------------------------------------------------

NFSE_EXATOS(TIdLocalIncidencia, liViaExplorada, IdLocalIncidenciaToStr, StrToIdLocalIncidencia,
            "0", "1", "2", "3", "4", "5", "6", "7")
NFSE_EXATOS(TfinNFSe, fnfsDebito, finNFSeToStr, StrTofinNFSe, "0", "1", "2")
NFSE_EXATOS(TindDest, idTomadorAdquirenteIguais, indDestToStr, StrToindDest, "0", "1")
NFSE_EXATOS(TtipoChaveDFe, tcOutro, tipoChaveDFeToStr, StrTotipoChaveDFe, "1", "2", "3", "9")
NFSE_EXATOS(TtpReeRepRes, trrr99, tpReeRepResToStr, StrTotpReeRepRes, "01", "02", "03", "04", "99")

namespace {
constexpr auto kIndFinal = Exatos<TindFinal>("TindFinal", "1", "0");
constexpr std::array<std::string_view, 6> kCodigosTpOperGov{"", "1", "2", "3", "4", "5"};
static_assert(kCodigosTpOperGov.size() == static_cast<std::size_t>(TtpOperGovNFSe::togFornecimentoRecebimento) + 1);
constexpr auto kServicoAPI = Exatos<TServicoAPIPadraoNacional>(
    "TServicoAPIPadraoNacional", "ConsultarNFSeRPS", "ConsultarNFSePorChave", "EnviarEvento", "ConsultarEvento",
    "ConsultarDFe", "ConsultarParam", "ObterDANFSE");
static_assert(kServicoAPI.Count() == static_cast<std::size_t>(TServicoAPIPadraoNacional::sapnObterDANFSE) + 1);
constexpr std::array<std::string_view, 5> kModoEnvio{
    "Automatico", "Enviar Lote Assíncrono", "Enviar Lote Síncrono", "Gerar NFSe", "Teste de Envio de Lote"};
static_assert(kModoEnvio.size() == static_cast<std::size_t>(TmodoEnvio::meTeste) + 1);
} // namespace

std::string indFinalToStr(TindFinal v) { return CodigoExato(kIndFinal, v); }

TindFinal StrToindFinal(std::string_view s)
{
    // Only the emptiness is judged on the trimmed text; a code is compared as it came.
    if (Trim(s).empty()) return TindFinal::ifNao;
    return kIndFinal.StrTo(s);
}

std::string tpOperGovNFSeToStr(TtpOperGovNFSe v) { return Texto(kCodigosTpOperGov, v); }

bool TryStrTotpOperGovNFSe(std::string_view s, TtpOperGovNFSe& v)
{
    for (std::size_t i = 0; i < kCodigosTpOperGov.size(); ++i) {
        if (kCodigosTpOperGov[i] == s) {
            v = static_cast<TtpOperGovNFSe>(i);
            return true;
        }
    }
    return false;
}

TtpOperGovNFSe StrTotpOperGovNFSe(std::string_view s)
{
    TtpOperGovNFSe v{};
    if (!TryStrTotpOperGovNFSe(s, v)) RaiseValorInvalido("TtpOperGovNFSe", s);
    return v;
}

TServicoAPIPadraoNacional StrToServicoAPIPadraoNacional(std::string_view s) { return kServicoAPI.StrTo(s); }

std::string ModoEnvioToStr(TmodoEnvio v) { return Texto(kModoEnvio, v); }

} // namespace nfse
