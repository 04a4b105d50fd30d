#pragma once

#include "TimeMachineCandidate.h"
#include "TimeMachineRow.h"

#include <QString>

namespace zelvix {

/// What the Time Machine exclusions panel shows, as fixed Polish texts.
namespace TimeMachineExclusionPresenter {

/// The message after a toggle of a folder that was (`wasExcluded`) or was not left out.
QString toggleMessage(bool wasExcluded, bool succeeded);
/// "Wykluczony" for a folder left out, else "Wyklucz".
QString toggleLabel(bool isExcluded);

/// One row as QML reads it.
TimeMachineRow row(const TimeMachineCandidate& candidate);

} // namespace TimeMachineExclusionPresenter

} // namespace zelvix
