/*
 * Decides whether an application is hung by setting a ping against a time limit. The calls that
 * return a future go through race(), where a single-shot timer and the ping's callback share one
 * Race and the first to report settles the promise. The blocking calls give the same limit to a
 * pinger's answersWithin and negate what it returns. For an application the ping window is tried
 * before the bus name, and one with neither counts as responsive.
 */
#include "UnresponsiveAppDetector.h"

#include "RunningApplication.h"
#include "WindowPinger.h"
#include "XcbWindowPinger.h"
#include "linux/DBusPeerPinger.h"

#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <unistd.h>

namespace zelvix {
namespace {

/// The first report wins; the other is ignored.
struct Race
{
    QPromise<bool> promise;
    QPointer<QTimer> timeout;
    // A plain bool without a lock, so the timer and the answer are expected to report on the same
    // thread.
    bool decided = false;

    void decide(bool unresponsive)
    {
        if (decided)
            return;
        decided = true;
        // deleteLater rather than delete, because this may be running inside the timer's own
        // timeout signal; deleting the timer also drops its lambda's share of this Race.
        if (timeout) {
            timeout->stop();
            timeout->deleteLater();
        }
        promise.addResult(unresponsive);
        promise.finish();
    }
};

// Turns seconds into whole milliseconds that fit an int: 1.0 gives 1000, -3 gives 0, and 3,000,000
// s is capped at 2,000,000,000. NaN and infinity become 0, so an infinite limit expires at once
// instead of waiting for ever.
int timeoutMilliseconds(double timeout)
{
    const double milliseconds = std::isfinite(timeout) ? std::max(0.0, timeout * 1000.0) : 0.0;
    return int(std::min(milliseconds, 2'000'000'000.0));
}

/// Starts the time-out, then the question (`ask` hands its answer to the callback it gets);
/// the first of the two decides.
QFuture<bool> race(double timeout, const std::function<void(std::function<void()>)>& ask)
{
    auto contest = std::make_shared<Race>();
    contest->promise.start();
    QFuture<bool> future = contest->promise.future();

    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    contest->timeout = timer;
    QObject::connect(timer, &QTimer::timeout, timer, [contest] { contest->decide(true); });
    timer->start(timeoutMilliseconds(timeout));

    // Comes last because `ask` may answer before it returns, and decide() then needs the promise
    // started and the timer known.
    ask([contest] { contest->decide(false); });
    return future;
}

} // namespace

UnresponsiveAppDetector::Pingers UnresponsiveAppDetector::Pingers::system()
{
    return {platform::DBusPeerPinger::system(), XcbWindowPinger::system()};
}

bool UnresponsiveAppDetector::canAsk(const platform::RunningApplication& application)
{
    // Our own main loop is the one asking: while it waits, it cannot answer itself in time.
    if (application.pid == qint32(::getpid()))
        return false;
    return application.activationPolicy == platform::ActivationPolicy::regular && !application.isStopped &&
           (application.pingWindow || application.busName);
}

bool UnresponsiveAppDetector::isUnresponsiveNow(const QString& busName, double timeout)
{
    return isUnresponsiveNow(busName, timeout, platform::DBusPeerPinger::system());
}

bool UnresponsiveAppDetector::isUnresponsiveNow(const QString& busName, double timeout,
                                                platform::ApplicationPinger& pinger)
{
    return !pinger.answersWithin(busName, std::chrono::milliseconds(timeoutMilliseconds(timeout)));
}

bool UnresponsiveAppDetector::isUnresponsiveNow(const platform::RunningApplication& application,
                                                double timeout, Pingers pingers)
{
    const std::chrono::milliseconds wait(timeoutMilliseconds(timeout));
    if (application.pingWindow)
        return !pingers.windows.answersWithin(*application.pingWindow, wait);
    if (application.busName)
        return !pingers.bus.answersWithin(*application.busName, wait);
    // With no way to ask, silence proves nothing, so the application is not reported as hung.
    return false;
}

QFuture<bool> UnresponsiveAppDetector::isUnresponsive(const QString& busName, double timeout)
{
    return isUnresponsive(busName, timeout, platform::DBusPeerPinger::system());
}

QFuture<bool> UnresponsiveAppDetector::isUnresponsive(const QString& busName, double timeout,
                                                      platform::ApplicationPinger& pinger)
{
    return race(timeout, [&pinger, busName](std::function<void()> answered) {
        pinger.ping(busName, std::move(answered));
    });
}

QFuture<bool> UnresponsiveAppDetector::isUnresponsive(const platform::RunningApplication& application,
                                                      double timeout)
{
    return isUnresponsive(application, timeout, Pingers::system());
}

QFuture<bool> UnresponsiveAppDetector::isUnresponsive(const platform::RunningApplication& application,
                                                      double timeout, Pingers pingers)
{
    if (application.pingWindow) {
        const std::uint32_t window = *application.pingWindow;
        // Capturing the parameter `pingers` by reference works because race() calls this lambda
        // before it returns.
        return race(timeout, [&pingers, window](std::function<void()> answered) {
            pingers.windows.ping(window, std::move(answered));
        });
    }
    if (application.busName)
        return isUnresponsive(*application.busName, timeout, pingers.bus);
    return QtFuture::makeReadyFuture(false);
}

} // namespace zelvix
