/*
 * Builds the duplicate finder's screens for a screenshot run from sample groups, with services
 * that touch no disk, open no dialog and launch nothing. Each screen receives a new model in its
 * `screen` property, and the steps read that property back from the root item to drive the model.
 * One screen's scan is held open for the picture of a running scan; the other's finishes at once,
 * so its steps can go on to the removal. The shared `Demo` owns the models and has to live as long
 * as the screens that show them.
 */
#include "DuplicateFinderScreenshots.h"

#include "DuplicateFinderScreenModel.h"
#include "PretendTrash.h"
#include "ScreenshotSteps.h"

#include <QPromise>
#include <QQuickItem>

#include <memory>

namespace zelvix {
namespace {

const QString kHome = QStringLiteral("/home/alice");

// `day` only sets the files apart in age: the date is 19000 + `day` days after the clock's epoch,
// so day 40 is 39 days newer than day 1.
DuplicateFile sample(const QString& relative, std::int64_t size, int day)
{
    return DuplicateFile::at(kHome + QLatin1Char('/') + relative, size,
                             DuplicateFile::Date(std::chrono::hours(24 * (19000 + day))));
}

std::vector<DuplicateGroup> sampleGroups()
{
    return {
        DuplicateGroup::of({sample("Movies/Holiday 2023/Lisbon - tram ride.mp4", 1'240'000'000, 1),
                            sample("Downloads/Lisbon - tram ride.mp4", 1'240'000'000, 40)}),
        DuplicateGroup::of(
            {sample("Documents/Installers/DevelopmentToolsInstaller-15.2.dmg", 412'000'000, 3),
             sample("Downloads/DevelopmentToolsInstaller-15.2.dmg", 412'000'000, 9),
             sample("Desktop/old stuff/DevelopmentToolsInstaller-15.2 (1).dmg", 412'000'000, 12)}),
        DuplicateGroup::of(
            {sample("Pictures/Family/2022/Christmas dinner with the whole family.jpeg", 8'400'000, 2),
             sample("Downloads/IMG_4821.jpeg", 8'400'000, 30)}),
        DuplicateGroup::of({sample("Documents/Taxes/tax-return-2023.pdf", 1'240'000, 5),
                            sample("Desktop/tax-return-2023.pdf", 1'240'000, 6)}),
    };
}

/// The run's screen models: scans over the sample groups, finished at once or never.
struct Demo
{
    // Declared first, so it is destroyed after the models that were handed its address.
    PretendTrash trash;
    std::vector<std::unique_ptr<DuplicateFinderScreenModel>> models;
    // A QPromise destroyed unfinished cancels its future, so the promises of open scans are kept
    // here to hold those scans in the running state.
    std::vector<std::shared_ptr<QPromise<DuplicateFinderServices::Groups>>> neverFinished;

    DuplicateFinderScreenModel* newModel(bool scansFinish)
    {
        DuplicateFinderServices services;
        services.home = kHome;
        services.trash = &trash;
        services.scan = [](const std::optional<QString>&, const DuplicateFileFinder::Progress& progress) {
            progress(0.42);
            return sampleGroups();
        };
        services.runScan = [this, scansFinish](std::function<DuplicateFinderServices::Groups()> work) {
            auto promise = std::make_shared<QPromise<DuplicateFinderServices::Groups>>();
            promise->start();
            // The work runs at once on the caller's thread in both cases, which is how an
            // unfinished scan still reports its progress of 0.42; its groups are then dropped.
            auto groups = work();
            if (scansFinish) {
                promise->addResult(std::move(groups));
                promise->finish();
            } else {
                neverFinished.push_back(promise);
            }
            return promise->future();
        };
        services.pickFolder = [](const QString&) { return std::nullopt; };
        services.open = [](const platform::NativePath&) {};
        models.push_back(std::make_unique<DuplicateFinderScreenModel>());
        models.back()->setServices(services);
        return models.back().get();
    }
    static DuplicateFinderScreenModel* modelOf(QQuickItem* root)
    {
        return root->property("screen").value<DuplicateFinderScreenModel*>();
    }
};

} // namespace

void DuplicateFinderScreenshots::add(ScreenshotRun& run)
{
    auto demo = std::make_shared<Demo>();
    const QString url = QStringLiteral("qrc:/zelvix/qml/FileTools/DuplicateFileFinderView.qml");
    // Gives a function that makes a new model on each call, so no screen starts in the state
    // another one left. The captured `demo` keeps the models' owner alive.
    const auto withModel = [demo](bool scansFinish) {
        return [demo, scansFinish] {
            return QVariantMap{
                {QStringLiteral("screen"), QVariant::fromValue<QObject*>(demo->newModel(scansFinish))}};
        };
    };

    ScreenshotSteps::Screen scanning{url, withModel(false), {}};
    scanning.steps.push_back({900, {}, QStringLiteral("duplicates-start")});
    scanning.steps.push_back({900, [](QQuickItem* root) { Demo::modelOf(root)->startScan(); },
                              QStringLiteral("duplicates-scanning")});

    ScreenshotSteps::Screen results{url, withModel(true), {}};
    // The order matters: the removal is requested on the groups this scan delivered, and confirmed
    // only in the step after the request.
    results.steps.push_back({1200, [](QQuickItem* root) { Demo::modelOf(root)->startScan(); },
                             QStringLiteral("duplicates-results")});
    results.steps.push_back({900, [](QQuickItem* root) { Demo::modelOf(root)->requestRemoval(); },
                             QStringLiteral("duplicates-confirm")});
    results.steps.push_back({1200, [](QQuickItem* root) { Demo::modelOf(root)->confirmRemoval(); },
                             QStringLiteral("duplicates-freed")});

    ScreenshotSteps::add(run, {scanning, results});
}

} // namespace zelvix
