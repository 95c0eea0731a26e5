// The list of the window's runs: its rows as a load leaves the model, the users a worker reads for
// them, its sorts and its copy.
#include "CommandTesting.h"
#include "VXQuery/app/RunList.h"
#include "VXQuery/app/RunListUsers.h"
#include "support/StoreBuilder.h"

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<std::int32_t>;

class RunListTest : public CommandTest {
  protected:
    // Four runs of the window from 12:00, two of them created at the same second.
    void FillStore() {
        StoreBuilder store(TestStorePath());
        store.AddUser("HOST\\alice");
        store.AddUser("HOST\\bob");
        store.AddPath("C:\\Tools\\edit.exe");
        store.AddPath("C:\\Tools\\calc.exe");
        store.AddRun({5, "2013-04-29 12:10:00", "2013-04-29 12:20:00", 1, 1});
        store.AddRun({3, "2013-04-29 12:10:00", "2013-04-29 12:11:00", 2, 2});
        store.AddRun({4, "2013-04-29 11:55:00", "2013-04-29 12:05:00", 2, 9});
        store.AddRun({7, "2013-04-29 12:12:00", "2013-04-29 13:40:00", 1, 1});
        inspector.files["C:\\Tools\\edit.exe"].product = "Editor";
        inspector.files["C:\\Tools\\calc.exe"];
    }

    std::string AllRows() const {
        std::vector<std::size_t> rows;
        for (std::size_t row = 0; row < list.Size(); ++row) {
            rows.push_back(row);
        }
        return list.CopyText(rows);
    }

    Ids Order() const {
        Ids ids;
        for (std::size_t row = 0; row < list.Size(); ++row) {
            ids.push_back(list.RunAt(row));
        }
        return ids;
    }

    // The users of the listed runs, read on the fake's worker for the list as it is now.
    void ReadUsers() {
        const unsigned generation = list.Generation();
        ASSERT_TRUE(ReadListUsers(context, list.RunIds(), [this, generation](auto users) {
            list.SetUsers(generation, std::move(users));
        }));
    }

    RunList list;
};

// The rows are the loaded runs in creation order (ties by ID) with the executables the load
// decorated them with; the users come later from a worker, and not at all when another load has
// rebuilt the list before they arrive.
TEST_F(RunListTest, RowsOfTheLoadedWindowAndTheUsersOfTheirLoad) {
    FillStore();
    Query("2013-04-29 12:00");
    DeliverCompletions();
    list.Rebuild(state.timeline.layout);
    const std::string header = "Start\tEnd\tDuration\tFile\tProduct\tUser\tPath\r\n";
    EXPECT_EQ(AllRows(),
              header +
                  "2013-04-29 11:55:00\t2013-04-29 12:05:00\t00:10:00\tcalc.exe\t\t\t"
                  "C:\\Tools\\calc.exe\r\n"
                  "2013-04-29 12:10:00\t2013-04-29 12:11:00\t00:01:00\tcalc.exe\t\t\t"
                  "C:\\Tools\\calc.exe\r\n"
                  "2013-04-29 12:10:00\t2013-04-29 12:20:00\t00:10:00\tedit.exe\tEditor\t\t"
                  "C:\\Tools\\edit.exe\r\n"
                  "2013-04-29 12:12:00\t2013-04-29 13:40:00\t01:28:00\tedit.exe\tEditor\t\t"
                  "C:\\Tools\\edit.exe\r\n");

    ReadUsers();
    DeliverCompletions();
    EXPECT_EQ(list.CopyText({1, 2}),
              header +
                  "2013-04-29 12:10:00\t2013-04-29 12:11:00\t00:01:00\tcalc.exe\t\tHOST\\bob\t"
                  "C:\\Tools\\calc.exe\r\n"
                  "2013-04-29 12:10:00\t2013-04-29 12:20:00\t00:10:00\tedit.exe\tEditor\t"
                  "HOST\\alice\tC:\\Tools\\edit.exe\r\n");
    EXPECT_EQ(list.Cell(0, RunColumn::User), "");  // its user row is gone

    ReadUsers();
    list.Rebuild(state.timeline.layout);
    DeliverCompletions();
    EXPECT_EQ(list.Cell(1, RunColumn::User), "");
    EXPECT_EQ(list.CopyText({}), header);
}

