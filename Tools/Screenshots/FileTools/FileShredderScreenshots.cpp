/*
 * Drives the real shredder over sparse files in a temporary folder to picture its screen empty,
 * with a queue and after a batch. Each screen gets a new shredder in its `shredder` property, and
 * the steps fetch it from the root item to fill the queue. The first screen stops at the
 * confirmation dialog, while the second really shreds. The shared `Demo` owns both the folder and
 * the shredders, and the captures in the lambdas keep it alive.
 */
#include "FileShredderScreenshots.h"

#include "FileShredder.h"
#include "ScreenshotSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include <unistd.h>

namespace zelvix {
namespace {

/// The run's own shredders and the folder their items are made in.
struct Demo
{
    // Deleted with its contents when the demo goes, which is after the shredders, as they are
    // declared later.
    QTemporaryDir folder;
    std::vector<std::unique_ptr<FileShredder>> shredders;

    FileShredder* newShredder()
    {
        // Starts from the host's services and replaces only the sound, so shredding here is real:
        // queue nothing but items from `folder`.
        FileShredder::Services services = FileShredder::Services::host();
        services.playCompletionSound = [] {};
        shredders.push_back(std::make_unique<FileShredder>(services));
        return shredders.back().get();
    }
    /// A file of `bytes` (sparse: nothing is written) at `name` in the folder.
    QString file(const QString& name, qint64 bytes)
    {
        const QString path = folder.filePath(name);
        // `name` may contain subfolders, so they are made first. Opening for writing empties a
        // file left by an earlier call, and `resize` sets its length anew. The path is returned
        // even if the file could not be opened.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.resize(bytes);
        return path;
    }
    static FileShredder* shredderOf(QQuickItem* root)
    {
        return root->property("shredder").value<FileShredder*>();
    }
};

QList<QUrl> urls(const QStringList& paths)
{
    QList<QUrl> list;
    for (const QString& path : paths)
        list.append(QUrl::fromLocalFile(path));
    return list;
}

} // namespace

void FileShredderScreenshots::add(ScreenshotRun& run)
{
    auto demo = std::make_shared<Demo>();
    const QString url = QStringLiteral("qrc:/zelvix/qml/FileTools/FileShredderView.qml");
    const auto fresh = [demo] {
        return QVariantMap{{QStringLiteral("shredder"), QVariant::fromValue<QObject*>(demo->newShredder())}};
    };

    ScreenshotSteps::Screen queue{url, fresh, {}};
    queue.steps.push_back({900, {}, QStringLiteral("shredder-empty")});
    queue.steps.push_back({1200,
                           [demo](QQuickItem* root) {
                               // Holds the path of 2019.tar; its parent, `Old backups`, is what
                               // gets queued, as one item with 850 MB + 910 MB = 1.76 GB inside.
                               const QString folder =
                                   demo->file(QStringLiteral("Old backups/2019.tar"), 850000000);
                               demo->file(QStringLiteral("Old backups/2020.tar"), 910000000);
                               Demo::shredderOf(root)->addURLs(
                                   urls({demo->file(QStringLiteral("tax-return-2023.pdf"), 1240000),
                                         QFileInfo(folder).absolutePath(),
                                         demo->file(QStringLiteral("passwords-backup.kdbx"), 45200)}));
                               Demo::shredderOf(root)->setShredMode(ShredMode::militaryDoD);
                           },
                           {}});
    // Sets only the dialog's flag. No step of this screen starts the shredding, so the queue is
    // still whole in the picture.
    queue.steps.push_back({900, [](QQuickItem* root) { root->setProperty("showConfirmDialog", true); },
                           QStringLiteral("shredder-queued")});

    ScreenshotSteps::Screen banners{url, fresh, {}};
    banners.steps.push_back(
        {2000,
         [demo](QQuickItem* root) {
             // A file with a second name keeps its content: the batch's one failure.
             const QString shared = demo->file(QStringLiteral("shared-notes.txt"), 4096);
             ::link(QFile::encodeName(shared).constData(),
                    QFile::encodeName(shared + QStringLiteral(".link")).constData());
             FileShredder* shredder = Demo::shredderOf(root);
             shredder->setShredMode(ShredMode::secureZero);
             // One item that can be shredded and one that cannot, so the batch has both a success
             // and a failure to report.
             shredder->addURLs(urls({demo->file(QStringLiteral("draft.docx"), 1480000), shared}));
             shredder->shredSelectedFiles();
         },
         QStringLiteral("shredder-banners")});

    ScreenshotSteps::add(run, {queue, banners});
}

} // namespace zelvix
