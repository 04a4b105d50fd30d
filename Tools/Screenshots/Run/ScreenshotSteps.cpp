#include "ScreenshotSteps.h"

#include "DashboardPalette.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "ScreenshotRun.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QtMath>

namespace zelvix {
namespace {

/// One screen in one language: its view, shown until the last step's image is saved.
class ScreenCapture : public std::enable_shared_from_this<ScreenCapture>
{
public:
    ScreenCapture(const ScreenshotSteps::Screen& screen, const ScreenshotTarget& target, ScreenshotRun::Next done)
        : m_screen(screen), m_target(target), m_done(std::move(done))
    {
    }

    void start()
    {
        m_view = std::make_unique<QQuickView>();
        m_view->setColor(DashboardPalette::backgroundTop());
        m_view->setResizeMode(QQuickView::SizeViewToRootObject);
        m_view->setInitialProperties(m_screen.initialProperties ? m_screen.initialProperties() : QVariantMap());
        m_view->setSource(QUrl(m_screen.url));
        if (!m_view->rootObject()) {
            qWarning("Could not load %s", qPrintable(m_screen.url));
            finish();
            return;
        }
        m_view->rootObject()->setWidth(m_screen.width);
        m_view->show();
        nextStep();
    }

private:
    void nextStep()
    {
        if (m_step >= m_screen.steps.size()) {
            finish();
            return;
        }
        const ScreenshotSteps::Step& step = m_screen.steps[m_step];
        if (step.action)
            step.action(m_view->rootObject());
        QTimer::singleShot(step.settleMilliseconds, m_view.get(), [self = shared_from_this()] { self->take(); });
    }

    void take()
    {
        // The window follows the screen's height through the windowing system, a little after
        // the screen grows: wait until it has, or an image would cut the screen's foot.
        const QQuickItem* root = m_view->rootObject();
        const QSize wanted(qCeil(root->width()), qCeil(root->height()));
        if (m_view->size() != wanted && m_sizeChecks < kMaximumSizeChecks) {
            ++m_sizeChecks;
            m_view->resize(wanted);
            QTimer::singleShot(kSizeCheckMilliseconds, m_view.get(), [self = shared_from_this()] { self->take(); });
            return;
        }
        m_sizeChecks = 0;
        const ScreenshotSteps::Step& step = m_screen.steps[m_step];
        if (!step.imageName.isEmpty())
            m_target.save(m_view->grabWindow(), step.imageName);
        ++m_step;
        nextStep();
    }

    void finish()
    {
        // Closed from the event loop: the view may be the context of the timer that got here.
        QTimer::singleShot(0, [view = std::shared_ptr<QQuickView>(std::move(m_view)), done = m_done] {
            done();
        });
    }

    ScreenshotSteps::Screen m_screen;
    ScreenshotTarget m_target;
    ScreenshotRun::Next m_done;
    std::unique_ptr<QQuickView> m_view;
    std::size_t m_step = 0;
    int m_sizeChecks = 0;
    static constexpr int kMaximumSizeChecks = 20;
    static constexpr int kSizeCheckMilliseconds = 100;
};

} // namespace

void ScreenshotSteps::add(ScreenshotRun& run, std::vector<Screen> screens)
{
    registerQmlTypes();
    for (Screen& screen : screens) {
        run.captureAsync(ScreenshotCoverage::everyLanguage,
                         [screen = std::move(screen)](const ScreenshotTarget& target, ScreenshotRun::Next next) {
                             std::make_shared<ScreenCapture>(screen, target, std::move(next))->start();
                         });
    }
}

QQuickItem* ScreenshotSteps::find(QQuickItem* root, const QString& objectName)
{
    return QuickItemSearch::findItem(root, objectName);
}

} // namespace zelvix
