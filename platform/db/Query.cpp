#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/FbCommon.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"

#include <ibase.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace db {

using Firebird::IBlob;
using Firebird::IMessageMetadata;
using Firebird::IResultSet;
using Firebird::IStatement;
using Firebird::IStatus;
using Firebird::ITransaction;
using Firebird::ThrowStatusWrapper;

namespace {

constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kNullTypeLength = 8190; // a parameter the server cannot type (`? IS NULL`) goes as text

int64_t Pow10(int n)
{
    int64_t r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

int64_t MulPow10Checked(int64_t v, int n, const std::string& name)
{
    for (int i = 0; i < n; ++i) {
        if (v > std::numeric_limits<int64_t>::max() / 10 || v < std::numeric_limits<int64_t>::min() / 10)
            throw EDatabaseError("Parameter '" + name + "': value out of range");
        v *= 10;
    }
    return v;
}

int BytesPerChar(unsigned charset)
{
    switch (charset & 0xFF) {
    case 4: return 4;  // UTF8
    case 3: return 3;  // UNICODE_FSS
    default: return 1;
    }
}

std::string TrimRightBlanks(const char* p, size_t n)
{
    while (n > 0 && p[n - 1] == ' ') --n;
    return std::string(p, n);
}

// Text of a value for a parameter the server could not type: numbers with '.', dates in ISO form.
std::string InvariantText(const Variant& v)
{
    switch (v.Type()) {
    case TVarType::Currency: return v.AsCurrency().ToString();
    case TVarType::Double: {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v.AsFloat());
        return std::string(buf, r.ptr);
    }
    case TVarType::Date: return FormatDateTime("yyyy-mm-dd", v.AsDateTime());
    case TVarType::Time: return FormatDateTime("hh:nn:ss.zzz", v.AsDateTime());
    case TVarType::DateTime: return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", v.AsDateTime());
    case TVarType::Boolean: return v.AsBoolean() ? "TRUE" : "FALSE";
    default: return v.AsString();
    }
}

// The unscaled integer of `v` for a column with `decimals` decimals.
int64_t ToUnscaled(const Variant& v, int decimals, const std::string& name)
{
    switch (v.Type()) {
    case TVarType::Currency: return v.AsCurrency().ToScaled(decimals, TRoundingMode::HalfUp);
    case TVarType::Integer: return MulPow10Checked(v.AsInt64(), decimals, name);
    case TVarType::Boolean: return MulPow10Checked(v.AsBoolean() ? 1 : 0, decimals, name);
    case TVarType::Double: {
        if (decimals <= 4) return Currency::FromDouble(v.AsFloat()).ToScaled(decimals, TRoundingMode::HalfUp);
        double x = std::round(v.AsFloat() * static_cast<double>(Pow10(decimals)));
        if (!(std::fabs(x) < 9.2e18)) throw EDatabaseError("Parameter '" + name + "': value out of range");
        return static_cast<int64_t>(x);
    }
    case TVarType::String: {
        if (decimals == 0) return v.AsInt64();
        return v.AsCurrency().ToScaled(decimals, TRoundingMode::HalfUp);
    }
    default: return v.AsInt64();
    }
}

TFieldType FieldTypeOf(unsigned sqlType, int scale, int subType)
{
    switch (sqlType) {
    case SQL_SHORT: return scale < 0 ? TFieldType::ftBCD : TFieldType::ftSmallint;
    case SQL_LONG: return scale < 0 ? TFieldType::ftBCD : TFieldType::ftInteger;
    case SQL_INT64: return scale < 0 ? TFieldType::ftBCD : TFieldType::ftLargeint;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return TFieldType::ftFloat;
    case SQL_TEXT: return TFieldType::ftFixedChar;
    case SQL_VARYING: return TFieldType::ftString;
    case SQL_TYPE_DATE: return TFieldType::ftDate;
    case SQL_TYPE_TIME: return TFieldType::ftTime;
    case SQL_TIMESTAMP: return TFieldType::ftDateTime;
    case SQL_BLOB: return subType == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
    case SQL_BOOLEAN: return TFieldType::ftBoolean;
    default: return TFieldType::ftUnknown;
    }
}

TDateTime FromIscDate(ISC_DATE d)
{
    unsigned y = 0, m = 0, day = 0;
    Util()->decodeDate(d, &y, &m, &day);
    return EncodeDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(day));
}

