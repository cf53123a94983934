#pragma once
// A fake Integrador for the tests: takes each request file of its input folder and answers it in its
// output folder with the text its `responder` gives for that request and session, written under a
// temporary name and then renamed, as the real one does.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace quelvar::testing {

class TFakeIntegrador {
public:
    // The whole answer file for a request; an empty text leaves the request unanswered (taken away).
    using TResponder = std::function<std::string(const std::string& pedido, const std::string& sessao)>;

    TFakeIntegrador(std::string in, std::string out, TResponder responder)
        : m_in(std::move(in)), m_out(std::move(out)), m_responder(std::move(responder))
    {
        m_thread = std::thread([this] { Rodar(); });
    }
    ~TFakeIntegrador()
    {
        m_parar = true;
        m_thread.join();
    }

    // The requests taken so far, in order.
    std::vector<std::string> Pedidos() const
    {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_pedidos;
    }
    // The last request taken ("" before any).
    std::string UltimoPedido() const
    {
        std::lock_guard<std::mutex> l(m_mutex);
        return m_pedidos.empty() ? std::string() : m_pedidos.back();
    }

    // The answer frame the Integrador writes: session, status code and text, and `conteudo` inside.
    static std::string Resposta(const std::string& sessao, const std::string& codigo, const std::string& conteudo)
    {
        return "<Integrador><Identificador><Valor>" + sessao + "</Valor></Identificador><IntegradorResposta><Codigo>" +
               codigo + "</Codigo><Valor>ok</Valor></IntegradorResposta>" + conteudo + "</Integrador>";
    }

private:
    void Rodar()
    {
        while (!m_parar) {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(m_in, ec)) {
                if (e.path().extension() != ".xml")
                    continue;
                std::ifstream in(e.path(), std::ios::binary);
                const std::string req(std::istreambuf_iterator<char>(in), {});
                in.close();
                std::smatch m;
                if (!std::regex_search(req, m, std::regex("<Identificador><Valor>([0-9]+)</Valor>")))
                    continue;
                {
                    std::lock_guard<std::mutex> l(m_mutex);
                    m_pedidos.push_back(req);
                }
                std::filesystem::remove(e.path(), ec);
                const std::string resposta = m_responder(req, m[1].str());
                if (resposta.empty())
                    continue;
                const std::string tmp = m_out + "/resp-" + m[1].str() + ".tmp";
                std::ofstream(tmp, std::ios::binary) << resposta;
                std::filesystem::rename(tmp, m_out + "/resp-" + m[1].str() + ".xml", ec);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::string m_in, m_out;
    TResponder m_responder;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_pedidos;
    std::atomic<bool> m_parar{false};
    std::thread m_thread;
};

}  // namespace quelvar::testing
