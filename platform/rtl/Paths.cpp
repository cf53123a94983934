#include "platform/rtl/Paths.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace stdfs = std::filesystem;

namespace {

std::mutex g_mutex;
std::string g_exeDir;      // empty: the real one
std::string g_driveRoot = "/mnt";

std::string RealExecutableDir() {
    std::error_code ec;
    const stdfs::path exe = stdfs::read_symlink("/proc/self/exe", ec);
    if (ec) return stdfs::current_path().string();
    return exe.parent_path().string();
}

bool IsSep(char c) { return c == '/' || c == '\\'; }

// Folds "." and ".." of an absolute or network path kept as text.
std::string Fold(const std::string& path) {
    const bool network = path.rfind("//", 0) == 0;
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    for (const std::string& p : SplitString(path, '/')) {
        if (p.empty() || p == ".") continue;
        if (p == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(p);
    }
    std::string out = network ? "//" : (absolute ? "/" : "");
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += '/';
        out += parts[i];
    }
    if (out.empty()) out = absolute ? "/" : ".";
    return out;
}

// Finds each missing component of an absolute path ignoring case.
std::string MatchCase(const std::string& path) {
    std::error_code ec;
    if (stdfs::exists(path, ec) || path.empty() || path[0] != '/' || path.rfind("//", 0) == 0) return path;
    stdfs::path cur = "/";
    for (const std::string& part : SplitString(path.substr(1), '/')) {
        if (part.empty()) continue;
        stdfs::path next = cur / part;
        if (!stdfs::exists(next, ec)) {
            bool found = false;
            for (const auto& entry : stdfs::directory_iterator(cur, ec)) {
                if (SameText(entry.path().filename().string(), part)) {
                    next = entry.path();
                    found = true;
                    break;
                }
            }
            if (!found) return path;
        }
        cur = next;
    }
    return cur.string();
}

size_t NameStart(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsSep(path[i - 1]) || (i == 2 && path[1] == ':')) return i;
    return 0;
}

}  // namespace

std::string ExecutableDir() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_exeDir.empty()) g_exeDir = RealExecutableDir();
    return g_exeDir;
}

void SetExecutableDir(std::string dir) {
    std::lock_guard<std::mutex> lock(g_mutex);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    g_exeDir = dir.empty() ? RealExecutableDir() : dir;
}

std::string DriveRoot() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_driveRoot;
}

void SetDriveRoot(std::string dir) {
    std::lock_guard<std::mutex> lock(g_mutex);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    g_driveRoot = dir.empty() ? "/mnt" : dir;
}

bool IsDrivePath(std::string_view p) noexcept {
    while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
    return p.size() >= 2 && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) && p[1] == ':' &&
           (p.size() == 2 || IsSep(p[2]));
}

std::string ResolvePath(std::string_view setting) {
    std::string s = Trim(setting);
    if (s.empty()) return "";
    for (char& c : s)
        if (c == '\\') c = '/';
    std::string full;
    if (IsDrivePath(s)) {
        const char letter = static_cast<char>(s[0] >= 'A' && s[0] <= 'Z' ? s[0] + 32 : s[0]);
        full = DriveRoot() + "/" + letter + "/" + s.substr(2);
    } else if (s.rfind("//", 0) == 0) {
        return Fold(s);
    } else if (s[0] == '/') {
        full = s;
    } else {
        full = ExecutableDir() + "/" + s;
    }
    return MatchCase(Fold(full));
}

std::string ExtractFilePath(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

std::string ExtractFileName(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string ExtractFileExt(std::string_view path) {
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot);
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
    const size_t start = NameStart(path);
    const size_t dot = path.rfind('.');
    const size_t cut = (dot == std::string_view::npos || dot < start) ? path.size() : dot;
    return std::string(path.substr(0, cut)) + std::string(ext);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
    std::string p(path);
    if (p.empty() || !IsSep(p.back())) p += '/';
    return p;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
    std::string p(path);
    while (p.size() > 1 && IsSep(p.back())) p.pop_back();
    return p;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return stdfs::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    return stdfs::is_directory(path, ec);
}

void ForceDirectories(const std::string& path) {
    std::error_code ec;
    stdfs::create_directories(path, ec);
    if (ec || !stdfs::is_directory(path)) throw EFCreateError("Cannot create folder '" + path + "': " + ec.message());
}

bool DeleteFile(const std::string& path) {
    std::error_code ec;
    return stdfs::remove(path, ec);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFOpenError("Cannot open file '" + path + "': " + std::strerror(errno));
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw EFOpenError("Cannot read file '" + path + "'");
    return ss.str();
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw EFCreateError("Cannot create file '" + path + "': " + std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            stdfs::remove(tmp, ec);
            throw EFCreateError("Cannot write file '" + path + "'");
        }
    }
    std::error_code ec;
    stdfs::rename(tmp, path, ec);
    if (ec) {
        stdfs::remove(tmp, ec);
        throw EFCreateError("Cannot replace file '" + path + "': " + ec.message());
    }
}

std::string DecodeText(std::string_view bytes, TTextEncoding* encoding) {
    TTextEncoding enc;
    std::string out;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        enc = TTextEncoding::Utf8Bom;
        out = std::string(bytes.substr(3));
    } else if (IsValidUtf8(bytes)) {
        enc = TTextEncoding::Utf8;
        out = std::string(bytes);
    } else {
        enc = TTextEncoding::Win1252;
        out = Win1252ToUtf8(bytes);
    }
    if (encoding) *encoding = enc;
    return out;
}

std::string EncodeText(std::string_view text, TTextEncoding encoding) {
    switch (encoding) {
    case TTextEncoding::Utf8: return std::string(text);
    case TTextEncoding::Utf8Bom: return "\xEF\xBB\xBF" + std::string(text);
    case TTextEncoding::Win1252: return Utf8ToWin1252(text);
    }
    return std::string(text);
}

std::string ReadTextFile(const std::string& path, TTextEncoding* encoding) {
    return DecodeText(ReadFileBytes(path), encoding);
}

void WriteTextFile(const std::string& path, std::string_view text, TTextEncoding encoding) {
    WriteFileBytes(path, EncodeText(text, encoding));
}
