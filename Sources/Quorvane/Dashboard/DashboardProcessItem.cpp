/*
 * Converts optional fields of the process entry to QVariant: a present number becomes a double and
 * a present path a string, while an absent field gives an invalid QVariant rather than zero.
 */
#include "DashboardProcessItem.h"

namespace zelvix {

QVariant DashboardProcessItem::physicalFootprintBytes() const
{
    return m_entry.physicalFootprintBytes ? QVariant(double(*m_entry.physicalFootprintBytes)) : QVariant();
}

QVariant DashboardProcessItem::residentBytes() const
{
    return m_entry.residentBytes ? QVariant(double(*m_entry.residentBytes)) : QVariant();
}

QVariant DashboardProcessItem::executablePath() const
{
    return m_entry.executablePath ? QVariant(*m_entry.executablePath) : QVariant();
}

QVariant DashboardProcessItem::ownerUid() const
{
    return m_entry.ownerUid ? QVariant(double(*m_entry.ownerUid)) : QVariant();
}

} // namespace zelvix
