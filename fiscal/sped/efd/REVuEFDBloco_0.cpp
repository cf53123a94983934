#include "fiscal/sped/efd/REVuEFDBloco_0.h"

#include "platform/rtl/SysUtils.h"

namespace {

// True when a record of `lista` has `chave` in the field `campo` gives.
template <class TLista, class FCampo>
bool Localiza(const TLista& lista, std::string_view chave, FCampo campo)
{
    for (const auto& registro : lista)
        if (campo(registro) == chave) return true;
    return false;
}

// The 1-based position, as text, of the first record whose field `campo` is `chave`; "" when none.
template <class TLista, class FCampo>
std::string Posicao(const TLista& lista, std::string_view chave, FCampo campo)
{
    int posicao = 0;
    for (const auto& registro : lista) {
        ++posicao;
        if (campo(registro) == chave) return IntToStr(posicao);
    }
    return {};
}

} // namespace

bool TRegistro0150List::LocalizaRegistro(std::string_view key) const
{
    const int tamanho = Length(key);
    return Localiza(*this, key, [tamanho](const TRegistro0150& r) -> const std::string& {
        return tamanho == 14 ? r.CNPJ : tamanho == 11 ? r.CPF : r.COD_PART;
    });
}

bool TRegistro0190List::LocalizaRegistro(std::string_view unid) const
{
    return Localiza(*this, unid, [](const TRegistro0190& r) -> const std::string& { return r.UNID; });
}

bool TRegistro0206List::LocalizaRegistro(std::string_view codComb) const
{
    return Localiza(*this, codComb, [](const TRegistro0206& r) -> const std::string& { return r.COD_COMB; });
}

bool TRegistro0200List::LocalizaRegistro(std::string_view codItem) const
{
    return Localiza(*this, codItem, [](const TRegistro0200& r) -> const std::string& { return r.COD_ITEM; });
}

bool TRegistro0300List::LocalizaRegistro(std::string_view codIndBem) const
{
    return Localiza(*this, codIndBem, [](const TRegistro0300& r) -> const std::string& { return r.COD_IND_BEM; });
}

bool TRegistro0400List::LocalizaRegistro(std::string_view codNat) const
{
    return Localiza(*this, codNat, [](const TRegistro0400& r) -> const std::string& { return r.COD_NAT; });
}

bool TRegistro0450List::LocalizaRegistro(std::string_view codInf) const
{
    return Localiza(*this, codInf, [](const TRegistro0450& r) -> const std::string& { return r.COD_INF; });
}

std::string TRegistro0450List::LocalizaRegistro(std::string_view aValue, bool aBuscaTxt) const
{
    return Posicao(*this, aValue,
                   [aBuscaTxt](const TRegistro0450& r) -> const std::string& { return aBuscaTxt ? r.TXT : r.COD_INF; });
}

bool TRegistro0460List::LocalizaRegistro(std::string_view codObs) const
{
    return Localiza(*this, codObs, [](const TRegistro0460& r) -> const std::string& { return r.COD_OBS; });
}

std::string TRegistro0460List::LocalizaRegistro(std::string_view aValue, bool aBuscaTxt) const
{
    return Posicao(*this, aValue,
                   [aBuscaTxt](const TRegistro0460& r) -> const std::string& { return aBuscaTxt ? r.TXT : r.COD_OBS; });
}
