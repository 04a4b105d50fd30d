#pragma once

#include "CodeSignValidator.h"
#include "DeepScanResult.h"
#include "ElfInspector.h"
#include "HostPaths.h"
#include "InstallerPackageInspector.h"
#include "MachOInspector.h"
#include "ScanProgress.h"
#include "SignatureEngine.h"

#include <QFuture>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include "NativePath.h"

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

class DeepScanEvaluationQueue;

/// Walks the security module's three file-system scopes (fixed security roots, the start-up
/// drive's main folders, paths the user names) and turns suspicious files into findings.
///
/// Each scan runs synchronously on the calling thread (the `...Synchronously` forms, for
/// the engine's worker) or on Qt's global pool (the `QFuture` forms; the scanner, engine and
/// validator must outlive the future). The walk, the counting, `isCancelled` and
/// `onProgress` stay on the scanning thread; the counted files are evaluated in batches on
/// several threads, each file read once for its digest and its rules, and their findings
/// keep the order of a one-file-at-a-time scan. A cancelled scan returns what it gathered:
/// every counted entry evaluated. Nothing fails outward.
///
/// Walks never follow a link, pass over unreadable folders, keep hidden entries and do not
/// enter packages (`platform::PackageFolders`); an entry named "*.app" is audited as an
/// application bundle instead. Only regular files (links followed) are ever opened, so a
/// FIFO or a link to a device is passed over at once. Findings and progress carry logical
/// paths; the `HostPaths` map them for I/O only.
class DeepFileSystemScanner
{
public:
    using CancelPredicate = std::function<bool()>;
    using ProgressCallback = std::function<void(const ScanProgress&)>;

    /// The process-wide scanner on the real host.
    static const DeepFileSystemScanner& shared();
    /// Binaries whose entropy lies above `packedEntropyThreshold` count as packed.
    explicit DeepFileSystemScanner(platform::HostPaths hostPaths = platform::HostPaths(),
                                   double packedEntropyThreshold = MachOInspector::kPackedEntropyThreshold);
    /// A scanner whose package checks use `packageInspector` (kept by reference).
    DeepFileSystemScanner(platform::HostPaths hostPaths, const InstallerPackageInspector& packageInspector,
                          double packedEntropyThreshold = MachOInspector::kPackedEntropyThreshold);

    /// Folders (logical) whose entries no walk of this scanner counts, evaluates or enters:
    /// the ones the user excluded from scans.
    void setExcludedFolders(std::vector<platform::NativePath> folders) { m_excludedFolders = std::move(folders); }
    /// How many threads evaluate files side by side; 0 (the default) takes as many as the
    /// machine has cores. The findings and their order are the same for any count.
    void setEvaluationThreads(int threads) { m_evaluationThreads = threads; }

    QFuture<DeepScanResult> scanFullSystem(const SignatureEngine& signatureEngine,
                                           CodeSignValidator& codeSignValidator, CancelPredicate isCancelled,
                                           ProgressCallback onProgress) const;
    QFuture<DeepScanResult> scanFullSystemDrive(const SignatureEngine& signatureEngine,
                                                CodeSignValidator& codeSignValidator,
                                                CancelPredicate isCancelled,
                                                ProgressCallback onProgress) const;
    QFuture<DeepScanResult> scanCustomDirectories(const QList<QUrl>& urls,
                                                  const SignatureEngine& signatureEngine,
                                                  CodeSignValidator& codeSignValidator,
                                                  CancelPredicate isCancelled,
                                                  ProgressCallback onProgress) const;

    DeepScanResult scanFullSystemSynchronously(const SignatureEngine& signatureEngine,
                                               CodeSignValidator& codeSignValidator,
                                               const CancelPredicate& isCancelled,
                                               const ProgressCallback& onProgress) const;
    DeepScanResult scanFullSystemDriveSynchronously(const SignatureEngine& signatureEngine,
                                                    CodeSignValidator& codeSignValidator,
                                                    const CancelPredicate& isCancelled,
                                                    const ProgressCallback& onProgress) const;
    DeepScanResult scanCustomDirectoriesSynchronously(const QList<QUrl>& urls,
                                                      const SignatureEngine& signatureEngine,
                                                      CodeSignValidator& codeSignValidator,
                                                      const CancelPredicate& isCancelled,
                                                      const ProgressCallback& onProgress) const;

    /// The 41 candidate roots of the full-system scope (the 28 macOS ones, each followed by this
    /// system's counterparts), logical, in order (home folders of
    /// the `HostPaths`; Downloads, Desktop and Documents as `platform::UserFolders` finds them).
    QStringList fullSystemRoots() const;
    /// The 16 candidate roots of the drive scope (the 10 macOS ones and this system's counterparts), in order.
    static QStringList fullDriveRoots();

    /// A mounted local file system on a disk, which the drive scope walks on its own.
    struct DriveFileSystem
    {
        /// Logical, as the mount table names it.
        QString mountPoint;
        QString type;

        friend bool operator==(const DriveFileSystem&, const DriveFileSystem&) = default;
    };
    /// The host's mounted local disk-backed file systems, in the mount table's order (its
    /// "/proc/self/mountinfo", "/sys" and "/dev" read through the `HostPaths`): pseudo,
    /// network, removable and image file systems and bind mounts left out. Empty when the
    /// table cannot be read, as on a macOS layout.
    QList<DriveFileSystem> driveFileSystems() const;

