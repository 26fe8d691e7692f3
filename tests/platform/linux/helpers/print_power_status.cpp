// Reads the power-supply tree at argv[1] with the program's reader and prints the reading as one line in its enum
// names (see power_status_names.h). The hostile-tree tests run it as an ordinary user, to whom a folder of mode 000
// is unreadable.

#include "platform/linux/linux_services.h"
#include "power_status_names.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: print_power_status <power-supply folder>\n", stderr);
        return 2;
    }
    const std::string text = velmar::test::powerStatusText(velmar::linux_backend::powerStatus(argv[1]));
    std::printf("%s\n", text.c_str());
    return 0;
}
