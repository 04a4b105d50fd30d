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
    platform::FileIdentity executable;
};

/// Decides who may talk over the helper link, in place of a code-signature check.
/// The daemon admits a connection only from the trusted application's executable,
/// running unaltered in the daemon's own user and pid namespaces and root, started
/// without loader or plug-in variables and not traced, and re-checks all of it, plus
/// the kernel-attached sender of the packet, for every message. The application in
/// turn talks only to a daemon whose socket belongs to root. Thread-safe.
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
    bool isGenuine(pid_t pid, const platform::FileIdentity& executable) const;

    platform::ProcessInspector& m_inspector;
};

} // namespace zelvix
