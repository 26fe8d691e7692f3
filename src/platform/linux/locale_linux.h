#pragma once

// The user's regional number format, from the locale the environment names.

#include "platform/platform.h"

#include <functional>
#include <string>

namespace velmar::linux_backend {

// The name of the locale that rules numbers, looked up as the C library does: LC_ALL, then LC_NUMERIC, then LANG,
// the first that is set and not empty; "C" when none is.
std::string numericLocaleName(const std::function<const char *(const char *)> &environment);

// The group and decimal separators of the named locale, as UTF-8 text whatever the locale's character set. A locale
// that is no regional choice (C, POSIX, C.UTF-8) or that is not installed gives the English "," and "."; a named
// locale without a group separator (Portuguese, Bulgarian, ...) gives an empty one: it does not group digits.
NumberSeparators separatorsOfLocale(const std::string &name);

} // namespace velmar::linux_backend
