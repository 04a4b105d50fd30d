#pragma once

class QQmlEngine;
class QQuickView;
class QWindow;

namespace zelvix::FloatingPanel {

/// Makes `view` a floating panel like the clipboard strip and the detail flyout: a frameless
/// tool window above others, without the window manager's shadow, shown without taking the
/// keyboard from the window the user works in, over a clear background.
void prepare(QQuickView& view);

/// The QML engine every floating panel shares, so a panel opened again reuses its compiled
/// scene. Made on first use, owned by the application.
QQmlEngine* engine();

/// Marks `window` to be shown on every workspace (X11: `_NET_WM_STATE_STICKY` and
/// `_NET_WM_DESKTOP` = all). Call before it is first shown; nothing elsewhere than on X11.
void joinAllWorkspaces(QWindow& window);

} // namespace zelvix::FloatingPanel
