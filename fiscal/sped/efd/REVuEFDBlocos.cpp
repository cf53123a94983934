#include "fiscal/sped/efd/REVuEFDBlocos.h"

#include <array>
#include <cstddef>

namespace {

// The code of `value` in `codes`, indexed by the value's ordinal; an empty text outside the table.
template <class E, std::size_t N>
std::string Codigo(E value, const std::array<const char*, N>& codes)
{
    const int i = Ord(value);
    if (i < 0 || static_cast<std::size_t>(i) >= N) return {};
    return codes[static_cast<std::size_t>(i)];
}

// `n` filled on the left with "0" to `digitos` digits.
std::string ComZeros(int n, int digitos)
{
    std::string texto = std::to_string(n);
    if (static_cast<int>(texto.size()) < digitos) texto.insert(0, static_cast<std::size_t>(digitos) - texto.size(), '0');
    return texto;
}

// The ordinal in `digitos` digits; an empty text for a value below 0 or from `limite` on.
template <class E>
std::string OrdinalComDigitos(E value, int limite, int digitos)
{
    const int i = Ord(value);
    if (i < 0 || i >= limite) return {};
    return ComZeros(i, digitos);
}

} // namespace

std::string IndPerfilToStr(TREVuIndPerfil value)
{
    static constexpr std::array<const char*, 5> codes{"A", "B", "C", "D", ""};
    return Codigo(value, codes);
}

std::string VersaoLeiauteSPEDFiscalToStr(TREVuVersaoLeiauteSPEDFiscal value)
{
    const int i = Ord(value);
    if (i < 0 || i > Ord(TREVuVersaoLeiauteSPEDFiscal::vlVersao119)) return {};
    return ComZeros(i + 1, 3);
}

std::string TipoItemToStr(TREVuTipoItem value)
{
    if (value == TREVuTipoItem::tiOutras) return "99";
    return OrdinalComDigitos(value, Ord(TREVuTipoItem::tiOutras), 2);
}

std::string IndOperToStr(TREVuIndOper value) { return OrdinalComDigitos(value, 2, 1); }

std::string IndEmitToStr(TREVuIndEmit value) { return OrdinalComDigitos(value, 2, 1); }

std::string IndTipoOperacaoSTToStr(TREVuIndTipoOperacaoST value) { return OrdinalComDigitos(value, 3, 1); }

std::string CodSitToStr(TREVuCodSit value)
{
    return OrdinalComDigitos(value, Ord(TREVuCodSit::sdRegimeEspecNEsp) + 1, 2);
}

std::string MovimentoBensToStr(TREVuMovimentoBens value)
{
    static constexpr std::array<const char*, 9> codes{"SI", "IM", "IA", "CI", "MC", "BA", "AT", "PE", "OT"};
    return Codigo(value, codes);
}

std::string GrupoTensaoToStr(TREVuGrupoTensao value)
{
    if (value == TREVuGrupoTensao::gtNenhum) return {};
    return OrdinalComDigitos(value, Ord(TREVuGrupoTensao::gtB4b) + 1, 2);
}

int TpLigacaoToInt(TREVuTpLigacao value)
{
    const int i = Ord(value);
    return i >= 1 && i <= 3 ? i : 0;
}

std::string IndicadorDeducaoToStr(TREVuIndicadorDeducao value)
{
    static constexpr std::array<const char*, 4> codes{"0", "1", "2", "9"};
    return Codigo(value, codes);
}

std::string IndicadorProcessoToStr(TREVuIndicadorProcesso value)
{
    static constexpr std::array<const char*, 4> codes{"0", "1", "2", "9"};
    return Codigo(value, codes);
}

std::string IndicadorObrigacaoToStr(TREVuIndicadorObrigacao value) { return OrdinalComDigitos(value, 3, 1); }

std::string FinalidadeEmissaoDocumentoEletronicoToStr(TREVuFinalidadeEmissaoDocumentoEletronico value)
{
    static constexpr std::array<const char*, 4> codes{"", "1", "2", "3"};
    const int i = Ord(value);
    if (i < 0 || i >= static_cast<int>(codes.size()))
        throw EREVuSPEDFiscalException("TREVuFinalidadeEmissaoDocumentoEletronico com valor inválido.");
    return codes[static_cast<std::size_t>(i)];
}

int IndicadorDestinatarioAcessanteToInt(TREVuIndicadorDestinatarioAcessante value)
{
    static constexpr std::array<int, 3> codes{1, 2, 9};
    const int i = Ord(value);
    if (i < 0 || i >= static_cast<int>(codes.size()))
        throw EREVuSPEDFiscalException("TREVuIndicadorDestinatarioAcessante com valor inválido.");
    return codes[static_cast<std::size_t>(i)];
}

std::string FinEmissaoFaturaEletronicaToStr(TREVuFinEmissaoFaturaEletronica value)
{
    static constexpr std::array<const char*, 4> codes{"", "0", "3", "4"};
    const int i = Ord(value);
    if (i < 0 || i >= static_cast<int>(codes.size()))
        throw EREVuSPEDFiscalException("TREVuFinEmissaoFaturaEletronica com valor inválido");
    return codes[static_cast<std::size_t>(i)];
}

std::string TipoFaturamentoDocumentoEletronicoToStr(TREVuTipoFaturamentoDocumentoEletronico value)
{
    return OrdinalComDigitos(value, 3, 1);
}

std::string IndicadorFormaPagtoToStr(TREVuIndicadorFormaPagto value) { return OrdinalComDigitos(value, 2, 1); }

std::string CodMotResToStr(TREVuCodMotRes value)
{
    const int i = Ord(value);
    if ((i >= 1 && i <= 6) || i == 9) return std::to_string(i);
    return {};
}
