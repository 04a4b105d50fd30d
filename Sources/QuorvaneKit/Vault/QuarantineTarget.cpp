#include "QuarantineTarget.h"

#include <QRegularExpression>

namespace zelvix {

QuarantineTarget QuarantineTarget::atUrl(const QUrl& url)
{
    return QuarantineTarget{.path = platform::NativePath::fromLocalFileUrl(url).value_or(platform::NativePath())};
}

QuarantineTarget QuarantineTarget::of(const GuardFinding& finding)
{
    QuarantineTarget target = atUrl(finding.targetURL);
    if (!finding.targetPath.isEmpty())
        target.path = finding.targetPath;
    // Size and digest describe the file only where the scan read it (a finding of a read file
    // carries its identity); elsewhere they are placeholders.
    if (finding.targetIdentity) {
        target.identity = finding.targetIdentity;
        target.sizeBytes = finding.evidence.fileSize;
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
        if (hex.match(finding.evidence.sha256).hasMatch())
            target.sha256 = finding.evidence.sha256;
    }
    return target;
}

} // namespace zelvix
