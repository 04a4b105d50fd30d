#include "BenchmarkReportScreenshots.h"

#include "DiskBenchmarkScreenModel.h"
#include "ScreenshotRun.h"
#include "ScreenshotSteps.h"
#include "SystemReportModalModel.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <memory>
#include <vector>

namespace zelvix {

void BenchmarkReportScreenshots::add(ScreenshotRun& run, QQuickView* window)
{
    auto models = std::make_shared<std::vector<std::unique_ptr<QObject>>>();
    ScreenshotSteps::Screen benchmark{
        QStringLiteral("qrc:/zelvix/qml/Care/DiskBenchmarkView.qml"),
        [models] {
            auto model = std::make_unique<DiskBenchmarkScreenModel>();
            model->setSelectedSizeMB(64);
            models->push_back(std::move(model));
            return QVariantMap{{QStringLiteral("model"), QVariant::fromValue(models->back().get())}};
        },
        {}};
    benchmark.steps.push_back({900, {}, QStringLiteral("disk-benchmark-idle")});
    // A real run on this machine; a loaded disk may take a while.
    benchmark.steps.push_back({12000,
                               [](QQuickItem* root) {
                                   if (auto* model = qobject_cast<DiskBenchmarkScreenModel*>(
                                           root->property("model").value<QObject*>()))
                                       model->startBenchmark();
                               },
                               QStringLiteral("disk-benchmark")});
    ScreenshotSteps::add(run, {benchmark});

    QQuickItem* menuBar = window ? window->rootObject() : nullptr;
    if (!menuBar)
        return;
    // Opened in each language, as a user opens it: the report is written in the language it is
    // made in. It waits for the network diagnosis (pings end within two seconds); then a copy
    // leaves its confirmation in the footer.
    run.captureAsync(ScreenshotCoverage::everyLanguage, [window = QPointer<QQuickWindow>(window),
                                                         menuBar = QPointer<QQuickItem>(menuBar)](
                                                            const ScreenshotTarget& target, ScreenshotRun::Next next) {
        if (menuBar)
            menuBar->setProperty("showSystemReport", true);
        QTimer::singleShot(5000, [window, menuBar, target, next = std::move(next)]() mutable {
            if (QQuickItem* card =
                    menuBar ? ScreenshotSteps::find(menuBar, QStringLiteral("systemReportModal")) : nullptr)
                if (auto* model =
                        qobject_cast<SystemReportModalModel*>(card->property("model").value<QObject*>()))
                    model->copyReport();
            QTimer::singleShot(600, [window, menuBar, target, next = std::move(next)] {
                if (window)
                    target.save(window->grabWindow(), QStringLiteral("system-report"));
                if (menuBar)
                    menuBar->setProperty("showSystemReport", false);
                // Past the card's fade, so that the next language's showing makes a new card.
                QTimer::singleShot(400, next);
            });
        });
    });
}

} // namespace zelvix
