/*
 * Turns the sudoers report into problem rows, or keeps the compliant card when there is no report
 * or nothing failed.
 */
#include "guard/SudoersPresenter.h"

#include "guard-texts/GuardKitTexts.h"

namespace zelvix::SudoersPresenter {

SudoersSectionContent content(const std::optional<SudoersIntegrityReport>& report)
{
    SudoersSectionContent c;
    if (!report || report->isCompliant())
        return c;
    c.showsCompliantCard = false;
    for (const SudoersThreatItem& threat : report->sudoersThreats)
        c.rows.append({GuardKitTexts::worded(threat.issueType), GuardKitTexts::worded(threat.details)});
    // Helpers are a fallback: a single rule problem keeps them out of the rows. Helpers that are
    // not suspicious are skipped.
    if (report->sudoersThreats.isEmpty()) {
        for (const PrivilegedHelperItem& helper : report->privilegedHelpers) {
            if (helper.isSuspicious)
                c.rows.append({helper.name, GuardKitTexts::worded(helper.reasons).join(QStringLiteral("; "))});
        }
    }
    return c;
}

} // namespace zelvix::SudoersPresenter
