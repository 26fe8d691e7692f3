// How the windows look on any desktop: the classic light colours whatever the desktop's theme, texts whole inside
// their boxes in whatever font is installed, a focus frame that shows, names for screen readers.

#include "app/object_names.h"
#include "app/program.h"
#include "app/style/classic_palette.h"
#include "app/style/design_fonts.h"
#include "app/style/shared_pictures.h"
#include "app/text/font_fit.h"
#include "app/widgets/fitted_label.h"
#include "app/widgets/frame_line.h"
#include "app/widgets/frame_shape.h"
#include "app/widgets/picture_box.h"
#include "app/windows/about_window.h"
#include "app/windows/main_window.h"
#include "app/windows/power_panel.h"
#include "app/windows/splash_window.h"
#include "app_support.h"
#include "exact_number_text.h"
#include "fake_platform.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace velmar;
using velmar::test::control;
using velmar::test::FakePlatform;
using velmar::test::FakeUiServices;

namespace names = velmar::object_names;

namespace {

// A dark desktop palette, as dark themes give it: light text on dark faces, a bright highlight.
QPalette darkPalette()
{
    // Qt's nine-brush constructor takes window text, button, light, dark, mid, text, bright text,
    // base and window in that order, so the window face is the last colour given and the base the
    // one before it. The message-box check in the first test compares against that window face.
    QPalette dark(QColor(0xEE, 0xEE, 0xEE), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50),
                  QColor(0x20, 0x20, 0x20), QColor(0x2A, 0x2A, 0x2A), QColor(0xF0, 0xF0, 0xF0), Qt::white,
                  QColor(0x23, 0x23, 0x23), QColor(0x31, 0x31, 0x31));
    // Button text, highlight and highlighted text are set outright so that each of these roles has
    // a dark-theme value unlike its classic one. A window that took the desktop palette would then
    // fail the classic table.
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
    dark.setColor(QPalette::HighlightedText, QColor(0x10, 0x10, 0x10));
    return dark;
}

