#include "DiskScanItemActions.h"

#include "DiskScanViewState.h"

namespace zelvix {

DiskScanItemActions::DiskScanItemActions(DiskScanViewState& state) : QObject(&state), m_state(state)
{
    connect(&state, &DiskScanViewState::confirmingCleanZoneIDChanged, this,
            &DiskScanItemActions::confirmingCleanZoneIDChanged);
}

QString DiskScanItemActions::confirmingCleanZoneID() const
{
    return m_state.confirmingCleanZoneIDShown();
}

void DiskScanItemActions::zoneAction(const QString& zoneId, SpaceHogsPresenter::ZoneButton button)
{
    m_state.zoneAction(zoneId, button);
}

void DiskScanItemActions::revealItem(const QString& itemId)
{
    m_state.revealItem(itemId);
}

void DiskScanItemActions::previewItem(const QString& itemId)
{
    m_state.previewItem(itemId);
}

} // namespace zelvix
