#pragma once

#include "ScreenshotOptions.h"
#include "StatusItemPresenter.h"

#include <QObject>
#include <QPointer>

class QQuickView;
class QSystemTrayIcon;

namespace zelvix {

class AppDelegate;
class MenuBarView;

/// The menu-bar application: one tray icon whose image carries the status text and
/// the keep-awake symbol, and one frameless popup hosting the menu-bar window.
/// Where no system tray exists the popup is shown as a normal window instead.
class ZelvixApp : public QObject
{
    Q_OBJECT

public:
    /// Binds to the status-text monitor and the keep-awake manager; starts nothing.
    explicit ZelvixApp(QObject* parent = nullptr);
    ~ZelvixApp() override;

    /// Creates the tray icon and the popup, shows what fits this desktop, then runs the
    /// application delegate's start-up sequence.
    void show();
    /// Shows the design-system gallery (every shared widget) instead of the tray popup.
    void showGallery();

    AppDelegate* appDelegate() const { return m_appDelegate; }

    /// Opens the popup at the tray icon, or closes it when it is open.
    Q_INVOKABLE void togglePopup();
    Q_INVOKABLE void quit();

    /// Shows every top-level screen in turn, saves each as a PNG per language asked for in
    /// the options' folder and quits. Used by scripts/screenshot only.
    void saveScreenshotsAndQuit(const ScreenshotOptions& options);

    StatusItemContent statusItemContent() const;
    QQuickView* popup() const { return m_popup; }

private:
    void updateStatusItem();
    /// The popup's window state; null before the popup exists.
    MenuBarView* menuBarView() const;
    void placePopupAtTray();

    AppDelegate* m_appDelegate = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    /// The dashboard state the window shows; kept for the whole run.
    QObject* m_viewModel = nullptr;
    QQuickView* m_popup = nullptr;
    QQuickView* m_gallery = nullptr;
    bool m_hasTray = false;
};

} // namespace zelvix
