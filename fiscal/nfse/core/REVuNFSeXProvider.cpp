#include "fiscal/nfse/core/REVuNFSeXProvider.h"

#include "fiscal/nfse/core/REVuNFSeX.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <cstddef>
#include <map>
#include <string>

namespace nfse {

namespace {

// A provider's codes by ordinal. An empty entry is a value without a code: it gives "" and no text
// reads back as it, unless `vazioEhCodigo` makes "" the code of that value.
template <class E, std::size_t N>
struct TTabela {
    std::array<std::string_view, N> Codigos;
    bool VazioEhCodigo = false;

    std::string ToStr(E v) const
    {
        const auto i = static_cast<std::size_t>(v);
        return i < N ? std::string(Codigos[i]) : std::string();
    }
    E StrTo(bool& ok, std::string_view s) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if ((!Codigos[i].empty() || VazioEhCodigo) && SameText(Codigos[i], s)) {
                ok = true;
                return static_cast<E>(i);
            }
        ok = false;
        return static_cast<E>(0);
    }
};

// A field the base codes nothing for: every value without a code, every text no code.
template <class E>
struct TSemCodigos {
    std::string ToStr(E) const { return {}; }
    E StrTo(bool& ok, std::string_view) const
    {
        ok = false;
        return static_cast<E>(0);
    }
};

const TTabela<TnfseSimNao, 2> kSimNao{{"1", "2"}};
const TTabela<TnfseSimNaoOpc, 3> kSimNaoOpc{{"1", "2", ""}, true};
const TTabela<TSituacaoTrib, 7> kSituacaoTrib{{"tp", "tt", "is", "im", "nt", "", ""}};
const TTabela<TStatusRPS, 2> kStatusRPS{{"1", "2"}};
const TTabela<TTipoPessoa, 5> kTipoPessoa{{"1", "2", "3", "4", "5"}};
const TTabela<TTipoRPS, 4> kTipoRPS{{"1", "2", "3", "0"}};

std::map<TnfseProvedor, TFabricaProvedor>& Registro()
{
    static std::map<TnfseProvedor, TFabricaProvedor> registro;
    return registro;
}

// The seven services a provider with its own API may hand over to the national API.
constexpr const char* kServicosAPIPadraoNacional[] = {
    "ConsultarNFSeRPS", "ConsultarNFSePorChave", "EnviarEvento", "ConsultarEvento",
    "ConsultarDFe",     "ConsultarParam",        "ObterDANFSE",
};

}  // namespace

TREVuNFSeXProvider::TREVuNFSeXProvider(TREVuNFSeX& dono) : m_dono(&dono) {}

void TREVuNFSeXProvider::DefinirPadroes()
{
    TConfiguracoesNFSe& cfg = m_dono->ConfiguracoesNFSe();
    TConfigGeral& g = m_geral;
    g.UseCertificateHTTP = true;
    g.UseAuthorizationHeader = false;
    g.NumMaxRpsGerar = 1;
    g.NumMaxRpsEnviar = 50;
    g.NumMinRpsEnviar = 1;
    g.ModoEnvio = TmodoEnvio::meAutomatico;
    g.TabServicosExt = false;
    g.Identificador = "Id";
    g.ConsultaSitLote = false;
    g.ConsultaLote = true;
    g.ConsultaNFSe = true;
    g.QuebradeLinha = ";";
    g.CancPreencherMotivo = g.CancPreencherSerieNfse = g.CancPreencherCodVerificacao = false;
    g.DetalharServico = false;
    for (TFormatoArq* f : {&g.FormatoArqEnvio, &g.FormatoArqRetorno, &g.FormatoArqEnvioSoap, &g.FormatoArqRetornoSoap,
                           &g.FormatoArqRecibo, &g.FormatoArqNota, &g.FormatoArqEvento})
        *f = TFormatoArq::tfaXml;
    g.ImprimirOptanteSN = true;
    g.Autenticacao = TREVuNFSeXAutenticacao{};
    g.Autenticacao.RequerCertificado = true;
    g.ServicosDisponibilizados = TVIRiDUDoDOdoderezDispobilizados{};
    g.Particularidades = TREVuNFSeXParticularidades{};
    g.Provedor = cfg.Geral.Provedor;
    g.Versao = cfg.Geral.Versao();
    g.xMunicipio = cfg.Geral.xMunicipio();
    g.Ambiente = cfg.WebServices().AmbienteCodigo() == 1 ? TREVuTipoAmbiente::taProducao
                                                         : TREVuTipoAmbiente::taHomologacao;
    g.CodIBGE = std::to_string(cfg.Geral.CodigoMunicipio());
    g.IniTabServicos = cfg.Arquivos.IniTabServicos();

    TConfigMsgDados& m = m_msgDados;
    m.Prefixo.clear();
    m.PrefixoTS.clear();
    m.UsarNumLoteConsLote = false;
    for (TDocElement* e : m.Elementos())
        *e = TDocElement{};
    m.XmlRps = {"", "InfRps", "Rps"};
    m.LoteRps = {"", "LoteRps", "EnviarLoteRpsEnvio"};
    m.LoteRpsSincrono = {"", "LoteRps", "EnviarLoteRpsSincronoEnvio"};
    m.ConsultarSituacao.DocElemento = "ConsultarSituacaoLoteRpsEnvio";
    m.ConsultarLote.DocElemento = "ConsultarLoteRpsEnvio";
    m.ConsultarNFSeRps.DocElemento = "ConsultarNfseRpsEnvio";
    m.ConsultarNFSe.DocElemento = "ConsultarNfseEnvio";
    m.ConsultarNFSePorFaixa.DocElemento = "ConsultarNfseFaixaEnvio";
    m.ConsultarNFSeServicoPrestado.DocElemento = "ConsultarNfseServicoPrestadoEnvio";
    m.ConsultarNFSeServicoTomado.DocElemento = "ConsultarNfseServicoTomadoEnvio";
    m.CancelarNFSe = {"", "InfPedidoCancelamento", "Pedido"};
    m.GerarNFSe.DocElemento = "GerarNfseEnvio";
    m.SubstituirNFSe = {"", "SubstituicaoNfse", "SubstituirNfseEnvio"};

    m_assinar = TConfigAssinar{};
    m_assinar.IncluirURI = true;
    m_assinar.Assinaturas = cfg.Geral.Assinaturas;

    for (std::string* nome : m_schemas.Nomes())
        *nome = "nfse.xsd";
    m_schemas.Validar = true;

    m_webServices.AtribVerLote.clear();
    CarregarServicos();
}

