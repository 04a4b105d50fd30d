#pragma once

#include "SudoersIntegrityReport.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// One problem row of the sudoers section: a rule file's problem, or a suspicious privileged
/// helper when the rule files have none.
struct SudoersThreatRow
{
    /// The problem's short name, or the helper's name.
    QString issue;
    /// The problem's details, or the helper's reasons joined by "; ".
    QString details;

    friend bool operator==(const SudoersThreatRow&, const SudoersThreatRow&) = default;
};

/// What the sudoers and privileged helpers section shows.
struct SudoersSectionContent
{
    QList<SudoersThreatRow> rows;
    /// Before any report and for a compliant one; never for a report that is not compliant.
    bool showsCompliantCard = true;
};

/// The sudoers and privileged helpers section of the Guard privacy hub. A report can fail
/// through its privileged helpers alone; its suspicious helpers then take the rows, so such a
/// report never reads as safe nor shows an empty section.
namespace SudoersPresenter {

SudoersSectionContent content(const std::optional<SudoersIntegrityReport>& report);

} // namespace SudoersPresenter

} // namespace zelvix
