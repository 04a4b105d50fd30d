#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubGrantRowItem.h"

namespace zelvix {

/// The privacy grant rows as rows kept in place (`GuardRecordRows`).
class PrivacyHubGrantRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubGrantRowItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubGrantRowItem> records() const { return recordsAs<PrivacyHubGrantRowItem>(); }
    void setRecords(const QList<PrivacyHubGrantRowItem>& records) { place(records); }
};

} // namespace zelvix
