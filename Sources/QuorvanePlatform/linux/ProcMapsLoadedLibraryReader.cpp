#include "ProcMapsLoadedLibraryReader.h"

#include "KernelFiles.h"
#include "ProcfsProcessTable.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <unistd.h>

namespace zelvix::platform {

const QStringList& LoadedLibraryReader::loaderVariableNames()
{
    static const QStringList names = {QStringLiteral("LD_PRELOAD"), QStringLiteral("LD_AUDIT"),
                                      QStringLiteral("PATH")};
    return names;
}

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

QHash<QString, QString> ProcMapsLoadedLibraryReader::loaderVariablesOf(const QByteArray& environ)
{
    QHash<QString, QString> variables;
    for (const QString& entry : ProcfsProcessTable::splitAtNul(environ)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString name = entry.left(equals);
        if (loaderVariableNames().contains(name))
            variables.insert(name, entry.mid(equals + 1));
    }
    return variables;
}

std::optional<ProcessLibrariesSnapshot> ProcMapsLoadedLibraryReader::processLibraries()
{
    ProcessLibrariesSnapshot snapshot;
    const QString procPath = m_paths.map(QStringLiteral("/proc"));
    const QDir proc(procPath);
    if (!proc.exists())
        return std::nullopt;
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint32 pid = entry.toInt(&numeric);
        if (!numeric)
            continue;
        const QByteArray folder = QFile::encodeName(proc.filePath(entry));
        const auto maps = KernelFiles::read((folder + "/maps").constData());
        if (!maps) {
            // A process that ended meanwhile is gone, not hidden from us.
            if (errno == EACCES || errno == EPERM)
                ++snapshot.unreadableProcesses;
            continue;
        }
        // Kernel threads map nothing and run no program.
        if (maps->isEmpty())
            continue;
        ProcessLibraries process;
        process.pid = pid;
        process.mappedFiles = parseMaps(*maps);
        char target[4096];
        const ssize_t n = ::readlink((folder + "/exe").constData(), target, sizeof target);
        if (n > 0 && n < ssize_t(sizeof target))
            process.executable =
                ProcessExecutable::fromLinkText(QFile::decodeName(QByteArray(target, qsizetype(n))));
        if (const auto commandLine = KernelFiles::read((folder + "/cmdline").constData()))
            process.argumentZero = ProcfsProcessTable::splitAtNul(*commandLine).value(0);
        if (const auto environ = KernelFiles::read((folder + "/environ").constData()))
            process.loaderVariables = loaderVariablesOf(*environ);
        snapshot.processes.push_back(std::move(process));
    }
    return snapshot;
}

} // namespace zelvix::platform
