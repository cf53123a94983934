#include "platform/db/ClientDataSet.h"

#include "platform/db/tests/DbTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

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

TEST(dbReadOnlyField, RefusesWritesUntilUnlockedAndStartsFromItsDefinition)
{
    db::ClientDataSet ds;
    std::vector<db::TFieldDef> defs = ItemDefs();
    defs[1].ReadOnly = true; // DESCRICAO
    ds.CreateDataSet(defs);
    db::TClientField& codigo = ds.FieldByName("CODIGO");
    db::TClientField& descricao = ds.FieldByName("DESCRICAO");
    EXPECT_TRUE(descricao.ReadOnly());
    EXPECT_FALSE(codigo.ReadOnly());

    // The program fills a locked column by unlocking it for the write, as the screens do.
    descricao.ReadOnly(false);
    AddItem(ds, 10, "Arroz", Currency(1), Currency(2));
    descricao.ReadOnly(true);

    int changes = 0;
    ds.OnFieldChange([&](db::TClientField&) { ++changes; });
    ds.Edit();
    try {
        descricao.AsString("Feijão");
        ADD_FAILURE() << "a read-only field took a value";
    } catch (const db::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'DESCRICAO' cannot be modified");
    }
    EXPECT_THROW(descricao.Clear(), db::EDatabaseError);
    EXPECT_EQ(changes, 0) << "a refused write must not be heard as a change";
    codigo.AsInteger(11); // the other fields of the same row stay writable
    ds.Post();
    EXPECT_EQ(descricao.AsString(), "Arroz");
    EXPECT_EQ(codigo.AsInteger(), 11);

    // A new dataset starts again from its definitions.
    ds.CreateDataSet(ItemDefs());
    EXPECT_FALSE(ds.FieldByName("DESCRICAO").ReadOnly());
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

TEST_F(dbMemoryDataSet, ASavePointPutsBackTheRowsTheirChangeLogAndTheCurrentRow)
{
    m_ds.First();
    m_ds.Edit();
    m_ds.FieldByName("DESCRICAO").AsString("changed before");
    m_ds.Post();
    m_ds.SetRecNo(2);
    const auto ponto = m_ds.SavePoint();
    // Work over several rows that is then given up, with an edit still pending.
    m_ds.First();
    m_ds.Edit();
    m_ds.FieldByName("DESCRICAO").AsString("changed after");
    m_ds.Post();
    m_ds.SetRecNo(3);
    m_ds.Delete();
    AddItem(m_ds, 40, "new", Currency(1), Currency(1));
    m_ds.Edit();
    m_ds.FieldByName("DESCRICAO").AsString("pending");
    m_ds.RestoreSavePoint(*ponto);
    EXPECT_EQ(m_ds.State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(m_ds.RecNo(), 2);
    EXPECT_EQ(Codes(m_ds), "10 20 30 ");
    EXPECT_EQ(m_ds.ChangeCount(), 1) << "the change made before the save point stays in the log";
    m_ds.First();
    EXPECT_EQ(m_ds.FieldByName("DESCRICAO").AsString(), "changed before");
    m_ds.CancelUpdates();
    m_ds.First();
    EXPECT_EQ(m_ds.FieldByName("DESCRICAO").AsString(), "Arroz") << "its original value is kept too";
}

// ------------------------------------------------------------------------------------ listeners

const char* StateName(db::TDataSetState s)
{
    switch (s) {
    case db::TDataSetState::dsInactive: return "inactive";
    case db::TDataSetState::dsBrowse: return "browse";
    case db::TDataSetState::dsEdit: return "edit";
    case db::TDataSetState::dsInsert: return "insert";
    }
    return "?";
}

const char* ChangeName(db::TDataSetChange c)
{
    switch (c) {
    case db::TDataSetChange::dcOpened: return "opened";
    case db::TDataSetChange::dcClosed: return "closed";
    case db::TDataSetChange::dcFiltered: return "filtered";
    case db::TDataSetChange::dcSorted: return "sorted";
    case db::TDataSetChange::dcRowsChanged: return "rows";
    }
    return "?";
}

// Writes down every notice of the listeners it makes, in one line of text.
struct TEventLog {
    std::string text;
    void Add(const std::string& prefix, const std::string& what) { text += (text.empty() ? "" : " ") + prefix + what; }
    db::TDataSetEvents Events(std::string prefix = {})
    {
        return {
            .FieldChanged = [this, prefix](db::TClientField& f) { Add(prefix, "field:" + f.FieldName()); },
            .Scrolled = [this, prefix](db::ClientDataSet& ds) { Add(prefix, "scrolled:" + std::to_string(ds.RecNo())); },
            .StateChanged = [this, prefix](db::ClientDataSet& ds) { Add(prefix, std::string("state:") + StateName(ds.State())); },
            .DataSetChanged = [this, prefix](db::ClientDataSet&, db::TDataSetChange c) { Add(prefix, std::string("changed:") + ChangeName(c)); },
            .UpdateRecord = [this, prefix](db::ClientDataSet&) { Add(prefix, "update"); },
            .BeforePost = [this, prefix](db::ClientDataSet&) { Add(prefix, "before"); },
        };
    }
};

struct TNoticeCase {
    const char* what;
    std::function<void(db::ClientDataSet&)> act;
    const char* heard;
};

std::ostream& operator<<(std::ostream& os, const TNoticeCase& c) { return os << c.what; }

class NoticeTest : public dbMemoryDataSet, public ::testing::WithParamInterface<TNoticeCase> {};

TEST_P(NoticeTest, ListenerHearsEachChangeOnce)
{
    const TNoticeCase& c = GetParam();
    m_ds.First();
    TEventLog log;
    db::TSubscription hold = m_ds.Subscribe(log.Events());
    c.act(m_ds);
    EXPECT_EQ(log.text, c.heard) << c;
}

void Describe(db::ClientDataSet& ds, const char* text) { ds.FieldByName("DESCRICAO").AsString(text); }

const TNoticeCase kNoticeCases[] = {
    {"Edit", [](db::ClientDataSet& ds) { ds.Edit(); }, "state:edit"},
    {"Edit twice", [](db::ClientDataSet& ds) { ds.Edit(); ds.Edit(); }, "state:edit"},
    {"Post in browse", [](db::ClientDataSet& ds) { ds.Post(); }, ""},
    {"Edit, set, Post", [](db::ClientDataSet& ds) { ds.Edit(); Describe(ds, "x"); ds.Post(); },
     "state:edit field:DESCRICAO update before changed:rows state:browse"},
    {"Edit, Cancel", [](db::ClientDataSet& ds) { ds.Edit(); ds.Cancel(); }, "state:edit changed:rows state:browse"},
    {"Append, set, Post", [](db::ClientDataSet& ds) { ds.Append(); ds.FieldByName("CODIGO").AsInteger(40); ds.Post(); },
     "changed:rows state:insert field:CODIGO update before changed:rows state:browse"},
    {"Insert, Cancel", [](db::ClientDataSet& ds) { ds.Insert(); ds.Cancel(); }, "changed:rows state:insert changed:rows state:browse"},
    {"Next while editing posts first", [](db::ClientDataSet& ds) { ds.Edit(); ds.Next(); },
     "state:edit update before changed:rows state:browse scrolled:2"},
    {"Next past the end", [](db::ClientDataSet& ds) { ds.Last(); ds.Next(); }, "scrolled:3"},
    {"Delete", [](db::ClientDataSet& ds) { ds.Delete(); }, "changed:rows scrolled:1"},
    {"Delete while inserting drops the new row",
     [](db::ClientDataSet& ds) { ds.Append(); ds.Delete(); }, "changed:rows state:insert changed:rows state:browse"},
    {"Locate a row", [](db::ClientDataSet& ds) { ds.Locate("CODIGO", {Variant(30)}); }, "scrolled:3"},
    {"Locate nothing", [](db::ClientDataSet& ds) { ds.Locate("CODIGO", {Variant(31)}); }, ""},
    {"Filter", [](db::ClientDataSet& ds) { ds.SetFilter([](const db::TRecordView& r) { return r["CODIGO"].AsInteger() > 10; }); },
     "changed:filtered scrolled:1"},
    {"Sort", [](db::ClientDataSet& ds) { ds.SetIndexFieldNames("DESCRICAO"); }, "changed:sorted"},
    {"Close", [](db::ClientDataSet& ds) { ds.Close(); }, "changed:closed state:inactive"},
    {"Close twice", [](db::ClientDataSet& ds) { ds.Close(); ds.Close(); }, "changed:closed state:inactive"},
    {"Create again while open", [](db::ClientDataSet& ds) { ds.CreateDataSet(ItemDefs()); }, "changed:opened scrolled:0"},
    {"Create after Close", [](db::ClientDataSet& ds) { ds.Close(); ds.CreateDataSet(ItemDefs()); },
     "changed:closed state:inactive changed:opened state:browse scrolled:0"},
    {"Create with a repeated field", [](db::ClientDataSet& ds) {
         EXPECT_THROW(ds.CreateDataSet({{"A", TFieldType::ftInteger}, {"a", TFieldType::ftInteger}}), db::EDatabaseError);
         EXPECT_EQ(ds.RecordCount(), 3) << "the rows it had stay";
     }, ""},
    {"CancelUpdates", [](db::ClientDataSet& ds) { ds.Delete(); ds.CancelUpdates(); }, "changed:rows scrolled:1 changed:rows"},
    {"MergeChangeLog", [](db::ClientDataSet& ds) { ds.Delete(); ds.MergeChangeLog(); }, "changed:rows scrolled:1"},
};

INSTANTIATE_TEST_SUITE_P(db, NoticeTest, ::testing::ValuesIn(kNoticeCases));

TEST_F(dbMemoryDataSet, ManyListenersBesideTheSingleHandlers)
{
    TEventLog log;
    m_ds.AfterScroll([&](db::ClientDataSet&) { log.Add("", "afterscroll"); });
    db::TSubscription a = m_ds.Subscribe({.Scrolled = [&](db::ClientDataSet&) { log.Add("", "a"); }});
    // Setting the single handler again replaces it in its place, before listener a.
    m_ds.AfterScroll([&](db::ClientDataSet&) { log.Add("", "afterscroll2"); });
    {
        db::TSubscription b = m_ds.Subscribe({.Scrolled = [&](db::ClientDataSet&) { log.Add("", "b"); }});
        m_ds.First();
        EXPECT_EQ(log.text, "afterscroll2 a b");
    }
    log.text.clear();
    m_ds.Next();
    EXPECT_EQ(log.text, "afterscroll2 a") << "b's hold is gone";

    // A moved hold keeps the listener; the emptied one holds nothing.
    db::TSubscription moved = std::move(a);
    EXPECT_FALSE(a.Subscribed());
    EXPECT_TRUE(moved.Subscribed());
    m_ds.AfterScroll(nullptr);
    log.text.clear();
    m_ds.Next();
    EXPECT_EQ(log.text, "a");
    moved.Unsubscribe();
    log.text.clear();
    m_ds.First();
    EXPECT_EQ(log.text, "");

    // A hold may outlive its dataset.
    db::TSubscription late;
    {
        db::ClientDataSet gone;
        gone.CreateDataSet(ItemDefs());
        late = gone.Subscribe({.Scrolled = [&](db::ClientDataSet&) { log.Add("", "late"); }});
        EXPECT_TRUE(late.Subscribed());
    }
    EXPECT_FALSE(late.Subscribed());
}

TEST_F(dbMemoryDataSet, ListenersFindTheDataSetSettledWhenTold)
{
    // What a listener sees of the current row from inside each notice of a call.
    std::vector<std::string> seen;
    db::TSubscription hold = m_ds.Subscribe({
        .Scrolled = [&](db::ClientDataSet& ds) { seen.push_back("scrolled " + std::to_string(ds.RecNo()) + " " + ds.FieldByName("CODIGO").AsString()); },
        .DataSetChanged = [&](db::ClientDataSet& ds, db::TDataSetChange c) {
            seen.push_back(std::string(ChangeName(c)) + " " + std::to_string(ds.RecNo()) + "/" + std::to_string(ds.RecordCount()) + " " +
                           (ds.Active() ? ds.FieldByName("CODIGO").AsString() : std::string("-")));
        },
    });
    struct {
        const char* what;
        std::function<void(db::ClientDataSet&)> act;
        std::vector<std::string> seen;
    } cases[] = {
        {"filter", [](db::ClientDataSet& ds) { ds.SetFilter([](const db::TRecordView& r) { return r["CODIGO"].AsInteger() >= 20; }); },
         {"filtered 1/2 20", "scrolled 1 20"}},
        {"sort", [](db::ClientDataSet& ds) { ds.SetIndexFieldNames("DESCRICAO"); }, {"sorted 1/3 30"}},
        {"delete", [](db::ClientDataSet& ds) { ds.Delete(); }, {"rows 2/2 20", "scrolled 2 20"}},
        {"create again", [](db::ClientDataSet& ds) { ds.CreateDataSet(ItemDefs()); }, {"opened 0/0 ", "scrolled 0 "}},
        {"close", [](db::ClientDataSet& ds) { ds.Close(); }, {"closed 0/0 -"}},
    };
    for (const auto& c : cases) {
        SetUp();
        m_ds.SetFilter(nullptr);
        m_ds.SetIndexFieldNames("");
        m_ds.Last(); // on 30
        seen.clear();
        c.act(m_ds);
        EXPECT_EQ(seen, c.seen) << c.what;
    }
}

TEST_F(dbMemoryDataSet, ListenersLeavingOrFailingDoNotSilenceTheOthers)
{
    std::vector<std::string> heard;
    db::TSubscription first, second, third;
    first = m_ds.Subscribe({.Scrolled = [&](db::ClientDataSet&) {
        heard.push_back("first");
        second.Unsubscribe(); // leaves another listener from inside the notice
    }});
    second = m_ds.Subscribe({.Scrolled = [&](db::ClientDataSet&) { heard.push_back("second"); }});
    third = m_ds.Subscribe({
        .FieldChanged = [&](db::TClientField&) { throw Exception("field refused"); },
        .Scrolled = [&](db::ClientDataSet&) {
            heard.push_back("third");
            throw Exception("third failed");
        },
        .DataSetChanged = [&](db::ClientDataSet&, db::TDataSetChange) { throw Exception("changed failed"); },
    });
    db::TSubscription last = m_ds.Subscribe({
        .FieldChanged = [&](db::TClientField& f) { heard.push_back("last:" + f.FieldName()); },
        .Scrolled = [&](db::ClientDataSet&) { heard.push_back("last"); },
        .StateChanged = [&](db::ClientDataSet& ds) { heard.push_back(std::string("last:") + StateName(ds.State())); },
    });

    EXPECT_THROW(m_ds.SetRecNo(1), Exception);
    try {
        m_ds.Next();
        ADD_FAILURE() << "the failure of a listener reaches the caller";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "third failed");
    }
    EXPECT_EQ(m_ds.RecNo(), 2) << "the move itself is done";
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "last", "first", "third", "last"}));

    // A field's value is kept although a listener refused it; the listeners after it still hear.
    heard.clear();
    first.Unsubscribe();
    m_ds.Edit();
    EXPECT_THROW(m_ds.FieldByName("DESCRICAO").AsString("x"), Exception);
    EXPECT_EQ(m_ds.FieldByName("DESCRICAO").AsString(), "x");
    // Cancel cannot fail: the throwing listener is dropped, the others still hear.
    EXPECT_NO_THROW(m_ds.Cancel());
    EXPECT_EQ(heard, (std::vector<std::string>{"last:edit", "last:DESCRICAO", "last:browse"}));
    EXPECT_EQ(m_ds.FieldByName("DESCRICAO").AsString(), "feijão");
}

