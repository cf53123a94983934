#include "payments/boleto/layouts/REVuBancoClassTable.h"

#include <array>
#include <string>

namespace {

// Built on first use, so banks registering while the program starts find it ready.
std::array<TREVuBancoClassFactory, kTipoCobrancaCount>& Tabela() {
    static std::array<TREVuBancoClassFactory, kTipoCobrancaCount> tabela;
    return tabela;
}

std::size_t Indice(TREVuTipoCobranca tipo) {
    const auto i = static_cast<std::size_t>(tipo);
    if (i >= Tabela().size()) throw EREVuBoleto("Tipo de cobrança desconhecido: " + std::to_string(i));
    return i;
}

}  // namespace

TREVuBancoClassFactory RegistrarBancoClass(std::initializer_list<TREVuTipoCobranca> tipos,
                                           TREVuBancoClassFactory factory) {
    TREVuBancoClassFactory anterior;
    bool primeiro = true;
    for (TREVuTipoCobranca tipo : tipos) {
        auto& linha = Tabela()[Indice(tipo)];
        if (primeiro) anterior = linha;
        primeiro = false;
        linha = factory;
    }
    return anterior;
}

bool BancoClassRegistrado(TREVuTipoCobranca tipo) { return static_cast<bool>(Tabela()[Indice(tipo)]); }

std::unique_ptr<TREVuBancoClass> CriarBancoClass(TREVuTipoCobranca tipo, TREVuBanco& owner) {
    const auto& factory = Tabela()[Indice(tipo)];
    if (factory) return factory(owner);
    return std::make_unique<TREVuBancoClass>(owner);
}
