#include "fiscal/common/dfe/REVuDFeConfiguracoes.h"

#include "fiscal/common/dfe/REVuDFeServicos.h"

#include "fiscal/common/dfe/dfeConversao.h"

#include "platform/crypto/Digest.h"
#include "platform/crypto/SecretStore.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

struct Preset {
    TSSLLib lib;
    TSSLCryptLib crypt;
    TSSLHttpLib http;
    TSSLXmlSignLib sign;
};

// In the order the recomputation tries them.
constexpr std::array<Preset, 5> kPresets = {{
    {TSSLLib::libOpenSSL, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2},
    {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
    {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libCapicomDelphiSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy, TSSLXmlSignLib::xsMsXmlCapicom},
    {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2},
}};

constexpr std::array<std::pair<std::string_view, int>, 27> kUFs = {{
    {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
    {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
    {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53},
}};

constexpr const char* kDFe = "DFe";
constexpr const char* kProxy = "Proxy";

std::string ComDelimitador(std::string s)
{
    s = Trim(s);
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

std::string ApenasLetrasEDigitos(std::string_view s, bool maiusculas)
{
    std::string out;
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += maiusculas ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    return out;
}

std::string Nivel(std::string path, std::string_view nome)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + std::string(nome);
}

} // namespace

std::string OrdenacaoPathNome(TTagOrdenacaoPath item)
{
    switch (item) {
    case TTagOrdenacaoPath::opNenhum: return "(nenhum)";
    case TTagOrdenacaoPath::opCNPJ: return "CNPJ";
    case TTagOrdenacaoPath::opModelo: return "Modelo";
    case TTagOrdenacaoPath::opData: return "Data";
    case TTagOrdenacaoPath::opLiteral: return "Literal";
    case TTagOrdenacaoPath::opIE: return "";
    }
    return "";
}

// --- TGeralConf ------------------------------------------------------------------------------------

void TGeralConf::SetSSLLib(TSSLLib v)
{
    for (const auto& p : kPresets)
        if (p.lib == v) {
            m_crypt = p.crypt;
            m_http = p.http;
            m_xmlSign = p.sign;
        }
    m_lib = v;
}

void TGeralConf::Recalcular()
{
    m_lib = TSSLLib::libCustom;
    for (const auto& p : kPresets)
        if (p.crypt == m_crypt && p.http == m_http && p.sign == m_xmlSign) {
            m_lib = p.lib;
            return;
        }
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib v) { m_crypt = v; Recalcular(); }
void TGeralConf::SetSSLHttpLib(TSSLHttpLib v) { m_http = v; Recalcular(); }
void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib v) { m_xmlSign = v; Recalcular(); }

std::vector<std::string> TGeralConf::AvisosBackEnd() const
{
    std::vector<std::string> out;
    if (m_crypt == TSSLCryptLib::cryCapicom || m_crypt == TSSLCryptLib::cryWinCrypt ||
        m_crypt == TSSLCryptLib::cryCNGCrypt)
        out.push_back("Biblioteca de criptografia " + std::to_string(static_cast<int>(m_crypt)) +
                      " do Windows: usando OpenSSL");
    if (m_http == TSSLHttpLib::httpWinINet || m_http == TSSLHttpLib::httpWinHttp || m_http == TSSLHttpLib::httpIndy)
        out.push_back("Biblioteca HTTP " + std::to_string(static_cast<int>(m_http)) + " do Windows: usando libcurl");
    if (m_xmlSign == TSSLXmlSignLib::xsMsXml || m_xmlSign == TSSLXmlSignLib::xsMsXmlCapicom)
        out.push_back("Assinatura XML " + std::to_string(static_cast<int>(m_xmlSign)) +
                      " do Windows: usando libxml2/xmlsec");
    return out;
}

int TGeralConf::FormaEmissaoCodigo() const { return StrToIntDef(TpEmisDFeToStr(FormaEmissao), 1); }

std::string TGeralConf::FormatoAlerta() const
{
    for (const char* marca : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"})
        if (m_formatoAlerta.find(marca) != std::string::npos)
            return m_formatoAlerta;
    return kFormatoAlertaPadrao;
}

// --- TWebServicesConf ------------------------------------------------------------------------------

void TWebServicesConf::SetUF(std::string_view uf)
{
    for (const auto& [sigla, codigo] : kUFs)
        if (sigla == uf) {
            m_uf = std::string(uf);
            m_ufCodigo = codigo;
        }
}

int TWebServicesConf::AmbienteCodigo() const { return StrToIntDef(TpAmbToStr(Ambiente), 2); }

// --- TCertificadosConf -----------------------------------------------------------------------------

void TCertificadosConf::SetNumeroSerie(std::string_view v)
{
    std::string s;
    for (char c : v)
        if (c != ' ')
            s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    m_numeroSerie = Trim(s);
}

// --- TArquivosConf ---------------------------------------------------------------------------------

std::string TArquivosConf::PathSalvar()
{
    if (Trim(m_pathSalvar).empty())
        m_pathSalvar = IncludeTrailingPathDelimiter(ExecutableDir()) + "Docs";
    m_pathSalvar = ComDelimitador(ResolvePath(m_pathSalvar));
    return m_pathSalvar;
}

std::string TArquivosConf::PathSchemas()
{
    if (Trim(m_pathSchemas).empty())
        m_pathSchemas = IncludeTrailingPathDelimiter(ExecutableDir()) + "Schemas";
    m_pathSchemas = ComDelimitador(ResolvePath(m_pathSchemas));
    return m_pathSchemas;
}

std::string TArquivosConf::PathServicos()
{
    if (Trim(m_pathServicos).empty())
        m_pathServicos = IncludeTrailingPathDelimiter(ExecutableDir()) + "sefaz";
    m_pathServicos = ComDelimitador(ResolvePath(m_pathServicos));
    return m_pathServicos;
}

std::string TArquivosConf::IniServicos(std::string_view resourceName)
{
    if (Trim(m_iniServicos).empty())
        m_iniServicos = IncludeTrailingPathDelimiter(ExecutableDir()) + std::string(resourceName) + ".ini";
    return m_iniServicos;
}

void TArquivosConf::SetSepararPorMes(bool v)
{
    m_mes = v;
    if (!v)
        m_dia = false;
}

void TArquivosConf::SetSepararPorDia(bool v)
{
    m_dia = v;
    if (v)
        m_mes = true;
}

std::string TArquivosConf::GetPath(std::string_view aPath, std::string_view aLiteral, std::string_view cnpj,
                                   std::string_view ie, TDateTime data, std::string_view modeloDescr)
{
    std::string path = Trim(aPath).empty() ? PathSalvar() : ResolvePath(Trim(aPath));
    if (OrdenacaoPath.empty()) {
        if (SepararPorCNPJ) OrdenacaoPath.push_back(TTagOrdenacaoPath::opCNPJ);
        if (SepararPorIE) OrdenacaoPath.push_back(TTagOrdenacaoPath::opIE);
        if (SepararPorModelo) OrdenacaoPath.push_back(TTagOrdenacaoPath::opModelo);
        if (SepararPorAno || m_mes || m_dia) OrdenacaoPath.push_back(TTagOrdenacaoPath::opData);
        if (AdicionarLiteral) OrdenacaoPath.push_back(TTagOrdenacaoPath::opLiteral);
    }
    bool nivel = false;
    auto acrescentar = [&](std::string_view nome) {
        path = Nivel(path, nome);
        nivel = true;
    };
    for (TTagOrdenacaoPath item : OrdenacaoPath) {
        switch (item) {
        case TTagOrdenacaoPath::opCNPJ: {
            const std::string doc = ApenasLetrasEDigitos(cnpj, true);
            if (!doc.empty())
                acrescentar(doc);
            break;
        }
        case TTagOrdenacaoPath::opModelo:
            if (!modeloDescr.empty())
                acrescentar(modeloDescr);
            break;
        case TTagOrdenacaoPath::opData: {
            const TDateTime d = data == TDateTime() ? Now() : data;
            if (SepararPorAno)
                acrescentar(FormatDateTime("yyyy", d));
            if (m_mes)
                acrescentar(FormatDateTime(SepararPorAno ? "mm" : "yyyymm", d));
            if (m_mes && m_dia)
                acrescentar(FormatDateTime("dd", d));
            break;
        }
        case TTagOrdenacaoPath::opLiteral: {
            std::string semBarra = path;
            while (!semBarra.empty() && semBarra.back() == '/')
                semBarra.pop_back();
            if (!aLiteral.empty() &&
                !(semBarra.size() >= aLiteral.size() &&
                  semBarra.compare(semBarra.size() - aLiteral.size(), aLiteral.size(), aLiteral) == 0))
                acrescentar(aLiteral);
            break;
        }
        case TTagOrdenacaoPath::opIE: {
            const std::string digitos = OnlyNumber(ie);
            if (!digitos.empty())
                acrescentar(digitos);
            break;
        }
        case TTagOrdenacaoPath::opNenhum:
            break;
        }
    }
    if (!DirectoryExists(path))
        ForceDirectories(path);
    if (nivel)
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
    return path;
}

std::string TArquivosConf::InicioDownload(std::string_view xNome)
{
    if (DownloadDFe.PathDownload.empty())
        DownloadDFe.PathDownload = PathSalvar();
    const std::string nome = ApenasLetrasEDigitos(xNome, false);
    if (DownloadDFe.SepararPorNome && !nome.empty())
        return Nivel(DownloadDFe.PathDownload, nome);
    return DownloadDFe.PathDownload;
}

std::string TArquivosConf::GetPathDownload(std::string_view xNome, std::string_view cnpj, std::string_view ie,
                                           TDateTime data)
{
    return GetPath(InicioDownload(xNome), "Down", cnpj, ie, data, {});
}

std::string TArquivosConf::GetPathDownloadEvento(TREVuTipoEvento tipo, std::string_view xNome,
                                                 std::string_view cnpj, std::string_view ie, TDateTime data)
{
    std::string path = GetPath(InicioDownload(xNome), "Evento", cnpj, ie, data, {});
    if (AdicionarLiteral) {
        path = Nivel(path, TpEventoToDescStr(tipo));
        if (!DirectoryExists(path))
            ForceDirectories(path);
    }
    return path;
}

// --- TConfiguracoes --------------------------------------------------------------------------------

TConfiguracoes::TConfiguracoes(std::string sessaoIni, crypto::TSecretStore* segredos)
    : m_sessao(std::move(sessaoIni)), m_segredos(segredos)
{
}

void TConfiguracoes::Assign(const TConfiguracoes& origem)
{
    Geral = origem.Geral;
    WebServices = origem.WebServices;
    Certificados = origem.Certificados;
    Arquivos = origem.Arquivos;
    RespTec = origem.RespTec;
    ChaveCryptINI = origem.ChaveCryptINI;
}

std::string TConfiguracoes::CifrarSegredo(const std::string& valor) const
{
    return valor.empty() || m_segredos == nullptr ? std::string() : m_segredos->Encrypt(valor);
}

std::string TConfiguracoes::AbrirCodigoSeguranca(const std::string& valor, const std::string& atual) const
{
    if (valor.empty())
        return atual;
    if (!crypto::TSecretStore::IsEncrypted(valor))
        return valor;
    if (m_segredos == nullptr)
        throw EREVuDFeException("Senha cifrada sem cofre de segredos configurado");
    return m_segredos->Decrypt(valor);
}

void TConfiguracoes::GravarIni(TMemIniFile& ini) const
{
    const std::string& s = m_sessao;
    auto cifrar = [this](const std::string& senha) { return CifrarSegredo(senha); };

    ini.WriteInteger(kDFe, "SSLCryptLib", static_cast<int>(Geral.SSLCryptLib()));
    ini.WriteInteger(kDFe, "SSLHttpLib", static_cast<int>(Geral.SSLHttpLib()));
    ini.WriteInteger(kDFe, "SSLXmlSignLib", static_cast<int>(Geral.SSLXmlSignLib()));
    ini.WriteString(kDFe, "UF", WebServices.UF());
    ini.WriteInteger(kDFe, "TimeZone.Modo", static_cast<int>(WebServices.TimeZoneModo));
    ini.WriteString(kDFe, "TimeZone.Str", WebServices.TimeZoneStr);
    ini.WriteString(kProxy, "Servidor", WebServices.ProxyHost);
    ini.WriteString(kProxy, "Porta", WebServices.ProxyPort);
    ini.WriteString(kProxy, "Usuario", WebServices.ProxyUser);
    ini.WriteString(kProxy, "Senha", cifrar(WebServices.ProxyPass));
    ini.WriteString(kDFe, "URLPFX", Certificados.URLPFX);
    ini.WriteString(kDFe, "ArquivoPFX", Certificados.ArquivoPFX);
    ini.WriteString(kDFe, "DadosPFX", "");  // the certificate stays in its file
    ini.WriteString(kDFe, "Senha", cifrar(Certificados.Senha));
    ini.WriteString(kDFe, "NumeroSerie", Certificados.NumeroSerie());
    ini.WriteBool(kDFe, "VerificarValidade", Certificados.VerificarValidade);
    ini.WriteString(kDFe, "ArquivoCAs", Certificados.ArquivoCAs);
    if (s.empty())
        return;

    ini.WriteInteger(s, "FormaEmissao", static_cast<int>(Geral.FormaEmissao));
    ini.WriteBool(s, "SalvarGer", Geral.Salvar);
    ini.WriteBool(s, "ExibirErroSchema", Geral.ExibirErroSchema);
    ini.WriteString(s, "FormatoAlerta", Geral.FormatoAlerta());
    ini.WriteBool(s, "RetirarAcentos", Geral.RetirarAcentos);
    ini.WriteBool(s, "RetirarEspacos", Geral.RetirarEspacos);
    ini.WriteBool(s, "IdentarXML", Geral.IdentarXML);
    ini.WriteBool(s, "ValidarDigest", Geral.ValidarDigest);

    const auto& w = WebServices;
    ini.WriteInteger(s, "Ambiente", static_cast<int>(w.Ambiente));
    ini.WriteBool(s, "SalvarWS", w.Salvar);
    ini.WriteInteger(s, "Timeout", w.TimeOut);
    ini.WriteBool(s, "TimeoutPorThread", w.TimeOutPorThread);
    ini.WriteBool(s, "Visualizar", w.Visualizar);
    ini.WriteBool(s, "AjustaAguardaConsultaRet", w.AjustaAguardaConsultaRet);
    ini.WriteInteger(s, "AguardarConsultaRet", static_cast<int>(w.AguardarConsultaRet));
    ini.WriteInteger(s, "IntervaloTentativas", static_cast<int>(w.IntervaloTentativas()));
    ini.WriteInteger(s, "Tentativas", w.Tentativas());
    ini.WriteInteger(s, "SSLType", static_cast<int>(w.SSLType));
    ini.WriteString(s, "QuebradeLinha", w.QuebradeLinha);

    auto& a = const_cast<TArquivosConf&>(Arquivos);  // the read rules store their defaults
    ini.WriteString(s, "PathSalvar", a.PathSalvar());
    ini.WriteString(s, "PathSchemas", a.PathSchemas());
    ini.WriteString(s, "PathServicos", a.PathServicos());
    ini.WriteString(s, "IniServicos", a.IniServicos(w.ResourceName));
    ini.WriteBool(s, "SalvarArq", a.Salvar);
    ini.WriteBool(s, "AdicionarLiteral", a.AdicionarLiteral);
    ini.WriteBool(s, "SepararPorCNPJ", a.SepararPorCNPJ);
    ini.WriteBool(s, "SepararPorIE", a.SepararPorIE);
    ini.WriteBool(s, "SepararPorModelo", a.SepararPorModelo);
    ini.WriteBool(s, "SepararPorAno", a.SepararPorAno);
    ini.WriteBool(s, "SepararPorMes", a.SepararPorMes());
    ini.WriteBool(s, "SepararPorDia", a.SepararPorDia());
    ini.WriteString(s, "Download.PathDownload", a.DownloadDFe.PathDownload);
    ini.WriteBool(s, "Download.SepararPorNome", a.DownloadDFe.SepararPorNome);

    ini.WriteInteger(s, "IdCSRT", RespTec.IdCSRT);
    ini.WriteString(s, "CSRT", cifrar(RespTec.CSRT));
}

void TConfiguracoes::LerIni(const TMemIniFile& ini, bool validarAmbiente)
{
    const std::string& s = m_sessao;
    auto aberto = [this](const std::string& valor) {
        if (m_segredos == nullptr)
            throw EREVuDFeException("Senha cifrada sem cofre de segredos configurado");
        return m_segredos->Decrypt(valor);
    };
    // A stored secret, or a password of the old form: plain Base64 when no key was set.
    auto decifrar = [&](const std::string& valor, const std::string& atual) -> std::string {
        if (valor.empty())
            return atual;
        if (crypto::TSecretStore::IsEncrypted(valor))
            return aberto(valor);
        if (!ChaveCryptINI.empty())
            throw EREVuDFeException("Senha gravada na forma antiga com chave: informe a senha novamente");
        try {
            return crypto::Base64Decode(valor);
        } catch (const EConvertError&) {
            throw EREVuDFeException("Senha inválida no arquivo de configuração");
        }
    };

    auto& g = Geral;
    g.SetSSLCryptLib(static_cast<TSSLCryptLib>(ini.ReadInteger(kDFe, "SSLCryptLib", static_cast<int>(g.SSLCryptLib()))));
    g.SetSSLHttpLib(static_cast<TSSLHttpLib>(ini.ReadInteger(kDFe, "SSLHttpLib", static_cast<int>(g.SSLHttpLib()))));
    g.SetSSLXmlSignLib(
        static_cast<TSSLXmlSignLib>(ini.ReadInteger(kDFe, "SSLXmlSignLib", static_cast<int>(g.SSLXmlSignLib()))));

    auto& w = WebServices;
    w.SetUF(ini.ReadString(kDFe, "UF", w.UF()));
    w.TimeZoneModo = static_cast<TTimeZoneModoDeteccao>(
        ini.ReadInteger(kDFe, "TimeZone.Modo", static_cast<int>(w.TimeZoneModo)));
    w.TimeZoneStr = ini.ReadString(kDFe, "TimeZone.Str", w.TimeZoneStr);
    w.ProxyHost = ini.ReadString(kProxy, "Servidor", w.ProxyHost);
    w.ProxyPort = ini.ReadString(kProxy, "Porta", w.ProxyPort);
    w.ProxyUser = ini.ReadString(kProxy, "Usuario", w.ProxyUser);
    w.ProxyPass = decifrar(ini.ReadString(kProxy, "Senha", ""), w.ProxyPass);

    auto& c = Certificados;
    c.URLPFX = ini.ReadString(kDFe, "URLPFX", c.URLPFX);
    c.ArquivoPFX = ini.ReadString(kDFe, "ArquivoPFX", c.ArquivoPFX);
    const std::string dados = ini.ReadString(kDFe, "DadosPFX", "");
    if (!dados.empty())
        c.DadosPFX = crypto::Base64Decode(dados);
    c.Senha = decifrar(ini.ReadString(kDFe, "Senha", ""), c.Senha);
    c.SetNumeroSerie(ini.ReadString(kDFe, "NumeroSerie", c.NumeroSerie()));
    c.VerificarValidade = ini.ReadBool(kDFe, "VerificarValidade", c.VerificarValidade);
    c.ArquivoCAs = ini.ReadString(kDFe, "ArquivoCAs", c.ArquivoCAs);
    if (s.empty())
        return;

    g.FormaEmissao = static_cast<TREVuTipoEmissao>(ini.ReadInteger(s, "FormaEmissao", static_cast<int>(g.FormaEmissao)));
    g.Salvar = ini.ReadBool(s, "SalvarGer", g.Salvar);
    g.ExibirErroSchema = ini.ReadBool(s, "ExibirErroSchema", g.ExibirErroSchema);
    g.SetFormatoAlerta(ini.ReadString(s, "FormatoAlerta", g.FormatoAlerta()));
    g.RetirarAcentos = ini.ReadBool(s, "RetirarAcentos", g.RetirarAcentos);
    g.RetirarEspacos = ini.ReadBool(s, "RetirarEspacos", g.RetirarEspacos);
    g.IdentarXML = ini.ReadBool(s, "IdentarXML", g.IdentarXML);
    g.ValidarDigest = ini.ReadBool(s, "ValidarDigest", g.ValidarDigest);

    const int ambiente = ini.ReadInteger(s, "Ambiente", static_cast<int>(w.Ambiente));
    if (ambiente != 0 && ambiente != 1) {
        if (validarAmbiente)
            throw EREVuConversaoEnumeradoException(std::to_string(ambiente) + " não é valor válido para Ambiente");
    } else {
        w.Ambiente = static_cast<TREVuTipoAmbiente>(ambiente);
    }
    w.Salvar = ini.ReadBool(s, "SalvarWS", w.Salvar);
    w.TimeOut = ini.ReadInteger(s, "Timeout", w.TimeOut);
    w.TimeOutPorThread = ini.ReadBool(s, "TimeoutPorThread", w.TimeOutPorThread);
    w.Visualizar = ini.ReadBool(s, "Visualizar", w.Visualizar);
    w.AjustaAguardaConsultaRet = ini.ReadBool(s, "AjustaAguardaConsultaRet", w.AjustaAguardaConsultaRet);
    w.AguardarConsultaRet =
        static_cast<unsigned>(ini.ReadInteger(s, "AguardarConsultaRet", static_cast<int>(w.AguardarConsultaRet)));
    w.SetIntervaloTentativas(
        static_cast<unsigned>(ini.ReadInteger(s, "IntervaloTentativas", static_cast<int>(w.IntervaloTentativas()))));
    w.SetTentativas(ini.ReadInteger(s, "Tentativas", w.Tentativas()));
    w.SSLType = static_cast<TSSLType>(ini.ReadInteger(s, "SSLType", static_cast<int>(w.SSLType)));
    w.QuebradeLinha = ini.ReadString(s, "QuebradeLinha", w.QuebradeLinha);

    auto& a = Arquivos;
    a.SetPathSalvar(ini.ReadString(s, "PathSalvar", a.PathSalvar()));
    a.SetPathSchemas(ini.ReadString(s, "PathSchemas", a.PathSchemas()));
    a.SetPathServicos(ini.ReadString(s, "PathServicos", a.PathServicos()));
    a.SetIniServicos(ini.ReadString(s, "IniServicos", a.IniServicosBruto()));
    a.Salvar = ini.ReadBool(s, "SalvarArq", a.Salvar);
    a.AdicionarLiteral = ini.ReadBool(s, "AdicionarLiteral", a.AdicionarLiteral);
    a.SepararPorCNPJ = ini.ReadBool(s, "SepararPorCNPJ", a.SepararPorCNPJ);
    a.SepararPorIE = ini.ReadBool(s, "SepararPorIE", a.SepararPorIE);
    a.SepararPorModelo = ini.ReadBool(s, "SepararPorModelo", a.SepararPorModelo);
    a.SepararPorAno = ini.ReadBool(s, "SepararPorAno", a.SepararPorAno);
    a.SetSepararPorMes(ini.ReadBool(s, "SepararPorMes", a.SepararPorMes()));
    a.SetSepararPorDia(ini.ReadBool(s, "SepararPorDia", a.SepararPorDia()));
    a.DownloadDFe.PathDownload = ini.ReadString(s, "Download.PathDownload", a.DownloadDFe.PathDownload);
    a.DownloadDFe.SepararPorNome = ini.ReadBool(s, "Download.SepararPorNome", a.DownloadDFe.SepararPorNome);

    RespTec.IdCSRT = ini.ReadInteger(s, "IdCSRT", RespTec.IdCSRT);
    // The security code was once kept in the clear: such a value is taken as it stands and stored
    // encrypted at the next save.
    RespTec.CSRT = AbrirCodigoSeguranca(ini.ReadString(s, "CSRT", ""), RespTec.CSRT);
}

void TConfiguracoes::LerParams()
{
    const std::string arquivo = Trim(Arquivos.IniServicos(WebServices.ResourceName));
    std::ifstream in(arquivo, std::ios::binary);
    if (!FileExists(arquivo) || !in)
        throw EREVuDFeException("Arquivo de Parâmetro não encontrado: " + arquivo);
    WebServices.Params.clear();
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        WebServices.Params.push_back(WebServices.ParamsWindows1252 ? Win1252ToUtf8(l) : l);
    }
}

void TConfiguracoes::LerParamsInterno()
{
    if (!LerRecursoServicos(WebServices.ResourceName, WebServices.Params))
        WebServices.Params = ParamsServicosInternos(Arquivos.PathServicos());
}

void TConfiguracoes::LerParamsWebServices()
{
    if (FileExists(Trim(Arquivos.IniServicos(WebServices.ResourceName))))
        LerParams();
    else
        LerParamsInterno();
}
