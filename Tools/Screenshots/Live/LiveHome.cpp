/*
 * Fills a folder with a small sample home, then points this process's HOME and XDG variables at
 * it. The small files are written through one && chain that stops at the first failure; pictures
 * and sparse files follow. The environment is changed last, and not at all when a checked write
 * failed, so a false result leaves the process with its former home.
 */
#include "LiveHome.h"

#include "ScreenshotFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

namespace zelvix::LiveHome {
namespace {

// Makes the parent folders first, as QFile does not create them. An existing file is overwritten,
// and a short write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The same seed gives the same bytes on each run. The size has to be a multiple of four, because
// the buffer is filled in whole quint32 values and is not initialized otherwise.
QByteArray noise(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / qsizetype(sizeof(quint32)));
    return bytes;
}

bool savePicture(const QString& path, QColor colour, int shade)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(640, 480, QImage::Format_RGB32);
    // A factor of 100 keeps the colour; 101 and 102 darken it slightly, so the series looks nearly
    // alike.
    image.fill(colour.darker(100 + shade));
    return image.save(path);
}

} // namespace

bool makeAndUse(const QString& root)
{
    const QDir home(root);
    if (!QDir().mkpath(root))
        return false;
    const auto at = [&home](const char* relative) { return home.filePath(QString::fromUtf8(relative)); };
    // One buffer is written to three paths, which makes them true duplicates by content.
    const QByteArray report = noise(240 * 1024, 7);
    bool ok = writeFile(at("Downloads/quarterly-report.pdf"), report) &&
              writeFile(at("Downloads/quarterly-report (1).pdf"), report) &&
              writeFile(at("Documents/Reports/quarterly-report.pdf"), report) &&
              writeFile(at("Documents/notes.txt"), "Shopping: milk, bread\n") &&
              writeFile(at(".cache/fixture-browser/Cache/data_0"), noise(3 * 1024 * 1024, 11)) &&
              writeFile(at(".cache/fixture-browser/Cache/data_1"), noise(1024 * 1024, 12)) &&
              writeFile(at(".cache/thumbnails/normal/0a1b2c.png"), noise(48 * 1024, 13)) &&
              writeFile(at(".local/share/Trash/files/old-draft.odt"), noise(96 * 1024, 14)) &&
              writeFile(at(".local/share/Trash/info/old-draft.odt.trashinfo"),
                        "[Trash Info]\nPath=" + at("Documents/old-draft.odt").toUtf8() +
                            "\nDeletionDate=2026-11-02T10:15:00\n") &&
              writeFile(at(".config/autostart/fixture-sync.desktop"),
                        "[Desktop Entry]\nType=Application\nName=Fixture Sync\nExec=/usr/bin/true --sync\n") &&
              writeFile(at(".local/share/applications/fixture-notes.desktop"),
                        "[Desktop Entry]\nType=Application\nName=Fixture Notes\nExec=/usr/bin/true\n"
                        "Icon=accessories-text-editor\nCategories=Utility;\n") &&
              writeFile(at(".config/fixture-notes/settings.ini"), "[General]\nfont=Sans 11\n");
    // Gives IMG_0412 to IMG_0414. The call stands left of && so each picture is tried even after a
    // failure.
    for (int i = 0; i < 3; ++i)
        ok = savePicture(home.filePath(QStringLiteral("Pictures/Series/IMG_04%1.png").arg(12 + i)), QColor(90, 140, 200), i) && ok;
    // Large, but sparse: it costs an inode, not the disk.
    ScreenshotFiles::makeSparseFile(at("Downloads/debian-12-netinst-amd64.iso"), 2'400'000'000, 40);
    ScreenshotFiles::makeSparseFile(at("Videos/holiday-2025.mkv"), 1'300'000'000, 200);
    if (!ok)
        return false;
    qputenv("HOME", QFile::encodeName(root));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(at(".config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(at(".local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(at(".cache")));
    qputenv("XDG_STATE_HOME", QFile::encodeName(at(".local/state")));
    return true;
}

} // namespace zelvix::LiveHome
