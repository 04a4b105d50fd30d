#include "QuorvaneApp.h"

#include "AppDelegate.h"
#include "AppUninstallerScreenshots.h"
#include "AutoPurgeMonitor.h"
#include "BenchmarkReportScreenshots.h"
#include "CleanupScreenshots.h"
#include "ClipboardMonitor.h"
#include "ClipboardPanelScreenshot.h"
#include "DashboardViewModel.h"
#include "DetailPanelScreenshots.h"
#include "DevLensScreenshots.h"
#include "DiskHogInspector.h"
#include "DiskNetworkScreenshots.h"
#include "DiskScanModel.h"
#include "DuplicateFinderScreenshots.h"
#include "FileShredderScreenshots.h"
#include "GuardScreenshots.h"
#include "GuardVaultAndSettingsScreenshots.h"
#include "GuardViewModel.h"
#include "KeepAwakeManager.h"
#include "LanguagesAndExtensionsScreenshots.h"
#include "LargeFileFinderScreenshots.h"
#include "MediaSweepersScreenshots.h"
#include "MenuBarPopup.h"
#include "MenuBarStatsMonitor.h"
#include "MenuBarView.h"
#include "NetworkDoctorScreenshots.h"
#include "OrderlyQuit.h"
#include "PermissionsManager.h"
#include "PrivacyCleanerScreenshots.h"
#include "PrivacyHubScreenshots.h"
#include "QmlRegistration.h"
#include "ScreenshotRun.h"
#include "Settings.h"
#include "SettingsScreenshots.h"
#include "SharedAppServices.h"
#include "SimilarPhotosScreenshots.h"
#include "SmartCareScreenshots.h"
#include "SnapshotsClutterScreenshots.h"
#include "StartupItemsScreenshots.h"
#include "SweepersScreenshots.h"
#include "TrayIconRenderer.h"
#include "UpdaterScreenshots.h"
#include "WindowActionsScreenshots.h"

#include <QApplication>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

namespace zelvix {

ZelvixApp::ZelvixApp(QObject* parent)
    : QObject(parent), m_appDelegate(new AppDelegate(SharedAppServices::shared(), this))
{
    OrderlyQuit::install();
    auto& settings = Settings::shared();
    settings.setMenuBarStatsSideEffect([](bool enabled) {
        if (enabled)
            MenuBarStatsMonitor::shared().start();
        else
            MenuBarStatsMonitor::shared().stop();
    });
    settings.setClipboardHistorySideEffect([](bool enabled) {
        if (enabled)
            ClipboardMonitor::shared().start();
        else
            ClipboardMonitor::shared().stop();
    });
    connect(&MenuBarStatsMonitor::shared(), &MenuBarStatsMonitor::labelChanged, this,
            &ZelvixApp::updateStatusItem);
    connect(&KeepAwakeManager::shared(), &KeepAwakeManager::isActiveChanged, this,
            &ZelvixApp::updateStatusItem);
    // The tooltip names keep-awake in the interface language.
    connect(&settings, &Settings::languageChanged, this, &ZelvixApp::updateStatusItem);
}

ZelvixApp::~ZelvixApp()
{
    delete m_popup;
    delete m_gallery;
}

StatusItemContent ZelvixApp::statusItemContent() const
{
    return StatusItemPresenter::content(MenuBarStatsMonitor::shared().label(),
                                        KeepAwakeManager::shared().isActive());
}

QQuickView* ZelvixApp::popup() const
{
    return m_popup ? m_popup->view() : nullptr;
}

QObject* ZelvixApp::viewModel()
{
    // The dashboard state lives for the whole run; it samples only while the window is shown.
    if (!m_viewModel)
        m_viewModel = new DashboardViewModel(DashboardEnvironment::host(), this);
    return m_viewModel;
}

void ZelvixApp::show()
{
    registerQmlTypes();
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(this);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                togglePopup();
        });
        updateStatusItem();
        m_tray->show();
    }
    // A bare X server has no tray: the window is then an ordinary one, open from the start.
    m_popup = new MenuBarPopup(m_tray);
    m_popup->setContextObject(QStringLiteral("application"), this);
    if (!m_tray)
        togglePopup();
    m_appDelegate->applicationDidFinishLaunching();
    // The Guard's live watchers and automatic scans run from launch, whether or not its tab is
    // ever opened; the tab's QML singleton answers this same controller.
    GuardViewModel::shared();
    // The window observes these services, which the start-up sequence has now created.
    m_popup->setContextObject(QStringLiteral("autoPurgeMonitor"), &AutoPurgeMonitor::shared());
    m_popup->setContextObject(QStringLiteral("permissions"), &PermissionsManager::shared());
}

