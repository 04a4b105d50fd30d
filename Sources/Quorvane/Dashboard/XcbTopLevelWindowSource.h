#pragma once

#include "TopLevelWindowSource.h"

#include <QByteArray>

namespace zelvix {

/// The top-level windows of the X display (XWayland on a Wayland desktop): the window
/// manager's client list (_NET_CLIENT_LIST), or the root window's mapped children when no
/// window manager keeps one; each window's _NET_WM_PID, WM_CLASS and whether its
/// WM_PROTOCOLS name _NET_WM_PING; the focused window from _NET_ACTIVE_WINDOW. Windows of
/// other machines (WM_CLIENT_MACHINE) are left out.
/// Opens its own connection per call; any thread.
class XcbTopLevelWindowSource final : public platform::TopLevelWindowSource
{
public:
    /// `display` as in $DISPLAY; empty for $DISPLAY itself.
    explicit XcbTopLevelWindowSource(QByteArray display = {});
    std::optional<platform::TopLevelWindows> windows() override;

private:
    QByteArray m_display;
};

} // namespace zelvix
