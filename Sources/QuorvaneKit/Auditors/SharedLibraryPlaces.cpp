#include "SharedLibraryPlaces.h"

#include "AuditorSupport.h"

#include <QDir>
#include <QRegularExpression>

namespace zelvix {

namespace {

bool liesUnder(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? path.left(slash) : QString();
}

/// The folder a program at `path` is installed in.
QString installationRootOf(const QString& path)
{
    const QString folder = folderOf(path);
    if (folder.isEmpty())
        return QString();
    static const QStringList programFolders = {QStringLiteral("bin"), QStringLiteral("sbin"),
                                               QStringLiteral("libexec"), QStringLiteral("MacOS")};
    const QString above = folderOf(folder);
    // "/bin/sh" stays in /bin: the whole system is no program's own tree.
    if (programFolders.contains(folder.section(QLatin1Char('/'), -1)) && !above.isEmpty())
        return above;
    return folder;
}

} // namespace

SharedLibraryPlaces::SharedLibraryPlaces(const platform::HostPaths& paths) : m_paths(paths)
{
    // The loader searches these whatever its configuration says.
    m_libraryFolders = {QStringLiteral("/lib"), QStringLiteral("/lib64"), QStringLiteral("/usr/lib"),
                        QStringLiteral("/usr/lib64")};
    readConfiguration(loaderConfiguration, 0);
    // The per-user prefix ("~/.local/lib") is the user's counterpart of /usr/local/lib,
    // where pip and other installers put what they install for one user.
    m_libraryFolders.append(m_paths.home(QStringLiteral(".local/lib")));
    m_runtimeTrees = {QStringLiteral("/snap"), QStringLiteral("/var/lib/snapd"),
                      QStringLiteral("/var/lib/flatpak"),
                      m_paths.home(QStringLiteral(".local/share/flatpak"))};
    if (const auto bytes = AuditorSupport::readWholeFile(m_paths, preloadFile, 1024 * 1024)) {
        static const QRegularExpression separators(QStringLiteral("[\\s:]+"));
        for (const QString& word : QString::fromUtf8(*bytes).split(separators, Qt::SkipEmptyParts))
            m_preloaded.append(word);
    }
}

void SharedLibraryPlaces::readConfiguration(const QString& file, int depth)
{
    // Include loops are cut where the loader would give up, too.
    if (depth > 8)
        return;
    const auto bytes = AuditorSupport::readWholeFile(m_paths, file, 1024 * 1024);
    if (!bytes)
        return;
    static const QRegularExpression separators(QStringLiteral("[\\s:,=]+"));
    for (QString line : QString::fromUtf8(*bytes).split(QLatin1Char('\n'))) {
        line = line.section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("include")) && line.size() > 7 && line[7].isSpace()) {
            for (QString pattern :
                 line.mid(7).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                if (!pattern.startsWith(QLatin1Char('/')))
                    pattern = folderOf(file) + QLatin1Char('/') + pattern;
                const QString folder = folderOf(pattern);
                const auto entries = AuditorSupport::listVisibleEntries(m_paths, folder);
                if (!entries)
                    continue;
                const QRegularExpression wildcard(
                    QRegularExpression::wildcardToRegularExpression(pattern.section(QLatin1Char('/'), -1)));
                QStringList matched;
                for (const QString& entry : *entries)
                    if (wildcard.match(entry).hasMatch())
                        matched.append(entry);
                matched.sort();
                for (const QString& entry : matched)
                    readConfiguration(folder + QLatin1Char('/') + entry, depth + 1);
            }
            continue;
        }
        if (line.startsWith(QLatin1String("hwcap")))
            continue;
        for (const QString& word : line.split(separators, Qt::SkipEmptyParts))
            if (word.startsWith(QLatin1Char('/')) && !m_libraryFolders.contains(word))
                m_libraryFolders.append(QDir::cleanPath(word));
    }
}

bool SharedLibraryPlaces::isSharedLibraryName(const QString& path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    if (name.endsWith(QLatin1String(".so")))
        return true;
    // "libc.so.6", "libfoo.so.1.2.3": a version of digits after ".so"; the loader's own
    // "ld.so.cache" and "ld.so.conf" are no libraries.
    static const QRegularExpression versioned(QStringLiteral("\\.so(\\.[0-9]+)+$"));
    return versioned.match(name).hasMatch();
}

QStringList SharedLibraryPlaces::requestedBy(const platform::ProcessLibraries& process)
{
    QStringList requested;
    if (!process.loaderVariables)
        return requested;
    // The loader splits LD_PRELOAD at spaces and colons, LD_AUDIT at colons.
    static const QRegularExpression preloadSeparators(QStringLiteral("[ :]+"));
    requested += process.loaderVariables->value(QStringLiteral("LD_PRELOAD"))
                     .split(preloadSeparators, Qt::SkipEmptyParts);
    requested += process.loaderVariables->value(QStringLiteral("LD_AUDIT"))
                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return requested;
}

bool SharedLibraryPlaces::names(const QString& requested, const QString& path)
{
    if (requested.contains(QLatin1Char('/')))
        return QDir::cleanPath(requested) == path;
    return path.section(QLatin1Char('/'), -1) == requested;
}

QStringList SharedLibraryPlaces::installationRoots(const platform::ProcessLibraries& process) const
{
    QStringList roots;
    const auto add = [&](const QString& program) {
        const QString root = installationRootOf(program);
        if (!root.isEmpty() && !roots.contains(root))
            roots.append(root);
    };
    if (process.executable)
        add(process.executable->path);
    const QString started = process.argumentZero;
    if (started.startsWith(QLatin1Char('/'))) {
        add(QDir::cleanPath(started));
    } else if (!started.isEmpty() && !started.contains(QLatin1Char('/')) && process.loaderVariables) {
        // The first folder of its PATH holding that name is where it was started from.
        for (const QString& folder : process.loaderVariables->value(QStringLiteral("PATH"))
                                         .split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            if (!folder.startsWith(QLatin1Char('/')))
                continue;
            const QString candidate = folder + QLatin1Char('/') + started;
            if (AuditorSupport::exists(m_paths, candidate)) {
                add(candidate);
                break;
            }
        }
    }
    return roots;
}

bool SharedLibraryPlaces::isExpectedPlace(const QString& library,
                                          const platform::ProcessLibraries& process) const
{
    const auto under = [&](const QStringList& folders) {
        return std::any_of(folders.cbegin(), folders.cend(),
                           [&](const QString& folder) { return liesUnder(library, folder); });
    };
    return under(m_libraryFolders) || under(m_runtimeTrees) || under(installationRoots(process));
}

} // namespace zelvix
