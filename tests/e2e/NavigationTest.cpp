// Moving through time in the real Vexlog.exe, as a person does: a year typed and queried, drilled
// down to an hour, a date and time loaded, paged with the buttons and the arrow keys, a bar
// right-clicked and acted on, and the boxes that say there is nothing to show or run.
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

int Height(HWND window) {
    RECT place = {};
    GetWindowRect(window, &place);
    return place.bottom - place.top;
}

class NavigationTest : public testing::Test {
  protected:
    void SetUp() override {
        {
            StoreBuilder store((folder.Path() / "vx.db").string());
            store.AddPath("C:\\windows\\system32\\notepad.exe");
            store.AddPath("C:\\Program Files\\Gone\\gone.exe");
            store.AddRun({1, "2013-04-29 10:01:00", "2013-04-29 10:05:00", 1});
            store.AddRun({2, "2013-04-29 10:03:00", "2013-04-29 10:09:00", 2});
            store.AddRun({3, "2013-04-29 13:30:00", "2013-04-29 13:40:00", 1});
            store.AddRun({4, "2013-05-02 08:00:00", "2013-05-02 08:10:00", 1});
        }
        vexlog.emplace(folder.Path());
        ASSERT_NE(vexlog->Frame(), nullptr);
        timeline = vexlog->Child(0, "VXScroll");
        details = vexlog->Child(0, "VXTimeInfo");
        ASSERT_NE(timeline, nullptr);
        ASSERT_NE(details, nullptr);
    }

    // Types text into the date box and presses Query.
    void Query(const std::string& text) const {
        vexlog->TypeIntoDateBox(text);
        vexlog->PostCommand(ID_QUERY);
    }

    // Waits for a load to end with "Queried at ...".
    bool WaitForLoad() const {
        return WaitFor([&] { return vexlog->StatusText().rfind("Queried at ", 0) == 0; });
    }

    ScratchFolder folder;
    std::optional<VexlogSession> vexlog;
    HWND timeline = nullptr;
    HWND details = nullptr;
};

TEST_F(NavigationTest, TimelinePaneHasOnlyItsMinimumUntilTheFirstLoad) {
    EXPECT_EQ(Height(timeline), 2 * GetSystemMetrics(SM_CYEDGE));
    EXPECT_GT(Height(details), 100);
    Query("2013-04-29 10:00");
    ASSERT_TRUE(WaitForLoad());
    EXPECT_GT(Height(timeline), 2 * GetSystemMetrics(SM_CYEDGE));
}

}  // namespace
