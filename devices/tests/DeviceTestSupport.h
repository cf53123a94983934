#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace devtest {

// The message of the exception `f` throws; "(nothing thrown)" when it throws none.
inline std::string MessageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing thrown)";
}

// An empty folder for the running test under the test output, kept after the run.
inline std::string OutputDir()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    const std::string dir = std::string(QUELVAR_TEST_OUTPUT) + "/devices." + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// OutputDir made empty once for the running test, then the same folder at every later call, for
// tests that write several files.
inline std::string TestDir()
{
    static std::string teste, pasta;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string nome = std::string(info->test_suite_name()) + "." + info->name();
    if (nome != teste) {
        pasta = OutputDir();
        teste = nome;
    }
    return pasta;
}

// The lines of a file split at CR LF (the device layer ends every line so).
inline std::vector<std::string> CrLfLines(const std::string& path)
{
    std::vector<std::string> lines;
    const std::string text = ReadFileBytes(path);
    size_t start = 0;
    for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "the last line must end with CR LF";
    return lines;
}

// The lines without their "-- dd/mm hh:nn:ss:zzz " head.
inline std::vector<std::string> LogTexts(const std::string& path)
{
    std::vector<std::string> out;
    for (const auto& l : CrLfLines(path))
        out.push_back(l.size() > 22 ? l.substr(22) : l);
    return out;
}

inline bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    for (const auto& l : lines)
        if (l == line)
            return true;
    return false;
}

} // namespace devtest
