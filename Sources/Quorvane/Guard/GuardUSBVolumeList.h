#pragma once

#include "USBVolumeScanResult.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The scanned removable volumes as QML holds them, in the controller's order. The presenters read them back as the records.
class GuardUSBVolumeList
{
    Q_GADGET
    QML_VALUE_TYPE(guardUsbVolumeList)
    Q_PROPERTY(int count READ count)

public:
    GuardUSBVolumeList() = default;
    explicit GuardUSBVolumeList(QList<USBVolumeScanResult> records) : m_records(std::move(records)) {}

    const QList<USBVolumeScanResult>& records() const { return m_records; }
    int count() const { return int(m_records.size()); }

private:
    QList<USBVolumeScanResult> m_records;
};

} // namespace zelvix
