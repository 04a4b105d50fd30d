#include "SafetyError.h"

#include "GuardPhrase.h"

namespace zelvix {

SafetyError::SafetyError(Kind kind, QString description, QString path, QString resolved, int count)
    : UserFacingError(std::move(description)), m_kind(kind), m_path(std::move(path)),
      m_resolved(std::move(resolved)), m_count(count)
{
}

SafetyError SafetyError::sipProtectedPath(const QString& path)
{
    return SafetyError(Kind::sipProtectedPath,
                       GuardPhrases::text(GuardPhraseKind::refusalProtectedBySIP, {path}), path);
}

SafetyError SafetyError::systemProtectedPath(const QString& path)
{
    return SafetyError(Kind::systemProtectedPath,
                       GuardPhrases::text(GuardPhraseKind::refusalSystemResource, {path}), path);
}

SafetyError SafetyError::symlinkTraversalDetected(const QString& original, const QString& resolved)
{
    return SafetyError(Kind::symlinkTraversalDetected,
                       GuardPhrases::text(GuardPhraseKind::refusalSymlinkTraversal, {original, resolved}),
                       original, resolved);
}

SafetyError SafetyError::invalidPath(const QString& path)
{
    return SafetyError(Kind::invalidPath, GuardPhrases::text(GuardPhraseKind::refusalInvalidPath, {path}),
                       path);
}

SafetyError SafetyError::excessiveBatchCount(int count)
{
    return SafetyError(Kind::excessiveBatchCount,
                       GuardPhrases::text(GuardPhraseKind::refusalTooManyFiles, {QString::number(count)}), {},
                       {}, count);
}

SafetyError SafetyError::operatingSystemPath(const QString& path)
{
    return SafetyError(Kind::operatingSystemPath,
                       GuardPhrases::text(GuardPhraseKind::refusalOperatingSystemPath, {path}), path);
}

SafetyError SafetyError::protectedFolder(const QString& path)
{
    return SafetyError(Kind::protectedFolder,
                       GuardPhrases::text(GuardPhraseKind::refusalProtectedFolder, {path}), path);
}

SafetyError SafetyError::applicationDataPath(const QString& path)
{
    return SafetyError(Kind::applicationDataPath,
                       GuardPhrases::text(GuardPhraseKind::refusalApplicationData, {path}), path);
}

SafetyError SafetyError::otherUsersItem(const QString& path)
{
    return SafetyError(Kind::otherUsersItem,
                       GuardPhrases::text(GuardPhraseKind::refusalOtherUsersItem, {path}), path);
}

SafetyError SafetyError::persistenceDestination(const QString& path)
{
    return SafetyError(Kind::persistenceDestination,
                       GuardPhrases::text(GuardPhraseKind::refusalStartupDestination, {path}), path);
}

} // namespace zelvix
