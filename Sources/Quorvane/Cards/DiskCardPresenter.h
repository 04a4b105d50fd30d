#pragma once

#include "monitoring/DiskStats.h"
#include "design/Tint.h"
#include "UsageCardContent.h"

#include <QString>

#include <optional>

namespace zelvix {

/// What the disk card shows (its ring is 0 also with a total below 1).
using DiskCardContent = UsageCardContent;

/// The disk card's rules: free and used shares, colour by threshold, texts.
namespace DiskCardPresenter {

/// available ÷ total when a sample with a total of at least 1 exists.
std::optional<double> freeShare(const std::optional<DiskStats>& stats);
/// 1 − the free share, or 0 when there is none.
double usedShare(const std::optional<DiskStats>& stats);
/// Orange when a free share exists and is below 0.15; else the accent.
Tint accent(const std::optional<DiskStats>& stats);
/// "Available: %@" with the available bytes in the file style.
QString availableText(const DiskStats& stats);
DiskCardContent content(const std::optional<DiskStats>& stats);

} // namespace DiskCardPresenter

} // namespace zelvix
