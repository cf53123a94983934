#include "platform/crypto/Pbkdf2.h"

#include "platform/crypto/OpenSslCommon.h"

#include <openssl/crypto.h>

namespace crypto {

using namespace detail;

std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations, std::size_t length,
                   TSSLDgst dgst)
{
    if (iterations < 1 || length < 1) throw ECryptoError("PBKDF2: rounds and length must be positive");
    std::string out(length, '\0');
    if (!PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                           iterations, MdOf(static_cast<int>(dgst)), static_cast<int>(length),
                           reinterpret_cast<unsigned char*>(out.data())))
        throw ECryptoError("Falha ao derivar a chave: " + TakeOpenSslErrors());
    return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size()) return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace crypto
