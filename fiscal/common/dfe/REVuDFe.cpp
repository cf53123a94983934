#include "fiscal/common/dfe/REVuDFe.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

constexpr const char* kDeclaracaoUTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool IguaisSemCaixa(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string ArquivoBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

std::string XmlParaUTF8ComDeclaracao(std::string_view xml)
{
    const std::string inicio = LowerCase(xml.substr(0, 50));
    const std::size_t enc = inicio.find("encoding");
    if (enc != std::string::npos && inicio.find("utf-8", enc) != std::string::npos)
        return std::string(xml);
    std::string texto(xml);
    const std::size_t decl = texto.find("<?xml");
    if (decl != std::string::npos) {
        const std::size_t fim = texto.find("?>", decl);
        if (fim != std::string::npos)
            texto.erase(decl, fim + 2 - decl);
    }
    if (!IsValidUtf8(texto))
        texto = Win1252ToUtf8(texto);
    return kDeclaracaoUTF8 + texto;
}

// The service parameters: sections of keys, names compared without case, order kept.
struct TREVuDFe::TParams {
    struct TSecao {
        std::string Nome;
        std::vector<std::pair<std::string, std::string>> Chaves;
    };
    std::vector<TSecao> Secoes;
    bool Carregado = false;

    void Carregar(const std::vector<std::string>& linhas)
    {
        Secoes.clear();
        for (std::string l : linhas) {
            l = Trim(l);
            if (l.empty() || l[0] == ';' || l[0] == '#')
                continue;
            if (l.front() == '[' && l.back() == ']') {
                Secoes.push_back({Trim(l.substr(1, l.size() - 2)), {}});
                continue;
            }
            const std::size_t igual = l.find('=');
            if (igual == std::string::npos || Secoes.empty())
                continue;
            Secoes.back().Chaves.emplace_back(Trim(l.substr(0, igual)), Trim(l.substr(igual + 1)));
        }
    }
    const TSecao* Secao(std::string_view nome) const
    {
        for (const auto& s : Secoes)
            if (IguaisSemCaixa(s.Nome, nome))
                return &s;
        return nullptr;
    }
    static std::string Valor(const TSecao& s, std::string_view chave)
    {
        for (const auto& [k, v] : s.Chaves)
            if (IguaisSemCaixa(k, chave))
                return v;
        return {};
    }
};

TREVuDFe::TREVuDFe(crypto::TSecretStore* segredos, std::string sessaoIni)
    : Configuracoes(std::move(sessaoIni), segredos), m_params(std::make_unique<TParams>())
{
}

TREVuDFe::~TREVuDFe() = default;

std::string TREVuDFe::NomeServicoToNomeSchema(std::string_view) const { return {}; }

const crypto::TCertificate& TREVuDFe::Certificado()
{
    const auto& c = Configuracoes.Certificados;
    // Asked for once per signature and per request: the settings are told apart by a cheap
    // fingerprint, so that neither the PFX nor the password is digested on every call.
    const std::hash<std::string_view> impressao;
    const std::string de = c.ArquivoPFX + '\n' + std::to_string(impressao(c.DadosPFX)) + '\n' +
                           std::to_string(impressao(c.Senha));
    if (de != m_certificadoDe) {
        if (!c.ArquivoPFX.empty())
            m_certificado = crypto::TCertificate::LoadPfxFile(ResolvePath(c.ArquivoPFX), c.Senha);
        else if (!c.DadosPFX.empty())
            m_certificado = crypto::TCertificate::LoadPfx(c.DadosPFX, c.Senha);
        else
            m_certificado = crypto::TCertificate();
        m_certificadoDe = de;
    }
    return m_certificado;
}

net::THttpOptions TREVuDFe::OpcoesHttp()
{
    const auto& w = Configuracoes.WebServices;
    net::THttpOptions o;
    o.ClientCertificate = Certificado();
    o.CaPem = CaPem;
    o.VerifyPeer = true;
    if (!w.ProxyHost.empty())
        o.Proxy = w.ProxyHost + (w.ProxyPort.empty() ? "" : ":" + w.ProxyPort);
    o.ProxyUser = w.ProxyUser;
    o.ProxyPass = w.ProxyPass;
    o.TimeoutMs = w.TimeOut > 0 ? w.TimeOut : 0;
    o.ConnectTimeoutMs = o.TimeoutMs;
    return o;
}

net::THttpClient& TREVuDFe::ClienteHttp()
{
    m_clienteHttp.Options() = OpcoesHttp();
    return m_clienteHttp;
}

bool TREVuDFe::Gravar(std::string_view nomeArquivo, std::string_view conteudo, std::string_view pasta,
                      bool conteudoEhUTF8)
{
    try {
        const std::string caminho = ResolvePath(nomeArquivo);
        const std::string nome = ExtractFileName(caminho);
        if (Trim(nome).empty())
            throw EREVuDFeException("Nome de arquivo não informado");
        std::string dir = nomeArquivo.find_first_of("/\\") != std::string_view::npos ? ExtractFilePath(caminho)
                                                                                      : std::string();
        if (dir.empty())
            dir = Trim(pasta).empty() ? Configuracoes.Arquivos.PathSalvar() : ResolvePath(pasta);
        dir = IncludeTrailingPathDelimiter(dir);

        std::string texto = StringReplace(conteudo, "<-><->", "", rfReplaceAll);
        const std::string inicio = LowerCase(std::string_view(texto).substr(0, 50));
        if (!conteudoEhUTF8 || inicio.find("utf-8") != std::string::npos || inicio.find("<?xml") != std::string::npos)
            texto = XmlParaUTF8ComDeclaracao(texto);
        else
            texto = kDeclaracaoUTF8 + texto;

        if (!DirectoryExists(dir))
            ForceDirectories(dir);
        std::ofstream out(dir + nome, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(texto.data(), static_cast<std::streamsize>(texto.size())))
            throw EFCreateError("Não foi possível criar o arquivo " + dir + nome);
        return true;
    } catch (const EREVuDFeException& e) {
        bool tratado = false;
        FazerLog("ERRO: " + e.Message(), tratado);
        if (!tratado)
            throw;
    } catch (const std::exception& e) {
        GerarException("Erro ao salvar.", &e);
    }
    return false;
}

namespace {

// The recipients of a mail entry by entry: each trimmed and, when it holds ";", "," or "|" (looked
// for in this order, the first found is the separator), split there into single addresses; empty
// parts are dropped.
std::vector<std::string> SepararEnderecos(const std::vector<std::string>& entradas)
{
    std::vector<std::string> r;
    for (const std::string& entrada : entradas) {
        const std::string e = Trim(entrada);
        char separador = 0;
        for (char c : {';', ',', '|'})
            if (e.find(c) != std::string::npos) {
                separador = c;
                break;
            }
        size_t inicio = 0;
        while (inicio <= e.size()) {
            const size_t fim = separador ? e.find(separador, inicio) : std::string::npos;
            const std::string parte = Trim(e.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
            if (!parte.empty())
                r.push_back(parte);
            if (fim == std::string::npos)
                break;
            inicio = fim + 1;
        }
    }
    return r;
}

} // namespace

void TREVuDFe::EnviarEmail(const std::string& para, const std::string& assunto,
                           const std::vector<std::string>& mensagem, const std::vector<std::string>& cc,
                           const std::vector<std::string>& anexos, const std::string* documento,
                           const std::string& nomeDocumento, const std::vector<std::string>& replyTo,
                           const std::vector<std::string>& cco)
{
    if (MAIL == nullptr)
        throw EREVuDFeException("Componente REVuMail não associado");
    net::TMailMessage m;
    m.From = MAIL->From;
    m.FromName = MAIL->FromName;
    m.To = SepararEnderecos({para});
    m.Subject = assunto;
    if (!mensagem.empty()) {
        std::string corpo;
        for (const auto& l : mensagem)
            corpo += l + "\r\n";
        // The plain part is the body without its markup.
        std::string semTags;
        bool dentro = false;
        for (char c : corpo) {
            if (c == '<')
                dentro = true;
            else if (c == '>')
                dentro = false;
            else if (!dentro)
                semTags += c;
        }
        m.HtmlBody = corpo;
        m.TextBody = semTags;
    }
    if (documento != nullptr)
        m.Attachments.push_back({ExtractFileName(nomeDocumento), *documento, "application/xml"});
    for (const auto& a : anexos) {
        if (!FileExists(a))
            throw EREVuDFeException("Arquivo não encontrado: " + a);
        m.Attachments.push_back({ExtractFileName(a), ArquivoBytes(a), "application/octet-stream"});
    }
    m.Cc = SepararEnderecos(cc);
    m.Bcc = SepararEnderecos(cco);
    m.ReplyTo = replyTo;
    net::SendMail(MAIL->Smtp, m);
}

void TREVuDFe::FazerLog(const std::string& msg, bool& tratado)
{
    tratado = false;
    if (!msg.empty() && OnGerarLog)
        OnGerarLog(msg, tratado);
}

void TREVuDFe::GerarException(const std::string& msg, const std::exception* e)
{
    std::string texto = msg;
    if (e != nullptr)
        texto = texto.empty() ? e->what() : texto + "\r\n" + e->what();
    bool tratado = false;
    FazerLog("ERRO: " + texto, tratado);
    if (!tratado)
        throw EREVuDFeException(texto);
}

void TREVuDFe::LerParamsIni(bool somenteSeNaoCarregado)
{
    if (somenteSeNaoCarregado && m_params->Carregado)
        return;
    if (Configuracoes.WebServices.Params.empty())
        Configuracoes.LerParamsWebServices();
    m_params->Carregar(Configuracoes.WebServices.Params);
    m_params->Carregado = true;
    ++m_cargasDeParams;
}

std::string TREVuDFe::LerServicoChaveDeParams(const std::string& secao, const std::string& servico, double& versao)
{
    LerParamsIni(true);
    const TParams::TSecao* s = m_params->Secao(secao);
    if (s == nullptr)
        return {};
    double v = versao;
    std::string chave;
    if (v > 0) {
        chave = servico + "_" + VersaoSchemaToStr(v);
        if (TParams::Valor(*s, chave).empty())
            v = 0;
    }
    if (v <= 0) {
        const std::string prefixo = UpperCase(servico) + "_";
        for (const auto& [k, valor] : s->Chaves) {
            if (UpperCase(k).rfind(prefixo, 0) != 0)
                continue;
            const double kv = StrToVersaoSchema(std::string_view(k).substr(prefixo.size()));
            if (kv > 0 && kv <= versao + 1e-9 && kv > v) {
                v = kv;
                chave = k;
            }
        }
    }
    versao = v;
    return v > 0 ? TParams::Valor(*s, chave) : TParams::Valor(*s, servico);
}

void TREVuDFe::LerServicoDeParams(const std::string& modeloDFe, const std::string& uf, TREVuTipoAmbiente ambiente,
                                  const std::string& servico, double& versao, std::string& url,
                                  std::string& servicoNs, std::string& soapAction)
{
    if (modeloDFe.empty())
        throw EREVuDFeException("ModeloDFe não pode ser vazio");
    if (uf.empty())
        throw EREVuDFeException("UF não pode ser vazia");
    LerParamsIni(true);
    const std::string recurso = "\"" + Configuracoes.WebServices.ResourceName + "\"";
    std::string secao = modeloDFe + "_" + uf + "_" + (ambiente == TREVuTipoAmbiente::taProducao ? "P" : "H");

    double w = versao;
    auto lerSecao = [&] {
        url = LerServicoChaveDeParams(secao, servico, w);
        servicoNs.clear();
        soapAction.clear();
        if (const TParams::TSecao* s = m_params->Secao(secao)) {
            double wn = w;
            servicoNs = LerServicoChaveDeParams(TParams::Valor(*s, "WSDL"), servico, wn);
            double wa = w;
            soapAction = LerServicoChaveDeParams(TParams::Valor(*s, "SoapAction"), servico, wa);
        }
    };
    lerSecao();
    std::vector<std::string> visitadas;
    while (url.empty()) {
        const std::string q = "\"" + secao + "\"";
        if (std::any_of(visitadas.begin(), visitadas.end(), [&](const auto& v) { return IguaisSemCaixa(v, secao); }))
            throw EREVuDFeException("Redirecionamento circular detectado: Sessão " + q + " no arquivo " + recurso);
        visitadas.push_back(secao);
        const TParams::TSecao* s = m_params->Secao(secao);
        if (s == nullptr)
            throw EREVuDFeException("Sessão " + q + ", não encontrada no arquivo " + recurso);
        const std::string usar = TParams::Valor(*s, "Usar");
        if (usar.empty())
            throw EREVuDFeException("URL para o serviço \"" + servico + "\" não encontrada na sessão " + q +
                                    " no arquivo " + recurso);
        secao = usar;
        w = versao;
        lerSecao();
    }
    const std::string schema = NomeServicoToNomeSchema(servico);
    if (!schema.empty()) {
        double vs = versao;
        LocalizarArquivoSchema(schema, vs);
        if (vs > 0)
            w = vs;
    }
    if (w > 0)
        versao = w;
}

double TREVuDFe::LerVersaoDeParams(const std::string& modeloDFe, const std::string& uf, TREVuTipoAmbiente ambiente,
                                   const std::string& servico, double versaoBase)
{
    std::string url, ns, acao;
    LerServicoDeParams(modeloDFe, uf, ambiente, servico, versaoBase, url, ns, acao);
    return versaoBase;
}

std::string TREVuDFe::LerURLDeParams(const std::string& modeloDFe, const std::string& uf, TREVuTipoAmbiente ambiente,
                                     const std::string& servico, double versaoBase)
{
    std::string url, ns, acao;
    LerServicoDeParams(modeloDFe, uf, ambiente, servico, versaoBase, url, ns, acao);
    return url;
}

std::string TREVuDFe::ExtrairVersaoSchema(std::string_view arquivo)
{
    const std::size_t v = arquivo.find("_v");
    if (v == std::string_view::npos)
        return {};
    const std::string_view resto = arquivo.substr(v + 2);
    const std::size_t xsd = resto.find(".xsd");
    return std::string(xsd == std::string_view::npos ? resto : resto.substr(0, xsd));
}

std::string TREVuDFe::VersaoSchemaToStr(double versao)
{
    if (versao <= 0)
        return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", versao);
    return buf;
}

double TREVuDFe::StrToVersaoSchema(std::string_view s)
{
    std::string t = Trim(s);
    std::replace(t.begin(), t.end(), ',', '.');
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size())
        return 0;
    return v;
}

std::string TREVuDFe::LocalizarArquivoSchema(const std::string& nome, double& versao)
{
    if (nome.empty())
        return {};
    const std::string pasta = Configuracoes.Arquivos.PathSchemas();
    if (pasta != m_pastaSchemas) {
        m_schemas.clear();
        m_pastaSchemas = pasta;
    }
    if (m_schemas.empty()) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(pasta, ec))
            if (e.path().extension() == ".xsd")
                m_schemas.push_back(e.path().filename().string());
        std::sort(m_schemas.begin(), m_schemas.end());
        if (m_schemas.empty())
            throw EREVuDFeException("Nenhum arquivo de Schema encontrado na pasta: \r\n" + pasta);
    }
    const std::string desejado = versao != 0 ? nome + "_v" + VersaoSchemaToStr(versao) + ".xsd" : nome + ".xsd";
    if (std::find(m_schemas.begin(), m_schemas.end(), desejado) != m_schemas.end())
        return pasta + desejado;
    std::string achado;
    double melhor = 0;
    if (versao > 0) {
        const std::string prefixo = nome + "_v";
        for (const auto& s : m_schemas) {
            if (s.rfind(prefixo, 0) != 0)
                continue;
            const double v = StrToVersaoSchema(ExtrairVersaoSchema(s));
            if (v > 0 && v <= versao + 1e-9 && v > melhor) {
                melhor = v;
                achado = s;
            }
        }
    }
    versao = melhor;
    return achado.empty() ? std::string() : pasta + achado;
}
