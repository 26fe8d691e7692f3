// Fuzzes the splitting of a command line into the words a command is started with: any text gives words that are
// not empty and hold no space, and that are the text's own runs of other bytes, in order.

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
        std::fprintf(stderr, "command line: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const std::vector<std::string> words = velmar::linux_backend::splitCommandLine(text);

    // The runs of bytes other than a space, worked out byte by byte.
    std::vector<std::string> runs;
    bool inRun = false;
    for (const char c : text) {
        if (c == ' ') {
            inRun = false;
            continue;
        }
        if (!inRun)
            runs.emplace_back();
        runs.back() += c;
        inRun = true;
    }
    check(words == runs, "the words are not the runs between spaces");
    for (const std::string &word : words)
        check(!word.empty() && word.find(' ') == std::string::npos, "an empty word or one with a space");
    return 0;
}
