#pragma once
// The contract between the NFS-e core and a municipal provider: the interface the component, the
// list of notes and the XML bases call (IREVuNFSeXProvider), and the provider base that owns the
// five parameter records, gives them their defaults, loads the addresses and parameters of the
// municipality from the services table, and converts the provider-coded fields with the base
// tables (a provider replaces the tables it codes differently). The core never asks which provider
// it has: providers are made by the factory the component is given or the registry below.

#include "fiscal/nfse/core/REVuNFSeXConversao.h"
#include "fiscal/nfse/core/REVuNFSeXParametros.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TMemIniFile;

namespace nfse {

class TNFSe;
class TREVuNFSeX;

class IREVuNFSeXProvider {
public:
    virtual ~IREVuNFSeXProvider() = default;

    // The parameter records, owned by the provider.
    virtual TConfigGeral& ConfigGeral() = 0;
    virtual TConfigWebServices& ConfigWebServices() = 0;
    virtual TConfigMsgDados& ConfigMsgDados() = 0;
    virtual TConfigAssinar& ConfigAssinar() = 0;
    virtual TConfigSchemas& ConfigSchemas() = 0;

    // Whether the provider implements layout version `v`.
    virtual bool SuportaVersao(TVersaoNFSe v) const = 0;
    // Tells the provider the layout version to use.
    virtual void AlteraVersao(TVersaoNFSe v) = 0;

    // The RPS or DPS message of `nfse` into `xmlRps`, the writer's warnings into `alertas`; true
    // when a message was made.
    virtual bool GerarXml(TNFSe& nfse, std::string& xmlRps, std::string& alertas) = 0;
    // Fills `nfse` from the XML text (or file name) `xml`: true on success, the kind read in
    // `tipo`, the treated text in `xmlTratado`.
    virtual bool LerXML(const std::string& xml, TNFSe& nfse, TtpXML& tipo, std::string& xmlTratado) = 0;
    // The INI interchange text of `nfse`.
    virtual std::string GerarIni(TNFSe& nfse) = 0;
    // Fills `nfse` from INI text (or a file name); true on success.
    virtual bool LerIni(const std::string& ini, TNFSe& nfse) = 0;

    // The provider-coded fields: ToStr gives the provider's code ("" for a value without one); StrTo
    // reads a code (letter case ignored) and gives the first value with `ok` false for a text that
    // is no code, the empty text included. The description operations give the Portuguese text.
    virtual std::string SimNaoToStr(TnfseSimNao v) = 0;
    virtual TnfseSimNao StrToSimNao(bool& ok, std::string_view s) = 0;
    virtual std::string SimNaoOpcToStr(TnfseSimNaoOpc v) = 0;
    virtual TnfseSimNaoOpc StrToSimNaoOpc(bool& ok, std::string_view s) = 0;
    virtual std::string SituacaoLoteRpsToStr(TSituacaoLoteRps v) = 0;
    virtual TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, std::string_view s) = 0;
    virtual std::string SituacaoTributariaToStr(TnfseSituacaoTributaria v) = 0;
    virtual TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s) = 0;
    virtual std::string SituacaoTribToStr(TSituacaoTrib v) = 0;
    virtual TSituacaoTrib StrToSituacaoTrib(bool& ok, std::string_view s) = 0;
    virtual std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao v) = 0;
    virtual TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) = 0;
    virtual std::string ResponsavelRetencaoToStr(TnfseResponsavelRetencao v) = 0;
    virtual TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok, std::string_view s) = 0;
    virtual std::string TipoPessoaToStr(TTipoPessoa v) = 0;
    virtual TTipoPessoa StrToTipoPessoa(bool& ok, std::string_view s) = 0;
    virtual std::string ExigibilidadeISSToStr(TnfseExigibilidadeISS v) = 0;
    virtual TnfseExigibilidadeISS StrToExigibilidadeISS(bool& ok, std::string_view s) = 0;
    virtual std::string TipoRPSToStr(TTipoRPS v) = 0;
    virtual TTipoRPS StrToTipoRPS(bool& ok, std::string_view s) = 0;
    virtual std::string TributacaoToStr(TTributacao v) = 0;
    virtual TTributacao StrToTributacao(bool& ok, std::string_view s) = 0;
    virtual std::string TipoDeducaoToStr(TTipoDeducao v) = 0;
    virtual TTipoDeducao StrToTipoDeducao(bool& ok, std::string_view s) = 0;
    virtual std::string DeducaoPorToStr(TDeducaoPor v) = 0;
    virtual TDeducaoPor StrToDeducaoPor(bool& ok, std::string_view s) = 0;
    virtual std::string TipoTributacaoRPSToStr(TTipoTributacaoRPS v) = 0;
    virtual TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, std::string_view s) = 0;
    virtual std::string tpDedRedToStr(TtpDedRed v) = 0;
    virtual TtpDedRed StrTotpDedRed(bool& ok, std::string_view s) = 0;
    virtual std::string CondicaoPagToStr(TnfseCondicaoPagamento v) = 0;
    virtual TnfseCondicaoPagamento StrToCondicaoPag(bool& ok, std::string_view s) = 0;
    virtual std::string StatusRPSToStr(TStatusRPS v) = 0;
    virtual TStatusRPS StrToStatusRPS(bool& ok, std::string_view s) = 0;
    virtual std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps v) = 0;
    virtual std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria v) = 0;
    virtual std::string SimNaoDescricao(TnfseSimNao v) = 0;
    virtual std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao v) = 0;
    virtual std::string ResponsavelRetencaoDescricao(TnfseResponsavelRetencao v) = 0;
    virtual std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao v) = 0;
    virtual std::string ExigibilidadeISSDescricao(TnfseExigibilidadeISS v) = 0;
    virtual std::string TributacaoDescricao(TTributacao v) = 0;
};

