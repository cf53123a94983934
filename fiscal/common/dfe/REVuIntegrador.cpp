#include "fiscal/common/dfe/REVuIntegrador.h"

#include "fiscal/common/dfe/dfeGerador.h"
#include "fiscal/common/dfe/dfeLeitor.h"
#include "fiscal/common/dfe/dfeVFPe.h"

#include "platform/crypto/Digest.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string ComBarra(std::string_view pasta)
{
    std::string s = Trim(pasta);
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

std::string LerTexto(const std::string& path, bool& ok)
{
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::string s(std::istreambuf_iterator<char>(in), {});
    return IsValidUtf8(s) ? s : Win1252ToUtf8(s);
}

} // namespace

void TIntegradorResposta::LerResposta(std::string_view texto)
{
    TLeitor l;
    l.Arquivo = std::string(texto);
    if (l.rExtrai(1, "Integrador").empty())
        return;
    if (!l.rExtrai(2, "Identificador").empty())
        Identificador = l.rCampo(TREVuTipoCampo::tcInt, "valor").AsInteger();
    l.rExtrai(1, "Integrador");
    if (!l.rExtrai(2, "IntegradorResposta").empty()) {
        Codigo = l.rCampo(TREVuTipoCampo::tcStr, "Codigo").AsString();
        Valor = l.rCampo(TREVuTipoCampo::tcStr, "Valor").AsString();
    }
}

TREVuIntegrador::TREVuIntegrador()
    : m_input("/var/lib/quelvar/integrador/input/"), m_output("/var/lib/quelvar/integrador/output/")
{
}

void TREVuIntegrador::SetPastaInput(std::string_view pasta) { m_input = ComBarra(ResolvePath(pasta)); }
void TREVuIntegrador::SetPastaOutput(std::string_view pasta) { m_output = ComBarra(ResolvePath(pasta)); }

void TREVuIntegrador::Clear()
{
    m_sessao = 0;
    NomeMetodo.clear();
    NomeComponente.clear();
    Parametros.clear();
}

void TREVuIntegrador::SetParametro(const std::string& nome, const std::string& valor)
{
    for (auto& [n, v] : Parametros)
        if (n == nome) {
            v = valor;
            return;
        }
    Parametros.emplace_back(nome, valor);
}

void TREVuIntegrador::SetNomeMetodo(std::string_view nome, bool homologacao)
{
    NomeMetodo = (homologacao ? "H" : "") + std::string(nome);
}

int TREVuIntegrador::GerarNumeroSessao()
{
    const std::string b = crypto::RandomBytes(4);
    unsigned v = 0;
    for (unsigned char c : b)
        v = (v << 8) | c;
    const int sorteado = static_cast<int>(v % 999998u) + 1;
    int n = sorteado;
    if (OnGetNumeroSessao)
        OnGetNumeroSessao(n);
    m_sessao = n > 0 ? n : sorteado;
    return m_sessao;
}

std::string TREVuIntegrador::GerarComando() const
{
    TGerador g;
    g.wGrupo("Integrador");
    g.wGrupo("Identificador");
    g.wCampo(TREVuTipoCampo::tcStr, "", "Valor", 1, 99, 1, Variant(std::to_string(m_sessao)), "Valor do Identificador");
    g.wGrupo("/Identificador");
    g.wGrupo("Componente Nome=\"" + NomeComponente + "\"");
    g.wGrupo("Metodo Nome=\"" + NomeMetodo + "\"");
    g.wGrupo("Parametros");
    for (const auto& [nome, valor] : Parametros) {
        g.wGrupo("Parametro");
        g.wCampo(TREVuTipoCampo::tcStr, "", "Nome", 1, 99, 1, Variant(nome), "Nome do Parâmetro");
        g.wCampo(TREVuTipoCampo::tcStr, "", "Valor", 1, 99, 1, Variant(valor), "Valor do Parâmetro",
                 valor.find("<![CDATA[") == std::string::npos);
        g.wGrupo("/Parametro");
    }
    g.wGrupo("/Parametros");
    g.wGrupo("/Metodo");
    g.wGrupo("/Componente");
    g.wGrupo("/Integrador");
    return g.ArquivoFormatoXML;
}

