#pragma once

#include "platform/crypto/Certificate.h"

#include <string>
#include <string_view>

namespace crypto {

// A stored secret could not be opened (wrong key file, damaged or altered text), or the key file
// could not be made or read; the message says which.
class ESecretError : public ECryptoError {
public:
    using ECryptoError::ECryptoError;
};

// Keeps the program's secrets (certificate, e-mail, PSP and web-service passwords and tokens)
// encrypted in the database and the INI files, with a key kept in a file outside them.
//
// The key file holds one header line naming the format and the cipher,
// "QUELVAR-SECRET-KEY 1 AES-256-GCM", and the 32-byte key in Base64 on the second line. It is created
// on first use with owner-only permissions (0600, its folder made when missing), written whole under
// a temporary name and only then linked in under its own, so a process starting at the same moment
// never reads it half-written and a crash never leaves an empty one. A key file that group or others
// can read is refused; an empty or cut one says so and how to mend it. Counters that share one
// database must share this file.
//
// A stored secret is the text "{AES-256-GCM}" followed by the Base64 of a random 12-byte nonce, the
// cipher text and the 16-byte tag, so every encryption of the same text differs and any change
// is detected.
class TSecretStore {
public:
    // The store over the key file `keyFile`; the file is read (or made) on first use.
    explicit TSecretStore(std::string keyFile);
    // The default key file: "Config/quelvar.key" beside the executable.
    static std::string DefaultKeyFile();

    // The stored form of `plain`. An empty text stays empty. Throws ESecretError when the key file
    // cannot be read or made.
    std::string Encrypt(std::string_view plain);
    // The plain text of a stored secret; an empty text gives "". Throws ESecretError for a text that
    // is not a stored secret, was altered, or was made with another key.
    std::string Decrypt(std::string_view stored);
    // True when `text` has the form of a stored secret (a setting not yet converted reads false).
    static bool IsEncrypted(std::string_view text);

    // The key file's path.
    const std::string& KeyFile() const noexcept { return m_keyFile; }

private:
    const std::string& Key();
    std::string m_keyFile;
    std::string m_key;
};

} // namespace crypto
