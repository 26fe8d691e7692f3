#include "power/battery_monitor.h"

namespace velmar {

void tmrBattery_Timer(Platform &platform, PowerDisplay &display)
{
    // Placeholder until the power monitor lands: the charge is read, shown as undetermined.
    (void)platform.powerStatus(kChargePercent);
    display.gaugeValue = 0.0f;
    display.gaugeEnabled = false;
    display.statusText = "0% ";
    display.statusColour = kRed;
}

} // namespace velmar
