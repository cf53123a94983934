#pragma once
// What the fiscal tests share: a clean output folder for the running test, whole-file reads and
// writes, the access keys' check digit worked out apart, and xmllint against a published schema.

#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace quelvar::testing {

// QUELVAR_TEST_OUTPUT/<pasta>/<name of the running test>, emptied and created anew.
inline std::string PastaDoTeste(std::string_view pasta)
{
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/" + std::string(pasta) + "/" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The bytes of the file at `path` ("" when it cannot be opened).
inline std::string LerArquivo(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes `texto` as the whole of the file at `caminho`.
inline void GravarArquivo(const std::string& caminho, const std::string& texto)
{
    std::ofstream(caminho, std::ios::binary) << texto;
}

// The check digit of an access key's first 43 digits, worked out here: weights 2 to 9 from the
// right, and 0 when the remainder leaves 0 or 1.
inline int DigitoModulo11(const std::string& chave43)
{
    int soma = 0;
    int peso = 2;
    for (auto it = chave43.rbegin(); it != chave43.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// xmllint's verdict on the file `arquivo` against the schema file `xsd` (no network); `status` takes
// its exit status.
inline std::string Xmllint(const std::string& xsd, const std::string& arquivo, int& status)
{
    return Run("xmllint --nonet --noout --schema " + Quote(xsd) + " " + Quote(arquivo) + " 2>&1", &status);
}

}  // namespace quelvar::testing