// A column sorts ascending, then descending; equal cells keep creation order both ways, and the
// sort outlives a rebuild. Times the store gave unreadably come after every readable one.
TEST_F(RunListTest, SortsByAColumnBothWaysStably) {
    FillStore();
    Query("2013-04-29 12:00");
    DeliverCompletions();
    list.Rebuild(state.timeline.layout);
    ReadUsers();
    DeliverCompletions();
    const struct {
        RunColumn column;
        Ids ascending;
        Ids descending;
    } cases[] = {
        {RunColumn::Start, {4, 3, 5, 7}, {7, 3, 5, 4}},
        {RunColumn::End, {4, 3, 5, 7}, {7, 5, 3, 4}},
        {RunColumn::Duration, {3, 4, 5, 7}, {7, 4, 5, 3}},
        {RunColumn::File, {4, 3, 5, 7}, {5, 7, 4, 3}},
        {RunColumn::Product, {4, 3, 5, 7}, {5, 7, 4, 3}},
        {RunColumn::User, {4, 5, 7, 3}, {3, 5, 7, 4}},
        {RunColumn::Path, {4, 3, 5, 7}, {5, 7, 4, 3}},
    };
    for (const auto& sorted : cases) {
        SCOPED_TRACE(RunColumnTitle(sorted.column));
        list.SortBy(sorted.column);
        EXPECT_EQ(Order(), sorted.ascending);
        EXPECT_FALSE(list.Descending());
        list.SortBy(sorted.column);
        EXPECT_EQ(Order(), sorted.descending);
        EXPECT_TRUE(list.Descending());
        EXPECT_EQ(list.RowOf(sorted.descending[2]), 2u);
    }
    EXPECT_EQ(list.RowOf(99), std::nullopt);

    list.Rebuild(state.timeline.layout);
    EXPECT_EQ(list.SortColumn(), RunColumn::Path);
    EXPECT_EQ(Order(), (Ids{5, 7, 4, 3}));

    TimelineLayout bare;
    ProcessWindow& odd = bare.processWindow;
    odd.runMap[1] = {At("2013-04-29 12:00:00"), At("2013-04-29 12:30:00"), 1};
    odd.runMap[2] = {Time(), At("2013-04-29 12:05:00"), 2};
    odd.runMap[3] = {At("2013-04-29 12:01:00"), Time(), 3};
    list.Rebuild(bare);
    EXPECT_EQ(Order(), (Ids{1, 3, 2}));
    list.SortBy(RunColumn::End);
    EXPECT_EQ(Order(), (Ids{2, 1, 3}));
    EXPECT_EQ(list.Cell(0, RunColumn::Start), "");
    EXPECT_EQ(list.Cell(0, RunColumn::Duration), "");
    EXPECT_EQ(list.Cell(0, RunColumn::End), "2013-04-29 12:05:00");
}

// A copy pastes into a spreadsheet cell for cell: a cell holding a tab, a quote or a line break is
// quoted, and a text from outside the program (file, product, user, path) that a spreadsheet would
// take for a formula pastes as text. A duration is the program's own number, negative ones too.
TEST_F(RunListTest, ACopyPastesIntoASpreadsheetCellForCell) {
    const struct {
        const char* path;
        const char* product;
        const char* user;
        const char* end;
        const char* copied;  // the row after its start
    } cases[] = {
        {"C:\\Tools\\edit.exe", "Editor", "HOST\\ann", "12:05:00",
         "2013-04-29 12:05:00\t00:05:00\tedit.exe\tEditor\tHOST\\ann\tC:\\Tools\\edit.exe"},
        {"C:\\a\tb\\x.exe", "Tab\there", "say \"hi\"", "12:05:00",
         "2013-04-29 12:05:00\t00:05:00\tx.exe\t\"Tab\there\"\t\"say \"\"hi\"\"\"\t"
         "\"C:\\a\tb\\x.exe\""},
        {"C:\\x.exe", "two\r\nlines", "cr\r", "12:05:00",
         "2013-04-29 12:05:00\t00:05:00\tx.exe\t\"two\r\nlines\"\t\"cr\r\"\tC:\\x.exe"},
        {"C:\\=calc.exe", "=HYPERLINK(\"http://x\",\"y\")", "@SUM(A1)", "12:05:00",
         "2013-04-29 12:05:00\t00:05:00\t'=calc.exe\t\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"\t"
         "'@SUM(A1)\tC:\\=calc.exe"},
        {"+x.exe", "-1", " =1+1", "12:05:00",
         "2013-04-29 12:05:00\t00:05:00\t'+x.exe\t'-1\t' =1+1\t'+x.exe"},
        {"C:\\x.exe", "\t=1", "1-2=3", "12:05:00",
         "2013-04-29 12:05:00\t00:05:00\tx.exe\t\"'\t=1\"\t1-2=3\tC:\\x.exe"},
        {"C:\\x.exe", "Early", "", "11:55:00",
         "2013-04-29 11:55:00\t-00:05:00\tx.exe\tEarly\t\tC:\\x.exe"},
    };
    const std::string header = "Start\tEnd\tDuration\tFile\tProduct\tUser\tPath\r\n";
    for (const auto& c : cases) {
        TimelineLayout layout;
        ProcessWindow& window = layout.processWindow;
        window.runMap[1] = {At("2013-04-29 12:00:00"),
                            At((std::string("2013-04-29 ") + c.end).c_str()), 1};
        window.pathKeyMap[1] = 1;
        layout.pathByProcess[1] = c.path;
        layout.productNameByPath[1] = c.product;
        list.Rebuild(layout);
        list.SetUsers(list.Generation(), {{1, c.user}});
        EXPECT_EQ(list.CopyText({0}), header + "2013-04-29 12:00:00\t" + c.copied + "\r\n");
    }
}

}  // namespace
