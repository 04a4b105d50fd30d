#include "BenchmarkReportScreenshots.h"

#include "DiskBenchmarkScreenModel.h"
#include "ScreenshotRun.h"
#include "ScreenshotSteps.h"
#include "SystemReportModalModel.h"

#include <QQuickItem>
#include <QQuickView>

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
    run.step(0, [menuBar] { menuBar->setProperty("showSystemReport", true); });
    // The report waits for the network diagnosis (pings end within two seconds); then a copy
    // leaves its confirmation in the footer.
    run.step(5000, [menuBar] {
        if (QQuickItem* card = ScreenshotSteps::find(menuBar, QStringLiteral("systemReportModal")))
            if (auto* model =
                    qobject_cast<SystemReportModalModel*>(card->property("model").value<QObject*>()))
                model->copyReport();
    });
    run.captureWindow(window, QStringLiteral("system-report"), ScreenshotCoverage::everyLanguage, 600);
    run.step(0, [menuBar] { menuBar->setProperty("showSystemReport", false); });
}

} // namespace zelvix
