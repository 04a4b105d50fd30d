#include "SafetyError.h"

#include "GuardSentence.h"

namespace zelvix {

SafetyError::SafetyError(Kind kind, GuardSentence sentence, QString path, QString resolved, int count)
    : GuardSentenceError(std::move(sentence)), m_kind(kind), m_path(std::move(path)),
      m_resolved(std::move(resolved)), m_count(count)
{
}

SafetyError SafetyError::sipProtectedPath(const QString& path)
{
    return SafetyError(Kind::sipProtectedPath,
                       GuardSentence::of(GuardPhraseKind::refusalProtectedBySIP, {path}), path);
}

SafetyError SafetyError::systemProtectedPath(const QString& path)
{
    return SafetyError(Kind::systemProtectedPath,
                       GuardSentence::of(GuardPhraseKind::refusalSystemResource, {path}), path);
}

SafetyError SafetyError::symlinkTraversalDetected(const QString& original, const QString& resolved)
{
    return SafetyError(Kind::symlinkTraversalDetected,
                       GuardSentence::of(GuardPhraseKind::refusalSymlinkTraversal, {original, resolved}),
                       original, resolved);
}

SafetyError SafetyError::invalidPath(const QString& path)
{
    return SafetyError(
        Kind::invalidPath,
        GuardSentence::withValues(GuardPhraseKind::refusalInvalidPath, {GuardSentence::plain(path)}), path);
}

SafetyError SafetyError::invalidPath(const GuardSentence& why)
{
    return SafetyError(Kind::invalidPath,
                       GuardSentence::withValues(GuardPhraseKind::refusalInvalidPath, {why}), why.polish());
}

SafetyError SafetyError::excessiveBatchCount(int count)
{
    return SafetyError(Kind::excessiveBatchCount,
                       GuardSentence::of(GuardPhraseKind::refusalTooManyFiles, {QString::number(count)}), {},
                       {}, count);
}

SafetyError SafetyError::operatingSystemPath(const QString& path)
{
    return SafetyError(Kind::operatingSystemPath,
                       GuardSentence::of(GuardPhraseKind::refusalOperatingSystemPath, {path}), path);
}

SafetyError SafetyError::protectedFolder(const QString& path)
{
    return SafetyError(Kind::protectedFolder,
                       GuardSentence::of(GuardPhraseKind::refusalProtectedFolder, {path}), path);
}

SafetyError SafetyError::applicationDataPath(const QString& path)
{
    return SafetyError(Kind::applicationDataPath,
                       GuardSentence::of(GuardPhraseKind::refusalApplicationData, {path}), path);
}

SafetyError SafetyError::otherUsersItem(const QString& path)
{
    return SafetyError(Kind::otherUsersItem,
                       GuardSentence::of(GuardPhraseKind::refusalOtherUsersItem, {path}), path);
}

SafetyError SafetyError::persistenceDestination(const QString& path)
{
    return SafetyError(Kind::persistenceDestination,
                       GuardSentence::of(GuardPhraseKind::refusalStartupDestination, {path}), path);
}

} // namespace zelvix
