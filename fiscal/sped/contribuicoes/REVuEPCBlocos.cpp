#include "fiscal/sped/contribuicoes/REVuEPCBlocos.h"

#include "platform/rtl/Exception.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace contribuicoes {

namespace {

// The code of `value` in `codes`, indexed by the value's ordinal; an empty text outside the table.
template <class E, std::size_t N>
std::string Codigo(E value, const std::array<const char*, N>& codes)
{
    const int i = Ord(value);
    if (i < 0 || static_cast<std::size_t>(i) >= N) return {};
    return codes[static_cast<std::size_t>(i)];
}

// The same for the conversions that refuse a value outside the table, naming `tipo`.
template <class E, std::size_t N>
std::string CodigoOuRecusa(E value, const std::array<const char*, N>& codes, std::string_view tipo)
{
    const int i = Ord(value);
    if (i < 0 || static_cast<std::size_t>(i) >= N)
        throw Exception("Valor informado inválido para ser convertido em " + std::string(tipo));
    return codes[static_cast<std::size_t>(i)];
}

constexpr std::array<const char*, 2> kZeroUm{"0", "1"};
constexpr std::array<const char*, 2> kUmDois{"1", "2"};

// The two-digit codes of the PIS and COFINS situations, in member order, then the empty text.
constexpr std::array<const char*, 34> kCstPis{
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
    "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99", ""};

// The ICMS situations by their rule: sticmsNenhum, then eleven situations for each origin 0 to 8,
// then the Simples Nacional situations and the single-phase fuel taxation of origins 0, 1 and 2.
const std::array<std::string, 122>& CstIcmsCodigos()
{
    static const std::array<std::string, 122> codes = [] {
        std::array<std::string, 122> c{};
        constexpr std::array<const char*, 11> situacoes{"00", "10", "20", "30", "40", "41",
                                                        "50", "51", "60", "70", "90"};
        constexpr std::array<const char*, 22> finais{"101", "102", "103", "201", "202", "203", "300", "400",
                                                     "500", "900", "002", "015", "053", "061", "102", "115",
                                                     "153", "161", "202", "215", "253", "261"};
        std::size_t i = 1;
        for (int origem = 0; origem <= 8; ++origem)
            for (const char* s : situacoes) c[i++] = std::to_string(origem) + s;
        for (const char* s : finais) c[i++] = s;
        return c;
    }();
    return codes;
}

} // namespace

std::string CodVerToStr(TREVuVersaoLeiauteSPEDContribuicoes value)
{
    static constexpr std::array<const char*, 7> codes{"001", "002", "002", "003", "004", "005", "006"};
    return CodigoOuRecusa(value, codes, "TREVuCodVer");
}

std::string IndMovToStr(TREVuIndMov value) { return Codigo(value, kZeroUm); }

std::string TipoEscritToStr(TREVuTipoEscrit value) { return Codigo(value, kZeroUm); }

std::string IndSitEspToStr(TREVuIndSitEsp value)
{
    static constexpr std::array<const char*, 6> codes{"0", "1", "2", "3", "4", ""};
    return Codigo(value, codes);
}

std::string IndNatPJToStr(TREVuIndNatPJ value)
{
    static constexpr std::array<const char*, 7> codes{"00", "01", "02", "03", "04", "05", ""};
    return Codigo(value, codes);
}

std::string IndAtivToStr(TREVuIndAtiv value)
{
    static constexpr std::array<const char*, 6> codes{"0", "1", "2", "3", "4", "9"};
    return Codigo(value, codes);
}

std::string CodIncTribToStr(TREVuCodIncTrib value)
{
    static constexpr std::array<const char*, 3> codes{"1", "2", "3"};
    return Codigo(value, codes);
}

std::string IndAproCredToStr(TREVuIndAproCred value) { return Codigo(value, kUmDois); }

std::string CodTipoContToStr(TREVuCodTipoCont value) { return Codigo(value, kUmDois); }

std::string IndRegCumToStr(TREVuIndRegCum value)
{
    static constexpr std::array<const char*, 3> codes{"1", "2", "9"};
    return Codigo(value, codes);
}

std::string TipoItemToStr(TREVuTipoItem value)
{
    static constexpr std::array<const char*, 12> codes{"00", "01", "02", "03", "04", "05",
                                                       "06", "07", "08", "09", "10", "99"};
    return Codigo(value, codes);
}

