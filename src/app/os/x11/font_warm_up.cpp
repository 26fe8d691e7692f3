#include "app/os/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace velmar {

FontWarmUp::FontWarmUp()
{
    // The same call Qt's font database makes first; the configuration it loads is the library's current one, which
    // Qt then finds loaded. fontconfig's loading is safe to run beside other threads' calls.
    m_thread = std::thread([] { FcInit(); });
}

FontWarmUp::~FontWarmUp()
{
    join();
}

void FontWarmUp::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace velmar
