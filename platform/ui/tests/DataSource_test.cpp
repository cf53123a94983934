#include "platform/ui/DataSource.h"

#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A link that writes down what it heard.
class TRecorder : public ui::TDataLink {
public:
    using ui::TDataLink::TDataLink;
    void DataEvent(ui::TDataEvent event, db::TClientField* field) override
    {
        Events.push_back(event);
        if (field) Fields.push_back(field->FieldName());
    }
    std::vector<ui::TDataEvent> Events;
    std::vector<std::string> Fields;
};

void Fill(db::ClientDataSet& ds, std::initializer_list<std::pair<int, const char*>> rows)
{
    ds.CreateDataSet({{"ID", db::TFieldType::ftInteger}, {"NOME", db::TFieldType::ftString, 40}});
    for (const auto& [id, name] : rows) {
        ds.Append();
        ds.FieldByName("ID").AsInteger(id);
        ds.FieldByName("NOME").AsString(name);
        ds.Post();
    }
    ds.First();
}

TEST(DataSource, EveryLinkAndHandlerHearsOfChanges)
{
    db::ClientDataSet ds;
    Fill(ds, {{1, "ANA"}, {2, "BIA"}});
    ui::TDataSource src(ds);
    TRecorder a(&src), b(&src);
    int handlerCalls = 0;
    ds.OnFieldChange([&](db::TClientField&) { ++handlerCalls; }); // the screen's own handler, on the dataset

    src.Edit();
    ds.FieldByName("NOME").AsString("ANE");
    src.Next();
    for (TRecorder* r : {&a, &b}) {
        EXPECT_EQ(r->Fields, std::vector<std::string>{"NOME"});
        EXPECT_NE(std::find(r->Events.begin(), r->Events.end(), ui::TDataEvent::deUpdateRecord), r->Events.end());
        EXPECT_EQ(r->Events.back(), ui::TDataEvent::deScrolled);
    }
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(ds.RecNo(), 2);
    ds.First();
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), "ANE");
}

TEST(DataSource, ValueAtReadsAnyRowWithoutMovingTheDataset)
{
    db::ClientDataSet ds;
    Fill(ds, {{1, "ANA"}, {2, "BIA"}, {3, "CAU"}});
    ui::TDataSource src(ds);
    int scrolls = 0;
    ds.AfterScroll([&](db::ClientDataSet&) { ++scrolls; });
    ds.Last(); // at the end, Eof set
    scrolls = 0;
    EXPECT_EQ(src.ValueAt(1, 1).AsString(), "ANA");
    EXPECT_EQ(src.ValueAt(2, 1).AsString(), "BIA");
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(scrolls, 0);

    // While editing, the current row reads the edit buffer and the others the copy.
    src.SetRecNo(2);
    src.Edit();
    ds.FieldByName("NOME").AsString("BEA");
    EXPECT_EQ(src.ValueAt(2, 1).AsString(), "BEA");
    EXPECT_EQ(src.ValueAt(3, 1).AsString(), "CAU");
    // A new row is shown last while it is typed.
    src.Append();
    EXPECT_EQ(src.RowCount(), 4);
    ds.FieldByName("NOME").AsString("DUD");
    EXPECT_EQ(src.ValueAt(4, 1).AsString(), "DUD");
    EXPECT_EQ(src.ValueAt(2, 1).AsString(), "BEA");
    src.Cancel();
    EXPECT_EQ(src.RowCount(), 3);
    EXPECT_THROW(src.ValueAt(4, 1), db::EDatabaseError);
}

std::string EventText(const std::vector<ui::TDataEvent>& events)
{
    static const char* const kNames[] = {"changed", "record", "scrolled", "state", "update"};
    std::string s;
    for (ui::TDataEvent e : events) s += (s.empty() ? "" : " ") + std::string(kNames[static_cast<int>(e)]);
    return s;
}

