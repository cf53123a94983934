#pragma once
// Archive files: ZIP archives written whole and read back by entry.

#include "platform/rtl/Exception.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An archive could not be created, written or read; the message names the archive and the entry.
class EArchiveError : public Exception {
public:
    using Exception::Exception;
};

// One entry of an archive: its stored name and its size once extracted.
struct TArchiveEntry {
    std::string Name;
    std::uint64_t Size = 0;
};

// A ZIP archive being written. Entries are compressed with deflate; the archive exists on disk, whole,
// only after Close(). An archive destroyed without Close() is discarded and an existing file of that
// name is left as it was.
class TZipArchive {
public:
    // Starts a new archive at `path`, replacing an existing file on Close(). Throws EArchiveError.
    explicit TZipArchive(const std::string& path);
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    // Adds the file `file` under the name `nameInArchive` (forward slashes; no leading slash). The file
    // is read at Close(), so it must exist until then. Throws EFOpenError when `file` cannot be read,
    // EArchiveError when the name is empty or already taken.
    void AddFile(const std::string& file, const std::string& nameInArchive);
    // Compresses the entries and writes the archive. Throws EArchiveError (no archive is left then),
    // also for an archive without entries.
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The entries of the archive at `path`, in stored order. Throws EArchiveError.
std::vector<TArchiveEntry> ZipEntries(const std::string& path);
// The extracted bytes of the entry `name` of the archive at `path`. Throws EArchiveError when the
// archive cannot be read, the entry is missing or its data is damaged.
std::string ZipReadEntry(const std::string& path, const std::string& name);

// --- Compressed streams -----------------------------------------------------------------------------

// Inflating stopped because the content would grow past the size the caller allows; the message
// names the limit.
class EArchiveSizeLimit : public EArchiveError {
public:
    using EArchiveError::EArchiveError;
};

// The bytes of `data` compressed as one gzip member (deflate, best compression).
// Throws EArchiveError when the compressor fails.
std::string GzipCompress(const std::string& data);
// The inflated bytes of `data`, which is a gzip member, a zlib stream or a ZIP archive (told apart
// by their first bytes; of an archive its first entry). Throws EArchiveSizeLimit as soon as the
// inflated content would pass `maxSize` bytes, and EArchiveError for data of none of these forms or
// damaged (truncated, wrong check sum).
std::string InflateLimited(const std::string& data, std::size_t maxSize);