// The desktop's palette for the length of a test.
class DesktopPalette {
public:
    // The palette in force is saved before it is replaced, and the destructor puts it back. The
    // dark palette set for one test therefore never reaches the tests that run after it.
    explicit DesktopPalette(const QPalette &palette) : m_saved(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~DesktopPalette() { QApplication::setPalette(m_saved); }

private:
    // The application palette as it was when this guard was made, restored on destruction.
    QPalette m_saved;
};

// One expected colour: the top-level window by object name, the control inside it by object name,
// the palette role and the colour that role must hold.
struct ColourRow {
    const char *window;
    const char *control; // nullptr: the window itself
    QPalette::ColorRole role;
    QColor colour;
};

// The four colours of the classic scheme. Every row of the table and every system-colour check
// expects one of them.
const QColor kClassicBlack(0, 0, 0);
const QColor kClassicWhite(255, 255, 255);
const QColor kClassicFace(0xC0, 0xC0, 0xC0);
const QColor kClassicNavy(0x00, 0x00, 0x80);

// Each row is checked in both the Active and the Inactive colour group. A role must keep its
// classic colour even while its window is not the active one.
const ColourRow kClassicColours[] = {
    {names::kMainWindow, nullptr, QPalette::Window, kClassicFace},
    {names::kMainWindow, nullptr, QPalette::WindowText, kClassicBlack},
    {names::kMainWindow, nullptr, QPalette::Button, kClassicFace},
    {names::kMainWindow, nullptr, QPalette::Base, kClassicWhite},
    {names::kMainWindow, nullptr, QPalette::Highlight, kClassicNavy},
    {names::kMainWindow, nullptr, QPalette::HighlightedText, kClassicWhite},
    {names::kMainWindow, names::kDiskSizeLabel, QPalette::WindowText, kClassicBlack},
    {names::kMainWindow, names::kFreeSpaceLabel, QPalette::WindowText, kClassicBlack},
    {names::kMainWindow, names::kDrivePanelHeading, QPalette::WindowText, kClassicBlack},
    {names::kMainWindow, names::kOpacityCaption, QPalette::WindowText, kClassicBlack},
    {names::kMainWindow, names::kOpacitySlider, QPalette::Window, kClassicFace},
    {names::kMainWindow, names::kOpacitySlider, QPalette::Button, kClassicFace},
    {names::kMainWindow, names::kBatteryGauge, QPalette::Base, kClassicWhite},
    {names::kMainWindow, names::kBatteryGauge, QPalette::Highlight, kClassicNavy},
    {names::kMainWindow, names::kShutdownButton, QPalette::Button, kClassicNavy},
    {names::kMainWindow, names::kShutdownButton, QPalette::ButtonText, kClassicWhite},
    {names::kMainWindow, names::kExitButton, QPalette::Button, kClassicNavy},
    {names::kAboutWindow, nullptr, QPalette::Window, kClassicWhite},
    {names::kAboutWindow, names::kAboutProduct, QPalette::WindowText, kClassicBlack},
    {names::kAboutWindow, names::kAboutCloseButton, QPalette::Button, kClassicFace},
    {names::kAboutWindow, names::kAboutCloseButton, QPalette::ButtonText, kClassicBlack},
    {names::kSplashWindow, nullptr, QPalette::Window, kClassicWhite},
    {names::kSplashWindow, names::kSplashCaption, QPalette::WindowText, kClassicBlack},
};

// Whether text shows whole in a label: its advance (a right-aligned label places text by it, trailing spaces
// included) or its wrapped lines, in the label's font, inside the label's box.
bool showsWhole(const QLabel *label, const QString &text)
{
    // Floating-point metrics of the label's own font, so a fitted or shrunk font is measured as it
    // is drawn.
    const QFontMetricsF metrics(label->font());
    if (label->wordWrap()) {
        // The height passed here is far beyond any label, so only the label's width decides where
        // lines wrap. The wrapped height is then compared with the label's height.
        const QSizeF wrapped =
            metrics.boundingRect(QRectF(0, 0, label->width(), 1e6), Qt::AlignLeft | Qt::TextWordWrap, text).size();
        return wrapped.width() <= label->width() && wrapped.height() <= label->height();
    }
    // Without wrapping, text shows whole when one line's advance fits the width and one line's
    // height fits the height. For example, a 60-pixel label holding "100% " with an advance of 62
    // returns false.
    return metrics.horizontalAdvance(text) <= label->width() && metrics.height() <= label->height();
}

// The same font one pixel larger.
QFont onePixelLarger(QFont font)
{
    // Used to show that a fitted font is the largest that fits: the same text one pixel larger
    // must no longer show whole.
    font.setPixelSize(font.pixelSize() + 1);
    return font;
}

} // namespace

// The windows must keep the classic light colours whether the dark palette is set before they are
// built or after.
TEST(Appearance, ADarkDesktopLeavesTheWindowsInTheClassicLightScheme)
{
    // The first pass sets the dark palette before any window exists. The second sets it after the
    // windows are built, so a palette change that arrives while the program runs is covered too.
    for (const bool themeChangedWhileRunning : {false, true}) {
        SCOPED_TRACE(themeChangedWhileRunning ? "theme changed while running" : "dark from the start");
        // Declared before the program so that it outlives the windows. The saved palette is
        // restored only after the program and its windows are destroyed at the end of each pass.
        std::unique_ptr<DesktopPalette> desktop;
        if (!themeChangedWhileRunning)
            desktop = std::make_unique<DesktopPalette>(darkPalette());
        FakePlatform platform;
        FakeUiServices toolkit;
        Program program(platform, toolkit);
        // Each window is asked for so that it exists among the top-level widgets the table looks
        // them up in. The returned references are not kept.
        program.mainWindow();
        program.aboutWindow();
        program.splashWindow();
        if (themeChangedWhileRunning)
            desktop = std::make_unique<DesktopPalette>(darkPalette());

        for (const ColourRow &row : kClassicColours) {
            // The role is printed as its number, so a failure names the window, the control and
            // the role.
            SCOPED_TRACE(std::string(row.window) + " " + (row.control ? row.control : "") + " role " +
                         std::to_string(row.role));
            QWidget *window = nullptr;
            // Every top-level widget is scanned by object name. If more than one matches, the last
            // one wins; if none matches, the assertion below ends the whole test.
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QLatin1String(row.window))
                    window = top;
            }
            ASSERT_NE(window, nullptr);
            // A row without a control checks the window's own palette.
            const QWidget *widget = row.control ? control<QWidget>(*window, row.control) : window;
            EXPECT_EQ(widget->palette().color(QPalette::Active, row.role), row.colour);
            // The test never activates these windows, so the Inactive group is what a user would
            // actually see.
            EXPECT_EQ(widget->palette().color(QPalette::Inactive, row.role), row.colour) << "the window is not active";
        }
        // The program's system-colour lookup must give the classic values too, whatever the
        // desktop palette in force.
        const std::pair<SystemColour, QColor> roles[] = {
            {SystemColour::ButtonFace, kClassicFace},        {SystemColour::ButtonText, kClassicBlack},
            {SystemColour::WindowBackground, kClassicWhite}, {SystemColour::WindowText, kClassicBlack},
            {SystemColour::Highlight, kClassicNavy},         {SystemColour::HighlightText, kClassicWhite},
            {SystemColour::CaptionText, kClassicWhite}};
        for (const auto &[role, colour] : roles)
            EXPECT_EQ(systemColour(role), colour) << static_cast<int>(role);

        // A message box is the desktop's own: it follows the theme.
        QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"));
        // The box gets no classic palette, so it takes the application palette. In both passes the
        // dark palette is in force at this point.
        EXPECT_EQ(box.palette().color(QPalette::Window), darkPalette().color(QPalette::Window));
    }
}

