#include "RenameBurstDetector.h"

#include "PackageFolders.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace zelvix {

namespace {

QString extensionOf(const QString& path)
{
    return platform::PackageFolders::pathExtension(QFileInfo(path).fileName()).toLower();
}

} // namespace

bool RenameBurstDetector::hasUnknownExtension(const QString& name)
{
    const QString extension = platform::PackageFolders::pathExtension(name);
    if (extension.isEmpty())
        return false;
    bool numeric = false;
    extension.toLongLong(&numeric);
    if (numeric)
        return false;
    static const QMimeDatabase types;
    return types.mimeTypesForFileName(name).isEmpty();
}

bool RenameBurstDetector::isSuspectRename(const QString& from, const QString& to)
{
    if (from.isEmpty() || QFileInfo(from).path() != QFileInfo(to).path())
        return false;
    const QString oldName = QFileInfo(from).fileName();
    const QString newName = QFileInfo(to).fileName();
    // A writer that finishes a file under a temporary name ("data.xyz.part", ".data.xyz.Ab12")
    // and then gives it its real one is what extractors, checkouts and builds do.
    if (oldName.startsWith(QLatin1Char('.')) || oldName.startsWith(newName))
        return false;
    return extensionOf(from) != extensionOf(to) && hasUnknownExtension(newName);
}

std::optional<QStringList> RenameBurstDetector::note(const QString& path, double seconds)
{
    const QString folder = QFileInfo(path).path();
    std::deque<Rename>& renames = m_byFolder[folder];
    renames.push_back({path, seconds});
    while (!renames.empty() && renames.front().at < seconds - windowSeconds)
        renames.pop_front();
    if (int(renames.size()) < burstSize)
        return std::nullopt;
    QStringList files;
    for (const Rename& rename : renames)
        files.append(rename.path);
    m_byFolder.remove(folder);
    return files;
}

} // namespace zelvix