void TREVuNFSeXProvider::CarregarServicos()
{
    TConfiguracoesNFSe& cfg = m_dono->ConfiguracoesNFSe();
    cfg.Geral.CarregarPIniParams(cfg.WebServices().Params);
    const TMemIniFile& ini = cfg.Geral.PIniParams();
    const std::string municipio = std::to_string(cfg.Geral.CodigoMunicipio());
    const std::string& provedor = cfg.Geral.xProvedor();
    const bool padraoNacional = cfg.Geral.Provedor == TnfseProvedor::proPadraoNacional;
    TConfigWebServices& w = m_webServices;

    // 1. Everything the municipality's own section says, then its Params before its provider's.
    w.LoadUrlProducao(ini, municipio);
    w.LoadUrlHomologacao(ini, municipio);
    w.LoadLinkUrlProducao(ini, municipio);
    w.LoadLinkUrlHomologacao(ini, municipio);
    w.LoadXMLNameSpaceProducao(ini, municipio);
    w.LoadXMLNameSpaceHomologacao(ini, municipio);
    w.LoadNameSpaceProducao(ini, municipio);
    w.LoadNameSpaceHomologacao(ini, municipio);
    w.LoadSoapActionProducao(ini, municipio);
    w.LoadSoapActionHomologacao(ini, municipio);
    m_geral.LoadParams(ini, municipio);
    m_geral.LoadParams(ini, provedor);

    // 2. The provider's addresses where the municipality gives none; the national standard's
    // provider section always replaces them, unless it is an own API.
    const bool apiPropria = ini.ReadString(provedor, "Params", "").find("APIPropria:") != std::string::npos;
    const bool sempre = !apiPropria && padraoNacional;
    if (w.Producao.Recepcionar.empty() || sempre)
        w.LoadUrlProducao(ini, provedor);
    if (w.Homologacao.Recepcionar.empty() || sempre)
        w.LoadUrlHomologacao(ini, provedor);
    if (w.Producao.LinkURL.empty() || padraoNacional)
        w.LoadLinkUrlProducao(ini, provedor);
    if (w.Homologacao.LinkURL.empty() || padraoNacional)
        w.LoadLinkUrlHomologacao(ini, provedor);

    // 3. The services the municipality hands over to the national API.
    const TREVuNFSeXConfigParams& p = m_geral.Params;
    for (const char* servico : kServicosAPIPadraoNacional)
        if (p.ParamTemValor("ServicosPadraoNacional", servico) && !p.ParamTemValor("ServicosAPIPropria", servico)) {
            w.LoadUrlProducaoAPIPadraoNacional(ini, servico);
            w.LoadUrlHomologacaoAPIPadraoNacional(ini, servico);
        }

    // 4. The national API's public page for the links still empty (always for the national standard).
    if (w.Producao.LinkURL.empty() || padraoNacional)
        w.LoadLinkUrlProducao(ini, "PadraoNacional");
    if (w.Homologacao.LinkURL.empty() || padraoNacional)
        w.LoadLinkUrlHomologacao(ini, "PadraoNacional");

    // 5. The provider's namespaces and SOAP actions where the municipality gives none.
    if (w.Producao.XMLNameSpace.empty()) w.LoadXMLNameSpaceProducao(ini, provedor);
    if (w.Homologacao.XMLNameSpace.empty()) w.LoadXMLNameSpaceHomologacao(ini, provedor);
    if (w.Producao.NameSpace.empty()) w.LoadNameSpaceProducao(ini, provedor);
    if (w.Homologacao.NameSpace.empty()) w.LoadNameSpaceHomologacao(ini, provedor);
    if (w.Producao.SoapAction.empty()) w.LoadSoapActionProducao(ini, provedor);
    if (w.Homologacao.SoapAction.empty()) w.LoadSoapActionHomologacao(ini, provedor);
}

