#pragma once

#include "TopLevelWindowSource.h"

#include <QByteArray>

#include <memory>
#include <mutex>

namespace zelvix {

/// The top-level windows of the X display (XWayland on a Wayland desktop): the window
/// manager's client list (_NET_CLIENT_LIST), or the root window's mapped children when no
/// window manager keeps one; each window's _NET_WM_PID, WM_CLASS and whether its
/// WM_PROTOCOLS name _NET_WM_PING; the focused window from _NET_ACTIVE_WINDOW. Windows of
/// other machines (WM_CLIENT_MACHINE) are left out.
/// Keeps one connection of its own between calls (made again when it breaks) and the atoms it
/// has found on it, so a listing costs the few round trips of the listing itself: the
/// dashboard asks for each process row it shows. Any thread; calls take turns.
class XcbTopLevelWindowSource final : public platform::TopLevelWindowSource
{
public:
    /// `display` as in $DISPLAY; empty for $DISPLAY itself.
    explicit XcbTopLevelWindowSource(QByteArray display = {});
    ~XcbTopLevelWindowSource() override;
    std::optional<platform::TopLevelWindows> windows() override;

private:
    struct Connection;
    /// The open connection, made again when there is none or it broke; null without a display.
    Connection* connection();

    QByteArray m_display;
    std::mutex m_mutex;
    std::unique_ptr<Connection> m_connection;
};

} // namespace zelvix
