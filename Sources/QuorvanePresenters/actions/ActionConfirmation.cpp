#include "actions/ActionConfirmation.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

namespace zelvix {

std::optional<ActionConfirmation::Subject> ActionConfirmation::subjectOfAction(const QString& actionKey)
{
    if (actionKey == QLatin1String("emptyTrash"))
        return Subject::trash;
    if (actionKey == QLatin1String("pruneDocker"))
        return Subject::dockerData;
    if (actionKey == QLatin1String("resetSimulators"))
        return Subject::simulators;
    if (actionKey == QLatin1String("purgeLocalTimeMachineSnapshots"))
        return Subject::localSnapshots;
    return std::nullopt;
}

std::optional<ActionConfirmation::Subject>
ActionConfirmation::subjectOfBannerAction(SmartDiskAlertBanner::Action action)
{
    if (action == SmartDiskAlertBanner::Action::emptyTrash)
        return Subject::trash;
    return std::nullopt;
}

ActionConfirmation::Texts ActionConfirmation::texts(Subject subject, std::optional<std::int64_t> trashBytes)
{
    const QString cancel = t("confirmationCancel"_key);
    switch (subject) {
    case Subject::trash: {
        const QString message =
            trashBytes && *trashBytes > 0
                ? t("emptyTrashConfirmSizedMessage"_key,
                    ByteSizes::text(*trashBytes, platform::ByteCountStyle::file))
                : t("emptyTrashConfirmMessage"_key);
        return {t("emptyTrashConfirmTitle"_key), message, t("actionEmptyTrash"_key), cancel};
    }
    case Subject::dockerData:
        return {t("pruneDockerConfirmTitle"_key), t("pruneDockerConfirmMessage"_key),
                t("pruneDockerConfirmAction"_key), cancel};
    case Subject::simulators:
        return {t("resetSimulatorsConfirmTitle"_key), t("resetSimulatorsConfirmMessage"_key),
                t("resetSimulatorsConfirmAction"_key), cancel};
    case Subject::localSnapshots:
        return {t("purgeSnapshotsConfirmTitle"_key), t("purgeSnapshotsConfirmMessage"_key),
                t("purgeSnapshotsConfirmAction"_key), cancel};
    }
    return {};
}

QString ActionConfirmation::rawValue(Subject subject)
{
    switch (subject) {
    case Subject::trash:
        return QStringLiteral("trash");
    case Subject::dockerData:
        return QStringLiteral("dockerData");
    case Subject::simulators:
        return QStringLiteral("simulators");
    case Subject::localSnapshots:
        return QStringLiteral("localSnapshots");
    }
    return {};
}

std::optional<ActionConfirmation::Subject> ActionConfirmation::fromRawValue(const QString& rawValue)
{
    for (Subject subject : ActionConfirmationSubjects::allCases) {
        if (ActionConfirmation::rawValue(subject) == rawValue)
            return subject;
    }
    return std::nullopt;
}

} // namespace zelvix
