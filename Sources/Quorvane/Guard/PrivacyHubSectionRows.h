#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubSectionItem.h"

namespace zelvix {

/// The sections of a bar row, a menu part or an overview block as rows kept in place (`GuardRecordRows`).
class PrivacyHubSectionRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubSectionItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubSectionItem> records() const { return recordsAs<PrivacyHubSectionItem>(); }
    void setRecords(const QList<PrivacyHubSectionItem>& records) { place(records); }
};

} // namespace zelvix
