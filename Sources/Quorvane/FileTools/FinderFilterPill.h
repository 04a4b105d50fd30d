#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One pill of a finder's filter bar (size threshold, age, sort order): what it shows. The
/// threshold pills go back by their index; the age and sort pills carry their choice beside it
/// (`LargeFileAgePill`, `LargeFileSortPill`).
struct FinderFilterPill
{
    Q_GADGET
    QML_VALUE_TYPE(finderFilterPill)
    /// What names the pill: the threshold's label ("1GB"), the age's label ("> 1 rok"), the sort
    /// mode's case name ("size").
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString name;
    QString title;
    bool selected = false;

    friend bool operator==(const FinderFilterPill&, const FinderFilterPill&) = default;
};

} // namespace zelvix