// Every text that changes at run time must show whole in its label, and a label may shrink its
// font only as far as the text needs.
TEST(Fit, EveryChangingTextShowsWholeInItsBox)
{
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program(platform, toolkit);
    MainWindow &window = program.mainWindow();
    // The slider's place is read once; the drive figures below must end above its top.
    const QRect slider = control<QSlider>(window, names::kOpacitySlider)->geometry();
    // The room, in pixels, the drive figures must leave between their right edge and the window's
    // right edge.
    constexpr int kMargin = 8;

    // The percentage and the status line, through the power display.
    std::vector<PowerStatus> readings;
    // Charges 0 to 100 give the percentage every width it can take, from one digit to three.
    for (int charge = 0; charge <= 100; ++charge)
        readings.push_back({PowerSource::Battery, BatteryState::High, charge});
    // Each battery state at full charge gives one of the status line's texts.
    for (BatteryState state :
         {BatteryState::Low, BatteryState::Critical, BatteryState::Charging, BatteryState::NoSystemBattery})
        readings.push_back({PowerSource::Battery, state, 100});
    readings.push_back({PowerSource::Mains, BatteryState::Charging, 100});
    readings.push_back({PowerSource::Unknown, BatteryState::Unknown, 100});
    for (const PowerStatus &reading : readings) {
        platform.power = reading;
        // The window reads the fake platform's power reading only when told to refresh, so the
        // reading must be set first.
        window.refreshPower();
        for (const char *name : {names::kPercentLabel, names::kPowerStatusLabel}) {
            const auto *label = control<FittedLabel>(window, name);
            SCOPED_TRACE(std::string(name) + " \"" + label->text().toStdString() + "\"");
            EXPECT_TRUE(showsWhole(label, label->text()))
                << label->font().pixelSize() << " px " << QFontInfo(label->font()).family().toStdString() << " "
                << QFontMetricsF(label->font()).horizontalAdvance(label->text()) << " in " << label->width();
            // A font that differs from the designed one has been shrunk. It must then be smaller,
            // and one pixel more must overflow the same box, which proves the label shrank no
            // further than the text needed.
            if (label->font() != label->designedFont()) {
                EXPECT_LT(label->font().pixelSize(), label->designedFont().pixelSize());
                // A plain label serves as the probe, since showsWhole reads only the font, the
                // wrap flag and the size.
                QLabel larger(label->text());
                larger.setFont(onePixelLarger(label->font()));
                larger.setWordWrap(label->wordWrap());
                larger.setGeometry(label->geometry());
                EXPECT_FALSE(showsWhole(&larger, label->text())) << "shrunk more than needed";
            }
        }
    }
    // The last reading in the list was at full charge, so the percentage text now ends with a
    // trailing space.
    EXPECT_EQ(control<QLabel>(window, names::kPercentLabel)->text(), "100% ");
    EXPECT_NE(control<QLabel>(window, names::kPercentLabel)->font(),
              control<FittedLabel>(window, names::kPercentLabel)->designedFont())
        << "\"100% \" is wider than the box in the designed face";
    // A one-digit charge, short enough for the designed font.
    platform.power = {PowerSource::Battery, BatteryState::High, 5};
    window.refreshPower();
    // The label must go back to its designed font once a short text fits again, rather than
    // staying shrunk.
    EXPECT_EQ(control<QLabel>(window, names::kPercentLabel)->font(),
              control<FittedLabel>(window, names::kPercentLabel)->designedFont())
        << "\"5% \" fits: the designed font comes back";

    // The drive figures: sizes up to 2^64 bytes in the separators of several regions, and long volume labels.
    struct DriveRow {
        const char *name;
        std::uint64_t total, available;
        const char *label;
        NumberSeparators separators;
    };
    // All 64 bits set, the largest byte count the drive fields can carry.
    const std::uint64_t kMost = ~std::uint64_t{0};
    // The German and narrow-space rows use other group and decimal marks, which changes both the
    // characters and the width of the figures.
    const DriveRow drives[] = {
        {"small", 8ull << 30, 1ull << 30, "SYSTEM", {",", "."}},
        {"two-terabytes", 2'000'398'934'016ull, 123'456'789'504ull, "Data", {",", "."}},
        {"largest-free", kMost, kMost, "ROOT", {",", "."}},
        {"largest-used", kMost, 0, "ROOT", {",", "."}},
        {"largest-german", kMost, kMost / 3, "ROOT", {".", ","}},
        {"largest-narrow-spaces", kMost, kMost / 7, "ROOT", {"\u202F", ","}},
        {"ext4-label-of-16-wide-letters", 1ull << 40, 1ull << 39, "WWWWWWWWWWWWWWWW", {",", "."}},
        {"label-of-32-characters", 1ull << 40, 1ull << 39, "Backup of the family photos 2024", {",", "."}},
    };
    for (const DriveRow &row : drives) {
        SCOPED_TRACE(row.name);
        platform.total = row.total;
        platform.available = row.available;
        platform.label = row.label;
        platform.separators = row.separators;
        window.refreshDrivePanel();
        // The free-space text must be the test helper's rendering of the same byte count with the
        // same separators, followed by " MB".
        EXPECT_EQ(control<QLabel>(window, names::kFreeSpaceLabel)->text().toStdString(),
                  test::exactNumberText(row.available, 20, row.separators) + " MB");
        for (const char *name :
             {names::kDiskSizeLabel, names::kFreeSpaceLabel, names::kUsedSpaceLabel, names::kVolumeLabelLabel}) {
            const auto *label = control<FittedLabel>(window, name);
            SCOPED_TRACE(std::string(name) + " \"" + label->text().toStdString() + "\"");
            // The drive figures size themselves to their text, so the bounds checks that follow
            // test where the grown label ends up.
            EXPECT_EQ(label->size(), label->sizeHint()) << "auto-size";
            // A QRect's right() is inclusive, so the first pixel past the label is right() + 1.
            // For example, x 100 and width 50 give right() 149 and an edge at 150.
            EXPECT_LE(label->geometry().right() + 1, window.width() - kMargin) << "runs past the window's margin";
            // The same inclusive rule for the bottom edge: the label may end on the slider's top
            // row but not below it.
            EXPECT_LE(label->geometry().bottom() + 1, slider.top()) << "runs under the slider";
            EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->width());
        }
    }
    // A drive of about half a terabyte is an everyday size, so its free figure must keep the
    // designed font. Shrinking is only for the extreme rows above.
    const auto *free = control<FittedLabel>(window, names::kFreeSpaceLabel);
    platform.total = 500'107'862'016ull;
    platform.available = 123'456'789'504ull;
    platform.separators = {",", "."};
    window.refreshDrivePanel();
    EXPECT_EQ(free->font(), free->designedFont()) << "an everyday figure is in the designed font";
}

