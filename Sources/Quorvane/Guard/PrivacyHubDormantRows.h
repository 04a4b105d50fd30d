/*
 * Gives the shared row model a typed list property for dormant grants.
 */
#pragma once

#include "GuardRecordRows.h"
#include "PrivacyHubDormantRowItem.h"

namespace zelvix {

/// The dormant grants as rows kept in place (`GuardRecordRows`).
class PrivacyHubDormantRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::PrivacyHubDormantRowItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    // The rows live in the base class, which also has to supply the recordsChanged signal, as none
    // is declared here.
    QList<PrivacyHubDormantRowItem> records() const { return recordsAs<PrivacyHubDormantRowItem>(); }
    void setRecords(const QList<PrivacyHubDormantRowItem>& records) { place(records); }
};

} // namespace zelvix
