#pragma once

#include "GuardSentence.h"

#include "BaselineDiffReport.h"
#include "CodeSignStatus.h"
#include "DylibThreatCategory.h"
#include "FindingCategory.h"
#include "GuardAuditText.h"
#include "HardeningCategory.h"
#include "HardwareSpyReport.h"
#include "TCCPermissionCategory.h"
#include "ThreatSeverity.h"

#include <QString>

#include <functional>

namespace zelvix {

/// How an audit report words what it writes: its fixed texts, the engine's kinds, the
/// sentences the engine stored in its records (finding titles, check names, threat details)
/// and the baseline comparison. The default is the engine's own Polish, byte for byte; the
/// application hands a wording in the interface language.
struct GuardAuditWording
{
    std::function<QString(GuardAuditText)> text = GuardAuditTexts::polish;
    /// A sentence the engine keeps as its kind and values, as the report shows it.
    std::function<QString(const GuardSentence&)> sentence = [](const GuardSentence& stored) {
        return stored.polish();
    };
    std::function<QString(ThreatSeverity)> severity = ThreatSeverities::displayName;
    std::function<QString(TCCPermissionCategory)> permission = TCCPermissionCategories::displayName;
    std::function<QString(CodeSignStatus)> signature = CodeSignStatuses::displayName;
    std::function<QString(FindingCategory)> category = FindingCategories::displayName;
    std::function<QString(DylibThreatCategory)> libraryThreat = DylibThreatCategories::rawValue;
    std::function<QString(HardwareDeviceType)> device = HardwareDeviceTypes::displayName;
    std::function<QString(HardeningCategory)> hardeningCategory = HardeningCategories::rawValue;
    std::function<QString(const BaselineDiffReport&)> baselineSummary = [](const BaselineDiffReport& report) {
        return report.summary();
    };

    /// The text `which` with its placeholders filled by `values` in order.
    QString operator()(GuardAuditText which, const QStringList& values = {}) const;
};

} // namespace zelvix
