#pragma once
// The configuration access code: the installation's secret that opens the hidden options (the
// database settings panel, the average cost of the product register). It is kept in morvconfig.ini
// as a salted hash, never in the clear and never built into the program; an installation without
// one opens nothing until an administrator sets it. Wrong codes in a row wait longer and longer
// before the next check, as the log-in does.

#include "platform/rtl/IniFile.h"

#include <chrono>
#include <functional>
#include <string>

// Where the hash is kept: section CONFIGURACAO, key SENHACONFIG of morvconfig.ini.
inline constexpr const char* kSecaoSenhaConfiguracao = "CONFIGURACAO";
inline constexpr const char* kChaveSenhaConfiguracao = "SENHACONFIG";

// Stores the hash of `codigo` in `ini` (written to disk by the caller's UpdateFile). Throws what the
// hashing throws (ECryptoError).
void GravaSenhaConfiguracao(TMemIniFile& ini, const std::string& codigo);

class TSenhaConfiguracao {
public:
  // `leHash` gives the stored hash at each check ("" when none is set); `espera` waits before a check
  // after repeated failures (unset: sleeps).
  explicit TSenhaConfiguracao(std::function<std::string()> leHash,
                              std::function<void(std::chrono::seconds)> espera = {});
  // The hash kept in the file at `caminhoIni` (read again at each check; a missing file has none).
  static TSenhaConfiguracao DoArquivo(std::string caminhoIni, std::function<void(std::chrono::seconds)> espera = {});

  // True when `codigo` (as typed) is the access code. Waits first after four or more failures in a
  // row; a success starts the count again. With no code set, or an empty text, false.
  bool Confere(const std::string& codigo);
  // Failed checks in a row.
  int Falhas() const noexcept { return m_falhas; }

private:
  std::function<std::string()> m_leHash;
  std::function<void(std::chrono::seconds)> m_espera;
  int m_falhas = 0;
};
