#include "QuorvaneApp.h"

#include "AppDelegate.h"
#include "AutoPurgeMonitor.h"
#include "ClipboardMonitor.h"
#include "DashboardViewModel.h"
#include "DiskHogInspector.h"
#include "DiskScanModel.h"
#include "GuardViewModel.h"
#include "KeepAwakeManager.h"
#include "MemoryReclaimer.h"
#include "MenuBarPopup.h"
#include "MenuBarStatsMonitor.h"
#include "MenuBarView.h"
#include "OrderlyQuit.h"
#include "PermissionsManager.h"
#include "QmlRegistration.h"
#include "Settings.h"
#include "SharedAppServices.h"
#include "TrayIconRenderer.h"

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
namespace {

// Start-up runs and reads much that waiting in the tray never needs again (the loader's
// symbol tables, the first samples, the Guard's first audits); by this time it is done.
constexpr std::chrono::seconds startupSettleTime{20};

} // namespace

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
    QTimer::singleShot(startupSettleTime, this, &ZelvixApp::releaseStartupMemory);
}

void ZelvixApp::releaseStartupMemory()
{
    // An open window still uses what start-up loaded; closing it releases the same way.
    if (m_popup && m_popup->isOpen())
        return;
    auto& reclaimer = platform::MemoryReclaimer::system();
    reclaimer.relieveAllocatorPressure();
    reclaimer.releaseLoadedCodePages();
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
