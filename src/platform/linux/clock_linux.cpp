#include "platform/linux/linux_services.h"

namespace velmar::linux_backend {

std::string timeText(std::time_t)
{
    return {};  // not formatted yet
}

std::string dateText(std::time_t)
{
    return {};  // not formatted yet
}

} // namespace velmar::linux_backend
