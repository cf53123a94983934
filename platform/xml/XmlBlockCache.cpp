// libxml2 allocates each element, text node and attribute of a document on its own and frees them
// one by one with the document. glibc keeps only a handful of freed blocks of one size at hand per
// thread; the others wait in lists that the next large request merges back into free space, and
// the nodes of the next document are then carved out of it again one at a time. Documents are
// built one after the other (the invoices of a batch, the sales at the counter) from the same small
// blocks, so each thread keeps a bounded number of them here and hands them back.
//
// The blocks kept are plain malloc blocks filed by the size malloc gave them, so a block from
// malloc may be freed here and a block from here may go to free(): libxml2 and the libraries built
// on it may mix the two, and memory libxml2 took before this was installed is freed correctly.

#include "platform/xml/XmlInternal.h"

#include <libxml/xmlmemory.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUELVAR_XML_NO_BLOCK_CACHE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUELVAR_XML_NO_BLOCK_CACHE 1
#endif
#endif
#if !defined(__GLIBC__) || UINTPTR_MAX != 0xFFFFFFFFFFFFFFFFu
#define QUELVAR_XML_NO_BLOCK_CACHE 1
#endif

namespace xml {

#if defined(QUELVAR_XML_NO_BLOCK_CACHE)

// A sanitizer must see every block freed and taken again; other C libraries size blocks their way.
void* BlockAlloc(std::size_t size) { return std::malloc(size); }
void BlockFree(void* block) { std::free(block); }
std::size_t BlockCacheBytes() { return 0; }
bool BlockCacheActive() { return false; }
void InstallBlockCache() {}

#else

namespace {

// glibc's blocks of 64-bit systems hold 24, 40, 56, ... bytes: sixteen classes up to 264, which
// covers elements (120 bytes), text nodes, attributes, namespaces and short strings.
constexpr std::size_t kSmallest = 24;
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 16;
constexpr std::size_t kLargest = kSmallest + kStep * (kClasses - 1);
// Room for the nodes of a few large invoices; past it blocks go back to malloc.
constexpr unsigned kPerClass = 4096;
constexpr std::size_t kMaxBytes = 1024 * 1024;

constexpr std::size_t SizeOf(std::size_t index) { return kSmallest + kStep * index; }

// Trivially destructible, so it stays usable while the thread's destructors run (TDrain closes it).
struct TBlockCache {
    void* head[kClasses];  // each block holds the next of its class in its first word
    unsigned count[kClasses];
    std::size_t bytes;
    bool registered;
    bool closed;
};

thread_local TBlockCache t_cache;

// Gives the thread's blocks back to malloc when the thread ends.
struct TDrain {
    ~TDrain() {
        TBlockCache& c = t_cache;
        c.closed = true;
        for (std::size_t i = 0; i < kClasses; ++i) {
            while (void* p = c.head[i]) {
                c.head[i] = *static_cast<void**>(p);
                std::free(p);
            }
            c.count[i] = 0;
        }
        c.bytes = 0;
    }
};

void RegisterDrain() {
    static thread_local TDrain drain;
    (void)drain;
}

void* Realloc(void* block, std::size_t size) { return std::realloc(block, size); }

char* Strdup(const char* s) {
    const std::size_t n = std::strlen(s) + 1;
    auto* out = static_cast<char*>(BlockAlloc(n));
    if (out) std::memcpy(out, s, n);
    return out;
}

} // namespace

void* BlockAlloc(std::size_t size) {
    if (size > kLargest) return std::malloc(size);
    const std::size_t i = size <= kSmallest ? 0 : (size - kSmallest + kStep - 1) / kStep;
    TBlockCache& c = t_cache;
    if (void* p = c.head[i]) {
        c.head[i] = *static_cast<void**>(p);
        --c.count[i];
        c.bytes -= SizeOf(i);
        return p;
    }
    // The whole class, so that the block can come back to it.
    return std::malloc(SizeOf(i));
}

void BlockFree(void* block) {
    if (!block) return;
    const std::size_t size = malloc_usable_size(block);
    TBlockCache& c = t_cache;
    if (size >= kSmallest && size <= kLargest && (size - kSmallest) % kStep == 0 && !c.closed) {
        const std::size_t i = (size - kSmallest) / kStep;
        if (c.count[i] < kPerClass && c.bytes + size <= kMaxBytes) {
            if (!c.registered) {
                RegisterDrain();
                c.registered = true;
            }
            *static_cast<void**>(block) = c.head[i];
            c.head[i] = block;
            ++c.count[i];
            c.bytes += size;
            return;
        }
    }
    std::free(block);
}

std::size_t BlockCacheBytes() { return t_cache.bytes; }

bool BlockCacheActive() {
    xmlFreeFunc f = nullptr;
    xmlMallocFunc m = nullptr;
    xmlReallocFunc r = nullptr;
    xmlStrdupFunc s = nullptr;
    xmlMemGet(&f, &m, &r, &s);
    return f == BlockFree && m == BlockAlloc;
}

void InstallBlockCache() {
    // Only over libxml2's own defaults: a debugging allocator set by someone else stays.
    xmlFreeFunc f = nullptr;
    xmlMallocFunc m = nullptr;
    xmlReallocFunc r = nullptr;
    xmlStrdupFunc s = nullptr;
    if (xmlMemGet(&f, &m, &r, &s) != 0 || f != std::free || m != std::malloc || r != std::realloc) return;
    xmlMemSetup(BlockFree, BlockAlloc, Realloc, Strdup);
}

#endif

} // namespace xml
