#pragma once
// What the fiscal tests share: a clean output folder for the running test and whole-file reads.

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

}  // namespace quelvar::testing
