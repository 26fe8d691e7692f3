#pragma once

// The object names of the windows and their controls: what users' tools, accessibility and the tests see. They keep
// the names of the original design; the C++ names beside them say what each thing is.

namespace velmar::object_names {

// The splash window and its controls.
inline constexpr char kSplashWindow[] = "Form1";
inline constexpr char kSplashPicture[] = "Image1";
inline constexpr char kSplashCaption[] = "Label1";
inline constexpr char kSplashTimer[] = "Timer1";

// The main window and its controls.
inline constexpr char kMainWindow[] = "frmRoomLeft";
inline constexpr char kBackgroundPicture[] = "Image1";
inline constexpr char kUsedSpaceLabel[] = "lblUsedDiskSpace";
inline constexpr char kFreeSpaceLabel[] = "lblFreeDiskSpace";
inline constexpr char kUsedSpaceCaption[] = "lblUsedSpace";
inline constexpr char kFreeSpaceCaption[] = "lblRoomLeft";
inline constexpr char kVolumeLabelLabel[] = "lblDiskLabel";
inline constexpr char kVolumeLabelCaption[] = "lblDiskName";
inline constexpr char kFileSystemLabel[] = "lblFileSystem";
inline constexpr char kFileSystemCaption[] = "lblFileType";
inline constexpr char kDiskSizeLabel[] = "lblDiskSize";
inline constexpr char kDiskSizeCaption[] = "Label1";
inline constexpr char kDrivePanelHeading[] = "Label2";
inline constexpr char kDrivePanelFrame[] = "Shape1";
inline constexpr char kClockLabel[] = "Label3";
inline constexpr char kPowerStatusLabel[] = "lblStatusString";
inline constexpr char kPercentPicture[] = "Image2";
inline constexpr char kPercentLabel[] = "lblStatus";
inline constexpr char kOpacityCaption[] = "Label4";
inline constexpr char kActionsFrameLeft[] = "Line1";
inline constexpr char kActionsFrameRight[] = "Line2";
inline constexpr char kActionsCaption[] = "Label5";
inline constexpr char kActionsWarningTop[] = "Label6";
inline constexpr char kActionsWarningBottom[] = "Label7";
inline constexpr char kActionsFrameBottomLeft[] = "Line3";
inline constexpr char kActionsFrameBottomRight[] = "Line4";
inline constexpr char kActionsFrameTopRight[] = "Line5";
inline constexpr char kActionsFrameTopLeft[] = "Line6";
inline constexpr char kBatteryGauge[] = "prgBattery";
inline constexpr char kOpacitySlider[] = "Slider1";
inline constexpr char kExitButton[] = "Command1";
inline constexpr char kAboutButton[] = "Command2";
inline constexpr char kShutdownButton[] = "Command3";
inline constexpr char kLogOffButton[] = "Command4";
inline constexpr char kRestartButton[] = "Command5";

// The About window and its controls.
inline constexpr char kAboutWindow[] = "Form2";
inline constexpr char kAboutPicture[] = "Image1";
inline constexpr char kAboutPresents[] = "Label1";
inline constexpr char kAboutProduct[] = "Label2";
inline constexpr char kAboutVersion[] = "Label3";
inline constexpr char kAboutYear[] = "Label4";
inline constexpr char kAboutCloseButton[] = "Command1";

} // namespace velmar::object_names
