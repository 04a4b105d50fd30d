#pragma once

#include "GuardRecordRows.h"
#include "GuardPathEntryItem.h"

namespace zelvix {

/// The path picker's listed items as rows kept in place (`GuardRecordRows`).
class GuardPathEntryRows : public GuardRecordRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::GuardPathEntryItem> records READ records WRITE setRecords NOTIFY recordsChanged)

public:
    using GuardRecordRows::GuardRecordRows;

    QList<GuardPathEntryItem> records() const { return recordsAs<GuardPathEntryItem>(); }
    void setRecords(const QList<GuardPathEntryItem>& records) { place(records); }
};

} // namespace zelvix
