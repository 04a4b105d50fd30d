#pragma once

#include "monitoring/ProcessInfoEntry.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

/// The decisions of the hung-applications banner, apart from its drawing.
class HungAppsBanner
{
public:
    /// The rows: `unresponsiveProcesses` when it has any; otherwise the entries of
    /// `topProcesses` whose id is in `unresponsiveProcessIDs`, in their order. The banner
    /// is hidden when this is empty.
    static std::vector<ProcessInfoEntry>
    displayProcesses(const std::vector<ProcessInfoEntry>& unresponsiveProcesses,
                     const QSet<qint32>& unresponsiveProcessIDs,
                     const std::vector<ProcessInfoEntry>& topProcesses);
    /// "PID: 4242 • RAM: 1.5 GB" (memory in the memory style), only when the row has some
    /// processor use or some memory; nothing otherwise.
    static std::optional<QString> detailLine(const ProcessInfoEntry& entry);
};

} // namespace zelvix
