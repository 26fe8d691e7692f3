// The user's group and decimal separators, from the locale the environment names.

#ifdef __linux__

#include "platform/linux/locale_linux.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <map>

using namespace velmar;
using namespace velmar::linux_backend;

namespace {

// Expected separators are group first, then decimal, as en_US's {",", "."} shows.
struct LocaleRow {
    const char *name;
    const char *locale;
    NumberSeparators separators;
    const char *install; // how to install the locale when the machine lacks it; null when none is needed
};

// Texts come back as UTF-8 even from an ISO-8859-15 locale; C, POSIX, C.UTF-8 and a locale that is
// not installed all give the same {",", "."}, and pt_PT shows an empty group separator passed
// through.
const LocaleRow kLocales[] = {
    {"english_us", "en_US.UTF-8", {",", "."}, "localedef -i en_US -f UTF-8 en_US.UTF-8"},
    {"german", "de_DE.UTF-8", {".", ","}, "localedef -i de_DE -f UTF-8 de_DE.UTF-8"},
    {"french_narrow_no_break_space", "fr_FR.UTF-8", {"\u202F", ","}, "localedef -i fr_FR -f UTF-8 fr_FR.UTF-8"},
    {"swiss_quotation_mark", "de_CH.UTF-8", {"\u2019", "."}, "localedef -i de_CH -f UTF-8 de_CH.UTF-8"},
    {"portuguese_no_group_separator", "pt_PT.UTF-8", {"", ","}, "localedef -i pt_PT -f UTF-8 pt_PT.UTF-8"},
    {"latin9_no_break_space_as_utf8",
     "fr_FR.ISO-8859-15",
     {"\u00A0", ","},
     "localedef -i fr_FR -f ISO-8859-15 fr_FR.ISO-8859-15"},
    {"c_is_no_regional_choice", "C", {",", "."}, nullptr},
    {"posix_is_no_regional_choice", "POSIX", {",", "."}, nullptr},
    {"c_utf8_is_no_regional_choice", "C.UTF-8", {",", "."}, nullptr},
    {"locale_not_installed", "xx_XX.UTF-8", {",", "."}, nullptr},
};

// Tests are listed by the locale's name, not by the row's bytes.
void PrintTo(const LocaleRow &row, std::ostream *out)
{
    *out << row.locale;
}

bool installed(const char *locale)
{
    // Only the numeric category is asked for; newlocale returns a null handle when the locale is
    // missing, and a found one is freed at once since only its existence matters.
    const locale_t found = newlocale(LC_NUMERIC_MASK, locale, locale_t{});
    if (found)
        freelocale(found);
    return found != locale_t{};
}

class Separators : public ::testing::TestWithParam<LocaleRow> {};

} // namespace

TEST_P(Separators, OfTheNamedLocaleAsUtf8)
{
    const LocaleRow &row = GetParam();
    // Rows without an install line always run, so the not-installed row relies on xx_XX.UTF-8
    // really being absent.
    if (row.install && !installed(row.locale))
        GTEST_SKIP() << row.locale << " is not installed on this machine; as root: " << row.install;
    EXPECT_EQ(separatorsOfLocale(row.locale), row.separators);
}

INSTANTIATE_TEST_SUITE_P(Locales, Separators, ::testing::ValuesIn(kLocales),
                         [](const ::testing::TestParamInfo<LocaleRow> &info) { return info.param.name; });

// numericLocaleName reads variables through a callback, so each row supplies its own environment
// without touching the process's; LC_ALL outranks LC_NUMERIC, which outranks LANG, an empty value
// counts as unset, and "C" is the answer when none is set.
TEST(NumericLocale, NamedByTheEnvironmentAsTheCLibraryDoes)
{
    using Environment = std::map<std::string, std::string>;
    struct Row {
        const char *name;
        Environment environment;
        const char *locale;
    } const rows[] = {
        {"nothing-set", {}, "C"},
        {"lang", {{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8"},
        {"lc-numeric-before-lang", {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "fr_FR.UTF-8"}}, "fr_FR.UTF-8"},
        {"lc-all-before-all",
         {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "fr_FR.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}},
         "de_DE.UTF-8"},
        {"empty-counts-as-unset", {{"LC_ALL", ""}, {"LC_NUMERIC", ""}, {"LANG", "pt_PT.UTF-8"}}, "pt_PT.UTF-8"},
        {"other-categories-ignored", {{"LC_TIME", "de_DE.UTF-8"}, {"LC_MONETARY", "fr_FR.UTF-8"}}, "C"},
    };
    for (const Row &row : rows) {
        // A variable missing from the row's map reads as null, as getenv gives for an unset one.
        const auto lookup = [&](const char *variable) -> const char * {
            const auto it = row.environment.find(variable);
            return it == row.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(numericLocaleName(lookup), row.locale) << row.name;
    }
}

#endif // __linux__
