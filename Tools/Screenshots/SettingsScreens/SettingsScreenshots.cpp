#include "SettingsScreenshots.h"

#include "DashboardPalette.h"
#include "QmlRegistration.h"
#include "ScreenshotRun.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <cmath>
#include <memory>
#include <vector>

namespace zelvix {
namespace {

constexpr int kSettleMilliseconds = 900;

/// One screen to take: its name, its QML and how to prepare it.
struct Screen
{
    QString name;
    QString url;
    std::function<void(QQuickItem*)> prepare;
    bool settingsPanels = false;
};

/// One screen in one language: loaded in a window of its own, fitted to its content once it
/// has settled, saved, and closed again.
class ScreenShot : public std::enable_shared_from_this<ScreenShot>
{
public:
    ScreenShot(Screen screen, ScreenshotTarget target, ScreenshotRun::Next done)
        : m_screen(std::move(screen)), m_target(std::move(target)), m_done(std::move(done))
    {
    }

    void start()
    {
        m_view = std::make_unique<QQuickView>();
        m_view->setColor(DashboardPalette::backgroundTop());
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setSource(QUrl(m_screen.url));
        QQuickItem* root = m_view->rootObject();
        if (!root) {
            qWarning("Could not load %s", qPrintable(m_screen.url));
            finish();
            return;
        }
        if (m_screen.prepare)
            m_screen.prepare(root);
        m_view->resize(int(root->implicitWidth()), int(root->implicitHeight()));
        m_view->show();
        QTimer::singleShot(kSettleMilliseconds, [self = shared_from_this()] { self->fit(); });
    }

private:
    /// Once everything has settled: the screen's own size, and for the settings screen tall
    /// enough for the whole column, so that every panel can be cut out.
    void fit()
    {
        QQuickItem* root = m_view->rootObject();
        QSize size(int(root->implicitWidth()), int(root->implicitHeight()));
        auto* column = root->property("panels").value<QQuickItem*>();
        auto* flickable = root->property("flickable").value<QQuickItem*>();
        if (m_screen.settingsPanels && column && flickable)
            size.rheight() +=
                int(std::ceil(std::max<qreal>(0, column->implicitHeight() - flickable->height())));
        if (size == m_view->size()) {
            take();
            return;
        }
        m_view->resize(size);
        QTimer::singleShot(kSettleMilliseconds, [self = shared_from_this()] { self->take(); });
    }

    void take()
    {
        QQuickItem* root = m_view->rootObject();
        const QImage image = m_view->grabWindow();
        m_target.save(image, m_screen.name);
        if (m_screen.settingsPanels) {
            const qreal ratio = image.devicePixelRatio();
            for (const char* panel : {"automationPanel", "alertsPanel", "guardianPanel", "clipboardPanel",
                                      "generalPanel", "updatesPanel"}) {
                auto* item = root->findChild<QQuickItem*>(QLatin1String(panel));
                if (!item)
                    continue;
                const QRectF area =
                    item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).adjusted(-6, -6, 6, 6);
                const QRect pixels(int(area.x() * ratio), int(area.y() * ratio), int(area.width() * ratio),
                                   int(area.height() * ratio));
                QString name = QString::fromLatin1(panel);
                name.chop(int(qstrlen("Panel")));
                m_target.save(image.copy(pixels), QStringLiteral("settings-") + name);
            }
        }
        finish();
    }

    void finish()
    {
        m_view.reset();
        m_done();
    }

    Screen m_screen;
    ScreenshotTarget m_target;
    ScreenshotRun::Next m_done;
    std::unique_ptr<QQuickView> m_view;
};

} // namespace

namespace {

void addScreens(ScreenshotRun& run, bool settings)
{
    registerQmlTypes();
    const auto customizing = [](QQuickItem* root) {
        root->setProperty("mode", QStringLiteral("customizing"));
    };
    const QString folder = QStringLiteral("qrc:/zelvix/qml/settings/");
    std::vector<Screen> screens;
    if (settings) {
        screens.push_back({QStringLiteral("settings"), folder + QStringLiteral("SettingsView.qml"), {}, true});
        screens.push_back({QStringLiteral("onboarding"), folder + QStringLiteral("OnboardingView.qml"), {}, false});
    }
    screens.push_back({QStringLiteral("welcome-choosing"), folder + QStringLiteral("WelcomeView.qml"), {}, false});
    screens.push_back(
        {QStringLiteral("welcome-customizing"), folder + QStringLiteral("WelcomeView.qml"), customizing, false});
    for (const Screen& screen : screens) {
        run.captureAsync(ScreenshotCoverage::everyLanguage,
                         [screen](const ScreenshotTarget& target, ScreenshotRun::Next next) {
                             std::make_shared<ScreenShot>(screen, target, std::move(next))->start();
                         });
    }
}

} // namespace

void SettingsScreenshots::add(ScreenshotRun& run)
{
    addScreens(run, true);
}

void SettingsScreenshots::addWelcome(ScreenshotRun& run)
{
    addScreens(run, false);
}

} // namespace zelvix
