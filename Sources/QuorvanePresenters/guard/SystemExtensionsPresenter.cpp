/*
 * Turns the last extensions report into rows, one per item and in the report's order. rows()
 * handles the optional report and row() words a single item, combining its kind, its suspicion and
 * its signature.
 */
#include "guard/SystemExtensionsPresenter.h"

#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"

namespace zelvix::SystemExtensionsPresenter {

QList<SystemExtensionRow> rows(const std::optional<SystemExtensionsAuditReport>& report)
{
    QList<SystemExtensionRow> list;
    // No report and a report without items both give an empty list, so the caller cannot tell them
    // apart from the result.
    if (report) {
        for (const SystemExtensionItem& item : report->items)
            list.append(row(item));
    }
    return list;
}

SystemExtensionRow row(const SystemExtensionItem& item)
{
    SystemExtensionRow r;
    r.isSuspicious = item.isSuspicious;
    // The symbol follows the kind alone; suspicion shows in the tint, so a suspicious kernel
    // extension keeps "cpu.fill" and turns orange.
    r.icon = item.kind == SystemExtensionKind::kernelExtension ? QStringLiteral("cpu.fill")
                                                               : QStringLiteral("puzzlepiece.extension.fill");
    r.suspicionTint = item.isSuspicious ? Tint::orange : Tint::accent;
    r.name = item.name;
    r.kindLabel = GuardKindNames::of(item.kind);
    r.bundleIdentifier = item.bundleIdentifier;
    for (const GuardSentence& reason : item.suspiciousReasons)
        r.reasonLines.append(QStringLiteral("• ") + GuardKitTexts::worded(reason));
    r.signature = PrivacyHubBadges::signatureLabel(item.codeSigning.status);
    return r;
}

} // namespace zelvix::SystemExtensionsPresenter
