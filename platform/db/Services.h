#pragma once

#include "platform/db/Connection.h"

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
    // Restores `backupFile` into `targetDatabase` (a path on the engine of `params`), replacing an
    // existing file when `replace`, else failing when it exists. Throws EDatabaseError.
    static void Restore(const TConnectionParams& params, const std::string& backupFile, const std::string& targetDatabase,
                        bool replace, const std::function<void(const std::string&)>& onLine = {});
};

} // namespace db
