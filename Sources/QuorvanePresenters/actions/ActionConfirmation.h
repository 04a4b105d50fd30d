#pragma once

#include "actions/ActionConfirmationSubject.h"
#include "actions/SmartDiskAlertBanner.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix {

/// The question asked, inside the window, before an action that cannot be undone: emptying
/// the Trash (the maintenance row and the low-disk banner's "Opróżnij"), pruning Docker's
/// data, erasing the simulators and purging the local snapshots. It names what goes and,
/// for the Trash, how much. Every other action runs on one tap.
class ActionConfirmation
{
public:
    /// What would be deleted for good.
    using Subject = ActionConfirmationSubjects::Subject;

    /// The dialog's texts, in the current language.
    struct Texts
    {
        QString title;
        QString message;
        QString confirmTitle;
        QString cancelTitle;

        friend bool operator==(const Texts&, const Texts&) = default;
    };

    /// The subject of a maintenance row's job, by the row's action key; none for a job that
    /// runs at once.
    static std::optional<Subject> subjectOfAction(const QString& actionKey);
    /// The subject of the low-disk banner's action; none for one that deletes nothing.
    static std::optional<Subject> subjectOfBannerAction(SmartDiskAlertBanner::Action action);

    /// The texts for `subject`. `trashBytes`, the Trash's measured size, is named in the
    /// message when known and above zero.
    static Texts texts(Subject subject, std::optional<std::int64_t> trashBytes = std::nullopt);

    static QString rawValue(Subject subject);
    static std::optional<Subject> fromRawValue(const QString& rawValue);
};

} // namespace zelvix