TDateTime FromIscTime(ISC_TIME t)
{
    unsigned h = 0, mi = 0, s = 0, frac = 0;
    Util()->decodeTime(t, &h, &mi, &s, &frac);
    return EncodeTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), static_cast<int>(frac / 10));
}

ISC_DATE ToIscDate(TDateTime t)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(t, y, m, d);
    return Util()->encodeDate(static_cast<unsigned>(y), static_cast<unsigned>(m), static_cast<unsigned>(d));
}

ISC_TIME ToIscTime(TDateTime t)
{
    int h = 0, mi = 0, s = 0, ms = 0;
    DecodeTime(t, h, mi, s, ms);
    return Util()->encodeTime(static_cast<unsigned>(h), static_cast<unsigned>(mi), static_cast<unsigned>(s),
                              static_cast<unsigned>(ms * 10));
}

template <class T>
T Load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class T>
void Store(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

struct TInSlot {
    unsigned type = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    int subType = 0;
    unsigned charset = 0;
};

} // namespace

// ---------------------------------------------------------------------------------------------- TField

bool TField::IsNull() const
{
    if (!m_buffer || !m_hasRow || !*m_hasRow) return true;
    return Load<short>(m_buffer->data() + m_nullOffset) != 0;
}

Variant TField::AsVariant() const
{
    if (IsNull()) return Variant();
    const unsigned char* p = m_buffer->data() + m_offset;
    switch (m_sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        int64_t v = m_sqlType == SQL_SHORT  ? Load<int16_t>(p)
                    : m_sqlType == SQL_LONG ? Load<int32_t>(p)
                                            : Load<int64_t>(p);
        if (m_sqlScale == 0) return Variant(static_cast<long long>(v));
        if (m_sqlScale >= -4) return Variant(Currency::FromScaled(v, -m_sqlScale));
        return Variant(static_cast<double>(v) / static_cast<double>(Pow10(-m_sqlScale)));
    }
    case SQL_FLOAT: return Variant(static_cast<double>(Load<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return Variant(Load<double>(p));
    case SQL_TEXT: return Variant(TrimRightBlanks(reinterpret_cast<const char*>(p), m_length));
    case SQL_VARYING: {
        unsigned short n = Load<unsigned short>(p);
        return Variant(std::string(reinterpret_cast<const char*>(p + 2), n));
    }
    case SQL_TYPE_DATE: return Variant::Date(FromIscDate(Load<ISC_DATE>(p)));
    case SQL_TYPE_TIME: return Variant::Time(FromIscTime(Load<ISC_TIME>(p)));
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts = Load<ISC_TIMESTAMP>(p);
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
        DecodeDate(FromIscDate(ts.timestamp_date), y, mo, d);
        DecodeTime(FromIscTime(ts.timestamp_time), h, mi, s, ms);
        return Variant(EncodeDateTime(y, mo, d, h, mi, s, ms));
    }
    case SQL_BLOB: return Variant(m_blob);
    case SQL_BOOLEAN: return Variant(*p != 0);
    default: return Variant();
    }
}

int TField::AsInteger() const
{
    if ((m_sqlType == SQL_LONG || m_sqlType == SQL_SHORT) && m_sqlScale == 0) {
        if (IsNull()) return 0;
        const unsigned char* p = m_buffer->data() + m_offset;
        return m_sqlType == SQL_LONG ? Load<int32_t>(p) : Load<int16_t>(p);
    }
    return AsVariant().AsInteger();
}

int64_t TField::AsInt64() const
{
    if (m_sqlType == SQL_INT64 && m_sqlScale == 0) {
        if (IsNull()) return 0;
        return Load<int64_t>(m_buffer->data() + m_offset);
    }
    return AsVariant().AsInt64();
}

std::string TField::AsString() const
{
    if (m_sqlType == SQL_VARYING) {
        if (IsNull()) return {};
        const unsigned char* p = m_buffer->data() + m_offset;
        return std::string(reinterpret_cast<const char*>(p + 2), Load<unsigned short>(p));
    }
    if (m_sqlType == SQL_BLOB) return IsNull() ? std::string() : m_blob;
    return AsVariant().AsString();
}

