#pragma once

#include "TCCPermissionEntry.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The privacy grants as QML holds them, in the controller's order. The presenters read them back as the records.
class GuardTCCPermissionList
{
    Q_GADGET
    QML_VALUE_TYPE(guardTccPermissionList)
    Q_PROPERTY(int count READ count)

public:
    GuardTCCPermissionList() = default;
    explicit GuardTCCPermissionList(QList<TCCPermissionEntry> records) : m_records(std::move(records)) {}

    const QList<TCCPermissionEntry>& records() const { return m_records; }
    int count() const { return int(m_records.size()); }

private:
    QList<TCCPermissionEntry> m_records;
};

} // namespace zelvix
