#pragma once

#include "TimeMachineCandidate.h"
#include "TimeMachineRow.h"

#include <QString>

namespace zelvix {

/// What the Time Machine exclusions panel shows, in the interface language.
namespace TimeMachineExclusionPresenter {

/// The message after a toggle of a folder that was (`wasExcluded`) or was not left out.
QString toggleMessage(bool wasExcluded, bool succeeded);
/// "Wykluczony" for a folder left out, else "Wyklucz".
QString toggleLabel(bool isExcluded);

/// The category in the interface language.
QString categoryLabel(TimeMachineCategory category);
/// The candidate table's folder name in the interface language; a name that is a product's own
/// ("Homebrew Cache") as it is.
QString shownName(const QString& name);

/// One row as QML reads it.
TimeMachineRow row(const TimeMachineCandidate& candidate);

} // namespace TimeMachineExclusionPresenter

} // namespace zelvix
