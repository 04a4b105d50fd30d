#pragma once

#include "CodeSigningReport.h"
#include "HostPaths.h"
#include "InstalledPackageFiles.h"
#include "SigningFacts.h"
#include "SigningFactsSource.h"
#include "TrustAnchors.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QUrl>

#include <vector>

namespace zelvix {

/// The security module's one code-signature classifier: the verdict on one file or bundle
/// (`CodeSignStatus`) with the signing details, as a `CodeSigningReport`.
///
/// `validate` never fails (what cannot be examined is `unsigned`) and may be called from
/// any thread at once. Reports are cached per lexically standardized logical path, up to
/// 10,000 entries; an entry also keeps the stamps (device, inode, size, modification and
/// change times) of the files it was drawn from, and a changed file is examined again.
/// The examination runs outside the cache lock, so two callers may examine one path at
/// once; the later store wins.
///
/// Trust: the Apple, App Store and Developer ID verdicts hold only for a chain that
/// verifies to one of the trust anchors; any other named chain is `selfSigned`.
///
/// This system's own files: a file that carries no signature but belongs to an installed
/// package and matches the digest its package manager recorded is signed by that package.
/// From a package source with a signed index it is a system file (`appleSystem`, signer the
/// package's name, notarized); from a package installed out of a local file it is
/// `selfSigned` by the package alone. A file changed since installation matches no digest and
/// stays `unsigned`. The package database's own files are stamped with the report, so an
/// upgrade or removal has the file judged again.
class CodeSignValidator
{
public:
    /// Entries the cache holds at most; past that, new paths are examined on every call.
    static constexpr int kCacheLimit = 10000;

    /// The process-wide validator (system signing facts, built-in anchors, real host).
    static CodeSignValidator& shared();

    /// An independent validator like `shared()`, with its own empty cache.
    CodeSignValidator();
    /// A validator on another facts source (kept by reference: it must outlive the
    /// validator), anchors and host; logical paths are mapped through `hostPaths` for I/O.
    /// `packages` (kept by reference when given) says which files installed packages own;
    /// without it no file is judged by its package.
    CodeSignValidator(const platform::SigningFactsSource& source, platform::TrustAnchors anchors,
                      platform::HostPaths hostPaths = platform::HostPaths(),
                      const platform::InstalledPackageFiles* packages = nullptr);

    CodeSignValidator(const CodeSignValidator&) = delete;
    CodeSignValidator& operator=(const CodeSignValidator&) = delete;

    /// The report for the file or bundle at the URL (a file URL with a logical path).
    CodeSigningReport validate(const QUrl& url);
    // A path is no URL: say QUrl::fromLocalFile(path).
    CodeSigningReport validate(const QString&) = delete;

    /// Empties the cache.
    void clearCache();
    /// How many reports the cache holds.
    int cachedEntryCount() const;

    /// The verdict on `facts`, every rule as decided: not examinable or unreadable →
    /// unsigned; validity -67062 → unsigned; another failure → invalidSignature (unsigned
    /// without names or ad-hoc flag); valid ad-hoc → adHoc; valid with names → appleSystem,
    /// appStore or Developer ID (notarized with a ticket or a timestamp) when
    /// `chainAnchored`, else selfSigned; valid without names → unsigned. The code-directory
    /// hash and entitlements are kept in every verdict past reading.
    static CodeSigningReport classify(const platform::SigningFacts& facts, bool chainAnchored);

    /// The root certificates shipped with the kit, each accepted only when its SHA-256
    /// equals its pinned fingerprint.
    static platform::TrustAnchors builtinAnchors();

    /// The report for a file that matches the digest its installed package recorded.
    static CodeSigningReport packaged(const platform::PackagedFile& file);

private:
    struct CacheEntry
    {
        CodeSigningReport report;
        std::vector<platform::ExaminedFile> examined;
    };

    CacheEntry performValidation(const QUrl& url) const;
    /// The package that owns the file at the logical path (or at the file a link there
    /// leads to) when the file matches its recorded digest.
    std::optional<platform::PackagedFile> matchingPackage(const QString& logicalPath) const;

    const platform::SigningFactsSource& m_source;
    const platform::TrustAnchors m_anchors;
    const platform::HostPaths m_hostPaths;
    const platform::InstalledPackageFiles* const m_packages;
    mutable QMutex m_cacheLock;
    QHash<QString, CacheEntry> m_validationCache;
};

} // namespace zelvix
