// The look at the store's pages: every row a write touched lies in a range it names, and little
// else, whatever the journal mode and the engine's secure deletion; the log's frames are named a
// look later, and a checkpoint names nothing; another file, or none, tells nothing; and the rowids
// of a page are read only where its bytes hold together.
#include "support/StoreBuilder.h"
#include "support/TestEnvironment.h"
#include "VXQuery/store/PageWatch.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

using Ranges = std::vector<RowIdRange>;

bool Names(const Ranges& ranges, std::int64_t rowid) {
    for (const RowIdRange& range : ranges) {
        if (range.first <= rowid && rowid <= range.last) {
            return true;
        }
    }
    return false;
}

std::int64_t Width(const Ranges& ranges) {
    std::int64_t width = 0;
    for (const RowIdRange& range : ranges) {
        width += range.last - range.first + 1;
    }
    return width;
}

void AddRuns(StoreBuilder& store, int count) {
    store.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(count) +
        ") INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) SELECT i, "
        "2456411.5 + i / 86400.0, 2456411.5 + (i + 30) / 86400.0, 7, 1, 1 FROM n;");
}

class PageWatchTest : public StoreTest {
  protected:
    PageWatch watch;
};

TEST_F(PageWatchTest, AWriteAnywhereIsNamedAndLittleElse) {
    StoreBuilder store(TestStorePath());
    AddRuns(store, 5000);
    EXPECT_FALSE(watch.Look(TestStorePath())) << "the first look is where later looks start";
    EXPECT_EQ(watch.Look(TestStorePath()), Ranges{});
    const struct {
        const char* write;
        std::int64_t rowid;
        bool narrow = true;  // the page of the greatest rowid holds rows up to it
    } writes[] = {
        {"UPDATE Process SET Destruction=Destruction+0.5 WHERE rowid=2500;", 2500},
        {"UPDATE Process SET CRC=8 WHERE rowid=4999;", 4999},
        {"DELETE FROM Process WHERE rowid=100;", 100},
        {"INSERT INTO Process(rowid, ID) VALUES(7000, 7000);", 7000},
        {"INSERT INTO Process(rowid, ID) VALUES(-5, -5);", -5},
        {"INSERT INTO Process(rowid, ID) VALUES(9223372036854775807, 1);", INT64_MAX, false},
        {"UPDATE Process SET CRC=9 WHERE rowid=9223372036854775807;", INT64_MAX, false},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.write);
        store.Execute(write.write);
        const std::optional<Ranges> changed = watch.Look(TestStorePath());
        ASSERT_TRUE(changed);
        EXPECT_TRUE(Names(*changed, write.rowid));
        if (write.narrow) {
            EXPECT_LT(Width(*changed), 3000) << "a write names its pages, not the table";
        }
    }
    EXPECT_EQ(watch.Look(TestStorePath()), Ranges{});
}

TEST_F(PageWatchTest, TheLogsFramesAreNamedOneLookLater) {
    StoreBuilder store(TestStorePath());
    AddRuns(store, 5000);
    store.UseWriteAheadLog();
    watch.Look(TestStorePath());
    store.Execute("UPDATE Process SET Destruction=Destruction+0.5 WHERE rowid=2500;");
    const std::optional<Ranges> first = watch.Look(TestStorePath());
    const std::optional<Ranges> second = watch.Look(TestStorePath());
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_FALSE(Names(*first, 2500));
    EXPECT_TRUE(Names(*second, 2500));
}

// The rowids of the page of table rows that holds rowid, read off the store file.
RowIdRange PageHolding(const std::string& path, std::int64_t rowid) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t pageSize = (std::size_t{at[16]} << 8) | at[17];
    for (std::size_t page = pageSize; page + pageSize <= bytes.size(); page += pageSize) {
        const std::optional<RowIdRange> rows = RowIdsOfPage(at + page, pageSize, pageSize, false);
        if (rows && rows->first <= rowid && rowid <= rows->last) {
            return *rows;
        }
    }
    throw std::runtime_error("no page holds rowid " + std::to_string(rowid));
}

