#include "platform/linux/linux_services.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>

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

// The C library's locale object for the time category and the character set its texts are written in.
class TimeLocale {
public:
    explicit TimeLocale(const std::string &name)
    {
        const std::string resolved = timeLocaleName(name);
        m_locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, resolved.c_str(), locale_t{});
        // A locale that is not installed leaves the program with the C locale's formats, as setlocale would.
        if (!m_locale)
            m_locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", locale_t{});
    }
    ~TimeLocale()
    {
        if (m_locale)
            freelocale(m_locale);
    }
    TimeLocale(const TimeLocale &) = delete;
    TimeLocale &operator=(const TimeLocale &) = delete;

    locale_t get() const { return m_locale; }

private:
    locale_t m_locale{};
};

bool isAscii(const std::string &text)
{
    for (unsigned char c : text) {
        if (c >= 0x80)
            return false;
    }
    return true;
}

// Text of a locale whose character set is not UTF-8 (e.g. ja_JP.EUC-JP), in UTF-8; unchanged when it cannot be.
std::string toUtf8(const std::string &text, const char *codeset)
{
    iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return text;
    std::string input = text;
    std::string output(text.size() * 4 + 4, '\0');
    char *in = input.data();
    std::size_t inLeft = input.size();
    char *out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        return text;
    output.resize(output.size() - outLeft);
    return output;
}

// The locale's own standard format of the piece (%X time of day with seconds, %x short date), through strftime_l.
std::string clockText(std::time_t t, const char *format, const std::string &localeName)
{
    const TimeLocale locale(localeName);
    std::tm local{};
    if (!localtime_r(&t, &local) || !locale.get())
        return {};
    std::array<char, 256> buffer{};
    const std::size_t length = strftime_l(buffer.data(), buffer.size(), format, &local, locale.get());
    const std::string text(buffer.data(), length);
    if (isAscii(text))
        return text;
    const char *codeset = nl_langinfo_l(CODESET, locale.get());
    if (codeset && std::strcmp(codeset, "UTF-8") != 0)
        return toUtf8(text, codeset);
    return text;
}

} // namespace

std::string timeText(std::time_t t, const std::string &localeName)
{
    return clockText(t, "%X", localeName);
}

std::string dateText(std::time_t t, const std::string &localeName)
{
    return clockText(t, "%x", localeName);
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
