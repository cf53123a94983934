#include "fiscal/common/dfe/REVuDFeConversao.h"

#include "fiscal/common/dfe/REVuTiposEventoTabela.h"

#include "platform/rtl/SysUtils.h"

#include <array>

// --- Generic lookups ------------------------------------------------------------------------------

int DfeStrToEnumerado(bool& ok, std::string_view s, std::span<const std::string_view> codes,
                      std::span<const int> values)
{
    int result = -1;
    bool found = false;
    for (std::size_t i = 0; i < codes.size() && i < values.size(); ++i) {
        if (SameText(codes[i], s)) {
            result = values[i];
            found = true;
        }
    }
    ok = found;
    if (!ok) result = values.empty() ? 0 : values.front();
    return result;
}

std::string DfeEnumeradoToStr(int t, std::span<const std::string_view> codes, std::span<const int> values)
{
    std::string result;
    for (std::size_t i = 0; i < codes.size() && i < values.size(); ++i)
        if (values[i] == t) result = std::string(codes[i]);
    return result;
}

int StrToEnumerado(bool& ok, std::string_view s, std::span<const std::string_view> codes,
                   std::span<const int> values)
{
    ok = false;
    for (std::size_t i = 0; i < codes.size() && i < values.size(); ++i) {
        if (SameText(codes[i], s)) {
            ok = true;
            return values[i];
        }
    }
    return values.empty() ? 0 : values.front();
}

std::string EnumeradoToStr(int t, std::span<const std::string_view> codes, std::span<const int> values)
{
    return DfeEnumeradoToStr(t, codes, values);
}

void RaiseValorInvalido(std::string_view nome, std::string_view s)
{
    throw EREVuException("Valor string inválido para " + std::string(nome) + ": " + std::string(s));
}

// --- Tables ---------------------------------------------------------------------------------------

