#pragma once

// Internal to the database layer (included by its .cpp files only): the Firebird handles behind the
// public classes and the conversion of Firebird status vectors into our exceptions.

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Transaction.h"

#include <firebird/Interface.h>

#include <set>
#include <string>
#include <utility>

namespace db {

// The process-wide Firebird master interface.
Firebird::IMaster* Master();
Firebird::IUtil* Util();

// How a failure is reported: during Connect() every failure is an ordinary database error; on an
// established attachment the network and shutdown codes become EConnectionLost.
enum class TErrorContext { Attach, Attached };

// Throws the exception for a Firebird status.
[[noreturn]] void ThrowStatus(const Firebird::IStatus* status, TErrorContext context = TErrorContext::Attached);

// Runs `f` with a throwing status wrapper and turns a Firebird failure into our exception.
template <class F>
auto FbGuard(TErrorContext context, F&& f) -> decltype(f(std::declval<Firebird::ThrowStatusWrapper&>()))
{
    Firebird::ThrowStatusWrapper status(Master()->getStatus());
    try {
        if constexpr (std::is_void_v<decltype(f(status))>) {
            f(status);
            status.dispose();
        } else {
            auto r = f(status);
            status.dispose();
            return r;
        }
    } catch (const Firebird::FbException& e) {
        status.dispose();
        ThrowStatus(e.getStatus(), context);
    } catch (...) {
        status.dispose();
        throw;
    }
}

template <class F>
auto FbGuard(F&& f)
{
    return FbGuard(TErrorContext::Attached, std::forward<F>(f));
}

class Transaction::Impl {
public:
    Firebird::ITransaction* m_transaction = nullptr;
};

// Something holding handles of an attachment (a query's statement and cursor), told to let them go
// before the attachment is detached.
class TAttachmentUser {
public:
    virtual void ReleaseBeforeDetach() noexcept = 0;

protected:
    ~TAttachmentUser() = default;
};

class Connection::Impl {
public:
    Firebird::IAttachment* Attachment() const
    {
        if (!m_attachment) throw EDatabaseError("The connection is not open");
        return m_attachment;
    }
    // Attaches when not attached (the first statement on a closed connection opens it). Throws
    // EDatabaseError once the Connection object is gone.
    void Connect();

    TConnectionParams m_params;
    Firebird::IProvider* m_provider = nullptr;
    Firebird::IAttachment* m_attachment = nullptr;
    // Transactions of this connection (of Transaction objects and of auto-commit queries), rolled
    // back by Disconnect().
    std::set<Transaction::Impl*> m_transactions;
    std::set<TAttachmentUser*> m_users;
    // Set when the Connection object is destroyed while queries or transactions still hold this.
    bool m_gone = false;
};

// Starts a Firebird transaction with the given isolation on `attachment`.
Firebird::ITransaction* StartFbTransaction(Firebird::ThrowStatusWrapper& status, Firebird::IAttachment* attachment,
                                           TIsolation isolation);

} // namespace db
