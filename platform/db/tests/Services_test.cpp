#include "platform/db/Services.h"

#include "platform/db/tests/DbTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

#include <fstream>

#include <cstdio>
#include <filesystem>
#include <sstream>

using dbtest::TDbTest;
using dbtest::TMode;

namespace fs = std::filesystem;

namespace {

// Every row of the test tables and the generator, as text, for comparing two databases.
std::string Dump(const db::TConnectionParams& params)
{
    db::Connection c(params);
    c.Connect();
    std::ostringstream s;
    for (const char* sql : {"SELECT * FROM ITEMS ORDER BY ID", "SELECT * FROM MONEY ORDER BY ID",
                            "SELECT * FROM PARCELAS ORDER BY IDNF, PARCELA", "SELECT * FROM AUDIT ORDER BY ITEM",
                            "SELECT GEN_ID(GEN_ITEMS_ID, 0) FROM RDB$DATABASE", "SELECT SUM(SQUARE) FROM RANGE_OF(4)"}) {
        db::Query q(c);
        q.SQL(sql);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            for (int i = 0; i < q.FieldCount(); ++i) {
                const db::TField& f = q.Fields(i);
                s << f.FieldName() << '=' << (f.IsNull() ? std::string("null") : f.AsString()) << ';';
            }
            s << '\n';
        }
    }
    return s.str();
}

std::string RunCommand(const std::string& command)
{
    std::string out;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return "cannot run " + command;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int rc = ::pclose(p);
    if (rc != 0) out += "\nexit status " + std::to_string(rc);
    return rc == 0 ? std::string() : out;
}

class BackupTest : public TDbTest {
protected:
    void SetUp() override
    {
        dbtest::Exec(m_conn, "INSERT INTO ITEMS (NAME, PRICE, NOTES, BORN, ACTIVE) VALUES ('caderno', 12.34, 'observação', '2024-02-29', TRUE)");
        dbtest::Exec(m_conn, "INSERT INTO ITEMS (NAME, PRICE) VALUES ('lápis', 0.99)");
        dbtest::Exec(m_conn, "UPDATE ITEMS SET NAME = 'caneta' WHERE NAME = 'lápis'");
        dbtest::Exec(m_conn, "INSERT INTO MONEY VALUES (1, 922337203685477.5807, -0.01)");
        dbtest::Exec(m_conn, "INSERT INTO PARCELAS VALUES (7, 1, 50.00, '2025-05-05', 'única')");
        m_dir = fs::path(m_database.Path()).parent_path() / ("backup-" + fs::path(m_database.Path()).stem().string());
        fs::create_directories(m_dir);
    }

    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    fs::path m_dir;
};

TEST_P(BackupTest, ServiceBackupRestoresWithGbakIntoAnEqualDatabase)
{
    const std::string fbk = (m_dir / "copy.fbk").string();
    std::vector<std::string> lines;
    db::TBackupService::Backup(m_database.Params(), fbk, [&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(fs::exists(fbk));
    EXPECT_GT(lines.size(), 10u);

    const std::string restored = (m_dir / "restored.fdb").string();
    ASSERT_EQ(RunCommand("gbak -c -user SYSDBA '" + fbk + "' '" + restored + "'"), "");
    db::TConnectionParams copy;
    copy.Database = restored;
    const std::string original = Dump(m_database.Params());
    EXPECT_NE(original.find("observação"), std::string::npos);
    EXPECT_EQ(Dump(copy), original);
}

TEST_P(BackupTest, StreamedBackupArrivesHereAndRestoresWithGbak)
{
    // The service sends the backup through its output: the file is written on this side.
    const std::string fbk = (m_dir / "streamed.fbk").string();
    std::string bytes;
    size_t pieces = 0;
    db::TBackupService::BackupToStream(m_database.Params(), [&](const char* data, std::size_t size) {
        bytes.append(data, size);
        ++pieces;
    });
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_GT(pieces, 0u);
    {
        std::ofstream out(fbk, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string restored = (m_dir / "streamed.fdb").string();
    ASSERT_EQ(RunCommand("gbak -c -user SYSDBA '" + fbk + "' '" + restored + "'"), "");
    db::TConnectionParams copy;
    copy.Database = restored;
    EXPECT_EQ(Dump(copy), Dump(m_database.Params()));

    db::TConnectionParams missing = m_database.Params();
    missing.Database = (m_dir / "missing.fdb").string();
    EXPECT_THROW(db::TBackupService::BackupToStream(missing, [](const char*, std::size_t) {}), db::EDatabaseError);
}

TEST_P(BackupTest, ServiceRestoreCreatesOrReplaces)
{
    const std::string fbk = (m_dir / "copy.fbk").string();
    db::TBackupService::Backup(m_database.Params(), fbk);
    const std::string target = (m_dir / "target.fdb").string();
    db::TBackupService::Restore(m_database.Params(), fbk, target, false);
    db::TConnectionParams copy;
    copy.Database = target;
    const std::string original = Dump(m_database.Params());
    EXPECT_EQ(Dump(copy), original);

    EXPECT_THROW(db::TBackupService::Restore(m_database.Params(), fbk, target, false), db::EDatabaseError);
    {
        db::Connection c(copy);
        c.Connect();
        dbtest::Exec(c, "DELETE FROM ITEMS");
    }
    db::TBackupService::Restore(m_database.Params(), fbk, target, true);
    EXPECT_EQ(Dump(copy), original);
}

TEST_P(BackupTest, FailureIsADatabaseError)
{
    db::TConnectionParams missing = m_database.Params();
    missing.Database = (m_dir / "missing.fdb").string();
    try {
        db::TBackupService::Backup(missing, (m_dir / "x.fbk").string());
        FAIL();
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(e.Message().rfind(db::FirebirdErrorPrefix, 0), 0u) << e.Message();
    }
    EXPECT_THROW(db::TBackupService::Restore(m_database.Params(), (m_dir / "none.fbk").string(),
                                             (m_dir / "none.fdb").string(), false),
                 db::EDatabaseError);
}

INSTANTIATE_TEST_SUITE_P(db, BackupTest, ::testing::Values(TMode::Embedded, TMode::Server), dbtest::ModeName);

} // namespace
