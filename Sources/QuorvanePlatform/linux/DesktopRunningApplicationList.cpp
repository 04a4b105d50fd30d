#include "DesktopRunningApplicationList.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace zelvix::platform {
namespace {

constexpr qsizetype maximumProcFileBytes = 256 * 1024;
constexpr int maximumAncestorDepth = 32;
/// Far more processes than a desktop runs.
constexpr qsizetype maximumResolutions = 8192;

bool isEnded(const ProcessStatRecord& record)
{
    return record.state == 'Z' || record.state == 'X' || record.state == 'x';
}

bool isStopped(const ProcessStatRecord& record)
{
    return record.state == 'T' || record.state == 't';
}

// Undoes the unit-name escapes ("\x2d" for "-").
QString unescapeUnitName(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 3 < text.size() && text.at(i + 1) == QLatin1Char('x')) {
            bool ok = false;
            const int code = text.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                out.append(QChar(code));
                i += 3;
                continue;
            }
        }
        out.append(text.at(i));
    }
    return out;
}

} // namespace

DesktopRunningApplicationList::DesktopRunningApplicationList() : DesktopRunningApplicationList(Facilities{}) {}

DesktopRunningApplicationList::DesktopRunningApplicationList(Facilities facilities)
    : m_facilities(std::move(facilities)),
      m_uid(m_facilities.uid.value_or(std::uint32_t(::getuid()))),
      m_index(m_facilities.applicationFolders,
              m_facilities.localeName.isEmpty() ? QLocale::system().name() : m_facilities.localeName)
{
}

QStringList DesktopRunningApplicationList::applicationIdCandidates(const QByteArray& cgroup)
{
    // The unit is the last component of the process's (unified) cgroup path.
    QString unit;
    for (const QByteArray& line : cgroup.split('\n')) {
        if (line.isEmpty())
            continue;
        const QString path = QString::fromUtf8(line).section(QLatin1Char(':'), 2);
        const QString last = path.section(QLatin1Char('/'), -1);
        if (last.startsWith(QLatin1String("app-")))
            unit = last;
    }
    QString body;
    bool isScope = false;
    if (unit.endsWith(QLatin1String(".scope"))) {
        body = unit.mid(4, unit.size() - 4 - 6);
        isScope = true;
    } else if (unit.endsWith(QLatin1String(".service"))) {
        body = unit.mid(4, unit.size() - 4 - 8);
        body = body.section(QLatin1Char('@'), 0, 0);
    } else {
        return {};
    }
    QStringList parts = body.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (isScope && parts.size() > 1)
        parts.removeLast(); // the random part
    QStringList candidates;
    // With a launcher in front the identifier is the rest; without one it is all of it.
    if (parts.size() > 1)
        candidates << unescapeUnitName(parts.mid(1).join(QLatin1Char('-')));
    if (!parts.isEmpty())
        candidates << unescapeUnitName(parts.join(QLatin1Char('-')));
    if (parts.size() > 2)
        candidates << unescapeUnitName(parts.at(1));
    candidates.removeDuplicates();
    return candidates;
}

std::optional<QString> DesktopRunningApplicationList::launchedDesktopFile(const QByteArray& environ, qint32 pid)
{
    QByteArray file;
    QByteArray forPid;
    for (const QByteArray& variable : environ.split('\0')) {
        if (variable.startsWith("GIO_LAUNCHED_DESKTOP_FILE="))
            file = variable.mid(int(sizeof("GIO_LAUNCHED_DESKTOP_FILE=")) - 1);
        else if (variable.startsWith("GIO_LAUNCHED_DESKTOP_FILE_PID="))
            forPid = variable.mid(int(sizeof("GIO_LAUNCHED_DESKTOP_FILE_PID=")) - 1);
    }
    bool ok = false;
    if (file.isEmpty() || forPid.toInt(&ok) != pid || !ok)
        return std::nullopt;
    return QString::fromUtf8(file);
}

