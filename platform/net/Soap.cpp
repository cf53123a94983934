#include "platform/net/Soap.h"

namespace net {

std::string SoapPost(THttpClient& client, const std::string& url, const std::string& envelope,
                     const std::string& soapAction, TSoapVersion version) {
    THttpRequest r;
    r.Method = "POST";
    r.Url = url;
    r.Body = envelope;
    if (version == TSoapVersion::Soap11) {
        r.Headers.emplace_back("Content-Type", "text/xml; charset=utf-8");
        r.Headers.emplace_back("SOAPAction", "\"" + soapAction + "\"");
    } else {
        std::string type = "application/soap+xml; charset=utf-8";
        if (!soapAction.empty()) type += "; action=\"" + soapAction + "\"";
        r.Headers.emplace_back("Content-Type", type);
    }
    return client.Send(r).Body;
}

} // namespace net
