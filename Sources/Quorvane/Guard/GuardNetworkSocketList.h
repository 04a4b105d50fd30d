#pragma once

#include "NetworkConnectionItem.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The open network sockets as QML holds them, in the controller's order. The presenters read them back as the records.
class GuardNetworkSocketList
{
    Q_GADGET
    QML_VALUE_TYPE(guardNetworkSocketList)
    Q_PROPERTY(int count READ count)

public:
    GuardNetworkSocketList() = default;
    explicit GuardNetworkSocketList(QList<NetworkConnectionItem> records) : m_records(std::move(records)) {}

    const QList<NetworkConnectionItem>& records() const { return m_records; }
    int count() const { return int(m_records.size()); }

private:
    QList<NetworkConnectionItem> m_records;
};

} // namespace zelvix
