/*
 * Looks up, filters, measures and orders file entries for the scans. The describe() overloads open
 * the parent folder and read one entry from it by name; itemSize(), listedItem() and
 * visibleEntries() start from that entry, and the first two size it with measure(). Failures come
 * back as an empty optional, an empty list or 0 bytes.
 */
#include "ScanFiles.h"

#include "FilePackages.h"

#include "DirectoryHandle.h"
#include "FileTreeWalker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace zelvix::ScanFiles {

std::optional<platform::FileEntry> describe(const MaintenanceEnvironment& env, const QString& path)
{
    // Cleaning drops a trailing slash, so "/a/b/" yields the name "b"; the root still has no name
    // and is turned away below.
    const QString file = QDir::cleanPath(path);
    const QFileInfo info(file);
    if (info.fileName().isEmpty())
        return std::nullopt;
    const platform::DirectoryHandle parent = env.openFolder(info.path());
    if (!parent.isOpen())
        return std::nullopt;
    return parent.entry(QFile::encodeName(info.fileName()));
}

std::optional<platform::FileEntry> describe(const MaintenanceEnvironment& env, const platform::NativePath& path)
{
    // The name stays in its native bytes up to the lookup, so it needs no conversion to text and
    // back.
    const QByteArray name = path.fileName();
    if (name.isEmpty() || name == "." || name == "..")
        return std::nullopt;
    const platform::NativePath folder = path.parentPath();
    const platform::DirectoryHandle parent =
        platform::DirectoryHandle::open(folder, platform::NativePath::fromText(env.anchorFor(folder.displayText())));
    if (!parent.isOpen())
        return std::nullopt;
    return parent.entry(name);
}

std::vector<platform::FileEntry> visibleEntries(const MaintenanceEnvironment& env, const QString& folder)
{
    // A path that is missing or no directory gives the same empty list as a folder that can't be
    // read or has nothing visible.
    const auto self = describe(env, folder);
    if (!self || !self->isDirectory())
        return {};
    const auto entries = env.openFolder(folder).entries();
    if (!entries)
        return {};
    std::vector<platform::FileEntry> visible;
    for (const platform::FileEntry& entry : *entries) {
        if (entry.isHidden() || entry.isSymbolicLink())
            continue;
        visible.push_back(entry);
    }
    return visible;
}

std::int64_t measure(const MaintenanceEnvironment& env, const platform::FileEntry& entry)
{
    if (entry.isDirectory())
        return env.measuredSize(entry.nativePath);
    // What is neither a directory nor a regular file counts as 0 bytes.
    return entry.isRegularFile() ? entry.sizeBytes : 0;
}

std::int64_t itemSize(const MaintenanceEnvironment& env, const QString& path)
{
    const auto entry = describe(env, path);
    return entry ? measure(env, *entry) : 0;
}

std::optional<DiskScanItem> listedItem(const MaintenanceEnvironment& env, const QString& path,
                                       std::optional<QString> label, std::optional<std::int64_t> measured)
{
    const auto entry = describe(env, QDir::cleanPath(path));
    if (!entry || entry->isSymbolicLink())
        return std::nullopt;
    // A given size of 0 is taken as measured, because the test is for presence; this spares the
    // folder walk.
    return DiskScanItem::ofEntry(*entry, measured ? *measured : measure(env, *entry), std::move(label));
}

QString lowerExtension(const QString& name)
{
    return FilePackages::pathExtension(name).toLower();
}

void sortLargestFirst(std::vector<DiskScanItem>& items)
{
    // A stable sort keeps items of equal size in the order they were found.
    std::stable_sort(items.begin(), items.end(),
                     [](const DiskScanItem& a, const DiskScanItem& b) { return a.sizeBytes > b.sizeBytes; });
}

MaintenanceEnvironment::Clock::time_point daysBefore(MaintenanceEnvironment::Clock::time_point now, int days)
{
    // Days are fixed spans of 86,400 seconds. Widening first matters: from 24,856 days on, the
    // product no longer fits 32 bits.
    return now - std::chrono::seconds(std::int64_t(days) * 86'400);
}

} // namespace zelvix::ScanFiles
