#include "platform/ui/DataSource.h"

#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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
    src.OnFieldChange([&](db::TClientField&) { ++handlerCalls; });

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
    src.AfterScroll([&](db::ClientDataSet&) { ++scrolls; });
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

} // namespace