Currency TField::AsCurrency() const
{
    if ((m_sqlType == SQL_INT64 || m_sqlType == SQL_LONG || m_sqlType == SQL_SHORT)) {
        if (IsNull()) return Currency();
        const unsigned char* p = m_buffer->data() + m_offset;
        int64_t v = m_sqlType == SQL_SHORT ? Load<int16_t>(p) : m_sqlType == SQL_LONG ? Load<int32_t>(p) : Load<int64_t>(p);
        return Currency::FromScaled(v, -m_sqlScale, TRoundingMode::HalfUp);
    }
    return AsVariant().AsCurrency();
}

double TField::AsFloat() const { return AsVariant().AsFloat(); }
TDateTime TField::AsDateTime() const { return AsVariant().AsDateTime(); }
bool TField::AsBoolean() const { return AsVariant().AsBoolean(); }

// ----------------------------------------------------------------------------------------- Query::Impl

class Query::Impl final : public TAttachmentUser {
public:
    Impl(Connection& c, Transaction* t) : m_connection(c), m_conn(c.SharedImpl()), m_transaction(t)
    {
        m_conn->m_transactions.insert(&m_auto);
        m_conn->m_users.insert(this);
    }

    void ReleaseBeforeDetach() noexcept override
    {
        m_active = false;
        CloseCursor();
        EndAuto(false);
        ReleaseStatement();
        m_eof = true;
        m_hasRow = false;
    }

    ~Impl()
    {
        m_conn->m_users.erase(this);
        Close();
        Unprepare();
        if (m_auto.m_transaction) {
            Firebird::CheckStatusWrapper st(Master()->getStatus());
            m_auto.m_transaction->rollback(&st);
            if (st.getState() & IStatus::STATE_ERRORS) m_auto.m_transaction->release();
            st.dispose();
            m_auto.m_transaction = nullptr;
        }
        m_conn->m_transactions.erase(&m_auto);
    }

    void SetSql(std::string text)
    {
        Close();
        Unprepare();
        m_sql = std::move(text);
        m_parsed = ParseNamedParams(m_sql);
        m_params.clear();
        m_positions.clear();
        for (const std::string& name : m_parsed.Names) {
            size_t k = 0;
            while (k < m_params.size() && m_params[k].Name() != name) ++k;
            if (k == m_params.size()) m_params.emplace_back(name);
            m_positions.push_back(k);
        }
    }

    TParam* FindParam(std::string_view name) noexcept
    {
        if (!name.empty() && name.front() == ':') name.remove_prefix(1);
        for (TParam& p : m_params)
            if (SameName(p.Name(), name)) return &p;
        return nullptr;
    }

    // The transaction the next statement runs in: the query's own when active, else one started
    // for this statement alone.
    ITransaction* WorkTransaction(ThrowStatusWrapper& st)
    {
        if (m_transaction && m_transaction->Active()) return m_transaction->GetImpl().m_transaction;
        if (!m_auto.m_transaction)
            m_auto.m_transaction = StartFbTransaction(st, m_conn->Attachment(), TIsolation::ReadCommitted);
        return m_auto.m_transaction;
    }

    void EndAuto(bool commit) noexcept
    {
        if (!m_auto.m_transaction) return;
        Firebird::CheckStatusWrapper st(Master()->getStatus());
        if (commit) m_auto.m_transaction->commit(&st);
        if (!commit || (st.getState() & IStatus::STATE_ERRORS)) {
            st.init();
            m_auto.m_transaction->rollback(&st);
            if (st.getState() & IStatus::STATE_ERRORS) m_auto.m_transaction->release();
        }
        st.dispose();
        m_auto.m_transaction = nullptr;
    }

    // Commits the statement's own transaction and reports a failure of the commit.
    void CommitAuto()
    {
        if (!m_auto.m_transaction) return;
        ITransaction* t = m_auto.m_transaction;
        try {
            FbGuard([&](ThrowStatusWrapper& st) { t->commit(&st); });
        } catch (...) {
            EndAuto(false);
            throw;
        }
        m_auto.m_transaction = nullptr;
    }

