#pragma once

#include "maintenance/CleanupResult.h"
#include "texts/LocalizedKey.h"
#include "monitoring/MemoryOptimizationResult.h"

#include <QString>

#include <cstdint>

namespace zelvix {

/// The result texts of the dashboard's maintenance actions and memory purge, in the
/// interface language of the moment. Amounts use the shared byte-count formatter.
/// Any thread.
namespace DashboardMessages {

/// File-style amount ("1.5 MB").
QString fileAmount(std::int64_t bytes);
/// Memory-style amount.
QString memoryAmount(std::int64_t bytes);

/// `success` with the amount when at least 1 byte was freed, else `nothingFound`.
QString freedBytes(LocalizedKey success, LocalizedKey nothingFound, std::int64_t bytes);
/// `success` with the amount of the freed bytes when at least one item was removed (a run
/// that removed items of zero bytes shows a zero amount), else `nothingFound`.
QString freedBytesAndCount(LocalizedKey success, LocalizedKey nothingFound, const CleanupResult& result);
/// `success` with the count when at least one item was removed, else `nothingFound`.
QString removedCount(LocalizedKey success, LocalizedKey nothingFound, ItemCount count);

/// How far an emptying of the Trash is, as the junk deletion says it ("Deleted 120 of 20,000
/// · freed 3 MB"): items handled, of how many, and the bytes that left so far.
QString trashEmptyProgress(std::int64_t handled, std::int64_t total, std::int64_t freedBytes);

/// The Mail compaction: the keyed text with the amount, or the fixed Polish text when no
/// database was processed.
QString vacuumMail(const CleanupResult& result);
/// The fixed Polish texts followed by the amount, also for nothing freed.
QString simulatorsReset(std::int64_t bytes);
QString homebrewCleaned(std::int64_t bytes);
QString packageManagerCachesCleaned(std::int64_t bytes);

/// "Memory freed." below 1 byte; otherwise "Freed <amount>", followed by
/// " (<file-cache amount> cache)", in the interface language, when more than 30 MiB of file
/// cache was freed.
QString purgeResult(const MemoryOptimizationResult& result);
/// "Freed <amount>", shown for a while after a purge.
QString freedMemory(std::int64_t bytes);

/// More file cache than this freed adds the cache suffix to the purge text.
inline constexpr std::int64_t cacheSuffixThresholdBytes = 31'457'280;

} // namespace DashboardMessages

} // namespace zelvix
