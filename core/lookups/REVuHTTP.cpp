#include "core/lookups/REVuHTTP.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

constexpr const char* kMascara = "****";

std::string Percentual(unsigned char c)
{
  static const char* const hex = "0123456789ABCDEF";
  return {'%', hex[c >> 4], hex[c & 0x0F]};
}

// Encodes every byte for which `codificar` is true.
template <class F>
std::string CodificarBytes(std::string_view bytes, F codificar)
{
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (codificar(c))
      out += Percentual(c);
    else
      out += ch;
  }
  return out;
}

bool ForaDaURL(unsigned char c)
{
  return c <= 0x20 || c > 0x7E || std::string_view("\"%<>[]\\^`{}|").find(static_cast<char>(c)) != std::string_view::npos;
}

// The character set a Content-Type names, in lower case; "" when it names none.
std::string CharsetDe(const std::string& contentType)
{
  const std::string tipo = LowerCase(contentType);
  auto p = tipo.find("charset=");
  if (p == std::string::npos) return {};
  std::string cs = tipo.substr(p + 8);
  cs = cs.substr(0, cs.find(';'));
  cs.erase(std::remove(cs.begin(), cs.end(), '"'), cs.end());
  return Trim(cs);
}

bool EhUtf8(const std::string& charset)
{
  return charset == "utf-8" || charset == "utf8";
}

// "Erro HTTP: 404 Not Found", the address, and up to 20 lines of the reply of up to 80 characters.
std::string MensagemErroHTTP(int status, const std::string& reason, const std::string& url, const std::string& corpo)
{
  std::string msg = "Erro HTTP: " + std::to_string(status) + (reason.empty() ? "" : " " + reason) + "\nURL: " + url;
  const std::string texto = IsValidUtf8(corpo) ? corpo : Win1252ToUtf8(corpo);
  int linhas = 0;
  for (const std::string& linha : SplitString(StringReplace(texto, "\r", "", rfReplaceAll), '\n')) {
    const std::u32string cps = Utf8ToCodePoints(linha);
    for (std::size_t i = 0; i < cps.size() || (i == 0 && cps.empty()); i += 80) {
      if (linhas == 20) return msg;
      std::string pedaco;
      for (std::size_t j = i; j < std::min(cps.size(), i + 80); ++j) pedaco += CodePointToUtf8(cps[j]);
      msg += "\n" + pedaco;
      ++linhas;
    }
  }
  return msg;
}

// Throws the network layer's exception again, of the same class, with `de` in its message replaced by
// `para`.
[[noreturn]] void RelancarComEndereco(const net::ENetError& e, const std::string& de, const std::string& para)
{
  const std::string msg = StringReplace(e.Message(), de, para, rfReplaceAll);
  if (dynamic_cast<const net::ETimeout*>(&e)) throw net::ETimeout(msg);
  if (dynamic_cast<const net::EConnectionRefused*>(&e)) throw net::EConnectionRefused(msg);
  if (dynamic_cast<const net::EHostNotFound*>(&e)) throw net::EHostNotFound(msg);
  if (dynamic_cast<const net::ETlsError*>(&e)) throw net::ETlsError(msg);
  if (auto s = dynamic_cast<const net::EHttpStatus*>(&e)) throw net::EHttpStatus(msg, s->StatusCode(), s->Body());
  throw net::ENetError(msg);
}


// The references in the order they are replaced; "&amp;" first, so "&amp;lt;" reads "&lt;".
const std::pair<const char*, const char*> kEntidades[] = {
    {"&amp;", "&"},       {"&lt;", "<"},        {"&gt;", ">"},        {"&quot;", "\""},     {"&#39;", "'"},
    {"&#45;", "-"},       {"&aacute;", "á"},    {"&Aacute;", "Á"},    {"&acirc;", "â"},     {"&Acirc;", "Â"},
    {"&atilde;", "ã"},    {"&Atilde;", "Ã"},    {"&agrave;", "à"},    {"&Agrave;", "À"},    {"&eacute;", "é"},
    {"&Eacute;", "É"},    {"&ecirc;", "ê"},     {"&Ecirc;", "Ê"},     {"&iacute;", "í"},    {"&Iacute;", "Í"},
    {"&oacute;", "ó"},    {"&Oacute;", "Ó"},    {"&otilde;", "õ"},    {"&Otilde;", "Õ"},    {"&ocirc;", "ô"},
    {"&Ocirc;", "Ô"},     {"&uacute;", "ú"},    {"&Uacute;", "Ú"},    {"&uuml;", "ü"},      {"&Uuml;", "Ü"},
    {"&ccedil;", "ç"},    {"&Ccedil;", "Ç"},    {"&apos;", "'"},
};

} // namespace

