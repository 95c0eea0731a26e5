// The details panel as a window: the first paint after a build sizes its scroll area to the text it
// measured, once the paint has ended, and later paints leave the size alone.
#include "ViewHarness.h"
#include "VXTimeInfo.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

namespace {

TEST(DetailsPanelWindow, FirstPaintAfterABuildSizesTheScrollAreaToTheText) {
    ViewHarness harness{600, 200};
    TimelineSession shown;
    shown.window = TimeWindow{boost::posix_time::time_from_string("2013-04-29 10:00:00"),
                              boost::posix_time::time_from_string("2013-04-29 10:10:00")};
    shown.selectedProcess = 7;
    shown.SetReady(true);
    VXTimeInfo panel(shown);
    panel.Create(harness.Frame());
    SetWindowPos(panel.m_hWnd, nullptr, 0, 0, 600, 200, SWP_NOZORDER);
    panel.Panel().processId = 7;
    panel.Panel().detailsText = "Start 2013-Apr-29 10:01:00\r\nUser: WORKSTATION\\alice";
    panel.Panel().scrollSizePending = true;
    panel.ApplyScrollSize(PixelSize{0, 150});
    EXPECT_EQ(panel.ScrollSize().cy, 150);

    UpdateWindow(panel.m_hWnd);
    PumpMessages();
    const SIZE measured = panel.ScrollSize();
    EXPECT_GT(measured.cx, 50);   // the text's width plus its 50 from the left
    EXPECT_GT(measured.cy, 30);   // its height plus its 30 from the top
    EXPECT_LT(measured.cy, 150);  // two lines, far below the provisional height
    EXPECT_FALSE(panel.Panel().scrollSizePending);

    InvalidateRect(panel.m_hWnd, nullptr, TRUE);
    UpdateWindow(panel.m_hWnd);
    EXPECT_EQ(panel.ScrollSize().cx, measured.cx);
    EXPECT_EQ(panel.ScrollSize().cy, measured.cy);
}

}  // namespace
