#pragma once
// The HTTP client the outside lookups (postal codes, CNPJ) are built on: proxy, time-out, one
// request with its headers and body document, the reply with its status and text, and the escaping
// of query parameters. HTTPS checks the server certificate unless told otherwise.

#include "platform/net/Http.h"

#include <string>
#include <string_view>
#include <vector>

// A reply with a status outside 200..299. The message starts with "Erro HTTP: ", the status and the
// reason phrase, then the address (its secrets masked) and the beginning of the reply text (at most
// 20 lines of at most 80 characters). StatusCode() and Body() as for every status error.
class EREVuHTTPError : public net::EHttpStatus {
public:
    using net::EHttpStatus::EHttpStatus;
};

// How the lookups connect: proxy, time-out and the server certificate check.
struct TREVuHTTPConexao {
    // Proxy: host (empty = none), port, user and password (used when the user is set).
    std::string ProxyHost;
    std::string ProxyPort;
    std::string ProxyUser;
    std::string ProxyPass;
    // Milliseconds allowed for one exchange, the connection included.
    int TimeOut = 90000;
    // HTTPS: the server certificate and host name are checked against the system's roots, or against
    // CaPem (PEM roots) when it is set. Turning the check off is the caller's explicit choice.
    bool VerificarCertificado = true;
    std::string CaPem;

    // The network layer's options of one exchange with these settings.
    net::THttpOptions OpcoesHttp() const;
};

// One request at a time with its reply, over the settings it derives.
class TREVuHTTP : public TREVuHTTPConexao {
public:
    TREVuHTTP() = default;
    virtual ~TREVuHTTP() = default;
    TREVuHTTP(const TREVuHTTP&) = delete;
    TREVuHTTP& operator=(const TREVuHTTP&) = delete;

    // The request: header lines, body document and its content type.
    net::THeaders HTTPHeaders;
    std::string HTTPDocument;
    std::string HTTPMimeType;
    // Empties the headers and the document, and resets the content type.
    void LimparRequisicao();

    // Empties the request, then sends a GET to `url`.
    void HTTPGet(const std::string& url);
    // Sends the request document as a POST to `url` (the request is kept).
    void HTTPPost(const std::string& url);
    // Sends the request with `method` to `url` (the request is kept).
    // All three keep the reply in HTTPResponse, HTTPResultCode, HTTPReason and RespIsUTF8 and throw
    // EREVuHTTPError for a status outside 200..299, and the network layer's exceptions
    // (net::ETimeout, net::EConnectionRefused, net::EHostNotFound, net::ETlsError, net::ENetError)
    // when no reply came; every message shows the address with the secrets of Segredos() masked.
    void HTTPMethod(const std::string& method, const std::string& url);

    // The reply body as received (bytes).
    const std::string& HTTPResponse() const noexcept { return m_resposta.Body; }
    // The status of the last reply; 0 before any or when none came.
    int HTTPResultCode() const noexcept { return m_resposta.StatusCode; }
    const std::string& HTTPReason() const noexcept { return m_resposta.Reason; }
    // True when the reply's Content-Type names UTF-8, or an HTML or XHTML reply declares UTF-8 in its
    // own text.
    bool RespIsUTF8() const noexcept { return m_respUTF8; }
    // The reply body as UTF-8: kept when RespIsUTF8, or when no character set is declared and the body
    // is valid UTF-8 (the default of JSON and XML); read as Windows-1252 otherwise.
    std::string RespostaTexto() const;

protected:
    // Values that never appear in a message (access keys, passwords): each occurrence in an address,
    // as it stands and as AjustaParam writes it, is shown as "****".
    virtual std::vector<std::string> Segredos() const;
    // `url` with the secrets masked.
    std::string MascararSegredos(const std::string& url) const;

private:
    net::THttpResponse m_resposta;
    bool m_respUTF8 = false;
};

// A query parameter for an address: trimmed; empty stays empty; otherwise written in Windows-1252
// with every control character, blank, byte above 0x7E and each of " % < > [ ] \ ^ ` { } | # & + / :
// ; = ? @ as "%" and two upper-case hexadecimal digits (" São  " gives "S%E3o").
std::string AjustaParam(std::string_view texto);

// Percent-encoding of a whole address: control characters, blanks, bytes above 0x7E and each of
// " % < > [ ] \ ^ ` { } | (the slash and the colon stay). UTF-8 in, bytes of the UTF-8 encoded.
std::string CodificarURL(std::string_view url);

// The HTML character references the JSON services write in their values, replaced by their
// characters: &amp; &lt; &gt; &quot; &#39; &#45;, the accented letters of Portuguese (á â ã à é ê í ó
// õ ô ú ü ç in both cases) and &apos;.
std::string SubstituirEntidadesHTML(std::string_view texto);
