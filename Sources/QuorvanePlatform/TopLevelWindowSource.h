#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix::platform {

/// The desktop's top-level windows by owning process.
struct TopLevelWindows
{
    struct Owner
    {
        qint32 pid = 0;
        /// The window's class name ("firefox-esr"); empty when it sets none.
        QString windowClass;
        /// The window's id on the display.
        std::uint32_t window = 0;
        /// The window takes the window manager's ping (`_NET_WM_PING` in its WM_PROTOCOLS).
        bool acceptsPing = false;

        friend bool operator==(const Owner&, const Owner&) = default;
    };

    /// One entry per window that names its process, in the window manager's order.
    QList<Owner> owners;
    /// The process owning the focused window; absent when unknown.
    std::optional<qint32> activePid;

    friend bool operator==(const TopLevelWindows&, const TopLevelWindows&) = default;
};

/// Lists the top-level windows of this machine's display. Blocking; any thread.
class TopLevelWindowSource
{
public:
    virtual ~TopLevelWindowSource() = default;
    /// Absent when there is no display to ask.
    virtual std::optional<TopLevelWindows> windows() = 0;
};

} // namespace zelvix::platform
