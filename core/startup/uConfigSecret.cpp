#include "core/startup/uConfigSecret.h"

TSecretStoreConfigSecret::TSecretStoreConfigSecret(std::string keyFile)
    : m_store(keyFile.empty() ? crypto::TSecretStore::DefaultKeyFile() : std::move(keyFile))
{
}

std::string TSecretStoreConfigSecret::Reveal(const std::string& stored) const
{
  if (!crypto::TSecretStore::IsEncrypted(stored)) return stored;
  try {
    return m_store.Decrypt(stored);
  } catch (const crypto::ESecretError& e) {
    throw crypto::ESecretError("Não foi possível abrir uma senha do morvconfig.ini com o arquivo de chave " +
                               m_store.KeyFile() + ": " + e.Message() +
                               ". Copie o arquivo de chave do computador que gravou a senha ou digite a senha "
                               "de novo no morvconfig.ini.");
  }
}

std::string TSecretStoreConfigSecret::Protect(const std::string& plain) const { return m_store.Encrypt(plain); }

bool TSecretStoreConfigSecret::NeedsProtection(const std::string& stored) const
{
  return !stored.empty() && !crypto::TSecretStore::IsEncrypted(stored);
}
