#include "platform/ui/GridLayout.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GridLayoutFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_old = ExecutableDir();
        m_dir = std::filesystem::temp_directory_path() / ("quelvar-layout-" + std::to_string(::getpid()) + "-" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        SetExecutableDir(m_dir.string());
    }
    void TearDown() override
    {
        SetExecutableDir(m_old);
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_dir;
    std::string m_old;
};

TEST_F(GridLayoutFiles, NameJoinsUserFormAndGridInConfig)
{
    EXPECT_EQ(ui::GridLayoutFileName("7", "frmPessoas", "DBGrid1"), (m_dir / "Config" / "7frmPessoasDBGrid1.ini").string());
    const char* refused[][3] = {{"", "frmA", "g"}, {"7", "../frm", "g"}, {"7", "frm", "a/b"}, {"7", "frm", "a\\b"},
                                {"7", "frm:x", "g"}, {"7\n", "frm", "g"}};
    for (const auto& r : refused)
        EXPECT_THROW(ui::GridLayoutFileName(r[0], r[1], r[2]), EConvertError) << r[0] << "|" << r[1] << "|" << r[2];
}

TEST_F(GridLayoutFiles, SavedLayoutComesBackOverTheDesignedColumns)
{
    const std::vector<ui::TGridColumn> designed = {
        {"CODIGO", "Código", 60}, {"DESCRICAO", "Descrição", 200}, {"PRECO", "Preço", 80}, {"ATIVO", "Ativo", 40}};
    // The user moved PRECO first, widened DESCRICAO, hid ATIVO; a column since dropped is in the file.
    std::vector<ui::TGridColumn> saved = {
        {"PRECO", "Preço", 90}, {"VELHA", "Velha", 10}, {"DESCRICAO", "Descrição", 300}, {"ATIVO", "Ativo", 40, false}};
    const std::string path = ui::GridLayoutFileName("7", "frmProdutos", "dbgConsulta");
    ui::SaveGridLayout(path, saved);
    ASSERT_TRUE(FileExists(path));

    const auto loaded = ui::LoadGridLayout(path, designed);
    struct {
        const char* Field;
        int Width;
        bool Visible;
    } expected[] = {{"PRECO", 90, true}, {"DESCRICAO", 300, true}, {"ATIVO", 40, false}, {"CODIGO", 60, true}};
    ASSERT_EQ(loaded.size(), std::size(expected));
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].FieldName, expected[i].Field) << "column " << i;
        EXPECT_EQ(loaded[i].Width, expected[i].Width) << expected[i].Field;
        EXPECT_EQ(loaded[i].Visible, expected[i].Visible) << expected[i].Field;
    }
    // Another user has no file: the designed columns.
    const auto other = ui::LoadGridLayout(ui::GridLayoutFileName("8", "frmProdutos", "dbgConsulta"), designed);
    ASSERT_EQ(other.size(), designed.size());
    for (size_t i = 0; i < other.size(); ++i) EXPECT_EQ(other[i].FieldName, designed[i].FieldName);

    // A second save replaces the file whole: the dropped column is gone from it.
    ui::SaveGridLayout(path, {{"CODIGO", "Código", 61}});
    EXPECT_EQ(ReadTextFile(path).find("VELHA"), std::string::npos);
    EXPECT_EQ(ui::LoadGridLayout(path, designed).front().Width, 61);
}

} // namespace
