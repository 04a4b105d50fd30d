#pragma once

#include "QuarantineRecord.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The vault's records as QML holds them, in the controller's order. The vault presenters
/// read them back as the records.
class GuardVaultList
{
    Q_GADGET
    QML_VALUE_TYPE(guardVaultList)
    Q_PROPERTY(int count READ count)

public:
    GuardVaultList() = default;
    explicit GuardVaultList(QList<QuarantineRecord> records) : m_records(std::move(records)) {}

    const QList<QuarantineRecord>& records() const { return m_records; }
    int count() const { return int(m_records.size()); }

    friend bool operator==(const GuardVaultList&, const GuardVaultList&) = default;

private:
    QList<QuarantineRecord> m_records;
};

} // namespace zelvix
