#include "ExecutableInspection.h"

#include <algorithm>

namespace zelvix::ExecutableInspection {

RangeReader overBytes(QByteArrayView data)
{
    return [data](std::uint64_t offset, std::uint64_t length) {
        if (offset >= std::uint64_t(data.size()))
            return QByteArray();
        const std::uint64_t available = std::min<std::uint64_t>(length, std::uint64_t(data.size()) - offset);
        return QByteArray::fromRawData(data.data() + offset, qsizetype(available));
    };
}

std::optional<QString> strictUtf8UpToZero(QByteArrayView bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes = bytes.first(zero);
    if (!bytes.isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

QList<GuardSentence> reasons(const std::optional<QString>& packerName, bool writableAndExecutable,
                             const QStringList& suspiciousRunPaths, GuardPhraseKind runPathReason)
{
    QList<GuardSentence> sentences;
    if (packerName)
        sentences.append(GuardSentence::of(GuardPhraseKind::reasonPackedExecutable, {*packerName}));
    if (writableAndExecutable)
        sentences.append(GuardSentence::of(GuardPhraseKind::reasonWXSegment));
    if (!suspiciousRunPaths.isEmpty())
        sentences.append(GuardSentence::of(runPathReason, {suspiciousRunPaths.join(QStringLiteral(", "))}));
    return sentences;
}

} // namespace zelvix::ExecutableInspection
