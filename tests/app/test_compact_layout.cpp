// A work area shorter than the strip's controls need: the controls stand closer, each whole, none over another.

#include "app/object_names.h"
#include "app/program.h"
#include "app/windows/compact_layout.h"
#include "app/windows/main_window.h"
#include "fake_platform.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace velmar;
using velmar::test::FakePlatform;
using velmar::test::FakeUiServices;

namespace {

struct CompactRow {
    const char *name;
    std::vector<VerticalSpan> spans;
    int height;
    std::vector<int> shifts;
};

const CompactRow kCompactRows[] = {
    {"fits-nothing-moves", {{10, 20}, {30, 40}}, 47, {0, 0}},
    {"one-gap-closes-as-needed", {{0, 20}, {30, 40}}, 45, {0, 2}},
    // Gaps of 10 above the first and 10 between: 8 pixels short, each gives up 40 % of itself.
    {"gaps-share-the-room", {{10, 20}, {30, 40}}, 39, {4, 8}},
    {"a-group-moves-as-one", {{10, 30}, {20, 40}, {50, 60}}, 57, {5, 5, 10}},
    {"given-in-any-order", {{50, 60}, {10, 30}, {20, 40}}, 57, {10, 5, 5}},
    {"too-short-every-gap-closes", {{10, 20}, {30, 40}}, 10, {10, 20}},
    {"no-gaps-nothing-to-take", {{0, 20}, {20, 40}}, 30, {0, 0}},
    {"no-controls", {}, 100, {}},
};

class CompactStrip : public ::testing::Test {
protected:
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program{platform, toolkit};
};

// The strip's controls (all but the background picture) with their rectangles.
std::vector<std::pair<QWidget *, QRect>> controlsOf(const QWidget &window)
{
    std::vector<std::pair<QWidget *, QRect>> controls;
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName() != QLatin1String(object_names::kBackgroundPicture))
            controls.emplace_back(child, child->geometry());
    }
    return controls;
}

// The window's compact layout (a plain QObject child: found by its type).
CompactLayout *compactLayoutOf(const QWidget &window)
{
    for (QObject *child : window.children()) {
        if (auto *layout = dynamic_cast<CompactLayout *>(child))
            return layout;
    }
    return nullptr;
}

} // namespace

TEST(CompactLayout, GapsBetweenGroupsGiveUpTheRoomShared)
{
    for (const CompactRow &row : kCompactRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(compactShifts(row.spans, row.height), row.shifts);
    }
}

TEST_F(CompactStrip, ControlsStayWholeAndApartOnALaptopScreenWithABottomPanel)
{
    MainWindow window(program);
    auto *layout = compactLayoutOf(window);
    ASSERT_NE(layout, nullptr);
    const auto designed = controlsOf(window);

    // 1366 x 768 less a 30-pixel panel.
    layout->fit(738);
    const auto compact = controlsOf(window);
    int exitBottom = 0;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const auto &[control, rect] = compact[i];
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(rect.size(), designed[i].second.size());
        EXPECT_EQ(rect.x(), designed[i].second.x());
        EXPECT_LE(rect.bottom() + 1, 738 - kCompactBottomMargin);
        if (control->objectName() == QLatin1String(object_names::kExitButton))
            exitBottom = rect.bottom() + 1;
        // Two controls apart in the design stay apart.
        for (std::size_t j = 0; j < i; ++j) {
            if (!designed[i].second.intersects(designed[j].second)) {
                EXPECT_FALSE(rect.intersects(compact[j].second)) << compact[j].first->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(exitBottom, 738 - kCompactBottomMargin);

    // The full height again: every control back at its designed place.
    layout->fit(800);
    const auto restored = controlsOf(window);
    for (std::size_t i = 0; i < restored.size(); ++i)
        EXPECT_EQ(restored[i].second, designed[i].second) << restored[i].first->objectName().toStdString();
}

TEST_F(CompactStrip, NothingMovesDownToAScreenOf768Pixels)
{
    MainWindow window(program);
    auto *layout = compactLayoutOf(window);
    ASSERT_NE(layout, nullptr);
    const auto designed = controlsOf(window);
    layout->fit(768);
    const auto fitted = controlsOf(window);
    for (std::size_t i = 0; i < fitted.size(); ++i)
        EXPECT_EQ(fitted[i].second, designed[i].second) << fitted[i].first->objectName().toStdString();
}
