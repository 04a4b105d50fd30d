/*
 * Takes update requests one at a time from download to relaunch. A run passes through `startRun`,
 * `downloaded`, `verified` and `prepared`, each handing over when its asynchronous work completes,
 * and a failure on the way goes to `failRun`. Both outcomes meet in `endRun`, which answers the
 * caller and starts the next waiting request. Installing is a separate call made with the prepared
 * path. The run's private folder is deleted on failure; on success it is kept for the prepared
 * bundle until a swap succeeds or a later run replaces it.
 */
#include "updater/UpdateInstaller.h"

#include "updater/AppVersion.h"
#include "shared/BackgroundWork.h"
#include "BundleInfo.h"
#include "DetachedProcess.h"
#include "FileRemover.h"
#include "FileDigest.h"
#include "SessionInstance.h"
#include "texts/Text.h"
#include "updater/UpdateArchiveExtractor.h"
#include "updater/UpdateDownload.h"
#include "updater/UpdatePreparation.h"
#include "updater/UpdateSignature.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {
namespace {

// Reads `errno`, so call it straight after the system call that failed, before another call can
// change the value.
QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

/// A new folder only this user can enter, under `root` (made when missing).
QString makePrivateFolder(const QString& root)
{
    if (!QDir().mkpath(root))
        throw UpdateInstallError(UpdateInstallError::Kind::fileSystemFailed,
                                 t("updateErrorCannotCreate"_key, root));
    // `mkdtemp` overwrites the six X in place, so the pattern has to be a writable buffer, and the
    // folder's real name is read back from it afterwards.
    QByteArray pattern = QFile::encodeName(root + QStringLiteral("/update-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        throw UpdateInstallError(UpdateInstallError::Kind::fileSystemFailed, systemError());
    return QFile::decodeName(pattern);
}

/// Runs `step`; what it throws becomes the installer error it carries, anything else an
/// error of `otherKind` with its text.
template <typename Step>
std::optional<UpdateInstallError> failureOf(Step step, UpdateInstallError::Kind otherKind)
{
    // The order of the handlers matters: `UpdateInstallError` is itself a `std::exception`, so
    // with the general handler first its kind and detail would be lost.
    try {
        step();
    } catch (const UpdateInstallError& error) {
        return error;
    } catch (const std::exception& error) {
        return UpdateInstallError(otherKind, QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

} // namespace

UpdateInstaller::Environment UpdateInstaller::Environment::system()
{
    return forBundle(platform::BundleInfo::bundleOfExecutable(QCoreApplication::applicationFilePath()));
}

UpdateInstaller::Environment UpdateInstaller::Environment::forBundle(const QString& bundle)
{
    Environment environment;
    environment.publicKey = UpdateSignature::builtInPublicKey();
    environment.cacheRoot = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                            QStringLiteral("/zelvix/updates");
    environment.runningBundle = bundle;
    environment.bundleIdentifier = platform::BundleInfo::read(bundle).identifier().value_or(QString());
    environment.runningVersion = AppVersion::fromBundleContents(bundle + QStringLiteral("/Contents"));
    environment.swap = BundleSwap::system();
    environment.launch = [](const QString& executable) {
        // The new program must find the session free, or it would hand over to this one,
        // which is about to quit, and nothing would be left running.
        platform::SessionInstance& session = platform::SessionInstance::application();
        // Remembers whether there was a session to give up, so that a failed start claims back
        // only what was released here.
        const bool held = session.release();
        if (platform::startDetached(executable, {}))
            return true;
        if (held)
            session.claim();
        return false;
    };
    environment.quit = [] { QCoreApplication::quit(); };
    return environment;
}

UpdateInstaller::UpdateInstaller(Environment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_network(std::make_unique<QNetworkAccessManager>())
{
}

UpdateInstaller::~UpdateInstaller()
{
    // The download goes before the folder it writes into. `m_download` is a `QPointer`, so it is
    // null if the object is already gone, and deleting null does nothing.
    delete m_download;
    if (!m_runFolder.isEmpty())
        removeFolder(m_runFolder);
}

UpdateInstaller& UpdateInstaller::shared()
{
    // Built on first use and never deleted, so its destructor does not run during process exit.
    // The first call needs a live `QCoreApplication`, because `system()` asks it for the
    // executable's path.
    static UpdateInstaller* installer = new UpdateInstaller(Environment::system());
    return *installer;
}

QString UpdateInstaller::relaunchExecutable() const
{
    return m_environment.runningBundle + QStringLiteral("/Contents/MacOS/Quorvane");
}

void UpdateInstaller::setStage(Phase phase, std::optional<UpdateProgress> stage)
{
    // Both values are stored before the signal, so a slot that reads them sees a matching pair.
    m_phase = phase;
    m_stagedProgress = stage;
    emit stateChanged();
}

void UpdateInstaller::setFailed(const QString& description)
{
    // Stored before `setStage` emits, so listeners told of the failure already find its text.
    m_failureDescription = description;
    setStage(Phase::failed, std::nullopt);
}

void UpdateInstaller::removeFolder(const QString& folder)
{
    // The shared remover: no link followed, and nothing mounted inside entered.
    platform::FileRemover::remove(folder);
}

void UpdateInstaller::downloadAndPrepare(const UpdateManifest& manifest, PrepareCompletion completion)
{
    // Refused before queuing: the completion runs inside this call, and neither the phase nor a
    // run in progress changes.
    if (manifest.downloadURL.scheme().toLower() != QStringLiteral("https")) {
        completion({}, UpdateInstallError(UpdateInstallError::Kind::insecureURL));
        return;
    }
    m_waiting.push_back({manifest, std::move(completion)});
    if (!m_current)
        runNext();
}

void UpdateInstaller::runNext()
{
    // A completion called by `endRun` may itself request another update and so start a run. This
    // check then turns `endRun`'s own call into a no-op instead of starting a second run beside
    // it.
    if (m_current || m_waiting.empty())
        return;
    Request request = std::move(m_waiting.front());
    m_waiting.pop_front();
    startRun(std::move(request));
}

void UpdateInstaller::startRun(Request request)
{
    // Set before the first signal, so a listener that reacts with `downloadAndPrepare` is queued
    // rather than starting a run inside this one.
    m_current = std::move(request);
    m_progress = 0;
    setStage(Phase::downloading, UpdateProgress::downloading(0));
    int fd = -1;
    try {
        // A package's install is updated by the package manager: download nothing for it.
        if (m_environment.swap.isManagedInstall(m_environment.runningBundle))
            throw UpdateInstallError(UpdateInstallError::Kind::managedInstall);
        // Kept in the member before the file is opened, so that `failRun` can remove the folder if
        // the open fails.
        m_runFolder = makePrivateFolder(m_environment.cacheRoot);
        // `O_EXCL` refuses a file that already exists, `O_NOFOLLOW` a link in its place, and
        // `O_CLOEXEC` keeps the descriptor out of programs started later.
        fd = ::open(QFile::encodeName(m_runFolder + QStringLiteral("/update.zip")).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            throw UpdateInstallError(UpdateInstallError::Kind::fileSystemFailed, systemError());
    } catch (const UpdateInstallError& error) {
        failRun(error);
        return;
    }
    m_download = new UpdateDownload(*m_network, m_environment.network, m_current->manifest.downloadURL, fd,
                                    m_environment.maxArchiveBytes, this);
    connect(m_download, &UpdateDownload::progressed, this, [this](double fraction) {
        if (m_phase != Phase::downloading)
            return; // a late report must not bring back the progress of a run that has ended
        m_progress = fraction;
        setStage(m_phase, UpdateProgress::downloading(fraction));
    });
    m_download->start([this](std::optional<UpdateInstallError> error) { downloaded(error); });
}

void UpdateInstaller::downloaded(const std::optional<UpdateInstallError>& error)
{
    // Deleted later, not now, because this function runs inside the download's own completion
    // callback.
    if (m_download)
        m_download->deleteLater();
    if (error) {
        failRun(*error);
        return;
    }
    setStage(Phase::verifying, UpdateProgress::of(UpdateProgress::Stage::verifying));
    // The pool task gets copies of all it needs, so it reads no member from another thread.
    const UpdateManifest manifest = m_current->manifest;
    const QString archive = m_runFolder + QStringLiteral("/update.zip");
    const QByteArray publicKey = m_environment.publicKey;
    auto work = BackgroundWork::run(
        [manifest, archive, publicKey] { UpdatePreparation::verifyArchive(manifest, archive, publicKey); });
    BackgroundWork::whenDone(work, this, [this](QFuture<void> done) {
        // The future is already finished here; waiting on it rethrows what the task threw, and
        // `failureOf` turns that into an error value.
        if (const auto failure =
                failureOf([&] { done.waitForFinished(); }, UpdateInstallError::Kind::fileSystemFailed))
            failRun(*failure);
        else
            verified();
    });
}

void UpdateInstaller::verified()
{
    // Unpacking has no phase of its own: `m_phase` stays `verifying` and only the staged progress
    // moves on.
    setStage(m_phase, UpdateProgress::of(UpdateProgress::Stage::preparing));
    UpdatePreparation::Expected expected{m_current->manifest.version, m_environment.bundleIdentifier,
                                         m_environment.runningVersion};
    const QString folder = m_runFolder;
    auto work = BackgroundWork::run(
        [folder, expected] { return UpdatePreparation::unpackAndCheck(folder, expected); });
    BackgroundWork::whenDone(work, this, [this](QFuture<QString> done) {
        QString bundle;
        // `result()` rethrows the task's exception before the assignment, so `bundle` is used only
        // when the checks passed.
        if (const auto failure =
                failureOf([&] { bundle = done.result(); }, UpdateInstallError::Kind::fileSystemFailed))
            failRun(*failure);
        else
            prepared(bundle);
    });
}

// Only the latest prepared bundle is kept, so a path handed out by an earlier completion stops
// being usable here.
void UpdateInstaller::prepared(const QString& bundle)
{
    // The folder now belongs to the prepared bundle until it is installed or replaced.
    if (!m_preparedFolder.isEmpty() && m_preparedFolder != m_runFolder)
        removeFolder(m_preparedFolder);
    // Emptying `m_runFolder` passes the folder on: a later `failRun` or the destructor would
    // otherwise delete the prepared bundle.
    m_preparedFolder = std::exchange(m_runFolder, QString());
    endRun(bundle, std::nullopt);
}

void UpdateInstaller::failRun(const UpdateInstallError& error)
{
    if (!m_runFolder.isEmpty())
        removeFolder(std::exchange(m_runFolder, QString()));
    // The phase is `failed` while the completion runs, but when another request is waiting,
    // `endRun` moves it on to `downloading` straight afterwards.
    setFailed(error.description());
    endRun({}, error);
}

void UpdateInstaller::endRun(const QString& bundle, const std::optional<UpdateInstallError>& error)
{
    // The run is cleared before the completion is called, so a request made from inside it does
    // not wait for a run that is over. The local copy keeps the callback alive while it executes.
    std::optional<Request> finished = std::exchange(m_current, std::nullopt);
    if (finished && finished->completion)
        finished->completion(bundle, error);
    runNext();
}

std::optional<UpdateInstallError> UpdateInstaller::install(const QString& newBundle)
{
    setStage(Phase::installing, UpdateProgress::of(UpdateProgress::Stage::replacing));
    // A failed swap returns before `afterSwap`, so the prepared folder is kept.
    if (const auto failure =
            failureOf([&] { m_environment.swap.swap(m_environment.runningBundle, newBundle); },
                      UpdateInstallError::Kind::replaceFailed)) {
        setFailed(failure->description());
        return failure;
    }
    afterSwap(false);
    return std::nullopt;
}

void UpdateInstaller::installAsync(const QString& newBundle, InstallCompletion completion)
{
    setStage(Phase::installing, UpdateProgress::of(UpdateProgress::Stage::replacing));
    // Copied for the pool task, which must not read `m_environment` while the main thread may be
    // using it.
    const BundleSwap swap = m_environment.swap;
    const QString running = m_environment.runningBundle;
    auto work = BackgroundWork::run([swap, running, newBundle] { swap.swap(running, newBundle); });
    BackgroundWork::whenDone(work, this, [this, completion = std::move(completion)](QFuture<void> done) {
        if (const auto failure =
                failureOf([&] { done.waitForFinished(); }, UpdateInstallError::Kind::replaceFailed)) {
            setFailed(failure->description());
            completion(failure);
            return;
        }
        // `afterSwap` runs first, so on success the quit has been requested by the time the
        // completion is called. `QCoreApplication::quit` only asks the event loop to end, which
        // leaves room for that call.
        completion(afterSwap(true));
    });
}

// The new bundle is already in place and is not swapped back here: when the start fails, this
// process keeps running in phase `failed`. Quitting comes only after a successful start, so the
// user is not left without a running program.
std::optional<UpdateInstallError> UpdateInstaller::afterSwap(bool asynchronous)
{
    // Cleaned up before the launch, since little can be relied on to run once the quit is
    // requested.
    if (!m_preparedFolder.isEmpty())
        removeFolder(std::exchange(m_preparedFolder, QString()));
    setStage(Phase::done, UpdateProgress::of(UpdateProgress::Stage::relaunching));
    if (!m_environment.launch(relaunchExecutable())) {
        const QString reason = t("updateErrorNotStarted"_key, relaunchExecutable());
        setFailed(reason);
        if (asynchronous)
            return UpdateInstallError(UpdateInstallError::Kind::replaceFailed,
                                      t("updateErrorRelaunchFailed"_key, reason));
        return std::nullopt;
    }
    m_environment.quit();
    return std::nullopt;
}

} // namespace zelvix
