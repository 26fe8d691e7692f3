#include "platform/win/win_services.h"

#include "platform/win/windows_api.h"

#include <ctime>

namespace velmar::win_backend {

namespace {

std::string toUtf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

// A text the system writes into a buffer whose size is asked for first; empty when the call fails.
template <typename Call> std::wstring askedText(Call call)
{
    const int size = call(nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    const int written = call(text.data(), size);
    if (written <= 0)
        return {};
    text.resize(static_cast<std::size_t>(written - 1)); // without the terminating NUL
    return text;
}

std::wstring userLocaleInfo(LCTYPE item)
{
    return askedText(
        [item](LPWSTR buffer, int size) { return GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, buffer, size); });
}

// The local date and time of t in the system's time zone; false outside the years the system can represent.
bool localSystemTime(std::time_t t, SYSTEMTIME &local)
{
    constexpr long long kSecondsFrom1601To1970 = 11644473600LL;
    constexpr long long kTicksPerSecond = 10000000LL;
    const long long seconds = static_cast<long long>(t) + kSecondsFrom1601To1970;
    if (seconds < 0 || seconds > 0x7FFFFFFFFFFFFFFFLL / kTicksPerSecond)
        return false;
    ULARGE_INTEGER ticks{};
    ticks.QuadPart = static_cast<unsigned long long>(seconds * kTicksPerSecond);
    FILETIME utcFile{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME utc{};
    return FileTimeToSystemTime(&utcFile, &utc) && SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
}

} // namespace

NumberSeparators numberSeparators()
{
    const std::wstring group = userLocaleInfo(LOCALE_STHOUSAND);
    const std::wstring decimal = userLocaleInfo(LOCALE_SDECIMAL);
    if (decimal.empty())
        return {",", "."};
    return {toUtf8(group), toUtf8(decimal)};
}

std::string timeText(std::time_t t)
{
    SYSTEMTIME local{};
    if (!localSystemTime(t, local))
        return {};
    // No flags: the user's time format, seconds included.
    return toUtf8(askedText([&local](LPWSTR buffer, int size) {
        return GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &local, nullptr, buffer, size);
    }));
}

std::string dateText(std::time_t t)
{
    SYSTEMTIME local{};
    if (!localSystemTime(t, local))
        return {};
    return toUtf8(askedText([&local](LPWSTR buffer, int size) {
        return GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, buffer, size, nullptr);
    }));
}

} // namespace velmar::win_backend
