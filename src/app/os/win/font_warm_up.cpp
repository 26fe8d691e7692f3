#include "app/os/font_warm_up.h"

namespace velmar {

// Qt on Windows asks the system's own font service, which is ready before the program starts: nothing to read ahead.
FontWarmUp::FontWarmUp() = default;

FontWarmUp::~FontWarmUp() = default;

void FontWarmUp::join() {}

} // namespace velmar
