#pragma once

#include "MaintenanceFixture.h"
#include "RefusingTrash.h"

#include "cleanup/DiskScanCategory.h"
#include "cleanup/DiskScanner.h"

#include <QDirIterator>
#include <QStringList>

#include <map>
#include <optional>

namespace zelvix::test {

/// A fixture home for the junk scan and the space-hog zones: home, data folder with its
/// Trash and mounted volumes under one temporary tree, fake tools, a fixed clock, and a
/// Trash that can refuse moves.
class CleanupFixture : public MaintenanceFixture
{
public:
    static constexpr qint64 day = 86'400;

    CleanupFixture()
        : volumeTrash(path(QStringLiteral("data/Trash")), [this] { return volumes; }), refusingTrash(volumeTrash)
    {
        makeDir(QStringLiteral("data/Trash/files"));
        makeDir(QStringLiteral("data/Trash/info"));
    }

    /// `seconds` before the fixed now.
    static Clock::time_point ago(qint64 seconds) { return fixedNow() - std::chrono::seconds(seconds); }

    MaintenanceEnvironment cleanupEnvironment()
    {
        MaintenanceEnvironment env = environment();
        env.trash = &refusingTrash;
        return env;
    }

    DiskScanner scanner() { return DiskScanner(cleanupEnvironment()); }

    /// Every category a scan delivers, by index; absent ones are nothing.
    std::map<int, std::optional<DiskScanCategory>> scanAll()
    {
        std::map<int, std::optional<DiskScanCategory>> delivered;
        indices.clear();
        scanner().scanIncrementally([&](std::optional<DiskScanCategory> category, int index) {
            indices.push_back(index);
            delivered[index] = std::move(category);
        });
        return delivered;
    }

    /// Makes a mounted volume with a trash folder holding `bytes`.
    QString makeVolume(const QString& name, std::int64_t bytes)
    {
        const QString root = makeDir(QStringLiteral("vol/") + name);
        const QString trash = QStringLiteral("vol/") + name + QStringLiteral("/.Trash-") + QString::number(::geteuid());
        makeDir(trash + QStringLiteral("/info"));
        makeFile(trash + QStringLiteral("/files/old.bin"), bytes);
        volumes.append(root);
        return path(trash);
    }

    /// Every path below the fixture root with its size and modification time, to tell a
    /// tree that nothing touched.
    QStringList snapshot() const
    {
        QStringList lines;
        QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            lines.append(info.filePath() + QLatin1Char(' ') + QString::number(info.isDir() ? 0 : info.size()) +
                         QLatin1Char(' ') + QString::number(info.lastModified().toMSecsSinceEpoch()));
        }
        lines.sort();
        return lines;
    }

    QStringList volumes;
    platform::FreedesktopTrash volumeTrash;
    RefusingTrash refusingTrash;
    std::vector<int> indices;
};

} // namespace zelvix::test
