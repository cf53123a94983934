#include "platform/net/Http.h"

#include "platform/net/CurlCommon.h"

#include <openssl/ssl.h>

#include <cstring>
#include <mutex>
#include <strings.h>

namespace net {

namespace detail {

TCurl NewCurl(char* errorBuffer) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    TCurl curl(curl_easy_init());
    if (!curl) throw ENetError("Não foi possível iniciar a biblioteca de rede");
    errorBuffer[0] = '\0';
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    return curl;
}

void Append(TSlist& list, const std::string& line) {
    curl_slist* n = curl_slist_append(list.get(), line.c_str());
    if (!n) throw ENetError("Sem memória para o cabeçalho");
    list.release();
    list.reset(n);
}

std::string StripControls(const std::string& text) {
    std::string out;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}

[[noreturn]] void ThrowFor(CURLcode code, const char* errorBuffer, const std::string& what) {
    std::string detail = errorBuffer && *errorBuffer ? errorBuffer : curl_easy_strerror(code);
    std::string msg = what + ": " + detail;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        throw ETimeout("Tempo esgotado em " + msg);
    case CURLE_COULDNT_CONNECT:
        throw EConnectionRefused("Conexão recusada em " + msg);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        throw EHostNotFound("Endereço não encontrado: " + msg);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
        throw ETlsError("Falha de TLS em " + msg);
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        // With TLS 1.3 a refused client certificate reaches the client as an alert on the first read,
        // after the handshake seemed to end.
        if (detail.find("SSL") != std::string::npos || detail.find("alert") != std::string::npos ||
            detail.find("TLS") != std::string::npos)
            throw ETlsError("Falha de TLS em " + msg);
        throw ENetError("Falha de comunicação com " + msg);
    case CURLE_LOGIN_DENIED:
        throw ENetError("Usuário ou senha recusados por " + msg);
    default:
        throw ENetError("Falha de comunicação com " + msg);
    }
}

void ApplyTls(CURL* curl, const std::string& caPem, bool verifyPeer, const crypto::TCertificate* client) {
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, verifyPeer ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, verifyPeer ? 2L : 0L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!caPem.empty()) {
        curl_blob blob{const_cast<char*>(caPem.data()), caPem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
    }
    if (client && !client->IsEmpty()) {
        std::string certPem = client->CertificatePem() + client->ChainPem();
        std::string keyPem = client->PrivateKeyPem();
        curl_blob cert{certPem.data(), certPem.size(), CURL_BLOB_COPY};
        curl_blob key{keyPem.data(), keyPem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_SSLCERT_BLOB, &cert);
        curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, "PEM");
        curl_easy_setopt(curl, CURLOPT_SSLKEY_BLOB, &key);
        curl_easy_setopt(curl, CURLOPT_SSLKEYTYPE, "PEM");
        std::fill(keyPem.begin(), keyPem.end(), '\0');
    }
}

} // namespace detail

using namespace detail;

namespace {

struct TSink {
    std::string* body;
    std::size_t limit;
    bool overflow = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto sink = static_cast<TSink*>(user);
    size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;
    }
    sink->body->append(data, n);
    return n;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto response = static_cast<THttpResponse*>(user);
    THeaders* headers = &response->Headers;
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new reply (after 100 Continue or a proxy): "HTTP/1.1 404 Not Found".
        headers->clear();
        response->Reason.clear();
        auto code = line.find(' ');
        auto reason = code == std::string::npos ? code : line.find(' ', code + 1);
        if (reason != std::string::npos) {
            auto e = line.find_last_not_of(" \t\r\n");
            if (e != std::string::npos && e > reason) response->Reason = line.substr(reason + 1, e - reason);
        }
        return size * count;
    }
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        auto b = value.find_first_not_of(" \t");
        auto e = value.find_last_not_of(" \t\r\n");
        headers->emplace_back(line.substr(0, colon), b == std::string::npos ? "" : value.substr(b, e - b + 1));
    }
    return size * count;
}

// What the TLS layer saw of the server: with TLS 1.3 a server that refuses (or misses) the client
// certificate does so after the client thinks the handshake is over, and the client may only see the
// connection drop. Watching the handshake tells that case apart from a server that went away.
struct TTlsWatch {
    bool clientCertRequested = false;
    bool fatalAlert = false;
};

void WatchTls(int writeP, int, int contentType, const void* buf, size_t len, SSL*, void* arg) {
    auto watch = static_cast<TTlsWatch*>(arg);
    auto bytes = static_cast<const unsigned char*>(buf);
    if (writeP || len == 0) return;
    if (contentType == SSL3_RT_HANDSHAKE && bytes[0] == SSL3_MT_CERTIFICATE_REQUEST) watch->clientCertRequested = true;
    if (contentType == SSL3_RT_ALERT && len >= 2 && bytes[0] == SSL3_AL_FATAL) watch->fatalAlert = true;
}

CURLcode InstallWatch(CURL*, void* sslCtx, void* user) {
    SSL_CTX_set_msg_callback(static_cast<SSL_CTX*>(sslCtx), WatchTls);
    SSL_CTX_set_msg_callback_arg(static_cast<SSL_CTX*>(sslCtx), user);
    return CURLE_OK;
}

} // namespace

