#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubDeviceTileItem.h"

namespace zelvix {

/// The microphone and camera tiles as rows kept in place (`GuardRecordRows`).
class PrivacyHubDeviceTileRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubDeviceTileItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubDeviceTileItem> records() const { return recordsAs<PrivacyHubDeviceTileItem>(); }
    void setRecords(const QList<PrivacyHubDeviceTileItem>& records) { place(records); }
};

} // namespace zelvix
