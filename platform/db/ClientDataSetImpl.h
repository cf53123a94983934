#pragma once

// The private side of ClientDataSet, shared by its source files. Not for use outside platform/db.

#include "platform/db/ClientDataSet.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <utility>


namespace db {

namespace cds {

struct TRow {
    std::vector<Variant> values;
    std::vector<Variant> original;
    TUpdateStatus status = TUpdateStatus::usUnmodified;
};

inline bool SameValue(const Variant& a, const Variant& b)
{
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
    return a.Type() == b.Type() && a == b;
}

inline std::string UpperAscii(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

inline bool IsPlainIdentifier(std::string_view s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$')) return false;
    return true;
}

// An upper-case name is quoted so that a column called like a keyword still works; any other name is
// left for the server to upper-case.
inline std::string SqlName(const std::string& name)
{
    if (!IsPlainIdentifier(name)) throw EDatabaseError("'" + name + "' is not a plain table or field name");
    if (UpperAscii(name) == name) return "\"" + name + "\"";
    return name;
}

inline std::vector<std::string> SplitFields(std::string_view s)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(';', start);
        if (end == std::string_view::npos) end = s.size();
        std::string part(s.substr(start, end - start));
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) out.push_back(part);
        start = end + 1;
    }
    return out;
}

} // namespace cds

namespace cds {

inline Variant Coerce(const TFieldDef& def, const Variant& v)
{
    if (v.IsNull()) return v;
    try {
        switch (def.DataType) {
        case TFieldType::ftString:
        case TFieldType::ftFixedChar:
        case TFieldType::ftMemo:
        case TFieldType::ftBlob:
        case TFieldType::ftUnknown: return Variant(v.AsString());
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint: return Variant(static_cast<long long>(v.AsInt64()));
        case TFieldType::ftBCD: return Variant(v.AsCurrency().RoundTo(def.Scale, TRoundingMode::HalfUp));
        case TFieldType::ftFloat: return Variant(v.AsFloat());
        case TFieldType::ftDate: return Variant::Date(DateOf(v.AsDateTime()));
        case TFieldType::ftTime: return Variant::Time(TimeOf(v.AsDateTime()));
        case TFieldType::ftDateTime: return Variant(v.AsDateTime());
        case TFieldType::ftBoolean: return Variant(v.AsBoolean());
        }
    } catch (const EConvertError& e) {
        throw EDatabaseError("Field '" + def.Name + "': " + e.Message());
    }
    return v;
}

} // namespace cds

namespace cds {

// The letter a text sorts by first: ASCII letters upper-cased; the Latin letters of U+00C0..U+00FF
// without their accents; every other byte after the letters, unchanged.
class TFoldReader {
public:
    explicit TFoldReader(std::string_view s) : m_s(s) {}
    // The next folded character, or -1 at the end.
    int Next()
    {
        if (m_i >= m_s.size()) return -1;
        const auto c = static_cast<unsigned char>(m_s[m_i]);
        if (c == 0xC3 && m_i + 1 < m_s.size()) {
            const auto d = static_cast<unsigned char>(m_s[m_i + 1]);
            if (d >= 0x80 && d <= 0xBF) {
                m_i += 2;
                // U+00C0 .. U+00FF; '-' marks the signs and letters that keep their place.
                static constexpr char kBase[] = "AAAAAAACEEEEIIIIDNOOOOO-OUUUUY-SAAAAAAACEEEEIIIIDNOOOOO-OUUUUY-Y";
                const char b = kBase[d - 0x80];
                return b == '-' ? 0x100 + d : b;
            }
        }
        ++m_i;
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        return c < 0x80 ? c : 0x200 + c;
    }

private:
    std::string_view m_s;
    size_t m_i = 0;
};

inline int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

inline int CompareTextValues(std::string_view a, std::string_view b)
{
    TFoldReader x(a), y(b);
    for (;;) {
        const int p = x.Next(), q = y.Next();
        if (p != q) return p < q ? -1 : 1;
        if (p < 0) break;
    }
    if (int c = Sign(::CompareText(a, b))) return c;
    return Sign(a.compare(b));
}

template <class T>
inline int Order(const T& x, const T& y)
{
    return x < y ? -1 : (y < x ? 1 : 0);
}

// The order of two values of a field of type `t`: nulls first.
inline int CompareValues(const Variant& a, const Variant& b, TFieldType t)
{
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    try {
        switch (t) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint: return Order(a.AsInt64(), b.AsInt64());
        case TFieldType::ftBCD: return Order(a.AsCurrency(), b.AsCurrency());
        case TFieldType::ftFloat: return Order(a.AsFloat(), b.AsFloat());
        case TFieldType::ftDate:
        case TFieldType::ftTime:
        case TFieldType::ftDateTime: return Order(a.AsDateTime().Value(), b.AsDateTime().Value());
        case TFieldType::ftBoolean: return Order(a.AsBoolean(), b.AsBoolean());
        default: break;
        }
    } catch (const EConvertError&) {
        // A value of another kind than its field (loaded as it came) sorts by its text.
    }
    return CompareTextValues(a.AsString(), b.AsString());
}

} // namespace cds

