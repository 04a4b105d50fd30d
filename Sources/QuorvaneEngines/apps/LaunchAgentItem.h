#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix {

/// The three launchd folders, in the order they are read.
enum class LaunchScope { userAgents, systemAgents, systemDaemons };

/// Label → process id of the services launchd reports running; a label not in it is not
/// running.
using RunningServices = QHash<QString, std::int32_t>;

/// One launchd property list.
struct LaunchAgentItem
{
    /// The property list's full path (where it is on this host).
    QString id;
    /// Its file name without the extension.
    QString name;
    /// "Label", or empty when missing or not text.
    QString label;
    /// Same as `id`: the file itself.
    QString plistPath;
    /// "Program" when it is text (even empty), else the first of "ProgramArguments".
    std::optional<QString> programPath;
    /// `programPath` is present, not empty and names nothing that exists.
    bool isOrphaned = false;
    LaunchScope scope = LaunchScope::userAgents;
    std::int64_t sizeBytes = 0;
    bool isRunning = false;
    /// Present exactly when `isRunning`.
    std::optional<std::int32_t> activePid;

    /// The label, else the file name without its extension.
    QString title() const { return label.isEmpty() ? name : label; }

    bool operator==(const LaunchAgentItem&) const = default;
};

} // namespace zelvix
