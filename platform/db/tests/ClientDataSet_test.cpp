#include "platform/db/ClientDataSet.h"

#include "DbTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

using dbtest::TDbTest;
using dbtest::TMode;
using db::TFieldType;

namespace {

// ------------------------------------------------------------------------- in memory, no database

std::vector<db::TFieldDef> ItemDefs()
{
    return {
        {"CODIGO", TFieldType::ftInteger},
        {"DESCRICAO", TFieldType::ftString, 60},
        {"QUANTIDADE", TFieldType::ftBCD, 0, 4},
        {"VALORUNITARIO", TFieldType::ftBCD, 0, 4},
        {"VALORTOTAL", TFieldType::ftBCD, 0, 2},
    };
}

void AddItem(db::ClientDataSet& ds, int code, const char* text, Currency qty, Currency unit)
{
    ds.Append();
    ds.FieldByName("CODIGO").AsInteger(code);
    ds.FieldByName("DESCRICAO").AsString(text);
    ds.FieldByName("QUANTIDADE").AsCurrency(qty);
    ds.FieldByName("VALORUNITARIO").AsCurrency(unit);
    ds.FieldByName("VALORTOTAL").AsCurrency(Currency::Multiply(qty, unit, TRoundingMode::HalfUp));
    ds.Post();
}

// The codes of the visible rows in dataset order.
std::string Codes(db::ClientDataSet& ds)
{
    std::ostringstream s;
    for (ds.First(); !ds.Eof(); ds.Next()) s << ds.FieldByName("CODIGO").AsInteger() << ' ';
    return s.str();
}

class dbMemoryDataSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ds.CreateDataSet(ItemDefs());
        AddItem(m_ds, 10, "Arroz", Currency(2), Currency::FromRaw(123450));
        AddItem(m_ds, 20, "feijão", Currency(1), Currency::FromRaw(89900));
        AddItem(m_ds, 30, "Açúcar", Currency::FromRaw(5000), Currency::FromRaw(45000));
        m_ds.MergeChangeLog();
    }
    db::ClientDataSet m_ds;
};

TEST_F(dbMemoryDataSet, Navigation)
{
    EXPECT_EQ(m_ds.RecordCount(), 3);
    EXPECT_EQ(m_ds.RecNo(), 3); // the last append is current
    m_ds.First();
    EXPECT_TRUE(m_ds.Bof());
    EXPECT_FALSE(m_ds.Eof());
    EXPECT_EQ(m_ds.RecNo(), 1);
    m_ds.Prior();
    EXPECT_TRUE(m_ds.Bof());
    EXPECT_EQ(m_ds.RecNo(), 1);
    m_ds.Next();
    m_ds.Next();
    EXPECT_EQ(m_ds.FieldByName("CODIGO").AsInteger(), 30);
    EXPECT_FALSE(m_ds.Eof());
    m_ds.Next();
    EXPECT_TRUE(m_ds.Eof());
    EXPECT_EQ(m_ds.FieldByName("CODIGO").AsInteger(), 30);
    m_ds.Last();
    EXPECT_TRUE(m_ds.Eof());
    m_ds.Prior();
    EXPECT_EQ(m_ds.RecNo(), 2);
    m_ds.SetRecNo(1);
    EXPECT_EQ(m_ds.FieldByName("DESCRICAO").AsString(), "Arroz");
    EXPECT_THROW(m_ds.SetRecNo(4), db::EDatabaseError);
    EXPECT_EQ(Codes(m_ds), "10 20 30 ");
}

