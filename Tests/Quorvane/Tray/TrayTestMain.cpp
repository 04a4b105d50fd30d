#include "GuiTestRunner.h"
#include "PrivateBus.h"

#include <cstdio>

// Qt connects the session bus once, and decides once whether tray icons go through a
// StatusNotifierItem host, both on first use: the private bus is the session bus before
// the application exists, for the whole run.
int main(int argc, char** argv)
{
    zelvix::test::PrivateBus bus;
    if (bus.address().isEmpty()) {
        std::fprintf(stderr, "no private bus: %s\n", qPrintable(bus.error()));
        return 1;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    return zelvix::test::runGuiTests(argc, argv);
}
