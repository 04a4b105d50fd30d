#pragma once

#include "GuardRecordRows.h"
#include "GuardPillItem.h"

namespace zelvix {

/// The sub-tab pills as rows kept in place (`GuardRecordRows`).
class GuardPillRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::GuardPillItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<GuardPillItem> records() const { return recordsAs<GuardPillItem>(); }
    void setRecords(const QList<GuardPillItem>& records) { place(records); }
};

} // namespace zelvix
