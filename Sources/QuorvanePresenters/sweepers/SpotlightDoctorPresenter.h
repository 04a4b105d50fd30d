#pragma once

#include "SpotlightIndexDoctor.h"
#include "SpotlightStatusReport.h"
#include "design/Tint.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix {

/// What the Spotlight index doctor's panel shows, as fixed Polish texts, tints and symbol
/// names.
namespace SpotlightDoctorPresenter {

/// What the panel reads: the Mac tool's diagnostics, this system's indexer by name where it
/// runs in the tool's place, nothing where neither is installed (the heading says so).
QString subtitle(const std::optional<SpotlightStatusReport>& report);
/// "Indeksowanie Aktywne" until a report says indexing is off, then "Indeksowanie Wstrzymane";
/// for this system's indexer its own state, or that it gave none readable; "not available on
/// this system" where there is no indexer at all.
QString heading(const std::optional<SpotlightStatusReport>& report);
/// The report's status text (this system's indexer's own), or "Sprawdzanie stanu Spotlight..."
/// while there is none.
QString statusText(const std::optional<SpotlightStatusReport>& report);
/// Green until a report says indexing is off, then orange; gray without the indexing tool.
Tint statusTint(const std::optional<SpotlightStatusReport>& report);
QString statusSymbol(const std::optional<SpotlightStatusReport>& report);
/// False once a status read found no indexing tool on this system: no repair can run.
bool actionsAvailable(const std::optional<SpotlightStatusReport>& report);
/// The index size in the file style; nothing for 0.
std::optional<QString> indexSizeText(std::uint64_t bytes);
/// "<n> mds / mdworker"; nothing without a report, without the Mac's tool or without indexing
/// processes.
std::optional<QString> processCountText(const std::optional<SpotlightStatusReport>& report);

QString rebuildRunningMessage();
/// The erase's outcome; a tool that could not start is named with its reason.
QString rebuildResultMessage(const SpotlightCommandOutcome& outcome);
QString restartRunningMessage();
QString restartResultMessage(bool succeeded);

} // namespace SpotlightDoctorPresenter

} // namespace zelvix