TEST(DataSource, ControlsHearOfChangesMadeOnTheDataSetItself)
{
    struct {
        const char* what;
        std::function<void(db::ClientDataSet&)> act;
        const char* heard;
    } cases[] = {
        {"Edit and set a field", [](db::ClientDataSet& ds) { ds.Edit(); ds.FieldByName("NOME").AsString("X"); }, "state record"},
        {"Post", [](db::ClientDataSet& ds) { ds.Edit(); ds.Post(); }, "state update changed state"},
        {"Append", [](db::ClientDataSet& ds) { ds.Append(); }, "changed state"},
        {"Cancel", [](db::ClientDataSet& ds) { ds.Edit(); ds.Cancel(); }, "state changed state"},
        {"Next", [](db::ClientDataSet& ds) { ds.Next(); }, "scrolled"},
        {"Delete", [](db::ClientDataSet& ds) { ds.Delete(); }, "changed scrolled"},
        {"Filter", [](db::ClientDataSet& ds) { ds.SetFilter([](const db::TRecordView& r) { return r["ID"].AsInteger() > 1; }); },
         "changed scrolled"},
        {"Sort", [](db::ClientDataSet& ds) { ds.SetIndexFieldNames("NOME"); }, "changed"},
        {"Close", [](db::ClientDataSet& ds) { ds.Close(); }, "changed state"},
        {"Open again", [](db::ClientDataSet& ds) { Fill(ds, {{7, "ZE"}}); }, "changed scrolled changed state record record update changed state scrolled"},
    };
    for (const auto& c : cases) {
        db::ClientDataSet ds;
        Fill(ds, {{1, "ANA"}, {2, "BIA"}});
        ui::TDataSource src(ds);
        TRecorder link(&src);
        c.act(ds);
        EXPECT_EQ(EventText(link.Events), c.heard) << c.what;
    }
}

TEST(DataSource, ScreenHandlersOnTheDataSetStayAndSeeWhatControlsHeld)
{
    db::ClientDataSet ds;
    Fill(ds, {{1, "ANA"}, {2, "BIA"}});
    std::vector<std::string> checked;
    // The screen's check was set before any data source: data sources leave it in place.
    ds.BeforePost([&](db::ClientDataSet& d) {
        checked.push_back(d.FieldByName("NOME").AsString());
        if (d.FieldByName("NOME").AsString().empty()) throw Exception("Informe o nome");
    });
    // A control holding text it has not written yet writes it when asked, as an edit does.
    class TPending : public TRecorder {
    public:
        using TRecorder::TRecorder;
        std::string Text;
        void DataEvent(ui::TDataEvent event, db::TClientField* field) override
        {
            TRecorder::DataEvent(event, field);
            if (event == ui::TDataEvent::deUpdateRecord && !Text.empty()) DataSet()->FieldByName("NOME").AsString(std::exchange(Text, ""));
        }
    };
    auto first = std::make_unique<ui::TDataSource>(ds);
    ui::TDataSource second(ds);
    TPending edit(first.get());
    TRecorder grid(&second);

    ds.Edit();
    edit.Text = "ANE";
    ds.Next(); // moving posts: the pending text is written before the check
    EXPECT_EQ(checked, std::vector<std::string>{"ANE"});
    EXPECT_EQ(ds.ValueAt(1, "NOME").AsString(), "ANE");
    EXPECT_EQ(grid.Fields, std::vector<std::string>{"NOME"}) << "the second source's control heard the field";

    ds.Edit();
    ds.FieldByName("NOME").AsString("");
    EXPECT_THROW(second.Post(), Exception);
    EXPECT_EQ(ds.State(), db::TDataSetState::dsEdit);
    ds.Cancel();

    // Without the first source its control is detached; the dataset and the check go on.
    first.reset();
    EXPECT_EQ(edit.DataSource(), nullptr);
    const size_t heard = edit.Events.size();
    ds.Edit();
    ds.Post();
    EXPECT_EQ(edit.Events.size(), heard);
    EXPECT_EQ(checked.size(), 3u);
    EXPECT_EQ(grid.Events.back(), ui::TDataEvent::deStateChanged);
}

} // namespace
