#include "platform/linux/linux_services.h"

namespace velmar::linux_backend {

NumberSeparators numberSeparators()
{
    return {",", "."};  // not read from the user's settings yet
}

} // namespace velmar::linux_backend
