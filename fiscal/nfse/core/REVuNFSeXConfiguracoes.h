#pragma once
// The settings of the NFS-e component: the fiscal-document settings of the base with the NFS-e
// general part (the municipality, resolved in the services table to its name, state, provider,
// layout version and own-API flag; the issuer and its web-service credentials; the flags of the
// provider that serves it) and the NFS-e folder part, their INI keys in section "NFSe", and the
// folder rules of the files the component writes.

#include "fiscal/nfse/core/REVuNFSeXConversao.h"

#include "fiscal/common/dfe/REVuDFeConfiguracoes.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace nfse {

class TREVuNFSeX;
class TConfiguracoesNFSe;

// A failure of the NFS-e component: the municipality resolution, the list of notes, the provider.
class EREVuNFSeException : public EREVuDFeException {
public:
    using EREVuDFeException::EREVuDFeException;
};

// The INI section of the NFS-e settings, which the component also gives its base settings.
inline constexpr const char* kSessaoIniNFSe = "NFSe";
// The name of the services table, the settings' WebServices.ResourceName.
inline constexpr const char* kRecursoServicosNFSe = "REVuNFSeXServicos";

// The issuer's registration data.
struct TDadosEmitente {
    std::string NomeFantasia, InscricaoEstadual, Endereco, Numero, CEP, Bairro, Complemento, Municipio, UF,
        CodigoMunicipio, Telefone, Email;
    bool operator==(const TDadosEmitente&) const = default;
};

// The issuer and its web-service credentials. WSSenha, WSFraseSecr, WSChaveAcesso and WSChaveAutoriz
// are kept in the INI by the settings' secret store, never in the clear.
struct TEmitenteConfNFSe {
    std::string CNPJ, InscMun, CodigoImobiliario, RazSocial, WSUser, WSSenha, WSFraseSecr, WSChaveAcesso,
        WSChaveAutoriz;
    TDadosEmitente DadosEmitente;
    bool operator==(const TEmitenteConfNFSe&) const = default;
};

// The provider's requirements, services and particularities as the configuration mirrors them;
// the component fills them each time it creates a provider.
struct TAutenticacao {
    bool RequerCertificado = false, RequerLogin = false, RequerChaveAcesso = false, RequerChaveAutorizacao = false,
         RequerFraseSecreta = false;
};
struct TServicosDispobilizados {
    bool EnviarLoteAssincrono = false, EnviarLoteSincrono = false, EnviarUnitario = false, ConsultarSituacao = false,
         ConsultarLote = false, ConsultarRps = false, ConsultarNfse = false, ConsultarFaixaNfse = false,
         ConsultarServicoPrestado = false, ConsultarServicoTomado = false, CancelarNfse = false,
         SubstituirNfse = false, GerarToken = false, EnviarEvento = false, ConsultarEvento = false,
         ConsultarDFe = false, ConsultarParam = false, ConsultarSeqRps = false, ConsultarLinkNfse = false,
         ConsultarNfseChave = false, TestarEnvio = false;
};
struct TParticularidades {
    bool PermiteMaisDeUmServico = false, PermiteTagOutrasInformacoes = false, AtendeReformaTributaria = false;
};

// The NFS-e general settings, beside the base's general ones (TGeralConf).
class TGeralConfNFSe {
public:
    explicit TGeralConfNFSe(TConfiguracoesNFSe& dono) : m_dono(&dono) {}
    TGeralConfNFSe(const TGeralConfNFSe&) = delete;
    TGeralConfNFSe& operator=(const TGeralConfNFSe&) = delete;

