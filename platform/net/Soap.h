#pragma once

#include "platform/net/Http.h"

#include <string>

namespace net {

enum class TSoapVersion { Soap11, Soap12 };

// Posts a SOAP envelope (UTF-8) to `url` and returns the reply body. SOAP 1.1 goes as
// "text/xml; charset=utf-8" with a SOAPAction header (quoted); SOAP 1.2 as
// "application/soap+xml; charset=utf-8" with the action in the content type (left out when
// `soapAction` is empty). A fault with status 500 throws EHttpStatus carrying the fault in Body();
// other failures throw as THttpClient::Send.
std::string SoapPost(THttpClient& client, const std::string& url, const std::string& envelope,
                     const std::string& soapAction, TSoapVersion version = TSoapVersion::Soap12);

} // namespace net
