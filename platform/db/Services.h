#pragma once

#include "platform/db/Connection.h"

#include <cstddef>
#include <functional>
#include <string>

namespace db {

// Database backup and restore through the server's service manager (the embedded engine's when
// the parameters have no Server). The backup file is written by the engine that runs the service.
class TBackupService {
public:
    // Backs up the database of `params` into `backupFile`. `onLine`, when given, receives each
    // progress line of the engine (verbose mode). Throws EDatabaseError when the service fails (the
    // database cannot be read, the file cannot be written).
    static void Backup(const TConnectionParams& params, const std::string& backupFile,
                       const std::function<void(const std::string&)>& onLine = {});
    // Backs up the database of `params` through the service's own output instead of a file on the
    // engine's machine: `onData` receives the backup's bytes in order, as they arrive (no progress
    // lines: the output carries the data). For a base on another host, so that the backup arrives
    // here. Throws EDatabaseError when the service fails, or what `onData` throws.
    static void BackupToStream(const TConnectionParams& params,
                               const std::function<void(const char* data, std::size_t size)>& onData);
    // Restores `backupFile` into `targetDatabase` (a path on the engine of `params`), replacing an
    // existing file when `replace`, else failing when it exists. Throws EDatabaseError.
    static void Restore(const TConnectionParams& params, const std::string& backupFile, const std::string& targetDatabase,
                        bool replace, const std::function<void(const std::string&)>& onLine = {});
};

} // namespace db
