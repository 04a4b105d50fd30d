/*
 * Photographs two cleaning screens, messenger caches and sound libraries, over a temporary folder
 * of sparse sample files. MediaHost builds that folder, and Demo makes a new model over it
 * whenever a screen asks for its properties. The steps of a screen run in order on one model: they
 * fetch it back from the root QML item and move it to the state the image is named after. The
 * Trash and the administrator prompt given to the models both decline, so nothing is removed and
 * later steps can still select the same rows.
 */
#include "MediaSweepersScreenshots.h"

#include "MessengersCacheScreenModel.h"
#include "ScreenshotFiles.h"
#include "ScreenshotSteps.h"
#include "helperlink/PrivilegedOperations.h"
#include "SoundLibraryScreenModel.h"

#include "TrashService.h"

#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace zelvix {
namespace {

/// Refuses every item, as a Trash on a read-only system folder would.
class RefusingTrash final : public platform::TrashService
{
public:
    bool moveToTrash(const QString&) override { return false; }
    // Nothing is ever trashed here, so the listing calls give empty lists and the emptying calls a
    // default result, without touching the disk.
    std::vector<platform::TrashFolder> trashFolders() const override { return {}; }
    QStringList itemFolders() const override { return {}; }
    platform::RemovalResult empty() override { return {}; }
    platform::RemovalResult emptyFolder(const platform::TrashFolder&) override { return {}; }
};

/// Answers every administrator prompt as dismissed.
class DismissedPrompt final : public PrivilegedOperations
{
public:
    Outcome perform(HelperProtocol::Method, const QStringList&) override
    {
        // Both arguments are ignored and no command is run; the cancelled status is what the
        // "sound-libraries-error" image is about.
        return {Outcome::Status::cancelled, std::nullopt};
    }
};

/// A made-up home ("home") and system root ("sys") of sparse files.
struct MediaHost
{
    // QTemporaryDir replaces the X's with a unique suffix and deletes the tree when it is
    // destroyed, so the samples last as long as the Demo that holds them.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-screenshot-XXXXXX")};

