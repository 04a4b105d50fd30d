#pragma once

#include "DevFilterPill.h"
#include "sweepers/DevProjectArtifact.h"
#include "DevProjectItem.h"
#include "DevProjectTile.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// The filter pills of the developer-project sweeper, in their order.
enum class DevFilterMode {
    inactive30,
    all,
    heavy500,
    node,
    rust,
    python,
    composer,
    turbo,
    pods,
};

/// What the developer-project sweeper's screen shows, decided apart from the screen.
namespace DevProjectsSweeperPresenter {

/// Artefacts of at least this size are "heavy".
constexpr std::int64_t heavyBytes = 500000000;

inline constexpr std::array<DevFilterMode, 9> filterModes = {
    DevFilterMode::inactive30, DevFilterMode::all,   DevFilterMode::heavy500,
    DevFilterMode::node,       DevFilterMode::rust,  DevFilterMode::python,
    DevFilterMode::composer,   DevFilterMode::turbo, DevFilterMode::pods,
};

QString rawValue(DevFilterMode mode);
std::optional<DevFilterMode> filterFromRawValue(const QString& raw);
/// The pill's title: the first three from the texts, the kinds' short names fixed.
QString title(DevFilterMode mode);
/// Whether the filter shows the artefact, its day count taken at `now`.
bool shows(DevFilterMode mode, const DevProjectArtifact& artifact, const QDateTime& now);
/// The artefacts the filter shows, in their order, narrowed by the search text: trimmed,
/// then found case-insensitively in the project's name or path; blank searches narrow nothing.
std::vector<DevProjectArtifact> filteredArtifacts(const std::vector<DevProjectArtifact>& artifacts,
                                                  DevFilterMode mode, const QString& searchQuery,
                                                  const QDateTime& now);

/// "%d days inactive" from 1 day on; empty at 0.
QString daysInactiveText(int days);
/// The clean button's title with the selection's size.
QString pruneActionTitle(std::int64_t selectedBytes);
QString confirmationMessage(int selectedCount, std::int64_t selectedBytes);
QString successText(int prunedCount, std::int64_t freedBytes);
/// The three tiles: wasted space, artefacts found, idle ones.
std::vector<DevProjectTile> tiles(const std::vector<DevProjectArtifact>& artifacts, std::int64_t totalBytes,
                                  const QDateTime& now);
/// The pills in their order, `chosen` selected.
std::vector<DevFilterPill> pills(DevFilterMode chosen);
/// One list row: id, names, path, kind's badge, icon and colour, day text, size, selection.
DevProjectItem row(const DevProjectArtifact& artifact, bool selected, const QDateTime& now);

} // namespace DevProjectsSweeperPresenter
} // namespace zelvix
