#include "UnresponsiveAppDetector.h"

#include "linux/DBusPeerPinger.h"

#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <cmath>
#include <memory>

namespace zelvix {
namespace {

/// The first report wins; the other is ignored.
struct Race
{
    QPromise<bool> promise;
    QPointer<QTimer> timeout;
    bool decided = false;

    void decide(bool unresponsive)
    {
        if (decided)
            return;
        decided = true;
        if (timeout) {
            timeout->stop();
            timeout->deleteLater();
        }
        promise.addResult(unresponsive);
        promise.finish();
    }
};

int timeoutMilliseconds(double timeout)
{
    const double milliseconds = std::isfinite(timeout) ? std::max(0.0, timeout * 1000.0) : 0.0;
    return int(std::min(milliseconds, 2'000'000'000.0));
}

} // namespace

bool UnresponsiveAppDetector::isUnresponsiveNow(const QString& busName, double timeout)
{
    return isUnresponsiveNow(busName, timeout, platform::DBusPeerPinger::system());
}

bool UnresponsiveAppDetector::isUnresponsiveNow(const QString& busName, double timeout,
                                                platform::ApplicationPinger& pinger)
{
    return !pinger.answersWithin(busName, std::chrono::milliseconds(timeoutMilliseconds(timeout)));
}

QFuture<bool> UnresponsiveAppDetector::isUnresponsive(const QString& busName, double timeout)
{
    return isUnresponsive(busName, timeout, platform::DBusPeerPinger::system());
}

QFuture<bool> UnresponsiveAppDetector::isUnresponsive(const QString& busName, double timeout,
                                                      platform::ApplicationPinger& pinger)
{
    auto race = std::make_shared<Race>();
    race->promise.start();
    QFuture<bool> future = race->promise.future();

    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    race->timeout = timer;
    QObject::connect(timer, &QTimer::timeout, timer, [race] { race->decide(true); });
    timer->start(timeoutMilliseconds(timeout));

    pinger.ping(busName, [race] { race->decide(false); });
    return future;
}

} // namespace zelvix
