#pragma once

#include "tools/CommandPaletteAction.h"
#include "shared/HostAvailability.h"
#include "MenuBarView.h"

#include <functional>
#include <vector>

namespace zelvix {

/// Builds the command palette's catalogue: twelve actions wired to the window's callbacks
/// or to a few system operations (the two system operations only where the machine has
/// what they need). Holds no state; every call builds a new list.
class CommandPaletteManager
{
public:
    /// The system operations of the catalogue. `flushDNS` and `vacuumMail` block and run on
    /// the thread pool, their outcomes ignored; `beep` runs on the main thread.
    struct Services
    {
        std::function<void()> flushDNS;
        std::function<void()> vacuumMail;
        std::function<void()> beep;
        /// What the machine has: the DNS flush is listed only with a resolver cache, the
        /// Mail compaction only with Mail's databases.
        HostAvailability availability = HostAvailability::everything();

        /// This host: the network doctor's DNS flush, the catalogue's Mail compaction, the
        /// desktop's alert sound, the host's facilities.
        static Services host();
    };

    /// `onSelectTab` receives the window's tab an entry goes to.
    using SelectTab = std::function<void(MenuBarView::Tab tab)>;

    static std::vector<CommandPaletteAction> buildActions(SelectTab onSelectTab,
                                                          std::function<void()> onRunSmartCare,
                                                          std::function<void()> onPurgeRAM,
                                                          std::function<void()> onOpenSystemReport,
                                                          Services services = Services::host());
};

} // namespace zelvix