// A row deleted is named however the engine deletes it: its page rewritten, or freed and left in
// the file as it was (secure deletion off, a list of free pages already there), or replaced by a
// frame of the log, which shows the page's rows before it as well as after. The log's frames are
// named a look later, so two looks are taken together.
TEST_F(PageWatchTest, EveryDeletedRowIsNamedWhateverTheJournalAndSecureDeletion) {
    const struct {
        const char* deletion;
        std::int64_t rowid;  // 0: the last row of the page holding rowid 2500
    } deletions[] = {
        {"DELETE FROM Process;", 2500},
        {"DELETE FROM Process WHERE rowid>1;", 4000},
        {"DELETE FROM Process WHERE rowid BETWEEN 2000 AND 3000;", 2500},
        {nullptr, 0},
    };
    for (const bool log : {false, true}) {
        for (const int secureDelete : {0, 1}) {
            for (const auto& deletion : deletions) {
                std::filesystem::remove(TestStorePath());
                std::filesystem::remove(TestStorePath() + "-wal");
                StoreBuilder store(TestStorePath());
                AddRuns(store, 5000);
                store.Execute(
                    "CREATE TABLE Filler(X); INSERT INTO Filler SELECT randomblob(1500) FROM "
                    "Process LIMIT 40; DROP TABLE Filler;");
                const std::int64_t rowid =
                    deletion.rowid != 0 ? deletion.rowid : PageHolding(TestStorePath(), 2500).last;
                const std::string sql =
                    deletion.deletion != nullptr
                        ? deletion.deletion
                        : "DELETE FROM Process WHERE rowid=" + std::to_string(rowid) + ";";
                SCOPED_TRACE(std::string(log ? "log, " : "") + "secure_delete " +
                             std::to_string(secureDelete) + ": " + sql);
                if (log) {
                    store.UseWriteAheadLog();
                }
                store.Execute("PRAGMA secure_delete=" + std::to_string(secureDelete) + ";");
                watch.Look(TestStorePath());
                store.Execute(sql);
                std::optional<Ranges> changed = watch.Look(TestStorePath());
                const std::optional<Ranges> later = watch.Look(TestStorePath());
                ASSERT_TRUE(changed && later);
                changed->insert(changed->end(), later->begin(), later->end());
                EXPECT_TRUE(Names(*changed, rowid));
            }
        }
    }
}

// A checkpoint copies the log's frames into the store file, which changes nothing a reader sees:
// the look names nothing.
TEST_F(PageWatchTest, ACheckpointNamesNothing) {
    StoreBuilder store(TestStorePath());
    AddRuns(store, 5000);
    store.UseWriteAheadLog();
    store.Execute("UPDATE Process SET Destruction=Destruction+0.5 WHERE rowid%100=0;");
    watch.Look(TestStorePath());
    watch.Look(TestStorePath());
    store.Execute("PRAGMA wal_checkpoint(TRUNCATE);");
    EXPECT_EQ(watch.Look(TestStorePath()), Ranges{});
    EXPECT_EQ(watch.Look(TestStorePath()), Ranges{});
}

TEST_F(PageWatchTest, AnotherFileOrNoneTellsNothing) {
    {
        StoreBuilder store(TestStorePath());
        AddRuns(store, 100);
    }
    watch.Look(TestStorePath());
    const std::string other = TestStorePath() + ".other";
    {
        StoreBuilder store(other);
        AddRuns(store, 100);
    }
    std::filesystem::rename(other, TestStorePath());
    EXPECT_FALSE(watch.Look(TestStorePath())) << "another file in place of the one looked at";
    EXPECT_EQ(watch.Look(TestStorePath()), Ranges{});
    std::filesystem::remove(TestStorePath());
    EXPECT_FALSE(watch.Look(TestStorePath()));
    std::ofstream(TestStorePath()) << "not a store";
    EXPECT_FALSE(watch.Look(TestStorePath()));
    EXPECT_FALSE(watch.Look(TestStorePath()));
}