void TREVuHTTP::LimparRequisicao()
{
  HTTPHeaders.clear();
  HTTPDocument.clear();
  HTTPMimeType.clear();
}

void TREVuHTTP::HTTPGet(const std::string& url)
{
  LimparRequisicao();
  HTTPMethod("GET", url);
}

void TREVuHTTP::HTTPPost(const std::string& url)
{
  HTTPMethod("POST", url);
}

net::THttpOptions TREVuHTTPConexao::OpcoesHttp() const
{
  net::THttpOptions o;
  o.VerifyPeer = VerificarCertificado;
  o.CaPem = CaPem;
  if (!Trim(ProxyHost).empty()) {
    o.Proxy = Trim(ProxyHost) + (Trim(ProxyPort).empty() ? "" : ":" + Trim(ProxyPort));
    o.ProxyUser = ProxyUser;
    o.ProxyPass = ProxyPass;
  }
  o.TimeoutMs = std::max(TimeOut, 1);
  o.ConnectTimeoutMs = o.TimeoutMs;
  return o;
}

void TREVuHTTP::HTTPMethod(const std::string& method, const std::string& url)
{
  m_resposta = {};
  m_respUTF8 = false;
  net::THttpRequest r;
  r.Method = method;
  r.Url = url;
  r.Headers = HTTPHeaders;
  if (method != "GET") {
    r.Body = HTTPDocument;
    if (!HTTPMimeType.empty()) r.Headers.emplace_back("Content-Type", HTTPMimeType);
  }
  r.ValidateReturnCode = false;
  net::THttpClient cliente(OpcoesHttp());
  try {
    m_resposta = cliente.Send(r);
  } catch (const net::ENetError& e) {
    const std::string mascarada = MascararSegredos(url);
    if (mascarada == url) throw;
    RelancarComEndereco(e, url, mascarada);
  }
  const std::string tipo = m_resposta.Header("Content-Type");
  const std::string charset = CharsetDe(tipo);
  m_respUTF8 = EhUtf8(charset);
  if (!m_respUTF8 && charset.empty() && ContainsText(tipo, "html")) {
    const std::string inicio = LowerCase(m_resposta.Body.substr(0, 4096));
    m_respUTF8 = inicio.find("charset=utf-8") != std::string::npos ||
                 inicio.find("charset=\"utf-8\"") != std::string::npos ||
                 inicio.find("encoding=\"utf-8\"") != std::string::npos;
  }
  const int status = m_resposta.StatusCode;
  if (status < 200 || status > 299)
    throw EREVuHTTPError(MensagemErroHTTP(status, m_resposta.Reason, MascararSegredos(url), m_resposta.Body), status,
                         m_resposta.Body);
}

std::string TREVuHTTP::RespostaTexto() const
{
  const std::string& corpo = m_resposta.Body;
  if (m_respUTF8) return corpo;
  if (CharsetDe(m_resposta.Header("Content-Type")).empty() && IsValidUtf8(corpo)) return corpo;
  return Win1252ToUtf8(corpo);
}

std::vector<std::string> TREVuHTTP::Segredos() const
{
  return {ProxyPass};
}

std::string TREVuHTTP::MascararSegredos(const std::string& url) const
{
  std::string out = url;
  for (const std::string& s : Segredos()) {
    if (s.empty()) continue;
    out = StringReplace(out, s, kMascara, rfReplaceAll);
    const std::string ajustado = AjustaParam(s);
    if (!ajustado.empty()) out = StringReplace(out, ajustado, kMascara, rfReplaceAll);
  }
  return out;
}

std::string AjustaParam(std::string_view texto)
{
  const std::string t = Trim(texto);
  if (t.empty()) return {};
  return CodificarBytes(Utf8ToWin1252(t), [](unsigned char c) {
    return ForaDaURL(c) || std::string_view("#&+/:;=?@").find(static_cast<char>(c)) != std::string_view::npos;
  });
}

std::string CodificarURL(std::string_view url)
{
  return CodificarBytes(url, ForaDaURL);
}

std::string SubstituirEntidadesHTML(std::string_view texto)
{
  std::string t(texto);
  if (t.find('&') == std::string::npos) return t;
  for (const auto& [de, para] : kEntidades) t = StringReplace(t, de, para, rfReplaceAll);
  return t;
}
