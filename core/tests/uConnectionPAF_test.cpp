#include "core/startup/uConnection.h"

#include "core/tests/uConexaoTestSupport.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace startup_test;

namespace {

std::vector<std::string> Linhas(const std::string& texto)
{
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    const std::size_t fim = texto.find("\r\n", inicio);
    EXPECT_NE(fim, std::string::npos) << "every line ends in CR LF";
    if (fim == std::string::npos) break;
    linhas.push_back(texto.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  return linhas;
}

} // namespace

TEST(ConnectionPAF, ProgramFileListHasHeaderProgramAndTwentyFiles)
{
  TConexaoFixture f("paf");
  f.Sql("INSERT INTO DESENVOLVEDORA (ID, RAZAO, CNPJ, IE, IM, ESTADO, LAUDOPAF, VERSAOPAF) VALUES "
        "(1, 'Soluções Quelvar Ltda', '11.222.333/0001-81', '110.042.490.114', '1234-5', 'SP', 'ABC1234567', '1.0.2')");
  f.CriaConexao();
  f.dm->CriaMD5app();

  const std::string arquivo = ExecutableDir() + "/PAF_ECF/PAF_N.txt";
  ASSERT_TRUE(FileExists(arquivo));
  const std::vector<std::string> l = Linhas(ReadFileBytes(arquivo));
  ASSERT_EQ(l.size(), 23u);
  EXPECT_EQ(l[0], "N1" "11222333000181" "110042490114  " "12345         " + std::string("SOLUCOES QUELVAR LTDA") +
                      std::string(29, ' '));
  EXPECT_EQ(l[1], "N2" "ABC1234567" "PALMIRENT" + std::string(41, ' ') + "1.0.2     ");
  std::vector<std::string> nomes;
  for (std::size_t i = 2; i < 22; ++i) {
    ASSERT_EQ(l[i].size(), 84u) << l[i];
    EXPECT_EQ(l[i].substr(0, 2), "N3");
    const std::string md5 = l[i].substr(52);
    EXPECT_EQ(md5.find_first_not_of("0123456789ABCDEF"), std::string::npos) << md5;
    nomes.push_back(Trim(l[i].substr(2, 50)));
  }
  EXPECT_TRUE(std::is_sorted(nomes.begin(), nomes.end())) << "sorted by name";
  for (const char* n : {"CAPICOM.DLL", "ZLIB1.DLL", "QRCODE_DARUMAFRAMEWORK.DLL", "LIBXMLSEC-OPENSSL.DLL"})
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), n), nomes.end()) << n;
  EXPECT_EQ(l[22], "N9" "11222333000181" "110042490114  " "000020");

  ASSERT_FALSE(f.seam.Shown().empty());
  const auto& aviso = f.seam.Shown().back();
  EXPECT_EQ(aviso.Text, "Gerando MD5! Requisito XI [PAF-ECF]");
  EXPECT_EQ(aviso.Details, f.dm->CaminhoArqPAF + "PAF_N.txt");
}

TEST(ConnectionPAF, WithoutDeveloperRowNothingIsWritten)
{
  TConexaoFixture f("paf-vazio");
  f.CriaConexao();
  EXPECT_THROW(f.dm->CriaMD5app(), Exception);
  EXPECT_FALSE(FileExists(ExecutableDir() + "/PAF_ECF/PAF_N.txt"));
}
