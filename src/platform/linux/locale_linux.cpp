#include "platform/linux/linux_services.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace velmar::linux_backend {

NumberSeparators numberSeparators()
{
    return {",", "."};
}

std::string timeText(std::time_t)
{
    return {};
}

std::string dateText(std::time_t)
{
    return {};
}

} // namespace velmar::linux_backend
