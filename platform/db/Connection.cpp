#include "platform/db/Connection.h"

#include "platform/db/FbCommon.h"
#include "platform/db/Query.h"

#include <ibase.h>

#include <fcntl.h>
#include <unistd.h>

namespace db {

using Firebird::IXpbBuilder;
using Firebird::ThrowStatusWrapper;

std::string ConnectionString(const TConnectionParams& params)
{
    if (params.Server.empty()) return params.Database;
    std::string s = params.Server;
    if (params.Port != 0) s += "/" + std::to_string(params.Port);
    return s + ":" + params.Database;
}

namespace {

IXpbBuilder* BuildDpb(ThrowStatusWrapper& status, const TConnectionParams& p)
{
    IXpbBuilder* dpb = Util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    if (!p.User_Name.empty()) dpb->insertString(&status, isc_dpb_user_name, p.User_Name.c_str());
    if (!p.Password.empty()) dpb->insertString(&status, isc_dpb_password, p.Password.c_str());
    if (!p.Role.empty()) dpb->insertString(&status, isc_dpb_sql_role_name, p.Role.c_str());
    dpb->insertString(&status, isc_dpb_lc_ctype, p.CharacterSet.empty() ? "UTF8" : p.CharacterSet.c_str());
    return dpb;
}

// Releases an XPB builder when the scope ends, also on a throw.
struct TXpbHolder {
    IXpbBuilder* p = nullptr;
    ~TXpbHolder() { if (p) p->dispose(); }
};

} // namespace

Connection::Connection(TConnectionParams params) : m_impl(std::make_shared<Impl>())
{
    m_impl->m_params = std::move(params);
}

Connection::~Connection()
{
    // The kept statements go while the attachment they were prepared on is there.
    m_kept.clear();
    Disconnect();
    m_impl->m_gone = true;
}

Query& Connection::KeptQuery(const std::string& sql, Transaction* transaction)
{
    auto it = m_kept.find(sql);
    if (it == m_kept.end()) {
        auto q = std::make_unique<Query>(*this, transaction);
        q->SQL(sql);
        it = m_kept.emplace(sql, std::move(q)).first;
    }
    Query& q = *it->second;
    q.Close();
    q.SetTransaction(transaction);
    return q;
}

TConnectionParams& Connection::Params() noexcept { return m_impl->m_params; }
const TConnectionParams& Connection::Params() const noexcept { return m_impl->m_params; }

void Connection::Connect()
{
    m_impl->Connect();
}

void Connection::Impl::Connect()
{
    if (m_attachment) return;
    if (m_gone) throw EDatabaseError("The connection is not open");
    const std::string target = ConnectionString(m_params);
    FbGuard(TErrorContext::Attach, [&](ThrowStatusWrapper& status) {
        if (!m_provider) m_provider = Master()->getDispatcher();
        TXpbHolder dpb{BuildDpb(status, m_params)};
        m_attachment = m_provider->attachDatabase(
            &status, target.c_str(), dpb.p->getBufferLength(&status), dpb.p->getBuffer(&status));
    });
}

void Connection::Disconnect() noexcept
{
    if (m_impl->m_attachment) {
        Firebird::CheckStatusWrapper status(Master()->getStatus());
        for (TAttachmentUser* u : m_impl->m_users) u->ReleaseBeforeDetach();
        for (Transaction::Impl* t : m_impl->m_transactions) {
            if (!t->m_transaction) continue;
            status.init();
            t->m_transaction->rollback(&status);
            if (status.getState() & Firebird::IStatus::STATE_ERRORS) t->m_transaction->release();
            t->m_transaction = nullptr;
        }
        status.init();
        m_impl->m_attachment->detach(&status);
        // A lost connection cannot be detached politely; the handle is dropped all the same.
        if (status.getState() & Firebird::IStatus::STATE_ERRORS) {
            status.init();
            m_impl->m_attachment->release();
        }
        status.dispose();
        m_impl->m_attachment = nullptr;
    }
    if (m_impl->m_provider) {
        m_impl->m_provider->release();
        m_impl->m_provider = nullptr;
    }
}

bool Connection::Connected() const noexcept { return m_impl->m_attachment != nullptr; }

void Connection::Create(const std::string& defaultCharset, bool forcedWrites)
{
    if (m_impl->m_attachment) throw EDatabaseError("The connection is already open");
    if (m_impl->m_gone) throw EDatabaseError("The connection is not open");
    const TConnectionParams& params = m_impl->m_params;
    const std::string target = ConnectionString(params);
    FbGuard(TErrorContext::Attach, [&](ThrowStatusWrapper& status) {
        if (!m_impl->m_provider) m_impl->m_provider = Master()->getDispatcher();
        TXpbHolder dpb{BuildDpb(status, params)};
        dpb.p->insertInt(&status, isc_dpb_page_size, 8192);
        dpb.p->insertInt(&status, isc_dpb_sql_dialect, 3);
        dpb.p->insertInt(&status, isc_dpb_force_write, forcedWrites ? 1 : 0);
        if (!defaultCharset.empty()) dpb.p->insertString(&status, isc_dpb_set_db_charset, defaultCharset.c_str());
        m_impl->m_attachment = m_impl->m_provider->createDatabase(
            &status, target.c_str(), dpb.p->getBufferLength(&status), dpb.p->getBuffer(&status));
    });
}

void Connection::CreateDatabase(const TConnectionParams& params, const std::string& defaultCharset, bool forcedWrites)
{
    Connection c(params);
    c.Create(defaultCharset, forcedWrites);
}

void Connection::SetPageBuffers(const TConnectionParams& params, int pages)
{
    const std::string target = ConnectionString(params);
    FbGuard(TErrorContext::Attach, [&](ThrowStatusWrapper& status) {
        Firebird::IProvider* provider = Master()->getDispatcher();
        try {
            TXpbHolder dpb{BuildDpb(status, params)};
            dpb.p->insertInt(&status, isc_dpb_set_page_buffers, pages);
            Firebird::IAttachment* att = provider->attachDatabase(
                &status, target.c_str(), dpb.p->getBufferLength(&status), dpb.p->getBuffer(&status));
            att->detach(&status);
        } catch (...) {
            provider->release();
            throw;
        }
        provider->release();
    });
}

void Connection::SetForcedWrites(const TConnectionParams& params, bool on)
{
    const std::string target = ConnectionString(params);
    FbGuard(TErrorContext::Attach, [&](ThrowStatusWrapper& status) {
        Firebird::IProvider* provider = Master()->getDispatcher();
        try {
            // The setting is written to the database header when an attachment asks for it.
            TXpbHolder dpb{BuildDpb(status, params)};
            dpb.p->insertInt(&status, isc_dpb_force_write, on ? 1 : 0);
            Firebird::IAttachment* att = provider->attachDatabase(
                &status, target.c_str(), dpb.p->getBufferLength(&status), dpb.p->getBuffer(&status));
            att->detach(&status);
        } catch (...) {
            provider->release();
            throw;
        }
        provider->release();
    });
    // What was committed without forced writes may still sit in the system's cache: a local file
    // is put on the disk before it is counted as safe (a server's file is the server's to flush).
    if (on && params.Server.empty()) {
        const int fd = ::open(params.Database.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

void Connection::DropDatabase(const TConnectionParams& params)
{
    Connection c(params);
    c.Connect();
    FbGuard([&](ThrowStatusWrapper& status) {
        c.m_impl->m_attachment->dropDatabase(&status);
        c.m_impl->m_attachment = nullptr;
    });
}

} // namespace db