// A label whose figure keeps taking new shapes must keep only a bounded number of them, and must
// still end with the same font and size as a label built fresh for each text.
TEST(Fit, AFigureOfEverNewShapesKeepsFewOfThemAndFitsEachAsAFreshLabelWould)
{
    // A figure that goes through more shapes than a label keeps: from one digit to forty, wider than its limit from
    // some length on (a smaller font), then back to shapes seen early on, whose list was started again meanwhile, and
    // to shapes of the same length as those (a point where a digit was).
    const QFont font = designFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    // The label's starting box; the label may grow up to the limit below before its font shrinks.
    const QRect box(8, 8, 60, 16);
    const QSize limit(200, 24);
    // For example, figure(3) is "777 MB".
    const auto figure = [](int digits) { return QString(digits, QLatin1Char('7')) + QStringLiteral(" MB"); };
    QWidget window;
    FittedLabel *label = makeLabel(&window, "figure", figure(1), box, font, Qt::black, true);
    label->setLimit(limit);
    QStringList texts;
    for (int digits = 2; digits <= 40; ++digits)
        texts << figure(digits);
    // After the run up to forty digits, the list returns to short shapes seen at the start and
    // then to texts of the same length with a point where a digit was. These check that a
    // restarted list of shapes still gives the right result.
    texts << figure(1) << figure(3) << QStringLiteral("7.7 MB") << figure(30) << QStringLiteral("7.7 MB") << figure(3)
          << QStringLiteral("77777777777777777777777777777.7 MB") << figure(30) << figure(40);
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        label->showText(text);
        // The label's count of known shapes stays capped after every text, not only at the end.
        EXPECT_LE(label->shapesKnown(), FittedLabel::kMostShapes);
        // A new label for each text is the reference: the long-lived label must match it whatever
        // shapes it has kept.
        QWidget fresh;
        FittedLabel *expected = makeLabel(&fresh, "figure", text, box, font, Qt::black, true);
        expected->setLimit(limit);
        EXPECT_EQ(label->font(), expected->font());
        EXPECT_EQ(label->size(), expected->size());
    }
    // The last text shown has forty digits.
    EXPECT_LT(label->font().pixelSize(), font.pixelSize()) << "forty digits are shown in a smaller font";
}

