#include "CodeSignValidator.h"

#include <QDir>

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
    : CodeSignValidator(platform::SigningFactsSource::system(), builtinAnchors())
{
}

CodeSignValidator::CodeSignValidator(const platform::SigningFactsSource& source,
                                     platform::TrustAnchors anchors, platform::HostPaths hostPaths)
    : m_source(source), m_anchors(std::move(anchors)), m_hostPaths(std::move(hostPaths))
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
    return {classify(facts, anchored), std::move(facts.examined)};
}

} // namespace zelvix
