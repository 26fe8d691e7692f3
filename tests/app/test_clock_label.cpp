// The clock line in its box: the time and the date each whole, in every script, and only changed cells repainted.

#include "app/object_names.h"
#include "app/widgets/clock_label.h"
#include "app/windows/main_window.h"
#include "app_support.h"
#include "platform/linux/linux_services.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <locale.h>

using namespace velmar;
using velmar::test::control;

namespace names = velmar::object_names;

namespace {

// Asks the C library for a time locale by name. A null result means the locale is not installed;
// any locale created is freed at once, since only its availability matters.
bool localeInstalled(const char *name)
{
    const locale_t locale = newlocale(LC_TIME_MASK, name, locale_t{});
    if (!locale)
        return false;
    freelocale(locale);
    return true;
}

} // namespace

// For each installed locale, the time and the date must each fit on their own line in the clock's
// box, at a readable size.
TEST(ClockLabel, TimeAndDateEachShowWholeInEveryLocale)
{
    test::FakeProgram fake;
    MainWindow window(fake.program);
    ClockLabel *clock = control<ClockLabel>(window, names::kClockLabel);
    const QRectF box(clock->rect());
    // The designed size is read before any line is set, while the font has not been fitted.
    const int designedSize = clock->font().pixelSize();

    // The longest texts of the day: a time after noon with seconds, a date late in the year.
    const std::time_t afternoon = 1798732408;   // 2026-12-31 13:53:28 UTC
    const std::time_t lateEvening = 1798761599; // 2026-12-31 21:59:59 UTC
    // Counts the locales actually tried. The count must reach all eight, so a missing locale fails
    // the test rather than passing quietly.
    int tried = 0;
    for (const char *name : {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP.UTF-8", "zh_CN.UTF-8", "ko_KR.UTF-8",
                             "ar_EG.UTF-8", "hi_IN.UTF-8"}) {
        if (!localeInstalled(name)) {
            ADD_FAILURE() << name << " is not installed (scripts/setup.sh --tests generates it)";
            continue;
        }
        ++tried;
        for (const std::time_t t : {afternoon, lateEvening}) {
            const QString time = QString::fromStdString(linux_backend::timeText(t, name));
            const QString date = QString::fromStdString(linux_backend::dateText(t, name));
            SCOPED_TRACE(std::string(name) + ": " + time.toStdString() + " / " + date.toStdString());
            clock->setLine(clockLine(time.toStdString(), date.toStdString()));
            // The clock's text is two spaces, the time, two spaces and the date.
            EXPECT_EQ(clock->text(), "  " + time + "  " + date);
            const QVector<QRectF> lines = clock->lineRects();
            ASSERT_EQ(lines.size(), 2) << "the line breaks between the time and the date, nowhere else";
            // The time is measured with its two leading spaces and in the fitted font; the date in
            // its own font.
            EXPECT_LE(QFontMetricsF(clock->fittedFont()).horizontalAdvance("  " + time), box.width())
                << "the time whole on its line";
            EXPECT_LE(QFontMetricsF(clock->dateFont()).horizontalAdvance(date), box.width())
                << "the date whole on its line";
            for (const QRectF &line : lines)
                EXPECT_TRUE(box.contains(line));
            for (const QFont &font : {clock->fittedFont(), clock->dateFont()}) {
                EXPECT_LE(font.pixelSize(), designedSize);
                EXPECT_GE(font.pixelSize(), 8) << "still readable";
            }
            // Each line is sized on its own: a date that fits at the designed size keeps it beside a time that
            // does not (Hindi's "पूर्वाह्न UTC").
            QFont designed = clock->font();
            designed.setPixelSize(designedSize);
            // The date must keep the designed size only when, at that size, it fits the width and
            // both lines fit the height.
            if (QFontMetricsF(designed).horizontalAdvance(date) <= box.width() &&
                QFontMetricsF(clock->fittedFont()).height() + QFontMetricsF(designed).height() <= box.height()) {
                EXPECT_EQ(clock->dateFont().pixelSize(), designedSize) << "the date shrank with the time";
            }
        }
    }
    EXPECT_EQ(tried, 8);
}

