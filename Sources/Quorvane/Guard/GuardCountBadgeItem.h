#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One severity count of the overview's category row as it draws.
struct GuardCountBadgeItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardCountBadge)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    QString countText;
    QString label;
    QColor color;

    friend bool operator==(const GuardCountBadgeItem&, const GuardCountBadgeItem&) = default;
};

} // namespace zelvix
