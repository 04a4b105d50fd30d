#pragma once

#include "cleanup/KnownFolderRow.h"
#include "texts/LocalizedKey.h"

#include <QString>

#include <array>
#include <span>

namespace zelvix {

/// What the scan delivers for each of its seventeen categories, in delivery order.
struct JunkCategoryInfo
{
    const char* id;
    LocalizedKey titleKey;
    LocalizedKey subtitleKey;
    const char* icon;
    bool selectedByDefault;
};

/// The junk scan's fixed tables. The space-hog zones have tables of their own
/// (`DiskHogTables`): rows, labels and thresholds differ.
namespace JunkTables {

inline constexpr int categoryCount = 17;
/// The seventeen categories; index 1 is element 0.
std::span<const JunkCategoryInfo> categories();

std::span<const KnownFolderRow> containerRows();
std::span<const KnownFolderRow> webRows();
/// The messengers' own message stores (Telegram's group container, Signal's data folder)
/// are not listed: removing them loses the user's messages, not a cache.
std::span<const KnownFolderRow> mediaRows();
std::span<const KnownFolderRow> developerRows();
std::span<const KnownFolderKeyRow> cloudCacheRows();

} // namespace JunkTables

} // namespace zelvix
