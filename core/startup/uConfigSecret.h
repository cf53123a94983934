#pragma once
// Protection of the passwords kept in morvconfig.ini (database, server base, network drive). The
// settings code reads and writes them only through this interface; the secret store of the platform
// layer implements it with its key file (TSecretStoreConfigSecret, the program's choice).
// TPlainConfigSecret keeps values as they are written.

#include "platform/crypto/SecretStore.h"

#include <string>

class IConfigSecret {
public:
  virtual ~IConfigSecret() = default;
  // The plain password of a value as stored in the file: a protected value is decrypted, a plain
  // value (written by hand) is returned as it is. Throws Exception when a protected value cannot be
  // decrypted (another machine's key file, a damaged value).
  virtual std::string Reveal(const std::string& stored) const = 0;
  // The form in which `plain` is written to the file.
  virtual std::string Protect(const std::string& plain) const = 0;
  // True when `stored` is a plain value that the next save of the file should protect.
  virtual bool NeedsProtection(const std::string& stored) const = 0;
};

// Keeps passwords as they are: Reveal and Protect return their argument, nothing needs protection.
class TPlainConfigSecret : public IConfigSecret {
public:
  std::string Reveal(const std::string& stored) const override { return stored; }
  std::string Protect(const std::string& plain) const override { return plain; }
  bool NeedsProtection(const std::string&) const override { return false; }
};

// Keeps passwords encrypted with the program's secret store (AES-256-GCM, "{AES-256-GCM}..." in the
// file). A value without that form was written by hand: it is read as it is and needs protection.
// The key file is made on the first encryption or decryption (owner-only); counters that share a
// morvconfig.ini by copying it must copy the key file too.
class TSecretStoreConfigSecret : public IConfigSecret {
public:
  // The store over `keyFile`; empty takes TSecretStore::DefaultKeyFile() ("Config/quelvar.key"
  // beside the executable) as it is at construction.
  explicit TSecretStoreConfigSecret(std::string keyFile = {});
  // Throws crypto::ESecretError saying that the morvconfig.ini password cannot be opened with this
  // key file (another machine's key, an altered value) and how to mend it.
  std::string Reveal(const std::string& stored) const override;
  // Throws crypto::ESecretError when the key file cannot be read or made.
  std::string Protect(const std::string& plain) const override;
  bool NeedsProtection(const std::string& stored) const override;
  const std::string& KeyFile() const noexcept { return m_store.KeyFile(); }

private:
  mutable crypto::TSecretStore m_store;  // reads its key file on first use
};
