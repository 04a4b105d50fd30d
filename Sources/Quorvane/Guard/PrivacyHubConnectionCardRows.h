#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubConnectionCardItem.h"

namespace zelvix {

/// The network connection cards as rows kept in place (`GuardRecordRows`).
class PrivacyHubConnectionCardRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubConnectionCardItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubConnectionCardItem> records() const { return recordsAs<PrivacyHubConnectionCardItem>(); }
    void setRecords(const QList<PrivacyHubConnectionCardItem>& records) { place(records); }
};

} // namespace zelvix
