#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One figure of the smart care card's details panel. The tint is a design system colour
/// name ("orange", "red", "secondary", …).
struct SmartCareBadgeItem
{
    Q_GADGET
    QML_VALUE_TYPE(smartCareBadgeItem)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)

public:
    QString symbol;
    QString title;
    QString value;
    QString tint;

    bool operator==(const SmartCareBadgeItem&) const = default;
};

} // namespace zelvix