TEST_F(dbMemoryDataSet, PostAsksControlsFirstThenTheChecksAndAnyMayRefuse)
{
    std::vector<std::string> asked;
    // The screen's check was set before the control subscribed; the control still writes first.
    m_ds.BeforePost([&](db::ClientDataSet& ds) {
        asked.push_back("check");
        if (ds.FieldByName("DESCRICAO").AsString().empty()) throw Exception("Informe a descrição");
    });
    std::string pendingText = "typed in the edit";
    db::TSubscription control = m_ds.Subscribe({.UpdateRecord = [&](db::ClientDataSet& ds) {
        asked.push_back("control");
        ds.FieldByName("DESCRICAO").AsString(pendingText);
    }});
    db::TSubscription later = m_ds.Subscribe({.BeforePost = [&](db::ClientDataSet&) { asked.push_back("later"); }});

    m_ds.First();
    m_ds.Edit();
    m_ds.Post();
    EXPECT_EQ(asked, (std::vector<std::string>{"control", "check", "later"}));
    EXPECT_EQ(m_ds.FieldByName("DESCRICAO").AsString(), "typed in the edit");

    // Refused: the listeners after the check are not asked and the edit stays.
    asked.clear();
    pendingText.clear();
    m_ds.Edit();
    EXPECT_THROW(m_ds.Next(), Exception);
    EXPECT_EQ(asked, (std::vector<std::string>{"control", "check"}));
    EXPECT_EQ(m_ds.State(), db::TDataSetState::dsEdit);
    EXPECT_EQ(m_ds.RecNo(), 1);
    m_ds.Cancel();

    // A check that posts or moves from inside the post is refused, not run again without end.
    m_ds.BeforePost([&](db::ClientDataSet& ds) { ds.Next(); });
    pendingText = "again";
    m_ds.Edit();
    EXPECT_THROW(m_ds.Post(), db::EDatabaseError);
    EXPECT_EQ(m_ds.State(), db::TDataSetState::dsEdit);
    // A check that cancels: nothing is kept.
    m_ds.BeforePost([&](db::ClientDataSet& ds) { ds.Cancel(); });
    EXPECT_NO_THROW(m_ds.Post());
    EXPECT_EQ(m_ds.State(), db::TDataSetState::dsBrowse);
    EXPECT_EQ(m_ds.FieldByName("DESCRICAO").AsString(), "typed in the edit");
}