std::string THttpResponse::Header(const std::string& name) const {
    for (const auto& [k, v] : Headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return {};
}

// The easy handle a client keeps between calls, with the connections libcurl keeps in it, and what
// the TLS layer saw. The watch lives here: a kept connection's TLS context points at it for as long
// as the connection lives, which is never longer than the handle.
struct THttpClient::TConexao {
    char err[CURL_ERROR_SIZE];
    TCurl curl;
    TTlsWatch watch;
    // The settings the kept connections were made with.
    std::string chave;
};

namespace {

// What shapes a connection: a kept one is only used again while these are the same.
std::string ChaveConexao(const THttpOptions& o) {
    std::string k = o.CaPem;
    k += '\0';
    k += o.VerifyPeer ? '1' : '0';
    k += '\0';
    if (!o.ClientCertificate.IsEmpty()) k += o.ClientCertificate.CertificatePem() + o.ClientCertificate.SerialNumber();
    k += '\0' + o.Proxy + '\0' + o.ProxyUser + '\0' + o.ProxyPass;
    return k;
}

} // namespace

THttpClient::THttpClient(THttpOptions options) : m_options(std::move(options)) {}
THttpClient::~THttpClient() = default;
THttpClient::THttpClient(const THttpClient& other) : m_options(other.m_options) {}
THttpClient& THttpClient::operator=(const THttpClient& other) {
    if (this != &other) {
        m_options = other.m_options;
        m_conexao.reset();
    }
    return *this;
}
THttpClient::THttpClient(THttpClient&&) noexcept = default;
THttpClient& THttpClient::operator=(THttpClient&&) noexcept = default;

THttpResponse THttpClient::Send(const THttpRequest& request) {
    const THttpOptions& o = m_options;
    std::string chave = ChaveConexao(o);
    if (m_conexao && m_conexao->chave != chave) m_conexao.reset();
    if (!m_conexao) {
        auto novo = std::make_unique<TConexao>();
        novo->curl = NewCurl(novo->err);
        novo->chave = std::move(chave);
        m_conexao = std::move(novo);
    }
    TConexao& conexao = *m_conexao;
    CURL* c = conexao.curl.get();
    // Every option of the last call goes; the kept connections and TLS sessions stay.
    curl_easy_reset(c);
    char* err = conexao.err;
    err[0] = '\0';
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(c, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, o.TimeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, o.ConnectTimeoutMs);
    ApplyTls(c, o.CaPem, o.VerifyPeer, &o.ClientCertificate);
    if (!o.Proxy.empty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, o.Proxy.c_str());
        if (!o.ProxyUser.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, o.ProxyUser.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, o.ProxyPass.c_str());
        }
    }
    const std::string& m = request.Method;
    if (m == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (m == "POST" || m == "PUT" || m == "PATCH" || m == "DELETE") {
        if (m != "POST") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, m.c_str());
        if (m != "DELETE" || !request.Body.empty()) {
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
            curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, request.Body.c_str());
        }
    } else {
        throw ENetError("Método HTTP não suportado: " + m);
    }
    TSlist headers;
    Append(headers, "Expect:");
    for (const auto& [k, v] : request.Headers) Append(headers, StripControls(k) + ": " + StripControls(v));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    THttpResponse response;
    TSink sink{&response.Body, o.MaxResponseBytes};
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response);

    TTlsWatch& watch = conexao.watch;
    watch = {};
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, InstallWatch);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &watch);

    CURLcode rc = curl_easy_perform(c);
    if (sink.overflow)
        throw ENetError("Resposta de " + request.Url + " acima do limite de " + std::to_string(o.MaxResponseBytes) + " bytes");
    if (rc == CURLE_SEND_ERROR || rc == CURLE_RECV_ERROR || rc == CURLE_GOT_NOTHING) {
        bool noReply = response.Headers.empty() && response.Body.empty();
        if (watch.fatalAlert || (watch.clientCertRequested && noReply && o.ClientCertificate.IsEmpty()))
            throw ETlsError("Falha de TLS em " + request.Url + ": o servidor recusou a conexão" +
                            (o.ClientCertificate.IsEmpty() ? " (ele exige certificado do cliente)" : "") + " - " + err);
    }
    if (rc != CURLE_OK) ThrowFor(rc, err, request.Url);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.StatusCode = static_cast<int>(status);
    if (request.ValidateReturnCode && (status < 200 || status > 299))
        throw EHttpStatus("HTTP " + std::to_string(status) + " de " + request.Url, response.StatusCode, response.Body);
    return response;
}

THttpResponse THttpClient::Get(const std::string& url, const THeaders& headers) {
    return Send({"GET", url, headers, {}, true});
}

THttpResponse THttpClient::Post(const std::string& url, const std::string& body, const std::string& contentType,
                                const THeaders& headers) {
    THttpRequest r{"POST", url, headers, body, true};
    r.Headers.emplace_back("Content-Type", contentType);
    return Send(r);
}

THttpResponse THttpClient::Put(const std::string& url, const std::string& body, const std::string& contentType,
                               const THeaders& headers) {
    THttpRequest r{"PUT", url, headers, body, true};
    r.Headers.emplace_back("Content-Type", contentType);
    return Send(r);
}

THttpResponse THttpClient::Delete(const std::string& url, const THeaders& headers) {
    return Send({"DELETE", url, headers, {}, true});
}

} // namespace net