// Fixed captions must show whole in whatever font family is installed, and the drive captions must
// not reach the figures' column.
TEST(Fit, FixedCaptionsShowWholeInTheirBoxesInWhateverFontIsInstalled)
{
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program(platform, toolkit);
    // Each window is paired with the names of its fixed captions.
    const std::vector<std::pair<QWidget *, std::vector<const char *>>> windows = {
        {&program.mainWindow(),
         {names::kDrivePanelHeading, names::kOpacityCaption, names::kActionsCaption, names::kActionsWarningTop,
          names::kActionsWarningBottom}},
        {&program.aboutWindow(),
         {names::kAboutPresents, names::kAboutProduct, names::kAboutVersion, names::kAboutYear}},
        {&program.splashWindow(), {names::kSplashCaption}},
    };
    for (const auto &[window, controlNames] : windows) {
        for (const char *name : controlNames) {
            const auto *label = control<FittedLabel>(*window, name);
            // QFontInfo reports the family actually used, so a failure names the installed font
            // rather than the requested one.
            SCOPED_TRACE(window->objectName().toStdString() + " " + name + " in " +
                         QFontInfo(label->font()).family().toStdString());
            EXPECT_TRUE(showsWhole(label, label->text()));
        }
    }
    // The auto-size captions of the drive panel stop short of the figures' column.
    for (const char *name :
         {names::kDiskSizeCaption, names::kVolumeLabelCaption, names::kFreeSpaceCaption, names::kUsedSpaceCaption}) {
        const auto *caption = control<FittedLabel>(program.mainWindow(), name);
        // right() is inclusive, so being strictly less than the figure's x leaves at least one
        // pixel of gap.
        EXPECT_LT(caption->geometry().right(), control<QLabel>(program.mainWindow(), names::kDiskSizeLabel)->x())
            << name;
    }
}

