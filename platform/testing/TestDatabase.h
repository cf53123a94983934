#pragma once

#include "platform/db/Connection.h"

#include <functional>
#include <memory>
#include <string>


namespace quelvar::testing {

// A fresh database for one test. The template for a key is built once (per build of the test
// program: its name carries a fingerprint of the executable; keys built by the same plain function
// share one template, see TemplatePath) and kept on disk under the build
// folder's test-db/ (or $QUELVAR_TESTDB_DIR); each TTestDatabase copies it to a file of its own, so
// a test starts from a clean database in milliseconds. Parallel test processes are safe: a template
// is built in a temporary file and renamed into place.
class TTestDatabase {
public:
    using TBuild = std::function<void(db::Connection&)>;

    // The path of the template for `key`, building it with `build` (on an embedded connection to a new
    // database with the program's default character set, forced writes off until it is built, as
    // the program makes its own) when it is not there yet. A `build` that is a plain function names
    // the template itself, whatever the key: every test building with it shares that one. Throws what `build`
    // or the database throws; a failed build leaves no template.
    static std::string TemplatePath(const std::string& key, const TBuild& build);
    // The folder holding templates and copies (created when missing).
    static std::string Folder();

    // Copies the template of `key` (built when needed) to a new file for this test.
    TTestDatabase(const std::string& key, const TBuild& build);
    // Removes the copy; never throws.
    ~TTestDatabase();
    TTestDatabase(const TTestDatabase&) = delete;
    TTestDatabase& operator=(const TTestDatabase&) = delete;

    // The absolute path of this test's database file.
    const std::string& Path() const noexcept { return m_path; }
    // Embedded connection parameters for it (no server, SYSDBA, UTF8). The first call attaches to
    // the copy and keeps that attachment while the copy lives: the engine then keeps the database
    // open between the test's own connections instead of shutting it down and opening it again for
    // each (most of a database test's time). Another process (a child, gbak, a server) cannot open a
    // file this process holds: a test that only hands Path() to others never holds it, and one that
    // does both calls LetGo first. Throws what the database throws.
    db::TConnectionParams Params() const;
    // The attachment Params() keeps (made here when needed), for a test's own statements: running
    // them there spares opening and closing an attachment for each. nullptr after LetGo. Throws
    // what the database throws.
    db::Connection* Held() const;
    // The attachment Held() gives or, once the test has let that go, `own` (a connection on
    // Params(), connected here). Throws what the database throws.
    db::Connection& HeldOr(db::Connection& own) const;
    // Runs `sql` committed on HeldOr's connection. Throws what the database throws.
    void Exec(const std::string& sql) const;
    // Drops the attachment Params() keeps, for good; the engine then shuts the database down when the
    // test's last connection closes, and another process can open the file. Never throws.
    void LetGo() noexcept;

private:
    std::string m_path;
    mutable std::unique_ptr<db::Connection> m_hold;
    bool m_letGo = false;
};

} // namespace quelvar::testing