namespace {

template <class E, class... C>
constexpr auto Tabela(std::string_view nome, C... codes)
{
    return TDfeTabelaEstrita<E, sizeof...(C)>(nome, std::array<std::string_view, sizeof...(C)>{codes...});
}

// Each table has one code per declared value; the asserts tie the table to the enumeration.
#define REVU_TABELA(Enum, Last, ...)                                                           \
    constexpr auto k##Enum = Tabela<Enum>(#Enum, __VA_ARGS__);                                   \
    static_assert(decltype(k##Enum)::Count() == static_cast<std::size_t>(Enum::Last) + 1,       \
                  #Enum " table and enumeration differ");

REVU_TABELA(TREVuTipoImpressao, tiMsgEletronica, "0", "1", "2", "3", "4", "5")
REVU_TABELA(TREVuTipoAmbiente, taHomologacao, "1", "2")
REVU_TABELA(TREVuTipoEmissao, teOffLine, "1", "2", "3", "4", "5", "6", "7", "8", "9")
REVU_TABELA(TREVuProcessoEmissao, peProvedorAssinaturaAutorizacao, "0", "1", "2", "3", "4")
REVU_TABELA(TModal, mdMultimodal, "01", "02", "03", "04", "05", "06")
REVU_TABELA(TIndicador, tiNao, "1", "0")
REVU_TABELA(TIndicadorEx, tieNao, "", "1", "0")
REVU_TABELA(TTipoNFe, tnSaida, "0", "1")
REVU_TABELA(TOrigemMercadoria, oeVazio, "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "")
REVU_TABELA(TCSOSNIcms, csosn900, "", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900")
#define REVU_CST_PIS "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", \
    "55", "56", "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"
REVU_TABELA(TCSTPis, pis99, REVU_CST_PIS)
REVU_TABELA(TCSTCofins, cof99, REVU_CST_PIS)
REVU_TABELA(TTipoRodado, trOutros, "00", "01", "02", "03", "04", "05", "06")
REVU_TABELA(TTipoCarroceria, tcSider, "00", "01", "02", "03", "04", "05")
REVU_TABELA(TtpIntegra, tiPagNaoIntegrado, "", "1", "2")
REVU_TABELA(TUnidTransp, utOutros, "1", "2", "3", "4", "5", "6", "7")
REVU_TABELA(TUnidCarga, ucOutros, "1", "2", "3", "4")
REVU_TABELA(TtpProp, tpOutros, "0", "1", "2")
REVU_TABELA(TUnidMed, uMMBTU, "00", "01", "02", "03", "04", "05")
REVU_TABELA(TTipoNavegacao, tnCabotagem, "0", "1")
REVU_TABELA(TindIEDest, inNaoContribuinte, "1", "2", "9")
REVU_TABELA(TRegTribISSQN, RTISSNenhum, "1", "2", "3", "4", "5", "6", "0")
REVU_TABELA(TindIncentivo, iiNao, "1", "2")
REVU_TABELA(TtpEnteGov, tcgComiteGestorIBS, "", "1", "2", "3", "4", "5", "6")
REVU_TABELA(TtpOperGov, togRecebimentoPagFornecPosterior, "", "1", "2", "3", "4")
REVU_TABELA(TCSTIBSCBS, cst830, "", "000", "010", "011", "200", "220", "221", "222", "400", "410", "510", "515",
            "550", "620", "800", "810", "811", "820", "830")
REVU_TABELA(TcCredPres, cp13, "", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13")
REVU_TABELA(TIndAceitacao, iaAceite, "0", "1")

struct TCSTIcmsLinha {
    std::string_view Escrito;
    std::string_view Lido;
    std::string_view Descricao;
};

constexpr std::array<TCSTIcmsLinha, 34> kCSTIcms{{
    {"", "", "VAZIO"},
    {"00", "00", "00 - TRIBUTAÇÃO NORMAL DO ICMS"},
    {"10", "10", "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {"20", "20", "20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS"},
    {"30", "30", "30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {"40", "40", "40 - ICMS ISENÇÃO"},
    {"41", "41", "41 - ICMS NÃO TRIBUTADO"},
    {"45", "45", "45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO"},
    {"50", "50", "50 - ICMS SUSPENSÃO"},
    {"51", "51", "51 - ICMS DIFERIDO"},
    {"60", "60", "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA"},
    {"70", "70", "70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {"80", "80", "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST"},
    {"81", "81", "81 - ICMS DEVIDO À OUTRA UF"},
    {"90", "90", "90 - ICMS OUTROS"},
    {"90", "91", "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE"},
    {"SN", "SN", "90 - SIMPLES NACIONAL"},
    {"10", "10part", "10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA"},
    {"90", "90part", "90 - OUTROS - PARTILHA"},
    {"41", "41rep", "41 - NÃO TRIBUTADO - REPASSE"},
    {"60", "60rep", "60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE"},
    {"02", "02", "02 - Tributação monofásica própria sobre combustíveis"},
    {"15", "15", "15 - Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis"},
    {"53", "53", "53 - Tributação monofásica sobre combustíveis com recolhimento diferido"},
    {"61", "61", "61 - Tributação monofásica sobre combustíveis cobrada anteriormente"},
    {"01", "01", "01"},
    {"12", "12", "12"},
    {"13", "13", "13"},
    {"14", "14", "14"},
    {"21", "21", "21"},
    {"72", "72", "72"},
    {"73", "73", "73"},
    {"74", "74", "74"},
    {"20", "20part", "20"},
}};
static_assert(kCSTIcms.size() == static_cast<std::size_t>(TCSTIcms::cstPart20) + 1);

#define REVU_EVENTO_CODIGO(nome, codigo, descricao) std::string_view(codigo),
constexpr std::array<std::string_view, kTiposEventoCount> kEventoCodigos{REVU_TIPOS_EVENTO(REVU_EVENTO_CODIGO)};
#undef REVU_EVENTO_CODIGO
static_assert(static_cast<int>(TREVuTipoEvento::teCancVinculoPgto) + 1 == kTiposEventoCount);

std::size_t Ord(auto v) { return static_cast<std::size_t>(v); }

} // namespace

// --- Value to code --------------------------------------------------------------------------------

std::string TREVuTipoImpressaoToStr(TREVuTipoImpressao v) { return kTREVuTipoImpressao.ToStr(v); }
std::string TREVuTipoAmbienteToStr(TREVuTipoAmbiente v) { return kTREVuTipoAmbiente.ToStr(v); }
std::string TREVuProcessoEmissaoToStr(TREVuProcessoEmissao v) { return kTREVuProcessoEmissao.ToStr(v); }
std::string TREVuTipoEventoToStr(TREVuTipoEvento v) { return std::string(kEventoCodigos[Ord(v)]); }
std::string TModalToStr(TModal v) { return kTModal.ToStr(v); }
std::string TIndicadorToStr(TIndicador v) { return kTIndicador.ToStr(v); }
std::string TIndicadorExToStr(TIndicadorEx v) { return kTIndicadorEx.ToStr(v); }
std::string TTipoNFeToStr(TTipoNFe v) { return kTTipoNFe.ToStr(v); }
std::string TOrigemMercadoriaToStr(TOrigemMercadoria v) { return kTOrigemMercadoria.ToStr(v); }
std::string TCSTIcmsToStr(TCSTIcms v) { return std::string(kCSTIcms[Ord(v)].Escrito); }
std::string TCSOSNIcmsToStr(TCSOSNIcms v) { return kTCSOSNIcms.ToStr(v); }
std::string TCSTPisToStr(TCSTPis v) { return kTCSTPis.ToStr(v); }
std::string TCSTCofinsToStr(TCSTCofins v) { return kTCSTCofins.ToStr(v); }
std::string TTipoRodadoToStr(TTipoRodado v) { return kTTipoRodado.ToStr(v); }
std::string TTipoCarroceriaToStr(TTipoCarroceria v) { return kTTipoCarroceria.ToStr(v); }
std::string TtpIntegraToStr(TtpIntegra v) { return kTtpIntegra.ToStr(v); }
std::string TUnidTranspToStr(TUnidTransp v) { return kTUnidTransp.ToStr(v); }
std::string TUnidCargaToStr(TUnidCarga v) { return kTUnidCarga.ToStr(v); }
std::string TtpPropToStr(TtpProp v) { return kTtpProp.ToStr(v); }
std::string TUnidMedToStr(TUnidMed v) { return kTUnidMed.ToStr(v); }
std::string TTipoNavegacaoToStr(TTipoNavegacao v) { return kTTipoNavegacao.ToStr(v); }
std::string TindIEDestToStr(TindIEDest v) { return kTindIEDest.ToStr(v); }
std::string TRegTribISSQNToStr(TRegTribISSQN v) { return kTRegTribISSQN.ToStr(v); }
std::string TindIncentivoToStr(TindIncentivo v) { return kTindIncentivo.ToStr(v); }
std::string TtpEnteGovToStr(TtpEnteGov v) { return kTtpEnteGov.ToStr(v); }
std::string TtpOperGovToStr(TtpOperGov v) { return kTtpOperGov.ToStr(v); }
std::string TCSTIBSCBSToStr(TCSTIBSCBS v) { return kTCSTIBSCBS.ToStr(v); }
std::string TcCredPresToStr(TcCredPres v) { return kTcCredPres.ToStr(v); }
std::string TIndAceitacaoToStr(TIndAceitacao v) { return kTIndAceitacao.ToStr(v); }

// --- Code to value --------------------------------------------------------------------------------

TREVuTipoImpressao StrToTREVuTipoImpressao(std::string_view s) { return kTREVuTipoImpressao.StrTo(s); }
TREVuTipoAmbiente StrToTREVuTipoAmbiente(std::string_view s) { return kTREVuTipoAmbiente.StrTo(s); }
TREVuTipoEmissao StrToTREVuTipoEmissao(std::string_view s) { return kTREVuTipoEmissao.StrTo(s); }
TREVuProcessoEmissao StrToTREVuProcessoEmissao(std::string_view s) { return kTREVuProcessoEmissao.StrTo(s); }
TModal StrToTModal(std::string_view s) { return kTModal.StrTo(s); }
TIndicador StrToTIndicador(std::string_view s) { return kTIndicador.StrTo(s); }
TIndicadorEx StrToTIndicadorEx(std::string_view s) { return kTIndicadorEx.StrTo(s); }
TCSTIcms StrToTCSTIcms(std::string_view s)
{
    for (std::size_t i = 0; i < kCSTIcms.size(); ++i)
        if (kCSTIcms[i].Lido == s) return static_cast<TCSTIcms>(i);
    RaiseValorInvalido("TCSTIcms", s);
}
TTipoRodado StrToTTipoRodado(std::string_view s) { return kTTipoRodado.StrTo(s); }
TTipoCarroceria StrToTTipoCarroceria(std::string_view s) { return kTTipoCarroceria.StrTo(s); }
TUnidTransp StrToTUnidTransp(std::string_view s) { return kTUnidTransp.StrTo(s); }
TUnidCarga StrToTUnidCarga(std::string_view s) { return kTUnidCarga.StrTo(s); }
TtpProp StrToTtpProp(std::string_view s) { return kTtpProp.StrTo(s); }
TUnidMed StrToTUnidMed(std::string_view s) { return kTUnidMed.StrTo(s); }
TTipoNavegacao StrToTTipoNavegacao(std::string_view s) { return kTTipoNavegacao.StrTo(s); }
TindIEDest StrToTindIEDest(std::string_view s) { return kTindIEDest.StrTo(s); }
TtpEnteGov StrToTtpEnteGov(std::string_view s) { return kTtpEnteGov.StrTo(s); }
TtpOperGov StrToTtpOperGov(std::string_view s) { return kTtpOperGov.StrTo(s); }
TCSTIBSCBS StrToTCSTIBSCBS(std::string_view s) { return kTCSTIBSCBS.StrTo(s); }
TcCredPres StrToTcCredPres(std::string_view s) { return kTcCredPres.StrTo(s); }
TIndAceitacao StrToTIndAceitacao(std::string_view s) { return kTIndAceitacao.StrTo(s); }

// --- Further routines -----------------------------------------------------------------------------

std::string TCSTIcmsToDescricao(TCSTIcms v) { return std::string(kCSTIcms[Ord(v)].Descricao); }

std::string TCSOSNIcmsToGrupoICMSSN(TCSOSNIcms v)
{
    switch (v) {
    case TCSOSNIcms::csosnVazio: return "";
    case TCSOSNIcms::csosn101: return "101";
    case TCSOSNIcms::csosn102:
    case TCSOSNIcms::csosn103:
    case TCSOSNIcms::csosn300:
    case TCSOSNIcms::csosn400: return "102";
    case TCSOSNIcms::csosn201: return "201";
    case TCSOSNIcms::csosn202:
    case TCSOSNIcms::csosn203: return "202";
    case TCSOSNIcms::csosn500: return "500";
    case TCSOSNIcms::csosn900: return "900";
    }
    return "";
}
