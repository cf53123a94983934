#pragma once

// Shared by the .cpp files of this folder (libcurl stays inside them).
#include "platform/net/Http.h"

#include <curl/curl.h>

#include <memory>
#include <string>

namespace net::detail {

struct CurlFree { void operator()(CURL* c) const { curl_easy_cleanup(c); } };
using TCurl = std::unique_ptr<CURL, CurlFree>;
struct SlistFree { void operator()(curl_slist* s) const { curl_slist_free_all(s); } };
using TSlist = std::unique_ptr<curl_slist, SlistFree>;

// A new easy handle (libcurl initialised once for the process), with no signals and an error buffer.
TCurl NewCurl(char* errorBuffer);
// Appends `line` to the list (made when null).
void Append(TSlist& list, const std::string& line);
// Throws the exception of `code` for `what` (the address), with libcurl's detail.
[[noreturn]] void ThrowFor(CURLcode code, const char* errorBuffer, const std::string& what);
// Applies trusted roots, peer checking and the client certificate to `curl`.
void ApplyTls(CURL* curl, const std::string& caPem, bool verifyPeer, const crypto::TCertificate* client);
// "host" without CR, LF or control characters (they would end a protocol line).
std::string StripControls(const std::string& text);

} // namespace net::detail
