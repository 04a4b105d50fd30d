#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubProcessCardItem.h"

namespace zelvix {

/// The process tree cards as rows kept in place (`GuardRecordRows`).
class PrivacyHubProcessCardRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubProcessCardItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubProcessCardItem> records() const { return recordsAs<PrivacyHubProcessCardItem>(); }
    void setRecords(const QList<PrivacyHubProcessCardItem>& records) { place(records); }
};

} // namespace zelvix
