#include "platform/crypto/SecretStore.h"

#include "platform/crypto/Digest.h"
#include "platform/crypto/OpenSslCommon.h"

#include "platform/rtl/Paths.h"

#include <openssl/crypto.h>

#include <cerrno>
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

std::string ReadKeyFile(const std::string& path) {
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) throw ESecretError("Arquivo de chave inacessível: " + path);
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        throw ESecretError("O arquivo de chave " + path +
                           " pode ser lido por outros usuários; deixe-o só para o dono (chmod 600)");
    std::string text = ReadFileBytes(path);
    auto nl = text.find('\n');
    std::string header = text.substr(0, nl);
    if (!header.empty() && header.back() == '\r') header.pop_back();
    if (header != kHeader || nl == std::string::npos)
        throw ESecretError("Arquivo de chave em formato desconhecido: " + path);
    std::string key;
    try {
        key = Base64Decode(text.substr(nl + 1));
    } catch (const EConvertError&) {
        throw ESecretError("Arquivo de chave danificado: " + path);
    }
    if (key.size() != kKeySize) throw ESecretError("Arquivo de chave danificado: " + path);
    return key;
}

// Makes the key file with O_EXCL, so two counters starting together never write two keys: the loser
// reads the winner's file.
bool CreateKeyFile(const std::string& path) {
    std::string folder = ExtractFilePath(path);
    if (!folder.empty()) ForceDirectories(folder);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        throw ESecretError("Não foi possível criar o arquivo de chave " + path + ": " + std::strerror(errno));
    }
    std::string key = RandomBytes(kKeySize);
    std::string text = std::string(kHeader) + "\n" + Base64Encode(key) + "\n";
    OPENSSL_cleanse(key.data(), key.size());
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    OPENSSL_cleanse(text.data(), text.size());
    if (!ok) {
        ::unlink(path.c_str());
        throw ESecretError("Não foi possível gravar o arquivo de chave " + path);
    }
    return true;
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
