#include "platform/testing/TestDatabase.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <memory>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quelvar::testing {

namespace {

// Tells test programs apart: several programs use templates of the same key, and each keeps only
// its own latest one.
std::string ExecutableNameHash()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::ostringstream hex;
    hex << std::hex << std::setw(8) << std::setfill('0') << (std::hash<std::string>{}(exe.string()) & 0xffffffffu);
    return hex.str();
}

// Tells builds of the test program apart, so that a changed schema never meets an old template.
std::string ExecutableFingerprint()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    struct stat st {};
    std::ostringstream s;
    s << exe.string();
    if (!ec && ::stat(exe.c_str(), &st) == 0) s << ':' << st.st_size << ':' << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec;
    std::ostringstream hex;
    hex << std::hex << std::setw(16) << std::setfill('0') << std::hash<std::string>{}(s.str());
    return hex.str();
}

std::string UniqueSuffix()
{
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    std::ostringstream s;
    s << ::getpid() << '-' << counter++ << '-' << std::hex << rd();
    return s.str();
}

// The embedded engine is unloaded when its last attachment ends, and loading it again looks for the
// Unicode library under several hundred names, each look-up mapping and unmapping the loader's
// cache: about half a second of kernel time for every test database. One attachment held for the
// life of the test process keeps the engine loaded.
class TEngineKeepAlive {
public:
    TEngineKeepAlive()
    {
        try {
            db::TConnectionParams params;
            params.Database = (fs::path(TTestDatabase::Folder()) / ("engine-" + UniqueSuffix() + ".fdb")).string();
            db::Connection::CreateDatabase(params, "ISO8859_1", false);
            m_path = params.Database;
            m_conn = std::make_unique<db::Connection>(params);
            m_conn->Connect();
        } catch (const std::exception&) {
            // Only a saving: the tests run as well without it.
        }
    }
    ~TEngineKeepAlive()
    {
        m_conn.reset();
        std::error_code ec;
        if (!m_path.empty()) fs::remove(m_path, ec);
    }

private:
    std::string m_path;
    std::unique_ptr<db::Connection> m_conn;
};

void KeepEngineLoaded()
{
    static TEngineKeepAlive keepAlive;
}

// The name a template is kept under. A template is what its build makes; tests name their databases
// after themselves, and most build them with one of a few plain functions: a key per function (its
// place in the program, the same in every process of one build) makes one template of each for the
// whole program instead of one per test. A build that is an object (a lambda, a bound call) may
// hold state of its own and keeps the test's key.
std::string TemplateKey(const std::string& key, const TTestDatabase::TBuild& build)
{
    using TFunction = void (*)(db::Connection&);
    const TFunction* f = build ? build.target<TFunction>() : nullptr;
    Dl_info info{};
    if (!f || !*f || ::dladdr(reinterpret_cast<void*>(*f), &info) == 0 || !info.dli_fbase) return key;
    std::ostringstream s;
    s << "build" << std::hex << (reinterpret_cast<const char*>(*f) - static_cast<const char*>(info.dli_fbase));
    return s.str();
}

} // namespace

std::string TTestDatabase::Folder()
{
    const char* env = std::getenv("QUELVAR_TESTDB_DIR");
#ifdef QUELVAR_TESTDB_DIR
    std::string dir = env && *env ? env : QUELVAR_TESTDB_DIR;
#else
    std::string dir = env && *env ? env : (fs::temp_directory_path() / "quelvar-test-db").string();
#endif
    fs::create_directories(dir);
    return fs::absolute(dir).string();
}

std::string TTestDatabase::TemplatePath(const std::string& name, const TBuild& build)
{
    KeepEngineLoaded();
    const std::string key = TemplateKey(name, build);
    // key-<program>-<build>.fdb: another test program's template of the same key is never this one's
    // to remove, while its processes may still be copying it.
    const std::string programa = key + "-" + ExecutableNameHash() + "-";
    const fs::path finalPath = fs::path(Folder()) / (programa + ExecutableFingerprint() + ".fdb");
    if (fs::exists(finalPath)) return finalPath.string();

    const fs::path tmp = fs::path(Folder()) / (key + ".building-" + UniqueSuffix() + ".fdb");
    db::TConnectionParams params;
    params.Database = tmp.string();
    try {
        // Forced writes stay off in the copies too: each commit would wait for the disk, and a test's
        // work need only outlive its process (a killed child's writes are in the system's cache),
        // never the machine.
        db::Connection::CreateDatabase(params, "ISO8859_1", false);
        db::Connection conn(params);
        conn.Connect();
        if (build) build(conn);
        conn.Disconnect();
        // A test's database holds a few hundred pages: a cache of the server's default size
        // (thousands) is only memory to map and unmap for each copy opened.
        db::Connection::SetPageBuffers(params, 256);
    } catch (...) {
        std::error_code ec;
        fs::remove(tmp, ec);
        throw;
    }
    // Another process may have renamed its own build into place meanwhile: both are equal.
    fs::rename(tmp, finalPath);
    // Templates of earlier builds of this test program are of no more use.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Folder(), ec)) {
        const std::string name = e.path().filename().string();
        if (e.path() != finalPath && name.rfind(programa, 0) == 0 && e.path().extension() == ".fdb" &&
            name.size() == finalPath.filename().string().size()) {
            std::error_code ec2;
            fs::remove(e.path(), ec2);
        }
    }
    return finalPath.string();
}

TTestDatabase::TTestDatabase(const std::string& key, const TBuild& build)
{
    const std::string source = TemplatePath(key, build);
    const fs::path work = fs::path(Folder()) / "work";
    fs::create_directories(work);
    m_path = (work / (key + "-" + UniqueSuffix() + ".fdb")).string();
    fs::copy_file(source, m_path, fs::copy_options::overwrite_existing);
}

TTestDatabase::~TTestDatabase()
{
    LetGo();
    std::error_code ec;
    fs::remove(m_path, ec);
}

db::TConnectionParams TTestDatabase::Params() const
{
    db::TConnectionParams p;
    p.Database = m_path;
    if (!m_hold && !m_letGo) {
        auto hold = std::make_unique<db::Connection>(p);
        hold->Connect();
        m_hold = std::move(hold);
    }
    return p;
}

db::Connection* TTestDatabase::Held() const
{
    Params();
    return m_hold.get();
}

db::Connection& TTestDatabase::HeldOr(db::Connection& own) const
{
    if (db::Connection* c = Held()) return *c;
    own.Connect();
    return own;
}

void TTestDatabase::Exec(const std::string& sql) const
{
    db::Connection own(Params());
    db::Query q(HeldOr(own));
    q.SQL(sql);
    q.ExecSQL();
}

void TTestDatabase::LetGo() noexcept
{
    m_letGo = true;
    m_hold.reset();
}

} // namespace quelvar::testing
