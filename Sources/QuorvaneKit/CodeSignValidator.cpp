#include "CodeSignValidator.h"

#include "FileDigest.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zelvix {
namespace {

QString cacheKey(const QUrl& url)
{
    return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : url.toString();
}

// A file whose name is not UTF-8: its text names its U+FFFD sibling, so it has no cache key.
bool isNamedByBytesOnly(const QUrl& url)
{
    const std::optional<platform::NativePath> path = platform::NativePath::fromLocalFileUrl(url);
    return path && !path->isExactText();
}

bool isUnchanged(const std::vector<platform::ExaminedFile>& examined)
{
    return std::all_of(examined.begin(), examined.end(),
                       [](const platform::ExaminedFile& file) { return file.isUnchanged(); });
}

} // namespace

CodeSignValidator& CodeSignValidator::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static CodeSignValidator& instance = *new CodeSignValidator;
    return instance;
}

CodeSignValidator::CodeSignValidator()
    : CodeSignValidator(platform::SigningFactsSource::system(), builtinAnchors(), platform::HostPaths(),
                        &platform::InstalledPackageFiles::system())
{
}

CodeSignValidator::CodeSignValidator(const platform::SigningFactsSource& source,
                                     platform::TrustAnchors anchors, platform::HostPaths hostPaths,
                                     const platform::InstalledPackageFiles* packages)
    : m_source(source), m_anchors(std::move(anchors)), m_hostPaths(std::move(hostPaths)), m_packages(packages)
{
}

CodeSigningReport CodeSignValidator::validate(const QUrl& url)
{
    // Facts read by bytes name no file to look at again (see `readNative`), so nothing would
    // tell when they go stale: such a file is examined afresh every time.
    if (isNamedByBytesOnly(url))
        return performValidation(url).report;
    const QString key = cacheKey(url);
    std::optional<CacheEntry> cached;
    {
        QMutexLocker lock(&m_cacheLock);
        const auto found = m_validationCache.constFind(key);
        if (found != m_validationCache.constEnd())
            cached = *found;
    }
    if (cached && isUnchanged(cached->examined))
        return cached->report;

    CacheEntry entry = performValidation(url);
    QMutexLocker lock(&m_cacheLock);
    // A changed file's entry is renewed even when the cache is full.
    if (m_validationCache.size() < kCacheLimit || m_validationCache.contains(key))
        m_validationCache.insert(key, entry);
    return entry.report;
}

void CodeSignValidator::clearCache()
{
    QMutexLocker lock(&m_cacheLock);
    m_validationCache = {};
}

int CodeSignValidator::cachedEntryCount() const
{
    QMutexLocker lock(&m_cacheLock);
    return int(m_validationCache.size());
}

CodeSignValidator::CacheEntry CodeSignValidator::performValidation(const QUrl& url) const
{
    const std::optional<platform::NativePath> path = platform::NativePath::fromLocalFileUrl(url);
    if (!path)
        return {CodeSigningReport::unsignedDefault(), {}};
    platform::SigningFacts facts = m_source.readNative(m_hostPaths.map(*path));
    // Tracing a chain costs a few signature checks, so only the verdicts it decides ask.
    const bool needsTrust = facts.validityResult == platform::SigningFacts::kValid && !facts.isAdHoc() &&
                            !facts.certificateNames.isEmpty();
    const bool anchored = needsTrust && m_anchors.verifies(facts.certificates);
    CacheEntry entry{classify(facts, anchored), std::move(facts.examined)};
    // Only a file without a signature of its own is judged by its package, and only one named
    // by text: the package database records names as text.
    if (entry.report.status == CodeSignStatus::unsigned_ && m_packages && path->isExactText()) {
        if (std::optional<platform::PackagedFile> owner = matchingPackage(path->displayText())) {
            entry.report = packaged(*owner);
            entry.examined.insert(entry.examined.end(), owner->examined.begin(), owner->examined.end());
        }
    }
    return entry;
}

std::optional<platform::PackagedFile> CodeSignValidator::matchingPackage(const QString& logicalPath) const
{
    const QString hostPath = m_hostPaths.map(logicalPath);
    std::optional<platform::PackagedFile> owner = m_packages->find(logicalPath);
    if (!owner) {
        // A link ("/usr/bin/python3") is not recorded with a digest; the file it leads to is.
        const QString target = QFileInfo(hostPath).canonicalFilePath();
        const QString root = QDir::cleanPath(m_hostPaths.systemRoot());
        if (target.isEmpty() || target == hostPath)
            return std::nullopt;
        const QString logicalTarget =
            root == QLatin1String("/") ? target
            : target.startsWith(root + QLatin1Char('/')) ? target.mid(root.size())
                                                           : QString();
        if (logicalTarget.isEmpty() || !(owner = m_packages->find(logicalTarget)))
            return std::nullopt;
    }
    try {
        if (platform::FileDigest::md5(hostPath) == owner->md5)
            return owner;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace zelvix
