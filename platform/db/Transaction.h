#pragma once

#include "platform/db/Connection.h"

#include <memory>

namespace db {

// How a transaction sees the work of others. DirtyRead and ReadCommitted both read the last committed
// version of each row (Firebird has no uncommitted reads); RepeatableRead sees the database as it was
// when the transaction started (snapshot); Serializable also locks the tables it reads.
enum class TIsolation { DirtyRead, ReadCommitted, RepeatableRead, Serializable };

// A transaction on one connection. Waits for locked rows. Not active until StartTransaction().
class Transaction {
public:
    // A transaction of `connection` (which must outlive it), not started.
    explicit Transaction(Connection& connection, TIsolation isolation = TIsolation::ReadCommitted);
    // Rolls back when still active; never throws.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Starts the transaction, connecting a closed connection first. Throws EDatabaseError when already
    // active or the database cannot be reached.
    void StartTransaction();
    // Makes the work permanent and ends the transaction. Throws EDatabaseError when not active or the
    // commit fails (the transaction then stays active, to be rolled back).
    void Commit();
    // Makes the work permanent and keeps the transaction (and its open cursors) going.
    void CommitRetaining();
    // Discards the work and ends the transaction. Throws EDatabaseError when not active.
    void Rollback();
    // Discards the work and keeps the transaction going.
    void RollbackRetaining();
    // True between StartTransaction() and Commit()/Rollback().
    bool Active() const noexcept;

    TIsolation Isolation() const noexcept { return m_isolation; }
    // Changes the isolation of the next StartTransaction().
    void SetIsolation(TIsolation isolation) noexcept { m_isolation = isolation; }
    Connection& GetConnection() const noexcept { return m_connection; }

    class Impl;
    // The private side, for the other classes of this layer.
    Impl& GetImpl() const noexcept { return *m_impl; }

private:
    Connection& m_connection;
    std::shared_ptr<Connection::Impl> m_conn;
    TIsolation m_isolation;
    std::unique_ptr<Impl> m_impl;
};

// One save, one transaction: starts a transaction on construction and rolls it back on destruction
// unless Commit() was called.
//     db::TTransactionScope t(conn); ...; t.Commit();
class TTransactionScope {
public:
    // Starts a transaction on `connection`; throws EDatabaseError when it cannot.
    explicit TTransactionScope(Connection& connection, TIsolation isolation = TIsolation::ReadCommitted);
    // Rolls back unless committed; never throws.
    ~TTransactionScope();
    TTransactionScope(const TTransactionScope&) = delete;
    TTransactionScope& operator=(const TTransactionScope&) = delete;

    // Commits; after a failure the destructor still rolls back. Throws EDatabaseError.
    void Commit();
    // The transaction, for the queries of the save.
    Transaction& GetTransaction() noexcept { return m_transaction; }
    operator Transaction&() noexcept { return m_transaction; }

private:
    Transaction m_transaction;
};

} // namespace db
