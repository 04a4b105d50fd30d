#pragma once

#include "Tint.h"

#include <QString>

namespace zelvix {

/// What a usage card (memory, disk) shows for one sample: a ring of the used share and
/// the available amount.
struct UsageCardContent
{
    Tint accent = Tint::accent;
    /// Used share u, 0 to 1 (0 without a usable sample).
    double ringValue = 0;
    QString ringLabel;
    bool hasStats = false;
    /// u × 100, the counting number's target.
    double usedPercent = 0;
    /// "Available: 5.2 GB"; empty without a sample.
    QString availableText;

    friend bool operator==(const UsageCardContent&, const UsageCardContent&) = default;
};

} // namespace zelvix
