#pragma once

#include "monitoring/ProcessInfoEntry.h"
#include "monitoring/ProcessSortMode.h"

#include <QSet>
#include <QString>

namespace zelvix {

/// What a top-process row offers on its right.
enum class TopProcessActionArea : unsigned char {
    /// A spinner while the application restarts, no buttons.
    spinner,
    /// "Force Quit" for a process that stopped responding.
    forceQuit,
    /// "Restart" and "Quit" for a regular application.
    restartAndQuit,
    /// Nothing: background processes, agents, accessory applications.
    none,
};

/// The note under a top-process row.
enum class TopProcessNote : unsigned char { none, notResponding, highCPU };

/// How one row of the top-processes list looks.
struct TopProcessRowState
{
    bool isHighLoad = false;
    bool isUnresponsive = false;
    bool isRestarting = false;
    /// The status dot is red (else white at 15 %).
    bool dotIsRed = false;
    /// The processor share is red (else the secondary colour).
    bool cpuIsRed = false;
    /// "90% CPU".
    QString cpuText;
    /// "0.0% RAM".
    QString memoryText;
    TopProcessActionArea actionArea = TopProcessActionArea::none;
    TopProcessNote note = TopProcessNote::none;

    friend bool operator==(const TopProcessRowState&, const TopProcessRowState&) = default;
};

/// The decisions of the dashboard's top-processes section, apart from its drawing.
class TopProcessesSection
{
public:
    /// From this processor share on, a process counts as pegging the processor.
    static constexpr double highLoadPercent = 90.0;

    /// One row: `isRegularApplication` tells whether the process is a running application
    /// with a window of its own (looked up when the row is drawn).
    static TopProcessRowState row(const ProcessInfoEntry& entry, const QSet<qint32>& unresponsiveProcessIDs,
                                  const QSet<qint32>& restartingProcessIDs, bool isRegularApplication);
    /// A sort button is highlighted when its mode is the current one.
    static bool isSortModeSelected(ProcessSortMode button, ProcessSortMode processSortMode);
    /// A limit button is highlighted when its limit is the current one (12 at start: neither).
    static bool isLimitSelected(int button, int topProcessesLimit);
};

} // namespace zelvix
