#pragma once

// Password hashing: PBKDF2 with HMAC over the program's digests.

#include "platform/crypto/Digest.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace crypto {

// The PBKDF2 key of `length` bytes derived from `password` and `salt` with `iterations` rounds of
// HMAC-`dgst` (raw bytes). Throws ECryptoError when iterations or length is below 1 or the digest
// cannot be used.
std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations, std::size_t length,
                   TSSLDgst dgst = TSSLDgst::dgstSHA256);

// True when the two byte strings are equal, in a time that does not depend on where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b) noexcept;

} // namespace crypto
