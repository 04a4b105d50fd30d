#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubQuarantineCardItem.h"

namespace zelvix {

/// The downloaded files' quarantine cards as rows kept in place (`GuardRecordRows`).
class PrivacyHubQuarantineCardRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubQuarantineCardItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubQuarantineCardItem> records() const { return recordsAs<PrivacyHubQuarantineCardItem>(); }
    void setRecords(const QList<PrivacyHubQuarantineCardItem>& records) { place(records); }
};

} // namespace zelvix
