#pragma once

#include "StatusItemPresenter.h"

#include <QObject>
#include <QPointer>

class QQuickView;
class QSystemTrayIcon;

namespace zelvix {

class AppDelegate;
class MenuBarPopup;
class MenuBarView;

/// The menu-bar application: one tray icon whose image carries the status text or the
/// keep-awake symbol, and the menu-bar window it opens (`MenuBarPopup`, built on opening
/// and released on closing). Where no system tray exists the window is shown as a normal
/// window instead.
class ZelvixApp : public QObject
{
    Q_OBJECT

public:
    /// Binds to the status-text monitor and the keep-awake manager; starts nothing.
    explicit ZelvixApp(QObject* parent = nullptr);
    ~ZelvixApp() override;

    /// Creates the tray icon (or opens the window where there is no tray), then runs the
    /// application delegate's start-up sequence.
    void show();
    /// Shows the design-system gallery (every shared widget) instead of the tray popup.
    void showGallery();

    AppDelegate* appDelegate() const { return m_appDelegate; }

    /// Opens the window at the tray icon, or closes it when it is open.
    Q_INVOKABLE void togglePopup();
    Q_INVOKABLE void quit();

    StatusItemContent statusItemContent() const;
    /// The open window; null while it is closed.
    QQuickView* popup() const;
    /// The open window's state; null while the window is closed.
    MenuBarView* menuBarView() const;
    /// The design-system gallery's window; null unless `showGallery` made it.
    QQuickView* gallery() const { return m_gallery; }

private:
    void updateStatusItem();
    /// Gives the heap's free memory and the code pages start-up touched back to the system.
    void releaseStartupMemory();
    /// The dashboard state the window shows, made on the first opening and kept for the run.
    QObject* viewModel();

    AppDelegate* m_appDelegate = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    QObject* m_viewModel = nullptr;
    MenuBarPopup* m_popup = nullptr;
    QQuickView* m_gallery = nullptr;
};

} // namespace zelvix
