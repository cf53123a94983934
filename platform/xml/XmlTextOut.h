#pragma once

// The text of a document being written by the writers of this folder (its plain text and its
// canonical form): bytes go straight into the string's storage, which grows in large steps, and
// runs of characters that need no reference are copied whole.

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace xml::detail {

class TTextOut {
public:
    // Appends to `s`; Finish() gives it its final length.
    explicit TTextOut(std::string& s) : m_s(s), m_used(s.size()) { Take(); }

    void Put(char c) {
        if (m_used == m_size) Grow(1);
        m_data[m_used++] = c;
    }
    void Put(const char* p, std::size_t n) {
        if (n > m_size - m_used) Grow(n);
        std::memcpy(m_data + m_used, p, n);
        m_used += n;
    }
    void Put(std::string_view v) { Put(v.data(), v.size()); }
    void PutZ(const char* z) { Put(z, std::strlen(z)); }

    // Writes `s` (NUL-terminated) with each character for which `Reference` gives a text replaced
    // by that text. The characters between two such are found by one table look-up each.
    template <auto Reference>
    void PutEscaped(const char* s) {
        static constexpr auto stops = Stops<Reference>();
        for (;;) {
            const char* run = s;
            while (!stops[static_cast<unsigned char>(*s)]) ++s;
            Put(run, static_cast<std::size_t>(s - run));
            if (!*s) return;
            Put(Reference(*s));
            ++s;
        }
    }

    void Finish() { m_s.resize(m_used); }

private:
    // The characters a run stops at: the end of the text and those `Reference` replaces.
    template <auto Reference>
    static constexpr std::array<bool, 256> Stops() {
        std::array<bool, 256> t{};
        t[0] = true;
        for (int c = 1; c < 256; ++c) t[static_cast<std::size_t>(c)] = !Reference(static_cast<char>(c)).empty();
        return t;
    }

    // Whatever the string already reserved is used before it grows; growing is kept out of the
    // inlined writes, which then cost a compare and a store.
    void Take() {
        m_s.resize(std::max(m_s.capacity(), m_used));
        m_data = m_s.data();
        m_size = m_s.size();
    }
    [[gnu::noinline]] void Grow(std::size_t n) {
        m_s.resize(std::max({m_used + n, m_s.size() * 2}));
        Take();
    }

    std::string& m_s;
    std::size_t m_used;
    char* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace xml::detail
