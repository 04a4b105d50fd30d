#include "ProcMapsLoadedLibraryReader.h"

#include "RegularFile.h"

#include <QDir>
#include <QSet>

namespace zelvix::platform {

LoadedLibraryReader& LoadedLibraryReader::system()
{
    static ProcMapsLoadedLibraryReader reader;
    return reader;
}

ProcMapsLoadedLibraryReader::ProcMapsLoadedLibraryReader(HostPaths paths) : m_paths(std::move(paths)) {}

QStringList ProcMapsLoadedLibraryReader::parseMaps(const QByteArray& maps)
{
    QStringList files;
    QSet<QString> seen;
    for (const QByteArray& line : maps.split('\n')) {
        // address perms offset dev inode path: the path starts at the first "/" after the
        // five fixed columns and may hold spaces.
        int column = 0;
        qsizetype i = 0;
        while (i < line.size() && column < 5) {
            while (i < line.size() && line[i] != ' ')
                ++i;
            while (i < line.size() && line[i] == ' ')
                ++i;
            ++column;
        }
        if (column < 5 || i >= line.size() || line[i] != '/')
            continue;
        QByteArray path = line.mid(i);
        if (path.endsWith(" (deleted)"))
            path.chop(10);
        const QString file = QString::fromUtf8(path);
        if (!seen.contains(file)) {
            seen.insert(file);
            files.append(file);
        }
    }
    return files;
}

QStringList ProcMapsLoadedLibraryReader::loadedFilePaths()
{
    QStringList files;
    QSet<QString> seen;
    const QDir proc(m_paths.map(QStringLiteral("/proc")));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        entry.toInt(&numeric);
        if (!numeric)
            continue;
        QByteArray maps;
        try {
            RegularFile file = RegularFile::open(proc.filePath(entry) + QLatin1String("/maps"));
            maps = file.readUpTo(64 * 1024 * 1024);
        } catch (const std::exception&) {
            continue;
        }
        for (const QString& path : parseMaps(maps)) {
            if (!seen.contains(path)) {
                seen.insert(path);
                files.append(path);
            }
        }
    }
    return files;
}

} // namespace zelvix::platform