// --------------------------------------------------------------------------------- reading rows

TEST_F(dbMemoryDataSet, ValueAtReadsAnyRowWithoutMoving)
{
    int scrolls = 0;
    db::TSubscription hold = m_ds.Subscribe({.Scrolled = [&](db::ClientDataSet&) { ++scrolls; }});
    m_ds.Last();
    m_ds.Next(); // Eof
    scrolls = 0;
    struct {
        int recNo;
        const char* field;
        const char* value; // nullptr: throws
    } cases[] = {
        {1, "DESCRICAO", "Arroz"}, {3, "descricao", "Açúcar"}, {2, "VALORTOTAL", "8,99"},
        {0, "CODIGO", nullptr},    {4, "CODIGO", nullptr},      {1, "NOPE", nullptr},
    };
    for (const auto& c : cases) {
        if (c.value) EXPECT_EQ(m_ds.ValueAt(c.recNo, c.field).AsString(), c.value) << c.recNo << " " << c.field;
        else EXPECT_THROW(m_ds.ValueAt(c.recNo, c.field), db::EDatabaseError) << c.recNo << " " << c.field;
    }
    EXPECT_EQ(m_ds.ValueAt(2, 0).AsInteger(), 20);
    EXPECT_THROW(m_ds.ValueAt(1, 5), db::EDatabaseError);
    EXPECT_THROW(m_ds.ValueAt(1, -1), db::EDatabaseError);
    EXPECT_EQ(m_ds.RecNo(), 3);
    EXPECT_TRUE(m_ds.Eof());
    EXPECT_EQ(scrolls, 0);

    // The row being edited reads its edit buffer; a new row is not yet among the rows.
    m_ds.SetRecNo(2);
    m_ds.Edit();
    Describe(m_ds, "feijão preto");
    EXPECT_EQ(m_ds.ValueAt(2, "DESCRICAO").AsString(), "feijão preto");
    m_ds.Cancel();
    EXPECT_EQ(m_ds.ValueAt(2, "DESCRICAO").AsString(), "feijão");
    m_ds.Append();
    EXPECT_THROW(m_ds.ValueAt(4, "CODIGO"), db::EDatabaseError);
    m_ds.Cancel();

    // Under a filter the rows are the visible ones.
    m_ds.SetFilter([](const db::TRecordView& r) { return r["CODIGO"].AsInteger() != 20; });
    EXPECT_EQ(m_ds.ValueAt(2, "CODIGO").AsInteger(), 30);
    EXPECT_THROW(m_ds.ValueAt(3, "CODIGO"), db::EDatabaseError);
}

