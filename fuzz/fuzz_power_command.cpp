// Fuzzes the Linux command that ends a login session, given any session id at all: either it is refused with an
// error, or the command is the fixed words followed by the id as exactly one more argument, an id of letters and
// digits only (never an option, never two arguments).

#include "platform/linux/linux_services.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "power command: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string session(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> words;
    try {
        words = velmar::linux_backend::powerCommand(velmar::PowerAction::LogOff, session);
    } catch (const velmar::Error &) {
        check(!velmar::isLoginSessionId(session), "a session id that can name a session was refused");
        return 0;
    }
    check(velmar::isLoginSessionId(session), "a session id that cannot name a session was taken");
    const std::vector<std::string> expected{"loginctl", "--no-ask-password", "terminate-session", session};
    check(words == expected, "the command is not the fixed words and the id as one argument");
    check(session.front() != '-', "the id could be read as an option");
    return 0;
}
