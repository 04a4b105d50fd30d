#pragma once

#include <QMetaType>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The overview's row of severity counts (`GuardCountBadgeItem` values) and whether it shows.
struct GuardCategoryRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardCategoryRow)
    Q_PROPERTY(bool shows MEMBER shows CONSTANT)
    Q_PROPERTY(QVariantList badges MEMBER badges CONSTANT)

public:
    bool shows = false;
    QVariantList badges;

    friend bool operator==(const GuardCategoryRowItem&, const GuardCategoryRowItem&) = default;
};

} // namespace zelvix
