#include "platform/rtl/Paths.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Points the executable folder and the drive root at a test folder for one test.
class PathsTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = std::string(QUELVAR_TEST_OUTPUT) + "/Paths." + testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir + "/bin");
        SetExecutableDir(m_dir + "/bin");
        SetDriveRoot(m_dir + "/drives");
    }
    void TearDown() override {
        SetExecutableDir("");
        SetDriveRoot("");
    }
    std::string m_dir;
};

TEST_F(PathsTest, ResolvePathMapsSettingsToLocalPaths) {
    struct Case { const char* setting; std::string expected; };
    const Case cases[] = {
        {"Config\\grade.xml", m_dir + "/bin/Config/grade.xml"},
        {".\\Config\\grade.xml", m_dir + "/bin/Config/grade.xml"},
        {"..\\dados\\a.fdb", m_dir + "/dados/a.fdb"},
        {"  relatorios/nf.fr3 ", m_dir + "/bin/relatorios/nf.fr3"},
        {"C:\\Morv\\Dados\\MORV.FDB", m_dir + "/drives/c/Morv/Dados/MORV.FDB"},
        {"d:/backup", m_dir + "/drives/d/backup"},
        {"C:", m_dir + "/drives/c"},
        {"\\\\servidor\\share\\a.txt", "//servidor/share/a.txt"},
        {"/var/lib/morv/a.fdb", "/var/lib/morv/a.fdb"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.setting), c.expected) << "'" << c.setting << "'";
    EXPECT_TRUE(IsDrivePath("C:\\x"));
    EXPECT_TRUE(IsDrivePath("c:/x"));
    EXPECT_FALSE(IsDrivePath("Config\\x"));
    EXPECT_FALSE(IsDrivePath("CC:\\x"));
}

TEST_F(PathsTest, ResolvePathFindsFilesIgnoringCaseAsWindowsDoes) {
    std::filesystem::create_directories(m_dir + "/bin/config");
    WriteFileBytes(m_dir + "/bin/config/Grade.XML", "x");
    std::filesystem::create_directories(m_dir + "/drives/c/Morv");
    WriteFileBytes(m_dir + "/drives/c/Morv/morv.fdb", "x");
    EXPECT_EQ(ResolvePath("CONFIG\\grade.xml"), m_dir + "/bin/config/Grade.XML");
    EXPECT_EQ(ResolvePath("C:\\MORV\\MORV.FDB"), m_dir + "/drives/c/Morv/morv.fdb");
    EXPECT_EQ(ResolvePath("Config\\Novo.xml"), m_dir + "/bin/Config/Novo.xml") << "nothing on disk: the text as given";
}

TEST_F(PathsTest, FileNameParts) {
    struct Case { const char* path; const char* dir; const char* name; const char* ext; const char* changed; };
    const Case cases[] = {
        {"a/b/c.txt", "a/b/", "c.txt", ".txt", "a/b/c.xml"},
        {"C:\\x\\y.tar.gz", "C:\\x\\", "y.tar.gz", ".gz", "C:\\x\\y.tar.xml"},
        {"semext", "", "semext", "", "semext.xml"},
        {"a.b/c", "a.b/", "c", "", "a.b/c.xml"},
        {"C:arq.ini", "C:", "arq.ini", ".ini", "C:arq.xml"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.path), c.dir) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
        EXPECT_EQ(ChangeFileExt(c.path, ".xml"), c.changed) << c.path;
    }
    EXPECT_EQ(IncludeTrailingPathDelimiter("a"), "a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("a\\"), "a\\");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("a//"), "a");
}

TEST_F(PathsTest, FilesAreReplacedWhole) {
    const std::string f = m_dir + "/a/b/c.txt";
    ForceDirectories(m_dir + "/a/b");
    EXPECT_TRUE(DirectoryExists(m_dir + "/a/b"));
    WriteFileBytes(f, "one");
    WriteFileBytes(f, "two");
    EXPECT_EQ(ReadFileBytes(f), "two");
    EXPECT_TRUE(FileExists(f));
    EXPECT_FALSE(FileExists(m_dir + "/a"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir + "/a/b"), {}), 1) << "no temporary left";
    EXPECT_TRUE(DeleteFile(f));
    EXPECT_FALSE(DeleteFile(f));
    EXPECT_THROW(ReadFileBytes(f), EFOpenError);
    EXPECT_THROW(WriteFileBytes(m_dir + "/nao/existe/x.txt", "x"), EFCreateError);
    WriteFileBytes(m_dir + "/plain", "x");
    EXPECT_THROW(ForceDirectories(m_dir + "/plain/sub"), EFCreateError);
}

TEST(Paths, ExecutableDirIsTheTestProgramsFolder) {
    EXPECT_TRUE(std::filesystem::exists(ExecutableDir() + "/quelvar_rtl_tests"));
}

}  // namespace