// Each part shrinks just enough, and only when it is the part that does not fit; both return to
// the designed size once they fit again.
TEST(ClockLabel, ShrinksOnlyAsFarAsTheWidestPartNeeds)
{
    test::FakeProgram fake;
    MainWindow window(fake.program);
    ClockLabel *clock = control<ClockLabel>(window, names::kClockLabel);
    const int designed = clock->font().pixelSize();

    clock->setLine(clockLine("01:53:28 PM", "12/12/2026"));
    EXPECT_EQ(clock->fittedFont().pixelSize(), designed);

    // The date too wide: the date shrinks, just enough; the time keeps the designed size.
    const QString wide = QStringLiteral("2026 December 31, Thursday");
    clock->setLine(clockLine("01:53:28 PM", wide.toStdString()));
    const int fitted = clock->dateFont().pixelSize();
    EXPECT_LT(fitted, designed);
    EXPECT_EQ(clock->fittedFont().pixelSize(), designed) << "the time shrank with the date";
    QFont oneLarger = clock->dateFont();
    oneLarger.setPixelSize(fitted + 1);
    // One pixel more than the fitted size would overflow the clock's width, so the date shrank no
    // further than needed.
    EXPECT_GT(QFontMetricsF(oneLarger).horizontalAdvance(wide), clock->width()) << "one pixel larger would not fit";

    // A short date again: both parts must go back to the designed size.
    clock->setLine(clockLine("01:53:29 PM", "12/12/2026"));
    EXPECT_EQ(clock->fittedFont().pixelSize(), designed) << "back to the designed size once it fits again";
    EXPECT_EQ(clock->dateFont().pixelSize(), designed) << "back to the designed size once it fits again";

    // The time too wide (a long day-period word): the time shrinks, the date keeps the designed size.
    const QString wideTime = QStringLiteral("01:53:30 in the afternoon");
    clock->setLine(clockLine(wideTime.toStdString(), "12/12/2026"));
    EXPECT_LT(clock->fittedFont().pixelSize(), designed);
    EXPECT_EQ(clock->dateFont().pixelSize(), designed) << "the date shrank with the time";
}

TEST(ClockLabel, ASecondRepaintsOnlyTheDigitsThatChanged)
{
    test::FakeProgram fake;
    MainWindow window(fake.program);
    window.show();
    ClockLabel *clock = control<ClockLabel>(window, names::kClockLabel);
    // The first paint must finish before the recorder starts.
    clock->setLine(clockLine("13:53:28", "31.12.2026"));
    QCoreApplication::processEvents();

    test::PaintRecorder spy(clock);
    // Only the last digit of the seconds changes.
    clock->setLine(clockLine("13:53:29", "31.12.2026"));
    QCoreApplication::processEvents();
    ASSERT_FALSE(spy.painted.isEmpty());
    const QRectF timeLine = clock->lineRects().at(0);
    const qreal digit = QFontMetricsF(clock->fittedFont()).horizontalAdvance(QLatin1Char('9'));
    EXPECT_LE(spy.painted.boundingRect().width(), digit + 6) << "one digit's cell, not the line";
    // The line rectangles are in floating point, so one pixel of slack allows for rounding.
    EXPECT_LE(spy.painted.boundingRect().bottom(), timeLine.bottom() + 1) << "the date is not repainted";

    spy.painted = QRegion();
    // The same reading again must cause no repaint at all.
    clock->setLine(clockLine("13:53:29", "31.12.2026"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(spy.painted.isEmpty()) << "the same reading repaints nothing";
}

// The clock must draw the picture behind it exactly as the picture would, without making the
// picture itself repaint.
TEST(ClockLabel, PaintsThePictureBehindItAsThePictureWouldAndLeavesItAlone)
{
    test::FakeProgram fake;
    MainWindow window(fake.program);
    window.show();
    ClockLabel *clock = control<ClockLabel>(window, names::kClockLabel);
    QWidget *background = control<QWidget>(window, names::kBackgroundPicture);
    clock->setLine(clockLine("13:53:28", "31.12.2026"));
    QCoreApplication::processEvents();

    // Watches the background picture: changing one digit of the clock must not repaint it.
    test::PaintRecorder beneath(background);
    clock->setLine(clockLine("13:53:29", "31.12.2026"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(beneath.painted.isEmpty()) << "a digit's repaint stops at the clock";

    const QImage own = window.grab(clock->geometry()).toImage();
    clock->setBackdrop(QPixmap()); // transparent: the picture itself shows through
    QCoreApplication::processEvents();
    const QImage through = window.grab(clock->geometry()).toImage();
    // The clock's own backdrop must give the same pixels as the picture showing through.
    EXPECT_EQ(own, through);
}