QByteArray DesktopRunningApplicationList::readProcFile(qint32 pid, const char* name) const
{
    const QString path = m_facilities.paths.map(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray content;
    char buffer[8192];
    while (content.size() < maximumProcFileBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        content.append(buffer, qsizetype(n));
    }
    ::close(fd);
    return content;
}

bool DesktopRunningApplicationList::isCandidate(const ProcessStatRecord& record) const
{
    return record.pid > 1 && !record.isKernelThread && !isEnded(record) && record.ownerUid &&
           *record.ownerUid == m_uid;
}

std::optional<QString> DesktopRunningApplicationList::entryIdOf(const ProcessStatRecord& record,
                                                                const IndexSnapshot& index)
{
    {
        const std::lock_guard lock(m_resolutionsLock);
        if (m_resolutionsIndex != index) {
            // Another index may give another answer for any process.
            m_resolutions.clear();
            m_resolutionsIndex = index;
        }
        const auto known = m_resolutions.constFind(record.pid);
        if (known != m_resolutions.constEnd() && known->startTime == record.startTime && known->name == record.name)
            return known->entryId;
    }
    // Read without the lock: a lookup for the window's rows does not wait for a listing.
    std::optional<QString> id = resolveEntryId(record, *index);
    const std::lock_guard lock(m_resolutionsLock);
    if (m_resolutionsIndex == index) {
        if (m_resolutions.size() >= maximumResolutions)
            m_resolutions.clear(); // only lookups of pids that come and go without a listing
        m_resolutions.insert(record.pid, Resolution{record.startTime, record.name, id});
    }
    return id;
}

void DesktopRunningApplicationList::forgetEndedProcesses(const QHash<qint32, const ProcessStatRecord*>& alive)
{
    const std::lock_guard lock(m_resolutionsLock);
    for (auto it = m_resolutions.begin(); it != m_resolutions.end();) {
        if (alive.contains(it.key()))
            ++it;
        else
            it = m_resolutions.erase(it);
    }
}

std::optional<QString> DesktopRunningApplicationList::resolveEntryId(const ProcessStatRecord& record,
                                                                     const DesktopEntryIndex::Snapshot& index)
{
    if (const auto file = launchedDesktopFile(readProcFile(record.pid, "environ"), record.pid)) {
        if (const auto id = index.idByPath.constFind(*file); id != index.idByPath.constEnd())
            return *id;
        const QString byName = QFileInfo(*file).completeBaseName();
        if (index.byId.contains(byName))
            return byName;
    }
    for (const QString& id : applicationIdCandidates(readProcFile(record.pid, "cgroup"))) {
        if (index.byId.contains(id))
            return id;
    }
    QStringList programs{record.name};
    if (const auto path = m_facilities.table->executablePath(record.pid))
        programs.prepend(QFileInfo(*path).fileName());
    for (const QString& program : programs) {
        if (const auto ids = index.idsByProgram.constFind(program); ids != index.idsByProgram.constEnd())
            return ids->first();
    }
    return std::nullopt;
}

RunningApplication DesktopRunningApplicationList::makeApplication(const ProcessStatRecord& record,
                                                                  const DesktopEntry* entry,
                                                                  const QString* windowClass) const
{
    RunningApplication app;
    app.pid = record.pid;
    app.startTime = record.startTime;
    app.processName = record.name;
    app.isStopped = isStopped(record);
    if (entry) {
        app.bundleIdentifier = entry->id;
        app.bundleURL = entry->filePath;
        if (!entry->name.isEmpty())
            app.localizedName = entry->name;
        app.activationPolicy = entry->noDisplay ? ActivationPolicy::accessory : ActivationPolicy::regular;
    }
    if (windowClass) {
        if (!app.localizedName && !windowClass->isEmpty())
            app.localizedName = *windowClass;
        // A window makes any application a regular one, whatever its entry says.
        app.activationPolicy = ActivationPolicy::regular;
    }
    return app;
}

std::vector<RunningApplication> DesktopRunningApplicationList::runningApplications()
{
    const auto records =
        m_facilities.table->recentSnapshot(m_facilities.tableAge).value_or(std::vector<ProcessStatRecord>{});
    const auto index = m_index.snapshot();
    QHash<qint32, const ProcessStatRecord*> byPid;
    QHash<qint32, QString> entryOf;
    for (const ProcessStatRecord& record : records) {
        byPid.insert(record.pid, &record);
        if (isCandidate(record)) {
            if (auto id = entryIdOf(record, index))
                entryOf.insert(record.pid, *id);
        }
    }
    forgetEndedProcesses(byPid);
    const auto windows = m_facilities.windows ? m_facilities.windows->windows() : std::nullopt;
    QHash<qint32, QString> windowClassOf;
    QHash<qint32, std::uint32_t> pingWindowOf;
    if (windows) {
        for (const auto& owner : windows->owners) {
            if (!windowClassOf.contains(owner.pid))
                windowClassOf.insert(owner.pid, owner.windowClass);
            if (owner.acceptsPing && !pingWindowOf.contains(owner.pid))
                pingWindowOf.insert(owner.pid, owner.window);
        }
    }

    QHash<qint32, RunningApplication> apps;
    for (auto it = entryOf.constBegin(); it != entryOf.constEnd(); ++it) {
        const ProcessStatRecord& record = *byPid.value(it.key());
        if (entryOf.value(record.parentPid) == it.value())
            continue; // a child of the application's own process
        const auto window = windowClassOf.constFind(record.pid);
        apps.insert(record.pid, makeApplication(record, &*index->byId.constFind(it.value()),
                                                window == windowClassOf.constEnd() ? nullptr : &*window));
    }
    for (auto it = windowClassOf.constBegin(); it != windowClassOf.constEnd(); ++it) {
        if (entryOf.contains(it.key()) || apps.contains(it.key()))
            continue;
        const ProcessStatRecord* record = byPid.value(it.key());
        if (!record || !isCandidate(*record))
            continue;
        const auto id = index->idByWindowClass.constFind(it.value().toLower());
        const DesktopEntry* entry = id == index->idByWindowClass.constEnd() ? nullptr : &*index->byId.constFind(*id);
        apps.insert(record->pid, makeApplication(*record, entry, &it.value()));
    }

    for (RunningApplication& app : apps) {
        if (const auto window = pingWindowOf.constFind(app.pid); window != pingWindowOf.constEnd())
            app.pingWindow = *window;
    }

    if (windows && windows->activePid) {
        qint32 pid = *windows->activePid;
        for (int depth = 0; depth < maximumAncestorDepth && pid > 1; ++depth) {
            if (auto app = apps.find(pid); app != apps.end()) {
                app->isActive = true;
                break;
            }
            const ProcessStatRecord* record = byPid.value(pid);
            if (!record)
                break;
            pid = record->parentPid;
        }
    }

    if (m_facilities.busNames && !apps.isEmpty()) {
        const auto names = m_facilities.busNames->wellKnownNamesByPid();
        for (RunningApplication& app : apps) {
            const QStringList owned = names.value(app.pid);
            if (owned.isEmpty())
                continue;
            app.busName = app.bundleIdentifier && owned.contains(*app.bundleIdentifier) ? *app.bundleIdentifier
                                                                                       : owned.first();
        }
    }

    std::vector<RunningApplication> list(apps.cbegin(), apps.cend());
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    return list;
}

std::optional<TopLevelWindows> DesktopRunningApplicationList::lookupWindows()
{
    if (!m_facilities.windows)
        return std::nullopt;
    const auto now = m_facilities.now();
    const std::lock_guard lock(m_lookupWindowsLock);
    if (!m_lookupWindows || now - m_lookupWindowsAt >= lookupWindowsLifetime) {
        m_lookupWindows = m_facilities.windows->windows();
        m_lookupWindowsAt = now;
    }
    return *m_lookupWindows;
}

std::optional<RunningApplication> DesktopRunningApplicationList::application(qint32 pid)
{
    const auto record = m_facilities.table->process(pid);
    if (!record || !isCandidate(*record))
        return std::nullopt;
    const auto index = m_index.snapshot();
    const auto windows = lookupWindows();
    std::optional<QString> windowClass; // absent: owns no window
    std::optional<std::uint32_t> pingWindow;
    if (windows) {
        for (const auto& owner : windows->owners) {
            if (owner.pid != pid)
                continue;
            if (!windowClass)
                windowClass = owner.windowClass;
            if (owner.acceptsPing && !pingWindow)
                pingWindow = owner.window;
        }
    }
    std::optional<RunningApplication> app;
    if (const auto id = entryIdOf(*record, index)) {
        const auto parent = m_facilities.table->process(record->parentPid);
        if (parent && isCandidate(*parent) && entryIdOf(*parent, index) == id)
            return std::nullopt;
        app = makeApplication(*record, &*index->byId.constFind(*id), windowClass ? &*windowClass : nullptr);
    } else if (windowClass) {
        const auto id = index->idByWindowClass.constFind(windowClass->toLower());
        const DesktopEntry* entry = id == index->idByWindowClass.constEnd() ? nullptr : &*index->byId.constFind(*id);
        app = makeApplication(*record, entry, &*windowClass);
    } else {
        return std::nullopt;
    }
    app->pingWindow = pingWindow;
    if (windows && windows->activePid) {
        qint32 current = *windows->activePid;
        for (int depth = 0; depth < maximumAncestorDepth && current > 1; ++depth) {
            if (current == pid) {
                app->isActive = true;
                break;
            }
            const auto ancestor = m_facilities.table->process(current);
            if (!ancestor)
                break;
            current = ancestor->parentPid;
        }
    }
    return app;
}

std::optional<RunningApplication> DesktopRunningApplicationList::activeApplication()
{
    const auto windows = m_facilities.windows ? m_facilities.windows->windows() : std::nullopt;
    if (!windows || !windows->activePid)
        return std::nullopt;
    // The focused window may belong to a child of the application's own process.
    qint32 pid = *windows->activePid;
    for (int depth = 0; depth < maximumAncestorDepth && pid > 1; ++depth) {
        if (auto app = application(pid)) {
            app->isActive = true;
            return app;
        }
        const auto record = m_facilities.table->process(pid);
        if (!record)
            break;
        pid = record->parentPid;
    }
    return std::nullopt;
}

bool DesktopRunningApplicationList::terminate(const RunningApplication& application)
{
    return m_facilities.signaller->send(application.pid, application.startTime, application.processName,
                                        SIGTERM) == ProcessSignaller::Outcome::sent;
}

bool DesktopRunningApplicationList::forceTerminate(const RunningApplication& application)
{
    return m_facilities.signaller->send(application.pid, application.startTime, application.processName,
                                        SIGKILL) == ProcessSignaller::Outcome::sent;
}

bool DesktopRunningApplicationList::isTerminated(const RunningApplication& application)
{
    const auto record = m_facilities.table->process(application.pid);
    return !record || record->startTime != application.startTime || isEnded(*record);
}

bool DesktopRunningApplicationList::openApplication(const QString& bundleURL)
{
    const auto index = m_index.snapshot();
    const auto id = index->idByPath.constFind(bundleURL);
    if (id == index->idByPath.constEnd())
        return false;
    const DesktopEntry& entry = *index->byId.constFind(*id);
    QStringList command = DesktopEntryIndex::commandLine(entry);
    if (command.isEmpty())
        return false;
    const QString program = command.takeFirst();
    return QProcess::startDetached(program, command, entry.workingDirectory);
}

} // namespace zelvix::platform
