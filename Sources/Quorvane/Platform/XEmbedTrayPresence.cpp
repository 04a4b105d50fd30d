#include "XEmbedTrayPresence.h"

#include "XcbDisplay.h"

#include <QByteArray>
#include <QSocketNotifier>

#include <cstdlib>
#include <memory>

namespace zelvix {
namespace {


xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData());
    const xcb::Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

XEmbedTrayPresence::XEmbedTrayPresence(QObject* parent) : QObject(parent)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return;
    m_root = screens.data->root;
    m_selection = atom(m_connection, "_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber));
    m_manager = atom(m_connection, "MANAGER");
    // A tray that starts announces itself to the root window's structure listeners.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    m_events = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_events, &QSocketNotifier::activated, this, &XEmbedTrayPresence::readEvents);
    followOwner();
    readEvents();
}

XEmbedTrayPresence::~XEmbedTrayPresence()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

void XEmbedTrayPresence::followOwner()
{
    const bool wasPresent = isPresent();
    m_owner = XCB_WINDOW_NONE;
    // The owner can end between the question and our listening on its window; asked again
    // after listening, the answer is one whose end we will hear.
    for (;;) {
        const xcb_get_selection_owner_cookie_t cookie = xcb_get_selection_owner(m_connection, m_selection);
        const xcb::Reply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(m_connection, cookie, nullptr));
        const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
        if (owner == XCB_WINDOW_NONE) {
            m_owner = XCB_WINDOW_NONE;
            break;
        }
        if (owner == m_owner)
            break;
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        const xcb_void_cookie_t listen =
            xcb_change_window_attributes_checked(m_connection, owner, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, listen)) {
            std::free(error);
            continue;
        }
        m_owner = owner;
    }
    if (isPresent() != wasPresent)
        emit presentChanged();
}

void XEmbedTrayPresence::readEvents()
{
    if (xcb_connection_has_error(m_connection)) {
        // The display went: so did every tray on it.
        m_events->setEnabled(false);
        if (isPresent()) {
            m_owner = XCB_WINDOW_NONE;
            emit presentChanged();
        }
        return;
    }
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        const xcb::Reply<xcb_generic_event_t> held(event);
        switch (event->response_type & 0x7f) {
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == m_manager && message->format == 32 && message->data.data32[1] == m_selection)
                followOwner();
            break;
        }
        case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == m_owner)
                followOwner();
            break;
        default:
            break;
        }
    }
    xcb_flush(m_connection);
}

} // namespace zelvix
