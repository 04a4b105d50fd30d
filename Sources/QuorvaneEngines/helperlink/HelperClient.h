#pragma once

#include "helperlink/HelperChannel.h"
#include "helperlink/HelperClientConfiguration.h"
#include "helperlink/HelperClientError.h"
#include "texts/LocalizedKey.h"

#include <QFuture>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <mutex>

namespace zelvix {

/// The application's side of the helper link. Each call connects to the daemon, sends its
/// request, waits for the answer and closes the connection again, so an idle application
/// holds none of the daemon's slots (and a daemon restarted meanwhile is simply reached anew).
/// On each connection the version query goes first, stating that this client reads the
/// failures' sentences; a daemon of an earlier release, which refuses that, is asked the call in
/// the first form on a new connection and its Polish text read back once (`HelperClientError::answered`).
/// Calls are served one at a time on the client's own threads; each future ends with
/// the daemon's answer, or with `HelperClientError::connectionFailed` when the daemon
/// cannot be reached, the connection breaks, or no answer came within the time-out. A
/// call that changes the system waits longer, since the system may be asking the user for
/// a password meanwhile, and says so through the configuration's notice.
/// The futures rethrow the `HelperClientError` from `waitForFinished()`/`result()`.
class HelperClient
{
public:
    /// The one client of the installed daemon, created on first use and never released.
    static HelperClient& shared();

    explicit HelperClient(HelperClientConfiguration configuration = {});
    ~HelperClient();
    HelperClient(const HelperClient&) = delete;
    HelperClient& operator=(const HelperClient&) = delete;

    QFuture<void> purgeMemory();
    /// Sends the path unchanged.
    QFuture<void> reindexVolume(const QString& volumePath);
    QFuture<void> flushDNSCache();
    /// Any other operation of the protocol, with its typed arguments (see `HelperProtocol`).
    QFuture<void> request(HelperProtocol::Method method, QStringList arguments);
    /// True exactly when the daemon answers a version other than ours; never fails: an
    /// unreachable daemon is not stale.
    QFuture<bool> isHelperStale();

    /// Whether a connection is open now: only while a call is under way.
    bool hasConnection() const;

    /// The daemon's files in the bundle: its executable and property list (and, beside
    /// the list, the service manager's units and the policy). `HelperInstaller` lays them out.
    struct EmbeddedResources
    {
        QString helperPath;
        QString plistPath;
    };
    /// Looks in `<resources>/Helper`; the main bundle's resources by default.
    static std::optional<EmbeddedResources> embeddedHelperResources(const QString& resourcesFolder = {});

private:
    HelperResponse exchange(HelperProtocol::Method method, const QStringList& arguments);
    void perform(HelperProtocol::Method method, const QStringList& arguments,
                 LocalizedKey defaultFailureText);

    const HelperClientConfiguration m_configuration;
    std::timed_mutex m_callMutex;
    std::atomic<bool> m_connectionOpen{false};
    QThreadPool m_threads;
};

} // namespace zelvix
