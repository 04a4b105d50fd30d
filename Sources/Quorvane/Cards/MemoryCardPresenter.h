#pragma once

#include "monitoring/MemoryStats.h"
#include "design/Tint.h"
#include "UsageCardContent.h"

#include <QString>

#include <optional>

namespace zelvix {

/// What the memory card shows for one sample.
using MemoryCardContent = UsageCardContent;

/// The memory card's rules: used share, colour by threshold, ring label and texts.
namespace MemoryCardPresenter {

/// u = 1 − available ÷ total; 1 when the total is 0; 0 without a sample.
double usedShare(const std::optional<MemoryStats>& stats);
/// Accent without a sample; red when the total is 0 or u > 0.92; orange when u > 0.8;
/// else accent (both limits strict).
Tint accent(const std::optional<MemoryStats>& stats);
/// The integer part of u × 100 and "%" ("0%" without a sample).
QString ringLabel(const std::optional<MemoryStats>& stats);
/// "Available: %@" with the available bytes in the memory style.
QString availableText(const MemoryStats& stats);
MemoryCardContent content(const std::optional<MemoryStats>& stats);

} // namespace MemoryCardPresenter

} // namespace zelvix
