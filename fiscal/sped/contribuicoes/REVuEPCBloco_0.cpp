#include "fiscal/sped/contribuicoes/REVuEPCBloco_0.h"

namespace contribuicoes {

namespace {

// True when a record of `lista` has `chave` in the field `campo` gives.
template <class TLista, class FCampo>
bool Localiza(const TLista& lista, std::string_view chave, FCampo campo)
{
    for (const auto& registro : lista)
        if (campo(registro) == chave) return true;
    return false;
}

} // namespace

bool TRegistro0150List::LocalizaRegistro(std::string_view key) const
{
    const std::size_t tamanho = key.size();
    return Localiza(*this, key, [tamanho](const TRegistro0150& r) -> const std::string& {
        return tamanho == 14 ? r.CNPJ : tamanho == 11 ? r.CPF : r.COD_PART;
    });
}

bool TRegistro0190List::LocalizaRegistro(std::string_view unid) const
{
    return Localiza(*this, unid, [](const TRegistro0190& r) -> const std::string& { return r.UNID; });
}

bool TRegistro0200List::LocalizaRegistro(std::string_view codItem) const
{
    return Localiza(*this, codItem, [](const TRegistro0200& r) -> const std::string& { return r.COD_ITEM; });
}

bool TRegistro0400List::LocalizaRegistro(std::string_view codNat) const
{
    return Localiza(*this, codNat, [](const TRegistro0400& r) -> const std::string& { return r.COD_NAT; });
}

bool TRegistro0500List::LocalizaRegistro(std::string_view codCta) const
{
    return Localiza(*this, codCta, [](const TRegistro0500& r) -> const std::string& { return r.COD_CTA; });
}

}  // namespace contribuicoes
