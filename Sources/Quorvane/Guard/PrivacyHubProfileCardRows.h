#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubProfileCardItem.h"

namespace zelvix {

/// The configuration profile cards as rows kept in place (`GuardRecordRows`).
class PrivacyHubProfileCardRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubProfileCardItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubProfileCardItem> records() const { return recordsAs<PrivacyHubProfileCardItem>(); }
    void setRecords(const QList<PrivacyHubProfileCardItem>& records) { place(records); }
};

} // namespace zelvix
