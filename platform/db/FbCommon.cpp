#include "platform/db/FbCommon.h"

#include <ibase.h>

#include <cstring>
#include <vector>

namespace db {

namespace {

// The client library catches SIGINT and SIGTERM itself and, on one, shuts the engine down: every
// connection of the program lost under its feet, the program not ended, and a later detach spinning
// for good. A stop signal is the program's own to handle (the screens close, the communicator
// finishes its instruction); the library asks before such a shutdown, and is told no.
int RefusesShutdownOnSignal(const int reason, const int mask, void*)
{
    return mask == fb_shut_confirmation && reason == fb_shutrsn_signal ? 1 : 0;
}

Firebird::IMaster* MasterRefusingSignalShutdown()
{
    Firebird::IMaster* master = Firebird::fb_get_master_interface();
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, RefusesShutdownOnSignal, fb_shut_confirmation, nullptr);
    return master;
}

} // namespace

Firebird::IMaster* Master()
{
    static Firebird::IMaster* master = MasterRefusingSignalShutdown();
    return master;
}

Firebird::IUtil* Util()
{
    static Firebird::IUtil* util = Master()->getUtilInterface();
    return util;
}

namespace {

bool IsLostConnectionCode(ISC_STATUS code)
{
    switch (code) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_shutdown:
    case isc_att_shutdown:
    case isc_bad_db_handle:
        return true;
    default:
        return false;
    }
}

std::string FormatStatusText(const Firebird::IStatus* status)
{
    std::vector<char> buf(4096);
    Util()->formatStatus(buf.data(), static_cast<unsigned>(buf.size()), const_cast<Firebird::IStatus*>(status));
    std::string text(buf.data());
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

} // namespace

void ThrowStatus(const Firebird::IStatus* status, TErrorContext context)
{
    const ISC_STATUS* v = const_cast<Firebird::IStatus*>(status)->getErrors();
    ISC_STATUS first = 0;
    bool lost = false;
    for (size_t i = 0; v[i] != isc_arg_end;) {
        ISC_STATUS type = v[i];
        if (type == isc_arg_gds) {
            if (first == 0) first = v[i + 1];
            if (IsLostConnectionCode(v[i + 1])) lost = true;
        }
        i += type == isc_arg_cstring ? 3 : 2;
    }
    int sqlCode = static_cast<int>(isc_sqlcode(v));
    std::string text = FormatStatusText(status);
    if (lost && context == TErrorContext::Attached) throw EConnectionLost(text, first, sqlCode, text);
    throw EDatabaseError(std::string(FirebirdErrorPrefix) + text, first, sqlCode, text);
}

Firebird::ITransaction* StartFbTransaction(Firebird::ThrowStatusWrapper& status, Firebird::IAttachment* attachment,
                                           TIsolation isolation)
{
    std::vector<unsigned char> tpb{isc_tpb_version3, isc_tpb_write, isc_tpb_wait};
    switch (isolation) {
    case TIsolation::DirtyRead:
    case TIsolation::ReadCommitted:
        tpb.push_back(isc_tpb_read_committed);
        tpb.push_back(isc_tpb_rec_version);
        break;
    case TIsolation::RepeatableRead:
        tpb.push_back(isc_tpb_concurrency);
        break;
    case TIsolation::Serializable:
        tpb.push_back(isc_tpb_consistency);
        break;
    }
    return attachment->startTransaction(&status, static_cast<unsigned>(tpb.size()), tpb.data());
}

} // namespace db
