#include "QuorvaneApp.h"

#include "applife/AppDelegate.h"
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
#include "applife/OrderlyQuit.h"
#include "PermissionsManager.h"
#include "preferences/Settings.h"
#include "SharedAppServices.h"
#include "TrayAvailability.h"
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
    m_trays = new TrayAvailability(this);
    connect(m_trays, &TrayAvailability::availableChanged, this, &ZelvixApp::followTrays);
    m_tray = m_trays->isAvailable() ? makeTrayIcon() : nullptr;
    m_popup = new MenuBarPopup(m_tray);
    // No tray (a bare X server, or a panel not started yet): the window is then an ordinary
    // one, open from the start.
    if (!m_tray)
        togglePopup();
    m_appDelegate->applicationDidFinishLaunching();
    // The Guard's live watchers and automatic scans run from launch, whether or not its tab is
    // ever opened; the tab's QML singleton answers this same controller.
    GuardViewModel::shared();
    // The window observes these services, which the start-up sequence has now created.
    m_popup->setWindowObject(QStringLiteral("autoPurgeMonitor"), &AutoPurgeMonitor::shared());
    m_popup->setWindowObject(QStringLiteral("permissions"), &PermissionsManager::shared());
    // Once the tray item is on its way, the window's screens load in the background, so that
    // the first click only builds the scene.
    QMetaObject::invokeMethod(m_popup, &MenuBarPopup::prepare, Qt::QueuedConnection);
    QTimer::singleShot(startupSettleTime, this, &ZelvixApp::releaseStartupMemory);
}

QSystemTrayIcon* ZelvixApp::makeTrayIcon()
{
    // Made only once a tray is there: Qt settles on the first icon's kind of tray
    // (StatusNotifierItem or XEmbed) for the rest of the run, and so do we.
    m_trays->settleOnPresentKind();
    auto* tray = new QSystemTrayIcon(this);
    connect(tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            togglePopup();
    });
    m_tray = tray;
    m_traySlotSide.reset();
    updateStatusItem();
    tray->show();
    return tray;
}

void ZelvixApp::followTrays()
{
    const bool available = m_trays->isAvailable();
    if (available == (m_tray != nullptr))
        return;
    QSystemTrayIcon* gone = m_tray;
    m_tray = available ? makeTrayIcon() : nullptr;
    m_popup->setTray(m_tray);
    delete gone;
    // Without a tray the window is the only way back in.
    if (!m_tray)
        openWindow();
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

void ZelvixApp::togglePopup()
{
    if (!m_popup)
        return;
    if (!m_popup->isOpen()) {
        m_popup->setWindowObject(QStringLiteral("viewModel"), viewModel());
        // The cleanup state lives for the whole run too; the window's first showing starts the scan.
        m_popup->setWindowObject(QStringLiteral("diskScanModel"), &DiskScanModel::shared());
        m_popup->setWindowObject(QStringLiteral("diskHogInspector"), &DiskHogInspector::shared());
    }
    m_popup->toggle();
}

void ZelvixApp::openWindow()
{
    if (!m_popup)
        return;
    if (!m_popup->isOpen()) {
        togglePopup();
        return;
    }
    if (QQuickView* window = popup()) {
        window->raise();
        window->requestActivate();
    }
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

std::optional<int> ZelvixApp::traySlotSide()
{
    // Ask the tray for its icon size; until it has placed the icon, the common sizes serve.
    // An XEmbed tray answers through a round trip to the display server, and the status text
    // changes every few seconds while a panel's height hardly ever does: a reading serves a
    // minute of redrawings.
    const auto now = std::chrono::steady_clock::now();
    if (m_traySlotSide && now - m_traySlotReadAt < traySlotLifetime)
        return m_traySlotSide;
    const QRect slot = m_tray->geometry();
    m_traySlotSide = slot.isValid() ? std::optional<int>(std::min(slot.width(), slot.height())) : std::nullopt;
    m_traySlotReadAt = now;
    return m_traySlotSide;
}

void ZelvixApp::updateStatusItem()
{
    if (!m_tray)
        return;
    const StatusItemContent content = statusItemContent();
    const qreal ratio =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    m_tray->setIcon(TrayIconRenderer::icon(content, TrayIconRenderer::sides(traySlotSide(), ratio),
                                           TrayInk::lightWithDarkEdge()));
    m_tray->setToolTip(StatusItemPresenter::tooltip(content));
}

} // namespace zelvix
