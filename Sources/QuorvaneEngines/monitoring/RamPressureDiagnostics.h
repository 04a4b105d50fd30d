#pragma once

#include "monitoring/CategorizedMemoryUsage.h"

#include <QStringList>

#include <vector>

namespace zelvix {

/// A memory-pressure diagnosis: a 0–100 score, its grade, the four categories (in the
/// order developerAndAI, userApps, backgroundDaemons, systemCore), the swap figures passed
/// in and one or two recommendations. Texts are fixed Polish texts.
struct RamPressureDiagnostics
{
    int pressureScore = 0;
    QString statusGrade;
    std::vector<CategorizedMemoryUsage> categorizedUsages;
    std::uint64_t swapUsedBytes = 0;
    std::uint64_t swapTotalBytes = 0;
    QStringList recommendations;

    friend bool operator==(const RamPressureDiagnostics&, const RamPressureDiagnostics&) = default;
};

} // namespace zelvix
