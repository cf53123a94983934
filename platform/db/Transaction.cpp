#include "platform/db/Transaction.h"

#include "platform/db/FbCommon.h"

namespace db {

using Firebird::ThrowStatusWrapper;

Transaction::Transaction(Connection& connection, TIsolation isolation)
    : m_connection(connection), m_conn(connection.SharedImpl()), m_isolation(isolation), m_impl(std::make_unique<Impl>())
{
    m_conn->m_transactions.insert(m_impl.get());
}

Transaction::~Transaction()
{
    m_conn->m_transactions.erase(m_impl.get());
    if (m_impl->m_transaction) {
        Firebird::CheckStatusWrapper status(Master()->getStatus());
        m_impl->m_transaction->rollback(&status);
        if (status.getState() & Firebird::IStatus::STATE_ERRORS) m_impl->m_transaction->release();
        status.dispose();
        m_impl->m_transaction = nullptr;
    }
}

void Transaction::StartTransaction()
{
    if (m_impl->m_transaction) throw EDatabaseError("The transaction is already active");
    m_conn->Connect();
    Firebird::IAttachment* att = m_conn->Attachment();
    FbGuard([&](ThrowStatusWrapper& status) { m_impl->m_transaction = StartFbTransaction(status, att, m_isolation); });
}

namespace {

Firebird::ITransaction* ActiveHandle(Transaction::Impl& impl)
{
    if (!impl.m_transaction) throw EDatabaseError("The transaction is not active");
    return impl.m_transaction;
}

} // namespace

void Transaction::Commit()
{
    Firebird::ITransaction* t = ActiveHandle(*m_impl);
    FbGuard([&](ThrowStatusWrapper& status) { t->commit(&status); });
    m_impl->m_transaction = nullptr;
}

void Transaction::CommitRetaining()
{
    Firebird::ITransaction* t = ActiveHandle(*m_impl);
    FbGuard([&](ThrowStatusWrapper& status) { t->commitRetaining(&status); });
}

void Transaction::Rollback()
{
    Firebird::ITransaction* t = ActiveHandle(*m_impl);
    try {
        FbGuard([&](ThrowStatusWrapper& status) { t->rollback(&status); });
    } catch (const EConnectionLost&) {
        // Nothing is left to roll back on a lost connection; the handle goes.
        t->release();
        m_impl->m_transaction = nullptr;
        throw;
    }
    m_impl->m_transaction = nullptr;
}

void Transaction::RollbackRetaining()
{
    Firebird::ITransaction* t = ActiveHandle(*m_impl);
    FbGuard([&](ThrowStatusWrapper& status) { t->rollbackRetaining(&status); });
}

bool Transaction::Active() const noexcept { return m_impl->m_transaction != nullptr; }

TTransactionScope::TTransactionScope(Connection& connection, TIsolation isolation)
    : m_transaction(connection, isolation)
{
    m_transaction.StartTransaction();
}

TTransactionScope::~TTransactionScope()
{
    if (m_transaction.Active()) {
        try {
            m_transaction.Rollback();
        } catch (...) {
            // The destructor must not throw; the transaction handle is gone either way.
        }
    }
}

void TTransactionScope::Commit() { m_transaction.Commit(); }

} // namespace db
