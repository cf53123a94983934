#include "fiscal/common/dfe/dfeConversao.h"

#include "fiscal/common/dfe/REVuTiposEventoTabela.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <utility>
#include <vector>

REVU_DFE_LENIENTE(TREVuTipoImpressao, TpImpToStr, StrToTpImp,
    {tiSemGeracao, "0"}, {tiRetrato, "1"}, {tiPaisagem, "2"}, {tiSimplificado, "3"}, {tiNFCe, "4"},
    {tiMsgEletronica, "5"})
REVU_DFE_LENIENTE(TREVuTipoEmissao, TpEmisDFeToStr, StrToTpEmisDFe,
    {teNormal, "1"}, {teContingencia, "2"}, {teSCAN, "3"}, {teDPEC, "4"}, {teFSDA, "5"}, {teSVCAN, "6"},
    {teSVCRS, "7"}, {teSVCSP, "8"}, {teOffLine, "9"})
REVU_DFE_LENIENTE(TREVuTipoAmbiente, TpAmbToStr, StrToTpAmb, {taProducao, "1"}, {taHomologacao, "2"})
REVU_DFE_LENIENTE(TREVuProcessoEmissao, ProcEmiDFeToStr, StrToProcEmiDFe,
    {peAplicativoContribuinte, "0"}, {peAvulsaFisco, "1"}, {peAvulsaContribuinte, "2"},
    {peContribuinteAplicativoFisco, "3"}, {peProvedorAssinaturaAutorizacao, "4"})
REVU_DFE_LENIENTE(TOrigemMercadoria, OrigToStr, StrToOrig,
    {oeNacional, "0"}, {oeEstrangeiraImportacaoDireta, "1"}, {oeEstrangeiraAdquiridaBrasil, "2"},
    {oeNacionalConteudoImportacaoSuperior40, "3"}, {oeNacionalProcessosBasicos, "4"},
    {oeNacionalConteudoImportacaoInferiorIgual40, "5"}, {oeEstrangeiraImportacaoDiretaSemSimilar, "6"},
    {oeEstrangeiraAdquiridaBrasilSemSimilar, "7"}, {oeNacionalConteudoImportacaoSuperior70, "8"},
    {oeReservadoParaUsoFuturo, "9"}, {oeVazio, ""})
REVU_DFE_LENIENTE(TCSOSNIcms, CSOSNIcmsToStr, StrToCSOSNIcms,
    {csosnVazio, ""}, {csosn101, "101"}, {csosn102, "102"}, {csosn103, "103"}, {csosn201, "201"},
    {csosn202, "202"}, {csosn203, "203"}, {csosn300, "300"}, {csosn400, "400"}, {csosn500, "500"},
    {csosn900, "900"})
// The CST table writes the variants with the code of their base CST and reads each from its own
// code, so it has a written and a read column over the same 26 values.
namespace {
struct TCSTLinha {
    TCSTIcms Valor;
    std::string_view Escrito;
    std::string_view Lido;
};
constexpr std::array<TCSTLinha, 26> kCSTICMS{{
    {TCSTIcms::cstVazio, "", ""}, {TCSTIcms::cst00, "00", "00"}, {TCSTIcms::cst10, "10", "10"},
    {TCSTIcms::cst20, "20", "20"}, {TCSTIcms::cst30, "30", "30"}, {TCSTIcms::cst40, "40", "40"},
    {TCSTIcms::cst41, "41", "41"}, {TCSTIcms::cst45, "45", "45"}, {TCSTIcms::cst50, "50", "50"},
    {TCSTIcms::cst51, "51", "51"}, {TCSTIcms::cst60, "60", "60"}, {TCSTIcms::cst70, "70", "70"},
    {TCSTIcms::cst80, "80", "80"}, {TCSTIcms::cst81, "81", "81"}, {TCSTIcms::cst90, "90", "90"},
    {TCSTIcms::cstICMSOutraUF, "90", "91"}, {TCSTIcms::cstICMSSN, "SN", "SN"},
    {TCSTIcms::cstPart10, "10", "10part"}, {TCSTIcms::cstPart90, "90", "90part"},
    {TCSTIcms::cstRep41, "41", "41rep"}, {TCSTIcms::cstRep60, "60", "60rep"},
    {TCSTIcms::cst02, "02", "02"}, {TCSTIcms::cst15, "15", "15"}, {TCSTIcms::cst53, "53", "53"},
    {TCSTIcms::cst61, "61", "61"}, {TCSTIcms::cstPart20, "20", "20part"},
}};

template <std::string_view TCSTLinha::*Coluna>
constexpr std::array<std::string_view, 26> ColunaCST()
{
    std::array<std::string_view, 26> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = kCSTICMS[i].*Coluna;
    return out;
}

constexpr std::array<int, 26> ValoresCST()
{
    std::array<int, 26> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int>(kCSTICMS[i].Valor);
    return out;
}

constexpr auto kCSTEscritos = ColunaCST<&TCSTLinha::Escrito>();
constexpr auto kCSTLidos = ColunaCST<&TCSTLinha::Lido>();
constexpr auto kCSTValores = ValoresCST();
} // namespace

