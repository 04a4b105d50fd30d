#include "DeepFileSystemScanner.h"

#include "DeepScanEvaluationQueue.h"
#include "DirectoryHandle.h"
#include "FileSystemEntries.h"
#include "FileTreeWalker.h"
#include "PackageFolders.h"
#include "PathProbe.h"
#include "StartupCatalogue.h"
#include "UserFolders.h"
#include "WorkThreadPool.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include <sys/stat.h>

namespace zelvix {
namespace {

// A folder chosen as "…/folder/" is that folder.
platform::NativePath withoutTrailingSlashes(const platform::NativePath& path)
{
    QByteArray bytes = path.bytes();
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    return platform::NativePath(bytes);
}

// Adds each folder that no root already walks (nor any of `walkedElsewhere`): a folder met
// twice would count and report its files twice. Nesting is judged where the walks go, on the
// host.
void addUnwalked(const platform::HostPaths& paths, QStringList& roots, const QStringList& folders,
                 const QStringList& walkedElsewhere = {})
{
    const auto walkedBy = [&](const QStringList& list, const platform::NativePath& path) {
        return std::any_of(list.cbegin(), list.cend(), [&](const QString& root) {
            return path.isWithin(paths.map(platform::NativePath::fromText(root)));
        });
    };
    for (const QString& folder : folders) {
        const platform::NativePath path = paths.map(platform::NativePath::fromText(QDir::cleanPath(folder)));
        if (!walkedBy(roots, path) && !walkedBy(walkedElsewhere, path))
            roots.append(QDir::cleanPath(folder));
    }
}

} // namespace

/// One scan's own counter, findings and callbacks, shared by its walks and bundle audits.
struct DeepFileSystemScanner::ScanState
{
    ScanState(const DeepFileSystemScanner& scanner, const SignatureEngine& signatureEngine,
              CodeSignValidator& codeSignValidator, const CancelPredicate& isCancelled,
              const ProgressCallback& onProgress)
        : signatureEngine(signatureEngine), codeSignValidator(codeSignValidator), isCancelled(isCancelled),
          onProgress(onProgress), queue(scanner.evaluationQueue(signatureEngine, codeSignValidator, findings))
    {
    }

    const SignatureEngine& signatureEngine;
    CodeSignValidator& codeSignValidator;
    const CancelPredicate& isCancelled;
    const ProgressCallback& onProgress;
    qint64 counter = 0;
    QList<GuardFinding> findings;
    /// The counted files not yet evaluated; their findings join `findings` in order.
    DeepScanEvaluationQueue queue;
    /// Every mount point of the host (logical bytes): a walk that keeps to its own file
    /// system does not enter them.
    QSet<QByteArray> mountPoints;

