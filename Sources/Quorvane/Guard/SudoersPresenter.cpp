/*
 * Lists sudoers problems, or leaves the section at its defaults when the report is missing or
 * compliant.
 */
#include "SudoersPresenter.h"

namespace zelvix::SudoersPresenter {

SudoersSectionContent content(const std::optional<SudoersIntegrityReport>& report)
{
    SudoersSectionContent c;
    if (!report || report->isCompliant())
        return c;
    c.showsCompliantCard = false;
    for (const SudoersThreatItem& threat : report->sudoersThreats)
        c.rows.append({threat.issueType, threat.details});
    // Helpers fill in only when no sudoers threat explains the non-compliance. Two reasons "a" and
    // "b" are drawn as "a; b".
    if (report->sudoersThreats.isEmpty()) {
        for (const PrivilegedHelperItem& helper : report->privilegedHelpers) {
            if (helper.isSuspicious)
                c.rows.append({helper.name, helper.reasons.join(QStringLiteral("; "))});
        }
    }
    return c;
}

} // namespace zelvix::SudoersPresenter
