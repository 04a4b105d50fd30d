#include "HelperPeerCheck.h"

#include "SecurePath.h"

#include <QFile>

#include <algorithm>
#include <sys/stat.h>

namespace zelvix {

using platform::ProcessInspector;

HelperPeerCheck::HelperPeerCheck(ProcessInspector& inspector) : m_inspector(inspector) {}

const QByteArrayList& HelperPeerCheck::forbiddenEnvironmentNames()
{
    // Each of these makes the loader, Qt, GLib/GTK or the GL stack load native code from a
    // folder the caller picks.
    static const QByteArrayList names = {
        "LD_PRELOAD",
        "LD_AUDIT",
        "LD_LIBRARY_PATH",
        "QT_PLUGIN_PATH",
        "QT_QPA_PLATFORM_PLUGIN_PATH",
        "QML2_IMPORT_PATH",
        "QML_IMPORT_PATH",
        "QT_QUICK_CONTROLS_STYLE_PATH",
        "GTK_MODULES",
        "GTK3_MODULES",
        "GTK_PATH",
        "GIO_EXTRA_MODULES",
        "LIBGL_DRIVERS_PATH",
    };
    return names;
}

const QByteArrayList& HelperPeerCheck::systemLibraryFolders()
{
    static const QByteArrayList folders = {"/usr/lib", "/usr/lib32", "/usr/lib64",
                                           "/lib",     "/lib32",     "/lib64"};
    return folders;
}

bool HelperPeerCheck::isTrustedMapping(const platform::ExecutableMapping& mapping,
                                       const QString& applicationFolder)
{
    if (!S_ISREG(mapping.mode) || !platform::SecurePath::isTrustedOwner(mapping.owner) ||
        (mapping.mode & (S_IWGRP | S_IWOTH)))
        return false;
    const auto lies = [&mapping](const QByteArray& folder) { return mapping.path.startsWith(folder + '/'); };
    return lies(QFile::encodeName(applicationFolder)) ||
           std::any_of(systemLibraryFolders().cbegin(), systemLibraryFolders().cend(), lies);
}

bool HelperPeerCheck::isUnreadableProgram(const platform::ExecutableMapping& mapping)
{
    return S_ISREG(mapping.mode) && mapping.owner == 0 &&
           (mapping.mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) == 0;
}

bool HelperPeerCheck::runsOnlyTrustedCode(pid_t pid, const TrustedApplication& application) const
{
    const auto mappings = m_inspector.executableMappings(pid);
    if (!mappings || mappings->isEmpty())
        return false;
    const QString folder = application.folder();
    if (!std::all_of(mappings->cbegin(), mappings->cend(),
                     [&folder](const auto& mapping) { return isTrustedMapping(mapping, folder); }))
        return false;
    // The program itself must be a file only root may read: see `isUnreadableProgram`.
    const QByteArray program = QFile::encodeName(application.executablePath);
    bool found = false;
    for (const auto& mapping : *mappings) {
        if (mapping.path != program)
            continue;
        if (!isUnreadableProgram(mapping))
            return false;
        found = true;
    }
    return found;
}

bool HelperPeerCheck::isGenuine(pid_t pid, const TrustedApplication& application) const
{
    const pid_t self = m_inspector.ownPid();
    for (auto kind : {ProcessInspector::Namespace::user, ProcessInspector::Namespace::pid}) {
        const auto theirs = m_inspector.namespaceOf(pid, kind);
        if (!theirs || theirs != m_inspector.namespaceOf(self, kind))
            return false;
    }
    const auto root = m_inspector.rootDirectory(pid);
    if (!root || root != m_inspector.rootDirectory(self))
        return false;
    if (m_inspector.executable(pid) != application.executable)
        return false;
    // A cheap first filter: a library can rename its own variable before it connects.
    const auto names = m_inspector.environmentNames(pid);
    if (!names)
        return false;
    for (const QByteArray& name : *names)
        if (forbiddenEnvironmentNames().contains(name))
            return false;
    if (m_inspector.tracer(pid) != pid_t(0))
        return false;
    const auto dumpable = m_inspector.isDumpable(pid);
    if (!dumpable || *dumpable)
        return false;
    return runsOnlyTrustedCode(pid, application);
}

std::optional<HelperPeer> HelperPeerCheck::admit(const Candidate& candidate,
                                                 const TrustedApplication& application) const
{
    const pid_t pid = candidate.credentials.pid;
    if (pid <= 0 || !candidate.stillAlive)
        return std::nullopt;
    const auto started = m_inspector.startTime(pid);
    if (!started)
        return std::nullopt;
    if (candidate.pinnedPid >= 0) {
        // The kernel pinned the very process that connected.
        if (candidate.pinnedPid != pid)
            return std::nullopt;
    } else if (*started > candidate.acceptTime) {
        // Without a pinned handle the pid may have been reused by a younger process.
        return std::nullopt;
    }
    if (!isGenuine(pid, application))
        return std::nullopt;
    // Every fact above was read by pid; it was the right process only if it is still there.
    if (m_inspector.startTime(pid) != started || !candidate.stillAlive())
        return std::nullopt;
    return HelperPeer{pid, candidate.credentials.uid, *started, application};
}

bool HelperPeerCheck::admitsMessage(const HelperPeer& peer,
                                    const std::optional<platform::PeerCredentials>& sender,
                                    const std::function<bool()>& stillAlive) const
{
    if (!sender || sender->pid != peer.pid || sender->uid != peer.uid)
        return false;
    if (m_inspector.startTime(peer.pid) != peer.startTime)
        return false;
    if (!isGenuine(peer.pid, peer.application))
        return false;
    return m_inspector.startTime(peer.pid) == peer.startTime && stillAlive && stillAlive();
}

bool HelperPeerCheck::isTrustedDaemon(const std::optional<platform::PeerCredentials>& daemon,
                                      const QList<uid_t>& daemonUids)
{
    return daemon && daemon->pid > 0 && daemonUids.contains(daemon->uid);
}

} // namespace zelvix
