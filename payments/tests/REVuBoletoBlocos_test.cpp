#include "payments/boleto/REVuBoletoBlocos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

// Many objects get distinct, aligned, writable room; freeing them all gives the blocks back but
// one, and freed room is handed out again.
TEST(BlocosDeObjetos, HandsOutDistinctRoomAndGivesEmptyBlocksBack) {
    TREVuBlocosDeObjetos blocos(1416);
    std::vector<void*> p;
    for (int i = 0; i < 5000; ++i) {
        p.push_back(blocos.Aloca());
        std::memset(p.back(), i & 0xFF, 1416);
    }
    EXPECT_EQ(std::set<void*>(p.begin(), p.end()).size(), p.size());
    for (void* x : p) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(x) % alignof(std::max_align_t), 0u);
    for (std::size_t i = 0; i < p.size(); ++i)
        ASSERT_EQ(*static_cast<unsigned char*>(p[i]), i & 0xFF) << "object " << i << " was overwritten";
    EXPECT_GE(blocos.Blocos(), 4u);
    void* ultimo = p.back();
    blocos.Libera(ultimo);
    EXPECT_EQ(blocos.Aloca(), ultimo) << "freed room is used again";
    for (void* x : p) blocos.Libera(x);
    EXPECT_EQ(blocos.Blocos(), 1u);
    blocos.Libera(nullptr);
}

// Threads making and freeing objects at once never get the same room.
TEST(BlocosDeObjetos, ThreadsNeverShareRoom) {
    TREVuBlocosDeObjetos blocos(64);
    std::vector<std::thread> threads;
    std::vector<std::vector<void*>> dados(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20000; ++i) {
                void* x = blocos.Aloca();
                *static_cast<int*>(x) = t;
                dados[t].push_back(x);
                if (i % 3 == 0) {
                    blocos.Libera(dados[t].back());
                    dados[t].pop_back();
                }
            }
        });
    for (auto& th : threads) th.join();
    std::set<void*> todos;
    for (int t = 0; t < 4; ++t)
        for (void* x : dados[t]) {
            EXPECT_EQ(*static_cast<int*>(x), t);
            todos.insert(x);
        }
    std::size_t total = 0;
    for (const auto& d : dados) total += d.size();
    EXPECT_EQ(todos.size(), total);
    for (const auto& d : dados)
        for (void* x : d) blocos.Libera(x);
    EXPECT_EQ(blocos.Blocos(), 1u);
}

}  // namespace
