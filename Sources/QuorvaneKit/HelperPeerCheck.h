#pragma once

#include "PeerCredentials.h"
#include "ProcessInspector.h"
#include "TrustedApplication.h"

#include <QList>

#include <functional>
#include <optional>

namespace zelvix {

/// A caller the daemon admitted: the process behind one accepted connection.
struct HelperPeer
{
    pid_t pid = 0;
    uid_t uid = uid_t(-1);
    quint64 startTime = 0;
    /// The installed application it was admitted as.
    TrustedApplication application;
};

/// Decides who may talk over the helper link, in place of a code-signature check.
/// The daemon admits a connection only from the trusted application's executable, running
/// in the daemon's own user and pid namespaces and root, not traced, not dumpable, and
/// running only code from files the administrator owns: every file it maps executable is
/// a root-owned file, not writable by group or others, in the system library folders or
/// the application's own folder, and the program file itself is readable and writable by
/// root alone. What the process runs decides, not what it says; the start environment is
/// only a cheap first filter. All of it, plus the kernel-attached sender of the packet, is
/// checked again for every message, since a process can load code after it connected.
///
/// This is a second wall, not proof of identity: a process of the same user can start the
/// genuine program under its own control. Not dumpable holds from `main()` on only when
/// the program marks itself so; before that, a parent that traced its child from the start
/// could write its memory, unless the program file is unreadable to that user, in which
/// case the kernel makes the process not dumpable at exec. Even then a tracer that was
/// attached before exec keeps control of the registers. So every request that changes the
/// system is authorised by the system's policy as well (see the daemon's README).
/// The application in turn talks only to a daemon whose socket belongs to root.
/// Thread-safe.
class HelperPeerCheck
{
public:
    /// What the daemon knows about a connection when it accepts it.
    struct Candidate
    {
        /// The kernel's credentials of the connecting process, as of `connect`.
        platform::PeerCredentials credentials;
        /// The pid of a process handle the kernel pinned at `connect`; -1 without one.
        pid_t pinnedPid = -1;
        /// When the connection was accepted, in the inspector's clock.
        quint64 acceptTime = 0;
        /// True while the process the handle refers to has not exited.
        std::function<bool()> stillAlive;
    };

    explicit HelperPeerCheck(platform::ProcessInspector& inspector);

    /// Environment variables that can put foreign code into a process.
    static const QByteArrayList& forbiddenEnvironmentNames();
    /// The folders whose root-owned files any admitted process may run, besides the
    /// application's own folder.
    static const QByteArrayList& systemLibraryFolders();
    /// Whether one executable mapping of a peer is code the administrator installed.
    static bool isTrustedMapping(const platform::ExecutableMapping& mapping,
                                 const QString& applicationFolder);
    /// Whether the mapped program file is root's and neither readable nor writable by
    /// group or others (as installed, mode 0711): then the kernel makes the process not
    /// dumpable at exec, before any of its code runs, and no other user can write its memory.
    static bool isUnreadableProgram(const platform::ExecutableMapping& mapping);

    /// The admitted peer, or empty: refuse the connection without a byte.
    std::optional<HelperPeer> admit(const Candidate& candidate, const TrustedApplication& application) const;
    /// Whether one packet may be acted on: its kernel-attached sender is the admitted
    /// process (not a child that inherited the connection) and that process is still
    /// the unaltered application.
    bool admitsMessage(const HelperPeer& peer, const std::optional<platform::PeerCredentials>& sender,
                       const std::function<bool()>& stillAlive) const;

    /// The application's side: the daemon's socket must belong to one of `daemonUids`
    /// (root on a real system).
    static bool isTrustedDaemon(const std::optional<platform::PeerCredentials>& daemon,
                                const QList<uid_t>& daemonUids);

private:
    bool isGenuine(pid_t pid, const TrustedApplication& application) const;
    bool runsOnlyTrustedCode(pid_t pid, const TrustedApplication& application) const;

    platform::ProcessInspector& m_inspector;
};

} // namespace zelvix