// ---------------------------------------------------------------------------------- sort order

std::vector<db::TFieldDef> PeopleDefs()
{
    return {{"CODIGO", TFieldType::ftInteger}, {"NOME", TFieldType::ftString, 40}, {"VALOR", TFieldType::ftBCD, 0, 2},
            {"DATA", TFieldType::ftDate}};
}

void AddPerson(db::ClientDataSet& ds, int code, Variant name, Variant value, Variant date)
{
    ds.Append();
    ds.FieldByName("CODIGO").AsInteger(code);
    ds.FieldByName("NOME").SetValue(name);
    ds.FieldByName("VALOR").SetValue(value);
    ds.FieldByName("DATA").SetValue(date);
    ds.Post();
}

class dbSortedDataSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ds.CreateDataSet(PeopleDefs());
        AddPerson(m_ds, 1, "banana", Currency(10), Variant::Date(EncodeDate(2024, 3, 1)));
        AddPerson(m_ds, 2, "Ábaco", Currency(-5), Variant());
        AddPerson(m_ds, 3, "abacate", Currency::FromRaw(95000), Variant::Date(EncodeDate(2024, 1, 15)));
        AddPerson(m_ds, 4, Variant(), Currency(100), Variant::Date(EncodeDate(2024, 3, 1)));
        AddPerson(m_ds, 5, "BANANA", Currency(10), Variant::Date(EncodeDate(2023, 12, 31)));
        AddPerson(m_ds, 6, "Zebra", Variant(), Variant::Date(EncodeDate(2024, 2, 1)));
        AddPerson(m_ds, 7, "ábaco", Currency(2), Variant::Date(EncodeDate(2024, 1, 15)));
        m_ds.MergeChangeLog();
    }
    db::ClientDataSet m_ds;
};

