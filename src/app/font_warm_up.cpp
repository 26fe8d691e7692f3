#include "app/font_warm_up.h"

#if defined(VELMAR_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace velmar {

FontWarmUp::FontWarmUp()
{
#if defined(VELMAR_FONTCONFIG)
    // The same call Qt's font database makes first; the configuration it loads is the library's current one, which
    // Qt then finds loaded. fontconfig's loading is safe to run beside other threads' calls.
    m_thread = std::thread([] { FcInit(); });
#endif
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
