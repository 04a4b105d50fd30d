#include "ScreenshotRun.h"

#include "LayoutReport.h"
#include "preferences/Settings.h"

#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

namespace zelvix {

ScreenshotTarget::ScreenshotTarget(QString directory, AppLanguage language)
    : m_directory(std::move(directory)), m_language(language)
{
}

QString ScreenshotTarget::path(const QString& name) const
{
    return m_directory + QLatin1Char('/') + name + QLatin1Char('-') + AppLanguages::rawValue(m_language) +
           QStringLiteral(".png");
}

bool ScreenshotTarget::save(const QImage& image, const QString& name) const
{
    const QString file = path(name);
    if (image.isNull() || !image.save(file)) {
        qWarning("Could not save %s", qPrintable(file));
        return false;
    }
    LayoutReport::shared().inspectWindows(QFileInfo(file).fileName());
    return true;
}

namespace {

// The longest a step may take: a real scan waits at most two minutes for its result. A step
// that never goes on would otherwise hold the whole run, and the check waiting for it, until
// an outside time limit ends both without a word.
constexpr auto kLongestStep = std::chrono::minutes(4);

} // namespace

ScreenshotRun::ScreenshotRun(ScreenshotOptions options) : m_options(std::move(options)) {}

ScreenshotRun::~ScreenshotRun() = default;

std::shared_ptr<ScreenshotRun> ScreenshotRun::create(ScreenshotOptions options)
{
    return std::shared_ptr<ScreenshotRun>(new ScreenshotRun(std::move(options)));
}

void ScreenshotRun::step(int delayMilliseconds, std::function<void()> action)
{
    asyncStep([delayMilliseconds, action = std::move(action)](Next next) {
        QTimer::singleShot(delayMilliseconds, [action, next = std::move(next)] {
            if (action)
                action();
            next();
        });
    });
}

void ScreenshotRun::asyncStep(std::function<void(Next next)> action)
{
    m_steps.push_back(std::move(action));
}

void ScreenshotRun::capture(ScreenshotCoverage coverage, int settleMilliseconds,
                            std::function<void(const ScreenshotTarget&)> take)
{
    captureAsync(coverage,
                 [settleMilliseconds, take = std::move(take)](const ScreenshotTarget& target, Next next) {
                     QTimer::singleShot(settleMilliseconds, [take, target, next = std::move(next)] {
                         take(target);
                         next();
                     });
                 });
}

void ScreenshotRun::captureAsync(ScreenshotCoverage coverage,
                                 std::function<void(const ScreenshotTarget&, Next next)> take)
{
    for (AppLanguage language : m_options.languagesFor(coverage)) {
        asyncStep([take, target = ScreenshotTarget(m_options.directory, language)](Next next) {
            Settings::shared().setLanguage(target.language());
            take(target, std::move(next));
        });
    }
}

void ScreenshotRun::captureWindow(QQuickWindow* window, const QString& name, ScreenshotCoverage coverage,
                                  int settleMilliseconds)
{
    capture(coverage, settleMilliseconds,
            [window = QPointer<QQuickWindow>(window), name](const ScreenshotTarget& target) {
                if (window)
                    target.save(window->grabWindow(), name);
            });
}

void ScreenshotRun::start(Next finished)
{
    m_finished = std::move(finished);
    m_languageBefore = Settings::shared().language();
    m_index = 0;
    m_done = false;
    m_watch = std::make_unique<QTimer>();
    m_watch->setInterval(std::chrono::seconds(10));
    QObject::connect(m_watch.get(), &QTimer::timeout, [self = weak_from_this()] {
        if (const auto run = self.lock())
            run->giveUpOnAStalledStep();
    });
    m_watch->start();
    runNext();
}

void ScreenshotRun::giveUpOnAStalledStep()
{
    if (m_done || m_index == 0 || std::chrono::steady_clock::now() - m_stepStarted < kLongestStep)
        return;
    qWarning("Screenshot step %zu of %zu did not go on within %d minutes; the run goes on without it",
             m_index, m_steps.size(), int(std::chrono::duration_cast<std::chrono::minutes>(kLongestStep).count()));
    runNext();
}

void ScreenshotRun::stepEnded(std::size_t index)
{
    if (!m_done && index + 1 == m_index)
        runNext();
}

void ScreenshotRun::runNext()
{
    if (m_index >= m_steps.size()) {
        m_done = true;
        if (m_watch)
            m_watch->stop();
        Settings::shared().setLanguage(m_languageBefore);
        if (m_finished)
            m_finished();
        return;
    }
    // Every step goes on from the event loop, so a long run never nests its calls.
    // A copy: a step may add further steps while it runs.
    const std::size_t index = m_index++;
    const std::function<void(Next)> action = m_steps[index];
    m_stepStarted = std::chrono::steady_clock::now();
    action([self = shared_from_this(), index] { QTimer::singleShot(0, [self, index] { self->stepEnded(index); }); });
}

} // namespace zelvix
