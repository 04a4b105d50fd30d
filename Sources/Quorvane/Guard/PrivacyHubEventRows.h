#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubEventRowItem.h"

namespace zelvix {

/// The recent camera and microphone uses as rows kept in place (`GuardRecordRows`).
class PrivacyHubEventRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubEventRowItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubEventRowItem> records() const { return recordsAs<PrivacyHubEventRowItem>(); }
    void setRecords(const QList<PrivacyHubEventRowItem>& records) { place(records); }
};

} // namespace zelvix