    // The IBGE code of the issuer's municipality. Setting a code other than 0 runs
    // LerParamsMunicipio (and throws what it throws); 0 is only stored.
    int CodigoMunicipio() const noexcept { return m_codigoMunicipio; }
    void SetCodigoMunicipio(int codigo);
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    TVersaoNFSe Versao() const noexcept { return m_versao; }
    // With a provider in the component: `v` when the provider supports it, else ve100, and the
    // provider is told the result (AlteraVersao). Without one, `v` is stored.
    void SetVersao(TVersaoNFSe v);
    const std::string& xProvedor() const noexcept { return m_xProvedor; }
    const std::string& xMunicipio() const noexcept { return m_xMunicipio; }
    const std::string& xUF() const noexcept { return m_xUF; }
    std::string CNPJPrefeitura;
    bool ConsultaLoteAposEnvio = true;
    bool ConsultaAposCancelar = true;
    TEmitenteConfNFSe Emitente;
    bool MontarPathSchema = true;
    // Copied from the provider's general parameters after the resolution.
    TLayout Layout() const noexcept { return m_layout; }
    TLayoutNFSe LayoutNFSe = TLayoutNFSe::lnfsProvedor;
    TAssinaturas Assinaturas = TAssinaturas::taConfigProvedor;
    // The services table as last loaded (the component's parameter store).
    const TMemIniFile& PIniParams() const noexcept { return m_iniParams; }
    TAutenticacao Autenticacao;
    TServicosDispobilizados ServicosDisponibilizados;
    TFormatoDiscriminacao FormatoDiscriminacao = TFormatoDiscriminacao::fdNenhum;
    TParticularidades Particularidades;
    bool APIPropria() const noexcept { return m_apiPropria; }
    bool GerarTodasSecoes = false;
    bool Documentar = false;

    // The municipality resolution: the name, state, provider, version and own-API flag of
    // CodigoMunicipio from the services table, then the provider made by the component. Without a
    // component nothing happens. Throws EREVuNFSeException "CodIBGE/Município: [<code>/<name>] não
    // está associado a nenhum Provedor." for a municipality no provider serves (under the provider's
    // layout) and "Código do Município [<code>] não Encontrado." for a code without a known
    // provider; what was resolved before the failure stays set and no provider is made. Throws what
    // loading the table throws.
    void LerParamsMunicipio();
    // Rebuilds PIniParams from `linhas` (nothing when they are the lines it was built from).
    void CarregarPIniParams(const std::vector<std::string>& linhas);

    // Copies the NFS-e general settings of `origem`, then sets CodigoMunicipio through its setter
    // (so the resolution runs for a code other than 0); Provedor follows from the resolution.
    void Assign(const TGeralConfNFSe& origem);
    // Writes the keys of the general part and the issuer into section "NFSe", the four credentials
    // through the settings' secret store (not written without one). Throws crypto::ESecretError.
    void GravarIni(TMemIniFile& ini) const;
    // Reads them back, current values as defaults; a credential kept in the clear by an older
    // program is taken as it stands and is stored encrypted at the next GravarIni. The resolution
    // runs last, after every key is read. Throws as LerParamsMunicipio and
    // TConfiguracoes::AbrirCodigoSeguranca.
    void LerIni(const TMemIniFile& ini);

private:
    TConfiguracoesNFSe* m_dono;
    int m_codigoMunicipio = 0;
    TVersaoNFSe m_versao = TVersaoNFSe::ve100;
    std::string m_xProvedor, m_xMunicipio, m_xUF;
    TLayout m_layout = TLayout::loABRASF;
    bool m_apiPropria = false;
    TMemIniFile m_iniParams{""};
    std::vector<std::string> m_linhasIni;
    bool m_iniCarregado = false;
};

// The NFS-e folder settings, beside the base's (TArquivosConf).
class TArquivosConfNFSe {
public:
    explicit TArquivosConfNFSe(TConfiguracoesNFSe& dono) : m_dono(&dono) {}
    TArquivosConfNFSe(const TArquivosConfNFSe&) = delete;
    TArquivosConfNFSe& operator=(const TArquivosConfNFSe&) = delete;

