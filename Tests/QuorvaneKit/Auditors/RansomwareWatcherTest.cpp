/*
 * Checks the live detection of mass renames, from the rule for one pair of paths, through counting
 * per folder and time window, to RansomwareWatcher on real files, and finally the sentinel's scan
 * for the same pattern after the fact. The watcher cases share WatchedFolder, which collects
 * reported bursts through a callback: documents are created first, then start() begins watching,
 * files are renamed, and reported() flushes before it returns the list. An alarm needs a suspect
 * change of name, twenty of them in one folder within the window, and contents that read as
 * encrypted. The quiet cases each leave out one of these or use an operation that must not count.
 */
#include "RansomwareWatcher.h"
#include "DirectoryHandle.h"
#include "ItemTransfer.h"
#include "RansomwareSentinel.h"
#include "RenameBurstDetector.h"
#include "ShreddingOperations.h"
#include "linux/FreedesktopTrash.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

namespace zelvix {
namespace {

QByteArray randomBytes(int size)
{
    // The size has to be a multiple of 4: whole 32-bit words are filled, so 8192 bytes take 2048
    // words, while a remainder would stay uninitialised.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

QByteArray plainText(int size)
{
    // One sentence repeated and cut to the exact size. It uses few distinct characters, so its
    // entropy stays far below that of encrypted data.
    QByteArray text;
    while (text.size() < size)
        text += "Quarterly figures for the north region, unchanged since the last meeting.\n";
    return text.left(size);
}

/// Five random lower-case letters, as the commonest families append per victim.
QString randomExtension()
{
    QString letters;
    for (int i = 0; i < 5; ++i)
        letters += QChar('a' + QRandomGenerator::global()->bounded(26));
    return letters;
}

void write(const QString& path, const QByteArray& bytes)
{
    // A failed ASSERT leaves just this helper: the test is marked as failed but its next line
    // still runs. The file is closed on return, so the bytes are written out before a caller
    // renames it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

TEST(RenameBurstDetector, TellsTheRansomwareRenameFromOrdinaryOnes)
{
    struct Case
    {
        const char* from;
        const char* to;
        bool suspect;
    };
    // The paths are invented, so the verdict has to come from the two strings alone. A suspect
    // rename stays in its folder and ends in an unfamiliar extension, whether that is appended or
    // replaces the old one.
    const Case cases[] = {
        {"/d/report.docx", "/d/report.docx.qwkzt", true},
        {"/d/report.docx", "/d/report.qwkzt", true},
        {"/d/report.docx", "/d/report.docx.locked", true},
        {"/d/a.txt", "/d/b.txt", false},             // same extension
        {"/d/a.docx", "/d/a.pdf", false},            // a known type
        {"/d/a.docx", "/e/a.docx.qwkzt", false},     // moved to another folder
        {"/d/a.qwkzt.part", "/d/a.qwkzt", false},    // a download finished
        {"/d/.a.qwkzt.Xy12ab", "/d/a.qwkzt", false}, // a writer's hidden temporary
        {"/d/app.log", "/d/app.log.1", false},       // a rotated log
        {"/d/notes", "/d/notes.qwkzt", true},
        {"/d/notes.qwkzt", "/d/notes", false}, // no extension left
        {"", "/d/a.qwkzt", false},             // moved in from outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenameBurstDetector::isSuspectRename(c.from, c.to), c.suspect) << c.from << " -> " << c.to;
}

TEST(RenameBurstDetector, TwentyRenamesOfOneFolderWithinTenSecondsMakeABurstAndCountingStartsAgain)
{
    RenameBurstDetector detector;
    // These 19 run from 100.0 to 109.0 seconds. The twentieth at 109.5 is 9.5 seconds after the
    // first, still inside the window, and completes the burst; the one in /e must not have
    // completed it earlier.
    for (int i = 0; i < 19; ++i)
        EXPECT_FALSE(detector.note(QStringLiteral("/d/%1.x").arg(i), 100.0 + i * 0.5));
    EXPECT_FALSE(detector.note("/e/other.x", 109.0)) << "other folders count on their own";
    const auto burst = detector.note("/d/19.x", 109.5);
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->size(), 20);
    EXPECT_FALSE(detector.note("/d/20.x", 109.6)) << "the burst was reported; counting starts again";

    RenameBurstDetector slow;
    // At 0.6 seconds apart, 17 renames span 9.6 seconds and 20 span 11.4, so a ten-second window
    // never holds enough, however long the series goes on.
    for (int i = 0; i < 40; ++i)
        EXPECT_FALSE(slow.note(QStringLiteral("/d/%1.x").arg(i), 100.0 + i * 0.6)) << i;
}

/// A watched folder on real inotify with files in it and the bursts it reported.
struct WatchedFolder
{
    // Order matters here: root is built from folder, and the mutex and the list are declared
    // before the watcher so that they are destroyed after it, as its callback uses both. The
    // canonical path keeps comparisons with reported URLs exact even if the temporary folder is
    // reached through a link.
    QTemporaryDir folder;
    QString root = QFileInfo(folder.path()).canonicalFilePath() + "/Documents";
    std::mutex mutex;
    QList<RansomwareThreatItem> bursts;
    // A clock that stands still: every rename of a test falls in one window, however busy the machine.
    RansomwareWatcher watcher{[] { return 0.0; }};

    WatchedFolder()
    {
        QDir().mkpath(root);
        watcher.setOnBurst([this](const RansomwareThreatItem& item) {
            std::lock_guard lock(mutex);
            bursts.append(item);
        });
    }
    // Stopping first ensures that no callback arrives while the members are being destroyed.
    ~WatchedFolder() { watcher.stop(); }
    void start()
    {
        watcher.start({root}, 0);
        ASSERT_TRUE(watcher.isRunning());
    }
    /// `count` documents with contents from `make`.
    QStringList documents(int count, const std::function<QByteArray()>& make, const QString& sub = {})
    {
        const QString place = sub.isEmpty() ? root : root + '/' + sub;
        QDir().mkpath(place);
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            const QString path = place + QStringLiteral("/document-%1.docx").arg(i);
            write(path, make());
            paths.append(path);
        }
        return paths;
    }
    QList<RansomwareThreatItem> reported()
    {
        // Flush before locking: the callback takes the same mutex, so waiting for it with the lock
        // held could deadlock. Without the flush, renames still in the queue would be missing from
        // the list.
        watcher.flush();
        std::lock_guard lock(mutex);
        return bursts;
    }
};

TEST(RansomwareWatcher, ABurstOfEncryptedFilesRenamedToRandomExtensionsIsReportedForEveryTwentyFiles)
{
    WatchedFolder watched;
    const QStringList files = watched.documents(
        100, [] { return randomBytes(8192); }, "projects");
    watched.start();
    for (const QString& file : files)
        ASSERT_TRUE(QFile::rename(file, file + '.' + randomExtension()));
    const QList<RansomwareThreatItem> bursts = watched.reported();
    // Guards the call to first() below, which is not allowed on an empty list.
    ASSERT_GE(bursts.size(), 1);
    // Twenty at a time: 100 renames give five reports, all of the one folder.
    EXPECT_EQ(bursts.size(), 5);
    const RansomwareThreatItem& first = bursts.first();
    EXPECT_EQ(first.indicatorType, RansomwareIndicatorType::renameBurst);
    EXPECT_EQ(first.url, QUrl::fromLocalFile(watched.root + "/projects"));
    EXPECT_EQ(first.fileName, "projects");
    EXPECT_EQ(first.severity, ThreatSeverity::critical);
    // 8192 random bytes measure about 7.98 bits per byte, so 7.9 leaves room for chance. The size
    // is the sum over the twenty files of one burst, 163840 bytes.
    EXPECT_GT(first.entropy, 7.9);
    EXPECT_EQ(first.fileSize, 20 * 8192);
    EXPECT_TRUE(first.details.polish().contains("20 plików")) << first.details.polish().toStdString();
}

TEST(RansomwareWatcher, RenamedFilesThatDoNotReadAsEncryptedRaiseNothing)
{
    WatchedFolder watched;
    // Thirty renames of the same suspect kind are more than the twenty a burst needs, so the plain
    // contents are the one thing that keeps this quiet.
    const QStringList files = watched.documents(30, [] { return plainText(8192); });
    watched.start();
    for (const QString& file : files)
        ASSERT_TRUE(QFile::rename(file, file + '.' + randomExtension()));
    EXPECT_TRUE(watched.reported().isEmpty());
}

// The application's own bulk work and the ordinary programs that rename many files at once,
// each on real files with random contents, never raise the alarm.
TEST(RansomwareWatcher, OwnBulkWorkExtractionCheckoutsAndBuildsRaiseNothing)
{
    WatchedFolder watched;
    const auto encrypted = [] { return randomBytes(8192); };
    // Each batch has 25 files, above the burst size of 20, with random contents. Count and
    // contents would therefore be enough for an alarm, and silence has to come from how the files
    // are renamed or written.
    const QStringList shredded = watched.documents(25, encrypted, "shred");
    const QStringList vaulted = watched.documents(25, encrypted, "vault");
    const QStringList trashed = watched.documents(25, encrypted, "trash");
    watched.start();

    // Shredding renames each file in place to a throwaway name before it goes.
    const platform::DirectoryHandle shredFolder = platform::DirectoryHandle::open(watched.root + "/shred");
    // The new names have the very shape that raises the alarm in the burst test above, where plain
    // QFile::rename is used. Here the rename goes through ShreddingOperations, and that must make
    // the difference.
    for (const QString& file : shredded) {
        const auto entry = platform::DirectoryHandle::describe(file);
        ASSERT_TRUE(entry);
        ASSERT_TRUE(platform::ShreddingOperations::system().rename(
            shredFolder, *entry, QFile::encodeName(QFileInfo(file).fileName() + '.' + randomExtension())));
    }
    // Vault moves rename through the descriptor-based transfer (here in place, the worst case).
    const platform::DirectoryHandle vaultFolder = platform::DirectoryHandle::open(watched.root + "/vault");
    for (const QString& file : vaulted) {
        const QByteArray name = QFile::encodeName(QFileInfo(file).fileName());
        ASSERT_EQ(platform::ItemTransfer::rename(vaultFolder, name, vaultFolder,
                                                 name + '.' + randomExtension().toLatin1()),
                  0);
    }
    // Trash moves (and the uninstaller, which removes through the Trash).
    platform::FreedesktopTrash trash(QFileInfo(watched.folder.path()).canonicalFilePath() + "/Trash");
    for (const QString& file : trashed)
        ASSERT_TRUE(trash.moveToTrash(file));

    // Archive extraction writes each file under its own name.
    QTemporaryDir staging;
    for (int i = 0; i < 25; ++i)
        write(staging.filePath(QStringLiteral("sample-%1.%2").arg(i).arg(randomExtension())),
              randomBytes(8192));
    QProcess tar;
    // The archive goes next to the staging folder, since inside it tar would try to pack its own
    // output. That also puts it outside what QTemporaryDir cleans up, hence the explicit removal
    // below.
    tar.start("/usr/bin/tar", {"-cf", staging.filePath("../set.tar"), "-C", staging.path(), "."});
    ASSERT_TRUE(tar.waitForFinished(60000));
    QDir().mkpath(watched.root + "/extracted");
    tar.start("/usr/bin/tar", {"-xf", staging.filePath("../set.tar"), "-C", watched.root + "/extracted"});
    ASSERT_TRUE(tar.waitForFinished(60000));
    ASSERT_EQ(tar.exitCode(), 0);
    QFile::remove(staging.filePath("../set.tar"));

    // A version-control checkout of a branch full of such files.
    const QString repository = watched.root + "/checkout";
    QDir().mkpath(repository);
    auto git = [&](const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(repository);
        // The identity is passed on the command line because a commit fails where none is
        // configured.
        process.start("/usr/bin/git",
                      QStringList{"-c", "user.name=t", "-c", "user.email=t@localhost"} + arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    };
    // Naming the first branch makes the later checkout of main independent of the machine's
    // default. The empty commit gives main a state without the blobs: going back to it deletes the
    // 25 files, and the last checkout writes them again under watch.
    git({"init", "-q", "-b", "main"});
    git({"commit", "-q", "--allow-empty", "-m", "empty"});
    git({"checkout", "-q", "-b", "data"});
    for (int i = 0; i < 25; ++i)
        write(repository + QStringLiteral("/blob-%1.%2").arg(i).arg(randomExtension()), randomBytes(8192));
    git({"add", "."});
    git({"commit", "-q", "-m", "data"});
    git({"checkout", "-q", "main"});
    git({"checkout", "-q", "data"});

    // A build finishes each output under a temporary name, then gives it its own.
    QDir().mkpath(watched.root + "/build");
    for (int i = 0; i < 25; ++i) {
        const QString output =
            watched.root + QStringLiteral("/build/part-%1.%2").arg(i).arg(randomExtension());
        // Two habits of build tools: part-0.abcde.tmp loses its suffix, and a hidden temporary
        // file gets its final name. Both end in an unfamiliar extension, 50 renames in one folder,
        // and match the download and hidden-temporary rows of the rename table.
        write(output + ".tmp", randomBytes(8192));
        ASSERT_TRUE(QFile::rename(output + ".tmp", output));
        const QString hidden = watched.root + QStringLiteral("/build/.part-%1.XXXXXX").arg(i);
        write(hidden, randomBytes(8192));
        ASSERT_TRUE(QFile::rename(
            hidden, watched.root + QStringLiteral("/build/bin-%1.%2").arg(i).arg(randomExtension())));
    }

    // One check covers all the steps above, so a failure here doesn't tell which of them raised
    // the alarm.
    EXPECT_TRUE(watched.reported().isEmpty());
}

TEST(RansomwareWatcher, SaysSoWhenItsWatchBudgetLeavesFoldersOut)
{
    WatchedFolder watched;
    // With the root this makes 1 + 10 + 10 = 21 folders. A budget of 5 can't cover them, yet the
    // watcher still runs and says so; 1000 covers them, and stop() clears the flag in between.
    for (int i = 0; i < 10; ++i)
        QDir().mkpath(watched.root + QStringLiteral("/sub%1/inner").arg(i));
    watched.watcher.start({watched.root}, 5);
    ASSERT_TRUE(watched.watcher.isRunning());
    EXPECT_TRUE(watched.watcher.isPartlyWatched());
    watched.watcher.stop();
    EXPECT_FALSE(watched.watcher.isPartlyWatched());
    watched.watcher.start({watched.root}, 1000);
    EXPECT_FALSE(watched.watcher.isPartlyWatched());
}

TEST(RansomwareWatcher, DefaultFoldersAreTheUsersStandardFoldersThatExistEachOnce)
{
    QTemporaryDir folder;
    const QString home = QFileInfo(folder.path()).canonicalFilePath();
    for (const char* made : {"Documents", "Music", "Videos", "Pobrane", ".config"})
        QDir().mkpath(home + '/' + made);
    // Three cases in one file: a download folder with a name of its own, a desktop that points at
    // the home folder itself and must be left out, and pictures that point at Documents, which
    // must not be listed twice. Music and Videos have no entry and are found by their usual names.
    write(home + "/.config/user-dirs.dirs",
          "XDG_DOWNLOAD_DIR=\"$HOME/Pobrane\"\nXDG_DESKTOP_DIR=\"$HOME\"\nXDG_PICTURES_DIR=\"$HOME/"
          "Documents\"\n");
    EXPECT_EQ(RansomwareWatcher::defaultFolders(platform::HostPaths("/", home)),
              (QStringList{home + "/Documents", home + "/Music", home + "/Videos", home + "/Pobrane"}));
}

TEST(RansomwareSentinel, FindsARenameBurstAmongTheFilesOfAFolder)
{
    QTemporaryDir folder;
    const QString documents = QFileInfo(folder.path()).canonicalFilePath() + "/Documents";
    QDir().mkpath(documents + "/hit");
    QDir().mkpath(documents + "/calm");
    for (int i = 0; i < 25; ++i) {
        write(documents + QStringLiteral("/hit/f%1.docx").arg(i), randomBytes(4096));
        ASSERT_TRUE(
            QFile::rename(documents + QStringLiteral("/hit/f%1.docx").arg(i),
                          documents + QStringLiteral("/hit/f%1.docx.%2").arg(i).arg(randomExtension())));
        // Same number of files and the same kind of extension as in hit, but readable text, so
        // calm must not be reported.
        write(documents + QStringLiteral("/calm/f%1.%2").arg(i).arg(randomExtension()), plainText(4096));
    }
    const RansomwareSentinel sentinel(platform::HostPaths("/", folder.path()));
    // No watcher saw these renames, so the names and contents left on disk have to suffice. 4096
    // random bytes measure about 7.95, above the threshold of 7.88, whereas 8.01 below is out of
    // reach because a byte carries at most 8 bits.
    const QList<RansomwareThreatItem> items = sentinel.auditRenameBursts(QStringList{documents}, 7.88);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].url, QUrl::fromLocalFile(documents + "/hit"));
    EXPECT_EQ(items[0].indicatorType, RansomwareIndicatorType::renameBurst);
    EXPECT_TRUE(items[0].details.polish().contains("25 plików")) << items[0].details.polish().toStdString();
    // A threshold above what encrypted bytes reach finds nothing.
    EXPECT_TRUE(sentinel.auditRenameBursts(QStringList{documents}, 8.01).isEmpty());

    const QList<GuardFinding> findings = RansomwareSentinel::findingsFromRansomwareThreats(items);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].title.polish(), "Alarm Ransomware: hit (Masowa zmiana nazw na nieznane rozszerzenia)");
    EXPECT_EQ(findings[0].evidence.matchedRuleName, "RANSOMWARE_renameBurst");
}

} // namespace
} // namespace zelvix
