#pragma once

#include <QString>

#include <optional>

namespace zelvix::platform {

/// The desktop file indexers this system may run in place of a Mac's Spotlight.
enum class DesktopIndexerKind {
    /// GNOME's Tracker 3 (LocalSearch in its later releases), asked with `tracker3 status`.
    tracker,
    /// KDE's Baloo, asked with `balooctl status`.
    baloo,
};

/// What the indexer's own status said.
enum class DesktopIndexingState {
    /// It runs and indexes (or is idle with its index complete).
    active,
    /// It is installed but switched off, suspended or paused.
    paused,
    /// It answered nothing that says either: no verdict.
    unreadable,
};

struct DesktopIndexerStatus
{
    DesktopIndexerKind kind = DesktopIndexerKind::tracker;
    DesktopIndexingState state = DesktopIndexingState::unreadable;
    /// The status tool's output (standard error joined), trimmed; empty when it said nothing
    /// readable as UTF-8.
    QString statusText;

    friend bool operator==(const DesktopIndexerStatus&, const DesktopIndexerStatus&) = default;
};

/// The indexer's own name as a user knows it ("Tracker 3", "Baloo"); no translation.
QString desktopIndexerName(DesktopIndexerKind kind);

/// Finds the file indexer this system runs and reads its state. Each call looks afresh;
/// blocking (it starts the indexer's status tool); any thread.
class DesktopIndexerReader
{
public:
    virtual ~DesktopIndexerReader() = default;

    /// The first indexer installed (Tracker 3, then Baloo) and its state; none when neither
    /// is installed.
    virtual std::optional<DesktopIndexerStatus> read() = 0;

    static DesktopIndexerReader& system();
};

} // namespace zelvix::platform
