#include "XcbWindowPinger.h"

#include "XcbDisplay.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <poll.h>

#include <memory>

namespace zelvix {
namespace {

/// One ping on a connection of its own. The root window's events are selected before the ping
/// goes out, so the answer, which the application sends to the root window, reaches us as
/// well as the window manager.
class PingExchange
{
public:
    PingExchange(const QByteArray& display, std::uint32_t window) : m_display(display), m_window(window)
    {
        if (!m_display.isOpen())
            return;
        xcb_connection_t* c = m_display.connection();
        m_protocols = m_display.existingAtom("WM_PROTOCOLS");
        m_ping = m_display.existingAtom("_NET_WM_PING");
        // A window advertising the ping has named both atoms; without them it takes none.
        if (m_protocols == XCB_ATOM_NONE || m_ping == XCB_ATOM_NONE)
            return;
        // Toolkits send the answer with different masks: the substructure masks EWMH names
        // (GTK), or StructureNotify with SubstructureRedirect (Qt). Both reach us.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, m_display.root(), XCB_CW_EVENT_MASK, &mask);

        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocols;
        message.data.data32[0] = m_ping;
        message.data.data32[1] = XCB_CURRENT_TIME;
        message.data.data32[2] = window;
        m_request =
            xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message))
                .sequence;
        m_sent = xcb_flush(c) > 0;
    }

    /// False when nothing could be sent; that is no sign of a hang.
    bool sent() const { return m_sent; }
    int descriptor() const { return xcb_get_file_descriptor(m_display.connection()); }

    /// Reads what has arrived; true once the application answered, the window turned out to
    /// be gone or went, or the connection broke (none of which is a hang).
    bool settled()
    {
        xcb_connection_t* c = m_display.connection();
        while (!m_settled) {
            xcb::Reply<xcb_generic_event_t> event(xcb_poll_for_event(c));
            if (!event)
                break;
            const uint8_t type = event->response_type & 0x7f;
            if (type == 0) {
                // An error about our own ping: the window no longer exists.
                const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event.get());
                m_settled = error->sequence == uint16_t(m_request);
            } else if (type == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
                m_settled = message->type == m_protocols && message->format == 32 &&
                            message->data.data32[0] == m_ping && message->data.data32[2] == m_window;
            } else if (type == XCB_DESTROY_NOTIFY) {
                // The window went (its application quit or was ended): nothing is hung.
                m_settled =
                    reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window == m_window;
            }
        }
        if (xcb_connection_has_error(c))
            m_settled = true;
        return m_settled;
    }

private:
    xcb::Display m_display;
    std::uint32_t m_window;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_ping = XCB_ATOM_NONE;
    unsigned int m_request = 0;
    bool m_sent = false;
    bool m_settled = false;
};

/// Watches one ping's connection on the event loop until it settles or is given up.
class PingWatch : public QObject
{
public:
    PingWatch(std::unique_ptr<PingExchange> exchange, std::function<void()> answered,
              std::chrono::milliseconds giveUpAfter, QObject* parent)
        : QObject(parent), m_exchange(std::move(exchange)), m_answered(std::move(answered)),
          m_notifier(m_exchange->descriptor(), QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &PingWatch::read);
        QTimer::singleShot(giveUpAfter, this, [this] { finish(false); });
        // What the connection read while it was set up is already queued.
        QTimer::singleShot(0, this, &PingWatch::read);
    }

private:
    void read()
    {
        if (m_exchange->settled())
            finish(true);
    }
    void finish(bool answered)
    {
        if (m_done)
            return;
        m_done = true;
        m_notifier.setEnabled(false);
        if (answered)
            m_answered();
        deleteLater();
    }

    std::unique_ptr<PingExchange> m_exchange;
    std::function<void()> m_answered;
    QSocketNotifier m_notifier;
    bool m_done = false;
};

} // namespace

XcbWindowPinger::XcbWindowPinger(QByteArray display, std::chrono::milliseconds giveUpAfter)
    : m_display(std::move(display)), m_giveUpAfter(giveUpAfter)
{
}

platform::WindowPinger& XcbWindowPinger::system()
{
    static XcbWindowPinger pinger;
    return pinger;
}

void XcbWindowPinger::ping(std::uint32_t window, std::function<void()> answered)
{
    auto exchange = std::make_unique<PingExchange>(m_display, window);
    if (!exchange->sent()) {
        // Nothing can be asked: that is an answer, not silence.
        QTimer::singleShot(0, [answered = std::move(answered)] { answered(); });
        return;
    }
    // Owned by the application while it runs there, so a ping still watched when it quits is
    // released with it.
    QCoreApplication* application = QCoreApplication::instance();
    new PingWatch(std::move(exchange), std::move(answered), m_giveUpAfter,
                  application && application->thread() == QThread::currentThread() ? application : nullptr);
}

bool XcbWindowPinger::answersWithin(std::uint32_t window, std::chrono::milliseconds timeout)
{
    PingExchange exchange(m_display, window);
    if (!exchange.sent())
        return true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!exchange.settled()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd descriptor{exchange.descriptor(), POLLIN, 0};
        ::poll(&descriptor, 1, int(std::min<std::int64_t>(left.count() + 1, 60'000)));
    }
    return true;
}

} // namespace zelvix
