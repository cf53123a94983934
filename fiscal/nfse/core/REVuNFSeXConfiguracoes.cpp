#include "fiscal/nfse/core/REVuNFSeXConfiguracoes.h"

#include "fiscal/nfse/core/REVuNFSeX.h"
#include "fiscal/nfse/core/REVuNFSeXServicos.h"

#include "fiscal/common/dfe/REVuDFeServicos.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <string>

namespace nfse {

namespace {

constexpr const char* kModelo = "NFSe";

// An ordinal of enumeration E read back; one outside 0..ultimo keeps `atual`.
template <class E>
E LerOrdinal(const TMemIniFile& ini, const char* chave, E atual, E ultimo)
{
    const int v = ini.ReadInteger(kSessaoIniNFSe, chave, static_cast<int>(atual));
    return v >= 0 && v <= static_cast<int>(ultimo) ? static_cast<E>(v) : atual;
}

}  // namespace

// --- TGeralConfNFSe ------------------------------------------------------------------------------

void TGeralConfNFSe::SetCodigoMunicipio(int codigo)
{
    m_codigoMunicipio = codigo;
    if (codigo != 0)
        LerParamsMunicipio();
}

void TGeralConfNFSe::SetVersao(TVersaoNFSe v)
{
    IREVuNFSeXProvider* provedor = m_dono->Dono() ? m_dono->Dono()->Provider() : nullptr;
    if (provedor == nullptr) {
        m_versao = v;
        return;
    }
    m_versao = provedor->SuportaVersao(v) ? v : TVersaoNFSe::ve100;
    provedor->AlteraVersao(m_versao);
}

void TGeralConfNFSe::CarregarPIniParams(const std::vector<std::string>& linhas)
{
    // The table is some twenty thousand lines: it is parsed again only when it changed, which
    // keeps a resolution per municipality cheap.
    if (m_iniCarregado && linhas == m_linhasIni)
        return;
    std::string texto;
    for (const std::string& l : linhas) {
        texto += l;
        texto += '\n';
    }
    m_iniParams.SetStrings(texto);
    m_linhasIni = linhas;
    m_iniCarregado = true;
}

void TGeralConfNFSe::LerParamsMunicipio()
{
    TREVuNFSeX* componente = m_dono->Dono();
    if (componente == nullptr)
        return;
    componente->LerCidades();  // also rebuilds PIniParams from the table's lines

    const TMemIniFile& ini = m_iniParams;
    const std::string s = std::to_string(m_codigoMunicipio);
    m_xMunicipio = ini.ReadString(s, "Nome", "");
    m_xUF = ini.ReadString(s, "UF", "");
    m_xProvedor = ini.ReadString(s, "Provedor", "");
    Provedor = StrToProvedor(m_xProvedor);

    bool ok = false;
    const std::string versaoMunicipio = ini.ReadString(s, "Versao", "");
    if (!m_xProvedor.empty() && ini.SectionExists(m_xProvedor)) {
        const std::string versaoProvedor = ini.ReadString(m_xProvedor, "Versao", "1.00");
        if (!versaoProvedor.empty() && !versaoMunicipio.empty()) {
            if (versaoMunicipio != "***")
                m_versao = StrToVersaoNFSe(ok, versaoMunicipio);
        } else {
            m_versao = StrToVersaoNFSe(ok, versaoProvedor);
        }
    } else if (versaoMunicipio != "***") {
        m_versao = StrToVersaoNFSe(ok, ini.ReadString(s, "Versao", "1.00"));
    }

    std::string params = ini.ReadString(s, "Params", "");
    if (params.find('*') == std::string::npos)
        params += ini.ReadString(m_xProvedor, "Params", "");
    m_apiPropria = params.find("APIPropria:") != std::string::npos;
    if (m_versao > TVersaoNFSe::ve101)
        m_apiPropria = false;

    if (LayoutNFSe != TLayoutNFSe::lnfsProvedor) {
        m_xProvedor = "PadraoNacional";
        Provedor = TnfseProvedor::proPadraoNacional;
        m_versao = LayoutNFSe == TLayoutNFSe::lnfsPadraoNacionalv101 ? TVersaoNFSe::ve101 : TVersaoNFSe::ve100;
    }

    if (!m_xMunicipio.empty() && m_xProvedor.empty() && LayoutNFSe == TLayoutNFSe::lnfsProvedor)
        throw EREVuNFSeException("CodIBGE/Município: [" + s + "/" + m_xMunicipio +
                                 "] não está associado a nenhum Provedor.");
    if (Provedor == TnfseProvedor::proNenhum)
        throw EREVuNFSeException("Código do Município [" + s + "] não Encontrado.");

    componente->SetProvider();
    if (IREVuNFSeXProvider* provedor = componente->Provider())
        m_layout = provedor->ConfigGeral().Layout;
}

void TGeralConfNFSe::Assign(const TGeralConfNFSe& o)
{
    m_versao = o.m_versao;
    m_xProvedor = o.m_xProvedor;
    m_xMunicipio = o.m_xMunicipio;
    m_xUF = o.m_xUF;
    CNPJPrefeitura = o.CNPJPrefeitura;
    ConsultaLoteAposEnvio = o.ConsultaLoteAposEnvio;
    ConsultaAposCancelar = o.ConsultaAposCancelar;
    MontarPathSchema = o.MontarPathSchema;
    m_layout = o.m_layout;
    LayoutNFSe = o.LayoutNFSe;
    Assinaturas = o.Assinaturas;
    FormatoDiscriminacao = o.FormatoDiscriminacao;
    m_apiPropria = o.m_apiPropria;
    GerarTodasSecoes = o.GerarTodasSecoes;
    Documentar = o.Documentar;
    Emitente = o.Emitente;
    SetCodigoMunicipio(o.m_codigoMunicipio);
}

void TGeralConfNFSe::GravarIni(TMemIniFile& ini) const
{
    const char* s = kSessaoIniNFSe;
    const TConfiguracoes& base = m_dono->Base();
    ini.WriteInteger(s, "CodigoMunicipio", m_codigoMunicipio);
    ini.WriteString(s, "CNPJPrefeitura", CNPJPrefeitura);
    ini.WriteBool(s, "ConsultaLoteAposEnvio", ConsultaLoteAposEnvio);
    ini.WriteBool(s, "ConsultaAposCancelar", ConsultaAposCancelar);
    ini.WriteBool(s, "MontarPathSchema", MontarPathSchema);
    ini.WriteInteger(s, "LayoutNFSe", static_cast<int>(LayoutNFSe));
    ini.WriteInteger(s, "Assinaturas", static_cast<int>(Assinaturas));
    ini.WriteInteger(s, "FormatoDiscriminacao", static_cast<int>(FormatoDiscriminacao));
    ini.WriteBool(s, "APIPropria", m_apiPropria);
    ini.WriteBool(s, "GerarTodasSecoes", GerarTodasSecoes);
    ini.WriteBool(s, "Documentar", Documentar);

    const TEmitenteConfNFSe& e = Emitente;
    ini.WriteString(s, "Emitente.CNPJ", e.CNPJ);
    ini.WriteString(s, "Emitente.InscMun", e.InscMun);
    ini.WriteString(s, "Emitente.CodigoImobiliario", e.CodigoImobiliario);
    ini.WriteString(s, "Emitente.RazSocial", e.RazSocial);
    ini.WriteString(s, "Emitente.WSUser", e.WSUser);
    ini.WriteString(s, "Emitente.WSSenha", base.CifrarSegredo(e.WSSenha));
    ini.WriteString(s, "Emitente.WSFraseSecr", base.CifrarSegredo(e.WSFraseSecr));
    ini.WriteString(s, "Emitente.WSChaveAcesso", base.CifrarSegredo(e.WSChaveAcesso));
    ini.WriteString(s, "Emitente.WSChaveAutoriz", base.CifrarSegredo(e.WSChaveAutoriz));
    const TDadosEmitente& d = e.DadosEmitente;
    ini.WriteString(s, "Emitente.Dados.NomeFantasia", d.NomeFantasia);
    ini.WriteString(s, "Emitente.Dados.InscricaoEstadual", d.InscricaoEstadual);
    ini.WriteString(s, "Emitente.Dados.Endereco", d.Endereco);
    ini.WriteString(s, "Emitente.Dados.Numero", d.Numero);
    ini.WriteString(s, "Emitente.Dados.CEP", d.CEP);
    ini.WriteString(s, "Emitente.Dados.Bairro", d.Bairro);
    ini.WriteString(s, "Emitente.Dados.Complemento", d.Complemento);
    ini.WriteString(s, "Emitente.Dados.Municipio", d.Municipio);
    ini.WriteString(s, "Emitente.Dados.UF", d.UF);
    ini.WriteString(s, "Emitente.Dados.CodigoMunicipio", d.CodigoMunicipio);
    ini.WriteString(s, "Emitente.Dados.Telefone", d.Telefone);
    ini.WriteString(s, "Emitente.Dados.Email", d.Email);
}

void TGeralConfNFSe::LerIni(const TMemIniFile& ini)
{
    const char* s = kSessaoIniNFSe;
    const TConfiguracoes& base = m_dono->Base();
    // The municipality is resolved last, once the layout, the issuer and every other key are read:
    // resolving it as soon as its key is read would use the layout in force before, and a saved
    // national-layout configuration of a municipality without provider would not read back.
    const int codigo = ini.ReadInteger(s, "CodigoMunicipio", m_codigoMunicipio);
    CNPJPrefeitura = ini.ReadString(s, "CNPJPrefeitura", CNPJPrefeitura);
    ConsultaLoteAposEnvio = ini.ReadBool(s, "ConsultaLoteAposEnvio", ConsultaLoteAposEnvio);
    ConsultaAposCancelar = ini.ReadBool(s, "ConsultaAposCancelar", ConsultaAposCancelar);
    MontarPathSchema = ini.ReadBool(s, "MontarPathSchema", MontarPathSchema);
    LayoutNFSe = LerOrdinal(ini, "LayoutNFSe", LayoutNFSe, TLayoutNFSe::lnfsPadraoNacionalv101);
    Assinaturas = LerOrdinal(ini, "Assinaturas", Assinaturas, TAssinaturas::taNaoAssinar);
    FormatoDiscriminacao = LerOrdinal(ini, "FormatoDiscriminacao", FormatoDiscriminacao, TFormatoDiscriminacao::fdJson);
    m_apiPropria = ini.ReadBool(s, "APIPropria", m_apiPropria);
    GerarTodasSecoes = ini.ReadBool(s, "GerarTodasSecoes", GerarTodasSecoes);
    Documentar = ini.ReadBool(s, "Documentar", Documentar);

    TEmitenteConfNFSe& e = Emitente;
    // A credential written in the clear by an older program is taken as it stands; the next
    // GravarIni stores it encrypted.
    auto credencial = [&](const char* chave, const std::string& atual) {
        return base.AbrirCodigoSeguranca(ini.ReadString(s, chave, ""), atual);
    };
    e.CNPJ = ini.ReadString(s, "Emitente.CNPJ", e.CNPJ);
    e.InscMun = ini.ReadString(s, "Emitente.InscMun", e.InscMun);
    e.CodigoImobiliario = ini.ReadString(s, "Emitente.CodigoImobiliario", e.CodigoImobiliario);
    e.RazSocial = ini.ReadString(s, "Emitente.RazSocial", e.RazSocial);
    e.WSUser = ini.ReadString(s, "Emitente.WSUser", e.WSUser);
    e.WSSenha = credencial("Emitente.WSSenha", e.WSSenha);
    e.WSFraseSecr = credencial("Emitente.WSFraseSecr", e.WSFraseSecr);
    e.WSChaveAcesso = credencial("Emitente.WSChaveAcesso", e.WSChaveAcesso);
    e.WSChaveAutoriz = credencial("Emitente.WSChaveAutoriz", e.WSChaveAutoriz);
    TDadosEmitente& d = e.DadosEmitente;
    d.NomeFantasia = ini.ReadString(s, "Emitente.Dados.NomeFantasia", d.NomeFantasia);
    d.InscricaoEstadual = ini.ReadString(s, "Emitente.Dados.InscricaoEstadual", d.InscricaoEstadual);
    d.Endereco = ini.ReadString(s, "Emitente.Dados.Endereco", d.Endereco);
    d.Numero = ini.ReadString(s, "Emitente.Dados.Numero", d.Numero);
    d.CEP = ini.ReadString(s, "Emitente.Dados.CEP", d.CEP);
    d.Bairro = ini.ReadString(s, "Emitente.Dados.Bairro", d.Bairro);
    d.Complemento = ini.ReadString(s, "Emitente.Dados.Complemento", d.Complemento);
    d.Municipio = ini.ReadString(s, "Emitente.Dados.Municipio", d.Municipio);
    d.UF = ini.ReadString(s, "Emitente.Dados.UF", d.UF);
    d.CodigoMunicipio = ini.ReadString(s, "Emitente.Dados.CodigoMunicipio", d.CodigoMunicipio);
    d.Telefone = ini.ReadString(s, "Emitente.Dados.Telefone", d.Telefone);
    d.Email = ini.ReadString(s, "Emitente.Dados.Email", d.Email);

    SetCodigoMunicipio(codigo);
}

// --- TArquivosConfNFSe ---------------------------------------------------------------------------

void TArquivosConfNFSe::SetTabServicosExt(bool v)
{
    m_tabServicosExt = v;
    if (TREVuNFSeX* componente = m_dono->Dono())
        if (IREVuNFSeXProvider* provedor = componente->Provider())
            provedor->ConfigGeral().TabServicosExt = v;
}

const std::string& TArquivosConfNFSe::IniTabServicos()
{
    if (m_iniTabServicos.empty() && m_dono->Dono() != nullptr)
        m_iniTabServicos = IncludeTrailingPathDelimiter(ExecutableDir()) + "TabServicos.ini";
    return m_iniTabServicos;
}

std::string TArquivosConfNFSe::Pasta(const std::string& pasta, std::string_view literal, std::string_view cnpj,
                                     std::string_view ie, TDateTime data)
{
    TArquivosConf& base = m_dono->Base().Arquivos;
    if (!pasta.empty())
        return base.GetPath(pasta, literal, cnpj, ie, data, kModelo);
    const std::string dir = IncludeTrailingPathDelimiter(base.GetPath(PathGer, "NFSe", cnpj, ie, data, kModelo)) +
                            std::string(literal);
    if (!DirectoryExists(dir))
        ForceDirectories(dir);
    return dir;
}

std::string TArquivosConfNFSe::GetPathGer(std::string_view cnpj, std::string_view ie, TDateTime data)
{
    return m_dono->Base().Arquivos.GetPath(PathGer, "NFSe", cnpj, ie, data, kModelo);
}

std::string TArquivosConfNFSe::GetPathRPS(std::string_view cnpj, std::string_view ie, TDateTime data)
{
    return Pasta(PathRPS, "Recibos", cnpj, ie, data);
}

std::string TArquivosConfNFSe::GetPathNFSe(std::string_view cnpj, std::string_view ie, TDateTime data)
{
    return Pasta(PathNFSe, "Notas", cnpj, ie, data);
}

std::string TArquivosConfNFSe::GetPathCan(std::string_view cnpj, std::string_view ie, TDateTime data)
{
    return Pasta(PathCan, "Can", cnpj, ie, data);
}

std::string TArquivosConfNFSe::GetPathEvento(std::string_view cnpj, std::string_view ie, TDateTime data)
{
    return Pasta(PathNFSe, "Eventos", cnpj, ie, data);
}

void TArquivosConfNFSe::Assign(const TArquivosConfNFSe& o)
{
    EmissaoPathNFSe = o.EmissaoPathNFSe;
    PathGer = o.PathGer;
    PathRPS = o.PathRPS;
    PathNFSe = o.PathNFSe;
    PathCan = o.PathCan;
    NomeLongoNFSe = o.NomeLongoNFSe;
    SetTabServicosExt(o.m_tabServicosExt);
}

void TArquivosConfNFSe::GravarIni(TMemIniFile& ini) const
{
    const char* s = kSessaoIniNFSe;
    ini.WriteBool(s, "EmissaoPathNFSe", EmissaoPathNFSe);
    ini.WriteString(s, "PathGer", PathGer);
    ini.WriteString(s, "PathRps", PathRPS);
    ini.WriteString(s, "PathNFSe", PathNFSe);
    ini.WriteString(s, "PathCan", PathCan);
    ini.WriteBool(s, "NomeLongoNFSe", NomeLongoNFSe);
    ini.WriteBool(s, "TabServicosExt", m_tabServicosExt);
}

void TArquivosConfNFSe::LerIni(const TMemIniFile& ini)
{
    const char* s = kSessaoIniNFSe;
    EmissaoPathNFSe = ini.ReadBool(s, "EmissaoPathNFSe", EmissaoPathNFSe);
    PathGer = ini.ReadString(s, "PathGer", PathGer);
    PathRPS = ini.ReadString(s, "PathRps", PathRPS);
    PathNFSe = ini.ReadString(s, "PathNFSe", PathNFSe);
    PathCan = ini.ReadString(s, "PathCan", PathCan);
    NomeLongoNFSe = ini.ReadBool(s, "NomeLongoNFSe", NomeLongoNFSe);
    SetTabServicosExt(ini.ReadBool(s, "TabServicosExt", m_tabServicosExt));
}

// --- TConfiguracoesNFSe --------------------------------------------------------------------------

TConfiguracoesNFSe::TConfiguracoesNFSe(TConfiguracoes& base, TREVuNFSeX* dono) : m_base(&base), m_dono(dono)
{
    RegistrarRecursoServicos(kRecursoServicosNFSe, &ParamsServicosNFSePadrao);
    m_base->WebServices.ResourceName = kRecursoServicosNFSe;
    m_base->WebServices.ParamsWindows1252 = true;
}

void TConfiguracoesNFSe::Assign(const TConfiguracoesNFSe& origem)
{
    m_base->Assign(*origem.m_base);
    Arquivos.Assign(origem.Arquivos);
    Geral.Assign(origem.Geral);
}

void TConfiguracoesNFSe::GravarIni(TMemIniFile& ini) const
{
    m_base->GravarIni(ini);
    Geral.GravarIni(ini);
    Arquivos.GravarIni(ini);
}

void TConfiguracoesNFSe::LerIni(const TMemIniFile& ini)
{
    m_base->LerIni(ini);
    Arquivos.LerIni(ini);
    Geral.LerIni(ini);
}

}  // namespace nfse
