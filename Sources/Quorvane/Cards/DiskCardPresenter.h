#pragma once

#include "DiskStats.h"
#include "Tint.h"

#include <QString>

#include <optional>

namespace zelvix {

/// What the disk card shows.
struct DiskCardContent
{
    Tint accent = Tint::accent;
    /// Used share u, 0 to 1 (0 without a sample or with a total below 1).
    double ringValue = 0;
    QString ringLabel;
    bool hasStats = false;
    /// u × 100, the counting number's target.
    double usedPercent = 0;
    /// "Available: 120.5 GB"; empty without a sample.
    QString availableText;

    friend bool operator==(const DiskCardContent&, const DiskCardContent&) = default;
};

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