    /// Every counted file evaluated, the findings in the order the entries were met.
    DeepScanResult finish()
    {
        queue.flush();
        return {findings, counter, {}};
    }
};

DeepScanEvaluationQueue DeepFileSystemScanner::evaluationQueue(const SignatureEngine& signatureEngine,
                                                               CodeSignValidator& codeSignValidator,
                                                               QList<GuardFinding>& findings) const
{
    return DeepScanEvaluationQueue(
        [this, &signatureEngine, &codeSignValidator](const platform::NativePath& logical, const QUrl& url) {
            return evaluateFile(logical, url, signatureEngine, codeSignValidator);
        },
        findings, m_evaluationThreads, DeepScanEvaluationQueue::Batch{.overlapped = true});
}

const DeepFileSystemScanner& DeepFileSystemScanner::shared()
{
    static const DeepFileSystemScanner scanner;
    return scanner;
}

DeepFileSystemScanner::DeepFileSystemScanner(platform::HostPaths hostPaths, double packedEntropyThreshold)
    : m_hostPaths(hostPaths), m_machOInspector(hostPaths, packedEntropyThreshold),
      m_elfInspector(hostPaths, packedEntropyThreshold), m_ownPackageInspector(std::in_place, hostPaths), m_packageInspector(&*m_ownPackageInspector)
{
}

DeepFileSystemScanner::DeepFileSystemScanner(platform::HostPaths hostPaths,
                                             const InstallerPackageInspector& packageInspector,
                                             double packedEntropyThreshold)
    : m_hostPaths(hostPaths), m_machOInspector(hostPaths, packedEntropyThreshold),
      m_elfInspector(hostPaths, packedEntropyThreshold), m_packageInspector(&packageInspector)
{
}

QStringList DeepFileSystemScanner::fullSystemRoots() const
{
    const platform::UserFolders userFolders(m_hostPaths);
    QStringList roots{
        QStringLiteral("/Applications"),
        QStringLiteral("/System/Applications"),
        m_hostPaths.home(QStringLiteral("Applications")),
        // Each macOS place is followed by this system's counterparts, so a layout that has
        // only one of them walks as much as the other.
        QStringLiteral("/opt"),
        m_hostPaths.home(QStringLiteral(".local/bin")),
        QStringLiteral("/Library/Application Support"),
        QStringLiteral("/Library/Extensions"),
        QStringLiteral("/Library/PrivilegedHelperTools"),
        QStringLiteral("/Library/Internet Plug-Ins"),
        QStringLiteral("/Library/Frameworks"),
        QStringLiteral("/Library/ScriptingAdditions"),
        QStringLiteral("/Library/LaunchAgents"),
        QStringLiteral("/Library/LaunchDaemons"),
        m_hostPaths.home(QStringLiteral("Library/Application Support")),
        m_hostPaths.home(QStringLiteral(".local/share")),
        m_hostPaths.home(QStringLiteral("Library/Internet Plug-Ins")),
        m_hostPaths.home(QStringLiteral("Library/Services")),
        m_hostPaths.home(QStringLiteral("Library/Safari/Extensions")),
        m_hostPaths.home(QStringLiteral("Library/LaunchAgents")),
        QStringLiteral("/usr/local/bin"),
        QStringLiteral("/usr/local/sbin"),
        QStringLiteral("/usr/local/lib"),
        QStringLiteral("/opt/homebrew/bin"),
        QStringLiteral("/opt/homebrew/sbin"),
        QStringLiteral("/opt/homebrew/lib"),
        QStringLiteral("/home/linuxbrew/.linuxbrew/bin"),
        QStringLiteral("/home/linuxbrew/.linuxbrew/sbin"),
        QStringLiteral("/home/linuxbrew/.linuxbrew/lib"),
        QStringLiteral("/private/tmp"),
        QStringLiteral("/private/var/tmp"),
        QStringLiteral("/tmp"),
        QStringLiteral("/var/tmp"),
        QStringLiteral("/dev/shm"),
        QStringLiteral("/Users/Shared"),
        userFolders.path(platform::UserFolder::downloads),
        userFolders.path(platform::UserFolder::desktop),
        userFolders.path(platform::UserFolder::documents),
    };
    // Every place this system starts code from, after the fixed list.
    addUnwalked(m_hostPaths, roots, StartupCatalogue(m_hostPaths).folders());
    return roots;
}

QStringList DeepFileSystemScanner::fullDriveRoots()
{
    return {
        QStringLiteral("/Applications"),     QStringLiteral("/System/Applications"),
        QStringLiteral("/Library"),          QStringLiteral("/Users"),
        QStringLiteral("/home"),             QStringLiteral("/usr/local"),
        QStringLiteral("/opt"),              QStringLiteral("/srv"),
        QStringLiteral("/private/var/root"), QStringLiteral("/root"),
        QStringLiteral("/private/var/tmp"),  QStringLiteral("/var/tmp"),
        QStringLiteral("/private/tmp"),      QStringLiteral("/tmp"),
        QStringLiteral("/private/etc"),      QStringLiteral("/etc"),
    };
}

int DeepFileSystemScanner::progressPeriod(Scope scope)
{
    switch (scope) {
    case Scope::fullSystem:
        return 20;
    case Scope::fullDrive:
        return 30;
    case Scope::custom:
        break;
    }
    return 15;
}

qint64 DeepFileSystemScanner::totalEstimated(Scope scope, qint64 count, qsizetype urlCount)
{
    switch (scope) {
    case Scope::fullSystem:
        return std::max<qint64>(count + 500, 25000);
    case Scope::fullDrive:
        return std::max<qint64>(count + 1000, 150000);
    case Scope::custom:
        break;
    }
    return std::max({count + 100, qint64(200) * urlCount, qint64(1000)});
}

double DeepFileSystemScanner::walkFraction(Scope scope, qsizetype index, qsizetype rootCount, qint64 count)
{
    qint64 window = 500;
    double cap = 0.95;
    if (scope == Scope::fullSystem)
        window = 1000;
    else if (scope == Scope::fullDrive)
        window = 3000, cap = 0.96;
    const double withinRoot = double(count % window) / double(window);
    const double spread = (double(index) + withinRoot) / double(std::max<qsizetype>(rootCount, 1));
    double fraction = scope == Scope::custom ? spread : 0.05 + 0.9 * spread;
    fraction = std::min(fraction, cap);
    if (!(fraction > 0))
        fraction = 0;
    return std::min(fraction, 1.0);
}

double DeepFileSystemScanner::driveWalkFraction(qsizetype index, qsizetype rootCount, qint64 countInRoot,
                                                std::optional<qint64> rootEntries)
{
    // A fraction of the count modulo a window of 3,000 entries starts over every 3,000
    // entries; shown through a bar that never goes back, it sat at its first peak for the
    // rest of the walk. Against what the file system holds it moves with the work.
    constexpr qint64 window = 3000;
    const qint64 expected = std::max(rootEntries.value_or(150000), countInRoot + window);
    const double withinRoot = double(std::max<qint64>(countInRoot, 0)) / double(expected);
    const double spread = (double(index) + withinRoot) / double(std::max<qsizetype>(rootCount, 1));
    const double fraction = std::min(0.05 + 0.9 * spread, 0.96);
    return fraction > 0 ? std::min(fraction, 1.0) : 0;
}

void DeepFileSystemScanner::walk(const platform::NativePath& logicalRoot, Scope scope, qsizetype index,
                                 qsizetype rootCount, qsizetype urlCount, ScanState& state,
                                 bool ownFileSystemOnly) const
{
    // A root that is a link to a folder is entered at its target; the walker itself never
    // follows links.
    platform::NativePath hostRoot = m_hostPaths.map(logicalRoot);
    if (hostRoot.isExactText()) {
        const QFileInfo rootInfo(hostRoot.displayText());
        if (rootInfo.isSymLink() && rootInfo.isDir())
            hostRoot = platform::NativePath::fromText(rootInfo.canonicalFilePath());
    }
    const int period = progressPeriod(scope);
    struct stat rootInfo
    {
    };
    const bool knowsDevice = ::stat(hostRoot.data(), &rootInfo) == 0;
    // A drive walk that keeps to its file system meets about as many entries as it holds.
    const qint64 startCount = state.counter;
    const std::optional<qint64> rootEntries =
        scope == Scope::fullDrive && ownFileSystemOnly ? platform::FileSystemEntries::inUse(hostRoot) : std::nullopt;
    const auto fraction = [&] {
        return scope == Scope::fullDrive
                   ? driveWalkFraction(index, rootCount, state.counter - startCount, rootEntries)
                   : walkFraction(scope, index, rootCount, state.counter);
    };
    // A stat per entry was most of the walking thread's work, and most entries need none:
    // the listing's types tell folders from files, and a name alone rules most files out.
    // Only a file to evaluate (for its size) and, on a walk kept to its file system, a folder
    // (for its device) are described.
    platform::WalkOptions options;
    options.describes = [ownFileSystemOnly](const platform::FileEntry& listed) {
        if (listed.isDirectory())
            return ownFileSystemOnly;
        const QString extension = platform::PackageFolders::pathExtension(listed.name).toLower();
        return extension != QLatin1String("app") && !isRuledOutByName(listed.name);
    };
    // Most scans walk the host's own paths: the entry's path is then the logical one as it is.
    const bool hostIsLogical = hostRoot.bytes() == logicalRoot.bytes();
    platform::FileTreeWalker::walk(
        hostRoot, options, [&](const platform::FileEntry& entry, const platform::DirectoryHandle&) {
            if (state.isCancelled())
                return platform::WalkStep::stop;
            const QString extension = platform::PackageFolders::pathExtension(entry.name).toLower();
            const bool audited = extension == QLatin1String("app");
            const bool evaluated = !audited && !entry.isDirectory() && !isRuledOutByName(entry.name);
            // The entry's own bytes below the logical root, so the URL names exactly the file
            // that was walked, whatever its name.
            const platform::NativePath logicalPath =
                hostIsLogical ? entry.nativePath
                              : platform::NativePath(logicalRoot.bytes() +
                                                     entry.nativePath.bytes().mid(hostRoot.bytes().size()));
            // /proc, /sys, /dev, the network and the other disks: not this file system, walked
            // on their own or not at all.
            if (std::any_of(m_excludedFolders.cbegin(), m_excludedFolders.cend(),
                            [&](const platform::NativePath& folder) { return logicalPath.isWithin(folder); }))
                return platform::WalkStep::skipChildren;
            if (ownFileSystemOnly && entry.isDirectory() &&
                ((knowsDevice && entry.device != rootInfo.st_dev) ||
                 state.mountPoints.contains(logicalPath.bytes())))
                return platform::WalkStep::skipChildren;
            ++state.counter;
            if (state.counter % period == 0)
                state.onProgress(ScanProgress(ScanPhase::scanningFileSystem, logicalPath.displayText(),
                                              state.counter, totalEstimated(scope, state.counter, urlCount),
                                              fraction()));
            if (audited) {
                auditBundle(logicalPath.toLocalFileUrl(), state.codeSignValidator, state.counter,
                            state.isCancelled, state.onProgress, state.queue);
            } else if (evaluated) {
                // A folder gives nothing, and a listed name alone can rule a file out; the
                // rest is evaluated with the next batch.
                state.queue.addFile(logicalPath, entry.isRegularFile() ? entry.sizeBytes : 0);
            }
            if (entry.isDirectory() && platform::PackageFolders::isPackageName(entry.name))
                return platform::WalkStep::skipChildren;
            return platform::WalkStep::proceed;
        });
}

DeepScanResult DeepFileSystemScanner::scanRoots(const QStringList& candidates, Scope scope,
                                                const SignatureEngine& signatureEngine,
                                                CodeSignValidator& codeSignValidator,
                                                const CancelPredicate& isCancelled,
                                                const ProgressCallback& onProgress,
                                                const QStringList& fileSystemRoots) const
{
    // Each root with whether its walk stays on the root's own file system.
    QList<std::pair<QString, bool>> roots;
    for (const QString& root : fileSystemRoots) {
        if (platform::PathProbe::exists(m_hostPaths.map(root)))
            roots.append({QDir::cleanPath(root), true});
    }
    for (const QString& candidate : candidates) {
        if (platform::PathProbe::exists(m_hostPaths.map(candidate)))
            roots.append({QDir::cleanPath(candidate), false});
    }
    ScanState state(*this, signatureEngine, codeSignValidator, isCancelled, onProgress);
    if (!fileSystemRoots.isEmpty()) {
        for (const QString& mountPoint : mountPoints())
            state.mountPoints.insert(platform::NativePath::fromText(mountPoint).bytes());
    }
    for (qsizetype i = 0; i < roots.size(); ++i) {
        if (isCancelled())
            break;
        walk(platform::NativePath::fromText(roots.at(i).first), scope, i, roots.size(), 0, state,
             roots.at(i).second);
    }
    return state.finish();
}

DeepScanResult DeepFileSystemScanner::scanDrive(const SignatureEngine& signatureEngine,
                                                CodeSignValidator& codeSignValidator,
                                                const CancelPredicate& isCancelled,
                                                const ProgressCallback& onProgress) const
{
    QStringList mountPoints;
    for (const DriveFileSystem& fileSystem : driveFileSystems())
        mountPoints.append(fileSystem.mountPoint);
    // The fixed roots still count where no walked file system holds them (a macOS layout).
    QStringList candidates;
    for (const QString& root : fullDriveRoots()) {
        const platform::NativePath path = platform::NativePath::fromText(root);
        if (std::none_of(mountPoints.cbegin(), mountPoints.cend(), [&](const QString& mountPoint) {
                return path.isWithin(platform::NativePath::fromText(mountPoint));
            }))
            candidates.append(root);
    }
    addUnwalked(m_hostPaths, candidates, StartupCatalogue(m_hostPaths).folders(), mountPoints);
    DeepScanResult result = scanRoots(candidates, Scope::fullDrive, signatureEngine, codeSignValidator,
                                      isCancelled, onProgress, mountPoints);
    result.fileSystems = mountPoints;
    return result;
}

DeepScanResult DeepFileSystemScanner::scanFullSystemSynchronously(const SignatureEngine& signatureEngine,
                                                                  CodeSignValidator& codeSignValidator,
                                                                  const CancelPredicate& isCancelled,
                                                                  const ProgressCallback& onProgress) const
{
    return scanRoots(fullSystemRoots(), Scope::fullSystem, signatureEngine, codeSignValidator, isCancelled,
                     onProgress);
}

DeepScanResult DeepFileSystemScanner::scanFullSystemDriveSynchronously(
    const SignatureEngine& signatureEngine, CodeSignValidator& codeSignValidator,
    const CancelPredicate& isCancelled, const ProgressCallback& onProgress) const
{
    return scanDrive(signatureEngine, codeSignValidator, isCancelled, onProgress);
}

DeepScanResult DeepFileSystemScanner::scanCustomDirectoriesSynchronously(
    const QList<QUrl>& urls, const SignatureEngine& signatureEngine, CodeSignValidator& codeSignValidator,
    const CancelPredicate& isCancelled, const ProgressCallback& onProgress) const
{
    ScanState state(*this, signatureEngine, codeSignValidator, isCancelled, onProgress);
    for (qsizetype i = 0; i < urls.size(); ++i) {
        if (isCancelled())
            break;
        // The bytes the URL names, never its decoded text.
        const std::optional<platform::NativePath> chosen = platform::NativePath::fromLocalFileUrl(urls.at(i));
        if (!chosen)
            continue;
        const platform::NativePath logicalPath = withoutTrailingSlashes(*chosen);
        if (std::any_of(m_excludedFolders.cbegin(), m_excludedFolders.cend(),
                        [&](const platform::NativePath& folder) { return logicalPath.isWithin(folder); }))
            continue;
        const platform::NativePath hostPath = m_hostPaths.map(logicalPath);
        if (!platform::PathProbe::exists(hostPath))
            continue;
        const QUrl url = logicalPath.toLocalFileUrl();
        // Opened as it resolves, as the user named it: a link to a folder is that folder.
        if (!platform::DirectoryHandle::open(hostPath, hostPath).isOpen()) {
            ++state.counter;
            struct stat named
            {
            };
            const bool sized = ::stat(hostPath.data(), &named) == 0 && S_ISREG(named.st_mode);
            state.queue.addFile(logicalPath, sized ? qint64(named.st_size) : 0, url);
        } else if (platform::PackageFolders::pathExtension(logicalPath.displayName()).toLower() ==
                   QLatin1String("app")) {
            auditBundle(url, codeSignValidator, state.counter, isCancelled, onProgress, state.queue);
        } else {
            walk(logicalPath, Scope::custom, i, urls.size(), urls.size(), state);
        }
    }
    return state.finish();
}

QFuture<DeepScanResult> DeepFileSystemScanner::scanFullSystem(const SignatureEngine& signatureEngine,
                                                              CodeSignValidator& codeSignValidator,
                                                              CancelPredicate isCancelled,
                                                              ProgressCallback onProgress) const
{
    return QtConcurrent::run(&platform::workThreadPool(), [=, this, &signatureEngine, &codeSignValidator] {
        return scanRoots(fullSystemRoots(), Scope::fullSystem, signatureEngine, codeSignValidator, isCancelled,
                         onProgress);
    });
}

QFuture<DeepScanResult> DeepFileSystemScanner::scanFullSystemDrive(const SignatureEngine& signatureEngine,
                                                                   CodeSignValidator& codeSignValidator,
                                                                   CancelPredicate isCancelled,
                                                                   ProgressCallback onProgress) const
{
    return QtConcurrent::run(&platform::workThreadPool(), &DeepFileSystemScanner::scanDrive, this,
                             std::cref(signatureEngine), std::ref(codeSignValidator), std::move(isCancelled),
                             std::move(onProgress));
}

QFuture<DeepScanResult> DeepFileSystemScanner::scanCustomDirectories(const QList<QUrl>& urls,
                                                                     const SignatureEngine& signatureEngine,
                                                                     CodeSignValidator& codeSignValidator,
                                                                     CancelPredicate isCancelled,
                                                                     ProgressCallback onProgress) const
{
    return QtConcurrent::run(&platform::workThreadPool(),
                             &DeepFileSystemScanner::scanCustomDirectoriesSynchronously, this, urls,
                             std::cref(signatureEngine), std::ref(codeSignValidator), std::move(isCancelled),
                             std::move(onProgress));
}

} // namespace zelvix
