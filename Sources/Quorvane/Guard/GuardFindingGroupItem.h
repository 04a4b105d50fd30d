#pragma once

#include "GuardFindingItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One category of the findings screen while grouping: its title, the count and its findings
/// (`GuardFindingItem`).
struct GuardFindingGroupItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardFindingGroup)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QList<zelvix::GuardFindingItem> findings MEMBER findings CONSTANT)

public:
    QString title;
    QString countText;
    QList<GuardFindingItem> findings;

    friend bool operator==(const GuardFindingGroupItem&, const GuardFindingGroupItem&) = default;
};

} // namespace zelvix
