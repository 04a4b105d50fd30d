/*
 * Queues three screens on a screenshot run: the snapshots tab without and with snapshots, and the
 * clutter tab, over captured tool output and a throwaway home folder. The screens share one Demo,
 * whose factory methods build a fresh model per call, keep it alive and hand it to QML as the
 * "model" property. Later steps fetch that model back from the root item to open a question or
 * provoke an error. The factories hold the Demo by shared pointer, so the folder, the fake tools
 * and the models stay in place after add() returns.
 */
#include "SnapshotsClutterScreenshots.h"

#include "APFSSnapshotsScreenModel.h"
#include "DesktopClutterScreenModel.h"
#include "ScreenshotFiles.h"
#include "ScreenshotSteps.h"
#include "ToolRunner.h"

#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace zelvix {
namespace {

// As "diskutil apfs listSnapshots -plist /" and "tmutil listlocalsnapshots /" print them on a
// Mac with hourly backups and a pending update.
const char kApfsListing[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Snapshots</key><array>"
    "<dict><key>SnapshotName</key><string>com.apple.TimeMachine.2025-03-07-142200.local</string>"
    "<key>SnapshotUUID</key><string>6F1C2A0E-96B1-4D7E-9A33-0C5B8E2F41D7</string>"
    "<key>SnapshotXID</key><integer>1875342</integer><key>Purgeable</key><true/></dict>"
    "<dict><key>SnapshotName</key><string>com.apple.os.update-8C1E4A2B9F0D7E6C5B4A39281706F5E4D3C2B1A0"
    "98765432100123456789ABCDEF</string>"
    "<key>SnapshotUUID</key><string>A0B1C2D3-E4F5-4061-8273-94A5B6C7D8E9</string>"
    "<key>SnapshotXID</key><integer>1801120</integer><key>Purgeable</key><false/></dict>"
    "</array></dict></plist>\n";
// The first name also stands in the diskutil listing; the other three appear here alone, so the
// sample has no UUID or XID for them.
const char kTmListing[] = "Snapshots for disk /:\n"
                          "com.apple.TimeMachine.2025-03-07-142200.local\n"
                          "com.apple.TimeMachine.2025-03-07-132158.local\n"
                          "com.apple.TimeMachine.2025-03-06-221407.local\n"
                          "com.apple.TimeMachine.2025-03-05-090012.local\n";

/// Answers the two listings with the captured output and leaves every other run unstarted,
/// as on this machine, so a deletion fails.
class CapturedTools final : public platform::ToolRunner
{
public:
    // With false even the listings fail to launch, which gives the empty screen.
    explicit CapturedTools(bool hasSnapshots) : m_hasSnapshots(hasSnapshots) {}

    platform::ToolResult run(const platform::ToolRequest& request) override
    {
        platform::ToolResult result;
        // A listing is recognised by its arguments, not by the executable, so a delete through the
        // same tool still falls into the failing branch below.
        const bool listing = request.arguments.contains(QStringLiteral("listSnapshots")) ||
                             request.arguments.contains(QStringLiteral("listlocalsnapshots"));
        if (!m_hasSnapshots || !listing) {
            result.launchError = QStringLiteral("No such file or directory");
            return result;
        }
        result.launched = true;
        result.exitCode = 0;
        // The executable picks the format: the APFS tool gets the property list, another one the
        // plain text lines.
        result.standardOutput =
            request.executable == APFSSnapshotsManager::apfsTool ? kApfsListing : kTmListing;
        return result;
    }

private:
    bool m_hasSnapshots;
};

/// A made-up Desktop and Downloads of sparse files with old dates; nothing moves.
struct ClutterHome
{
    // QTemporaryDir replaces the X's with random characters and removes the folder with its
    // contents when it is destroyed.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-screenshot-XXXXXX")};

    // Fills the folder while the Demo is being built, so the files exist before a cleaner is
    // pointed at it.
    ClutterHome()
    {
        // One file to create: the folder under the sample home, its UTF-8 name, its nominal size
        // in bytes and its age in days.
        struct Sample
        {
            const char* folder;
            const char* name;
            std::int64_t size;
            int ageDays;
        };
        const Sample samples[] = {
            {"Downloads", "ubuntu-24.04-desktop-amd64.iso", 6'114'656'256, 41},
            {"Downloads", "Xcode_15.4.xip", 3'021'000'000, 65},
            {"Desktop", "Zrzut ekranu 2025-01-12 o 09.41.27.png", 4'812'000, 54},
            {"Downloads", "project-backup-final-final-v3.tar.gz", 812'400'000, 19},
            {"Desktop", "Screen Recording 2025-02-02 at 18.20.11.mov", 214'000'000, 33},
            {"Downloads", "Faktura_2024_12.pdf", 318'000, 88},
            {"Desktop", "Snímek obrazovky 2025-02-20.png", 2'904'000, 15},
            {"Downloads", "GoogleChrome.dmg", 231'000'000, 120},
        };
        // Folder names are ASCII, so Latin-1 does for them; file names go through UTF-8 because
        // the "í" in "Snímek" would otherwise become two characters. The nominal sizes add up to
        // about 10.4 GB, which is why the files are sparse.
        for (const Sample& s : samples)
            ScreenshotFiles::makeSparseFile(dir.path() + QLatin1Char('/') + QLatin1String(s.folder) +
                                                QLatin1Char('/') + QString::fromUtf8(s.name),
                                            s.size, s.ageDays);
    }
};

/// The run's own models, one per screen and language.
struct Demo
{
    ClutterHome home;
    // Models are added and not removed before the Demo goes, so a page that is still closing does
    // not lose the model it is bound to.
    std::vector<std::unique_ptr<QObject>> models;

    CapturedTools noTools{false};
    CapturedTools tools{true};

    // Builds a snapshots model over the answering or the failing runner and returns it as the
    // page's initial properties.
    QVariantMap snapshots(bool hasSnapshots)
    {
        models.push_back(std::make_unique<APFSSnapshotsScreenModel>(
            APFSSnapshotsScreenModel::Services::through(hasSnapshots ? tools : noTools, {})));
        // The pointer goes in as a plain QObject*, the type modelOf() reads back before casting.
        return {{QStringLiteral("model"), QVariant::fromValue(models.back().get())}};
    }

    // Builds a clutter model whose cleaner sees the sample folder as the home, and returns it in
    // the same form as snapshots().
    QVariantMap clutter()
    {
        DesktopClutterCleaner::Environment env;
        env.paths = platform::HostPaths(QStringLiteral("/"), home.dir.path());
        // The real clock is right here because the sample files are given ages in days, not fixed
        // dates.
        env.now = [] { return QDateTime::currentDateTime(); };
        DesktopClutterScreenModel::Services services;
        // The environment is moved into the cleaner, so it must be complete by now and is not used
        // afterwards.
        services.cleaner = std::make_shared<const DesktopClutterCleaner>(std::move(env));
        models.push_back(std::make_unique<DesktopClutterScreenModel>(std::move(services)));
        return {{QStringLiteral("model"), QVariant::fromValue(models.back().get())}};
    }
};

// Gives null when the page has no "model" property or it holds another type, so callers test the
// result; `root` itself must not be null.
template <typename Model> Model* modelOf(QQuickItem* root)
{
    return qobject_cast<Model*>(root->property("model").value<QObject*>());
}

} // namespace

void SnapshotsClutterScreenshots::add(ScreenshotRun& run)
{
    auto demo = std::make_shared<Demo>();
    const QString snapshotsUrl = QStringLiteral("qrc:/zelvix/qml/Cleanup/APFSSnapshotsView.qml");
    const QString clutterUrl = QStringLiteral("qrc:/zelvix/qml/Cleanup/DesktopClutterCleanerView.qml");

    ScreenshotSteps::Screen empty{snapshotsUrl, [demo] { return demo->snapshots(false); }, {}};
    // An empty action means the page is captured as it opened.
    empty.steps.push_back({900, {}, QStringLiteral("snapshots-empty")});

    ScreenshotSteps::Screen listed{snapshotsUrl, [demo] { return demo->snapshots(true); }, {}};
    listed.steps.push_back({900, {}, QStringLiteral("snapshots-list")});
    // Runs after the list image, on the same model, so the list is captured before the error
    // appears. The runner answers the deletion with a launch error, and that failure is what the
    // image is for.
    listed.steps.push_back({900,
                            [](QQuickItem* root) {
                                if (auto* model = modelOf<APFSSnapshotsScreenModel>(root)) {
                                    // askToDelete() has to come first, since
                                    // deleteSingleSnapshot() is not told which snapshot is meant.
                                    // front() needs a list that is already loaded and not empty.
                                    model->askToDelete(model->snapshots().front().id);
                                    model->deleteSingleSnapshot();
                                }
                            },
                            QStringLiteral("snapshots-error")});
    // Asks about the last snapshot and leaves the question unanswered, so that it is still open in
    // the image.
    listed.steps.push_back({900,
                            [](QQuickItem* root) {
                                if (auto* model = modelOf<APFSSnapshotsScreenModel>(root))
                                    model->askToDelete(model->snapshots().back().id);
                            },
                            QStringLiteral("snapshots-confirm")});

    ScreenshotSteps::Screen clutter{clutterUrl, [demo] { return demo->clutter(); }, {}};
    clutter.steps.push_back({1200, {}, QStringLiteral("clutter-list")});
    // Opens the trash question without confirming it, so the sample files stay where they are for
    // the next language.
    clutter.steps.push_back({900,
                             [](QQuickItem* root) {
                                 if (auto* model = modelOf<DesktopClutterScreenModel>(root))
                                     model->askToTrash();
                             },
                             QStringLiteral("clutter-confirm")});

    ScreenshotSteps::add(run, {empty, listed, clutter});
}

} // namespace zelvix
