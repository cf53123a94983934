#include "platform/db/Transaction.h"

#include "platform/db/tests/DbTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include "platform/testing/TestDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include <signal.h>
#include <unistd.h>

using dbtest::TDbTest;
using dbtest::TMode;

namespace {

class TransactionTest : public TDbTest {
protected:
    int CountFrom(db::Connection& c)
    {
        db::Query q(c);
        q.SQL("SELECT COUNT(*) FROM ITEMS");
        q.Open();
        return q.Fields(0).AsInteger();
    }

    void Insert(db::Transaction& t, int id)
    {
        db::Query q(m_conn, &t);
        q.SQL("INSERT INTO ITEMS (ID) VALUES (:ID)");
        q.ParamByName("ID").AsInteger(id);
        q.ExecSQL();
    }
};

enum class TEnd { Commit, Rollback, CommitRetaining, RollbackRetaining };

struct TEndCase {
    TEnd end;
    int visibleToOthers;
    bool activeAfter;
};

std::ostream& operator<<(std::ostream& os, const TEndCase& c) { return os << static_cast<int>(c.end); }

TEST_P(TransactionTest, EndingsDecideWhatOthersSee)
{
    const TEndCase cases[] = {
        {TEnd::Commit, 1, false},
        {TEnd::Rollback, 0, false},
        {TEnd::CommitRetaining, 1, true},
        {TEnd::RollbackRetaining, 0, true},
    };
    db::Connection other(m_database.Params());
    other.Connect();
    int id = 0;
    for (const TEndCase& c : cases) {
        db::Query wipe(m_conn);
        wipe.SQL("DELETE FROM ITEMS");
        wipe.ExecSQL();
        db::Transaction t(m_conn);
        t.StartTransaction();
        Insert(t, ++id);
        EXPECT_EQ(CountFrom(other), 0) << c;
        switch (c.end) {
        case TEnd::Commit: t.Commit(); break;
        case TEnd::Rollback: t.Rollback(); break;
        case TEnd::CommitRetaining: t.CommitRetaining(); break;
        case TEnd::RollbackRetaining: t.RollbackRetaining(); break;
        }
        EXPECT_EQ(CountFrom(other), c.visibleToOthers) << c;
        EXPECT_EQ(t.Active(), c.activeAfter) << c;
        if (t.Active()) {
            // A retained transaction goes on working.
            Insert(t, ++id);
            t.Commit();
            EXPECT_EQ(CountFrom(other), c.visibleToOthers + 1) << c;
        }
    }
}

TEST_P(TransactionTest, ScopeRollsBackUnlessCommitted)
{
    {
        db::TTransactionScope scope(m_conn);
        Insert(scope, 1);
    }
    EXPECT_EQ(CountFrom(m_conn), 0);
    try {
        db::TTransactionScope scope(m_conn);
        Insert(scope, 2);
        Insert(scope, 3);
        Insert(scope, 2); // duplicate key: the save fails half way
        scope.Commit();
        FAIL();
    } catch (const db::EDatabaseError&) {
    }
    EXPECT_EQ(CountFrom(m_conn), 0);
    {
        db::TTransactionScope scope(m_conn);
        Insert(scope, 4);
        scope.Commit();
    }
    EXPECT_EQ(CountFrom(m_conn), 1);
}

TEST_P(TransactionTest, IsolationLevels)
{
    struct {
        db::TIsolation isolation;
        int seesLaterCommit;
    } cases[] = {
        {db::TIsolation::DirtyRead, 1},
        {db::TIsolation::ReadCommitted, 1},
        {db::TIsolation::RepeatableRead, 0},
    };
    db::Connection other(m_database.Params());
    other.Connect();
    int id = 0;
    for (const auto& c : cases) {
        db::Transaction reader(m_conn, c.isolation);
        reader.StartTransaction();
        db::Query q(m_conn, &reader);
        q.SQL("SELECT COUNT(*) FROM ITEMS WHERE ID > :FROM");
        q.ParamByName("FROM").AsInteger(id);
        q.Open();
        EXPECT_EQ(q.Fields(0).AsInteger(), 0);
        q.Close();
        db::Query ins(other);
        ins.SQL("INSERT INTO ITEMS (ID) VALUES (:ID)");
        ins.ParamByName("ID").AsInteger(++id);
        ins.ExecSQL();
        q.ParamByName("FROM").AsInteger(id - 1);
        q.Open();
        EXPECT_EQ(q.Fields(0).AsInteger(), c.seesLaterCommit) << static_cast<int>(c.isolation);
        q.Close();
        reader.Commit();
    }
}

TEST_P(TransactionTest, MisuseIsReported)
{
    db::Transaction t(m_conn);
    EXPECT_THROW(t.Commit(), db::EDatabaseError);
    EXPECT_THROW(t.Rollback(), db::EDatabaseError);
    t.StartTransaction();
    EXPECT_THROW(t.StartTransaction(), db::EDatabaseError);
    t.Rollback();
    // A closed connection is opened by the first transaction that needs it.
    db::Connection closed(m_database.Params());
    db::Transaction t2(closed);
    t2.StartTransaction();
    EXPECT_TRUE(closed.Connected());
    t2.Rollback();
}

TEST_P(TransactionTest, DisconnectRollsBackOpenWork)
{
    {
        db::Transaction t(m_conn);
        t.StartTransaction();
        Insert(t, 1);
        db::Query open(m_conn);
        open.SQL("SELECT I FROM RANGE_OF(3)");
        open.Open();
        m_conn.Disconnect();
        EXPECT_FALSE(t.Active());
        EXPECT_FALSE(m_conn.Connected());
    }
    m_conn.Connect();
    EXPECT_EQ(CountFrom(m_conn), 0);
}

// A database filled in bulk is made with forced writes off and switched on before use; the setting
// stays with the file.
TEST_P(TransactionTest, ForcedWritesAreChosenAtCreationAndSwitched)
{
    EXPECT_EQ(Scalar("SELECT MON$FORCED_WRITES FROM MON$DATABASE").AsInteger(), 0)
        << "the tests' copies keep forced writes off: no commit of theirs waits for the disk";
    const std::string file = quelvar::testing::TTestDatabase::Folder() + "/forced-writes-" +
                             std::to_string(static_cast<int>(GetParam())) + "-" + std::to_string(::getpid()) + ".fdb";
    std::remove(file.c_str());
    db::TConnectionParams local;
    local.Database = file;
    const db::TConnectionParams p =
        GetParam() == TMode::Embedded ? local : quelvar::testing::TFirebirdServer::Shared().ParamsFor(file);
    auto forcedWrites = [&] {
        db::Connection c(p);
        db::Query q(c);
        q.SQL("SELECT MON$FORCED_WRITES FROM MON$DATABASE");
        q.Open();
        return q.Fields(0).AsInteger();
    };
    db::Connection::CreateDatabase(p, "ISO8859_1", false);
    EXPECT_EQ(forcedWrites(), 0);
    {
        // Switched while another connection works on the base.
        db::Connection outra(p);
        outra.Connect();
        db::Connection::SetForcedWrites(p, true);
    }
    EXPECT_EQ(forcedWrites(), 1);
    db::Connection::SetForcedWrites(p, false);
    EXPECT_EQ(forcedWrites(), 0);
    db::Connection::DropDatabase(p);
    db::TConnectionParams missing = p;
    missing.Database = file + ".none";
    EXPECT_THROW(db::Connection::SetForcedWrites(missing, true), db::EDatabaseError);
}

INSTANTIATE_TEST_SUITE_P(db, TransactionTest, ::testing::Values(TMode::Embedded, TMode::Server), dbtest::ModeName);

} // namespace

// The client library catches SIGTERM once the program has connected; the signal must leave the
// program's connections working, so that the program ends them itself (the library's own handler
// would shut the engine down under it, and not end the program).
TEST(StopSignal, LeavesTheConnectionsWorking)
{
    quelvar::testing::TTestDatabase base("stop-signal", nullptr);
    db::Connection c(base.Params());
    c.Connect();
    struct sigaction atual {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &atual), 0);
    ASSERT_TRUE((atual.sa_flags & SA_SIGINFO) != 0 || (atual.sa_handler != SIG_DFL && atual.sa_handler != SIG_IGN))
        << "SIGTERM would end the test";
    ASSERT_EQ(std::raise(SIGTERM), 0);
    // A shutdown, were it started, runs on a thread of the library.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (db::Connection* conexao : {&c, static_cast<db::Connection*>(nullptr)}) {
        db::Connection nova(base.Params());
        if (!conexao) {
            nova.Connect();
            conexao = &nova;
        }
        db::Query q(*conexao);
        q.SQL("SELECT 1 FROM RDB$DATABASE");
        q.Open();
        EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    }
}
