// The recorder's writes beside the real Vexlog.exe: the stand-in recorder writes a run, or the end
// of one it began, every 100 ms into a store of 200,000 runs in rollback-journal mode, with no
// viewer and beside the viewer left alone. A viewer left alone holds no lock and no open file, so
// not one write may fail beside it, whether the recorder waits for a lock or not, on any machine.
// How the writes fare while a person browses, or after the viewer has been used once, depends on
// how fast the machine reads the store at that moment: scripts/bench wine measures those.
#include "RecorderRig.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

constexpr int Seconds = 4;

// Runs spread over the autumn of 2012, a few hundred a day at any hour, each ending within two
// hours; the last ones have no end yet.
const char FillStore[] =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
    "INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) "
    "SELECT i, c, CASE WHEN i > 199990 THEN NULL ELSE c + (i * 7919 % 7200) / 86400.0 END, "
    "1000 + i % 3, 1 + i % 3, 1 FROM ("
    "SELECT i, JULIANDAY('2012-09-01') + i * 90.0 / 200000 AS c FROM n);";

class RecorderTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_.emplace();
        StoreBuilder store(StorePath());
        store.AddPath("C:\\windows\\system32\\notepad.exe");
        store.AddPath("C:\\windows\\system32\\calc.exe");
        store.AddPath("C:\\windows\\explorer.exe");
        store.AddUser("MACHINE\\person");
        store.Execute(FillStore);
    }

    static void TearDownTestSuite() { folder_.reset(); }

    static std::string StorePath() { return (folder_->Path() / "vx.db").string(); }

    static RecorderSetting Setting(int busyTimeoutMilliseconds) {
        return {StorePath(), JournalMode::Rollback, busyTimeoutMilliseconds, Seconds};
    }

    // Runs the recorder and prints its row, which is worth reading also when the test passes.
    static RecorderResult RunAndShow(const RecorderSetting& setting, ViewerUse use) {
        const RecorderResult result = RunRecorder(setting, use);
        std::printf("%s\n", ResultRow(setting, use, result).c_str());
        return result;
    }

    static inline std::optional<ScratchFolder> folder_;
};

TEST_F(RecorderTest, NoWriteFailsBesideTheIdleViewerWhateverTheRecorderWaits) {
    for (const int busyTimeout : {100, 0}) {
        const RecorderSetting setting = Setting(busyTimeout);
        for (const ViewerUse use : {ViewerUse::None, ViewerUse::Idle}) {
            const RecorderResult result = RunAndShow(setting, use);
            const std::string row = ResultRow(setting, use, result);
            EXPECT_GE(result.writes, Seconds * 5) << row;
            EXPECT_EQ(result.failed, 0) << row;
            if (use == ViewerUse::Idle) {
                EXPECT_LE(result.viewerCpuPercent, 2.0) << row;
            }
        }
    }
}

}  // namespace