// --- Conversions -----------------------------------------------------------------------------------

std::string TREVuNFSeXProvider::SimNaoToStr(TnfseSimNao v) { return kSimNao.ToStr(v); }
TnfseSimNao TREVuNFSeXProvider::StrToSimNao(bool& ok, std::string_view s) { return kSimNao.StrTo(ok, s); }
std::string TREVuNFSeXProvider::SimNaoOpcToStr(TnfseSimNaoOpc v) { return kSimNaoOpc.ToStr(v); }
TnfseSimNaoOpc TREVuNFSeXProvider::StrToSimNaoOpc(bool& ok, std::string_view s) { return kSimNaoOpc.StrTo(ok, s); }
std::string TREVuNFSeXProvider::SituacaoTribToStr(TSituacaoTrib v) { return kSituacaoTrib.ToStr(v); }
TSituacaoTrib TREVuNFSeXProvider::StrToSituacaoTrib(bool& ok, std::string_view s) { return kSituacaoTrib.StrTo(ok, s); }
std::string TREVuNFSeXProvider::StatusRPSToStr(TStatusRPS v) { return kStatusRPS.ToStr(v); }
TStatusRPS TREVuNFSeXProvider::StrToStatusRPS(bool& ok, std::string_view s) { return kStatusRPS.StrTo(ok, s); }
std::string TREVuNFSeXProvider::TipoPessoaToStr(TTipoPessoa v) { return kTipoPessoa.ToStr(v); }
TTipoPessoa TREVuNFSeXProvider::StrToTipoPessoa(bool& ok, std::string_view s) { return kTipoPessoa.StrTo(ok, s); }
std::string TREVuNFSeXProvider::TipoRPSToStr(TTipoRPS v) { return kTipoRPS.ToStr(v); }
TTipoRPS TREVuNFSeXProvider::StrToTipoRPS(bool& ok, std::string_view s) { return kTipoRPS.StrTo(ok, s); }

#define REVU_NFSE_SEM_CODIGOS(Nome, Tipo)                                                                     \
    std::string TREVuNFSeXProvider::Nome##ToStr(Tipo v) { return TSemCodigos<Tipo>{}.ToStr(v); }              \
    Tipo TREVuNFSeXProvider::StrTo##Nome(bool& ok, std::string_view s) { return TSemCodigos<Tipo>{}.StrTo(ok, s); }
REVU_NFSE_SEM_CODIGOS(SituacaoLoteRps, TSituacaoLoteRps)
REVU_NFSE_SEM_CODIGOS(SituacaoTributaria, TnfseSituacaoTributaria)
REVU_NFSE_SEM_CODIGOS(RegimeEspecialTributacao, TnfseRegimeEspecialTributacao)
REVU_NFSE_SEM_CODIGOS(ResponsavelRetencao, TnfseResponsavelRetencao)
REVU_NFSE_SEM_CODIGOS(ExigibilidadeISS, TnfseExigibilidadeISS)
REVU_NFSE_SEM_CODIGOS(Tributacao, TTributacao)
REVU_NFSE_SEM_CODIGOS(TipoDeducao, TTipoDeducao)
REVU_NFSE_SEM_CODIGOS(DeducaoPor, TDeducaoPor)
REVU_NFSE_SEM_CODIGOS(TipoTributacaoRPS, TTipoTributacaoRPS)
REVU_NFSE_SEM_CODIGOS(tpDedRed, TtpDedRed)
REVU_NFSE_SEM_CODIGOS(CondicaoPag, TnfseCondicaoPagamento)
#undef REVU_NFSE_SEM_CODIGOS

// --- Registry --------------------------------------------------------------------------------------

void RegistrarProvedor(TnfseProvedor provedor, TFabricaProvedor fabrica)
{
    Registro().emplace(provedor, std::move(fabrica));
}

std::unique_ptr<IREVuNFSeXProvider> ObterProvedorRegistrado(TREVuNFSeX& dono)
{
    const auto it = Registro().find(dono.ConfiguracoesNFSe().Geral.Provedor);
    return it == Registro().end() || !it->second ? nullptr : it->second(dono);
}

}  // namespace nfse