TEST_F(dbMemoryDataSet, EditInsertCancelDelete)
{
    m_ds.SetRecNo(2);
    m_ds.Insert();
    m_ds.FieldByName("CODIGO").AsInteger(15);
    m_ds.Post();
    EXPECT_EQ(Codes(m_ds), "10 15 20 30 ");

    m_ds.SetRecNo(1);
    m_ds.Edit();
    m_ds.FieldByName("DESCRICAO").AsString("changed");
    m_ds.Cancel();
    EXPECT_EQ(m_ds.FieldByName("DESCRICAO").AsString(), "Arroz");
    EXPECT_EQ(m_ds.UpdateStatus(), db::TUpdateStatus::usUnmodified);

    m_ds.Edit();
    m_ds.FieldByName("DESCRICAO").AsString("changed");
    m_ds.Next(); // moving posts the edit
    m_ds.SetRecNo(1);
    EXPECT_EQ(m_ds.FieldByName("DESCRICAO").AsString(), "changed");

    m_ds.Append();
    m_ds.FieldByName("CODIGO").AsInteger(99);
    m_ds.Cancel();
    EXPECT_EQ(Codes(m_ds), "10 15 20 30 ");

    m_ds.SetRecNo(4);
    m_ds.Delete();
    EXPECT_EQ(m_ds.RecNo(), 3); // the last row went: the new last is current
    EXPECT_EQ(Codes(m_ds), "10 15 20 ");
    EXPECT_THROW(m_ds.FieldByName("CODIGO").AsInteger(1), db::EDatabaseError); // not editing
    EXPECT_THROW(m_ds.FieldByName("NOPE"), db::EDatabaseError);
}

TEST_F(dbMemoryDataSet, ValuesTakeTheFieldType)
{
    struct {
        const char* field;
        Variant given;
        Variant stored;
    } cases[] = {
        {"CODIGO", Variant("42"), Variant(42)},
        {"QUANTIDADE", Variant("1,23456"), Variant(Currency::FromRaw(12346))},
        {"VALORTOTAL", Variant(Currency::FromRaw(50)), Variant(Currency::FromRaw(100))},   // 0.005 -> 0.01
        {"VALORTOTAL", Variant(Currency::FromRaw(-150)), Variant(Currency::FromRaw(-200))}, // -0.015 -> -0.02
        {"DESCRICAO", Variant(12), Variant("12")},
        {"VALORTOTAL", Variant(), Variant()},
    };
    for (const auto& c : cases) {
        m_ds.Edit();
        m_ds.FieldByName(c.field).SetValue(c.given);
        m_ds.Post();
        const Variant& v = m_ds.FieldByName(c.field).Value();
        EXPECT_EQ(v.IsNull(), c.stored.IsNull()) << c.field << " <- " << c.given;
        if (!c.stored.IsNull()) {
            EXPECT_EQ(v.Type(), c.stored.Type()) << c.field << " <- " << c.given;
            EXPECT_TRUE(v == c.stored) << c.field << " <- " << c.given << " stored " << v;
        }
    }
    m_ds.Edit();
    EXPECT_THROW(m_ds.FieldByName("CODIGO").AsString("abc"), db::EDatabaseError);
}

struct TLocateCase {
    const char* fields;
    std::vector<Variant> values;
    db::TLocateOptions options;
    int found; // the code of the row found, 0 for none
};

std::ostream& operator<<(std::ostream& os, const TLocateCase& c)
{
    os << c.fields << " =";
    for (const Variant& v : c.values) os << ' ' << v;
    return os << (c.options.CaseInsensitive ? " ci" : "") << (c.options.PartialKey ? " partial" : "");
}

class LocateTest : public dbMemoryDataSet, public ::testing::WithParamInterface<TLocateCase> {};

TEST_P(LocateTest, FindsTheFirstMatchingRow)
{
    const TLocateCase& c = GetParam();
    m_ds.SetRecNo(2);
    bool found = m_ds.Locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, c.found != 0);
    EXPECT_EQ(m_ds.FieldByName("CODIGO").AsInteger(), c.found != 0 ? c.found : 20); // a miss stays put
}

