#pragma once

#include "updater/BundleSwap.h"
#include "updater/UpdateInstallError.h"
#include "updater/UpdateManifest.h"
#include "updater/UpdateNetwork.h"
#include "updater/UpdateProgress.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace zelvix {

class UpdateDownload;

/// Turns an update record into the running new version: downloads the archive into a
/// private folder, accepts it only when the publisher's signature and the digest check
/// out, unpacks it safely, checks the bundle, swaps it in atomically and starts it.
/// Nothing is unpacked or run before the signature and the digest pass, and no failure
/// before the swap touches the installed application. Main thread; the slow steps run on
/// the shared pool.
class UpdateInstaller : public QObject
{
    Q_OBJECT

public:
    enum class Phase { idle, downloading, verifying, installing, done, failed };

    /// Everything the installer reaches outside itself.
    struct Environment
    {
        UpdateNetwork network;
        /// The publisher's Ed25519 public key, raw 32 bytes; empty: no key, nothing installs.
        QByteArray publicKey;
        /// Where private download folders are made ("$XDG_CACHE_HOME/zelvix/updates").
        QString cacheRoot;
        /// The running bundle folder ("…/Quorvane.app") and what it declares.
        QString runningBundle;
        QString bundleIdentifier;
        QString runningVersion;
        BundleSwap swap;
        /// Starts a program on its own; false when it could not be started.
        std::function<bool(const QString& executable)> launch;
        /// Ends this application.
        std::function<void()> quit;
        std::int64_t maxArchiveBytes = std::int64_t(1) << 30;

        /// The running application's own: `forBundle` of the bundle its executable sits in.
        static Environment system();
        /// The built-in key, the user's cache and Trash, the host's start and quit, and the
        /// bundle folder `bundle` as the one to replace, with what its Info.plist declares.
        static Environment forBundle(const QString& bundle);
    };

    /// The prepared bundle's path, or why there is none.
    using PrepareCompletion =
        std::function<void(const QString& bundle, const std::optional<UpdateInstallError>& error)>;
    using InstallCompletion = std::function<void(const std::optional<UpdateInstallError>& error)>;

    explicit UpdateInstaller(Environment environment, QObject* parent = nullptr);
    ~UpdateInstaller() override;

    /// The application's installer.
    static UpdateInstaller& shared();

    Phase phase() const { return m_phase; }
    /// The failure's description while `phase()` is `failed`.
    const QString& failureDescription() const { return m_failureDescription; }
    double progress() const { return m_progress; }
    const std::optional<UpdateProgress>& stagedProgress() const { return m_stagedProgress; }

    /// Downloads, verifies and unpacks `manifest`'s archive; `completion` gets the checked
    /// bundle. A call while another runs waits for it.
    void downloadAndPrepare(const UpdateManifest& manifest, PrepareCompletion completion);
    /// Swaps in the prepared bundle on this thread, starts it and quits; a failure to start
    /// it is reported through `phase()` only.
    std::optional<UpdateInstallError> install(const QString& newBundle);
    /// The same with the swap on the pool; a failed start is `replaceFailed`.
    void installAsync(const QString& newBundle, InstallCompletion completion);

    /// The program started after a swap.
    QString relaunchExecutable() const;

signals:
    void stateChanged();

private:
    struct Request
    {
        UpdateManifest manifest;
        PrepareCompletion completion;
    };

    void runNext();
    void startRun(Request request);
    void downloaded(const std::optional<UpdateInstallError>& error);
    void verified();
    void prepared(const QString& bundle);
    void failRun(const UpdateInstallError& error);
    void endRun(const QString& bundle, const std::optional<UpdateInstallError>& error);
    void setStage(Phase phase, std::optional<UpdateProgress> stage);
    void setFailed(const QString& description);
    void removeFolder(const QString& folder);
    std::optional<UpdateInstallError> afterSwap(bool asynchronous);

    Environment m_environment;
    std::unique_ptr<QNetworkAccessManager> m_network;
    Phase m_phase = Phase::idle;
    QString m_failureDescription;
    double m_progress = 0;
    std::optional<UpdateProgress> m_stagedProgress;

    std::deque<Request> m_waiting;
    std::optional<Request> m_current;
    QString m_runFolder;
    QPointer<UpdateDownload> m_download;
    /// The private folder that holds the prepared bundle, removed after the swap.
    QString m_preparedFolder;
};

} // namespace zelvix