    void EnsurePrepared(ThrowStatusWrapper& st, ITransaction* t)
    {
        if (m_statement) return;
        Firebird::IAttachment* att = m_conn->Attachment();
        m_statement = att->prepare(&st, t, 0, m_parsed.Text.c_str(), SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        try {
            m_hasCursor = (m_statement->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
            BuildInput(st);
            BuildOutput(st);
        } catch (...) {
            ReleaseStatement();
            throw;
        }
    }

    void BuildInput(ThrowStatusWrapper& st)
    {
        IMessageMetadata* described = m_statement->getInputMetadata(&st);
        Firebird::IMetadataBuilder* b = described->getBuilder(&st);
        unsigned n = described->getCount(&st);
        for (unsigned i = 0; i < n; ++i) {
            unsigned type = described->getType(&st, i) & ~1u;
            if (type == SQL_TEXT || type == SQL_VARYING) {
                unsigned cs = described->getCharSet(&st, i);
                unsigned len = described->getLength(&st, i);
                if ((cs & 0xFF) != kCharsetUtf8) len = std::min(len * 4u, 32765u);
                b->setType(&st, i, SQL_VARYING + 1);
                b->setCharSet(&st, i, kCharsetUtf8);
                b->setLength(&st, i, len);
            } else if (type == SQL_NULL) {
                b->setType(&st, i, SQL_VARYING + 1);
                b->setCharSet(&st, i, kCharsetUtf8);
                b->setLength(&st, i, kNullTypeLength);
            } else {
                b->setType(&st, i, type + 1);
            }
        }
        m_inMeta = b->getMetadata(&st);
        b->release();
        described->release();
        m_inBuf.assign(m_inMeta->getMessageLength(&st), 0);
        m_inSlots.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            TInSlot& s = m_inSlots[i];
            s.type = m_inMeta->getType(&st, i) & ~1u;
            s.scale = m_inMeta->getScale(&st, i);
            s.length = m_inMeta->getLength(&st, i);
            s.offset = m_inMeta->getOffset(&st, i);
            s.nullOffset = m_inMeta->getNullOffset(&st, i);
            s.subType = m_inMeta->getSubType(&st, i);
            s.charset = m_inMeta->getCharSet(&st, i);
        }
        if (n != m_positions.size())
            throw EDatabaseError("The statement takes " + std::to_string(n) + " parameters, the text names " +
                                 std::to_string(m_positions.size()));
    }

    void BuildOutput(ThrowStatusWrapper& st)
    {
        m_outMeta = m_statement->getOutputMetadata(&st);
        unsigned n = m_outMeta->getCount(&st);
        m_outBuf.assign(m_outMeta->getMessageLength(&st), 0);
        m_fields.clear();
        m_fields.resize(n);
        // A name the statement repeats is numbered by the columns of that same name before it
        // (CODIGO, CODIGO_1, CODIGO_2), compared with the names as the statement gave them.
        std::vector<std::string> given(n);
        for (unsigned i = 0; i < n; ++i) {
            TField& f = m_fields[i];
            std::string name = m_outMeta->getAlias(&st, i);
            if (name.empty()) name = m_outMeta->getField(&st, i);
            given[i] = name;
            int dup = 0;
            for (unsigned k = 0; k < i; ++k)
                if (SameName(given[k], name)) ++dup;
            f.m_name = dup == 0 ? name : name + "_" + std::to_string(dup);
            f.m_sqlType = m_outMeta->getType(&st, i) & ~1u;
            f.m_sqlScale = m_outMeta->getScale(&st, i);
            f.m_length = m_outMeta->getLength(&st, i);
            f.m_offset = m_outMeta->getOffset(&st, i);
            f.m_nullOffset = m_outMeta->getNullOffset(&st, i);
            int subType = m_outMeta->getSubType(&st, i);
            f.m_type = FieldTypeOf(f.m_sqlType, f.m_sqlScale, subType);
            f.m_scale = f.m_sqlScale < 0 ? -f.m_sqlScale : 0;
            f.m_size = static_cast<int>(f.m_length);
            if (f.m_sqlType == SQL_TEXT || f.m_sqlType == SQL_VARYING)
                f.m_size = static_cast<int>(f.m_length) / BytesPerChar(m_outMeta->getCharSet(&st, i));
            f.m_buffer = &m_outBuf;
            f.m_hasRow = &m_hasRow;
        }
    }

    void WriteBlob(ThrowStatusWrapper& st, ITransaction* t, const std::string& bytes, unsigned char* target)
    {
        ISC_QUAD id{};
        IBlob* blob = m_conn->Attachment()->createBlob(&st, t, &id, 0, nullptr);
        try {
            size_t pos = 0;
            while (pos < bytes.size()) {
                unsigned chunk = static_cast<unsigned>(std::min<size_t>(bytes.size() - pos, 32768));
                blob->putSegment(&st, chunk, bytes.data() + pos);
                pos += chunk;
            }
            blob->close(&st);
        } catch (...) {
            blob->release();
            throw;
        }
        Store(target, id);
    }

    std::string ReadBlob(ThrowStatusWrapper& st, ITransaction* t, ISC_QUAD id)
    {
        std::string out;
        IBlob* blob = m_conn->Attachment()->openBlob(&st, t, &id, 0, nullptr);
        try {
            char buf[32768];
            for (;;) {
                unsigned got = 0;
                int rc = blob->getSegment(&st, sizeof buf, buf, &got);
                if (rc == IStatus::RESULT_NO_DATA) break;
                out.append(buf, got);
            }
            blob->close(&st);
        } catch (...) {
            blob->release();
            throw;
        }
        return out;
    }

    void Bind(ThrowStatusWrapper& st, ITransaction* t)
    {
        for (size_t i = 0; i < m_inSlots.size(); ++i) {
            const TParam& prm = m_params[m_positions[i]];
            const TInSlot& s = m_inSlots[i];
            if (!prm.Assigned()) throw EDatabaseError("Parameter '" + prm.Name() + "' has no value");
            unsigned char* p = m_inBuf.data() + s.offset;
            const Variant& v = prm.Value();
            if (v.IsNull()) {
                Store<short>(m_inBuf.data() + s.nullOffset, -1);
                continue;
            }
            Store<short>(m_inBuf.data() + s.nullOffset, 0);
            try {
                switch (s.type) {
                case SQL_SHORT:
                case SQL_LONG:
                case SQL_INT64: {
                    int64_t u = s.scale == 0 && v.Type() != TVarType::Currency ? v.AsInt64() : ToUnscaled(v, -s.scale, prm.Name());
                    if (s.type == SQL_SHORT) {
                        if (u < INT16_MIN || u > INT16_MAX) throw EDatabaseError("Parameter '" + prm.Name() + "': value out of range");
                        Store<int16_t>(p, static_cast<int16_t>(u));
                    } else if (s.type == SQL_LONG) {
                        if (u < INT32_MIN || u > INT32_MAX) throw EDatabaseError("Parameter '" + prm.Name() + "': value out of range");
                        Store<int32_t>(p, static_cast<int32_t>(u));
                    } else {
                        Store<int64_t>(p, u);
                    }
                    break;
                }
                case SQL_FLOAT: Store<float>(p, static_cast<float>(v.AsFloat())); break;
                case SQL_DOUBLE:
                case SQL_D_FLOAT: Store<double>(p, v.AsFloat()); break;
                case SQL_TYPE_DATE: Store<ISC_DATE>(p, ToIscDate(v.AsDateTime())); break;
                case SQL_TYPE_TIME: Store<ISC_TIME>(p, ToIscTime(v.AsDateTime())); break;
                case SQL_TIMESTAMP: {
                    ISC_TIMESTAMP ts{ToIscDate(v.AsDateTime()), ToIscTime(v.AsDateTime())};
                    Store(p, ts);
                    break;
                }
                case SQL_BOOLEAN: *p = v.AsBoolean() ? 1 : 0; break;
                case SQL_BLOB: WriteBlob(st, t, v.AsString(), p); break;
                case SQL_VARYING: {
                    std::string text = s.length == kNullTypeLength ? InvariantText(v) : v.AsString();
                    if (text.size() > s.length)
                        throw EDatabaseError("Parameter '" + prm.Name() + "': text of " + std::to_string(text.size()) +
                                             " bytes is longer than the " + std::to_string(s.length) + " it takes");
                    Store<unsigned short>(p, static_cast<unsigned short>(text.size()));
                    std::memcpy(p + 2, text.data(), text.size());
                    break;
                }
                default:
                    throw EDatabaseError("Parameter '" + prm.Name() + "': unsupported column type " + std::to_string(s.type));
                }
            } catch (const EConvertError& e) {
                throw EDatabaseError("Parameter '" + prm.Name() + "': " + e.Message());
            }
        }
    }

    void ReadBlobs(ThrowStatusWrapper& st, ITransaction* t)
    {
        for (TField& f : m_fields) {
            if (f.m_sqlType != SQL_BLOB) continue;
            f.m_blob.clear();
            if (Load<short>(m_outBuf.data() + f.m_nullOffset) != 0) continue;
            f.m_blob = ReadBlob(st, t, Load<ISC_QUAD>(m_outBuf.data() + f.m_offset));
        }
    }

    void Fetch(ThrowStatusWrapper& st)
    {
        int rc = m_resultSet->fetchNext(&st, m_outBuf.data());
        if (rc == IStatus::RESULT_OK) {
            m_hasRow = true;
            ReadBlobs(st, m_cursorTransaction);
            return;
        }
        // Past the last row: the fields keep the last row, as the program expects of a dataset.
        m_eof = true;
        CloseCursor();
        CommitAuto();
    }

    void Run(bool wantCursor, bool countRows = true)
    {
        Close();
        m_rowsAffected = countRows ? 0 : -1;
        try {
            FbGuard([&](ThrowStatusWrapper& st) {
                ITransaction* t = WorkTransaction(st);
                EnsurePrepared(st, t);
                Bind(st, t);
                m_hasRow = false;
                m_eof = true;
                if (m_hasCursor && !countRows) {
                    // One row read with the execution itself: one trip to the server.
                    m_statement->execute(&st, t, m_inMeta, m_inBuf.data(), m_outMeta, m_outBuf.data());
                    m_active = wantCursor;
                    m_hasRow = true;
                    m_eof = false;
                    ReadBlobs(st, t);
                    CommitAuto();
                } else if (m_hasCursor) {
                    m_resultSet = m_statement->openCursor(&st, t, m_inMeta, m_inBuf.data(), m_outMeta, 0);
                    m_cursorTransaction = t;
                    m_active = wantCursor;
                    m_eof = false;
                    Fetch(st);
                    if (!wantCursor) {
                        CloseCursor();
                        CommitAuto();
                    }
                } else {
                    m_statement->execute(&st, t, m_inMeta, m_inBuf.data(), m_outMeta, m_outBuf.data());
                    if (countRows) m_rowsAffected = static_cast<int64_t>(m_statement->getAffectedRecords(&st));
                    if (!m_fields.empty()) {
                        m_active = wantCursor;
                        m_hasRow = true;
                        m_eof = false;
                        ReadBlobs(st, t);
                    }
                    CommitAuto();
                }
            });
        } catch (...) {
            CloseCursor();
            EndAuto(false);
            m_hasRow = false;
            m_eof = true;
            throw;
        }
    }

    void CloseCursor() noexcept
    {
        if (!m_resultSet) return;
        Firebird::CheckStatusWrapper st(Master()->getStatus());
        m_resultSet->close(&st);
        if (st.getState() & IStatus::STATE_ERRORS) m_resultSet->release();
        st.dispose();
        m_resultSet = nullptr;
        m_cursorTransaction = nullptr;
    }

    void Close() noexcept
    {
        m_active = false;
        CloseCursor();
        EndAuto(true);
        m_eof = true;
        m_hasRow = false;
    }

    void Unprepare() noexcept
    {
        Close();
        ReleaseStatement();
    }

    void ReleaseStatement() noexcept
    {
        if (m_inMeta) m_inMeta->release();
        if (m_outMeta) m_outMeta->release();
        m_inMeta = m_outMeta = nullptr;
        if (m_statement) m_statement->release();
        m_statement = nullptr;
        m_fields.clear();
        m_inSlots.clear();
    }

    Connection& m_connection;
    std::shared_ptr<Connection::Impl> m_conn; // kept alive while the query lives, even past the Connection
    Transaction* m_transaction;
    Transaction::Impl m_auto;
    std::string m_sql;
    TParsedSql m_parsed;
    std::vector<TParam> m_params;
    std::vector<size_t> m_positions; // parameter index of each '?'

    IStatement* m_statement = nullptr;
    bool m_hasCursor = false;
    IMessageMetadata* m_inMeta = nullptr;
    IMessageMetadata* m_outMeta = nullptr;
    std::vector<TInSlot> m_inSlots;
    std::vector<unsigned char> m_inBuf;
    std::vector<unsigned char> m_outBuf;
    std::vector<TField> m_fields;

    IResultSet* m_resultSet = nullptr;
    ITransaction* m_cursorTransaction = nullptr;
    bool m_eof = true;
    bool m_active = false;
    bool m_hasRow = false;
    int64_t m_rowsAffected = 0;
};

// ------------------------------------------------------------------------------------------------ Query

Query::Query(Connection& connection, Transaction* transaction) : m_impl(std::make_unique<Impl>(connection, transaction)) {}

Query::~Query() = default;

void Query::SQL(std::string text) { m_impl->SetSql(std::move(text)); }
const std::string& Query::SQL() const noexcept { return m_impl->m_sql; }

TParam& Query::ParamByName(std::string_view name)
{
    TParam* p = m_impl->FindParam(name);
    if (!p) throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
    return *p;
}

TParam* Query::FindParam(std::string_view name) noexcept { return m_impl->FindParam(name); }
std::vector<TParam>& Query::Params() noexcept { return m_impl->m_params; }

void Query::ClearParams() noexcept
{
    for (TParam& p : m_impl->m_params) p.Unassign();
}

void Query::Prepare()
{
    if (m_impl->m_statement) return;
    m_impl->m_conn->Connect();
    try {
        FbGuard([&](ThrowStatusWrapper& st) {
            ITransaction* t = m_impl->WorkTransaction(st);
            m_impl->EnsurePrepared(st, t);
        });
    } catch (...) {
        m_impl->Unprepare();
        m_impl->EndAuto(false);
        throw;
    }
    m_impl->EndAuto(true);
}

bool Query::Prepared() const noexcept { return m_impl->m_statement != nullptr; }
void Query::Unprepare() noexcept { m_impl->Unprepare(); }

// A closed connection is opened by the first statement that needs it, as the program expects of
// its working connection.
void Query::Open()
{
    m_impl->m_conn->Connect();
    m_impl->Run(true);
}

int64_t Query::ExecSQL()
{
    m_impl->m_conn->Connect();
    m_impl->Run(false);
    return m_impl->m_rowsAffected;
}

void Query::Execute()
{
    m_impl->m_conn->Connect();
    m_impl->Run(false, false);
}

int64_t Query::RowsAffected() const noexcept { return m_impl->m_rowsAffected; }
bool Query::Active() const noexcept { return m_impl->m_active; }
bool Query::Eof() const noexcept { return m_impl->m_eof; }

void Query::Next()
{
    if (m_impl->m_eof) return;
    if (!m_impl->m_resultSet) {
        // A single row of RETURNING or procedure output.
        m_impl->m_eof = true;
        return;
    }
    try {
        FbGuard([&](ThrowStatusWrapper& st) { m_impl->Fetch(st); });
    } catch (...) {
        m_impl->CloseCursor();
        m_impl->EndAuto(false);
        m_impl->m_eof = true;
        throw;
    }
}

void Query::Close() noexcept { m_impl->Close(); }

int Query::FieldCount() const noexcept { return static_cast<int>(m_impl->m_fields.size()); }

const TField& Query::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError("Field index " + std::to_string(index) + " out of range");
    return m_impl->m_fields[static_cast<size_t>(index)];
}

const TField* Query::FindField(std::string_view name) const noexcept
{
    for (const TField& f : m_impl->m_fields)
        if (SameName(f.FieldName(), name)) return &f;
    return nullptr;
}

const TField& Query::FieldByName(std::string_view name) const
{
    const TField* f = FindField(name);
    if (!f) throw EDatabaseError("Field '" + std::string(name) + "' not found");
    return *f;
}

Connection& Query::GetConnection() const noexcept { return m_impl->m_connection; }
Transaction* Query::GetTransaction() const noexcept { return m_impl->m_transaction; }

void Query::SetTransaction(Transaction* transaction) noexcept
{
    m_impl->Close();
    m_impl->m_transaction = transaction;
}

} // namespace db
