#pragma once

#include "desktop/StatusItemPresenter.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

class QQuickView;
class QSystemTrayIcon;

namespace zelvix {

class AppDelegate;
class MenuBarPopup;
class MenuBarView;
class TrayAvailability;

/// The menu-bar application: one tray icon whose image carries the status text or the
/// keep-awake symbol, and the menu-bar window it opens (`MenuBarPopup`, built on opening
/// and released on closing). While no system tray exists the window is shown as a normal
/// window instead; a tray that appears later (or again) gets the icon.
class ZelvixApp : public QObject
{
    Q_OBJECT

public:
    /// Binds to the status-text monitor and the keep-awake manager; starts nothing.
    explicit ZelvixApp(QObject* parent = nullptr);
    ~ZelvixApp() override;

    /// Creates the tray icon (or opens the window while there is no tray), follows the trays
    /// from then on, and runs the application delegate's start-up sequence.
    void show();

    AppDelegate* appDelegate() const { return m_appDelegate; }

    /// Opens the window at the tray icon, or closes it when it is open.
    Q_INVOKABLE void togglePopup();
    /// Opens the window, or brings it forward when it is open (a later launch asked for it).
    void openWindow();
    Q_INVOKABLE void quit();

    StatusItemContent statusItemContent() const;
    /// The open window; null while it is closed.
    QQuickView* popup() const;
    /// The open window's state; null while the window is closed.
    MenuBarView* menuBarView() const;
    /// The tray icon; null while no tray is there to hold it.
    QSystemTrayIcon* trayIcon() const { return m_tray; }

private:
    /// How long a reading of the tray's slot serves the icon's redrawings.
    static constexpr std::chrono::seconds traySlotLifetime{60};

    void updateStatusItem();
    /// The side of the square the tray gives the icon, when it has placed it.
    std::optional<int> traySlotSide();
    /// Puts the icon in the tray that appeared, or the window on screen when the last went.
    void followTrays();
    QSystemTrayIcon* makeTrayIcon();
    /// Gives the heap's free memory and the code pages start-up touched back to the system.
    void releaseStartupMemory();
    /// The dashboard state the window shows, made on the first opening and kept for the run.
    QObject* viewModel();

    AppDelegate* m_appDelegate = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    std::optional<int> m_traySlotSide;
    std::chrono::steady_clock::time_point m_traySlotReadAt;
    QObject* m_viewModel = nullptr;
    MenuBarPopup* m_popup = nullptr;
    TrayAvailability* m_trays = nullptr;
};

} // namespace zelvix
