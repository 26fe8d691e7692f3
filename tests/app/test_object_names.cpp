// The object names the windows and their controls carry: what users' tools, accessibility and the end-to-end tests see.
// This table pins each name to its string; every other test names a control by its constant.

#include "app/object_names.h"

#include <gtest/gtest.h>

#include <string>

namespace names = velmar::object_names;

namespace {

// constant is a const char * and expected a std::string, so EXPECT_EQ uses std::string's
// comparison and checks the text, not the pointer.
struct Pin {
    const char *constant;
    std::string expected;
};

// Grouped by window: splash, main, then About. Strings recur across the groups, as Image1, Label1
// and Command1 do; the table checks each constant's text only, not that names differ.
const Pin kPins[] = {
    {names::kSplashWindow, "Form1"},
    {names::kSplashPicture, "Image1"},
    {names::kSplashCaption, "Label1"},
    {names::kSplashTimer, "Timer1"},

    {names::kMainWindow, "frmRoomLeft"},
    {names::kBackgroundPicture, "Image1"},
    {names::kUsedSpaceLabel, "lblUsedDiskSpace"},
    {names::kFreeSpaceLabel, "lblFreeDiskSpace"},
    {names::kUsedSpaceCaption, "lblUsedSpace"},
    {names::kFreeSpaceCaption, "lblRoomLeft"},
    {names::kVolumeLabelLabel, "lblDiskLabel"},
    {names::kVolumeLabelCaption, "lblDiskName"},
    {names::kFileSystemLabel, "lblFileSystem"},
    {names::kFileSystemCaption, "lblFileType"},
    {names::kDiskSizeLabel, "lblDiskSize"},
    {names::kDiskSizeCaption, "Label1"},
    {names::kDrivePanelHeading, "Label2"},
    {names::kDrivePanelFrame, "Shape1"},
    {names::kClockLabel, "Label3"},
    {names::kPowerStatusLabel, "lblStatusString"},
    {names::kPercentPicture, "Image2"},
    {names::kPercentLabel, "lblStatus"},
    {names::kOpacityCaption, "Label4"},
    {names::kActionsFrameLeft, "Line1"},
    {names::kActionsFrameRight, "Line2"},
    {names::kActionsCaption, "Label5"},
    {names::kActionsWarningTop, "Label6"},
    {names::kActionsWarningBottom, "Label7"},
    {names::kActionsFrameBottomLeft, "Line3"},
    {names::kActionsFrameBottomRight, "Line4"},
    {names::kActionsFrameTopRight, "Line5"},
    {names::kActionsFrameTopLeft, "Line6"},
    {names::kBatteryGauge, "prgBattery"},
    {names::kOpacitySlider, "Slider1"},
    {names::kExitButton, "Command1"},
    {names::kAboutButton, "Command2"},
    {names::kShutdownButton, "Command3"},
    {names::kLogOffButton, "Command4"},
    {names::kRestartButton, "Command5"},

    {names::kAboutWindow, "Form2"},
    {names::kAboutPicture, "Image1"},
    {names::kAboutPresents, "Label1"},
    {names::kAboutProduct, "Label2"},
    {names::kAboutVersion, "Label3"},
    {names::kAboutYear, "Label4"},
    {names::kAboutCloseButton, "Command1"},
};

} // namespace

// Changing any constant's string fails here by name, while tests that look controls up through the
// constants would still pass.
TEST(ObjectNames, EachKeepsItsName)
{
    // EXPECT_EQ rather than ASSERT, so one run reports every name that changed.
    for (const Pin &pin : kPins)
        EXPECT_EQ(pin.constant, pin.expected);
}