const TLocateCase kLocateCases[] = {
    {"CODIGO", {Variant(30)}, {}, 30},
    {"CODIGO", {Variant("10")}, {}, 10},
    {"CODIGO", {Variant(31)}, {}, 0},
    {"DESCRICAO", {Variant("FEIJÃO")}, {}, 0},
    {"DESCRICAO", {Variant("FEIJãO")}, {true, false}, 20},
    {"DESCRICAO", {Variant("Açú")}, {false, true}, 30},
    {"DESCRICAO", {Variant("Açú")}, {}, 0},
    {"CODIGO;DESCRICAO", {Variant(10), Variant("Arroz")}, {}, 10},
    {"CODIGO; DESCRICAO", {Variant(10), Variant("Feijão")}, {}, 0},
    {"VALORTOTAL", {Variant(Currency::FromRaw(22500))}, {}, 30},
    {"VALORTOTAL", {Variant("2,25")}, {}, 30},
};

INSTANTIATE_TEST_SUITE_P(db, LocateTest, ::testing::ValuesIn(kLocateCases));

TEST_F(dbMemoryDataSet, LocateRefusesBadArguments)
{
    EXPECT_THROW(m_ds.Locate("NOPE", {Variant(1)}), db::EDatabaseError);
    EXPECT_THROW(m_ds.Locate("CODIGO;DESCRICAO", {Variant(1)}), db::EDatabaseError);
}

TEST_F(dbMemoryDataSet, FilterAndExactSums)
{
    EXPECT_EQ(m_ds.Sum("VALORTOTAL"), Currency::FromRaw(246900 + 89900 + 22500));
    EXPECT_EQ(m_ds.Sum("CODIGO"), Currency(60));
    m_ds.SetFilter([](const db::TRecordView& r) { return r["CODIGO"].AsInteger() >= 20; });
    EXPECT_TRUE(m_ds.Filtered());
    EXPECT_EQ(m_ds.RecordCount(), 2);
    EXPECT_EQ(m_ds.RecNo(), 1);
    EXPECT_EQ(Codes(m_ds), "20 30 ");
    EXPECT_EQ(m_ds.Sum("VALORTOTAL"), Currency::FromRaw(89900 + 22500));
    // A new row that fails the filter is kept but not shown.
    AddItem(m_ds, 5, "hidden", Currency(1), Currency(1));
    EXPECT_EQ(m_ds.RecordCount(), 2);
    m_ds.SetFilter(nullptr);
    EXPECT_EQ(Codes(m_ds), "10 20 30 5 ");
    EXPECT_THROW(m_ds.Sum("DESCRICAO"), db::EDatabaseError);

    // A tenth summed ten thousand times is exactly a thousand.
    db::ClientDataSet many;
    many.CreateDataSet({{"V", TFieldType::ftBCD, 0, 2}});
    for (int i = 0; i < 10000; ++i) {
        many.Append();
        many.FieldByName("V").AsCurrency(Currency::FromRaw(1000));
        many.Post();
    }
    EXPECT_EQ(many.Sum("V"), Currency(1000));
    many.First();
    many.Delete();
    EXPECT_EQ(many.Sum("V"), Currency::FromRaw(9999000));
}

TEST_F(dbMemoryDataSet, ChangeHandlers)
{
    std::vector<std::string> calls;
    // The handlers of the program recompute other fields of the row, as the purchase import does.
    m_ds.OnChange("QUANTIDADE", [&](db::TClientField& f) {
        calls.push_back("QUANTIDADE");
        db::ClientDataSet& ds = f.DataSet();
        ds.FieldByName("VALORTOTAL").AsCurrency(
            Currency::Multiply(f.AsCurrency(), ds.FieldByName("VALORUNITARIO").AsCurrency(), TRoundingMode::HalfUp));
    });
    m_ds.OnFieldChange([&](db::TClientField& f) { calls.push_back("any:" + f.FieldName()); });
    int posts = 0;
    m_ds.BeforePost([&](db::ClientDataSet& ds) {
        ++posts;
        if (ds.FieldByName("QUANTIDADE").AsCurrency() < Currency()) throw Exception("negative quantity");
    });
    m_ds.First();
    m_ds.Edit();
    m_ds.FieldByName("QUANTIDADE").AsCurrency(Currency(3));
    // 3 x 12.345 = 37.035, kept with the field's two decimals.
    EXPECT_EQ(m_ds.FieldByName("VALORTOTAL").AsCurrency(), Currency::FromRaw(370400));
    EXPECT_EQ(calls, (std::vector<std::string>{"QUANTIDADE", "any:VALORTOTAL", "any:QUANTIDADE"}));
    m_ds.Post();
    EXPECT_EQ(posts, 1);

    m_ds.Edit();
    m_ds.FieldByName("QUANTIDADE").AsCurrency(Currency(-1));
    EXPECT_THROW(m_ds.Post(), Exception);
    EXPECT_EQ(m_ds.State(), db::TDataSetState::dsEdit); // a refused post keeps the edit
    m_ds.Cancel();
    EXPECT_EQ(m_ds.FieldByName("QUANTIDADE").AsCurrency(), Currency(3));
}