struct TSortCase {
    const char* fields;
    const char* codes;
};

std::ostream& operator<<(std::ostream& os, const TSortCase& c) { return os << '"' << c.fields << '"'; }

class SortTest : public dbSortedDataSet, public ::testing::WithParamInterface<TSortCase> {};

TEST_P(SortTest, OrdersTheVisibleRows)
{
    const TSortCase& c = GetParam();
    m_ds.SetIndexFieldNames(c.fields);
    EXPECT_EQ(m_ds.IndexFieldNames(), c.fields);
    EXPECT_EQ(Codes(m_ds), c.codes) << c;
    std::string byValueAt;
    for (int r = 1; r <= m_ds.RecordCount(); ++r) byValueAt += std::to_string(m_ds.ValueAt(r, "CODIGO").AsInteger()) + ' ';
    EXPECT_EQ(byValueAt, c.codes) << c;
}

const TSortCase kSortCases[] = {
    {"", "1 2 3 4 5 6 7 "},
    {"CODIGO", "1 2 3 4 5 6 7 "},
    // Null first; letters without accents or case, then accents, then case.
    {"NOME", "4 3 2 7 5 1 6 "},
    // Numbers by value (not "10" < "100" < "9,5"); equal values keep the order they were added.
    {"VALOR", "6 2 7 3 1 5 4 "},
    {"DATA;NOME", "2 5 3 7 6 4 1 "},
    {"valor;codigo", "6 2 7 3 1 5 4 "},
    {" NOME ; CODIGO ", "4 3 2 7 5 1 6 "},
};

