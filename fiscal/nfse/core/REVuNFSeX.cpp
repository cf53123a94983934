#include "fiscal/nfse/core/REVuNFSeX.h"

#include "fiscal/nfse/core/REVuNFSeXClass.h"

#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <string>

namespace nfse {

TREVuNFSeX::TREVuNFSeX(crypto::TSecretStore* segredos)
    : TREVuDFe(segredos, kSessaoIniNFSe), m_configuracoes(Configuracoes, this)
{
}

TREVuNFSeX::~TREVuNFSeX() = default;

void TREVuNFSeX::LerCidades()
{
    if (Configuracoes.WebServices.Params.empty())
        Configuracoes.LerParamsWebServices();
    m_configuracoes.Geral.CarregarPIniParams(Configuracoes.WebServices.Params);
}

void TREVuNFSeX::SetProvider()
{
    m_provider.reset();
    m_provider = FabricaProvedor ? FabricaProvedor(*this) : ObterProvedorRegistrado(*this);
    if (!m_provider)
        return;
    TConfigGeral& p = m_provider->ConfigGeral();
    p.TabServicosExt = m_configuracoes.Arquivos.TabServicosExt();

    TGeralConfNFSe& g = m_configuracoes.Geral;
    const TREVuNFSeXAutenticacao& a = p.Autenticacao;
    g.Autenticacao = {a.RequerCertificado, a.RequerLogin, a.RequerChaveAcesso, a.RequerChaveAutorizacao,
                      a.RequerFraseSecreta};
    const TVIRiDUDoDOdoderezDispobilizados& s = p.ServicosDisponibilizados;
    g.ServicosDisponibilizados = {s.EnviarLoteAssincrono, s.EnviarLoteSincrono, s.EnviarUnitario, s.ConsultarSituacao,
                                  s.ConsultarLote, s.ConsultarRps, s.ConsultarNfse, s.ConsultarFaixaNfse,
                                  s.ConsultarServicoPrestado, s.ConsultarServicoTomado, s.CancelarNfse,
                                  s.SubstituirNfse, s.GerarToken, s.EnviarEvento, s.ConsultarEvento, s.ConsultarDFe,
                                  s.ConsultarParam, s.ConsultarSeqRps, s.ConsultarLinkNfse, s.ConsultarNfseChave,
                                  s.TestarEnvio};
    const TREVuNFSeXParticularidades& r = p.Particularidades;
    g.Particularidades = {r.PermiteMaisDeUmServico, r.PermiteTagOutrasInformacoes, r.AtendeReformaTributaria};
}

void TREVuNFSeX::SetProvedor(TnfseProvedor provedor, TVersaoNFSe versao)
{
    m_configuracoes.Geral.Provedor = provedor;
    m_configuracoes.Geral.SetVersao(versao);
    if (provedor != TnfseProvedor::proNenhum)
        SetProvider();
}

std::string TREVuNFSeX::GetNumID(const TNFSe* nfse) const
{
    if (nfse == nullptr)
        throw EREVuNFSeException("Não foi informado o objeto TNFSe para gerar a chave!");
    const bool temNumero = !nfse->Numero.empty();
    const std::string& numero = temNumero ? nfse->Numero : nfse->IdentificacaoRps.Numero;
    const std::string& serie = temNumero ? nfse->SeriePrestacao : nfse->IdentificacaoRps.Serie;
    const TGeralConfNFSe& g = m_configuracoes.Geral;
    if (g.Provedor == TnfseProvedor::proPadraoNacional || g.APIPropria() || !nfse->infNFSe.nNFSe.empty()) {
        const std::string id = OnlyNumber(nfse->infNFSe.ID);
        if (!id.empty())
            return id;
    }
    if (!m_configuracoes.Arquivos.NomeLongoNFSe)
        return numero + serie;
    const int64_t n = StrToInt64Def(numero, 0);
    return GerarNomeLongoNFSe(Configuracoes.WebServices.UFCodigo(), nfse->DataEmissao,
                              OnlyNumber(nfse->Prestador.IdentificacaoPrestador.CpfCnpj), n, 56);
}

}  // namespace nfse
