#pragma once

#include "DesktopIndexer.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The indexing state of one volume as the Spotlight index doctor read it.
struct SpotlightStatusReport
{
    /// The status text says indexing is on.
    bool isIndexingEnabled = false;
    /// The status tool's output, trimmed; or its launch error after "Błąd wykonania mdutil: ";
    /// or "Nieznany status mdutil" when there was no readable output.
    QString statusMessage;
    /// Why the status tool could not start; empty when it started.
    QString launchError;
    /// The tool started but said nothing readable.
    bool isStatusUnreadable = false;
    /// The running indexing processes, in the process list's order (repeats kept).
    QStringList activeIndexingProcesses;
    /// More than five indexing processes run.
    bool isStuckInLoop = false;
    /// The volume asked about, unchanged.
    QString volumePath;
    /// False when the status tool is not on this system at all: then nothing is known of any
    /// index, and the repairs cannot run.
    bool isToolAvailable = true;
    /// Without the status tool, the file indexer this system runs in its place and what it
    /// said; none when neither is installed.
    std::optional<platform::DesktopIndexerStatus> desktopIndexer;

    bool operator==(const SpotlightStatusReport&) const = default;
};

} // namespace zelvix
