#include "QuorvaneApp.h"

#include "AppDelegate.h"
#include "AutoPurgeMonitor.h"
#include "ClipboardMonitor.h"
#include "ClipboardPanelScreenshot.h"
#include "DashboardViewModel.h"
#include "KeepAwakeManager.h"
#include "MenuBarStatsMonitor.h"
#include "MenuBarView.h"
#include "NetworkDoctorScreenshots.h"
#include "PermissionsManager.h"
#include "QmlRegistration.h"
#include "Settings.h"
#include "SettingsScreenshots.h"
#include "SharedAppServices.h"
#include "TrayIconRenderer.h"
#include "WindowActionsScreenshots.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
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
    connect(&MenuBarStatsMonitor::shared(), &MenuBarStatsMonitor::labelChanged, this, &ZelvixApp::updateStatusItem);
    connect(&KeepAwakeManager::shared(), &KeepAwakeManager::isActiveChanged, this, &ZelvixApp::updateStatusItem);
}

ZelvixApp::~ZelvixApp()
{
    delete m_popup;
    delete m_gallery;
}

StatusItemContent ZelvixApp::statusItemContent() const
{
    return StatusItemPresenter::content(MenuBarStatsMonitor::shared().label(), KeepAwakeManager::shared().isActive());
}

void ZelvixApp::show()
{
    registerQmlTypes();

    m_popup = new QQuickView;
    m_popup->setTitle(QStringLiteral("Zelvix"));
    m_popup->setColor(Qt::transparent);
    m_popup->setResizeMode(QQuickView::SizeRootObjectToView);
    m_popup->rootContext()->setContextProperty(QStringLiteral("application"), this);
    // The dashboard state lives for the whole run; it samples only while the window is shown.
    if (!m_viewModel)
        m_viewModel = new DashboardViewModel(DashboardEnvironment::host(), this);
    m_popup->rootContext()->setContextProperty(QStringLiteral("viewModel"), m_viewModel);
    m_popup->setSource(QUrl(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml")));
    // The window takes the content's size: 510 wide and as high as its screen asks.
    if (QQuickItem* root = m_popup->rootObject()) {
        const auto fitContent = [this, root] {
            m_popup->resize(int(root->implicitWidth()), int(root->implicitHeight()));
            if (m_hasTray && m_popup->isVisible())
                placePopupAtTray();
        };
        connect(root, &QQuickItem::implicitHeightChanged, this, fitContent);
        m_popup->resize(int(root->implicitWidth()), int(root->implicitHeight()));
    }

    m_hasTray = QSystemTrayIcon::isSystemTrayAvailable();
    if (m_hasTray) {
        m_popup->setFlags(Qt::Popup | Qt::FramelessWindowHint);
        m_tray = new QSystemTrayIcon(this);
        connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                togglePopup();
        });
        updateStatusItem();
        m_tray->show();
    } else {
        // A bare X server has no tray: keep the app usable as an ordinary window.
        m_popup->setFlags(Qt::Window);
        m_popup->show();
    }
    m_appDelegate->applicationDidFinishLaunching();
    // The window observes these services, which the start-up sequence has now created.
    m_popup->rootContext()->setContextProperty(QStringLiteral("autoPurgeMonitor"), &AutoPurgeMonitor::shared());
    m_popup->rootContext()->setContextProperty(QStringLiteral("permissions"), &PermissionsManager::shared());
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
    if (m_popup->isVisible()) {
        m_popup->hide();
        return;
    }
    if (m_hasTray)
        placePopupAtTray();
    m_popup->show();
    m_popup->requestActivate();
}

void ZelvixApp::quit()
{
    QCoreApplication::quit();
}

void ZelvixApp::saveScreenshotsAndQuit(const QString& directory)
{
    if (m_gallery) {
        // Long enough for every widget's entrance spring to settle.
        QTimer::singleShot(3000, this, [this, directory] {
            const QString path = directory + QStringLiteral("/gallery.png");
            if (!m_gallery->grabWindow().save(path))
                qWarning("Could not save %s", qPrintable(path));
            quit();
        });
        return;
    }
    if (!m_popup)
        return;
    if (!m_popup->isVisible())
        m_popup->show();
    const auto save = [this](const QString& path) {
        const QImage image = m_popup->grabWindow();
        if (image.isNull() || !image.save(path))
            qWarning("Could not save %s", qPrintable(path));
    };
    // Give the scene graph time to render the first frames and the status text a sample.
    QTimer::singleShot(1500, this, [this, directory, save] {
        auto* view = m_popup->rootObject() ? m_popup->rootObject()->findChild<MenuBarView*>() : nullptr;
        if (view && !view->showsMainScreen()) {
            // A first run opens on the welcome or helper step: keep that too, then go on to
            // the main screen as the user would (scripts/screenshot runs on a private
            // configuration, so nothing of the user's is marked as seen).
            save(directory + QStringLiteral("/menu-bar-window-first-run.png"));
            view->setShowWelcome(false);
            view->setShowOnboarding(false);
        }
        // The network rates need two samples of the dashboard's 3 s refresh, and the main
        // screen's entrance must have settled on a busy machine.
        QTimer::singleShot(5000, this, [this, directory, save] {
            save(directory + QStringLiteral("/menu-bar-window.png"));
            WindowActionsScreenshots::save(m_popup, directory, [this, directory] {
            NetworkDoctorScreenshots::save(m_popup, directory, [this, directory] {
            SettingsScreenshots::save(directory, [this, directory] {
                ClipboardPanelScreenshot::save(directory + QStringLiteral("/clipboard-panel.png"), [this] { quit(); });
            });
            });
            });
        });
    });
}

void ZelvixApp::updateStatusItem()
{
    if (!m_tray)
        return;
    const StatusItemContent content = statusItemContent();
    const bool darkPanel = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    const qreal ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    const QImage image = TrayIconRenderer::render(content, 22, ratio, darkPanel);
    m_tray->setIcon(QIcon(QPixmap::fromImage(image)));
    m_tray->setToolTip(StatusItemPresenter::tooltip(content));
}

void ZelvixApp::placePopupAtTray()
{
    const QRect icon = m_tray->geometry();
    QScreen* screen = icon.isValid() ? QGuiApplication::screenAt(icon.center()) : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size = m_popup->size();
    QPoint origin;
    if (icon.isValid()) {
        origin.setX(icon.center().x() - size.width() / 2);
        // Open below a panel at the top, above a panel at the bottom.
        origin.setY(icon.center().y() < available.center().y() ? icon.bottom() + 4 : icon.top() - size.height() - 4);
    } else {
        origin = QPoint(available.right() - size.width() - 8, available.top() + 8);
    }
    origin.setX(qBound(available.left(), origin.x(), available.right() - size.width()));
    origin.setY(qBound(available.top(), origin.y(), available.bottom() - size.height()));
    m_popup->setPosition(origin);
}

} // namespace zelvix
