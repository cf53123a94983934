#include "platform/report/ReportFinder.h"

#include "platform/report/tests/ReportTestSupport.h"

#include "platform/report/ReportService.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace report;

namespace {

// base/relatorios/{personalizados/}, exe/relatorios/ with the files each case asks for.
struct TFinderCase {
    const char* Name;
    std::vector<std::string> Files; // relative to the case folder
    const char* Wanted;
    const char* Found;              // relative; empty: not found
    bool Custom;
};

std::ostream& operator<<(std::ostream& os, const TFinderCase& c) { return os << c.Name; }

class ReportFinderCases : public ::testing::TestWithParam<TFinderCase> {};

TEST_P(ReportFinderCases, CustomFirstThenStandardThenProgramFolder)
{
    const TFinderCase& c = GetParam();
    std::string dir = reporttest::OutputDir(std::string("ReportFinder/") + c.Name);
    std::filesystem::remove_all(dir);
    ForceDirectories(dir);
    for (const auto& f : c.Files) {
        ForceDirectories(ExtractFilePath(dir + f));
        WriteFileBytes(dir + f, "<report/>");
    }
    std::string base = dir + "base", exe = dir + "exe";
    std::string wanted = c.Wanted;
    if (wanted.find('/') != std::string::npos) wanted = dir + wanted;
    if (*c.Found) {
        TTemplateLocation loc = FindReportTemplate(wanted, base, exe);
        EXPECT_EQ(loc.Path, dir + c.Found);
        EXPECT_EQ(loc.Custom, c.Custom);
    } else {
        try {
            FindReportTemplate(wanted, base, exe);
            FAIL() << "found";
        } catch (const EReportNotFound& e) {
            EXPECT_EQ(e.Message(), "Arquivo de relatório não encontrado!");
            EXPECT_EQ(e.Path(), exe + "/relatorios/" + c.Wanted + ".qrt");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportFinderCases, ::testing::Values(
    TFinderCase{"CustomWins", {"base/relatorios/personalizados/vendas.qrt", "base/relatorios/vendas.qrt", "exe/relatorios/vendas.qrt"},
                "vendas", "base/relatorios/personalizados/vendas.qrt", true},
    TFinderCase{"Standard", {"base/relatorios/vendas.qrt", "exe/relatorios/vendas.qrt", "base/relatorios/personalizados/outro.qrt"},
                "vendas", "base/relatorios/vendas.qrt", false},
    TFinderCase{"ProgramFolder", {"exe/relatorios/vendas.qrt"}, "vendas", "exe/relatorios/vendas.qrt", false},
    TFinderCase{"FolderCaseIgnored", {"base/Relatorios/Personalizados/vendas.qrt"}, "vendas", "base/Relatorios/Personalizados/vendas.qrt", true},
    TFinderCase{"FullPathUnchanged", {"outro/lugar/meu.qrt", "base/relatorios/personalizados/meu.qrt"}, "outro/lugar/meu.qrt", "outro/lugar/meu.qrt", false},
    TFinderCase{"Missing", {"base/relatorios/compras.qrt"}, "vendas", "", false}));

} // namespace
