#include "platform/linux/linux_services.h"

namespace velmar::linux_backend {

void runCommandLine(const std::string &commandLine, int)
{
    throw Error(kErrorFileNotFound, "Cannot start: " + commandLine);
}

} // namespace velmar::linux_backend
