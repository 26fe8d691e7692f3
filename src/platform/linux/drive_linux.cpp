#include "platform/linux/linux_services.h"

namespace velmar::linux_backend {

int volumeInformation(const std::string &, NameBuffer &, NameBuffer &)
{
    return 0;  // not read yet: the buffers stay empty
}

void diskFreeSpace(const std::string &, ByteCount &, ByteCount &, ByteCount &)
{
    // not read yet: the zeroed buffers stay zero
}

} // namespace velmar::linux_backend
