// Inserts 100,000 rows with parameters and reads them back, once through db::Query and once written
// straight against the Firebird API, on an embedded database. Both prepare once and reuse their
// message buffers; both run in one transaction per pass.
//
//   build-db/bench/quelvar_bench_db --benchmark_min_time=... (see the report lines)

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/testing/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <ibase.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 100000;

void BuildBenchSchema(db::Connection& c)
{
    db::Query q(c);
    q.SQL("CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), PRICE NUMERIC(15,2), QTY INTEGER)");
    q.ExecSQL();
}

std::string NameOf(int i) { return "produto número " + std::to_string(i); }

// The expected sum of PRICE: row i costs i cents.
int64_t ExpectedCents() { return static_cast<int64_t>(kRows - 1) * kRows / 2; }

void BM_Query(benchmark::State& state)
{
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<quelvar::testing::TTestDatabase>("bench", BuildBenchSchema);
        auto conn = std::make_unique<db::Connection>(database->Params());
        conn->Connect();
        state.ResumeTiming();
        int64_t rows = 0, cents = 0;
        {
        db::Transaction t(*conn);
        t.StartTransaction();
        db::Query ins(*conn, &t);
        ins.SQL("INSERT INTO BENCH (ID, NAME, PRICE, QTY) VALUES (:ID, :NAME, :PRICE, :QTY)");
        ins.Prepare();
        db::TParam& id = ins.ParamByName("ID");
        db::TParam& name = ins.ParamByName("NAME");
        db::TParam& price = ins.ParamByName("PRICE");
        db::TParam& qty = ins.ParamByName("QTY");
        for (int i = 0; i < kRows; ++i) {
            id.AsInteger(i);
            name.AsString(NameOf(i));
            price.AsCurrency(Currency::FromRaw(static_cast<int64_t>(i) * 100));
            qty.AsInteger(i % 1000);
            ins.ExecSQL();
        }

        db::Query sel(*conn, &t);
        sel.SQL("SELECT ID, NAME, PRICE, QTY FROM BENCH");
        sel.Open();
        const db::TField& fId = sel.FieldByName("ID");
        const db::TField& fName = sel.FieldByName("NAME");
        const db::TField& fPrice = sel.FieldByName("PRICE");
        const db::TField& fQty = sel.FieldByName("QTY");
        int64_t chars = 0, sum = 0;
        for (; !sel.Eof(); sel.Next()) {
            ++rows;
            sum += fId.AsInteger() + fQty.AsInteger();
            chars += static_cast<int64_t>(fName.AsString().size());
            cents += fPrice.AsCurrency().ToScaled(2);
        }
        sel.Close();
        t.Commit();
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        }

        state.PauseTiming();
        if (rows != kRows || cents != ExpectedCents()) ok = false;
        conn.reset();
        database.reset();
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("rows read back differ");
    state.counters["rows/s"] = benchmark::Counter(2.0 * kRows * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

template <class T>
void Put(unsigned char* p, T v) { std::memcpy(p, &v, sizeof v); }
template <class T>
T Get(const unsigned char* p) { T v; std::memcpy(&v, p, sizeof v); return v; }

void BM_DirectApi(benchmark::State& state)
{
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<quelvar::testing::TTestDatabase>("bench", BuildBenchSchema);
        ThrowStatusWrapper st(master->getStatus());
        IProvider* prov = master->getDispatcher();
        IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        IAttachment* att = prov->attachDatabase(&st, database->Path().c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        state.ResumeTiming();

        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_wait, isc_tpb_read_committed, isc_tpb_rec_version};
        ITransaction* tra = att->startTransaction(&st, sizeof tpb, tpb);

        IStatement* ins = att->prepare(&st, tra, 0, "INSERT INTO BENCH (ID, NAME, PRICE, QTY) VALUES (?, ?, ?, ?)",
                                       SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* inMeta = ins->getInputMetadata(&st);
        std::vector<unsigned char> in(inMeta->getMessageLength(&st));
        const unsigned oId = inMeta->getOffset(&st, 0), oName = inMeta->getOffset(&st, 1), oPrice = inMeta->getOffset(&st, 2),
                       oQty = inMeta->getOffset(&st, 3);
        for (unsigned i = 0; i < 4; ++i) Put<short>(in.data() + inMeta->getNullOffset(&st, i), 0);
        for (int i = 0; i < kRows; ++i) {
            Put<int32_t>(in.data() + oId, i);
            std::string name = NameOf(i);
            Put<unsigned short>(in.data() + oName, static_cast<unsigned short>(name.size()));
            std::memcpy(in.data() + oName + 2, name.data(), name.size());
            Put<int64_t>(in.data() + oPrice, static_cast<int64_t>(i)); // cents: NUMERIC(15,2) unscaled
            Put<int32_t>(in.data() + oQty, i % 1000);
            ins->execute(&st, tra, inMeta, in.data(), nullptr, nullptr);
        }

        IStatement* sel = att->prepare(&st, tra, 0, "SELECT ID, NAME, PRICE, QTY FROM BENCH", SQL_DIALECT_V6,
                                       IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* outMeta = sel->getOutputMetadata(&st);
        std::vector<unsigned char> out(outMeta->getMessageLength(&st));
        const unsigned rId = outMeta->getOffset(&st, 0), rName = outMeta->getOffset(&st, 1), rPrice = outMeta->getOffset(&st, 2),
                       rQty = outMeta->getOffset(&st, 3);
        IResultSet* rs = sel->openCursor(&st, tra, nullptr, nullptr, outMeta, 0);
        int64_t rows = 0, cents = 0, chars = 0, sum = 0;
        while (rs->fetchNext(&st, out.data()) == IStatus::RESULT_OK) {
            ++rows;
            sum += Get<int32_t>(out.data() + rId) + Get<int32_t>(out.data() + rQty);
            std::string name(reinterpret_cast<const char*>(out.data() + rName + 2), Get<unsigned short>(out.data() + rName));
            chars += static_cast<int64_t>(name.size());
            cents += Get<int64_t>(out.data() + rPrice);
        }
        rs->close(&st);
        outMeta->release();
        sel->release();
        inMeta->release();
        ins->release();
        tra->commit(&st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);

        state.PauseTiming();
        if (rows != kRows || cents != ExpectedCents()) ok = false;
        att->detach(&st);
        dpb->dispose();
        prov->release();
        st.dispose();
        database.reset();
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("rows read back differ");
    state.counters["rows/s"] = benchmark::Counter(2.0 * kRows * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Query)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DirectApi)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