std::string IndCodIncidenciaToStr(TREVuIndCodIncidencia value)
{
    static constexpr std::array<const char*, 13> codes{"",   "01", "02", "03", "04", "05", "06",
                                                       "07", "08", "09", "10", "11", "12"};
    return Codigo(value, codes);
}

std::string IndCTAToStr(TREVuIndCTA value)
{
    static constexpr std::array<const char*, 2> codes{"S", "A"};
    return Codigo(value, codes);
}

std::string NaturezaContaToStr(TREVuNaturezaConta value)
{
    static constexpr std::array<const char*, 6> codes{"01", "02", "03", "04", "05", "09"};
    return Codigo(value, codes);
}

std::string IndOperToStr(TREVuIndOper value) { return Codigo(value, kZeroUm); }

std::string IndEmitToStr(TREVuIndEmit value) { return Codigo(value, kZeroUm); }

std::string IndTipoOperToStr(TREVuIndTipoOper value) { return Codigo(value, kZeroUm); }

std::string EmitenteToStr(TREVuEmitente value) { return Codigo(value, kZeroUm); }

std::string IndPgtoToStr(TREVuIndPgto value, bool semPagamento2)
{
    static constexpr std::array<const char*, 4> codes{"0", "1", "9", ""};
    if (value == TREVuIndPgto::tpSemPagamento && semPagamento2) return "2";
    return Codigo(value, codes);
}

std::string CodSitToStr(TREVuCodSit value)
{
    static constexpr std::array<const char*, 9> codes{"00", "01", "02", "03", "04", "05", "06", "07", "08"};
    return Codigo(value, codes);
}

std::string IndFrtToStr(TREVuIndFrt value)
{
    static constexpr std::array<const char*, 7> codes{"0", "1", "2", "3", "4", "9", ""};
    return Codigo(value, codes);
}

std::string LocalExecServicoToStr(TREVuLocalExecServico value) { return Codigo(value, kZeroUm); }

std::string IndEscrituracaoToStr(TREVuIndEscrituracao value) { return Codigo(value, kUmDois); }

std::string DoctoImportaToStr(TREVuDoctoImporta value) { return Codigo(value, kZeroUm); }

std::string IndMovFisicaToStr(TREVuIndMovFisica value) { return Codigo(value, kZeroUm); }

std::string ApuracaoIPIToStr(TREVuApuracaoIPI value)
{
    static constexpr std::array<const char*, 3> codes{"0", "1", ""};
    return Codigo(value, codes);
}

std::string NaturezaFrtContratadoToStr(TREVuNaturezaFrtContratado value)
{
    static constexpr std::array<const char*, 7> codes{"0", "1", "2", "3", "4", "5", "9"};
    return Codigo(value, codes);
}

