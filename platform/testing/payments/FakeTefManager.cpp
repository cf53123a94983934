#include "platform/testing/payments/FakeTefManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quelvar::testing {

namespace fs = std::filesystem;

namespace {

std::string Ler(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TFakeTefManager::TRequisicao Campos(const std::string& texto) {
    TFakeTefManager::TRequisicao campos;
    std::istringstream linhas(texto);
    std::string linha;
    while (std::getline(linhas, linha)) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (linha.size() < 10 || linha.compare(7, 3, " = ") != 0) continue;
        campos.emplace(linha.substr(0, 7), linha.substr(10));
    }
    return campos;
}

// Writes a record beside its place and renames it in, as a manager that never shows half a file.
void Gravar(const std::string& caminho, const std::vector<std::pair<std::string, std::string>>& campos) {
    std::string texto;
    for (const auto& [k, v] : campos) texto += k + " = " + v + "\r\n";
    texto += "999-999 = 0\r\n";
    std::error_code erro;
    const std::string tmp = caminho + ".fake.tmp";
    std::ofstream(tmp, std::ios::binary) << texto;
    fs::rename(tmp, caminho, erro);
}

std::string Seq(int n) {
    std::string s = std::to_string(n);
    return std::string(3 - s.size(), '0') + s;
}

void Linhas(std::vector<std::pair<std::string, std::string>>& campos, const std::string& qtd, const std::string& linhas,
            const std::vector<std::string>& via) {
    campos.emplace_back(qtd + "-000", std::to_string(via.size()));
    for (std::size_t i = 0; i < via.size(); ++i) campos.emplace_back(linhas + "-" + Seq(static_cast<int>(i + 1)), via[i]);
}

std::string Valor(const TFakeTefManager::TRequisicao& req, const std::string& campo) {
    const auto it = req.find(campo);
    return it == req.end() ? std::string() : it->second;
}

} // namespace

TFakeTefManager::TFakeTefManager(TArquivos arquivos, TModo modo) : m_arquivos(std::move(arquivos)), m_modo(modo) {
    // A manager makes its folders when it is installed.
    for (const std::string* f : {&m_arquivos.Req, &m_arquivos.Sts, &m_arquivos.Resp})
        fs::create_directories(fs::path(*f).parent_path());
    m_thread = std::thread([this] { Rodar(); });
}

TFakeTefManager::~TFakeTefManager() {
    {
        std::lock_guard lock(m_mutex);
        m_parar = true;
    }
    m_liberada.notify_all();
    m_thread.join();
}

void TFakeTefManager::SetModo(TModo modo) {
    std::lock_guard lock(m_mutex);
    m_modo = modo;
    m_morto = false;
}

void TFakeTefManager::RetemResposta() {
    std::lock_guard lock(m_mutex);
    m_retida = true;
}

void TFakeTefManager::LiberarResposta() {
    {
        std::lock_guard lock(m_mutex);
        m_retida = false;
    }
    m_liberada.notify_all();
}

void TFakeTefManager::SetCartao(const std::string& bandeira, bool credito) {
    std::lock_guard lock(m_mutex);
    m_bandeira = bandeira;
    m_credito = credito;
}

std::vector<TFakeTefManager::TRequisicao> TFakeTefManager::Requisicoes() const {
    std::lock_guard lock(m_mutex);
    return m_requisicoes;
}

std::vector<TFakeTefManager::TRequisicao> TFakeTefManager::Requisicoes(const std::string& operacao) const {
    std::vector<TRequisicao> r;
    for (const TRequisicao& req : Requisicoes())
        if (Valor(req, "000-000") == operacao) r.push_back(req);
    return r;
}

std::vector<std::string> TFakeTefManager::Confirmados() const {
    std::vector<std::string> r;
    for (const TRequisicao& req : Requisicoes("CNF")) r.push_back(Valor(req, "012-000"));
    return r;
}

std::vector<std::string> TFakeTefManager::Desfeitos() const {
    std::vector<std::string> r;
    for (const TRequisicao& req : Requisicoes("NCN")) r.push_back(Valor(req, "012-000"));
    return r;
}

std::vector<std::string> TFakeTefManager::ViaCliente(const std::string& nsu) {
    return {"      TEF TESTE", "COMPROVANTE DE CREDITO", "VIA CLIENTE", "NSU " + nsu};
}

void TFakeTefManager::Rodar() {
    while (!m_parar) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        {
            std::lock_guard lock(m_mutex);
            if (m_modo == TModo::Silencioso || m_morto) continue;
        }
        std::error_code erro;
        if (!fs::exists(m_arquivos.Req, erro)) continue;
        const std::string texto = Ler(m_arquivos.Req);
        if (texto.find("999-999") == std::string::npos) continue;
        fs::remove(m_arquivos.Req, erro);
        Atender(Campos(texto));
    }
}

void TFakeTefManager::Atender(const TRequisicao& req) {
    std::unique_lock lock(m_mutex);
    m_requisicoes.push_back(req);
    const std::string operacao = Valor(req, "000-000");
    const std::string id = Valor(req, "001-000");
    Gravar(m_arquivos.Sts, {{"000-000", operacao}, {"001-000", id}});
    if (operacao != "CRT" && operacao != "ADM") return;

    std::vector<std::pair<std::string, std::string>> r{{"000-000", operacao}, {"001-000", id}};
    if (operacao == "CRT" && m_modo == TModo::Recusa) {
        r.insert(r.end(), {{"003-000", Valor(req, "003-000")}, {"009-000", "5"}, {"030-000", "TRANSACAO NEGADA"}});
        Gravar(m_arquivos.Resp, r);
        return;
    }
    const std::string nsu = std::to_string(++m_nsu);
    r.insert(r.end(), {{"009-000", "0"}, {"010-000", "REDE TESTE"}, {"012-000", nsu}, {"013-000", "A" + nsu},
                       {"027-000", "FIN" + nsu}, {"030-000", operacao == "CRT" ? "APROVADA " + nsu : "OPERACAO CONCLUIDA"}});
    if (operacao == "CRT") {
        r.insert(r.end(), {{"003-000", Valor(req, "003-000")}, {"011-000", m_credito ? "10" : "20"}, {"132-000", "001" + m_bandeira}});
        Linhas(r, "710", "711", ViaCliente(nsu));
        Linhas(r, "712", "713", {"      TEF TESTE", "COMPROVANTE DE CREDITO", "VIA ESTABELECIMENTO", "NSU " + nsu, "ASSINATURA: ____________"});
    } else {
        Linhas(r, "710", "711", {"RELATORIO ADMINISTRATIVO", "NSU " + nsu});
    }
    if (m_modo == TModo::MorreAntesDaConfirmacao && operacao == "CRT") m_morto = true;
    m_liberada.wait(lock, [this] { return !m_retida || m_parar; });
    Gravar(m_arquivos.Resp, r);
}

} // namespace quelvar::testing