std::string TREVuIntegrador::Enviar(bool adicionarNumeroSessao)
{
    Respostas.clear();
    m_erro.clear();
    m_resposta.clear();
    m_erroTimeout = false;
    m_status.Clear();
    GerarNumeroSessao();
    if (adicionarNumeroSessao)
        Parametros.insert(Parametros.begin(), {"numeroSessao", std::to_string(m_sessao)});
    const std::string comando = GerarComando();
    if (NomeMetodo.empty()) {
        DoLog("EIntegradorException: NomeMetodo não definido");
        throw EIntegradorException("NomeMetodo não definido");
    }
    const std::string nome = NomeMetodo + "-" + FormatDateTime("yyyymmddhhnnss", Now());
    DoLog("Sessão: " + std::to_string(m_sessao) + ", Dados: " + comando);
    std::string resposta = EnviaComando(m_sessao, nome, 0, comando);
    DoLog("Sessão: " + std::to_string(m_sessao) + ", Resposta: " + resposta);
    if (resposta.empty()) {
        const std::string msg = m_erro.empty() ? "Sem resposta do Integrador" : m_erro;
        DoLog("EIntegradorException: " + msg);
        throw EIntegradorException(msg);
    }
    if (resposta.rfind("\\\"", 0) == 0)
        resposta.erase(0, 2);
    std::size_t ini = 0;
    for (;;) {
        const std::size_t p = resposta.find('|', ini);
        Respostas.push_back(resposta.substr(ini, p == std::string::npos ? std::string::npos : p - ini));
        if (p == std::string::npos)
            break;
        ini = p + 1;
    }
    return resposta;
}

std::string TREVuIntegrador::ConsultarNumeroSessaoIntegrador(int numeroSessao)
{
    DoLog("ConsultarNumeroSessaoIntegrador( " + std::to_string(numeroSessao) + " )");
    Clear();
    NomeComponente = "ConsultaNumeroSessao";
    NomeMetodo = "numeroSessao";
    SetParametro("numeroSessao", std::to_string(numeroSessao));
    return Enviar(false);
}

template <class TResposta, class TPedido>
std::unique_ptr<TResposta> TREVuIntegrador::EnviarVFPe(const char* metodo, TPedido& pedido)
{
    pedido.Identificador = GerarNumeroSessao();
    const std::string xml = pedido.AsXMLString();
    DoLog(std::string(metodo) + "( " + xml + " )");
    EnviaComando(m_sessao, metodo, 0, xml);
    auto resposta = std::make_unique<TResposta>();
    resposta->SetXML(m_resposta);
    return resposta;
}

std::unique_ptr<TRespostaPagamento> TREVuIntegrador::EnviarPagamento(TEnviarPagamento& pedido)
{
    return EnviarVFPe<TRespostaPagamento>("EnviarPagamento", pedido);
}

std::unique_ptr<TRespostaStatusPagamento> TREVuIntegrador::EnviarStatusPagamento(TStatusPagamento& pedido)
{
    return EnviarVFPe<TRespostaStatusPagamento>("EnviarStatusPagamento", pedido);
}

std::unique_ptr<TRespostaVerificarStatusValidador>
TREVuIntegrador::VerificarStatusValidador(TVerificarStatusValidador& pedido)
{
    return EnviarVFPe<TRespostaVerificarStatusValidador>("VerificarStatusValidador", pedido);
}

std::unique_ptr<TRetornoRespostaFiscal> TREVuIntegrador::RespostaFiscal(TRespostaFiscal& pedido)
{
    return EnviarVFPe<TRetornoRespostaFiscal>("RespostaFiscal", pedido);
}

std::string TREVuIntegrador::CriarArquivo(const std::string& nome, const std::string& conteudo)
{
    const std::string tmp = nome + ".tmp";
    DoLog("Criando arquivo: " + tmp);
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << Utf8ToWin1252(conteudo);
    }
    if (!FileExists(tmp)) {
        DoLog("EComandoIntegradorException: Erro ao criar o arquivo: " + tmp);
        throw EComandoIntegradorException("Erro ao criar o arquivo: " + tmp);
    }
    GravarBackup(tmp, conteudo);
    const std::string xml = nome + ".xml";
    DoLog("Renomeando arquivo: " + tmp + " para: " + xml);
    std::error_code ec;
    fs::rename(tmp, xml, ec);
    if (ec) {
        const std::string msg = "Erro ao renomear o arquivo: " + tmp + " para: " + xml;
        DoLog("EComandoIntegradorException: " + msg);
        throw EComandoIntegradorException(msg);
    }
    return xml;
}

