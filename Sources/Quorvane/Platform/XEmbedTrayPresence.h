#pragma once

#include <QObject>

#include <xcb/xcb.h>

class QSocketNotifier;

namespace zelvix {

/// Whether an XEmbed system tray runs on the display now: some client owns the screen's
/// "_NET_SYSTEM_TRAY_S<n>" selection. A tray that starts later announces itself with a MANAGER
/// message on the root window, and one that ends destroys the window owning the selection; both
/// are heard on a connection of our own. Never present off X11. Main thread.
class XEmbedTrayPresence : public QObject
{
    Q_OBJECT

public:
    /// Connects to $DISPLAY and looks for the tray at once.
    explicit XEmbedTrayPresence(QObject* parent = nullptr);
    ~XEmbedTrayPresence() override;

    bool isPresent() const { return m_owner != XCB_WINDOW_NONE; }

signals:
    void presentChanged();

private:
    void readEvents();
    /// Finds the selection's owner and listens for its window's end.
    void followOwner();

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_manager = XCB_ATOM_NONE;
    xcb_window_t m_owner = XCB_WINDOW_NONE;
    QSocketNotifier* m_events = nullptr;
};

} // namespace zelvix
