#pragma once
// Protection of the passwords kept in morvconfig.ini (database, server base, network drive). The
// settings code reads and writes them only through this interface; the secret store of the platform
// layer implements it with its key file. TPlainConfigSecret keeps values as they are written.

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
