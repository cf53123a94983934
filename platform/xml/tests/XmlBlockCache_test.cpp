#include "platform/xml/XmlInternal.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace xml;

namespace {

// libxml2 set up; true when it allocates through the cache (false in sanitizer builds).
bool CacheInUse() {
    TXmlDocument warm;
    return BlockCacheActive();
}

// Every size around the class limits, each block filled to the last byte it was asked for while
// blocks of its neighbours are taken and given back around it.
TEST(XmlBlockCache, EveryBlockHoldsWhatWasAsked) {
    const std::size_t sizes[] = {0, 1, 23, 24, 25, 39, 40, 41, 119, 120, 121, 248, 263, 264, 265, 1000, 70000};
    for (int round = 0; round < 3; ++round) {
        std::vector<std::pair<unsigned char*, std::size_t>> blocks;
        for (std::size_t n : sizes) {
            auto* p = static_cast<unsigned char*>(BlockAlloc(n));
            ASSERT_NE(p, nullptr) << n;
            EXPECT_GE(malloc_usable_size(p), n) << n;
            std::memset(p, static_cast<int>(n & 0xFF), n);
            blocks.emplace_back(p, n);
            BlockFree(BlockAlloc(n));  // a neighbour of the same class, freed at once
        }
        for (auto [p, n] : blocks) {
            for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(p[i], static_cast<unsigned char>(n & 0xFF)) << n << " at " << i;
            BlockFree(p);
        }
    }
}

TEST(XmlBlockCache, MixesWithMallocAndFree) {
    const bool cache = CacheInUse();
    // On a thread of its own, whose cache starts empty.
    std::thread([cache] {
        // A malloc block freed here is handed out again for a size it holds; a block from here goes to free().
        void* fromMalloc = std::malloc(100);
        BlockFree(fromMalloc);
        void* again = BlockAlloc(100);
        if (cache) {
            EXPECT_EQ(again, fromMalloc);
        }
        std::free(again);
        BlockFree(nullptr);
        std::free(BlockAlloc(5000));
    }).join();
}

TEST(XmlBlockCache, LibxmlAllocatesThroughItAndKeepsItBounded) {
    if (!CacheInUse()) GTEST_SKIP() << "sanitizer build: libxml2 allocates with malloc";
    // On a thread of its own, whose cache starts empty and goes with it.
    std::thread([] {
        const auto build = [] {
            TXmlDocument doc;
            TXmlNode root = doc.CreateRoot("NFe", "http://www.portalfiscal.inf.br/nfe");
            for (int i = 0; i < 200; ++i) root.AddChild("det").AddChild("xProd", {}, "PRODUTO " + std::to_string(i));
            return doc.Xml();
        };
        const std::string first = build();
        const std::size_t kept = BlockCacheBytes();
        EXPECT_GT(kept, 200u * 120u);  // the nodes of the document freed
        EXPECT_EQ(build(), first);     // built again from the blocks kept
        EXPECT_LE(BlockCacheBytes(), kept + kept / 4);

        // Far more small blocks freed than the cache keeps: the rest go back to malloc.
        std::vector<void*> many(20000);
        for (void*& p : many) p = std::malloc(120);
        for (void* p : many) BlockFree(p);
        EXPECT_LE(BlockCacheBytes(), 1024u * 1024u);
    }).join();
}

TEST(XmlBlockCache, AThreadGivesItsBlocksBackWhenItEnds) {
    const bool cache = CacheInUse();
    const auto inUse = [] { return mallinfo2().uordblks; };
    const std::size_t before = inUse();
    std::size_t keptByThread = 0;
    std::thread t([&] {
        std::vector<void*> blocks(3000);
        for (void*& p : blocks) p = std::malloc(200);
        for (void* p : blocks) BlockFree(p);
        keptByThread = BlockCacheBytes();
    });
    t.join();
    if (cache) {
        EXPECT_GT(keptByThread, 300u * 1000u);
    }
    // 600 KB were kept by the thread; what is left in use is noise of the test run.
    EXPECT_LT(inUse(), before + 64u * 1024u);
}

} // namespace
