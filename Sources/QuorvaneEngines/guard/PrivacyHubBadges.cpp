/*
 * Turns signature verdicts and severities into what the hub draws; one trust check picks both
 * colour and seal, so the two cannot disagree.
 */
#include "guard/PrivacyHubBadges.h"
#include "guard-texts/GuardKindNames.h"

namespace zelvix::PrivacyHubBadges {

SignatureLabel signatureLabel(CodeSignStatus status)
{
    const bool trusted = CodeSignStatuses::isTrusted(status);
    return {GuardKindNames::of(status), trusted ? Tint::green : Tint::orange,
            trusted ? QStringLiteral("checkmark.seal") : QStringLiteral("exclamationmark.seal")};
}

SeverityBadge severityBadge(ThreatSeverity severity)
{
    return {GuardKindNames::of(severity), Tint::red};
}

} // namespace zelvix::PrivacyHubBadges
