#include "platform/linux/linux_services.h"
#include "platform/linux/text_encoding.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

namespace velmar::linux_backend {

namespace {

// The name the time category takes for "": the first of LC_ALL, LC_TIME and LANG that is set, as setlocale would.
std::string timeLocaleName(const std::string &name)
{
    if (!name.empty())
        return name;
    for (const char *variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

// The C library's locale object for the time category and the character set its texts are written in. Made once per
// locale name and kept for the program's run: the clock asks every second.
locale_t timeLocale(const std::string &name)
{
    struct Made {
        std::map<std::string, locale_t> byName;
        ~Made()
        {
            for (const auto &entry : byName)
                freelocale(entry.second);
        }
    };
    static std::mutex mutex;
    static Made made;
    const std::string resolved = timeLocaleName(name);
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto found = made.byName.find(resolved); found != made.byName.end())
        return found->second;
    locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, resolved.c_str(), locale_t{});
    // A locale that is not installed leaves the program with the C locale's formats, as setlocale would.
    if (!locale)
        locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", locale_t{});
    made.byName.emplace(resolved, locale);
    return locale;
}

bool isAscii(const std::string &text)
{
    for (unsigned char c : text) {
        if (c >= 0x80)
            return false;
    }
    return true;
}

// The locale's own standard format of the piece (%X time of day with seconds, %x short date), through strftime_l.
std::string clockText(std::time_t t, const char *format, const std::string &localeName)
{
    const locale_t locale = timeLocale(localeName);
    std::tm local{};
    if (!localtime_r(&t, &local) || !locale)
        return {};
    std::array<char, 256> buffer{};
    const std::size_t length = strftime_l(buffer.data(), buffer.size(), format, &local, locale);
    const std::string text(buffer.data(), length);
    if (isAscii(text))
        return text;
    const char *codeset = nl_langinfo_l(CODESET, locale);
    if (codeset && std::strcmp(codeset, "UTF-8") != 0)
        // Text that cannot be brought to UTF-8 whole would show as garbage: the piece in the neutral format instead.
        return toUtf8(text, codeset).value_or(localeName == "C" ? std::string() : clockText(t, format, "C"));
    return text;
}

} // namespace

std::string timeText(std::time_t t, const std::string &localeName)
{
    return clockText(t, "%X", localeName);
}

std::string dateText(std::time_t t, const std::string &localeName)
{
    // The date changes once a day and the clock asks every second: the text of the day asked for last is kept, for
    // the same locale and the same local day (a new time zone gives a new day).
    struct Day {
        std::string locale;
        int year = 0;
        int dayOfYear = -1;
        std::string text;
    };
    static std::mutex mutex;
    static Day last;
    std::tm local{};
    if (!localtime_r(&t, &local))
        return {};
    const std::string locale = timeLocaleName(localeName);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (last.dayOfYear == local.tm_yday && last.year == local.tm_year && last.locale == locale)
            return last.text;
    }
    std::string text = clockText(t, "%x", localeName);
    const std::lock_guard<std::mutex> lock(mutex);
    last = {locale, local.tm_year, local.tm_yday, text};
    return text;
}

std::string timeText(std::time_t t)
{
    return timeText(t, {});
}

std::string dateText(std::time_t t)
{
    return dateText(t, {});
}

} // namespace velmar::linux_backend
