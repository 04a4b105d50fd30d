#include "SpotlightDoctorPresenter.h"

#include "ByteSizes.h"
#include "Text.h"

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
    return indexingOff(report) ? QStringLiteral("Indeksowanie Wstrzymane")
                               : QStringLiteral("Indeksowanie Aktywne");
}

QString statusText(const std::optional<SpotlightStatusReport>& report)
{
    // The heading already says it; no second line repeats it.
    if (toolAbsent(report))
        return QString();
    return report ? report->statusMessage : QStringLiteral("Sprawdzanie stanu Spotlight...");
}

QString statusColor(const std::optional<SpotlightStatusReport>& report)
{
    if (toolAbsent(report))
        return QStringLiteral("gray");
    return indexingOff(report) ? QStringLiteral("orange") : QStringLiteral("green");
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
    return QStringLiteral("Wysyłanie polecenia czyszczenia indeksu (mdutil -E)...");
}

QString rebuildResultMessage(const SpotlightCommandOutcome& outcome)
{
    if (outcome.succeeded)
        return QStringLiteral("Zainicjowano pełną reindeksację dysku.");
    // Only a tool that ran and refused speaks of rights; one that never started says why.
    if (!outcome.toolStarted)
        return QStringLiteral("Błąd wykonania mdutil: ") + outcome.launchError;
    return QStringLiteral("Wymagane uprawnienia administratora.");
}

QString restartRunningMessage()
{
    return QStringLiteral("Restartowanie usług mds...");
}

QString restartResultMessage(bool succeeded)
{
    return succeeded ? QStringLiteral("Zrestartowano demona wyszukiwania Spotlight.")
                     : QStringLiteral("Nie udało się zrestartować mds.");
}

} // namespace zelvix::SpotlightDoctorPresenter
