#pragma once

#include "GuardCountBadgeItem.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The overview's row of severity counts (`GuardCountBadgeItem`) and whether it shows.
struct GuardCategoryRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardCategoryRow)
    Q_PROPERTY(bool shows MEMBER shows CONSTANT)
    Q_PROPERTY(QList<zelvix::GuardCountBadgeItem> badges MEMBER badges CONSTANT)

public:
    bool shows = false;
    QList<GuardCountBadgeItem> badges;

    friend bool operator==(const GuardCategoryRowItem&, const GuardCategoryRowItem&) = default;
};

} // namespace zelvix
