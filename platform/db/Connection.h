#pragma once

#include "platform/db/DatabaseError.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace db {

class Query;
class Transaction;

// Where and how to connect. Only an empty Server opens Database as a local file with the embedded
// engine (no server process). Any other Server ("localhost" included) goes to a Firebird server:
// "Server:Database", or "Server/Port:Database" when Port is not 0. The program always talks UTF8
// (its strings are UTF-8); the database keeps its own default character set and Firebird converts.
struct TConnectionParams {
    std::string Server;
    int Port = 0;
    std::string Database;
    std::string User_Name = "SYSDBA";
    std::string Password;
    std::string Role;
    std::string CharacterSet = "UTF8";
};

// The connection string Firebird is given for `params`: the plain path, "host:path" or "host/port:path".
std::string ConnectionString(const TConnectionParams& params);

// One attachment to one database. Not shared between threads. Queries and transactions made on it
// should be destroyed before it; one that outlives it is left harmless (its handles are released when
// the connection goes, and using it then throws EDatabaseError "The connection is not open").
class Connection {
public:
    // A connection with the given parameters, not yet connected.
    explicit Connection(TConnectionParams params = {});
    // Disconnects (rolling back what is still open) and never throws.
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The parameters; changing them takes effect at the next Connect().
    TConnectionParams& Params() noexcept;
    const TConnectionParams& Params() const noexcept;

    // Attaches to the database. Throws EDatabaseError (prefixed, with the server's text) when the
    // server is unreachable, the file is missing or the user is refused. Does nothing when connected.
    void Connect();
    // Detaches, rolling back open transactions. Never throws; does nothing when not connected.
    void Disconnect() noexcept;
    // True between a successful Connect() and Disconnect() (a lost connection still counts as
    // connected until Disconnect()).
    bool Connected() const noexcept;

    // Creates a new database file from `params` (a local path when Server is empty, else on the
    // server) with `defaultCharset` as its default character set and 8 KiB pages, then detaches.
    // `forcedWrites` off makes a commit return before its pages reach the disk, for filling a new
    // database quickly; switch it on (SetForcedWrites) before the database is put to use. Throws
    // EDatabaseError when the file exists or cannot be created.
    static void CreateDatabase(const TConnectionParams& params, const std::string& defaultCharset = "ISO8859_1",
                               bool forcedWrites = true);
    // CreateDatabase of Params(), the connection staying attached to the new database (one opening
    // of the file fewer than creating it and then connecting). Throws EDatabaseError as
    // CreateDatabase, also when the connection is already open.
    void Create(const std::string& defaultCharset = "ISO8859_1", bool forcedWrites = true);
    // Switches forced writes of the database of `params` on (every commit is on disk when it returns)
    // or off, on an attachment of its own (other connections may stay attached); the setting stays
    // with the file; switched on for a local file, what was written before is flushed to the disk.
    // Requires the owner or SYSDBA. Throws EDatabaseError when the database cannot
    // be reached or the change is refused.
    static void SetForcedWrites(const TConnectionParams& params, bool on);
    // Writes into the header of the (unused) database of `params` how many pages its cache holds
    // when it is opened (0: the server's default). Throws EDatabaseError when it cannot attach.
    static void SetPageBuffers(const TConnectionParams& params, int pages);
    // Removes the database of `params`. Throws EDatabaseError when it is in use or missing.
    static void DropDatabase(const TConnectionParams& params);

    // The query this connection keeps prepared for `sql` (the same text always gives the same
    // object), set to run in `transaction` (nullptr: each run in a transaction of its own). For the
    // statements a piece of work runs again and again, such as the updates of a recording: prepared
    // once on the attachment instead of once per use. The caller sets every parameter at each use;
    // a cursor still open from an earlier use is closed first, so the same text must not be in use
    // twice at once. Kept until the connection object goes (after a reconnection they are prepared
    // again). Throws EDatabaseError for a text with a bad parameter name, as Query::SQL.
    Query& KeptQuery(const std::string& sql, Transaction* transaction);

    class Impl;
    // The private side, for the other classes of this layer.
    Impl& GetImpl() const noexcept { return *m_impl; }
    std::shared_ptr<Impl> SharedImpl() const noexcept { return m_impl; }

private:
    std::shared_ptr<Impl> m_impl;
    std::unordered_map<std::string, std::unique_ptr<Query>> m_kept;
};

} // namespace db