    bool EmissaoPathNFSe = false;
    std::string PathGer;   // general NFS-e folder
    std::string PathRPS;   // RPS and receipts
    std::string PathNFSe;  // notes and events
    std::string PathCan;   // cancellations
    bool NomeLongoNFSe = false;
    bool TabServicosExt() const noexcept { return m_tabServicosExt; }
    // Also given to the component's provider (ConfigGeral.TabServicosExt) when there is one.
    void SetTabServicosExt(bool v);
    // The external service-list table: when empty and the settings belong to a component, the
    // executable's folder + "TabServicos.ini" (kept from then on).
    const std::string& IniTabServicos();
    void SetIniTabServicos(std::string v) { m_iniTabServicos = std::move(v); }

    // The folders, built by the base rule (TArquivosConf::GetPath) for `cnpj`, `ie` and `data`
    // (0 = today) and created when missing: PathGer with "NFSe"; the others with "Recibos"
    // (PathRPS), "Notas" (PathNFSe), "Can" (PathCan) and "Eventos" (PathNFSe) when their folder is
    // set, else the PathGer folder followed by that literal. Throw EFCreateError.
    std::string GetPathGer(std::string_view cnpj = {}, std::string_view ie = {}, TDateTime data = TDateTime());
    std::string GetPathRPS(std::string_view cnpj = {}, std::string_view ie = {}, TDateTime data = TDateTime());
    std::string GetPathNFSe(std::string_view cnpj = {}, std::string_view ie = {}, TDateTime data = TDateTime());
    std::string GetPathCan(std::string_view cnpj = {}, std::string_view ie = {}, TDateTime data = TDateTime());
    std::string GetPathEvento(std::string_view cnpj = {}, std::string_view ie = {}, TDateTime data = TDateTime());

    // Copies the folder settings of `origem` (TabServicosExt through its setter; not IniTabServicos).
    void Assign(const TArquivosConfNFSe& origem);
    // The seven keys in section "NFSe".
    void GravarIni(TMemIniFile& ini) const;
    void LerIni(const TMemIniFile& ini);

private:
    std::string Pasta(const std::string& pasta, std::string_view literal, std::string_view cnpj,
                      std::string_view ie, TDateTime data);
    TConfiguracoesNFSe* m_dono;
    bool m_tabServicosExt = false;
    std::string m_iniTabServicos;
};

class TConfiguracoesNFSe {
public:
    // The NFS-e settings over `base` (the component's fiscal-document settings, made with section
    // kSessaoIniNFSe; not owned, must outlive this object), whose service table becomes
    // "REVuNFSeXServicos" (REVuNFSeXServicos.h), its file read as Windows-1252. `dono` is the
    // component the resolution asks for the table and the provider (null: no resolution).
    explicit TConfiguracoesNFSe(TConfiguracoes& base, TREVuNFSeX* dono = nullptr);
    TConfiguracoesNFSe(const TConfiguracoesNFSe&) = delete;
    TConfiguracoesNFSe& operator=(const TConfiguracoesNFSe&) = delete;

    // The base settings: general, web services, certificates, folders.
    TConfiguracoes& Base() noexcept { return *m_base; }
    const TConfiguracoes& Base() const noexcept { return *m_base; }
    TREVuNFSeX* Dono() const noexcept { return m_dono; }
    TGeralConfNFSe Geral{*this};
    TArquivosConfNFSe Arquivos{*this};
    TWebServicesConf& WebServices() noexcept { return m_base->WebServices; }
    TCertificadosConf& Certificados() noexcept { return m_base->Certificados; }

    // Copies `origem`: the base settings (web services and certificates among them), the folders,
    // then the general part, so that the resolution of its municipality runs last, on the table and
    // settings just copied. Throws as TGeralConfNFSe::Assign.
    void Assign(const TConfiguracoesNFSe& origem);
    // Writes the base settings, then the general part, the issuer and the folders in section
    // "NFSe". Throws as TConfiguracoes::GravarIni.
    void GravarIni(TMemIniFile& ini) const;
    // Reads them back in the same order, the resolution last. Throws as TConfiguracoes::LerIni and
    // TGeralConfNFSe::LerIni.
    void LerIni(const TMemIniFile& ini);

private:
    TConfiguracoes* m_base;
    TREVuNFSeX* m_dono;
};

}  // namespace nfse
