// Where the Find dialog opens and where it steps aside from the bar it found.
#include "VXQuery/geometry/DialogPlacement.h"

#include <gtest/gtest.h>

namespace {

const Rect Screen = {0, 0, 1280, 1000};

TEST(DialogPlacement, OpensAtTheFramesTopRightWithinTheWorkArea) {
    const struct {
        Rect frame;
        Rect expected;
    } cases[] = {
        {{100, 50, 1100, 750}, {730, 50, 1100, 180}},
        {{-20, -10, 300, 600}, {0, 0, 370, 130}},          // wider than the frame, off the screen
        {{900, 900, 1500, 1400}, {910, 870, 1280, 1000}},  // past the screen's right and bottom
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DialogHome(c.frame, 370, 130, Screen), c.expected) << c.frame.left;
    }
}

TEST(DialogPlacement, StepsAsideFromWhatItWouldCover) {
    const Rect dialog = {730, 50, 1100, 180};
    const struct {
        const char* what;
        Rect shown;
        Rect expected;
    } cases[] = {
        {"nothing covered", {0, 100, 700, 141}, dialog},
        {"a bar under it: below the bar", {0, 100, 1200, 141}, {730, 149, 1100, 279}},
        {"no room below: above the bar", {0, 150, 1200, 900}, {730, 12, 1100, 142}},
        {"a tall shown area: to its right", {700, 0, 800, 1000}, {808, 50, 1178, 180}},
        {"no room right: to its left", {1000, 0, 1280, 1000}, {622, 50, 992, 180}},
        {"no room anywhere: stays", {0, 0, 1280, 1000}, dialog},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlacedAside(dialog, c.shown, Screen), c.expected) << c.what;
    }
}

}  // namespace