std::string TREVuIntegrador::EnviaComando(int numeroSessao, const std::string& nome, int timeOutComando,
                                          const std::string& comando)
{
    m_erro.clear();
    m_resposta.clear();
    m_erroTimeout = false;
    m_status.Clear();
    const std::string base = m_input + LowerCase(nome) + "-" + std::to_string(numeroSessao);
    std::string atual = CriarArquivo(base, comando);

    int espera = timeOutComando > 0 ? timeOutComando : Timeout;
    if (espera <= 25)
        espera = 25;
    using clock = std::chrono::steady_clock;
    const auto inicio = clock::now();
    const auto prazo = inicio + std::chrono::seconds(espera);
    auto reenvio = inicio + std::chrono::milliseconds(IntervaloReenvioMs);

    std::string resposta = AguardaArqResposta(numeroSessao);
    while (resposta.empty() && clock::now() < prazo) {
        std::this_thread::sleep_for(std::chrono::milliseconds(IntervaloBuscaMs));
        resposta = AguardaArqResposta(numeroSessao);
        if (resposta.empty() && clock::now() > reenvio) {
            reenvio = clock::now() + std::chrono::milliseconds(IntervaloReenvioMs);
            if (FileExists(atual)) {
                DoLog("Apagando arquivo não processado: " + atual);
                std::error_code ec;
                fs::remove(atual, ec);
                atual = CriarArquivo(base + "-" + FormatDateTime("hhnnss", Now()), comando);
            }
        }
    }
    if (FileExists(atual)) {
        DoLog("Apagando arquivo: " + atual);
        std::error_code ec;
        fs::remove(atual, ec);
    }
    if (resposta.empty()) {
        m_erroTimeout = true;
        DoLog("EComandoIntegradorException: Sem Resposta do Integrador");
        throw EComandoIntegradorException("Sem Resposta do Integrador");
    }
    GravarBackup(nome + "-resposta-" + std::to_string(numeroSessao) + ".xml", resposta);
    DoLog("RespostaIntegrador: " + resposta);
    m_resposta = resposta;
    m_status.LerResposta(resposta);
    if (m_status.Codigo == "EE")
        return resposta;

    TLeitor l;
    l.Arquivo = resposta;
    std::string result;
    if (!l.rExtrai(1, "retorno").empty())
        result = l.rCampo(TREVuTipoCampo::tcStr, "retorno").AsString();
    else if (!l.rExtrai(1, "Resposta").empty())
        result = l.rCampo(TREVuTipoCampo::tcStr, "Resposta").AsString();
    const std::string erro = l.rExtrai(1, "Erro");
    if (!erro.empty())
        m_erro = erro;
    if (result.empty() && m_erro.empty())
        result = resposta;
    return result;
}

std::string TREVuIntegrador::AguardaArqResposta(int numeroSessao)
{
    DoLog(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + " - AguardaArqResposta, sessao: " +
          std::to_string(numeroSessao));
    std::vector<std::string> arquivos;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(m_output, ec))
        if (e.path().extension() == ".xml")
            arquivos.push_back(e.path().string());
    for (const auto& a : arquivos) {
        bool ok = false;
        std::string texto;
        for (int tentativa = 0; tentativa < 5 && !ok; ++tentativa) {
            texto = LerTexto(a, ok);
            if (!ok)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        TLeitor l;
        l.Arquivo = texto;
        if (l.rExtrai(1, "Identificador").empty())
            continue;
        int valor = 0;
        try {
            valor = l.rCampo(TREVuTipoCampo::tcInt, "Valor").AsInteger();
        } catch (const std::exception&) {
            continue;  // an answer we cannot read is someone else's
        }
        if (valor == numeroSessao) {
            fs::remove(a, ec);
            return Trim(texto);
        }
    }
    return {};
}

void TREVuIntegrador::GravarBackup(const std::string& nome, const std::string& conteudo)
{
    if (PastaBackup.empty())
        return;
    const std::string pasta = ComBarra(ResolvePath(PastaBackup)) + FormatDateTime("yyyymmdd", Now()) + "/";
    ForceDirectories(pasta);
    std::ofstream out(pasta + ChangeFileExt(ExtractFileName(nome), ".xml"), std::ios::binary | std::ios::trunc);
    out << Utf8ToWin1252(conteudo);
}

void TREVuIntegrador::DoLog(const std::string& linha)
{
    bool tratado = false;
    if (OnGravarLog)
        OnGravarLog(linha, tratado);
    if (tratado || ArqLOG.empty())
        return;
    std::ofstream out(ResolvePath(ArqLOG), std::ios::binary | std::ios::app);
    out << Utf8ToWin1252(FormatDateTime("dd/mm/yy hh:nn:ss:zzz", Now()) + " - " + linha) << "\r\n";
}
