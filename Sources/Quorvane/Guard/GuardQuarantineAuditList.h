#pragma once

#include "QuarantineAuditItem.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The download quarantine's audited files as QML holds them, in the controller's order. The presenters read them back as the records.
class GuardQuarantineAuditList
{
    Q_GADGET
    QML_VALUE_TYPE(guardQuarantineAuditList)
    Q_PROPERTY(int count READ count)

public:
    GuardQuarantineAuditList() = default;
    explicit GuardQuarantineAuditList(QList<QuarantineAuditItem> records) : m_records(std::move(records)) {}

    const QList<QuarantineAuditItem>& records() const { return m_records; }
    int count() const { return int(m_records.size()); }

private:
    QList<QuarantineAuditItem> m_records;
};

} // namespace zelvix
