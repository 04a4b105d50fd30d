/*
 * Ties one promotion card's slot name to the settings store. The dismissed state is not cached: it
 * is looked up on each read, and the store's change signal is passed on as this object's own.
 */
#include "PellumoPromoSlotState.h"

#include "preferences/PellumoPromoSlot.h"
#include "preferences/Settings.h"

#include <QDesktopServices>

namespace zelvix {

PellumoPromoSlotState::PellumoPromoSlotState(QObject* parent) : QObject(parent)
{
    setSettings(&Settings::shared());
}

void PellumoPromoSlotState::setSettings(Settings* settings)
{
    // A replaced store would otherwise go on notifying this card.
    disconnect(m_connection);
    m_settings = settings;
    if (settings)
        m_connection = connect(settings, &Settings::dismissedPellumoPromoSlotsChanged, this,
                               &PellumoPromoSlotState::dismissedChanged);
    emit dismissedChanged();
}

void PellumoPromoSlotState::setSlot(const QString& slot)
{
    if (slot == m_slot)
        return;
    m_slot = slot;
    emit slotChanged();
    // The answer depends on the slot, so it can change without any change in the store.
    emit dismissedChanged();
}

bool PellumoPromoSlotState::isDismissed() const
{
    const auto slot = PellumoPromoView::slotFromRawValue(m_slot);
    // An unknown slot, or a store that is gone (the QPointer is then null), reads as not
    // dismissed.
    return m_settings && slot && m_settings->isPellumoPromoDismissed(*slot);
}

QUrl PellumoPromoSlotState::destination()
{
    return QUrl(QStringLiteral(ZELVIX_PELLUMO_URL));
}

void PellumoPromoSlotState::dismiss()
{
    const auto slot = PellumoPromoView::slotFromRawValue(m_slot);
    if (m_settings && slot)
        m_settings->dismissPellumoPromo(*slot);
}

void PellumoPromoSlotState::openDestination() const
{
    QDesktopServices::openUrl(destination());
}

} // namespace zelvix
