#include "SettingsScreenshots.h"

#include "DashboardPalette.h"
#include "QmlRegistration.h"
#include "Settings.h"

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

/// One image to take: a screen, the language, how to prepare it and what to save.
struct Shot
{
    QString name;
    QString url;
    AppLanguage language;
    std::function<void(QQuickItem*)> prepare;
    bool settingsPanels = false;
};

void saveImage(const QImage& image, const QString& path)
{
    if (image.isNull() || !image.save(path))
        qWarning("Could not save %s", qPrintable(path));
}

class ScreenshotRun : public std::enable_shared_from_this<ScreenshotRun>
{
public:
    ScreenshotRun(QString directory, std::vector<Shot> shots, std::function<void()> done)
        : m_directory(std::move(directory)), m_shots(std::move(shots)), m_done(std::move(done)),
          m_language(Settings::shared().language())
    {
    }

    void next()
    {
        if (m_index >= m_shots.size()) {
            Settings::shared().setLanguage(m_language);
            if (m_done)
                m_done();
            return;
        }
        const Shot& shot = m_shots[m_index];
        Settings::shared().setLanguage(shot.language);
        m_view = std::make_unique<QQuickView>();
        m_view->setColor(DashboardPalette::backgroundTop());
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setSource(QUrl(shot.url));
        QQuickItem* root = m_view->rootObject();
        if (!root) {
            qWarning("Could not load %s", qPrintable(shot.url));
            ++m_index;
            next();
            return;
        }
        if (shot.prepare)
            shot.prepare(root);
        m_view->resize(int(root->implicitWidth()), int(root->implicitHeight()));
        m_view->show();
        auto self = shared_from_this();
        QTimer::singleShot(kSettleMilliseconds, [self] { self->take(); });
    }

private:
    void take()
    {
        const Shot& shot = m_shots[m_index];
        QQuickItem* root = m_view->rootObject();
        if (!m_fitted) {
            // Once everything has settled: the screen's own size, and for the settings screen
            // tall enough for the whole column, so that every panel can be cut out.
            QSize size(int(root->implicitWidth()), int(root->implicitHeight()));
            auto* column = root->property("panels").value<QQuickItem*>();
            auto* flickable = root->property("flickable").value<QQuickItem*>();
            if (shot.settingsPanels && column && flickable)
                size.rheight() +=
                    int(std::ceil(std::max<qreal>(0, column->implicitHeight() - flickable->height())));
            m_fitted = true;
            if (size != m_view->size()) {
                m_view->resize(size);
                auto self = shared_from_this();
                QTimer::singleShot(kSettleMilliseconds, [self] { self->take(); });
                return;
            }
        }
        const QImage image = m_view->grabWindow();
        const QString prefix = m_directory + QLatin1Char('/') + shot.name + QLatin1Char('-') +
                               AppLanguages::rawValue(shot.language);
        saveImage(image, prefix + QStringLiteral(".png"));
        if (shot.settingsPanels) {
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
                saveImage(image.copy(pixels), m_directory + QStringLiteral("/settings-") + name +
                                                  QLatin1Char('-') + AppLanguages::rawValue(shot.language) +
                                                  QStringLiteral(".png"));
            }
        }
        m_view.reset();
        m_fitted = false;
        ++m_index;
        next();
    }

    QString m_directory;
    std::vector<Shot> m_shots;
    std::function<void()> m_done;
    AppLanguage m_language;
    std::unique_ptr<QQuickView> m_view;
    size_t m_index = 0;
    bool m_fitted = false;
};

} // namespace

void SettingsScreenshots::save(const QString& directory, std::function<void()> done)
{
    registerQmlTypes();
    std::vector<Shot> shots;
    const auto customizing = [](QQuickItem* root) {
        root->setProperty("mode", QStringLiteral("customizing"));
    };
    const QString folder = QStringLiteral("qrc:/zelvix/qml/settings/");
    for (const AppLanguage language : {AppLanguage::english, AppLanguage::polish}) {
        shots.push_back(
            {QStringLiteral("settings"), folder + QStringLiteral("SettingsView.qml"), language, {}, true});
        shots.push_back({QStringLiteral("onboarding"),
                         folder + QStringLiteral("OnboardingView.qml"),
                         language,
                         {},
                         false});
        shots.push_back({QStringLiteral("welcome-choosing"),
                         folder + QStringLiteral("WelcomeView.qml"),
                         language,
                         {},
                         false});
        shots.push_back({QStringLiteral("welcome-customizing"), folder + QStringLiteral("WelcomeView.qml"),
                         language, customizing, false});
    }
    auto run = std::make_shared<ScreenshotRun>(directory, std::move(shots), std::move(done));
    run->next();
}

} // namespace zelvix
