/*
 * Maps a signature status and a threat severity to badge texts and tints.
 */
#include "PrivacyHubBadges.h"

namespace zelvix::PrivacyHubBadges {

SignatureLabel signatureLabel(CodeSignStatus status)
{
    // One trust check decides both tint and symbol, keeping them in step.
    const bool trusted = CodeSignStatuses::isTrusted(status);
    return {CodeSignStatuses::displayName(status), trusted ? Tint::green : Tint::orange,
            trusted ? QStringLiteral("checkmark.seal") : QStringLiteral("exclamationmark.seal")};
}

SeverityBadge severityBadge(ThreatSeverity severity)
{
    // Red for every severity; only the text differs.
    return {ThreatSeverities::displayName(severity), Tint::red};
}

} // namespace zelvix::PrivacyHubBadges
