/*
 * Decides which artefacts a filter and search text let through, and turns artefacts and figures
 * into tiles, pills, rows and sentences. The functions keep no state: the caller passes in the
 * list, the chosen mode and `now`. Passing the same `now` to `tiles`, `filteredArtifacts` and
 * `row` makes their day counts agree. A pill carries its mode as the text from `rawValue`, and
 * `filterFromRawValue` turns that text back into the mode when the pill is picked.
 */
#include "DevProjectsSweeperPresenter.h"

#include "texts/Text.h"

#include "texts/ByteSizes.h"

namespace zelvix::DevProjectsSweeperPresenter {
namespace {

QString bytesText(std::int64_t bytes)
{
    return ByteSizes::text(bytes, platform::ByteCountStyle::file);
}

// Gives the artefact kind behind a pill, or nothing for the three modes that filter by age, by
// size or not at all.
std::optional<DevArtifactKind> kindOf(DevFilterMode mode)
{
    switch (mode) {
    case DevFilterMode::node:
        return DevArtifactKind::nodeModules;
    case DevFilterMode::rust:
        return DevArtifactKind::rustTarget;
    case DevFilterMode::python:
        return DevArtifactKind::pythonVenv;
    case DevFilterMode::composer:
        return DevArtifactKind::composerVendor;
    case DevFilterMode::turbo:
        return DevArtifactKind::turboCache;
    case DevFilterMode::pods:
        return DevArtifactKind::cocoapods;
    default:
        return std::nullopt;
    }
}

} // namespace

QString rawValue(DevFilterMode mode)
{
    // Indexed by the enumerator's position, so the order must be that of `DevFilterMode`:
    // `heavy500` has position 2 and picks the third string. A mode inserted into the enum needs
    // its string at the same place, or the later ones shift.
    static const char* const raws[] = {"inactive30", "all",      "heavy500", "node", "rust",
                                       "python",     "composer", "turbo",    "pods"};
    return QString::fromLatin1(raws[std::size_t(mode)]);
}

std::optional<DevFilterMode> filterFromRawValue(const QString& raw)
{
    // Searches by way of `rawValue`, so the two directions share one table. The match is exact and
    // case-sensitive, and a mode missing from `filterModes` would not be found here, nor get a
    // pill.
    for (const DevFilterMode mode : filterModes) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

QString title(DevFilterMode mode)
{
    switch (mode) {
    case DevFilterMode::inactive30:
        return t("devFilterInactive30"_key);
    case DevFilterMode::all:
        return t("devFilterAll"_key);
    case DevFilterMode::heavy500:
        return t("devFilterHeavy500"_key);
    case DevFilterMode::node:
        return QStringLiteral("Node");
    case DevFilterMode::rust:
        return QStringLiteral("Rust");
    case DevFilterMode::python:
        return QStringLiteral("Python");
    case DevFilterMode::composer:
        return QStringLiteral("PHP");
    case DevFilterMode::turbo:
        return QStringLiteral("Turbo");
    case DevFilterMode::pods:
        return QStringLiteral("Pods");
    }
    return {};
}

bool shows(DevFilterMode mode, const DevProjectArtifact& artifact, const QDateTime& now)
{
    switch (mode) {
    case DevFilterMode::inactive30:
        // Day 30 itself counts as inactive. An artefact without a valid date has 0 days and so is
        // not shown by this filter.
        return artifact.daysInactive(now) >= 30;
    case DevFilterMode::all:
        return true;
    case DevFilterMode::heavy500:
        return artifact.sizeBytes >= heavyBytes;
    default:
        // An empty optional equals no kind, so a mode that `kindOf` does not map would show
        // nothing rather than everything.
        return artifact.artifactKind == kindOf(mode);
    }
}

std::vector<DevProjectArtifact> filteredArtifacts(const std::vector<DevProjectArtifact>& artifacts,
                                                  DevFilterMode mode, const QString& searchQuery,
                                                  const QDateTime& now)
{
    const QString query = searchQuery.trimmed();
    std::vector<DevProjectArtifact> shown;
    for (const auto& artifact : artifacts) {
        // The mode and the search must both let an artefact through; the search needs a hit in
        // only one of name and path.
        if (!shows(mode, artifact, now))
            continue;
        if (!query.isEmpty() && !artifact.projectName.contains(query, Qt::CaseInsensitive) &&
            !artifact.projectPath.contains(query, Qt::CaseInsensitive))
            continue;
        shown.push_back(artifact);
    }
    return shown;
}

QString daysInactiveText(int days)
{
    // The text is empty at 0, which is also what `daysInactive` gives for an unknown date, so such
    // a row makes no claim about its age.
    return days >= 1 ? t("devDaysInactive"_key, days) : QString();
}

QString pruneActionTitle(std::int64_t selectedBytes)
{
    return t("devPruneAction"_key, bytesText(selectedBytes));
}

QString confirmationMessage(int selectedCount, std::int64_t selectedBytes)
{
    return t("devPruneConfirmMessage"_key, selectedCount, bytesText(selectedBytes));
}

QString successText(int prunedCount, std::int64_t freedBytes)
{
    return t("devPruneSuccess"_key, prunedCount, bytesText(freedBytes));
}

std::vector<DevProjectTile> tiles(const std::vector<DevProjectArtifact>& artifacts, std::int64_t totalBytes,
                                  const QDateTime& now)
{
    // Uses the same 30-day limit as the `inactive30` filter; change both together, or the tile's
    // number will differ from the length of that filter's unsearched list.
    const auto idle = std::count_if(artifacts.begin(), artifacts.end(), [&now](const auto& artifact) {
        return artifact.daysInactive(now) >= 30;
    });
    const auto tile = [](LocalizedKey titleKey, const QString& value, const char* icon, Tint tint) {
        // The icon name serves as the tile's id too, so two tiles must not share an icon if their
        // ids are to stay distinct.
        return DevProjectTile{QString::fromLatin1(icon), t(titleKey), value, QString::fromLatin1(icon), tint};
    };
    return {
        tile("devBentoWasted"_key, bytesText(totalBytes), "archivebox.fill", Tint::orange),
        tile("devBentoProjects"_key, QString::number(artifacts.size()), "folder.fill", Tint::blue),
        tile("devBentoInactive"_key, QString::number(idle), "clock.fill", Tint::purple),
    };
}

std::vector<DevFilterPill> pills(DevFilterMode chosen)
{
    std::vector<DevFilterPill> pills;
    for (const DevFilterMode mode : filterModes)
        pills.push_back({rawValue(mode), title(mode), mode == chosen});
    return pills;
}

DevProjectItem row(const DevProjectArtifact& artifact, bool selected, const QDateTime& now)
{
    const DevArtifactKind kind = artifact.artifactKind;
    // Filled by position, in the order of `DevProjectItem`'s fields. Most neighbours are strings,
    // so a swapped pair would still compile and show up in the wrong column.
    return {
        artifact.id,
        artifact.projectName,
        artifact.projectPath,
        DevArtifactKinds::displayName(kind),
        DevArtifactKinds::icon(kind),
        DevArtifactKinds::tagTint(kind),
        daysInactiveText(artifact.daysInactive(now)),
        bytesText(artifact.sizeBytes),
        selected,
    };
}

} // namespace zelvix::DevProjectsSweeperPresenter