// Checks the font-fitting function on its own: it shrinks just far enough, and reaches the
// smallest size only when nothing fits.
TEST(Fit, FontShrinksJustEnoughAndNeverBelowTheSmallestSize)
{
    const QFont designed = designFont(QStringLiteral("MS Sans Serif"), 24);
    struct Row {
        const char *name;
        QString text;
        QSize box;
        bool wrap;
    };
    // At 24 pixels in an 81-by-41 box, "99% " is meant to fit as designed while "100% " is just
    // too wide. The empty text must keep the designed font.
    const Row rows[] = {
        {"fits-as-designed", QStringLiteral("99% "), {81, 41}, false},
        {"a-little-too-wide", QStringLiteral("100% "), {81, 41}, false},
        {"too-tall-for-two-lines", QStringLiteral("How transparent do you want this program?"), {120, 40}, true},
        {"far-too-wide", QString(200, QLatin1Char('W')), {81, 41}, false},
        {"empty", QString(), {81, 41}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QFont fitted = fitFontToBox(designed, row.text, row.box, row.wrap);
        // A wrap width of 0 measures the text as one line, matching the rows that do not wrap.
        const QSizeF extent = textExtent(fitted, row.text, row.wrap ? row.box.width() : 0);
        // A font at the floor may still overflow, so the bounds checks are skipped for it. Only
        // the 200-letter row may end up there.
        if (fitted.pixelSize() == kSmallestPixelSize) {
            EXPECT_EQ(std::string(row.name), "far-too-wide") << "only a text that cannot fit reaches the floor";
            continue;
        }
        EXPECT_LE(extent.width(), row.box.width());
        EXPECT_LE(extent.height(), row.box.height());
        // When the font was shrunk, one pixel more must overflow the box in width or height;
        // otherwise the font shrank too far.
        if (fitted != designed) {
            const QSizeF larger = textExtent(onePixelLarger(fitted), row.text, row.wrap ? row.box.width() : 0);
            EXPECT_TRUE(larger.width() > row.box.width() || larger.height() > row.box.height()) << "shrunk too far";
        }
    }
}

// The focused shutdown button must draw a light focus frame on its blue face.
TEST(Appearance, TheFocusedButtonShowsALightFrameOnItsBlueFace)
{
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program(platform, toolkit);
    // The window is shown and made active because focus frames are drawn only for a widget in an
    // active window.
    program.showMainWindow();
    MainWindow &window = program.mainWindow();
    QApplication::setActiveWindow(&window);
    auto *button = control<QPushButton>(window, names::kShutdownButton);

    // The ring where a focus frame stands, inside the button's edge and outside its caption.
    const auto lightPixelsInRing = [button] {
        const QImage image = button->grab().toImage();
        int light = 0;
        for (int y = 2; y < image.height() - 2; ++y) {
            for (int x = 2; x < image.width() - 2; ++x) {
                // For example, in an 80-pixel-wide image x runs from 2 to 77, and the band holds x
                // 2 to 5 and 74 to 77.
                const bool ring = x <= 5 || y <= 5 || x >= image.width() - 6 || y >= image.height() - 6;
                // A grey above 200 counts as light; the navy face is far below that.
                if (ring && qGray(image.pixel(x, y)) > 200)
                    ++light;
            }
        }
        return light;
    };
    // Focus is moved to the slider first to get a baseline of light pixels without a frame.
    control<QSlider>(window, names::kOpacitySlider)->setFocus();
    ASSERT_FALSE(button->hasFocus());
    const int unfocused = lightPixelsInRing();
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    const int focused = lightPixelsInRing();
    // The focused count must exceed the baseline by half the button's width plus height. For
    // example, a 100-by-30 button needs 65 more light pixels, so a frame must run along much of
    // the band, not appear as a few stray pixels.
    EXPECT_GT(focused, unfocused + (button->width() + button->height()) / 2) << "no light frame on the focused face";
}

// Screen readers must find the slider and the battery gauge by name and read the charge from the
// gauge.
TEST(Appearance, ScreenReadersFindTheSliderAndTheGaugeByNameAndReadTheCharge)
{
    FakePlatform platform;
    FakeUiServices toolkit;
    Program program(platform, toolkit);
    MainWindow &window = program.mainWindow();
    platform.power = {PowerSource::Battery, BatteryState::High, 87};
    // 87 % is set so the gauge's value and description below can be traced to this reading.
    window.refreshPower();

    QAccessibleInterface *slider =
        QAccessible::queryAccessibleInterface(control<QSlider>(window, names::kOpacitySlider));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->text(QAccessible::Name), "Opacity");
    ASSERT_NE(slider->valueInterface(), nullptr);
    EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), 200);

    QAccessibleInterface *gauge =
        QAccessible::queryAccessibleInterface(control<QProgressBar>(window, names::kBatteryGauge));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->text(QAccessible::Name), "Battery charge");
    ASSERT_NE(gauge->valueInterface(), nullptr);
    EXPECT_EQ(gauge->valueInterface()->currentValue().toInt(), 87);
    EXPECT_EQ(gauge->valueInterface()->maximumValue().toInt(), 100);
    // The description has no trailing space, unlike the percentage label's text.
    EXPECT_EQ(gauge->text(QAccessible::Description), "87%");
}