void ZelvixApp::showGallery()
{
    registerQmlTypes();
    m_gallery = new QQuickView;
    m_gallery->setTitle(QStringLiteral("Zelvix gallery"));
    m_gallery->setResizeMode(QQuickView::SizeRootObjectToView);
    m_gallery->setSource(QUrl(QStringLiteral("qrc:/zelvix/designsystem/Gallery.qml")));
    if (QQuickItem* root = m_gallery->rootObject())
        m_gallery->resize(int(root->implicitWidth()), int(root->implicitHeight()));
    m_gallery->show();
}

void ZelvixApp::togglePopup()
{
    if (!m_popup)
        return;
    if (!m_popup->isOpen()) {
        m_popup->setContextObject(QStringLiteral("viewModel"), viewModel());
        // The cleanup state lives for the whole run too; the window's first showing starts the scan.
        m_popup->setContextObject(QStringLiteral("diskScanModel"), &DiskScanModel::shared());
        m_popup->setContextObject(QStringLiteral("diskHogInspector"), &DiskHogInspector::shared());
    }
    m_popup->toggle();
}

void ZelvixApp::quit()
{
    QCoreApplication::quit();
}

void ZelvixApp::saveScreenshotsAndQuit(const ScreenshotOptions& options)
{
    if (m_gallery) {
        // Long enough for every widget's entrance spring to settle.
        QTimer::singleShot(3000, this, [this, directory = options.directory] {
            const QString path = directory + QStringLiteral("/gallery.png");
            if (!m_gallery->grabWindow().save(path))
                qWarning("Could not save %s", qPrintable(path));
            quit();
        });
        return;
    }
    if (!m_popup)
        return;
    if (!m_popup->isOpen())
        togglePopup();
    QQuickView* window = popup();
    const auto run = ScreenshotRun::create(options);
    // Give the scene graph time to render the first frames and the status text a sample.
    run->step(1500, {});
    // A first run opens on the welcome or helper step: keep that too, then go on to the main
    // screen as the user would (scripts/screenshot runs on a private configuration, so nothing
    // of the user's is marked as seen).
    run->capture(ScreenshotCoverage::heavyState, 0, [this](const ScreenshotTarget& target) {
        if (MenuBarView* view = menuBarView(); view && !view->showsMainScreen())
            target.save(popup()->grabWindow(), QStringLiteral("menu-bar-window-first-run"));
    });
    run->step(0, [this] {
        if (MenuBarView* view = menuBarView()) {
            view->setShowWelcome(false);
            view->setShowOnboarding(false);
        }
    });
    // The network rates need two samples of the dashboard's 3 s refresh, and the main
    // screen's entrance must have settled on a busy machine.
    run->step(4000, {});
    run->captureWindow(window, QStringLiteral("menu-bar-window"));
    WindowActionsScreenshots::add(*run, window);
    DetailPanelScreenshots::add(*run, window);
    DiskNetworkScreenshots::add(*run, window);
    NetworkDoctorScreenshots::add(*run, window);
    BenchmarkReportScreenshots::add(*run, window);
    CleanupScreenshots::add(*run, window);
    SweepersScreenshots::add(*run, window);
    FileShredderScreenshots::add(*run);
    DuplicateFinderScreenshots::add(*run);
    LargeFileFinderScreenshots::add(*run);
    SimilarPhotosScreenshots::add(*run);
    PrivacyCleanerScreenshots::add(*run);
    SnapshotsClutterScreenshots::add(*run);
    MediaSweepersScreenshots::add(*run);
    DevLensScreenshots::add(*run);
    SettingsScreenshots::add(*run);
    AppUninstallerScreenshots::add(*run);
    StartupItemsScreenshots::add(*run);
    LanguagesAndExtensionsScreenshots::add(*run);
    UpdaterScreenshots::add(*run);
    SmartCareScreenshots::add(*run);
    GuardScreenshots::add(*run, window);
    PrivacyHubScreenshots::add(*run);
    GuardVaultAndSettingsScreenshots::add(*run);
    run->captureAsync(
        ScreenshotCoverage::everyLanguage, [](const ScreenshotTarget& target, ScreenshotRun::Next next) {
            ClipboardPanelScreenshot::save(target.path(QStringLiteral("clipboard-panel")), std::move(next));
        });
    run->start([this] { quit(); });
}

MenuBarView* ZelvixApp::menuBarView() const
{
    QQuickView* window = popup();
    return window && window->rootObject() ? window->rootObject()->findChild<MenuBarView*>() : nullptr;
}

void ZelvixApp::updateStatusItem()
{
    if (!m_tray)
        return;
    const StatusItemContent content = statusItemContent();
    // Ask the tray for its icon size; until it has placed the icon, the common sizes serve.
    const QRect slot = m_tray->geometry();
    const std::optional<int> traySide =
        slot.isValid() ? std::optional<int>(std::min(slot.width(), slot.height())) : std::nullopt;
    const qreal ratio =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    m_tray->setIcon(TrayIconRenderer::icon(content, TrayIconRenderer::sides(traySide, ratio),
                                           TrayInk::lightWithDarkEdge()));
    m_tray->setToolTip(StatusItemPresenter::tooltip(content));
}

} // namespace zelvix