INSTANTIATE_TEST_SUITE_P(db, SortTest, ::testing::ValuesIn(kSortCases));

TEST_F(dbSortedDataSet, TheCurrentRowStaysAndChangedRowsTakeTheirPlace)
{
    m_ds.SetRecNo(6); // Zebra
    m_ds.SetIndexFieldNames("NOME");
    EXPECT_EQ(m_ds.FieldByName("CODIGO").AsInteger(), 6);
    EXPECT_EQ(m_ds.RecNo(), 7);
    // Locate finds the first row in the sort order.
    ASSERT_TRUE(m_ds.Locate("VALOR", {Variant(Currency(10))}));
    EXPECT_EQ(m_ds.FieldByName("CODIGO").AsInteger(), 5);

    // A row whose name changes moves to its place and stays current.
    m_ds.Edit();
    m_ds.FieldByName("NOME").AsString("aardvark");
    m_ds.Post();
    EXPECT_EQ(m_ds.RecNo(), 2);
    EXPECT_EQ(m_ds.FieldByName("CODIGO").AsInteger(), 5);
    // New rows, appended or inserted, go to their place when posted.
    AddPerson(m_ds, 8, "Maria", Variant(), Variant());
    EXPECT_EQ(m_ds.RecNo(), 7);
    m_ds.First();
    m_ds.Insert();
    m_ds.FieldByName("CODIGO").AsInteger(9);
    m_ds.FieldByName("NOME").AsString("zz");
    m_ds.Post();
    EXPECT_EQ(m_ds.RecNo(), 9);
    EXPECT_EQ(Codes(m_ds), "4 5 3 2 7 1 8 6 9 ");
    // Deleting keeps the order; the row after the deleted one becomes current.
    m_ds.SetRecNo(3);
    m_ds.Delete();
    EXPECT_EQ(m_ds.FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(Codes(m_ds), "4 5 2 7 1 8 6 9 ");

    // With a filter, the visible rows keep the order.
    m_ds.SetFilter([](const db::TRecordView& r) { return !r["VALOR"].IsNull(); });
    EXPECT_EQ(Codes(m_ds), "4 5 2 7 1 ");
    m_ds.SetIndexFieldNames("");
    EXPECT_EQ(Codes(m_ds), "1 2 4 5 7 ");
    EXPECT_EQ(m_ds.ChangeCount(), 4);
}

TEST_F(dbSortedDataSet, UnknownFieldsAreRefusedAndTheOrderKeptAcrossOpenings)
{
    m_ds.SetIndexFieldNames("VALOR");
    EXPECT_THROW(m_ds.SetIndexFieldNames("NOME;NOPE"), db::EDatabaseError);
    EXPECT_EQ(m_ds.IndexFieldNames(), "VALOR");
    EXPECT_EQ(Codes(m_ds), "6 2 7 3 1 5 4 ");

    // Kept across Close for the next opening, and checked against its fields.
    m_ds.Close();
    EXPECT_EQ(m_ds.IndexFieldNames(), "VALOR");
    m_ds.CreateDataSet(PeopleDefs());
    AddPerson(m_ds, 1, "b", Currency(3), Variant());
    AddPerson(m_ds, 2, "a", Currency(1), Variant());
    EXPECT_EQ(Codes(m_ds), "2 1 ");
    EXPECT_THROW(m_ds.CreateDataSet({{"ID", TFieldType::ftInteger}}), db::EDatabaseError);
    EXPECT_EQ(Codes(m_ds), "2 1 ") << "a refused opening leaves the dataset as it was";
    m_ds.Close();
    m_ds.SetIndexFieldNames("ID");
    m_ds.CreateDataSet({{"ID", TFieldType::ftInteger}});
    EXPECT_EQ(m_ds.IndexFieldNames(), "ID");
}

TEST(dbSortedRows, ManyRowsAddedOutOfOrderStayOrderedAndStable)
{
    db::ClientDataSet ds;
    ds.CreateDataSet({{"K", TFieldType::ftInteger}, {"SEQ", TFieldType::ftInteger}});
    ds.SetIndexFieldNames("K");
    unsigned x = 12345;
    for (int i = 0; i < 3000; ++i) {
        x = x * 1103515245u + 12345u;
        (i % 2 ? static_cast<void>(ds.Append()) : ds.Insert());
        ds.FieldByName("K").AsInteger(static_cast<int>((x >> 16) % 200));
        ds.FieldByName("SEQ").AsInteger(i);
        ds.Post();
    }
    ASSERT_EQ(ds.RecordCount(), 3000);
    // Equal keys keep the order of the rows underneath: appended after, inserted before the
    // current row. Read the underlying order back by dropping the sort.
    std::vector<int> underlying;
    ds.SetIndexFieldNames("");
    for (int r = 1; r <= ds.RecordCount(); ++r) underlying.push_back(ds.ValueAt(r, "SEQ").AsInteger());
    std::vector<int> position(3000);
    for (size_t p = 0; p < underlying.size(); ++p) position[static_cast<size_t>(underlying[p])] = static_cast<int>(p);
    ds.SetIndexFieldNames("K");
    for (int r = 2; r <= ds.RecordCount(); ++r) {
        const int k0 = ds.ValueAt(r - 1, "K").AsInteger(), k1 = ds.ValueAt(r, "K").AsInteger();
        ASSERT_LE(k0, k1) << "row " << r;
        if (k0 == k1) {
            ASSERT_LT(position[static_cast<size_t>(ds.ValueAt(r - 1, "SEQ").AsInteger())],
                      position[static_cast<size_t>(ds.ValueAt(r, "SEQ").AsInteger())])
                << "row " << r;
        }
    }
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

TEST_P(ApplyTest, ATableWhoseNameIsNoIdentifierIsWrittenWhenTheDatabaseHasIt)
{
    dbtest::Exec(m_conn, "INSERT INTO \"SUB-ITEMS\" VALUES (1, 'ONE')");
    dbtest::Exec(m_conn, "INSERT INTO \"SUB-ITEMS\" VALUES (2, 'TWO')");
    auto load = [&](db::ClientDataSet& ds) {
        db::Query q(m_conn);
        q.SQL("SELECT * FROM \"SUB-ITEMS\" ORDER BY ID");
        ds.Open(q);
    };
    auto table = [&] {
        db::Query q(m_conn);
        q.SQL("SELECT LIST(ID || '=' || NAME, ',') FROM (SELECT * FROM \"SUB-ITEMS\" ORDER BY ID)");
        q.Open();
        return q.Fields(0).AsString();
    };

    // Names that are not the stored name of a table, or could carry more than a name: refused
    // before anything is written, the change log kept.
    const char* refused[] = {"sub-items", "SUB-ITEMS ", " SUB-ITEMS", "SUB ITEMS", "NO-SUCH-TABLE", "",
                             "SUB-ITEMS\" (ID) VALUES (9); --", "PARCELAS\"; DELETE FROM \"SUB-ITEMS",
                             "SUB-ITEMS\n"};
    for (const char* name : refused) {
        db::ClientDataSet ds;
        load(ds);
        ds.First();
        ds.Delete();
        EXPECT_THROW(ds.ApplyUpdates(m_conn, name, {"ID"}), db::EDatabaseError) << "[" << name << "]";
        EXPECT_EQ(ds.ChangeCount(), 1) << "[" << name << "]";
        EXPECT_EQ(table(), "1=ONE,2=TWO") << "[" << name << "]";
    }

    // The name as the metadata stores it takes inserts, changes and deletions.
    db::ClientDataSet ds;
    load(ds);
    ds.First();
    ds.Delete();
    ds.Edit();
    ds.FieldByName("NAME").AsString("DOIS");
    ds.Post();
    ds.Append();
    ds.FieldByName("ID").AsInteger(3);
    ds.FieldByName("NAME").AsString("TRES");
    ds.Post();
    ds.ApplyUpdates(m_conn, "SUB-ITEMS", {"ID"});
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(table(), "2=DOIS,3=TRES");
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
