#include "CleanupScreenshots.h"

#include "DiskScanModel.h"
#include "Settings.h"

#include <QImage>
#include <QQuickView>
#include <QTimer>

#include <chrono>

namespace zelvix {
namespace {

using namespace std::chrono_literals;

// A scan of a large home folder may take a while; the images are taken after at most this.
constexpr auto kLongestScan = 180s;
constexpr auto kPoll = 250ms;
constexpr auto kRedraw = 600ms;

void takeInLanguages(QQuickView* window, const QString& directory, std::vector<AppLanguage> languages,
                     AppLanguage original, std::function<void()> done)
{
    if (languages.empty()) {
        Settings::shared().setLanguage(original);
        done();
        return;
    }
    const AppLanguage language = languages.front();
    languages.erase(languages.begin());
    Settings::shared().setLanguage(language);
    QTimer::singleShot(kRedraw, window, [=, languages = std::move(languages)]() mutable {
        const QString path =
            directory + QStringLiteral("/junk-estimate-") + AppLanguages::rawValue(language) + QStringLiteral(".png");
        const QImage image = window->grabWindow();
        if (image.isNull() || !image.save(path))
            qWarning("Could not save %s", qPrintable(path));
        takeInLanguages(window, directory, std::move(languages), original, std::move(done));
    });
}

} // namespace

void CleanupScreenshots::save(QQuickView* window, const QString& directory, std::function<void()> done)
{
    const auto started = std::chrono::steady_clock::now();
    auto* poll = new QTimer(window);
    poll->setInterval(kPoll);
    QObject::connect(poll, &QTimer::timeout, window, [=] {
        if (DiskScanModel::shared().isScanning() && std::chrono::steady_clock::now() - started < kLongestScan)
            return;
        poll->stop();
        poll->deleteLater();
        takeInLanguages(window, directory, {AppLanguage::english, AppLanguage::polish},
                        Settings::shared().language(), done);
    });
    poll->start();
}

} // namespace zelvix
