#pragma once

#include "platform/net/Http.h"

#include <string>

namespace net {

struct TFtpSettings {
    std::string Host;
    int Port = 21;
    std::string User = "anonymous";
    std::string Password;
    bool Passive = true;
    long TimeoutMs = 30000;
};

// Uploads `bytes` as `remotePath` ("/folder/file.txt"; missing folders are created). Throws
// ENetError (and its kinds) naming the server's refusal.
void FtpUpload(const TFtpSettings& settings, const std::string& remotePath, const std::string& bytes);
// The bytes of `remotePath`. Throws ENetError when it cannot be read.
std::string FtpDownload(const TFtpSettings& settings, const std::string& remotePath);

} // namespace net