TEST_F(dbMemoryDataSet, CancelUpdatesRestoresTheLoadedRows)
{
    m_ds.MergeChangeLog();
    m_ds.First();
    m_ds.Edit();
    m_ds.FieldByName("DESCRICAO").AsString("x");
    m_ds.Post();
    m_ds.Next();
    m_ds.Delete();
    AddItem(m_ds, 40, "new", Currency(1), Currency(1));
    EXPECT_EQ(m_ds.ChangeCount(), 3);
    m_ds.CancelUpdates();
    EXPECT_EQ(m_ds.ChangeCount(), 0);
    EXPECT_EQ(Codes(m_ds), "10 20 30 ");
    m_ds.First();
    EXPECT_EQ(m_ds.FieldByName("DESCRICAO").AsString(), "Arroz");
}

// ------------------------------------------------------------------------------ on the database

class ApplyTest : public TDbTest {
protected:
    void SetUp() override
    {
        const char* rows[] = {
            "INSERT INTO PARCELAS VALUES (1, 1, 10.00, '2025-01-10', 'a')",
            "INSERT INTO PARCELAS VALUES (1, 2, 20.00, '2025-02-10', 'b')",
            "INSERT INTO PARCELAS VALUES (1, 3, 30.00, '2025-03-10', NULL)",
            "INSERT INTO PARCELAS VALUES (2, 1, 99.99, '2025-01-01', 'other document')",
        };
        for (const char* r : rows) dbtest::Exec(m_conn, r);
    }

    void Load(db::ClientDataSet& ds, int idnf)
    {
        db::Query q(m_conn);
        q.SQL("SELECT * FROM PARCELAS WHERE IDNF = :CODIGO ORDER BY PARCELA");
        q.ParamByName("CODIGO").AsInteger(idnf);
        ds.Open(q);
    }

    // The whole table, one line per row, in key order.
    std::string Table()
    {
        db::Query q(m_conn);
        q.SQL("SELECT IDNF, PARCELA, VALOR, VENCIMENTO, OBS FROM PARCELAS ORDER BY IDNF, PARCELA");
        q.Open();
        std::ostringstream s;
        for (; !q.Eof(); q.Next()) {
            s << q.Fields(0).AsInteger() << '/' << q.Fields(1).AsInteger() << ' ' << q.Fields(2).AsCurrency() << ' '
              << FormatDateTime("yyyy-mm-dd", q.Fields(3).AsDateTime()) << ' '
              << (q.Fields(4).IsNull() ? std::string("null") : q.Fields(4).AsString()) << '\n';
        }
        return s.str();
    }
};

TEST_P(ApplyTest, LoadsWithParametersAndTypes)
{
    db::ClientDataSet ds;
    Load(ds, 1);
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.FieldByName("VALOR").DataType(), TFieldType::ftBCD);
    EXPECT_EQ(ds.FieldByName("VALOR").Scale(), 2);
    EXPECT_EQ(ds.FieldByName("OBS").Size(), 100);
    EXPECT_EQ(ds.FieldByName("VENCIMENTO").DataType(), TFieldType::ftDate);
    EXPECT_EQ(ds.Sum("VALOR"), Currency(60));
    EXPECT_EQ(ds.ChangeCount(), 0);
}

