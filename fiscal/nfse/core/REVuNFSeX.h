#pragma once
// The NFS-e component's part that the core relies on: the fiscal-document component with the NFS-e
// settings, the services table it loads for the municipality resolution, the provider it holds for
// the configured municipality (made by a provider factory; the core never names a provider), and
// the identifier of a note in file names. The operations that reach the web services build on it.

#include "fiscal/nfse/core/REVuNFSeXConfiguracoes.h"
#include "fiscal/nfse/core/REVuNFSeXProvider.h"

#include "fiscal/common/dfe/REVuDFe.h"

#include <memory>
#include <string>

namespace nfse {

class TNFSe;

class TREVuNFSeX : public TREVuDFe {
public:
    // The component with its settings (section "NFSe", services table "REVuNFSeXServicos") and no
    // provider. `segredos` as in TREVuDFe: the credentials of the issuer go to the INI through it.
    explicit TREVuNFSeX(crypto::TSecretStore* segredos = nullptr);
    ~TREVuNFSeX() override;

    TConfiguracoesNFSe& ConfiguracoesNFSe() noexcept { return m_configuracoes; }
    const TConfiguracoesNFSe& ConfiguracoesNFSe() const noexcept { return m_configuracoes; }
    // The selected provider; null when none is.
    IREVuNFSeXProvider* Provider() const noexcept { return m_provider.get(); }
    // Makes the provider for the settings as they stand; empty: the providers' registry
    // (ObterProvedorRegistrado).
    TFabricaProvedor FabricaProvedor;

    // "NFSe".
    std::string GetNomeModeloDFe() const override { return "NFSe"; }

    // Loads the services table into WebServices.Params when it is empty (the IniServicos file when
    // it exists, else the built-in table), then rebuilds the parameter store (the settings'
    // PIniParams) from those lines. Throws what loading throws.
    void LerCidades();
    // Releases the current provider and makes a new one through the factory (none when the factory
    // gives none); then the provider receives Arquivos.TabServicosExt, and the settings' Geral
    // receives its Autenticacao, the first 21 ServicosDisponibilizados flags and its
    // Particularidades. Throws what the factory throws (the component then has no provider).
    void SetProvider();
    // Sets Geral.Provedor, then Geral.Versao through its setter, and for a provider other than
    // proNenhum makes it (SetProvider).
    void SetProvedor(TnfseProvedor provedor, TVersaoNFSe versao);
    // The identifier of `nfse` in file names: with the national standard, the own API or a national
    // number (infNFSe.nNFSe), the digits of infNFSe.ID; otherwise (or when those are empty) the long
    // name of the note (Arquivos.NomeLongoNFSe) or its number followed by its series, the RPS's when
    // the note has no number yet. Throws EREVuNFSeException "Não foi informado o objeto TNFSe para
    // gerar a chave!" for a null `nfse`.
    std::string GetNumID(const TNFSe* nfse) const;

private:
    TConfiguracoesNFSe m_configuracoes;
    std::unique_ptr<IREVuNFSeXProvider> m_provider;
};

}  // namespace nfse
