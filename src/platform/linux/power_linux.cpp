#include "platform/linux/linux_services.h"

namespace velmar::linux_backend {

int powerStatus(const std::string &, int)
{
    return kPowerUnknown;  // not read yet
}

} // namespace velmar::linux_backend
