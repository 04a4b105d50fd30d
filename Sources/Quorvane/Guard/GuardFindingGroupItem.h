#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

namespace zelvix {

/// One category of the findings screen while grouping: its title, the count and its findings
/// (`GuardFindingItem` values).
struct GuardFindingGroupItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardFindingGroup)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QVariantList findings MEMBER findings CONSTANT)

public:
    QString title;
    QString countText;
    QVariantList findings;

    friend bool operator==(const GuardFindingGroupItem&, const GuardFindingGroupItem&) = default;
};

} // namespace zelvix