// The provider base. A provider class derives from it, implements the document operations
// (GerarXml, LerXML, GerarIni, LerIni) through its writer and reader, and overrides DefinirPadroes
// (calling this one first) and the conversions it codes differently. Base tables: SimNao "1" "2";
// SimNaoOpc "1" "2" and "" (snoNenhum); SituacaoTrib "tp" "tt" "is" "im" "nt" (tsFixo and
// tsOutroMunicipio without a code); StatusRPS "1" "2"; TipoPessoa "1" to "5"; TipoRPS "1" "2" "3"
// "0". Every other field has no code in the base and every description is "".
class TREVuNFSeXProvider : public IREVuNFSeXProvider {
public:
    // The provider of component `dono` (not owned; outlives the provider). The records keep their
    // creation values until DefinirPadroes runs (CriarProvedor runs it).
    explicit TREVuNFSeXProvider(TREVuNFSeX& dono);

    TREVuNFSeX& Dono() const noexcept { return *m_dono; }
    TConfigGeral& ConfigGeral() override { return m_geral; }
    TConfigWebServices& ConfigWebServices() override { return m_webServices; }
    TConfigMsgDados& ConfigMsgDados() override { return m_msgDados; }
    TConfigAssinar& ConfigAssinar() override { return m_assinar; }
    TConfigSchemas& ConfigSchemas() override { return m_schemas; }

    // Every version, in the base.
    bool SuportaVersao(TVersaoNFSe) const override { return true; }
    // Stores the version in ConfigGeral.
    void AlteraVersao(TVersaoNFSe v) override { m_geral.Versao = v; }

    // The base defaults of the five records (Provedor, Versao, xMunicipio, the environment, the IBGE
    // code, IniTabServicos and Assinaturas taken from the component's settings; every schema
    // "nfse.xsd"), AtribVerLote cleared, then CarregarServicos. Throws what CarregarServicos throws.
    virtual void DefinirPadroes();
    // The addresses and Params of the municipality from the component's services table (its
    // PIniParams, as the last resolution loaded it): the municipality's section, then the provider's
    // (xProvedor), then "PadraoNacional" for what the municipality hands to the national API and
    // for the links still empty.
    virtual void CarregarServicos();

