#include "actions/TopProcessesSection.h"

#include "NumberFormat.h"

namespace zelvix {

TopProcessRowState TopProcessesSection::row(const ProcessInfoEntry& entry,
                                            const QSet<qint32>& unresponsiveProcessIDs,
                                            const QSet<qint32>& restartingProcessIDs,
                                            bool isRegularApplication)
{
    TopProcessRowState state;
    state.isHighLoad = entry.cpuPercent >= highLoadPercent;
    state.isUnresponsive = unresponsiveProcessIDs.contains(entry.id);
    state.isRestarting = restartingProcessIDs.contains(entry.id);
    state.dotIsRed = state.isHighLoad || state.isUnresponsive;
    state.cpuIsRed = state.isHighLoad;
    state.cpuText = platform::NumberFormat::fixed(entry.cpuPercent, 0) + QStringLiteral("% CPU");
    state.memoryText = platform::NumberFormat::fixed(entry.memoryPercent, 1) + QStringLiteral("% RAM");
    if (state.isRestarting)
        state.actionArea = TopProcessActionArea::spinner;
    else if (state.isUnresponsive)
        state.actionArea = TopProcessActionArea::forceQuit;
    else if (isRegularApplication)
        state.actionArea = TopProcessActionArea::restartAndQuit;
    else
        state.actionArea = TopProcessActionArea::none;
    if (state.isUnresponsive)
        state.note = TopProcessNote::notResponding;
    else if (state.isHighLoad)
        state.note = TopProcessNote::highCPU;
    return state;
}

bool TopProcessesSection::isSortModeSelected(ProcessSortMode button, ProcessSortMode processSortMode)
{
    return button == processSortMode;
}

bool TopProcessesSection::isLimitSelected(int button, int topProcessesLimit)
{
    return button == topProcessesLimit;
}

} // namespace zelvix