std::string CSTICMSToStr(TCSTIcms v) { return DfeEnumeradoToStr(static_cast<int>(v), kCSTEscritos, kCSTValores); }

TCSTIcms StrToCSTICMS(bool& ok, std::string_view s)
{
    return static_cast<TCSTIcms>(DfeStrToEnumerado(ok, s, kCSTLidos, kCSTValores));
}

REVU_DFE_LENIENTE(TCSTPis, CSTPISDFeToStr, StrToCSTPISDFe,
    {pis01, "01"}, {pis02, "02"}, {pis03, "03"}, {pis04, "04"}, {pis05, "05"}, {pis06, "06"}, {pis07, "07"},
    {pis08, "08"}, {pis09, "09"}, {pis49, "49"}, {pis50, "50"}, {pis51, "51"}, {pis52, "52"}, {pis53, "53"},
    {pis54, "54"}, {pis55, "55"}, {pis56, "56"}, {pis60, "60"}, {pis61, "61"}, {pis62, "62"}, {pis63, "63"},
    {pis64, "64"}, {pis65, "65"}, {pis66, "66"}, {pis67, "67"}, {pis70, "70"}, {pis71, "71"}, {pis72, "72"},
    {pis73, "73"}, {pis74, "74"}, {pis75, "75"}, {pis98, "98"}, {pis99, "99"})
REVU_DFE_LENIENTE(TCSTCofins, CSTCOFINSToStr, StrToCSTCOFINS,
    {cof01, "01"}, {cof02, "02"}, {cof03, "03"}, {cof04, "04"}, {cof05, "05"}, {cof06, "06"}, {cof07, "07"},
    {cof08, "08"}, {cof09, "09"}, {cof49, "49"}, {cof50, "50"}, {cof51, "51"}, {cof52, "52"}, {cof53, "53"},
    {cof54, "54"}, {cof55, "55"}, {cof56, "56"}, {cof60, "60"}, {cof61, "61"}, {cof62, "62"}, {cof63, "63"},
    {cof64, "64"}, {cof65, "65"}, {cof66, "66"}, {cof67, "67"}, {cof70, "70"}, {cof71, "71"}, {cof72, "72"},
    {cof73, "73"}, {cof74, "74"}, {cof75, "75"}, {cof98, "98"}, {cof99, "99"})
REVU_DFE_LENIENTE(TTipoRodado, TpRodadoToStr, StrToTpRodado,
    {trNaoAplicavel, "00"}, {trTruck, "01"}, {trToco, "02"}, {trCavaloMecanico, "03"}, {trVAN, "04"},
    {trUtilitario, "05"}, {trOutros, "06"})
REVU_DFE_LENIENTE(TTipoCarroceria, TpCarroceriaToStr, StrToTpCarroceria,
    {tcNaoAplicavel, "00"}, {tcAberta, "01"}, {tcFechada, "02"}, {tcGraneleira, "03"}, {tcPortaContainer, "04"},
    {tcSider, "05"})
REVU_DFE_LENIENTE(TRegTribISSQN, RegTribISSQNToStr, StrToRegTribISSQN,
    {RTISSNenhum, "0"}, {RTISSMicroempresaMunicipal, "1"}, {RTISSEstimativa, "2"},
    {RTISSSociedadeProfissionais, "3"}, {RTISSCooperativa, "4"}, {RTISSMEI, "5"}, {RTISSMEEPP, "6"})
REVU_DFE_LENIENTE(TUnidTransp, UnidTranspToStr, StrToUnidTransp,
    {utRodoTracao, "1"}, {utRodoReboque, "2"}, {utNavio, "3"}, {utBalsa, "4"}, {utAeronave, "5"},
    {utVagao, "6"}, {utOutros, "7"})
REVU_DFE_LENIENTE(TUnidCarga, UnidCargaToStr, StrToUnidCarga,
    {ucContainer, "1"}, {ucULD, "2"}, {ucPallet, "3"}, {ucOutros, "4"})
REVU_DFE_LENIENTE(TindIEDest, IndIEDestToStr, StrToIndIEDest,
    {inContribuinte, "1"}, {inIsento, "2"}, {inNaoContribuinte, "9"})
REVU_DFE_LENIENTE(TindIncentivo, IndIncentivoToStr, StrToIndIncentivo, {iiSim, "1"}, {iiNao, "2"})
REVU_DFE_LENIENTE(TtpProp, TpPropToStr, StrToTpProp,
    {tpTACAgregado, "0"}, {tpTACIndependente, "1"}, {tpOutros, "2"})
REVU_DFE_LENIENTE(TUnidMed, UnidMedToStr, StrToUnidMed,
    {uM3, "00"}, {uKG, "01"}, {uTON, "02"}, {uUNIDADE, "03"}, {uLITROS, "04"}, {uMMBTU, "05"})
