// Where the strip stands: against the right edge of the primary screen's work area, at its top.

#include "app/windows/placement.h"

#include <gtest/gtest.h>

using namespace velmar;

namespace {

struct PlacementRow {
    const char *name;
    QRect screen;
    QRect workArea;
    QRect strip;
};

const QSize kStrip(265, 800);

// Screens in logical pixels (a screen at scale 2 counts half its device pixels).
const PlacementRow kPlacements[] = {
    {"laptop-1280x800", {0, 0, 1280, 800}, {0, 0, 1280, 800}, {1012, 0, 265, 800}},
    {"desktop-1920x1080", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1652, 0, 265, 800}},
    {"laptop-1366x768", {0, 0, 1366, 768}, {0, 0, 1366, 768}, {1098, 0, 265, 800}},
    {"small-1024x768", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {756, 0, 265, 800}},
    {"portrait-1080x1920", {0, 0, 1080, 1920}, {0, 0, 1080, 1920}, {812, 0, 265, 800}},
    {"3840x2160-at-scale-2", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1652, 0, 265, 800}},
    {"primary-right-of-a-1920-monitor", {1920, 0, 1280, 800}, {1920, 0, 1280, 800}, {2932, 0, 265, 800}},
    {"primary-left-of-a-1920-monitor", {0, 0, 1280, 800}, {0, 0, 1280, 800}, {1012, 0, 265, 800}},
    {"primary-below-another", {0, 1080, 1920, 1080}, {0, 1080, 1920, 1080}, {1652, 1080, 265, 800}},
    {"bottom-panel", {0, 0, 1366, 768}, {0, 0, 1366, 738}, {1098, 0, 265, 800}},
    {"top-panel", {0, 0, 1920, 1080}, {0, 28, 1920, 1052}, {1652, 28, 265, 800}},
    {"right-panel", {0, 0, 1920, 1080}, {0, 0, 1872, 1080}, {1604, 0, 265, 800}},
    // The desktop's one work area spans both monitors; only the primary's part of it counts.
    {"work-area-of-two-monitors", {1920, 0, 1280, 800}, {0, 24, 3200, 1056}, {2932, 24, 265, 800}},
    {"work-area-missing-the-screen", {1920, 0, 1280, 800}, {0, 0, 1920, 1080}, {2932, 0, 265, 800}},
    {"screen-narrower-than-the-strip", {0, 0, 200, 600}, {0, 0, 200, 600}, {0, 0, 265, 800}},
};

} // namespace

TEST(Placement, StripStandsAgainstTheRightEdgeOfThePrimaryWorkArea)
{
    for (const PlacementRow &row : kPlacements) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(stripGeometry(row.screen, row.workArea, kStrip), row.strip);
    }
}
