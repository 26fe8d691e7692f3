#include "app/os/end_signals.h"

#include <utility>

namespace velmar {

// Windows ends a program through its windows (WM_QUERYENDSESSION, WM_CLOSE), which Qt handles: no signal to watch.
EndSignals::EndSignals(std::function<void()> onSignal) : m_onSignal(std::move(onSignal)) {}

EndSignals::~EndSignals() = default;

} // namespace velmar