std::string IndRecToStr(TREVuIndRec value)
{
    static constexpr std::array<const char*, 10> codes{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return Codigo(value, codes);
}

std::string OrigemProcessoToStr(TREVuOrigemProcesso value)
{
    static constexpr std::array<const char*, 4> codes{"1", "3", "9", ""};
    return Codigo(value, codes);
}

std::string NatBcCredToStr(TREVuNatBcCred value)
{
    static constexpr std::array<const char*, 19> codes{"",   "01", "02", "03", "04", "05", "06",
                                                       "07", "08", "09", "10", "11", "12", "13",
                                                       "14", "15", "16", "17", "18"};
    return Codigo(value, codes);
}

std::string IndOrigCredToStr(TREVuIndOrigCred value)
{
    static constexpr std::array<const char*, 3> codes{"0", "1", ""};
    return Codigo(value, codes);
}

std::string IdentBemImobToStr(TREVuIdentBemImob value)
{
    static constexpr std::array<const char*, 6> codes{"01", "03", "04", "05", "06", "99"};
    return Codigo(value, codes);
}

std::string IndUtilBemImobToStr(TREVuIndUtilBemImob value)
{
    static constexpr std::array<const char*, 4> codes{"1", "2", "3", "9"};
    return Codigo(value, codes);
}

std::string IndNrParcToStr(TREVuIndNrParc value)
{
    static constexpr std::array<const char*, 6> codes{"1", "2", "3", "4", "5", "9"};
    return Codigo(value, codes);
}

std::string IndTpOperacaoReceitaToStr(TREVuIndTpOperacaoReceita value)
{
    static constexpr std::array<const char*, 3> codes{"0", "1", "2"};
    return Codigo(value, codes);
}

std::string Ind_RecToStr(TREVuInd_Rec value)
{
    static constexpr std::array<const char*, 6> codes{"01", "02", "03", "04", "05", "99"};
    return Codigo(value, codes);
}

std::string IndNatRetFonteToStr(TREVuIndNatRetFonte value)
{
    static constexpr std::array<const char*, 6> codes{"01", "02", "03", "04", "05", "99"};
    return Codigo(value, codes);
}

std::string IndOrigemDiversasToStr(TREVuIndOrigemDiversas value)
{
    static constexpr std::array<const char*, 5> codes{"01", "02", "03", "04", "99"};
    return Codigo(value, codes);
}

std::string IndNatDeducaoToStr(TREVuIndNatDeducao value) { return Codigo(value, kZeroUm); }

std::string CodCredToStr(TREVuCodCred value)
{
    static constexpr std::array<const char*, 26> codes{"101", "102", "103", "104", "105", "106", "108",
                                                       "109", "199", "201", "202", "203", "204", "205",
                                                       "206", "208", "299", "301", "302", "303", "304",
                                                       "305", "306", "307", "308", "399"};
    return Codigo(value, codes);
}

std::string IndCredOriToStr(TREVuIndCredOri value) { return Codigo(value, kZeroUm); }

std::string IndDescCredToStr(TREVuIndDescCred value) { return Codigo(value, kZeroUm); }

std::string IndAJToStr(TREVuIndAJ value) { return Codigo(value, kZeroUm); }

std::string CodAjToStr(TREVuCodAj value)
{
    static constexpr std::array<const char*, 13> codes{"01", "02", "03", "04", "05", "06", "07",
                                                       "08", "09", "10", "11", "12", "25"};
    return CodigoOuRecusa(value, codes, "TREVuCodAj");
}

std::string CodContToStr(TREVuCodCont value)
{
    static constexpr std::array<const char*, 14> codes{"01", "02", "03", "04", "31", "32", "51",
                                                       "52", "53", "54", "70", "71", "72", "99"};
    return CodigoOuRecusa(value, codes, "TREVuCodCont");
}

std::string IndTipCoopToStr(TREVuIndTipCoop value)
{
    static constexpr std::array<const char*, 7> codes{"01", "02", "03", "04", "05", "06", "99"};
    return CodigoOuRecusa(value, codes, "TREVuIndTipCoop");
}

std::string NatCredDescToStr(TREVuNatCredDesc value)
{
    static constexpr std::array<const char*, 4> codes{"01", "02", "03", "04"};
    return Codigo(value, codes);
}

std::string TabCodAjBaseCalcContribToStr(TREVuTabCodAjBaseCalcContrib value)
{
    static constexpr std::array<const char*, 6> codes{"01", "02", "21", "25", "41", "42"};
    return CodigoOuRecusa(value, codes, "TREVuTabCodAjBaseCalcContrib");
}

std::string IndicadorApropAjusteToStr(TREVuIndicadorApropAjuste value)
{
    static constexpr std::array<const char*, 3> codes{"01", "02", "03"};
    return CodigoOuRecusa(value, codes, "TREVuIndicadorApropAjuste");
}

std::string CodSitFToStr(TREVuCodSitF value)
{
    static constexpr std::array<const char*, 3> codes{"00", "02", "99"};
    return CodigoOuRecusa(value, codes, "TREVuCodSitF");
}

std::string CstPisToStr(TREVuCstPis value) { return Codigo(value, kCstPis); }

std::string CstCofinsToStr(TREVuCstCofins value) { return Codigo(value, kCstPis); }

std::string CstPisCofinsToStr(TREVuCstPisCofins value)
{
    static constexpr std::array<const char*, 8> codes{"01", "06", "07", "08", "09", "49", "99", ""};
    return Codigo(value, codes);
}

std::string CstIpiToStr(TREVuCstIpi value)
{
    static constexpr std::array<const char*, 15> codes{"00", "01", "02", "03", "04", "05", "49", "50",
                                                       "51", "52", "53", "54", "55", "99", ""};
    return Codigo(value, codes);
}

std::string CstIcmsToStr(TREVuCstIcms value)
{
    const auto& codes = CstIcmsCodigos();
    const int i = Ord(value);
    if (i < 0 || static_cast<std::size_t>(i) >= codes.size()) return {};
    return codes[static_cast<std::size_t>(i)];
}

}  // namespace contribuicoes
