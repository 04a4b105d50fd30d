#pragma once

#include "texts/LocalizedKey.h"
#include "shared/HostAvailability.h"
#include "maintenance/RestartableService.h"
#include "design/Tint.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

/// The "Maintenance" block of the dashboard and the tools tab: 26 one-tap jobs of the
/// dashboard state, three restart buttons and the last job's result line.
class ActionsSection
{
public:
    /// One row of the list.
    struct Entry
    {
        /// System symbol name.
        QString icon;
        /// The icon's tint.
        Tint tint;
        /// The row's title in the current language.
        LocalizedKey title;
        /// The dashboard state's action key that marks the job as running.
        QString key;
        /// The dashboard state's operation the row calls.
        QString operation;
        /// The operation's one argument, where it takes one (the volume to re-index).
        std::optional<QString> argument;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    /// The 26 rows in display order (the diagnostic reports are shown twelfth although
    /// their key is declared eighth; the restart key has no row).
    static const std::vector<Entry>& actions();
    /// What a row's job needs of the machine beyond the user's files; nothing for the jobs
    /// that work on any system.
    static std::optional<HostFacility> facilityOf(const QString& key);
    /// The rows whose job can run on a machine with `availability`, in display order.
    static std::vector<Entry> shownActions(const HostAvailability& availability);
    /// The restart buttons, one per service in declaration order, titled with its raw value
    /// in every language.
    static std::vector<RestartableService> restartButtons();
    /// The restart buttons of the services that run on a machine with `availability`.
    static std::vector<RestartableService> restartButtons(const HostAvailability& availability);
    /// The one line naming what the section hides on a machine with `availability`: the
    /// hidden rows' titles, then the hidden services' names, and "not available on this
    /// system" ("Reindex Spotlight, Finder: not available on this system"); empty when
    /// nothing is hidden.
    static QString unavailableLine(const HostAvailability& availability);
    /// The key the restart buttons share.
    static QString restartKey() { return QStringLiteral("restart"); }

    /// The result line's symbol: "exclamationmark.triangle.fill" after a failure,
    /// "checkmark.circle.fill" otherwise.
    static QString resultSymbol(bool lastActionWasError);
    /// The result line's tint: red after a failure, green otherwise.
    static Tint resultTint(bool lastActionWasError);
};

} // namespace zelvix
