// Reads the power-supply tree at argv[1] with the program's reader and prints the three readings as codes (see
// power_codes.h). The hostile-tree tests run it as an ordinary user, to whom a folder of mode 000 is unreadable.

#include "platform/linux/linux_services.h"
#include "power_codes.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: print_power_codes <power-supply folder>\n", stderr);
        return 2;
    }
    const velmar::test::PowerCodes codes = velmar::test::codesOf(velmar::linux_backend::powerStatus(argv[1]));
    std::printf("%d %d %d\n", codes.powerSource, codes.batteryState, codes.chargePercent);
    return 0;
}
