#pragma once

// Where every window and control of the program stands. The design measures in twips (1440 to an inch, 15 to a pixel
// at 96 dots per inch, from the top-left corner of a window's client area); this table is the one place they appear,
// and everything else works in the pixels it gives.

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace velmar::layout {

constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips)
{
    return twips / kTwipsPerPixel;
}

constexpr QRect box(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

constexpr QLine line(int x1, int y1, int x2, int y2)
{
    return QLine(px(x1), px(y1), px(x2), px(y2));
}

constexpr QSize size(int width, int height)
{
    return QSize(px(width), px(height));
}

namespace splash {
inline constexpr QSize kWindow = size(7800, 4845);
inline constexpr QRect kPicture = box(480, 0, 6795, 4635);
inline constexpr QRect kCaption = box(6000, 4320, 1455, 495);
} // namespace splash

namespace main_window {
inline constexpr QSize kWindow = size(3975, 12000);
inline constexpr QRect kBackgroundPicture = box(0, -120, 3975, 12015);

// The drive panel. Auto-size labels: only the corner counts, the label takes its text's size.
inline constexpr QRect kUsedSpaceLabel = box(1440, 1440, 765, 240);
inline constexpr QRect kFreeSpaceLabel = box(1440, 1800, 765, 240);
inline constexpr QRect kUsedSpaceCaption = box(120, 1440, 1305, 240);
inline constexpr QRect kFreeSpaceCaption = box(120, 1800, 1230, 240);
inline constexpr QRect kVolumeLabelLabel = box(1440, 720, 555, 240);
inline constexpr QRect kVolumeLabelCaption = box(120, 720, 1125, 240);
inline constexpr QRect kFileSystemLabel = box(2160, 960, 900, 360);
inline constexpr QRect kFileSystemCaption = box(2160, 480, 1650, 360);
inline constexpr QRect kDiskSizeLabel = box(1440, 1080, 630, 240);
inline constexpr QRect kDiskSizeCaption = box(120, 1080, 990, 240);
inline constexpr QRect kDrivePanelHeading = box(120, 240, 2055, 375);
inline constexpr QRect kDrivePanelFrame = box(-120, 480, 4215, 1695);
// A figure may grow to the window's right edge less this margin, a caption up to the figures' column less half of it.
inline constexpr int kFigureMargin = px(120);
inline constexpr int kFigureColumn = px(1440);

inline constexpr QRect kOpacityCaption = box(120, 2280, 3855, 255);
inline constexpr QRect kOpacitySlider = box(0, 2520, 3975, 615);
inline constexpr QRect kClockLabel = box(960, 3240, 2295, 1095);

// The power display.
inline constexpr QRect kPercentPicture = box(840, 4680, 2415, 1215);
inline constexpr QRect kPercentLabel = box(1440, 5040, 1215, 615);
inline constexpr QRect kPowerStatusLabel = box(480, 6120, 3015, 255);
inline constexpr QRect kBatteryGauge = box(960, 9720, 2175, 495);

// The "Computer actions" frame and its buttons, then ABOUT and Exit.
inline constexpr QLine kActionsFrameLeft = line(480, 6600, 480, 9600);
inline constexpr QLine kActionsFrameRight = line(3480, 6600, 3480, 9600);
inline constexpr QLine kActionsFrameBottomLeft = line(480, 9600, 1320, 9600);
inline constexpr QLine kActionsFrameBottomRight = line(2520, 9600, 3480, 9600);
inline constexpr QLine kActionsFrameTopRight = line(3480, 6600, 3240, 6600);
inline constexpr QLine kActionsFrameTopLeft = line(480, 6600, 600, 6600);
inline constexpr QRect kActionsCaption = box(720, 6480, 1335, 255);
inline constexpr QRect kActionsWarningTop = box(2160, 6480, 1095, 255);
inline constexpr QRect kActionsWarningBottom = box(1440, 9480, 1335, 255);
inline constexpr QRect kShutdownButton = box(600, 6840, 2775, 615);
inline constexpr QRect kLogOffButton = box(600, 7800, 2775, 615);
inline constexpr QRect kRestartButton = box(600, 8760, 2775, 615);
inline constexpr QRect kAboutButton = box(0, 10200, 3975, 615);
inline constexpr QRect kExitButton = box(0, 10920, 3975, 495);
} // namespace main_window

namespace about {
inline constexpr QRect kWindow = box(5775, 4140, 6855, 4140);
inline constexpr QRect kPicture = box(0, 960, 4695, 3375);
inline constexpr QRect kPresents = box(3120, 360, 3255, 855);
inline constexpr QRect kProduct = box(3480, 960, 3015, 615);
inline constexpr QRect kVersion = box(4200, 1440, 1815, 375);
inline constexpr QRect kYear = box(4680, 1920, 975, 375);
inline constexpr QRect kCloseButton = box(5160, 3600, 1455, 375);
} // namespace about

} // namespace velmar::layout
