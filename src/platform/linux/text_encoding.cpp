#include "platform/linux/text_encoding.h"

#include <iconv.h>

namespace velmar::linux_backend {

std::optional<std::string> toUtf8(const std::string &text, const char *codeset)
{
    if (text.empty())
        return text;
    const iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string input = text;
    // No character set here takes more than four UTF-8 bytes for one of its bytes.
    std::string output(text.size() * 4, '\0');
    char *in = input.data();
    char *out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    output.resize(output.size() - outLeft);
    return output;
}

} // namespace velmar::linux_backend
