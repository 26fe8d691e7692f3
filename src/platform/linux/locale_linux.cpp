/*
 * Finds the user's group and decimal separators. numericLocaleName picks the locale name from the
 * environment, and separatorsOfLocale caches the result for each name. lookUpSeparators asks the C
 * library for the locale's separators and converts them to UTF-8 when the locale uses another
 * character set. Any failure along the way gives the English "," and ".".
 */
#include "platform/linux/locale_linux.h"

#include "platform/linux/linux_services.h"
#include "platform/linux/text_encoding.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

namespace velmar::linux_backend {

namespace {

const NumberSeparators kEnglish{",", "."};

bool isNoRegionalChoice(const std::string &name)
{
    // rfind at position 0 is a prefix test, so "C.UTF-8" counts as no choice while "ca_ES.UTF-8"
    // does not.
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

} // namespace

namespace {
NumberSeparators lookUpSeparators(const std::string &name);
} // namespace

std::string numericLocaleName(const std::function<const char *(const char *)> &environment)
{
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char *value = environment(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

NumberSeparators separatorsOfLocale(const std::string &name)
{
    // Looked up once per locale name: the drive panel asks every second.
    static std::mutex mutex;
    // Entries are never removed, and an English fallback is cached too: a locale installed later
    // is not seen under a name already asked for.
    static std::map<std::string, NumberSeparators> known;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto found = known.find(name); found != known.end())
        return found->second;
    const NumberSeparators separators = lookUpSeparators(name);
    known.emplace(name, separators);
    return separators;
}

namespace {

NumberSeparators lookUpSeparators(const std::string &name)
{
    if (isNoRegionalChoice(name))
        return kEnglish;
    // The character set comes with LC_CTYPE: take it from the same locale as the numbers.
    const locale_t locale = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, name.c_str(), locale_t{});
    if (!locale)
        return kEnglish;
    const std::string group = nl_langinfo_l(THOUSEP, locale);
    const std::string decimal = nl_langinfo_l(RADIXCHAR, locale);
    const std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);

    // A locale without a decimal separator is treated as unusable, while an empty group separator
    // is kept.
    if (decimal.empty())
        return kEnglish;
    if (codeset == "UTF-8")
        return {group, decimal};
    const std::optional<std::string> group8 = toUtf8(group, codeset.c_str());
    const std::optional<std::string> decimal8 = toUtf8(decimal, codeset.c_str());
    // Both separators are converted, and either failing gives both English ones, so a locale's
    // group is never paired with the English decimal.
    if (!group8 || !decimal8)
        return kEnglish;
    return {*group8, *decimal8};
}

} // namespace

NumberSeparators numberSeparators()
{
    return separatorsOfLocale(numericLocaleName([](const char *variable) { return std::getenv(variable); }));
}

} // namespace velmar::linux_backend