TEST(MergedRowIdRanges, OverlappingAndAdjacentRangesBecomeOne) {
    const struct {
        const char* ranges;
        Ranges given;
        Ranges merged;
    } cases[] = {
        {"apart, out of order", {{10, 20}, {1, 5}}, {{1, 5}, {10, 20}}},
        {"adjacent", {{6, 9}, {1, 5}}, {{1, 9}}},
        {"one inside another", {{1, 50}, {10, 20}}, {{1, 50}}},
        {"the greatest rowid, then one within",
         {{5, INT64_MAX}, {5, 7}, {9, 12}},
         {{5, INT64_MAX}}},
        {"the least rowid and the greatest",
         {{INT64_MAX, INT64_MAX}, {INT64_MIN, INT64_MIN}},
         {{INT64_MIN, INT64_MIN}, {INT64_MAX, INT64_MAX}}},
        {"the least rowid and its neighbour",
         {{INT64_MIN + 1, 0}, {INT64_MIN, INT64_MIN}},
         {{INT64_MIN, 0}}},
        {"two from the least rowid", {{INT64_MIN, 3}, {INT64_MIN, 5}}, {{INT64_MIN, 5}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Merged(c.given), c.merged) << c.ranges;
    }
}

// A page of table rows as the engine lays it out: type 13, the cell count at 3, the cells'
// offsets from 8, each cell a varint length and a varint rowid.
class LeafPage {
  public:
    LeafPage() { page_[0] = 13; }

    // Appends a cell at offset holding rowid, whose varint is the given bytes.
    LeafPage& Cell(std::size_t offset, std::initializer_list<unsigned char> rowid) {
        const std::size_t pointer = 8 + 2 * cells_++;
        page_[pointer] = static_cast<unsigned char>(offset >> 8);
        page_[pointer + 1] = static_cast<unsigned char>(offset);
        page_[3] = 0;
        page_[4] = static_cast<unsigned char>(cells_);
        page_[offset] = 3;
        std::copy(rowid.begin(), rowid.end(), page_.begin() + static_cast<long>(offset) + 1);
        return *this;
    }
    LeafPage& Set(std::size_t at, unsigned char value) {
        page_[at] = value;
        return *this;
    }
    std::optional<RowIdRange> Rows(std::size_t usable = 512) const {
        return RowIdsOfPage(page_.data(), page_.size(), usable, false);
    }

  private:
    std::array<unsigned char, 512> page_ = {};
    std::size_t cells_ = 0;
};

TEST(RowIdsOfPage, ReadsOnlyWhatHoldsTogether) {
    const auto rows = [](std::int64_t first, std::int64_t last) {
        return std::optional<RowIdRange>(RowIdRange{first, last});
    };
    const std::initializer_list<unsigned char> minusOne = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                           0xFF, 0xFF, 0xFF, 0xFF};
    const struct {
        const char* page;
        LeafPage bytes;
        std::optional<RowIdRange> expected;
        std::size_t usable = 512;
    } cases[] = {
        {"two cells", LeafPage().Cell(400, {5}).Cell(450, {0x82, 0x2C}), rows(5, 300)},
        {"a negative rowid", LeafPage().Cell(400, minusOne).Cell(450, {7}), rows(-1, 7)},
        {"interior page", LeafPage().Cell(400, {5}).Set(0, 5), std::nullopt},
        {"no cells", LeafPage(), std::nullopt},
        {"rowids out of order", LeafPage().Cell(400, {9}).Cell(450, {8}), std::nullopt},
        {"cell beyond the usable bytes", LeafPage().Cell(400, {5}).Cell(480, {6}), std::nullopt,
         470},
        {"cell among the offsets", LeafPage().Cell(9, {5}), std::nullopt},
        {"varint past the end", LeafPage().Cell(509, {0x81, 0x81}), std::nullopt},
        {"cell count past the page", LeafPage().Cell(400, {5}).Set(3, 0xFF), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<RowIdRange> read = c.bytes.Rows(c.usable);
        EXPECT_EQ(read.has_value(), c.expected.has_value()) << c.page;
        if (read && c.expected) {
            EXPECT_EQ(read->first, c.expected->first) << c.page;
            EXPECT_EQ(read->last, c.expected->last) << c.page;
        }
    }
}

}  // namespace
