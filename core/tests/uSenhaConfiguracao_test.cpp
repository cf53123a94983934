// The configuration access code: a stored hash opens with its code only; no code set, a code typed
// in the clear into the file, or an empty text open nothing; repeated failures wait as the log-in
// does, and a success starts the count again.

#include "core/screens/uSenhaConfiguracao.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

TEST(SenhaConfiguracao, OpensWithItsCodeOnlyAndWaitsAfterRepeatedFailures)
{
  TMemIniFile ini("");
  GravaSenhaConfiguracao(ini, "Chave#2026");
  const std::string hash = ini.ReadString(kSecaoSenhaConfiguracao, kChaveSenhaConfiguracao, "");
  ASSERT_EQ(hash.find("Chave#2026"), std::string::npos) << "the code is never kept in the clear";

  std::vector<int> esperas;
  TSenhaConfiguracao s([&] { return hash; }, [&](std::chrono::seconds d) { esperas.push_back(int(d.count())); });
  struct Caso {
    const char* codigo;
    bool abre;
  };
  const Caso casos[] = {{"", false},           {"chave#2026", false}, {"Chave#2026 ", false}, {"x", false},
                        {"y", false},          {"z", false},          {"Chave#2026", true},   {"w", false}};
  for (const Caso& c : casos) EXPECT_EQ(s.Confere(c.codigo), c.abre) << '"' << c.codigo << '"';
  // Five failures before the right code: the fifth try waited 5 s, the sixth 10 s; then none again.
  EXPECT_EQ(esperas, (std::vector<int>{5, 10}));
  EXPECT_EQ(s.Falhas(), 1);
}

TEST(SenhaConfiguracao, NothingOpensWithoutAStoredHash)
{
  for (const char* armazenado : {"", "1234", "SENHA"}) {
    TSenhaConfiguracao s([armazenado] { return std::string(armazenado); }, [](std::chrono::seconds) {});
    EXPECT_FALSE(s.Confere(armazenado)) << "stored \"" << armazenado << '"';
    EXPECT_FALSE(s.Confere("1234"));
  }
}

} // namespace
