#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubExtensionCardItem.h"

namespace zelvix {

/// The browser extension cards as rows kept in place (`GuardRecordRows`).
class PrivacyHubExtensionCardRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubExtensionCardItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubExtensionCardItem> records() const { return recordsAs<PrivacyHubExtensionCardItem>(); }
    void setRecords(const QList<PrivacyHubExtensionCardItem>& records) { place(records); }
};

} // namespace zelvix
