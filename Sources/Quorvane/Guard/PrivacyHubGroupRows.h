#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubGroupItem.h"

namespace zelvix {

/// The hub's groups (tabs, quick-menu parts, overview blocks) as rows kept in place (`GuardRecordRows`).
class PrivacyHubGroupRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubGroupItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubGroupItem> records() const { return recordsAs<PrivacyHubGroupItem>(); }
    void setRecords(const QList<PrivacyHubGroupItem>& records) { place(records); }
};

} // namespace zelvix
