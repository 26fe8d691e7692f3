#pragma once

#include <optional>
#include <string>

namespace velmar::linux_backend {

// text in the character set codeset (as nl_langinfo names it), as UTF-8; nothing when it cannot be converted whole.
std::optional<std::string> toUtf8(const std::string &text, const char *codeset);

} // namespace velmar::linux_backend
