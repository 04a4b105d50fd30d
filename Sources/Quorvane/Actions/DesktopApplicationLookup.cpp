/*
 * Decides whether a process is a desktop application by matching its executable's file name with
 * the programs that desktop entries start. A lookup goes from the pid to the `/proc` folder, then
 * to the executable, then to `m_byProgram`, which is rebuilt from the `.desktop` files once it is
 * too old. `m_mutex` guards that table and its load time, so `reloadIfStale` must be called with
 * the lock held.
 */
#include "DesktopApplicationLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {
namespace {

constexpr qint64 kReloadSeconds = 30;

/// The entry's "[Desktop Entry]" group as key and value pairs (no localised keys).
QHash<QString, QString> desktopEntryGroup(const QString& path)
{
    QHash<QString, QString> values;
    QFile file(path);
    // An unreadable or oversized file gives no values, so it later fails the `Type` check and is
    // skipped.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return values;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header ends the group, so the `Exec` of a "[Desktop Action ...]"
            // group cannot be taken for the entry's own.
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inGroup || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it. Only the first "=" splits:
        // "Exec=env A=1 app" gives the value "env A=1 app".
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of two equal keys wins. "Name[de]" is a key of its own and does not replace
        // "Name".
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

bool isTrue(const QString& value)
{
    return value == QLatin1String("true");
}

} // namespace

ApplicationLookup& ApplicationLookup::system()
{
    static DesktopApplicationLookup lookup;
    return lookup;
}

DesktopApplicationLookup::DesktopApplicationLookup()
    : DesktopApplicationLookup(QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation),
                               QStringLiteral("/proc"))
{
}

DesktopApplicationLookup::DesktopApplicationLookup(QStringList dataFolders, QString procRoot)
    : m_dataFolders(std::move(dataFolders)), m_procRoot(std::move(procRoot))
{
}

// For `env LANG=C "/opt/my app/run" %U` the words are env, LANG=C, /opt/my app/run and %U; the
// first two are skipped and the result is "run".
QString DesktopApplicationLookup::programName(const QString& execLine)
{
    const QStringList words = QProcess::splitCommand(execLine);
    qsizetype i = 0;
    if (i < words.size() && QFileInfo(words[i]).fileName() == QLatin1String("env")) {
        ++i;
        while (i < words.size() &&
               (words[i].contains(QLatin1Char('=')) || words[i].startsWith(QLatin1Char('-'))))
            ++i;
    }
    // Covers an empty line and an "env" with no program after it.
    if (i >= words.size())
        return {};
    return QFileInfo(words[i]).fileName();
}

void DesktopApplicationLookup::reloadIfStale()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (m_loadedAt.isValid() && m_loadedAt.secsTo(now) < kReloadSeconds)
        return;
    // Set before reading, so a load that finds nothing also stands for the full interval.
    m_loadedAt = now;
    m_byProgram.clear();
    QSet<QString> seenIds;
    for (const QString& folder : m_dataFolders) {
        const QString applications = folder + QStringLiteral("/applications");
        const QFileInfoList files =
            QDir(applications).entryInfoList({QStringLiteral("*.desktop")}, QDir::Files);
        for (const QFileInfo& info : files) {
            // An entry in an earlier folder hides the same entry further down.
            if (seenIds.contains(info.fileName()))
                continue;
            // Recorded before the entry is checked, so a user's copy with `Hidden=true` also
            // suppresses the system's entry of that file name.
            seenIds.insert(info.fileName());
            const auto group = desktopEntryGroup(info.filePath());
            if (group.value(QStringLiteral("Type")) != QLatin1String("Application") ||
                isTrue(group.value(QStringLiteral("NoDisplay"))) ||
                isTrue(group.value(QStringLiteral("Hidden"))) ||
                isTrue(group.value(QStringLiteral("Terminal"))))
                continue;
            const QString program = programName(group.value(QStringLiteral("Exec")));
            // When several entries start the same program, the first one read supplies the name
            // and icon.
            if (program.isEmpty() || m_byProgram.contains(program))
                continue;
            m_byProgram.insert(program, Application{group.value(QStringLiteral("Name")),
                                                    group.value(QStringLiteral("Icon"))});
        }
    }
}

std::optional<ApplicationLookup::Application> DesktopApplicationLookup::regularApplication(qint32 pid)
{
    // Rules out invalid ids and the init process.
    if (pid <= 1)
        return std::nullopt;
    const QString processFolder = m_procRoot + QLatin1Char('/') + QString::number(pid);
    struct stat status
    {
    };
    // `stat` fails when the process has ended. The folder's owner tells whose process it is, and
    // other users' processes are not reported.
    if (::stat(QFile::encodeName(processFolder).constData(), &status) != 0 || status.st_uid != ::getuid())
        return std::nullopt;
    const QString executable = QFileInfo(processFolder + QStringLiteral("/exe")).symLinkTarget();
    if (executable.isEmpty())
        return std::nullopt;
    // A replaced executable reads "/path (deleted)"; the program is still the same one.
    QString program = QFileInfo(executable).fileName();
    // " (deleted)" is 10 characters long, so "app (deleted)" becomes "app".
    if (program.endsWith(QLatin1String(" (deleted)")))
        program.chop(10);

    // Taken only after the `/proc` reads, and held through the reload and the search because a
    // reload clears the table. The result is copied out before the lock is released.
    std::lock_guard lock(m_mutex);
    reloadIfStale();
    const auto found = m_byProgram.constFind(program);
    if (found == m_byProgram.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace zelvix