REVU_DFE_LENIENTE(TModal, TpModalToStr, StrToTpModal,
    {mdRodoviario, "01"}, {mdAereo, "02"}, {mdAquaviario, "03"}, {mdFerroviario, "04"}, {mdDutoviario, "05"},
    {mdMultimodal, "06"})
REVU_DFE_LENIENTE(TTipoNavegacao, TpNavegacaoToStr, StrToTpNavegacao, {tnInterior, "0"}, {tnCabotagem, "1"})
REVU_DFE_LENIENTE(TtpIntegra, TpIntegraToStr, StrToTpIntegra,
    {tiNaoInformado, ""}, {tiPagIntegrado, "1"}, {tiPagNaoIntegrado, "2"})
REVU_DFE_LENIENTE(TIndicador, IndicadorToStr, StrToIndicador, {tiSim, "1"}, {tiNao, "0"})
REVU_DFE_LENIENTE(TIndicadorEx, IndicadorExToStr, StrToIndicadorEx, {tieNenhum, ""}, {tieSim, "1"}, {tieNao, "0"})
REVU_DFE_LENIENTE(TTipoNFe, TpNFToStr, StrToTpNF, {tnEntrada, "0"}, {tnSaida, "1"})

namespace {
constexpr auto TabelaSituacaoDFe()
{
    using enum TSituacaoDFe;
    return Leniente<TSituacaoDFe>({{snAutorizado, "1"}, {snDenegado, "2"}, {snCancelado, "3"}, {snEncerrado, "4"}});
}
} // namespace

TSituacaoDFe StrToSituacaoDFe(bool& ok, std::string_view s) { return TabelaSituacaoDFe().StrTo(ok, s); }

// --- State codes ----------------------------------------------------------------------------------

namespace {
constexpr std::array<std::pair<std::string_view, int>, 27> kUFs{{
    {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53}, {"ES", 32}, {"GO", 52},
    {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
    {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17},
}};
} // namespace

int UFtoCUF(std::string_view uf)
{
    for (const auto& [sigla, codigo] : kUFs)
        if (sigla == uf) return codigo;
    return -1;
}

std::string CUFtoUF(int cuf)
{
    for (const auto& [sigla, codigo] : kUFs)
        if (codigo == cuf) return std::string(sigla);
    return "";
}

// --- Events ---------------------------------------------------------------------------------------

std::string TpEventoDFeToStr(TREVuTipoEvento v) { return TREVuTipoEventoToStr(v); }

std::string TpEventoToDescStr(TREVuTipoEvento v)
{
#define REVU_EVENTO_DESCRICAO(nome, codigo, descricao) std::string_view(descricao),
    static constexpr std::array<std::string_view, kTiposEventoCount> kDescricoes{
        REVU_TIPOS_EVENTO(REVU_EVENTO_DESCRICAO)};
#undef REVU_EVENTO_DESCRICAO
    return std::string(kDescricoes[static_cast<std::size_t>(v)]);
}

// --- Schema names ---------------------------------------------------------------------------------

TSchemaDFe StrToSchemaDFe(std::string_view s)
{
    static constexpr std::array<std::string_view, 16> kNomes{
        "schresNFe", "schresEvento", "schprocNFe", "schprocEventoNFe", "schresCTe", "schprocCTe",
        "schprocCTeOS", "schprocEventoCTe", "schresMDFe", "schprocMDFe", "schprocEventoMDFe", "schresBPe",
        "schprocBPe", "schprocEventoBPe", "schprocGTVe", "schprocCTeSimp"};
    static_assert(kNomes.size() == static_cast<std::size_t>(TSchemaDFe::schprocCTeSimp) + 1);

    std::string nome(s.substr(0, s.find('_')));
    if (nome.compare(0, 3, "sch") != 0) nome = "sch" + nome;
    for (std::size_t i = 0; i < kNomes.size(); ++i)
        if (SameText(kNomes[i], nome)) return static_cast<TSchemaDFe>(i);
    throw Exception("\"" + nome + "\" não é um valor TSchemaDFe válido.");
}

// --- Event-code reader registry -------------------------------------------------------------------

namespace {
std::vector<TStrToTpEventoDFe>& Registro()
{
    static std::vector<TStrToTpEventoDFe> registro;
    return registro;
}
} // namespace

void RegisterStrToTpEventoDFe(TStrToTpEvento reader, std::string_view nomeDFe)
{
    const std::string nome = UpperCase(nomeDFe);
    for (const auto& r : Registro())
        if (r.NomeDFe == nome) return;
    Registro().push_back({reader, nome});
}

TREVuTipoEvento StrToTpEventoDFe(bool& ok, std::string_view s, std::string_view nomeDFe)
{
    // A name with no reader reports not found instead of leaving `ok` as it was.
    ok = false;
    TREVuTipoEvento result = TREVuTipoEvento::teNaoMapeado;
    const std::string nome = UpperCase(nomeDFe);
    for (const auto& r : Registro())
        if (r.NomeDFe == nome && r.StrToTpEventoMethod) result = r.StrToTpEventoMethod(ok, s);
    return result;
}

void ClearStrToTpEventoDFe() { Registro().clear(); }
