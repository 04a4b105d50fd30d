#include "DevLensScreenshots.h"

#include "sweepers/DevProjectsSweeper.h"
#include "DevProjectsSweeperScreenModel.h"
#include "ScreenshotFiles.h"
#include "ScreenshotSteps.h"
#include "sweepers/StorageLensScanner.h"
#include "StorageLensScreenModel.h"

#include "FileRevealer.h"
#include "TrashService.h"
#include "VolumeCapacityReader.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

namespace zelvix {
namespace {

/// Moves an item into a folder of the run's own; the user's Trash is never touched.
class RunTrash final : public platform::TrashService
{
public:
    explicit RunTrash(QString folder) : m_folder(std::move(folder)) { QDir().mkpath(m_folder); }
    bool moveToTrash(const QString& path) override
    {
        return QDir().rename(path, m_folder + QLatin1Char('/') + QString::number(++m_count) +
                                       QLatin1Char('-') + QFileInfo(path).fileName());
    }
    std::vector<platform::TrashFolder> trashFolders() const override { return {}; }
    QStringList itemFolders() const override { return {m_folder}; }
    platform::RemovalResult empty() override { return {}; }
    platform::RemovalResult emptyFolder(const platform::TrashFolder&) override { return {}; }

private:
    QString m_folder;
    int m_count = 0;
};

class FixedVolume final : public platform::VolumeCapacityReader
{
public:
    std::optional<platform::VolumeCapacity> capacity(const QString&) override
    {
        return platform::VolumeCapacity{std::int64_t(212'400'000'000), std::int64_t(494'380'000'000)};
    }
};

/// Reveals nothing: a screenshot opens no file manager.
class NoRevealer final : public platform::FileRevealer
{
public:
    void reveal(const QString&) override {}
    void preview(const QString&) override {}
};

/// The run's homes and models; each screen and language gets a home of its own, since a
/// prune or a move changes it.
struct Demo
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-screenshot-XXXXXX")};
    FixedVolume volume;
    NoRevealer revealer;
    std::vector<std::unique_ptr<RunTrash>> trashes;
    std::vector<std::unique_ptr<QObject>> objects;
    int homes = 0;

    QString newHome() { return dir.path() + QStringLiteral("/home%1").arg(++homes); }

    RunTrash* trashFor(const QString& home)
    {
        trashes.push_back(std::make_unique<RunTrash>(home + QStringLiteral("/.local/share/Trash/files")));
        return trashes.back().get();
    }

