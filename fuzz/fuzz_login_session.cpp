// Fuzzes what Log off reads to find its session: the lines of /proc/self/cgroup and the login manager's record of the
// user. Any text gives either no session or one id of letters and digits, and only one the text names as such.

#include "platform/linux/linux_services.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace velmar;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "login session: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);

    const std::string fromCgroup = linux_backend::sessionFromCgroup(text);
    check(fromCgroup.empty() || isLoginSessionId(fromCgroup), "a cgroup session that is no id");
    check(fromCgroup.empty() || text.find("/session-" + fromCgroup + ".scope") != std::string::npos,
          "a cgroup session the lines do not name");

    const std::string display = linux_backend::displaySessionFromUserRecord(text);
    check(display.empty() || isLoginSessionId(display), "a display session that is no id");
    check(display.empty() || text.find("DISPLAY=") != std::string::npos, "a display session the record does not name");

    // Without an id in the environment: the cgroup's session first, else the record's.
    const auto sameText = [&] { return text; };
    const std::string resolved = linux_backend::resolveLoginSession(nullptr, sameText, sameText);
    check(resolved == (fromCgroup.empty() ? display : fromCgroup), "the sources asked out of order");
    return 0;
}
