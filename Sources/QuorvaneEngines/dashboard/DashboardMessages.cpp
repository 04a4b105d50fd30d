#include "dashboard/DashboardMessages.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

namespace zelvix::DashboardMessages {

QString fileAmount(std::int64_t bytes)
{
    return ByteSizes::text(bytes, platform::ByteCountStyle::file);
}

QString memoryAmount(std::int64_t bytes)
{
    return ByteSizes::text(bytes, platform::ByteCountStyle::memory);
}

QString freedBytes(LocalizedKey success, LocalizedKey nothingFound, std::int64_t bytes)
{
    return bytes >= 1 ? t(success, fileAmount(bytes)) : t(nothingFound);
}

QString freedBytesAndCount(LocalizedKey success, LocalizedKey nothingFound, const CleanupResult& result)
{
    return result.count >= 1 ? t(success, fileAmount(result.freedBytes)) : t(nothingFound);
}

QString removedCount(LocalizedKey success, LocalizedKey nothingFound, ItemCount count)
{
    return count >= 1 ? t(success, std::int64_t(count)) : t(nothingFound);
}

QString trashEmptyProgress(std::int64_t handled, std::int64_t total, std::int64_t freedBytes)
{
    return t(LocalizedKey::diskScanDeleteProgress, handled, total, fileAmount(freedBytes));
}

QString vacuumMail(const CleanupResult& result)
{
    return result.count >= 1 ? t(LocalizedKey::actionVacuumMailSuccess, fileAmount(result.freedBytes))
                             : t(LocalizedKey::actionVacuumMailAlreadyOptimized);
}

QString simulatorsReset(std::int64_t bytes)
{
    return t(LocalizedKey::resultSimulatorsReset, fileAmount(bytes));
}

QString homebrewCleaned(std::int64_t bytes)
{
    return t(LocalizedKey::resultHomebrewCleaned, fileAmount(bytes));
}

QString packageManagerCachesCleaned(std::int64_t bytes)
{
    return t(LocalizedKey::resultPackageManagersCleaned, fileAmount(bytes));
}

QString purgeResult(const MemoryOptimizationResult& result)
{
    if (result.freedBytes < 1)
        return t(LocalizedKey::resultMemoryFreed);
    QString text = t(LocalizedKey::resultFreedAmount, memoryAmount(result.freedBytes));
    if (result.fileCacheReclaimedBytes > cacheSuffixThresholdBytes)
        text += QLatin1Char(' ') +
                t(LocalizedKey::resultFreedFileCache, memoryAmount(result.fileCacheReclaimedBytes));
    return text;
}

QString freedMemory(std::int64_t bytes)
{
    return t(LocalizedKey::resultFreedAmount, memoryAmount(bytes));
}

} // namespace zelvix::DashboardMessages
