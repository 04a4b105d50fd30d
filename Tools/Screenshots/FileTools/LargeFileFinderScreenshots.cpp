/*
 * Pictures the large-file finder before a scan, with results, at the confirmation and after the
 * move, all in one screen whose steps build on each other. A new model is put in the `screen`
 * property with services that return sample files, a fixed time and a pretend trash; the steps
 * read the model back from the root item and call it as the user's clicks would. The shared `Demo`
 * owns the models and is kept alive by the function that makes them.
 */
#include "LargeFileFinderScreenshots.h"

#include "LargeFileFinderScreenModel.h"
#include "PretendTrash.h"
#include "ScreenshotSteps.h"

#include <QPromise>
#include <QQuickItem>
#include <QTimer>

#include <memory>

namespace zelvix {
namespace {

const QString kHome = QStringLiteral("/home/alice");
// The present for both the sample dates and the model's clock, so the ages come out the same on
// whatever day the run is made.
const LargeFile::Date kNow = std::chrono::system_clock::from_time_t(1'766'000'000);

LargeFile sample(const QString& relative, std::int64_t size, int daysAgo)
{
    // An absolute path is kept and the others go under the home folder: `/mnt/archive/...` stays
    // outside it, `Downloads/...` becomes `/home/alice/Downloads/...`.
    const QString path =
        relative.startsWith(QLatin1Char('/')) ? relative : kHome + QLatin1Char('/') + relative;
    const LargeFile::Date date = kNow - std::chrono::hours(24 * daysAgo);
    return {path, size, date, date, FileCategories::from(path), {}};
}

std::vector<LargeFile> sampleFiles()
{
    return {
        sample("Videos/Holiday 2023/Lisbon - tram ride through the old town (4K).mov", 4'820'000'000, 420),
        sample("Downloads/ubuntu-24.04-desktop-amd64.iso", 5'900'000'000, 30),
        sample("Downloads/DevelopmentToolsInstaller-15.2.dmg", 3'100'000'000, 500),
        sample("Documents/Backups/photos-2019.zip", 2'400'000'000, 900),
        sample("Pictures/Exports/panorama-stitched.tiff", 640'000'000, 12),
        sample("/mnt/archive/virtual-machines/windows-11.qcow2", 21'000'000'000, 3),
        sample("Music/Live recordings/concert-2022-full.flac", 820'000'000, 200),
    };
}

struct Demo
{
    // Declared before the models, which hold its address, so that it is destroyed after them.
    PretendTrash trash;
    std::vector<std::unique_ptr<LargeFileFinderScreenModel>> models;

    LargeFileFinderScreenModel* newModel()
    {
        LargeFileFinderServices services;
        services.home = kHome;
        services.trash = &trash;
        services.now = [] { return kNow; };
        // Ignores its arguments. The sample list is not in order of size, so it is sorted largest
        // first here: 21 GB leads and 640 MB comes last.
        services.scan = [](std::int64_t, const std::optional<QString>&, const LargeFileFinder::Progress&) {
            auto files = sampleFiles();
            std::stable_sort(files.begin(), files.end(), [](const LargeFile& a, const LargeFile& b) {
                return a.sizeBytes > b.sizeBytes;
            });
            return files;
        };
        services.runScan = [](std::function<LargeFileFinderServices::Files()> work) {
            // The promise is finished before its future is returned. The future shares the stored
            // result, so the local promise may be destroyed.
            QPromise<LargeFileFinderServices::Files> promise;
            promise.start();
            promise.addResult(work());
            promise.finish();
            return promise.future();
        };
        services.pickFolder = [](const QString&) { return std::nullopt; };
        services.open = [](const platform::NativePath&) {};
        models.push_back(std::make_unique<LargeFileFinderScreenModel>());
        models.back()->setServices(services);
        return models.back().get();
    }
    static LargeFileFinderScreenModel* modelOf(QQuickItem* root)
    {
        return root->property("screen").value<LargeFileFinderScreenModel*>();
    }
};

} // namespace

void LargeFileFinderScreenshots::add(ScreenshotRun& run)
{
    auto demo = std::make_shared<Demo>();
    const QString url = QStringLiteral("qrc:/zelvix/qml/FileTools/LargeFileFinderView.qml");
    const auto withModel = [demo] {
        return QVariantMap{{QStringLiteral("screen"), QVariant::fromValue<QObject*>(demo->newModel())}};
    };

    ScreenshotSteps::Screen screen{url, withModel, {}};
    screen.steps.push_back({900, {}, QStringLiteral("large-files-start")});
    screen.steps.push_back({1200,
                            [](QQuickItem* root) {
                                auto* model = Demo::modelOf(root);
                                // With the model as the timer's context, the delayed call is
                                // dropped if the model is destroyed first. Of the sample ages,
                                // 420, 500 and 900 days lie beyond a year and the other four do
                                // not, which leaves a partial selection.
                                model->startScan();
                                // Once the scan's result has arrived.
                                QTimer::singleShot(300, model, [model] { model->selectOlderThanYear(); });
                            },
                            QStringLiteral("large-files-results")});
    screen.steps.push_back({900, [](QQuickItem* root) { Demo::modelOf(root)->requestTrash(); },
                            QStringLiteral("large-files-confirm")});
    screen.steps.push_back({1200,
                            [](QQuickItem* root) {
                                auto* model = Demo::modelOf(root);
                                // Takes back the request of the previous step before the selection
                                // is changed.
                                model->cancelTrash();
                                // Some are selected: this selects every file.
                                model->toggleSelectAll();
                                // Confirms with all seven files selected, 38.68 GB together.
                                model->confirmTrash();
                            },
                            QStringLiteral("large-files-freed")});

    ScreenshotSteps::add(run, {screen});
}

} // namespace zelvix
