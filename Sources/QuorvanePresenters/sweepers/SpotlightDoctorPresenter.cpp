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

/// This system's own indexer, read where the Mac's tool is missing.
const platform::DesktopIndexerStatus* indexerOf(const std::optional<SpotlightStatusReport>& report)
{
    if (!toolAbsent(report) || !report->desktopIndexer)
        return nullptr;
    return &*report->desktopIndexer;
}

QString indexerName(const platform::DesktopIndexerStatus& indexer)
{
    return platform::desktopIndexerName(indexer.kind);
}

} // namespace

QString subtitle(const std::optional<SpotlightStatusReport>& report)
{
    if (const auto* indexer = indexerOf(report))
        return t("spotlightIndexerSubtitle"_key, indexerName(*indexer));
    // With no indexer at all the heading says so once; no line names the Mac's tool.
    if (toolAbsent(report))
        return QString();
    return t("spotlightSubtitle"_key);
}

QString heading(const std::optional<SpotlightStatusReport>& report)
{
    if (const auto* indexer = indexerOf(report)) {
        switch (indexer->state) {
        case platform::DesktopIndexingState::active:
            return t("spotlightIndexingActive"_key);
        case platform::DesktopIndexingState::paused:
            return t("spotlightIndexingPaused"_key);
        case platform::DesktopIndexingState::unreadable:
            return t("spotlightIndexerUnreadable"_key, indexerName(*indexer));
        }
    }
    // Without any indexer nothing says whether an index is active or paused.
    if (toolAbsent(report))
        return t("notAvailableOnThisSystem"_key);
    return t(indexingOff(report) ? "spotlightIndexingPaused"_key : "spotlightIndexingActive"_key);
}

QString statusText(const std::optional<SpotlightStatusReport>& report)
{
    // The indexer's own words, as it gave them.
    if (const auto* indexer = indexerOf(report))
        return indexer->statusText;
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
    if (const auto* indexer = indexerOf(report)) {
        switch (indexer->state) {
        case platform::DesktopIndexingState::active:
            return Tint::green;
        case platform::DesktopIndexingState::paused:
            return Tint::orange;
        case platform::DesktopIndexingState::unreadable:
            return Tint::gray;
        }
    }
    if (toolAbsent(report))
        return Tint::gray;
    return indexingOff(report) ? Tint::orange : Tint::green;
}

QString statusSymbol(const std::optional<SpotlightStatusReport>& report)
{
    if (const auto* indexer = indexerOf(report)) {
        switch (indexer->state) {
        case platform::DesktopIndexingState::active:
            return QStringLiteral("bolt.shield.fill");
        case platform::DesktopIndexingState::paused:
            return QStringLiteral("exclamationmark.triangle.fill");
        case platform::DesktopIndexingState::unreadable:
            return QStringLiteral("info.circle");
        }
    }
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
    // The count names the Mac's indexing processes: without its tool there are none to count.
    if (!report || toolAbsent(report) || report->activeIndexingProcesses.isEmpty())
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
