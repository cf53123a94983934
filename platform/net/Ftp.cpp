#include "platform/net/Ftp.h"

#include "platform/net/CurlCommon.h"

#include <cstring>

namespace net {

using namespace detail;

namespace {

std::string FtpUrl(const TFtpSettings& s, const std::string& remotePath) {
    std::string path = StripControls(remotePath);
    if (path.empty() || path.back() == '/') throw ENetError("Caminho FTP sem nome de arquivo: " + path);
    if (path.front() != '/') path = "/" + path;
    return "ftp://" + StripControls(s.Host) + ":" + std::to_string(s.Port) + path;
}

void Common(CURL* c, const TFtpSettings& s, const std::string& url) {
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, s.TimeoutMs);
    curl_easy_setopt(c, CURLOPT_USERNAME, s.User.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, s.Password.c_str());
    if (!s.Passive) curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    // One command with the whole path: no CWD walk.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
}

struct TFtpUpload {
    const std::string* data;
    std::size_t at = 0;
};

size_t ReadFtpUpload(char* buffer, size_t size, size_t count, void* user) {
    auto u = static_cast<TFtpUpload*>(user);
    size_t n = std::min(size * count, u->data->size() - u->at);
    std::memcpy(buffer, u->data->data() + u->at, n);
    u->at += n;
    return n;
}

size_t WriteDownload(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

} // namespace

void FtpUpload(const TFtpSettings& s, const std::string& remotePath, const std::string& bytes) {
    char err[CURL_ERROR_SIZE];
    TCurl curl = NewCurl(err);
    std::string url = FtpUrl(s, remotePath);
    Common(curl.get(), s, url);
    TFtpUpload upload{&bytes};
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, ReadFtpUpload);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    curl_easy_setopt(curl.get(), CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
    CURLcode rc = curl_easy_perform(curl.get());
    if (rc != CURLE_OK) ThrowFor(rc, err, url);
}

std::string FtpDownload(const TFtpSettings& s, const std::string& remotePath) {
    char err[CURL_ERROR_SIZE];
    TCurl curl = NewCurl(err);
    std::string url = FtpUrl(s, remotePath);
    Common(curl.get(), s, url);
    std::string out;
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, WriteDownload);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &out);
    CURLcode rc = curl_easy_perform(curl.get());
    if (rc != CURLE_OK) ThrowFor(rc, err, url);
    return out;
}

} // namespace net
