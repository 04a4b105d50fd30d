#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubDylibCardItem.h"

namespace zelvix {

/// The library injection cards as rows kept in place (`GuardRecordRows`).
class PrivacyHubDylibCardRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubDylibCardItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubDylibCardItem> records() const { return recordsAs<PrivacyHubDylibCardItem>(); }
    void setRecords(const QList<PrivacyHubDylibCardItem>& records) { place(records); }
};

} // namespace zelvix
