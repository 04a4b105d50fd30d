/*
 * Derives an update card's state, notes, progress figures and texts purely from the arguments. The
 * percentage is computed from barValue, so the figure and the bar follow the same clamped
 * fraction.
 */
#include "updater/UpdateBannerPresenter.h"

#include "texts/Text.h"

#include <algorithm>
#include <cmath>

namespace zelvix::UpdateBannerPresenter {

CardState cardState(bool isUpdating, bool hasProgress, bool hasError)
{
    // A running update wins over an error: hasError counts only once isUpdating is false.
    if (isUpdating)
        return hasProgress ? CardState::updating : CardState::starting;
    return hasError ? CardState::failed : CardState::offer;
}

bool actionsEnabled(CardState state)
{
    return state != CardState::updating;
}

QStringList notes(const UpdateManifest& manifest)
{
    return manifest.releaseNotes.value_or(manifest.highlights).mid(0, 4);
}

double barValue(double fraction)
{
    // NaN must be caught first: std::clamp would hand it back, since its comparisons with NaN are
    // false, and converting it to int in percent is undefined.
    if (std::isnan(fraction))
        return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

int percent(double fraction)
{
    return int(std::trunc(barValue(fraction) * 100));
}

QString stageText(const UpdateProgress& progress)
{
    switch (progress.stage) {
    case UpdateProgress::Stage::downloading:
        return t("updateDownloadingPercent"_key, percent(progress.fraction));
    case UpdateProgress::Stage::verifying:
        return t("updateStageVerifying"_key);
    case UpdateProgress::Stage::preparing:
        return t("updateStagePreparing"_key);
    case UpdateProgress::Stage::replacing:
        return t("updateStageReplacing"_key);
    case UpdateProgress::Stage::relaunching:
        return t("updateReadyRelaunch"_key);
    }
    return {};
}

QString widestStageText()
{
    // 1.0 becomes 100, the only three-digit percentage.
    return stageText(UpdateProgress::downloading(1.0));
}

QString title(const QString& version)
{
    return t("updateBannerTitle"_key, version);
}

} // namespace zelvix::UpdateBannerPresenter