    MediaHost()
    {
        struct Sample
        {
            const char* path;
            // Needs 64 bits: the largest sample, 6'204'000'000 bytes, is past the 2'147'483'647
            // that a 32-bit int can hold.
            std::int64_t size;
        };
        // The first folder of each path must be "home" or "sys", as paths() looks nowhere else.
        // The six messenger files come to 9'755'600'000 bytes and the four sound files to
        // 9'200'000'000, nearly 19 GB, which is why they are sparse.
        const Sample samples[] = {
            {"home/Library/Group Containers/6N38VWS5BX.ru.keepcoder.Telegram/account-5512/postbox/media/v1",
             6'204'000'000},
            {"home/Library/Application Support/discord/Cache/Cache_Data/data_3", 1'840'000'000},
            {"home/Library/Caches/com.tinyspeck.slackmacgap/fsCachedData/a1", 612'000'000},
            {"home/Library/Containers/net.whatsapp.WhatsApp/Data/Library/Caches/media", 1'000'000'000},
            {"home/Library/Application Support/Microsoft/Teams/Cache/f_000812", 96'400'000},
            {"home/Library/Application Support/Signal/GPUCache/data_1", 3'200'000},
            {"sys/Library/Audio/Apple Loops/Apple/01 Hip Hop/loops.caf", 2'440'000'000},
            {"sys/Library/Application Support/GarageBand/Instrument Library/Sampler/piano.exs",
             5'800'000'000},
            {"sys/Library/Application Support/Logic/Impulse Responses/hall.wav", 912'000'000},
            {"home/Library/Audio/Apple Loops/User Loops/SingleFiles/beat.aif", 48'000'000},
        };
        for (const Sample& s : samples)
            ScreenshotFiles::makeSparseFile(dir.path() + QLatin1Char('/') + QString::fromUtf8(s.path),
                                            s.size);
        // Only the bare folder is made. The "sys" and "home" that paths(true) names inside it do
        // not exist, so there is nothing to list.
        QDir().mkpath(dir.path() + QStringLiteral("/empty"));
    }

    platform::HostPaths paths(bool empty) const
    {
        const QString root = dir.path() + (empty ? QStringLiteral("/empty") : QString());
        return platform::HostPaths(root + QStringLiteral("/sys"), root + QStringLiteral("/home"));
    }
};

/// The run's own models, one per screen and language.
struct Demo
{
    // Members are destroyed in reverse order, so the models go first, while the trash and prompt
    // their sweepers point to still exist. Keep the models last.
    MediaHost host;
    RefusingTrash trash;
    DismissedPrompt prompt;
    std::vector<std::unique_ptr<QObject>> models;

    // Adds a model and leaves the earlier ones alone, so a view that still holds a pointer from a
    // previous call stays valid. When the vector grows it moves the owning pointers, not the
    // models.
    QVariantMap messengers(bool empty)
    {
        MessengersCacheSweeper::Environment env;
        env.paths = host.paths(empty);
        env.trash = &trash;
        models.push_back(std::make_unique<MessengersCacheScreenModel>(MessengersCacheScreenModel::Services{
            std::make_shared<const MessengersCacheSweeper>(std::move(env)), {}}));
        // The vector stores QObject pointers, so the variant holds a QObject*, the type modelOf()
        // reads back.
        return {{QStringLiteral("model"), QVariant::fromValue(models.back().get())}};
    }

    QVariantMap sounds(bool empty)
    {
        SoundLibrarySweeper::Environment env;
        env.paths = host.paths(empty);
        env.trash = &trash;
        env.privileged = &prompt;
        models.push_back(std::make_unique<SoundLibraryScreenModel>(
            SoundLibraryScreenModel::Services{std::make_shared<const SoundLibrarySweeper>(std::move(env))}));
        return {{QStringLiteral("model"), QVariant::fromValue(models.back().get())}};
    }
};

template <typename Model> Model* modelOf(QQuickItem* root)
{
    // Null when the root has no model or one of another type, hence the test in each step before a
    // call.
    return qobject_cast<Model*>(root->property("model").value<QObject*>());
}

} // namespace

void MediaSweepersScreenshots::add(ScreenshotRun& run)
{
    auto demo = std::make_shared<Demo>();
    const QString messengersUrl = QStringLiteral("qrc:/zelvix/qml/Sweepers/MessengersCacheSweeperView.qml");
    const QString soundsUrl = QStringLiteral("qrc:/zelvix/qml/Sweepers/SoundLibrarySweeperView.qml");

    // The callback owns a share of the Demo, which keeps the models and sample files alive after
    // add() returns.
    ScreenshotSteps::Screen messengers{messengersUrl, [demo] { return demo->messengers(false); }, {}};
    messengers.steps.push_back({1200, {}, QStringLiteral("messengers-list")});
    messengers.steps.push_back({900,
                                [](QQuickItem* root) {
                                    if (auto* model = modelOf<MessengersCacheScreenModel>(root))
                                        model->askToClean();
                                },
                                QStringLiteral("messengers-confirm")});
    ScreenshotSteps::Screen noMessengers{messengersUrl, [demo] { return demo->messengers(true); }, {}};
    noMessengers.steps.push_back({900, {}, QStringLiteral("messengers-empty")});

    ScreenshotSteps::Screen sounds{soundsUrl, [demo] { return demo->sounds(false); }, {}};
    sounds.steps.push_back({1200, {}, QStringLiteral("sound-libraries-list")});
    sounds.steps.push_back({900,
                            [](QQuickItem* root) {
                                if (auto* model = modelOf<SoundLibraryScreenModel>(root))
                                    model->askToRemove(0);
                            },
                            QStringLiteral("sound-libraries-confirm")});
    // Depends on the step before: confirmRemove() answers the question that askToRemove(0) opened.
    sounds.steps.push_back({1200,
                            [](QQuickItem* root) {
                                if (auto* model = modelOf<SoundLibraryScreenModel>(root))
                                    model->confirmRemove();
                            },
                            QStringLiteral("sound-libraries-error")});
    sounds.steps.push_back({900,
                            [](QQuickItem* root) {
                                if (auto* model = modelOf<SoundLibraryScreenModel>(root)) {
                                    // Rows 0 and 2 exist only if the list still has at least three
                                    // rows, which holds because the removal before this was
                                    // declined.
                                    model->toggleSelected(0);
                                    model->toggleSelected(2);
                                    model->askToRemoveSelected();
                                }
                            },
                            QStringLiteral("sound-libraries-bulk-confirm")});
    ScreenshotSteps::Screen noSounds{soundsUrl, [demo] { return demo->sounds(true); }, {}};
    noSounds.steps.push_back({900, {}, QStringLiteral("sound-libraries-empty")});

    ScreenshotSteps::add(run, {messengers, noMessengers, sounds, noSounds});
}

} // namespace zelvix