    QVariantMap sweeper()
    {
        const QString home = newHome();
        struct Artefact
        {
            const char* folder;
            const char* marker;
            std::int64_t size;
            int days;
        };
        const Artefact artefacts[] = {
            {"Projects/analytics-engine/target", "Cargo.toml", 3'420'000'000, 94},
            {"Projects/storefront-web/node_modules", nullptr, 1'210'000'000, 45},
            {"Developer/ios-companion-app/Pods", "Podfile", 642'000'000, 31},
            {"code/ml-experiments-with-a-rather-long-project-name/.venv", nullptr, 820'000'000, 12},
            {"Projects/dashboard/.next", "package.json", 212'000'000, 2},
            {"Projects/landing/node_modules", nullptr, 95'000'000, 0},
        };
        for (const Artefact& a : artefacts) {
            const QString folder = home + QLatin1Char('/') + QString::fromUtf8(a.folder);
            ScreenshotFiles::makeSparseFile(folder + QStringLiteral("/pack.bin"), a.size);
            if (a.marker)
                ScreenshotFiles::makeSparseFile(
                    QFileInfo(folder).path() + QLatin1Char('/') + QString::fromUtf8(a.marker), 120);
            ScreenshotFiles::setAge(folder, a.days);
        }
        DevProjectsSweeper::Environment env{platform::HostPaths(dir.path() + QStringLiteral("/sys"), home),
                                            trashFor(home),
                                            [] { return QDateTime::currentDateTime(); },
                                            {}};
        objects.push_back(std::make_unique<DevProjectsSweeper>(std::move(env)));
        auto* sweeper = static_cast<DevProjectsSweeper*>(objects.back().get());
        objects.push_back(std::make_unique<DevProjectsSweeperScreenModel>(*sweeper, revealer));
        return {{QStringLiteral("model"), QVariant::fromValue(objects.back().get())}};
    }

    QVariantMap lens(bool empty)
    {
        const QString home = newHome();
        QDir().mkpath(home);
        if (!empty) {
            const std::pair<const char*, std::int64_t> files[] = {
                {"Downloads/ubuntu-24.04-desktop-amd64.iso", 6'114'000'000},
                {"Downloads/conference-keynote-recording-2026-final-final-really-final.mov", 912'000'000},
                {"Downloads/Recordings/interview-1.wav", 740'000'000},
                {"Downloads/Recordings/interview-2.wav", 655'000'000},
                {"Documents/Projects/zelvix/build/app.bin", 1'840'000'000},
                {"Documents/Projects/zelvix/assets/video-intro.mp4", 412'000'000},
                {"Documents/Projects/zelvix/notes.md", 48'000},
                {"Documents/Projects/website/public/hero.png", 22'000'000},
                {"Documents/Taxes 2025.pdf", 3'200'000},
                {"Pictures/Photo Library/originals/IMG_0001.heic", 8'020'000'000},
                {"Music/Podcasts/episode-12.mp3", 1'120'000'000},
                {".cache/huggingface/hub/models--llama-3-8b/blobs/model.safetensors", 4'810'000'000},
                {".npm/_cacache/content-v2/sha512/pack", 603'000'000},
                {"Library/Caches/com.spotify.client/Data/cache.bin", 310'000'000},
                {".local/share/Trash/files/old-backup.zip", 2'100'000},
            };
            for (const auto& [path, size] : files)
                ScreenshotFiles::makeSparseFile(home + QLatin1Char('/') + QString::fromUtf8(path), size);
        }
        StorageLensScanner::Environment env;
        env.paths = platform::HostPaths(dir.path() + QStringLiteral("/sys"), home);
        env.trash = trashFor(home);
        env.volumes = &volume;
        env.fullDiskAccess = [] { return true; };
        objects.push_back(std::make_unique<StorageLensScanner>(std::move(env)));
        auto* scanner = static_cast<StorageLensScanner*>(objects.back().get());
        objects.push_back(std::make_unique<StorageLensScreenModel>(*scanner, revealer));
        lensHomes[objects.back().get()] = home;
        return {{QStringLiteral("model"), QVariant::fromValue(objects.back().get())}};
    }

    /// The home a lens screen was made over.
    QString homeOf(QQuickItem* root) const
    {
        const auto found = lensHomes.find(root->property("model").value<QObject*>());
        return found == lensHomes.end() ? QString() : found->second;
    }

    std::map<QObject*, QString> lensHomes;
};

template <typename Model> Model* modelOf(QQuickItem* root)
{
    return qobject_cast<Model*>(root->property("model").value<QObject*>());
}

} // namespace

void DevLensScreenshots::add(ScreenshotRun& run)
{
    auto demo = std::make_shared<Demo>();
    const QString sweeperUrl = QStringLiteral("qrc:/zelvix/qml/Sweepers/DevProjectsSweeperView.qml");
    const QString lensUrl = QStringLiteral("qrc:/zelvix/qml/Sweepers/StorageLensView.qml");

    ScreenshotSteps::Screen sweeper{sweeperUrl, [demo] { return demo->sweeper(); }, {}};
    sweeper.steps.push_back({1500, {}, QStringLiteral("dev-sweeper-list")});
    sweeper.steps.push_back({900,
                             [](QQuickItem* root) {
                                 if (auto* model = modelOf<DevProjectsSweeperScreenModel>(root)) {
                                     model->selectFilter(QStringLiteral("all"));
                                     model->askToPrune();
                                 }
                             },
                             QStringLiteral("dev-sweeper-confirm")});
    sweeper.steps.push_back({1500,
                             [](QQuickItem* root) {
                                 if (auto* model = modelOf<DevProjectsSweeperScreenModel>(root)) {
                                     model->selectAll();
                                     model->confirmPrune();
                                 }
                             },
                             QStringLiteral("dev-sweeper-pruned")});

    ScreenshotSteps::Screen lens{lensUrl, [demo] { return demo->lens(false); }, {}};
    lens.steps.push_back({2000,
                          [](QQuickItem* root) {
                              if (auto* model = modelOf<StorageLensScreenModel>(root))
                                  model->toggleCategory(QStringLiteral("documents"));
                          },
                          QStringLiteral("storage-lens-overview")});
    lens.steps.push_back({1200,
                          [demo](QQuickItem* root) {
                              if (auto* model = modelOf<StorageLensScreenModel>(root))
                                  model->drillDown(demo->homeOf(root) +
                                                   QStringLiteral("/Documents/Projects"));
                          },
                          QString()});
    lens.steps.push_back({1200,
                          [demo](QQuickItem* root) {
                              if (auto* model = modelOf<StorageLensScreenModel>(root))
                                  model->drillDown(demo->homeOf(root) +
                                                   QStringLiteral("/Documents/Projects/zelvix"));
                          },
                          QStringLiteral("storage-lens-drilldown")});
    lens.steps.push_back({900,
                          [demo](QQuickItem* root) {
                              if (auto* model = modelOf<StorageLensScreenModel>(root))
                                  model->askToTrash(demo->homeOf(root) +
                                                    QStringLiteral("/Documents/Projects/zelvix/build"));
                          },
                          QStringLiteral("storage-lens-confirm")});

    ScreenshotSteps::Screen noLens{lensUrl, [demo] { return demo->lens(true); }, {}};
    noLens.steps.push_back({1500, {}, QStringLiteral("storage-lens-empty")});

    ScreenshotSteps::add(run, {sweeper, lens, noLens});
}

} // namespace zelvix
