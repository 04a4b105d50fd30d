#pragma once

#include "SystemCachesDeepCleaner.h"

#include <QString>

namespace zelvix {

/// The fixed Polish texts of the system caches card.
namespace SystemCachesCleanerPresenter {

/// Shown while a refresh runs.
QString runningMessage();

/// The line after a refresh: "Pomyślnie odświeżono: " and what succeeded (fonts, previews,
/// DNS, removed crash reports with their size), joined with ", " and closed with "."; with
/// nothing to name, the all-reset line when the icon step worked and the failure line
/// when nothing did.
QString resultLine(const SystemCachesDeepCleaner::DeepCleanResult& result);

} // namespace SystemCachesCleanerPresenter

} // namespace zelvix
