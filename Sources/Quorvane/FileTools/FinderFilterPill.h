#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One pill of a finder's filter bar (size threshold, age, sort order).
struct FinderFilterPill
{
    Q_GADGET
    QML_VALUE_TYPE(finderFilterPill)
    /// What choosing the pill passes back: the age's label or the sort mode's case name; the
    /// threshold pills go by their index.
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString value;
    QString title;
    bool selected = false;

    friend bool operator==(const FinderFilterPill&, const FinderFilterPill&) = default;
};

} // namespace zelvix