    std::string SimNaoToStr(TnfseSimNao v) override;
    TnfseSimNao StrToSimNao(bool& ok, std::string_view s) override;
    std::string SimNaoOpcToStr(TnfseSimNaoOpc v) override;
    TnfseSimNaoOpc StrToSimNaoOpc(bool& ok, std::string_view s) override;
    std::string SituacaoLoteRpsToStr(TSituacaoLoteRps v) override;
    TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, std::string_view s) override;
    std::string SituacaoTributariaToStr(TnfseSituacaoTributaria v) override;
    TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, std::string_view s) override;
    std::string SituacaoTribToStr(TSituacaoTrib v) override;
    TSituacaoTrib StrToSituacaoTrib(bool& ok, std::string_view s) override;
    std::string RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao v) override;
    TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool& ok, std::string_view s) override;
    std::string ResponsavelRetencaoToStr(TnfseResponsavelRetencao v) override;
    TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok, std::string_view s) override;
    std::string TipoPessoaToStr(TTipoPessoa v) override;
    TTipoPessoa StrToTipoPessoa(bool& ok, std::string_view s) override;
    std::string ExigibilidadeISSToStr(TnfseExigibilidadeISS v) override;
    TnfseExigibilidadeISS StrToExigibilidadeISS(bool& ok, std::string_view s) override;
    std::string TipoRPSToStr(TTipoRPS v) override;
    TTipoRPS StrToTipoRPS(bool& ok, std::string_view s) override;
    std::string TributacaoToStr(TTributacao v) override;
    TTributacao StrToTributacao(bool& ok, std::string_view s) override;
    std::string TipoDeducaoToStr(TTipoDeducao v) override;
    TTipoDeducao StrToTipoDeducao(bool& ok, std::string_view s) override;
    std::string DeducaoPorToStr(TDeducaoPor v) override;
    TDeducaoPor StrToDeducaoPor(bool& ok, std::string_view s) override;
    std::string TipoTributacaoRPSToStr(TTipoTributacaoRPS v) override;
    TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, std::string_view s) override;
    std::string tpDedRedToStr(TtpDedRed v) override;
    TtpDedRed StrTotpDedRed(bool& ok, std::string_view s) override;
    std::string CondicaoPagToStr(TnfseCondicaoPagamento v) override;
    TnfseCondicaoPagamento StrToCondicaoPag(bool& ok, std::string_view s) override;
    std::string StatusRPSToStr(TStatusRPS v) override;
    TStatusRPS StrToStatusRPS(bool& ok, std::string_view s) override;
    std::string SituacaoLoteRpsToDescr(TSituacaoLoteRps) override { return {}; }
    std::string SituacaoTributariaDescricao(TnfseSituacaoTributaria) override { return {}; }
    std::string SimNaoDescricao(TnfseSimNao) override { return {}; }
    std::string RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao) override { return {}; }
    std::string ResponsavelRetencaoDescricao(TnfseResponsavelRetencao) override { return {}; }
    std::string NaturezaOperacaoDescricao(TnfseNaturezaOperacao) override { return {}; }
    std::string ExigibilidadeISSDescricao(TnfseExigibilidadeISS) override { return {}; }
    std::string TributacaoDescricao(TTributacao) override { return {}; }

private:
    TREVuNFSeX* m_dono;
    TConfigGeral m_geral;
    TConfigWebServices m_webServices;
    TConfigMsgDados m_msgDados;
    TConfigAssinar m_assinar;
    TConfigSchemas m_schemas;
};

// Makes the provider for component `dono` as its settings stand (Provedor, Versao, APIPropria);
// null when none serves that combination.
using TFabricaProvedor = std::function<std::unique_ptr<IREVuNFSeXProvider>(TREVuNFSeX& dono)>;

// A provider of class `T` for `dono` with its defaults and services loaded (DefinirPadroes).
template <class T>
std::unique_ptr<IREVuNFSeXProvider> CriarProvedor(TREVuNFSeX& dono)
{
    auto p = std::make_unique<T>(dono);
    p->DefinirPadroes();
    return p;
}

// Keeps `fabrica` as the factory of provider `provedor` for every component without a factory of
// its own (TREVuNFSeX::FabricaProvedor). The first registration of a provider stays. Called once
// by each provider's file at start-up; the registry takes no lock.
void RegistrarProvedor(TnfseProvedor provedor, TFabricaProvedor fabrica);
// The provider registered for `dono`'s Provedor, made for it; null when none is registered or the
// factory gives none.
std::unique_ptr<IREVuNFSeXProvider> ObterProvedorRegistrado(TREVuNFSeX& dono);

}  // namespace nfse
