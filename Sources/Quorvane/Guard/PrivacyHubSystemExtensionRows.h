/*
 * Gives QML a typed list over the shared row base class: reading converts the rows it holds with
 * recordsAs, and writing hands the whole new list to place, which has the base class update them.
 */
#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubSystemExtensionRowItem.h"

namespace zelvix {

/// The system extension rows as rows kept in place (`GuardRecordRows`).
class PrivacyHubSystemExtensionRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubSystemExtensionRowItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<PrivacyHubSystemExtensionRowItem> records() const { return recordsAs<PrivacyHubSystemExtensionRowItem>(); }
    void setRecords(const QList<PrivacyHubSystemExtensionRowItem>& records) { place(records); }
};

} // namespace zelvix
