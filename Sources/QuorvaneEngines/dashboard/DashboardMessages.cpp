/*
 * Turns the results of cleanup actions into localized sentences. Amounts go through fileAmount()
 * or memoryAmount(), which differ only in the byte-count style, and the helpers taking two keys
 * choose between a success and a nothing-found text.
 */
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
    // Zero and negative amounts both give the nothing-found text.
    return bytes >= 1 ? t(success, fileAmount(bytes)) : t(nothingFound);
}

QString freedBytesAndCount(LocalizedKey success, LocalizedKey nothingFound, const CleanupResult& result)
{
    // The count decides here, not the bytes: one item that freed 0 bytes still reports success,
    // with a zero amount.
    return result.count >= 1 ? t(success, fileAmount(result.freedBytes)) : t(nothingFound);
}

QString removedCount(LocalizedKey success, LocalizedKey nothingFound, ItemCount count)
{
    return count >= 1 ? t(success, std::int64_t(count)) : t(nothingFound);
}

QString trashEmptyProgress(std::int64_t handled, std::int64_t total, std::int64_t freedBytes)
{
    return t("diskScanDeleteProgress"_key, handled, total, fileAmount(freedBytes));
}

QString vacuumMail(const CleanupResult& result)
{
    return result.count >= 1 ? t("actionVacuumMailSuccess"_key, fileAmount(result.freedBytes))
                             : t("actionVacuumMailAlreadyOptimized"_key);
}

QString simulatorsReset(std::int64_t bytes)
{
    return t("resultSimulatorsReset"_key, fileAmount(bytes));
}

QString homebrewCleaned(std::int64_t bytes)
{
    return t("resultHomebrewCleaned"_key, fileAmount(bytes));
}

QString packageManagerCachesCleaned(std::int64_t bytes)
{
    return t("resultPackageManagersCleaned"_key, fileAmount(bytes));
}

QString purgeResult(const MemoryOptimizationResult& result)
{
    // Below one byte the message names no amount, and the file cache part is left out as well.
    if (result.freedBytes < 1)
        return t("resultMemoryFreed"_key);
    QString text = t("resultFreedAmount"_key, memoryAmount(result.freedBytes));
    // Strictly greater, so an amount equal to the threshold adds no second sentence.
    if (result.fileCacheReclaimedBytes > cacheSuffixThresholdBytes)
        text += QLatin1Char(' ') +
                t("resultFreedFileCache"_key, memoryAmount(result.fileCacheReclaimedBytes));
    return text;
}

QString freedMemory(std::int64_t bytes)
{
    return t("resultFreedAmount"_key, memoryAmount(bytes));
}

} // namespace zelvix::DashboardMessages
