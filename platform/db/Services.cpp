#include "platform/db/Services.h"

#include "platform/db/FbCommon.h"

#include <ibase.h>

#include <vector>

namespace db {

using Firebird::IService;
using Firebird::IXpbBuilder;
using Firebird::ThrowStatusWrapper;

namespace {

std::string ServiceManagerName(const TConnectionParams& p)
{
    if (p.Server.empty()) return "service_mgr";
    std::string s = p.Server;
    if (p.Port != 0) s += "/" + std::to_string(p.Port);
    return s + ":service_mgr";
}

struct TXpb {
    IXpbBuilder* p = nullptr;
    ~TXpb() { if (p) p->dispose(); }
};

struct TServiceHandle {
    IService* p = nullptr;
    ~TServiceHandle()
    {
        if (!p) return;
        Firebird::CheckStatusWrapper st(Master()->getStatus());
        p->detach(&st);
        if (st.getState() & Firebird::IStatus::STATE_ERRORS) p->release();
        st.dispose();
    }
};

// Starts the service action of `start` and reads its output until it ends: by lines (`item`
// isc_info_svc_line) or as raw bytes (isc_info_svc_to_eof), each piece given to `onChunk`; a
// failure of the action is reported by the server in the status of the last query.
void RunService(const TConnectionParams& params, const std::function<void(ThrowStatusWrapper&, IXpbBuilder*)>& build,
                unsigned char item, const std::function<void(const char*, std::size_t)>& onChunk)
{
    FbGuard([&](ThrowStatusWrapper& st) {
        Firebird::IProvider* provider = Master()->getDispatcher();
        TServiceHandle svc;
        try {
            TXpb attach{Util()->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0)};
            if (!params.User_Name.empty()) attach.p->insertString(&st, isc_spb_user_name, params.User_Name.c_str());
            if (!params.Password.empty()) attach.p->insertString(&st, isc_spb_password, params.Password.c_str());
            const std::string name = ServiceManagerName(params);
            svc.p = provider->attachServiceManager(&st, name.c_str(), attach.p->getBufferLength(&st), attach.p->getBuffer(&st));

            TXpb start{Util()->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0)};
            build(st, start.p);
            svc.p->start(&st, start.p->getBufferLength(&st), start.p->getBuffer(&st));

            const unsigned char items[] = {item};
            std::vector<unsigned char> result(item == isc_info_svc_line ? 16384 : 65535);
            bool more = true;
            while (more) {
                svc.p->query(&st, 0, nullptr, sizeof items, items, static_cast<unsigned>(result.size()), result.data());
                more = false;
                const unsigned char* p = result.data();
                const unsigned char* end = p + result.size();
                while (p < end && *p != isc_info_end) {
                    const unsigned char got = *p++;
                    if (got == item) {
                        if (end - p < 2) break;
                        // Unsigned little-endian: a piece of raw data may be longer than 32767 bytes.
                        unsigned len = static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8);
                        p += 2;
                        if (len > static_cast<unsigned>(end - p)) len = static_cast<unsigned>(end - p);
                        if (len > 0) {
                            more = true;
                            if (onChunk) onChunk(reinterpret_cast<const char*>(p), len);
                        }
                        p += len;
                    } else if (got == isc_info_truncated || got == isc_info_svc_timeout || got == isc_info_data_not_ready) {
                        more = true;
                    } else {
                        break;
                    }
                }
            }
        } catch (...) {
            provider->release();
            throw;
        }
        provider->release();
    });
}

std::function<void(const char*, std::size_t)> Lines(const std::function<void(const std::string&)>& onLine)
{
    return [&onLine](const char* p, std::size_t n) {
        if (onLine) onLine(std::string(p, n));
    };
}

} // namespace

void TBackupService::Backup(const TConnectionParams& params, const std::string& backupFile,
                            const std::function<void(const std::string&)>& onLine)
{
    RunService(params, [&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
        spb->insertTag(&st, isc_action_svc_backup);
        spb->insertString(&st, isc_spb_dbname, params.Database.c_str());
        spb->insertString(&st, isc_spb_bkp_file, backupFile.c_str());
        // The lines are read in every case: the end of the output is how the end of the job is seen.
        spb->insertTag(&st, isc_spb_verbose);
    }, isc_info_svc_line, Lines(onLine));
}

void TBackupService::BackupToStream(const TConnectionParams& params,
                                    const std::function<void(const char* data, std::size_t size)>& onData)
{
    RunService(params, [&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
        spb->insertTag(&st, isc_action_svc_backup);
        spb->insertString(&st, isc_spb_dbname, params.Database.c_str());
        spb->insertString(&st, isc_spb_bkp_file, "stdout");
    }, isc_info_svc_to_eof, onData);
}

void TBackupService::Restore(const TConnectionParams& params, const std::string& backupFile, const std::string& targetDatabase,
                             bool replace, const std::function<void(const std::string&)>& onLine)
{
    RunService(params, [&](ThrowStatusWrapper& st, IXpbBuilder* spb) {
        spb->insertTag(&st, isc_action_svc_restore);
        spb->insertString(&st, isc_spb_bkp_file, backupFile.c_str());
        spb->insertString(&st, isc_spb_dbname, targetDatabase.c_str());
        spb->insertInt(&st, isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
        spb->insertTag(&st, isc_spb_verbose);
    }, isc_info_svc_line, Lines(onLine));
}

} // namespace db
