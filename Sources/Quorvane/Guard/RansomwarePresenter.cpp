/*
 * Chooses between two outcomes for the ransomware section: threat rows when something was
 * detected, otherwise the clean card with a count of scanned files.
 */
#include "RansomwarePresenter.h"

#include "NumberFormat.h"

namespace zelvix::RansomwarePresenter {

RansomwareSectionContent content(const std::optional<RansomwareAuditResult>& result)
{
    RansomwareSectionContent c;
    if (result && result->isRansomwareDetected()) {
        for (const RansomwareThreatItem& threat : result->threats)
            c.rows.append(
                {threat.fileName, RansomwareIndicatorTypes::rawValue(threat.indicatorType), threat.details});
        c.showsCleanCard = false;
        return c;
    }
    // One noun form for every count ("Przeanalizowano 1 plików"), as the design fixes it.
    if (result)
        c.scannedText = QStringLiteral("Przeanalizowano ") +
                        platform::NumberFormat::integer(result->scannedFilesCount) +
                        QStringLiteral(" plików w katalogach użytkownika. Wszystkie bezpieczne.");
    return c;
}

} // namespace zelvix::RansomwarePresenter
