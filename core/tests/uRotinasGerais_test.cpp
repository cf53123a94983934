#include "core/screens/uRotinasGerais.h"

#include "core/tests/uStartupTestSupport.h"

#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace startup_test;

namespace {

TEST(uRotinasGerais, RemoveAnItemOfTheSaleInProgress)
{
  struct Caso {
    const char* contagem;  // RECORDCOUNT line, "" for none
    int depois;
  };
  const Caso casos[] = {{"RECORDCOUNT=3\n", 2}, {"RECORDCOUNT=1\n", 0}, {"", -2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.contagem);
    TTempExeDir dir;
    const std::string arquivo = dir.Dir() + "/VendaPDV.ini";
    WriteFileBytes(arquivo, std::string("[VendaPDV]\n") + c.contagem + "[ITEM1]\nCODIGO=10\n[ITEM2]\nCODIGO=20\n");
    ApagaItemVendaPDV(arquivo, "ITEM1");
    TMemIniFile ini(arquivo);
    EXPECT_FALSE(ini.SectionExists("ITEM1"));
    EXPECT_EQ(ini.ReadString("ITEM2", "CODIGO", ""), "20");
    EXPECT_EQ(ini.ReadInteger("VendaPDV", "RECORDCOUNT", 99), c.depois);
  }
}

TEST(uRotinasGerais, CopyEveryKeyOfAnIniFile)
{
  TTempExeDir dir;
  WriteFileBytes(dir.Dir() + "/a.ini", "[VendaPDV]\nRECORDCOUNT=2\n[ITEM1]\nCODIGO=10\nDESCRICAO=CAFÉ\nVAZIO=\n");
  WriteFileBytes(dir.Dir() + "/b.ini", "[ITEM1]\nCODIGO=99\nOUTRA=1\n");
  TMemIniFile origem(dir.Dir() + "/a.ini");
  TMemIniFile destino(dir.Dir() + "/b.ini");
  CopiaIni(origem, destino);
  EXPECT_EQ(destino.ReadString("VendaPDV", "RECORDCOUNT", ""), "2");
  EXPECT_EQ(destino.ReadString("ITEM1", "CODIGO", ""), "10");
  EXPECT_EQ(destino.ReadString("ITEM1", "DESCRICAO", ""), "CAFÉ");
  EXPECT_TRUE(destino.ValueExists("ITEM1", "VAZIO"));
  EXPECT_EQ(destino.ReadString("ITEM1", "OUTRA", ""), "1");  // keys only in the target stay
}

TEST(uRotinasGerais, PingOfTheCheckoutBase)
{
  struct Caso {
    const char* host;
    bool responde;
  };
  // The loopback answers without any traffic; a name that cannot exist and a malformed address give
  // false without waiting long.
  const Caso casos[] = {{"127.0.0.1", true}, {"nao-existe.invalid", false}, {"256.1.1.1", false}, {"", false}};
  for (const Caso& c : casos) {
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(TestaPing(c.host), c.responde) << c.host;
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(3)) << c.host;
  }
}

TEST(uRotinasGerais, UpdateListIsEmptied)
{
  UpdateTabelas.push_back({1, "PRODUTOS", "https://exemplo/produtos", true, 2, 1});
  LimpaUpdateTabelas();
  EXPECT_TRUE(UpdateTabelas.empty());
}

}  // namespace
