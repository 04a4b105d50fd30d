/*
 * Turns the last ransomware audit, if there is one, into either threat rows or the clean card, so
 * that a result never fills both.
 */
#include "guard/RansomwarePresenter.h"

#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "texts/Text.h"

namespace zelvix::RansomwarePresenter {

RansomwareSectionContent content(const std::optional<RansomwareAuditResult>& result)
{
    RansomwareSectionContent c;
    // The result's own verdict picks the branch, not the length of threats. Returning early leaves
    // scannedText unset, so its clean wording cannot appear beside the rows.
    if (result && result->isRansomwareDetected()) {
        for (const RansomwareThreatItem& threat : result->threats)
            c.rows.append({threat.fileName, GuardKindNames::of(threat.indicatorType),
                           GuardKitTexts::worded(threat.details)});
        c.showsCleanCard = false;
        return c;
    }
    // One noun form for every count ("Przeanalizowano 1 plików"), as the design fixes it.
    if (result)
        c.scannedText = t("guardRansomwareScanned"_key, result->scannedFilesCount);
    return c;
}

} // namespace zelvix::RansomwarePresenter
