#include "platform/crypto/SecretStore.h"

#include "platform/crypto/Digest.h"
#include "platform/crypto/OpenSslCommon.h"

#include "platform/rtl/Paths.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crypto {

using namespace detail;

namespace {

const char kHeader[] = "QUELVAR-SECRET-KEY 1 AES-256-GCM";
const char kPrefix[] = "{AES-256-GCM}";
constexpr std::size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16;

struct CipherFree { void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); } };
using TCipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

// How to mend a key file whose making was cut short. No secret can have been stored with it (its
// key was never readable), unless it is a copy that was cut: then the whole file is copied again.
std::string CutShort(const std::string& path, const char* what) {
    return "O arquivo de chave " + path + " está " + what +
           ": a gravação da chave foi interrompida. Apague-o para que uma chave nova seja feita no próximo "
           "uso, ou copie de novo o arquivo de chave do caixa que compartilha o mesmo banco";
}

std::string ReadKeyFile(const std::string& path) {
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) throw ESecretError("Arquivo de chave inacessível: " + path);
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        throw ESecretError("O arquivo de chave " + path +
                           " pode ser lido por outros usuários; deixe-o só para o dono (chmod 600)");
    std::string text = ReadFileBytes(path);
    if (text.empty()) throw ESecretError(CutShort(path, "vazio"));
    auto nl = text.find('\n');
    std::string header = text.substr(0, nl);
    if (!header.empty() && header.back() == '\r') header.pop_back();
    const std::string_view full(kHeader);
    if (nl == std::string::npos && full.substr(0, header.size()) == header)
        throw ESecretError(CutShort(path, "incompleto"));
    if (header != kHeader || nl == std::string::npos)
        throw ESecretError("Arquivo de chave em formato desconhecido: " + path);
    const std::string body = text.substr(nl + 1);
    const std::size_t keyText = (kKeySize + 2) / 3 * 4;  // Base64 length of the key
    const std::size_t digits = body.find_first_of("\r\n");
    if ((digits == std::string::npos ? body.size() : digits) < keyText && body.find_first_not_of(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n") == std::string::npos)
        throw ESecretError(CutShort(path, "incompleto"));
    std::string key;
    try {
        key = Base64Decode(body);
    } catch (const EConvertError&) {
        throw ESecretError("Arquivo de chave danificado: " + path);
    }
    if (key.size() != kKeySize) throw ESecretError("Arquivo de chave danificado: " + path);
    return key;
}

// Puts the complete file `temporary` in place as `path` unless `path` exists. False when another
// process got there first.
bool LinkIntoPlace(const std::string& temporary, const std::string& path) {
    if (::link(temporary.c_str(), path.c_str()) == 0) return true;
    if (errno == EEXIST) return false;
    // File systems without hard links (FAT, some shares) still rename without replacing.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) return false;
    }
    throw ESecretError("Não foi possível criar o arquivo de chave " + path + ": " + std::strerror(errno));
}

// Makes the key file so that nobody ever reads it half-written: the whole text goes to a private
// temporary file beside it, which is then linked in under the final name only if that name is still
// free. Two counters starting together never write two keys (the loser reads the winner's file), and
// a crash leaves at most a stray temporary file, never an empty key file.
bool CreateKeyFile(const std::string& path) {
    std::string folder = ExtractFilePath(path);
    if (!folder.empty()) ForceDirectories(folder);
    std::string suffix = Base64Encode(RandomBytes(6));
    std::replace(suffix.begin(), suffix.end(), '/', '_');
    const std::string temporary = path + ".novo-" + std::to_string(::getpid()) + "-" + suffix;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw ESecretError("Não foi possível criar o arquivo de chave " + path + ": " + std::strerror(errno));
    std::string key = RandomBytes(kKeySize);
    std::string text = std::string(kHeader) + "\n" + Base64Encode(key) + "\n";
    OPENSSL_cleanse(key.data(), key.size());
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    OPENSSL_cleanse(text.data(), text.size());
    if (!ok) {
        ::unlink(temporary.c_str());
        throw ESecretError("Não foi possível gravar o arquivo de chave " + path);
    }
    bool created = false;
    try {
        created = LinkIntoPlace(temporary, path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    ::unlink(temporary.c_str());
    // The new name is only durable once its folder is.
    if (created) {
        int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return created;
}

} // namespace

TSecretStore::TSecretStore(std::string keyFile) : m_keyFile(std::move(keyFile)) {}

std::string TSecretStore::DefaultKeyFile() { return ExecutableDir() + "/Config/quelvar.key"; }

const std::string& TSecretStore::Key() {
    if (m_key.empty()) {
        if (!FileExists(m_keyFile)) CreateKeyFile(m_keyFile);
        m_key = ReadKeyFile(m_keyFile);
    }
    return m_key;
}

bool TSecretStore::IsEncrypted(std::string_view text) {
    return text.substr(0, sizeof kPrefix - 1) == kPrefix;
}

std::string TSecretStore::Encrypt(std::string_view plain) {
    if (plain.empty()) return {};
    const std::string& key = Key();
    std::string nonce = RandomBytes(kNonceSize);
    std::string out(plain.size(), '\0');
    unsigned char tag[kTagSize];
    TCipher ctx(EVP_CIPHER_CTX_new());
    int len = 0, fin = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(nonce.data())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                          reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + len, &fin) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
        throw ESecretError("Falha ao cifrar o segredo: " + TakeOpenSslErrors());
    return kPrefix + Base64Encode(nonce + out + std::string(reinterpret_cast<char*>(tag), kTagSize));
}

std::string TSecretStore::Decrypt(std::string_view stored) {
    if (stored.empty()) return {};
    if (!IsEncrypted(stored)) throw ESecretError("O texto não é um segredo cifrado");
    std::string raw;
    try {
        raw = Base64Decode(stored.substr(sizeof kPrefix - 1));
    } catch (const EConvertError&) {
        throw ESecretError("Segredo cifrado danificado");
    }
    if (raw.size() < kNonceSize + kTagSize) throw ESecretError("Segredo cifrado danificado");
    const std::string& key = Key();
    std::string_view nonce(raw.data(), kNonceSize);
    std::string_view body(raw.data() + kNonceSize, raw.size() - kNonceSize - kTagSize);
    std::string tag = raw.substr(raw.size() - kTagSize);
    std::string out(body.size(), '\0');
    TCipher ctx(EVP_CIPHER_CTX_new());
    int len = 0, fin = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                 reinterpret_cast<const unsigned char*>(nonce.data())) == 1 &&
              EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                                reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size())) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
              EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + len, &fin) == 1;
    ERR_clear_error();
    if (!ok) {
        OPENSSL_cleanse(out.data(), out.size());
        throw ESecretError("Segredo cifrado alterado ou feito com outra chave (" + m_keyFile + ")");
    }
    out.resize(static_cast<std::size_t>(len + fin));
    return out;
}

} // namespace crypto
