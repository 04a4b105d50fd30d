#include "ScreenshotSteps.h"

#include "DashboardPalette.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "Settings.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

namespace zelvix {
namespace {

class Run : public std::enable_shared_from_this<Run>
{
public:
    Run(QString directory, std::vector<ScreenshotSteps::Screen> screens, std::vector<AppLanguage> languages,
        std::function<void()> done)
        : m_directory(std::move(directory)), m_screens(std::move(screens)), m_languages(std::move(languages)),
          m_done(std::move(done)), m_language(Settings::shared().language())
    {
    }

    void nextScreen()
    {
        m_view.reset();
        if (m_screen >= m_screens.size() * m_languages.size()) {
            Settings::shared().setLanguage(m_language);
            if (m_done)
                m_done();
            return;
        }
        const ScreenshotSteps::Screen& screen = current();
        Settings::shared().setLanguage(language());
        m_view = std::make_unique<QQuickView>();
        m_view->setColor(DashboardPalette::backgroundTop());
        m_view->setResizeMode(QQuickView::SizeViewToRootObject);
        m_view->setInitialProperties(screen.initialProperties ? screen.initialProperties() : QVariantMap());
        m_view->setSource(QUrl(screen.url));
        if (!m_view->rootObject()) {
            qWarning("Could not load %s", qPrintable(screen.url));
            ++m_screen;
            nextScreen();
            return;
        }
        m_view->rootObject()->setWidth(screen.width);
        m_view->show();
        m_step = 0;
        nextStep();
    }

private:
    const ScreenshotSteps::Screen& current() const { return m_screens[m_screen / m_languages.size()]; }
    AppLanguage language() const { return m_languages[m_screen % m_languages.size()]; }

    void nextStep()
    {
        const ScreenshotSteps::Screen& screen = current();
        if (m_step >= screen.steps.size()) {
            ++m_screen;
            nextScreen();
            return;
        }
        const ScreenshotSteps::Step& step = screen.steps[m_step];
        if (step.action)
            step.action(m_view->rootObject());
        auto self = shared_from_this();
        QTimer::singleShot(step.settleMilliseconds, m_view.get(), [self] { self->take(); });
    }

    void take()
    {
        const ScreenshotSteps::Step& step = current().steps[m_step];
        if (!step.imageName.isEmpty()) {
            const QString path = m_directory + QLatin1Char('/') + step.imageName + QLatin1Char('-') +
                                 AppLanguages::rawValue(language()) + QStringLiteral(".png");
            const QImage image = m_view->grabWindow();
            if (image.isNull() || !image.save(path))
                qWarning("Could not save %s", qPrintable(path));
        }
        ++m_step;
        nextStep();
    }

    QString m_directory;
    std::vector<ScreenshotSteps::Screen> m_screens;
    std::vector<AppLanguage> m_languages;
    std::function<void()> m_done;
    AppLanguage m_language;
    std::unique_ptr<QQuickView> m_view;
    std::size_t m_screen = 0;
    std::size_t m_step = 0;
};

} // namespace

void ScreenshotSteps::run(const QString& directory, std::vector<Screen> screens, std::vector<AppLanguage> languages,
                          std::function<void()> done)
{
    registerQmlTypes();
    if (screens.empty() || languages.empty()) {
        if (done)
            done();
        return;
    }
    auto run = std::make_shared<Run>(directory, std::move(screens), std::move(languages), std::move(done));
    run->nextScreen();
}

QQuickItem* ScreenshotSteps::find(QQuickItem* root, const QString& objectName)
{
    return QuickItemSearch::findItem(root, objectName);
}

} // namespace zelvix
