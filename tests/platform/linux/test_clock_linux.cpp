// The clock line with the Linux clock texts: the locale's own time-with-seconds and short-date formats.

#include "clock/clock_line.h"
#include "fake_platform.h"
#include "platform/linux/linux_services.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>
#include <ctime>
#include <optional>

using namespace velmar;
using velmar::test::FakePlatform;

namespace {

bool localeInstalled(const char *name)
{
    locale_t locale = newlocale(LC_ALL_MASK, name, locale_t{});
    if (!locale)
        return false;
    freelocale(locale);
    return true;
}

// How to make a locale the machine lacks: "de_DE.UTF-8" -> "localedef -i de_DE -f UTF-8 de_DE.UTF-8".
std::string localedefLine(const std::string &name)
{
    const std::size_t dot = name.find('.');
    return "localedef -i " + name.substr(0, dot) + " -f " + name.substr(dot + 1) + " " + name;
}

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const char *value) : m_name(name)
    {
        if (const char *old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
        tzset();
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
        tzset();
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    std::optional<std::string> m_old;
};

struct ClockRow {
    const char *name;
    const char *locale;
    std::time_t when; // seconds since 1970, read in UTC
    const char *line;
};

constexpr std::time_t kAfternoon = 1796569629; // Sunday 6 December 2026, 15:07:09
constexpr std::time_t kNewYear = 1798761600;   // Friday 1 January 2027, 00:00:00

const ClockRow kClockRows[] = {
    {"en_US_afternoon", "en_US.UTF-8", kAfternoon, "  03:07:09 PM  12/06/2026"},
    {"en_US_before_midnight", "en_US.UTF-8", kNewYear - 1, "  11:59:59 PM  12/31/2026"},
    {"en_US_midnight", "en_US.UTF-8", kNewYear, "  12:00:00 AM  01/01/2027"},
    {"de_DE_afternoon", "de_DE.UTF-8", kAfternoon, "  15:07:09  06.12.2026"},
    {"de_DE_before_midnight", "de_DE.UTF-8", kNewYear - 1, "  23:59:59  31.12.2026"},
    {"de_DE_midnight", "de_DE.UTF-8", kNewYear, "  00:00:00  01.01.2027"},
    {"fr_FR_afternoon", "fr_FR.UTF-8", kAfternoon, "  15:07:09  06/12/2026"},
    {"fr_FR_midnight", "fr_FR.UTF-8", kNewYear, "  00:00:00  01/01/2027"},
    // A locale whose own character set is not UTF-8: its texts still come out in UTF-8.
    {"ja_JP_EUC_JP_in_UTF_8", "ja_JP.EUC-JP", kAfternoon, "  15時07分09秒  2026年12月06日"},
};

// Rows print as their names in the test's output.
void PrintTo(const ClockRow &row, std::ostream *out)
{
    *out << row.name;
}

class ClockLineInLocale : public ::testing::TestWithParam<ClockRow> {};

} // namespace

TEST_P(ClockLineInLocale, IsTimeAndShortDateOfTheLocale)
{
    const ClockRow &row = GetParam();
    if (!localeInstalled(row.locale))
        GTEST_SKIP() << "locale " << row.locale << " is not installed; as root: " << localedefLine(row.locale);
    const ScopedEnv utc("TZ", "UTC0");
    FakePlatform platform;
    platform.clock = row.when;
    platform.formatTime = [&](std::time_t t) { return linux_backend::timeText(t, row.locale); };
    platform.formatDate = [&](std::time_t t) { return linux_backend::dateText(t, row.locale); };
    EXPECT_EQ(clockLine(platform).text, row.line);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClockLineInLocale, ::testing::ValuesIn(kClockRows),
                         [](const ::testing::TestParamInfo<ClockRow> &info) { return std::string(info.param.name); });

TEST(ClockTexts, FollowTheUsersSettings)
{
    for (const char *needed : {"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8"}) {
        if (!localeInstalled(needed))
            GTEST_SKIP() << "locale " << needed << " is not installed; as root: " << localedefLine(needed);
    }
    struct Row {
        const char *name;
        const char *all;
        const char *time;
        const char *lang;
        const char *date;
    };
    // As the C library chooses a category's locale: LC_ALL over LC_TIME over LANG; one not installed gives C's.
    const Row rows[] = {
        {"lang-only", nullptr, nullptr, "de_DE.UTF-8", "06.12.2026"},
        {"lc-time-over-lang", nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "06/12/2026"},
        {"lc-all-over-both", "en_US.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "12/06/2026"},
        {"not-installed", nullptr, "xx_XX.UTF-8", nullptr, "12/06/26"},
        {"nothing-set", nullptr, nullptr, nullptr, "12/06/26"},
    };
    const ScopedEnv utc("TZ", "UTC0");
    for (const Row &row : rows) {
        const ScopedEnv all("LC_ALL", row.all);
        const ScopedEnv time("LC_TIME", row.time);
        const ScopedEnv lang("LANG", row.lang);
        EXPECT_EQ(linux_backend::dateText(kAfternoon), row.date) << row.name;
    }
    const ScopedEnv lang("LANG", "de_DE.UTF-8");
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv time("LC_TIME", nullptr);
    EXPECT_EQ(linux_backend::timeText(kAfternoon), "15:07:09");
}

TEST(ClockTexts, TheDateFollowsTheDayAndTheTimeZone)
{
    // The date of one second is kept for the next ones of its day; a new day, or the same moment in a time zone where
    // the day is another, is written anew.
    const ScopedEnv all("LC_ALL", "C");
    const ScopedEnv utc("TZ", "UTC0");
    const std::time_t newYear = 1798761600; // 2027-01-01 00:00:00 UTC
    const std::pair<std::time_t, const char *> steps[] = {
        {newYear - 1, "12/31/26"}, {newYear - 1, "12/31/26"}, {newYear, "01/01/27"}, {newYear - 1, "12/31/26"}};
    for (const auto &[t, date] : steps)
        EXPECT_EQ(linux_backend::dateText(t), date) << t;
    const ScopedEnv east("TZ", "UTC-1");
    EXPECT_EQ(linux_backend::dateText(newYear - 1), "01/01/27") << "an hour east the year has already turned";
}