    /// The walk's settings per scope.
    enum class Scope { fullSystem, fullDrive, custom };
    /// Entries between two progress reports.
    static int progressPeriod(Scope scope);
    /// The estimated total after `count` entries; `urlCount` counts only for the custom scope.
    static qint64 totalEstimated(Scope scope, qint64 count, qsizetype urlCount);
    /// The fraction reported at `count` entries while the root (or URL) at `index` of
    /// `count` is walked, capped per scope.
    static double walkFraction(Scope scope, qsizetype index, qsizetype rootCount, qint64 count);
    /// The drive scope's fraction: within the root at `index`, `countInRoot` entries against
    /// the entries its file system holds (`rootEntries`, the scope's least estimate of
    /// 150,000 when unknown), never less than the window ahead of the count, so the bar moves
    /// with every entry and never goes back; capped at 0.96.
    static double driveWalkFraction(qsizetype index, qsizetype rootCount, qint64 countInRoot,
                                    std::optional<qint64> rootEntries);

    /// At most one finding for the file at the URL (a logical path); nothing for anything
    /// but a selected regular file.
    std::optional<GuardFinding> evaluateSingleFile(const QUrl& url, const SignatureEngine& signatureEngine,
                                                   CodeSignValidator& codeSignValidator) const;
    /// The bundle's own signature, then the direct children of its five audited subfolders
    /// (hidden ones skipped), each counted into `totalScanned` and evaluated.
    QList<GuardFinding> auditApplicationBundle(const QUrl& appURL, const SignatureEngine& signatureEngine,
                                               CodeSignValidator& codeSignValidator, qint64& totalScanned,
                                               const CancelPredicate& isCancelled,
                                               const ProgressCallback& onProgress) const;

    /// Whether a file at the host path is worth inspecting: a listed extension (by name
    /// alone), else no extension (a version number such as ".3" counts as none) and a Mach-O
    /// or ELF magic or a "#!" start.
    static bool shouldInspectFile(const QString& hostPath);
    static bool isMachOFile(const QString& hostPath);
    static bool hasShebangHeader(const QString& hostPath);
    /// The same for a file named by its bytes.
    static bool shouldInspectFile(const platform::NativePath& hostPath);
    static bool isMachOFile(const platform::NativePath& hostPath);
    static bool hasShebangHeader(const platform::NativePath& hostPath);
    static bool isElfFile(const platform::NativePath& hostPath);
    /// The six Mach-O magic numbers (both byte orders, thin and fat).
    static const QSet<quint32>& machoMagics();
    /// The 30 lower-case extensions selected without opening the file: the 23 of macOS and
    /// this system's "so", "ko", "appimage", "deb", "rpm", "desktop" and "service".
    static const QSet<QString>& executableExtensions();

private:
    struct ScanState;
    /// Whether the name alone says the file is never inspected (an extension not listed).
    static bool isRuledOutByName(const QString& name);
    /// The single-file evaluation of a logical path; `url` names it in the finding (empty:
    /// the path's own URL). Any thread.
    std::optional<GuardFinding> evaluateFile(const platform::NativePath& logical, const QUrl& url,
                                             const SignatureEngine& signatureEngine,
                                             CodeSignValidator& codeSignValidator) const;
    /// A queue of files for this scanner's evaluation with these detectors, its findings
    /// appended to `findings`.
    DeepScanEvaluationQueue evaluationQueue(const SignatureEngine& signatureEngine,
                                            CodeSignValidator& codeSignValidator,
                                            QList<GuardFinding>& findings) const;
    /// The bundle audit, its files queued for evaluation in `queue`.
    void auditBundle(const QUrl& appURL, CodeSignValidator& codeSignValidator, qint64& totalScanned,
                     const CancelPredicate& isCancelled, const ProgressCallback& onProgress,
                     DeepScanEvaluationQueue& queue) const;
    /// Every mount point of the host's mount table (logical), whatever is mounted there.
    QStringList mountPoints() const;
    /// `ownFileSystemOnly` leaves out folders where another file system is mounted.
    void walk(const platform::NativePath& logicalRoot, Scope scope, qsizetype index, qsizetype rootCount,
              qsizetype urlCount, ScanState& state, bool ownFileSystemOnly = false) const;
    DeepScanResult scanDrive(const SignatureEngine& signatureEngine, CodeSignValidator& codeSignValidator,
                             const CancelPredicate& isCancelled, const ProgressCallback& onProgress) const;
    DeepScanResult scanRoots(const QStringList& candidates, Scope scope,
                             const SignatureEngine& signatureEngine, CodeSignValidator& codeSignValidator,
                             const CancelPredicate& isCancelled, const ProgressCallback& onProgress,
                             const QStringList& fileSystemRoots = {}) const;

    platform::HostPaths m_hostPaths;
    MachOInspector m_machOInspector;
    ElfInspector m_elfInspector;
    std::optional<InstallerPackageInspector> m_ownPackageInspector;
    const InstallerPackageInspector* m_packageInspector;
    std::vector<platform::NativePath> m_excludedFolders;
    int m_evaluationThreads = 0;
};

} // namespace zelvix
