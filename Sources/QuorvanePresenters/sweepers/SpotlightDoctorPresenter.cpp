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
        return t(LocalizedKey::notAvailableOnThisSystem);
    return t(indexingOff(report) ? LocalizedKey::spotlightIndexingPaused : LocalizedKey::spotlightIndexingActive);
}

QString statusText(const std::optional<SpotlightStatusReport>& report)
{
    // The heading already says it; no second line repeats it.
    if (toolAbsent(report))
        return QString();
    if (!report)
        return t(LocalizedKey::spotlightChecking);
    // The doctor's own words for a tool that did not start or said nothing, in the screen's language.
    if (!report->launchError.isEmpty())
        return t(LocalizedKey::spotlightToolFailed, report->launchError);
    if (report->isStatusUnreadable)
        return t(LocalizedKey::spotlightStatusUnknown);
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
    return t(LocalizedKey::spotlightRebuildRunning);
}

QString rebuildResultMessage(const SpotlightCommandOutcome& outcome)
{
    if (outcome.succeeded)
        return t(LocalizedKey::spotlightRebuildDone);
    // Only a tool that ran and refused speaks of rights; one that never started says why.
    if (!outcome.toolStarted)
        return t(LocalizedKey::spotlightToolFailed, outcome.launchError);
    return t(LocalizedKey::spotlightNeedsAdmin);
}

QString restartRunningMessage()
{
    return t(LocalizedKey::spotlightRestartRunning);
}

QString restartResultMessage(bool succeeded)
{
    return t(succeeded ? LocalizedKey::spotlightRestarted : LocalizedKey::spotlightRestartFailed);
}

} // namespace zelvix::SpotlightDoctorPresenter
