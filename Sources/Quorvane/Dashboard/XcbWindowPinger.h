#pragma once

#include "WindowPinger.h"

#include <QByteArray>

#include <chrono>

namespace zelvix {

/// The window manager's ping on the X display (XWayland on a Wayland desktop): a
/// `_NET_WM_PING` client message to the window; the application answers by sending it on
/// to the root window, which we watch for it. Toolkits answer from their main loop, so a
/// stuck loop stays silent. Each ping uses a connection of its own, so several may run at
/// once on any threads; a ping still unanswered after `giveUpAfter` is dropped without an
/// answer.
class XcbWindowPinger final : public platform::WindowPinger
{
public:
    /// `display` as in $DISPLAY; empty for $DISPLAY itself.
    explicit XcbWindowPinger(QByteArray display = {},
                             std::chrono::milliseconds giveUpAfter = std::chrono::seconds(20));
    void ping(std::uint32_t window, std::function<void()> answered) override;
    bool answersWithin(std::uint32_t window, std::chrono::milliseconds timeout) override;

    /// The pinger of this session's display.
    static platform::WindowPinger& system();

private:
    QByteArray m_display;
    std::chrono::milliseconds m_giveUpAfter;
};

} // namespace zelvix
