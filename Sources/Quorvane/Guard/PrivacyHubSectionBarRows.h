#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubSectionRowItem.h"

namespace zelvix {

/// The rows of the sub-section bar as rows kept in place (`GuardRecordRows`).
class PrivacyHubSectionBarRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubSectionRowItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubSectionRowItem> records() const { return recordsAs<PrivacyHubSectionRowItem>(); }
    void setRecords(const QList<PrivacyHubSectionRowItem>& records) { place(records); }
};

} // namespace zelvix