TEST_P(ApplyTest, InsertChangeAndDeleteLeaveTheTableSo)
{
    const std::string before = Table();
    db::ClientDataSet ds;
    Load(ds, 1);
    ASSERT_TRUE(ds.Locate("PARCELA", {Variant(2)}));
    ds.Edit();
    ds.FieldByName("VALOR").AsCurrency(Currency::FromRaw(255050)); // 25.505 -> 25.51
    ds.FieldByName("OBS").Clear();
    ds.Post();
    ASSERT_TRUE(ds.Locate("PARCELA", {Variant(3)}));
    ds.Delete();
    ds.Append();
    ds.FieldByName("IDNF").AsInteger(1);
    ds.FieldByName("PARCELA").AsInteger(4);
    ds.FieldByName("VALOR").AsCurrency(Currency::FromRaw(3)); // 0.0003 -> 0.00
    ds.FieldByName("VENCIMENTO").AsDateTime(EncodeDate(2025, 4, 10));
    ds.FieldByName("OBS").AsString("it's; new");
    ds.Post();
    EXPECT_EQ(ds.ChangeCount(), 3);
    EXPECT_EQ(Table(), before) << "nothing is written before ApplyUpdates";

    ds.ApplyUpdates(m_conn, "PARCELAS", {"IDNF", "PARCELA"});

    EXPECT_EQ(Table(), "1/1 10 2025-01-10 a\n"
                       "1/2 25.51 2025-02-10 null\n"
                       "1/4 0 2025-04-10 it's; new\n"
                       "2/1 99.99 2025-01-01 other document\n");
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(ds.RecordCount(), 3);
    // Merged: applying again writes nothing.
    ds.ApplyUpdates(m_conn, "PARCELAS", {"IDNF", "PARCELA"});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PARCELAS").AsInteger(), 4);
}

TEST_P(ApplyTest, ChangedKeyIsFoundByItsLoadedValue)
{
    db::ClientDataSet ds;
    Load(ds, 1);
    ds.First();
    ds.Edit();
    ds.FieldByName("PARCELA").AsInteger(9);
    ds.Post();
    ds.ApplyUpdates(m_conn, "PARCELAS", {"IDNF", "PARCELA"});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PARCELAS WHERE IDNF = 1 AND PARCELA = 9").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PARCELAS WHERE IDNF = 1 AND PARCELA = 1").AsInteger(), 0);
}

struct TFailCase {
    const char* what;
    const char* rowNamed;   // key text the message must carry
    bool serverError;       // the failure comes from the server (prefixed message)
};

std::ostream& operator<<(std::ostream& os, const TFailCase& c) { return os << c.what; }

