#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubDNSThreatItem.h"

namespace zelvix {

/// The name resolution faults as rows kept in place (`GuardRecordRows`).
class PrivacyHubDNSThreatRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubDNSThreatItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubDNSThreatItem> records() const { return recordsAs<PrivacyHubDNSThreatItem>(); }
    void setRecords(const QList<PrivacyHubDNSThreatItem>& records) { place(records); }
};

} // namespace zelvix
