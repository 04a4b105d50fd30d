#include "CleanupScreenshots.h"

#include "DiskScanModel.h"
#include "ScreenshotRun.h"

#include <QQuickView>
#include <QTimer>

#include <chrono>

namespace zelvix {
namespace {

using namespace std::chrono_literals;

// A scan of a large home folder may take a while; the images are taken after at most this.
constexpr auto kLongestScan = 180s;
constexpr auto kPoll = 250ms;

} // namespace

void CleanupScreenshots::add(ScreenshotRun& run, QQuickView* window)
{
    run.asyncStep([window](ScreenshotRun::Next next) {
        const auto started = std::chrono::steady_clock::now();
        auto* poll = new QTimer(window);
        poll->setInterval(kPoll);
        QObject::connect(poll, &QTimer::timeout, window, [poll, started, next] {
            if (DiskScanModel::shared().isScanning() && std::chrono::steady_clock::now() - started < kLongestScan)
                return;
            poll->stop();
            poll->deleteLater();
            next();
        });
        poll->start();
    });
    run.captureWindow(window, QStringLiteral("junk-estimate"));
}

} // namespace zelvix