// --------------------------------------------------------------------------------------- listeners

struct TListenerRegistry {
    struct TEntry {
        uint64_t id = 0;
        TDataSetEvents events;
        bool removed = false;
    };
    std::vector<std::shared_ptr<TEntry>> entries;
    uint64_t nextId = 1;

    uint64_t Add(TDataSetEvents events)
    {
        auto e = std::make_shared<TEntry>();
        e->id = nextId++;
        e->events = std::move(events);
        entries.push_back(std::move(e));
        return entries.back()->id;
    }

    void Remove(uint64_t id) noexcept
    {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->id != id) continue;
            (*it)->removed = true;
            entries.erase(it);
            return;
        }
    }

    // Puts `events` in the place of listener `id` (at the end when there is none); returns the new
    // id. A notice under way keeps calling the old entry, which it holds.
    uint64_t Replace(uint64_t id, TDataSetEvents events)
    {
        for (auto& e : entries) {
            if (e->id != id) continue;
            auto fresh = std::make_shared<TEntry>();
            fresh->id = nextId++;
            fresh->events = std::move(events);
            e->removed = true;
            e = std::move(fresh);
            return e->id;
        }
        return Add(std::move(events));
    }
};


using namespace cds;

class ClientDataSet::Impl {
public:
    explicit Impl(ClientDataSet* owner) : self(owner) {}

    ClientDataSet* self;
    std::vector<TFieldDef> defs;
    std::vector<std::unique_ptr<TClientField>> fields;
    std::vector<std::unique_ptr<TRow>> rows;
    std::vector<size_t> visible; // indices into rows, in the order of Less()
    int cur = -1;                // index into visible
    bool eof = true;
    bool bof = true;
    TDataSetState state = TDataSetState::dsInactive;
    std::vector<Variant> buffer;
    size_t insertAt = 0;
    bool posting = false;
    std::function<bool(const TRecordView&)> filter;
    std::string indexText;
    std::vector<std::string> indexNames;
    std::vector<size_t> indexFields;
    std::map<int, std::shared_ptr<std::function<void(TClientField&)>>> onChange;
    std::shared_ptr<TListenerRegistry> listeners = std::make_shared<TListenerRegistry>();
    uint64_t onFieldChangeId = 0;
    uint64_t beforePostId = 0;
    uint64_t afterScrollId = 0;
    Variant nullValue;

    bool Editing() const noexcept { return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert; }
    bool Less(size_t a, size_t b) const;
    bool Passes(size_t row) const { return !filter || filter(TRecordView(self, &rows[row]->values)); }
    void Rebuild();
    void RequireActive() const;
    // Makes the first visible row current, telling no one.
    void PlaceFirst() noexcept;
    void Activate(std::vector<TFieldDef> defs, std::vector<std::unique_ptr<TRow>> rows);
    std::vector<size_t> ResolveIndex(const std::vector<std::string>& names, const std::vector<TFieldDef>& over) const;
    void SetSlot(uint64_t& id, TDataSetEvents events, bool empty);

    // Tells every listener through `call`; the first exception is kept in `err`.
    template <class Call>
    void Tell(std::exception_ptr& err, Call&& call)
    {
        if (listeners->entries.empty()) return;
        const auto snapshot = listeners->entries;
        for (const auto& e : snapshot) {
            if (e->removed) continue;
            try {
                call(e->events);
            } catch (...) {
                if (!err) err = std::current_exception();
            }
        }
    }
    // Asks every listener through `call`; the first that throws stops the asking.
    template <class Call>
    void Ask(Call&& call)
    {
        if (listeners->entries.empty()) return;
        const auto snapshot = listeners->entries;
        for (const auto& e : snapshot)
            if (!e->removed) call(e->events);
    }
    void TellChanged(TDataSetChange change, std::exception_ptr& err)
    {
        Tell(err, [&](TDataSetEvents& ev) {
            if (ev.DataSetChanged) ev.DataSetChanged(*self, change);
        });
    }
    void TellState(TDataSetState before, std::exception_ptr& err)
    {
        if (state == before) return;
        Tell(err, [&](TDataSetEvents& ev) {
            if (ev.StateChanged) ev.StateChanged(*self);
        });
    }
    void TellScrolled(std::exception_ptr& err)
    {
        Tell(err, [&](TDataSetEvents& ev) {
            if (ev.Scrolled) ev.Scrolled(*self);
        });
    }
    void Scrolled()
    {
        std::exception_ptr err;
        TellScrolled(err);
        Raise(err);
    }
    static void Raise(const std::exception_ptr& err)
    {
        if (err) std::rethrow_exception(err);
    }
};

} // namespace db
