#pragma once

#include "platform/crypto/Certificate.h"

#include <string>
#include <string_view>

namespace crypto {

// The digests the program uses for signatures, hashes of access keys and check values.
enum class TSSLDgst { dgstMD5, dgstSHA1, dgstSHA256, dgstSHA512 };

// The raw digest bytes of `data`.
std::string Digest(TSSLDgst dgst, std::string_view data);
std::string MD5(std::string_view data);
std::string SHA1(std::string_view data);
std::string SHA256(std::string_view data);
// The HMAC of `data` with `key`, raw bytes.
std::string Hmac(TSSLDgst dgst, std::string_view key, std::string_view data);

// Lower-case hexadecimal of raw bytes ("0a1b...").
std::string ToHex(std::string_view bytes);
// Base64 with "=" padding and no line breaks.
std::string Base64Encode(std::string_view bytes);
// Decodes Base64; blanks and line breaks are skipped. Throws EConvertError for any other character
// outside the alphabet or a wrong length.
std::string Base64Decode(std::string_view text);
// True when `text` (blanks skipped) is valid Base64.
bool IsBase64(std::string_view text);

// The RSA signature (PKCS#1 v1.5) of `text` with the PEM private key `keyPem` (encrypted keys with
// `password`), raw bytes. Throws ECertificateError for a key that cannot be read.
std::string RsaSign(std::string_view text, std::string_view keyPem, TSSLDgst dgst = TSSLDgst::dgstSHA256,
                    std::string_view password = {});
// True when `signature` is the RSA signature of `text` by the key of `publicPem` (a PEM public key or
// certificate). Throws ECertificateError when `publicPem` cannot be read.
bool RsaVerify(std::string_view text, std::string_view signature, std::string_view publicPem,
               TSSLDgst dgst = TSSLDgst::dgstSHA256);

// `n` random bytes from the system's generator; throws ECryptoError.
std::string RandomBytes(std::size_t n);

} // namespace crypto
