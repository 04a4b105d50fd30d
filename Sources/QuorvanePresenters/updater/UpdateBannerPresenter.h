#pragma once

#include "updater/UpdateManifest.h"
#include "updater/UpdateProgress.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The update card's choices, derived from the checker's state. Pure functions; any thread.
namespace UpdateBannerPresenter {

/// Offer: not updating, no error. Updating: a run with a stage. Failed: not updating, an
/// error. Starting: a run that has not published its first stage yet.
enum class CardState { offer, updating, failed, starting };

CardState cardState(bool isUpdating, bool hasProgress, bool hasError);

/// Whether the action row takes clicks: not while a run shows its progress. A run that has not
/// published its first stage yet still offers it (starting again is then a no-op).
bool actionsEnabled(CardState state);

/// The release notes when the record has them (even none), else the highlights; four at most.
QStringList notes(const UpdateManifest& manifest);

/// The download fraction clamped to 0…1.
double barValue(double fraction);
/// The whole percentage of the clamped fraction, truncated: 0.999 gives 99.
int percent(double fraction);

/// The text beside the progress bar or spinner for one stage.
QString stageText(const UpdateProgress& progress);
/// The widest download text ("Downloading… 100%"): the progress text is given its width, so
/// the bar beside it does not move as the figure grows a digit.
QString widestStageText();

/// "Version 2.1.0 is available" (the card's title).
QString title(const QString& version);

} // namespace UpdateBannerPresenter

} // namespace zelvix
