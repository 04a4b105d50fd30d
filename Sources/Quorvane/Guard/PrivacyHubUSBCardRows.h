#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubUSBCardItem.h"

namespace zelvix {

/// The removable volume cards as rows kept in place (`GuardRecordRows`).
class PrivacyHubUSBCardRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubUSBCardItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubUSBCardItem> records() const { return recordsAs<PrivacyHubUSBCardItem>(); }
    void setRecords(const QList<PrivacyHubUSBCardItem>& records) { place(records); }
};

} // namespace zelvix
