// Number separators and clock texts from the user's regional settings, which the test sets in the (throw-away) Wine
// prefix's user profile and restores afterwards.

#include "platform/platform.h"
#include "win_test_support.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>

using namespace velmar;
using namespace velmar::test;

namespace {

// Reads the user's current value for one locale item. The buffer starts zeroed, so a call that
// writes nothing gives an empty text.
std::wstring userSetting(LCTYPE item)
{
    wchar_t buffer[128] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, buffer, 128);
    return buffer;
}

// Sets the user's regional settings for the test's lifetime.
class UserSettings {
public:
    explicit UserSettings(const std::map<LCTYPE, std::wstring> &settings)
    {
        for (const auto &[item, value] : settings) {
            // The old value is saved before the new one is set, so the destructor restores every
            // item it touched, including one whose setting failed.
            m_saved[item] = userSetting(item);
            // The call comes before "&& m_ok", so every item is still tried after an earlier
            // failure; ok() then says whether all of them took.
            m_ok = SetLocaleInfoW(LOCALE_USER_DEFAULT, item, value.c_str()) && m_ok;
        }
    }
    ~UserSettings()
    {
        // Puts each saved value back. The results are not checked, because a destructor has no way
        // to report them.
        for (const auto &[item, value] : m_saved)
            SetLocaleInfoW(LOCALE_USER_DEFAULT, item, value.c_str());
    }
    UserSettings(const UserSettings &) = delete;
    UserSettings &operator=(const UserSettings &) = delete;
    bool ok() const { return m_ok; }

private:
    std::map<LCTYPE, std::wstring> m_saved;
    bool m_ok = true;
};

// The moment that is 6 December 2026, 15:07:09 on this machine's clock, found through the system's own time zone.
std::time_t localMoment()
{
    // The fields are, in order: year, month, day of week, day, hour, minute, second and
    // milliseconds.
    SYSTEMTIME local{2026, 12, 0, 6, 15, 7, 9, 0};
    SYSTEMTIME utc{};
    EXPECT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    FILETIME file{};
    EXPECT_TRUE(SystemTimeToFileTime(&utc, &file));
    ULARGE_INTEGER ticks{};
    ticks.LowPart = file.dwLowDateTime;
    ticks.HighPart = file.dwHighDateTime;
    // FILETIME counts 100-nanosecond ticks since 1601. Dividing by 10000000 gives seconds, and
    // subtracting 11644473600 (the seconds from 1601 to 1970) gives a time_t.
    return static_cast<std::time_t>(ticks.QuadPart / 10000000ULL - 11644473600ULL);
}

struct Row {
    const char *name;
    std::map<LCTYPE, std::wstring> settings;
    NumberSeparators separators;
    const char *time;
    const char *date;
};

} // namespace

TEST(WindowsRegionalSettings, SeparatorsAndClockFollowTheUsersSettings)
{
    // The expected separators are the UTF-8 bytes of the wide settings, for example U+2019
    // becoming E2 80 99.
    const Row rows[] = {
        {"united-states",
         {{LOCALE_STHOUSAND, L","},
          {LOCALE_SDECIMAL, L"."},
          {LOCALE_STIMEFORMAT, L"h:mm:ss tt"},
          {LOCALE_S1159, L"AM"},
          {LOCALE_S2359, L"PM"},
          {LOCALE_SSHORTDATE, L"M/d/yyyy"}},
         {",", "."},
         "3:07:09 PM",
         "12/6/2026"},
        {"swiss-apostrophe-and-24-hours",
         {{LOCALE_STHOUSAND, L"\u2019"},
          {LOCALE_SDECIMAL, L"."},
          {LOCALE_STIMEFORMAT, L"HH:mm:ss"},
          {LOCALE_SSHORTDATE, L"dd.MM.yyyy"}},
         {"\xE2\x80\x99", "."},
         "15:07:09",
         "06.12.2026"},
        {"french-narrow-space-and-comma",
         {{LOCALE_STHOUSAND, L"\u202F"},
          {LOCALE_SDECIMAL, L","},
          {LOCALE_STIMEFORMAT, L"HH:mm:ss"},
          {LOCALE_SSHORTDATE, L"dd/MM/yyyy"}},
         {"\xE2\x80\xAF", ","},
         "15:07:09",
         "06/12/2026"},
    };
    const std::time_t moment = localMoment();
    const auto platform = makePlatform();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Built inside the loop, so each row's settings are restored at the end of its iteration,
        // before the next row sets its own.
        const UserSettings settings(row.settings);
        ASSERT_TRUE(settings.ok()) << "cannot set the user's regional settings: " << GetLastError();
        // The platform is made once, before the loop, so these expectations hold only if it reads
        // the settings at each call.
        EXPECT_EQ(platform->numberSeparators(), row.separators);
        EXPECT_EQ(platform->timeText(moment), row.time);
        EXPECT_EQ(platform->dateText(moment), row.date);
    }
}

TEST(WindowsRegionalSettings, MomentsTheSystemCannotShowGiveEmptyTexts)
{
    const auto platform = makePlatform();
    // Before 1601 there is no system time.
    const std::time_t beforeSystemTime = -11644473601LL;
    // -11644473601 is one second before the 1601 epoch that FILETIME counts from.
    EXPECT_EQ(platform->timeText(beforeSystemTime), "");
    EXPECT_EQ(platform->dateText(beforeSystemTime), "");
}
