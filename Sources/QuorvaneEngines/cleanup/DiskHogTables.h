#pragma once

#include "cleanup/KnownFolderRow.h"

#include <span>

namespace zelvix {

/// The space-hog zones' tables of known places. They differ from the junk scan's tables in
/// rows, labels and thresholds, so they are kept apart.
namespace DiskHogTables {

std::span<const KnownFolderRow> browserRows();
std::span<const KnownFolderRow> containerRows();
std::span<const KnownFolderRow> developerRows();
/// Without the messengers' own message stores (Telegram, Signal, WhatsApp): removing them
/// loses the user's messages, not a cache.
std::span<const KnownFolderRow> mediaRows();

} // namespace DiskHogTables

} // namespace zelvix
