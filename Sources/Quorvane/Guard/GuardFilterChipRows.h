#pragma once

#include "GuardRecordRows.h"
#include "GuardFilterChipItem.h"

namespace zelvix {

/// The findings screen's severity chips as rows kept in place (`GuardRecordRows`).
class GuardFilterChipRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::GuardFilterChipItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<GuardFilterChipItem> records() const { return recordsAs<GuardFilterChipItem>(); }
    void setRecords(const QList<GuardFilterChipItem>& records) { place(records); }
};

} // namespace zelvix