// When a figure changes only some digits, only those cells may be repainted, and the screen must
// match the new text painted whole.
TEST(Fit, FiguresWhoseDigitsChangeRepaintOnlyThoseCellsAndShowTheNewTextWhole)
{
    // What the window shows (its backing store, not a fresh rendering) after a label went through texts.
    const QFont font = designFont(QStringLiteral("MS Sans Serif"), 9.75, true);
    // Each call builds a fresh window with the first text, then shows the remaining texts one by
    // one. It returns the window's pixels as grabbed from the screen.
    const auto shownAfter = [&font](const QStringList &texts, QRegion *lastRepaint) {
        QWidget window;
        window.setPalette(classicPalette());
        window.setAutoFillBackground(true);
        window.resize(220, 40);
        FittedLabel *label = makeLabel(&window, "figure", texts.front(), QRect(8, 8, 60, 16), font, Qt::black, true);
        label->setLimit(QSize(200, 24));
        window.show();
        // The first paint must finish before the recorder starts, or it would be counted as a
        // repaint.
        QCoreApplication::processEvents();
        test::PaintRecorder spy(label);
        for (qsizetype i = 1; i < texts.size(); ++i) {
            // Cleared before each step, so what remains is the repaint of the last change only.
            spy.painted = QRegion();
            label->showText(texts[i]);
            QCoreApplication::processEvents();
        }
        if (lastRepaint)
            *lastRepaint = spy.painted;
        // Grabbing through the window id reads what the window shows, not a fresh rendering.
        // Leftovers from partial repaints would therefore appear.
        return window.screen()->grabWindow(window.winId()).toImage();
    };

    QRegion repainted;
    // The last step changes one digit of the figure, so the repaint must cover about one digit's
    // cell.
    const QImage stepped = shownAfter({"19,725.65 MB", "19,725.61 MB", "19,728.61 MB"}, &repainted);
    // The width of one digit cell, used as the bound for the repaint.
    const qreal digit = QFontMetricsF(font).horizontalAdvance(QLatin1Char('8'));
    ASSERT_FALSE(stepped.isNull());
    int dark = 0;
    // Pixels with a grey below 64 are counted as ink, to prove something was drawn at all.
    for (int y = 0; y < stepped.height(); ++y) {
        for (int x = 0; x < stepped.width(); ++x)
            dark += qGray(stepped.pixel(x, y)) < 64;
    }
    EXPECT_GT(dark, 40) << "the figure is on the screen";
    EXPECT_FALSE(repainted.isEmpty());
    // Six pixels of slack above one digit's width allow for the edges of the repainted cell.
    EXPECT_LE(repainted.boundingRect().width(), digit + 6) << "one digit's cell, not the figure";
    // The stepped result must match a window that only ever showed the final text, pixel for
    // pixel.
    EXPECT_EQ(stepped, shownAfter({"19,728.61 MB"}, nullptr)) << "the same pixels as the text painted whole";

    // A figure that changes its shape is measured and painted anew.
    const QImage reshaped = shownAfter({"19,725.65 MB", "9,725.6 MB"}, &repainted);
    EXPECT_EQ(reshaped, shownAfter({"9,725.6 MB"}, nullptr));
}
