#include "sweepers/SpotlightDoctorPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

#include <limits>

namespace zelvix::SpotlightDoctorPresenter {
namespace {

bool indexingOff(const std::optional<SpotlightStatusReport>& report)
{
    return report && !report->isIndexingEnabled;
}

bool toolAbsent(const std::optional<SpotlightStatusReport>& report)
{
    return report && !report->isToolAvailable;
}

} // namespace

QString heading(const std::optional<SpotlightStatusReport>& report)
{
    // Without the tool nothing says whether an index is active or paused.
    if (toolAbsent(report))
        return t("notAvailableOnThisSystem"_key);
    return t(indexingOff(report) ? "spotlightIndexingPaused"_key : "spotlightIndexingActive"_key);
}

QString statusText(const std::optional<SpotlightStatusReport>& report)
{
    // The heading already says it; no second line repeats it.
    if (toolAbsent(report))
        return QString();
    if (!report)
        return t("spotlightChecking"_key);
    // The doctor's own words for a tool that did not start or said nothing, in the screen's language.
    if (!report->launchError.isEmpty())
        return t("spotlightToolFailed"_key, report->launchError);
    if (report->isStatusUnreadable)
        return t("spotlightStatusUnknown"_key);
    return report->statusMessage;
}

Tint statusTint(const std::optional<SpotlightStatusReport>& report)
{
    if (toolAbsent(report))
        return Tint::gray;
    return indexingOff(report) ? Tint::orange : Tint::green;
}

QString statusSymbol(const std::optional<SpotlightStatusReport>& report)
{
    if (toolAbsent(report))
        return QStringLiteral("info.circle");
    return indexingOff(report) ? QStringLiteral("exclamationmark.triangle.fill")
                               : QStringLiteral("bolt.shield.fill");
}

bool actionsAvailable(const std::optional<SpotlightStatusReport>& report)
{
    return !toolAbsent(report);
}

std::optional<QString> indexSizeText(std::uint64_t bytes)
{
    if (bytes == 0)
        return std::nullopt;
    const auto clamped =
        std::int64_t(std::min<std::uint64_t>(bytes, std::numeric_limits<std::int64_t>::max()));
    return ByteSizes::text(clamped, platform::ByteCountStyle::file);
}

std::optional<QString> processCountText(const std::optional<SpotlightStatusReport>& report)
{
    if (!report || report->activeIndexingProcesses.isEmpty())
        return std::nullopt;
    return QString::number(report->activeIndexingProcesses.size()) + QStringLiteral(" mds / mdworker");
}

QString rebuildRunningMessage()
{
    return t("spotlightRebuildRunning"_key);
}

QString rebuildResultMessage(const SpotlightCommandOutcome& outcome)
{
    if (outcome.succeeded)
        return t("spotlightRebuildDone"_key);
    // Only a tool that ran and refused speaks of rights; one that never started says why.
    if (!outcome.toolStarted)
        return t("spotlightToolFailed"_key, outcome.launchError);
    return t("spotlightNeedsAdmin"_key);
}

QString restartRunningMessage()
{
    return t("spotlightRestartRunning"_key);
}

QString restartResultMessage(bool succeeded)
{
    return t(succeeded ? "spotlightRestarted"_key : "spotlightRestartFailed"_key);
}

} // namespace zelvix::SpotlightDoctorPresenter