TEST_P(ApplyTest, FailingRowRollsEverythingBackAndIsNamed)
{
    const TFailCase cases[] = {
        {"duplicate key", "IDNF=1, PARCELA=1", true},
        {"row deleted by another user", "IDNF=1, PARCELA=3", false},
        {"text too long for the column", "IDNF=1, PARCELA=5", true},
    };
    const std::string before = Table();
    for (const TFailCase& c : cases) {
        db::ClientDataSet ds;
        Load(ds, 1);
        // A good change first, which must not survive the failure.
        ds.First();
        ds.Edit();
        ds.FieldByName("OBS").AsString("good change");
        ds.Post();
        if (std::string(c.what) == "duplicate key") {
            ds.Append();
            ds.FieldByName("IDNF").AsInteger(1);
            ds.FieldByName("PARCELA").AsInteger(1);
            ds.Post();
        } else if (std::string(c.what) == "row deleted by another user") {
            ds.Last();
            ds.Edit();
            ds.FieldByName("VALOR").AsCurrency(Currency(1));
            ds.Post();
            dbtest::Exec(m_conn, "DELETE FROM PARCELAS WHERE IDNF = 1 AND PARCELA = 3");
        } else {
            ds.Append();
            ds.FieldByName("IDNF").AsInteger(1);
            ds.FieldByName("PARCELA").AsInteger(5);
            ds.FieldByName("OBS").AsString(std::string(101, 'x'));
            ds.Post();
        }
        const int changes = ds.ChangeCount();
        try {
            ds.ApplyUpdates(m_conn, "PARCELAS", {"IDNF", "PARCELA"});
            ADD_FAILURE() << c;
        } catch (const db::EConnectionLost& e) {
            ADD_FAILURE() << c << ": " << e.Message();
        } catch (const db::EDatabaseError& e) {
            EXPECT_NE(e.Message().find("PARCELAS"), std::string::npos) << c << ": " << e.Message();
            EXPECT_NE(e.Message().find(c.rowNamed), std::string::npos) << c << ": " << e.Message();
            EXPECT_EQ(e.Message().rfind(db::FirebirdErrorPrefix, 0) == 0, c.serverError) << c << ": " << e.Message();
        }
        EXPECT_EQ(ds.ChangeCount(), changes) << c << ": the change log is kept for another try";
        std::string now = Table();
        if (std::string(c.what) == "row deleted by another user") {
            EXPECT_EQ(now.find("good change"), std::string::npos) << c;
            dbtest::Exec(m_conn, "INSERT INTO PARCELAS VALUES (1, 3, 30.00, '2025-03-10', NULL)");
            now = Table();
        }
        EXPECT_EQ(now, before) << c;
    }
}

TEST_P(ApplyTest, RefusesNamesThatAreNotIdentifiers)
{
    db::ClientDataSet ds;
    Load(ds, 1);
    ds.First();
    ds.Edit();
    ds.FieldByName("OBS").AsString("x");
    ds.Post();
    EXPECT_THROW(ds.ApplyUpdates(m_conn, "PARCELAS; DROP TABLE ITEMS", {"IDNF", "PARCELA"}), db::EDatabaseError);
    EXPECT_THROW(ds.ApplyUpdates(m_conn, "PARCELAS", {"NOPE"}), db::EDatabaseError);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ITEMS").AsInteger(), 0);
    EXPECT_EQ(ds.ChangeCount(), 1);
}

TEST_P(ApplyTest, KeywordColumnsAndOneTransactionForSeveralDataSets)
{
    db::ClientDataSet order;
    order.CreateDataSet({{"ID", TFieldType::ftInteger}, {"POSITION", TFieldType::ftInteger}, {"LABEL", TFieldType::ftString, 10, 0, false}});
    order.Append();
    order.FieldByName("ID").AsInteger(1);
    order.FieldByName("POSITION").AsInteger(7);
    order.FieldByName("LABEL").AsString("not a column");
    order.Post();

    db::ClientDataSet parcelas;
    Load(parcelas, 2);
    parcelas.First();
    parcelas.Delete();

    {
        db::TTransactionScope save(m_conn);
        order.ApplyUpdates(save, "ORDER", {"ID"});
        parcelas.ApplyUpdates(save, "PARCELAS", {"IDNF", "PARCELA"});
        // Not committed: the scope rolls both back.
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM \"ORDER\"").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PARCELAS WHERE IDNF = 2").AsInteger(), 1);
    {
        db::TTransactionScope save(m_conn);
        order.ApplyUpdates(save, "ORDER", {"ID"});
        parcelas.ApplyUpdates(save, "PARCELAS", {"IDNF", "PARCELA"});
        save.Commit();
    }
    order.MergeChangeLog();
    parcelas.MergeChangeLog();
    EXPECT_EQ(Scalar("SELECT \"POSITION\" FROM \"ORDER\" WHERE ID = 1").AsInteger(), 7);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM PARCELAS WHERE IDNF = 2").AsInteger(), 0);
}

INSTANTIATE_TEST_SUITE_P(db, ApplyTest, ::testing::Values(TMode::Embedded, TMode::Server), dbtest::ModeName);

} // namespace
